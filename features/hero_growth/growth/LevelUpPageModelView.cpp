/*
 * Derives the growth flags of one target hero from the player data and the hero settings, and
 * announces changes to the page. UpdateInternalData does the derivation for the current _id; the
 * setters and the data listener merely store a value and raise the change event. ClearData drops
 * the borrowed player data but keeps the id, so a later update can read the same hero again.
 */
#include "features/hero_growth/growth/LevelUpPageModelView.h"

#include <cmath>

#include "base/Exceptions.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

// Never returns, so the callers may dereference the looked-up pointer right after their null
// check.
[[noreturn]] void MissingEntry(const char* entry, const std::string& star) {
    throw KeyNotFoundException("The hero settings have no " + std::string(entry) + " entry for star " + star + ".");
}

}  // namespace

LevelUpPageModelView::LevelUpPageModelView() {
    _dataChange = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [this](UserDataChangeTypeEnum type, const CommandChangeInfo& data) { UserDataChange(type, data); });
}

void LevelUpPageModelView::SetId(const std::string& id) { SetValue(_id, id); }

HeroFilterColorType LevelUpPageModelView::FilterColorType() const { return HeroCompareUtils::LevelUpPageViewColor; }

void LevelUpPageModelView::UpdateInternalData() {
    // Without a target nothing is touched, Init included.
    if (_id.empty()) return;
    UserData = UserDataUpdateManager::UserDataInstance;
    // A raw pointer into the dictionary owned by UserData; the shared pointer beside it keeps it
    // valid, so the two are set and dropped together.
    HeroDictionary = UserData && UserData->HeroDictionary ? &*UserData->HeroDictionary : nullptr;
    if (!HeroMVO) HeroMVO = std::make_shared<HeroMVOBase>();
    HeroMVO->UpdateFrom(_id, true);
    Init = true;

    const Gds::Hero& section = GdsHero::Hero();
    // Settings are keyed by star as text and start at "1": a hero with star 0 reads the entry for
    // "1".
    const std::string star = std::to_string(std::max(HeroMVO->Star, 1));
    const int32_t* breakLevel = section.BreakSkillLevel ? section.BreakSkillLevel->get(star) : nullptr;
    if (!breakLevel) MissingEntry("BreakSkillLevel", star);
    const auto* books = section.SkillBooks ? section.SkillBooks->get(star) : nullptr;
    if (!books) MissingEntry("SkillBooks", star);
    // An entry that is present but null means no skill cards, while an absent entry throws above.
    SkillBooks = books->value_or(std::vector<std::string>{});

    MaxSkillLevel = HeroMVO->MaxSkillLevel;
    IsGetMaxSkillLevel = HeroMVO->SkillLevel >= MaxSkillLevel;
    IsGetMaxLevel = HeroMVO->CurrentLevel >= HeroMVO->MaxLevel;
    // True when the level is at its cap and the skill is not: level 50 of 50 with skill 3 of 10
    // gives true.
    IsOnlyUpgradeSkill = IsGetMaxLevel && HeroMVO->SkillLevel < MaxSkillLevel;
    IsInBreakLevel = HeroMVO->SkillLevel >= *breakLevel;
    SkillLevelUpRateMax = static_cast<int32_t>(std::trunc(section.SkillLevelUpRateMax));
    SkillLevelUpRateSameHero = section.SkillLevelUpRateSameHero;
    IsGetMaxAscend = HeroMVO->Ascend >= HeroMVO->MaxAscend;
    const HeroData* hero = UserData ? UserData->GetHeroDataByGuid(_id) : nullptr;
    BaseId = hero ? hero->BaseId : std::string();
}

void LevelUpPageModelView::SetSortMethod(HeroOrTroopSortMethod sortMethodEnum) {
    HeroCompareUtils::LevelUpPageHeroSaveSortType(sortMethodEnum);
    // Stored before the event, so listeners already read the new order.
    SortMethodEnum = sortMethodEnum;
    InvokeDataChangeEvent();
}

void LevelUpPageModelView::SetSelectMethod(HeroFilterColorType colorMethodEnum) {
    HeroCompareUtils::LevelUpPageViewColor = colorMethodEnum;
    InvokeDataChangeEvent();
}

void LevelUpPageModelView::UserDataChange(UserDataChangeTypeEnum typeEnum, const CommandChangeInfo& data) {
    if (typeEnum == UserDataChangeTypeEnum::HeroChange) {
        // The hero of a growth step becomes the target without a notice of its own.
        if (auto record = data.As<HeroLevelUpOrAscendParam>()) _id = record->HeroId;
        InvokeDataChangeEvent();
    } else if (typeEnum == UserDataChangeTypeEnum::Reload) {
        InvokeDataChangeEvent();
    }
}

void LevelUpPageModelView::ClearData() {
    Init = false;
    SkillBooks.clear();
    UserData.reset();
    HeroDictionary = nullptr;
}
