#pragma once
// The model of the hero level-up page: the target hero's growth state (level, skill and ascension caps, the
// skill cards it may consume), the candidate order and the colour filter. It listens to the player-data notices
// for its whole life, so that a level-up reply redraws the page with the hero's new values.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/heroes/roster/HeroSortEnums.h"
#include "net/CommandChangeInfo.h"
#include "player/records/RecordMaps.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class HeroData;
class UserData;

class LevelUpPageModelView : public ModelViewBase {
public:
    LevelUpPageModelView();

    bool Init = false;
    HeroOrTroopSortMethod SortMethodEnum = HeroOrTroopSortMethod::Power;
    bool IsOnlyUpgradeSkill = false;
    bool IsInBreakLevel = false;
    bool IsGetMaxSkillLevel = false;
    bool IsGetMaxLevel = false;
    bool IsGetMaxAscend = false;
    int32_t MaxSkillLevel = 0;
    std::vector<std::string> SkillBooks;
    std::string BaseId;
    int32_t SkillLevelUpRateSameHero = 0;
    int32_t SkillLevelUpRateMax = 0;
    std::shared_ptr<HeroMVOBase> HeroMVO;
    std::shared_ptr<::UserData> UserData;
    const Dict<std::shared_ptr<HeroData>>* HeroDictionary = nullptr;

    const std::string& Id() const { return _id; }
    // Announces a change when the value differs.
    void SetId(const std::string& id);
    HeroFilterColorType FilterColorType() const;

    // Reads the target. A settings table without the target star's break level or skill cards is a
    // KeyNotFoundException naming the entry and the star.
    void UpdateInternalData() override;
    void SetSortMethod(HeroOrTroopSortMethod sortMethodEnum);
    void SetSelectMethod(HeroFilterColorType colorMethodEnum);
    void UserDataChange(UserDataChangeTypeEnum typeEnum, const CommandChangeInfo& data);
    // What the page drops when it is hidden; Id and HeroMVO stay.
    void ClearData() override;

private:
    std::string _id;
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription _dataChange;
};
