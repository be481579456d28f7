/*
 * Fills a troop's display values from the player's record, the design tables and the global troop
 * settings, and moves a filled model through levels to preview experience. A successful UpdateFrom
 * has to come first: it sets the design pointer the refresh needs and the level and experience
 * that bound a reduction. The level steps themselves are left to exp_preview, which gets this
 * object's fields and a callback that refreshes what follows from the level.
 */
#include "ui/cards/TroopMVOBase.h"

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsTroop.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/cards/ExpPreview.h"

namespace {

const Gds::Troop& Settings() {
    const auto* setting = GdsManager::GdsSetting();
    if (!setting || !setting->Troop) throw InvalidOperationException("the global settings record has no troop section");
    return *setting->Troop;
}

}  // namespace

void TroopMVOBase::UpdateFrom(const std::string& id) {
    _id = id;
    const auto& userData = UserDataUpdateManager::UserDataInstance;
    TroopData = ::TroopData(userData ? userData->GetTroopDataById(id) : nullptr);
    // _id has changed by now, so Id() names the requested troop while the design fields still
    // belong to the last one found.
    if (TroopData.Id.empty()) return;
    const ::GdsTroop& design = RequiredRecord(GdsManager::IdTroopDictionary, TroopData.BaseId);
    GdsTroop = &design;

    TroopNature = design.Element;
    TroopName = I18N::GetString(design.DisplayName);
    TroopId = design.Id;
    Stars = design.Star;
    Abilities = RequiredRecord(GdsManager::IdTroopAttributesDictionary, design.Attributes).Attr;
    Visible = design.InBag == 1;

    const Gds::Troop& settings = Settings();
    // The lookups below take the star and the level, so both must be set before them.
    CurrentLevel = TroopData.Level;
    MaxLevel = settings.GetMaxLevel(Stars);
    CurrentExp = TroopData.Exp;
    MaxExp = settings.GetMaxXp(Stars, CurrentLevel);
    ExpAttribute = settings.GetXpAttribute(Stars, CurrentLevel);

    _originalLevel = CurrentLevel;
    _originalExp = CurrentExp;

    FoodCost = settings.GetFoodCost(Stars, CurrentLevel);
    Power = TroopData.Power;
}

void TroopMVOBase::RefreshWithExp(int32_t exp) {
    if (exp < 0)
        ReduceExp(exp);
    else
        AddExp(exp);
}

void TroopMVOBase::AddExp(int32_t exp) {
    exp_preview::Add(CurrentLevel, CurrentExp, MaxExp, MaxLevel, exp, [this] { RefreshExpAndLevelRelateProperty(); });
}

void TroopMVOBase::ReduceExp(int32_t exp) {
    exp_preview::Reduce(CurrentLevel, CurrentExp, MaxExp, _originalLevel, _originalExp, exp,
                        [this] { RefreshExpAndLevelRelateProperty(); });
}

void TroopMVOBase::RefreshExpAndLevelRelateProperty() {
    if (!GdsTroop) throw InvalidOperationException("the troop model has not been filled");
    const Gds::Troop& settings = Settings();
    MaxExp = settings.GetMaxXp(Stars, CurrentLevel);
    // UpdateFrom takes the recorded power; a previewed level has no record, so its power is
    // computed from the design.
    Power = GdsTroop->GetAttackDefenseHealthPower(CurrentLevel);
    ExpAttribute = settings.GetXpAttribute(Stars, CurrentLevel);
}
