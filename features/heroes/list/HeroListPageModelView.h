#pragma once
// The model of the roster page "HeroListPage": the open tab, the level-up selection mode, the sort method of
// each list (stored on the device) and the hero list's colour filter (kept for the session). It redraws the
// page when the player's heroes change or a special hero was switched.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/heroes/handbook/PictorialBookTypes.h"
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

    // The handbook tab: the realm page, each page's group lists, the current page's rows (a header row per
    // group, then rows of up to five cards), its design ids in display order and card rows per group, the
    // counts of listed and activated heroes, and the group and 1-based row of the first hero that can be
    // activated.
    PictorialBookPageType CurrentPageType = PictorialBookPageType::All;
    std::array<::PictorialBookCardIdList, PictorialBookPageCount> PictorialBookCardIdLists;
    std::vector<PictorialBookRow> PictorialBookCardIdList;
    std::vector<std::string> PictorialBookHeroIdList;
    std::vector<int32_t> CountList = std::vector<int32_t>(::PictorialBookCardIdList::GroupCount, 0);
    int32_t HeroAllNum = 0;
    int32_t HaveHeroNum = 0;
    bool HaveCanActivityHero = false;
    int32_t ItemIndex = 0;
    int32_t ChildIndex = 1;

    bool DataReady() const override { return PageType != HeroListPageType::None; }
    void Activate() override;
    void Deactivate() override;

    void SetPageType(HeroListPageType type) { SetValue(PageType, type); }
    void SetCurrentPageType(PictorialBookPageType type) { SetValue(CurrentPageType, type); }
    // Counts the handbook's heroes and, on the handbook tab, lays out the current page.
    void UpdateInternalData() override;
    // The number of hero designs in activation state 2.
    int32_t GetActivateHeroNum() const;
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
    void GetPictorialBookList(const std::string& heroBaseId, int32_t realStar);
    void GetPictorialBookIdList(int32_t group);
    void GetActivityHero(const std::string& heroBaseId, int32_t group, int32_t row);

    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription dataChange_;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription commandSuccess_;
};
