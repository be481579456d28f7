/*
 * Turns the id of an owned hero into what the SP training views draw. UpdateInternalData goes from
 * the owned copy to its design and on to the training record, then copies the fields out. The SP
 * form's own design is looked up last, for its name and realm.
 */
#include "features/heroes/sp/SpTrainCraftCostModelView.h"

#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsSpTrainHero.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/HeroData.h"
#include "player/UserData.h"

void SpTrainCraftCostModelView::UpdateInternalData() {
    // Cleared first, so a failed lookup cannot leave the previous hero's data showing.
    SpHeroBaseId.clear();
    SpHeroName.clear();
    SpHeroIconPath.clear();
    SpHeroIconPathBlack.clear();
    RealmEnum = ::RealmEnum::RealmNone;
    RequireCostAndDependent = nullptr;
    const std::shared_ptr<::UserData> user = UserData();
    const HeroData* hero = user ? user->GetHeroDataByGuid(HeroId) : nullptr;
    const GdsHero* design = hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
    // A null at any step carries through to the one check below.
    const GdsSpTrainHero* training =
        design ? OptionalRecord(GdsManager::IdSpTrainHeroDictionary, design->SpTrainHeroId) : nullptr;
    if (!training) {
        engine::Log::Error("SpTrainCraftCostModelView: the hero \"" + HeroId + "\" has no SP training");
        return;
    }
    SpHeroIconPath = training->IconPath;
    SpHeroIconPathBlack = training->IconPathBlack;
    SpHeroBaseId = training->SpHero;
    RequireCostAndDependent = training->TrainCost;
    // Without this design the art and cost stay filled; only name and realm remain empty.
    if (const GdsHero* sp = OptionalRecord(GdsManager::IdHeroDictionary, SpHeroBaseId)) {
        SpHeroName = sp->DisplayName;
        RealmEnum = sp->RealmEnum;
    }
}

std::shared_ptr<UserData> SpTrainCraftCostModelView::UserData() { return UserDataUpdateManager::UserDataInstance; }
