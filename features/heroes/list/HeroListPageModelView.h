#pragma once
// The model of the roster page "HeroListPage": the open tab, the level-up selection mode, the sort method of
// each list (stored on the device) and the hero list's colour filter (kept for the session). It redraws the
// page when the player's heroes change or a special hero was switched.

#include <cstdint>
#include <memory>

#include "base/Event.h"
#include "features/heroes/roster/HeroSortEnums.h"
#include "net/AbstractCommand.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/HeroParams.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class UserData;

class HeroListPageModelView : public ModelViewBase {
public:
    HeroListPageType PageType = HeroListPageType::None;
    bool LevelUp = false;
    HeroOrTroopSortMethod SortMethodEnum = HeroOrTroopSortMethod::None;
    HeroOrTroopSortMethod TroopSortMethodEnum = HeroOrTroopSortMethod::None;
    HeroOrTroopSortMethod EquipmentSortMethod = HeroOrTroopSortMethod::None;

    bool DataReady() const override { return PageType != HeroListPageType::None; }
    void Activate() override;
    void Deactivate() override;

    void SetPageType(HeroListPageType type) { SetValue(PageType, type); }
    void SetLevelUp(bool levelUp) { SetValue(LevelUp, levelUp); }
    // The colour filter is HeroCompareUtils::HeroListPageViewColor: it lasts until the soft reload.
    HeroFilterColorType FilterColorType() const;
    int32_t MaxHeroHold() const;
    int32_t HeroHolding() const;
    std::shared_ptr<::UserData> UserData() const;

    // Each stores the method on the device, takes it and redraws.
    void SetSortMethod(HeroOrTroopSortMethod method);
    void SetTroopSortMethod(HeroOrTroopSortMethod method);
    void SetEquipmentSortMethod(HeroOrTroopSortMethod method);
    void SetSelectMethod(HeroFilterColorType color);
    void Refresh() { InvokeDataChangeEvent(); }

    // Redraws for the kinds Reload and HeroChange only.
    void UserDataChange(UserDataChangeTypeEnum kind, const CommandChangeInfo& data);
    // Redraws after the reply of a special-hero switch.
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                               const CommandChangeInfo& data);

private:
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription dataChange_;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription commandSuccess_;
};
