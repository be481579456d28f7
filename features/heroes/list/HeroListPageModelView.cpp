/*
 * Keeps the page's sort methods, filter and level-up mode in step with the saved settings, and
 * turns outside changes into the single data-change event that redraws the page. While active it
 * listens to player data changes and to command results, and passes on only those that affect the
 * page. The sort setters store the method, then update the field, then raise the event, so whoever
 * redraws reads the new value. The colour filter has no field here and lives in HeroCompareUtils.
 */
#include "features/heroes/list/HeroListPageModelView.h"

#include "base/Exceptions.h"
#include "features/heroes/commands/SwitchSpHeroCommand.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/respond/AnyDataChangeListener.h"

void HeroListPageModelView::Activate() {
    ModelViewBase::Activate();
    SortMethodEnum = HeroCompareUtils::CommonHeroLoadSortType();
    TroopSortMethodEnum = HeroCompareUtils::TroopHeroLoadSortType();
    EquipmentSortMethod = HeroCompareUtils::EquipmentHeroLoadSortType();
    dataChange_ = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo& data) { UserDataChange(kind, data); });
    commandSuccess_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& data) {
            CommandExecuteSuccess(command, kind, data);
        });
}

void HeroListPageModelView::Deactivate() {
    // Both handlers capture this model, so they have to be released when it is deactivated.
    dataChange_.Reset();
    commandSuccess_.Reset();
    // Selection mode ends with the page; otherwise the next showing would begin with clicks meant
    // for levelling up.
    LevelUp = false;
    ModelViewBase::Deactivate();
}

HeroFilterColorType HeroListPageModelView::FilterColorType() const { return HeroCompareUtils::HeroListPageViewColor; }

std::shared_ptr<::UserData> HeroListPageModelView::UserData() const { return UserDataUpdateManager::UserDataInstance; }

// Without player data both hero counts are 0, so the page can build its text without a null check.
int32_t HeroListPageModelView::MaxHeroHold() const {
    std::shared_ptr<::UserData> user = UserData();
    return user ? user->MaxHeroHolding() : 0;
}

int32_t HeroListPageModelView::HeroHolding() const {
    std::shared_ptr<::UserData> user = UserData();
    return user ? user->HeroCount() : 0;
}

void HeroListPageModelView::SetSortMethod(HeroOrTroopSortMethod method) {
    HeroCompareUtils::CommonHeroSaveSortType(method);
    SortMethodEnum = method;
    InvokeDataChangeEvent();
}

void HeroListPageModelView::SetTroopSortMethod(HeroOrTroopSortMethod method) {
    HeroCompareUtils::TroopHeroSaveSortType(method);
    TroopSortMethodEnum = method;
    InvokeDataChangeEvent();
}

void HeroListPageModelView::SetEquipmentSortMethod(HeroOrTroopSortMethod method) {
    HeroCompareUtils::EquipmentHeroSaveSortType(method);
    EquipmentSortMethod = method;
    InvokeDataChangeEvent();
}

void HeroListPageModelView::SetSelectMethod(HeroFilterColorType color) {
    HeroCompareUtils::HeroListPageViewColor = color;
    InvokeDataChangeEvent();
}

void HeroListPageModelView::UserDataChange(UserDataChangeTypeEnum kind, const CommandChangeInfo&) {
    if (kind == UserDataChangeTypeEnum::Reload || kind == UserDataChangeTypeEnum::HeroChange) InvokeDataChangeEvent();
}

void HeroListPageModelView::CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                                                  const CommandChangeInfo&) {
    // Filtering by stage first means a command's name is asked for only once its reply has
    // arrived.
    if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
    // Asking for the name can throw for a command that does not implement it. Caught here, that
    // does not disturb the handling of an unrelated command.
    try {
        if (command.Name() == SwitchSpHeroCommand::Command) InvokeDataChangeEvent();
    } catch (const NotImplementedException&) {
        // A command without a wire name is no switch.
    }
}
