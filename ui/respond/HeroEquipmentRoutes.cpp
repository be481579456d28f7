/*
 * Reacts to finished hero, equipment, summoning, bag and building commands, and registers those
 * reactions under their command names. Results leave on two paths: Raise informs the screens
 * through the listener's events, while NewMessenger broadcasts trigger events for gained heroes,
 * enhanced equipment and levelled buildings. A broadcast needs facts the reply lacks, so these
 * reactions look them up in the player state, the design tables or both, and log an error instead
 * of broadcasting when a lookup fails. Nothing reacts until RegisterHeroEquipmentRoutes has run.
 */
#include "ui/respond/HeroEquipmentRoutes.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/I18N.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsHero.h"
#include "net/BagCommands.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/BuildingCollectData.h"
#include "net/records/CommonReceiveEnchantReceiveReturn.h"
#include "net/records/EquipmentEvolveRespond.h"
#include "net/records/EquipmentWearRespond.h"
#include "platform/engine/Log.h"
#include "player/BuildingData.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "player/records/QuestRecords.h"
#include "player/records/SummonRecords.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EquipmentParams.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using RespondRows::Tip;

using RespondRows::Raise;
using RespondRows::OnReply;
using RespondRows::OnLocalCheck;

using L = ViewRespondListener;



// The hero design record of a base id; null, with a logged error naming the reaction, when the table lacks it.
const GdsHero* HeroRecord(const std::string& baseId, const char* reaction) {
    // A table that is not loaded, an unknown id and a null entry all lead to the same log line and
    // null. The record found stays the table's property, so callers must not delete it.
    const GdsHero* hero = nullptr;
    if (GdsManager::IdHeroDictionary && GdsManager::IdHeroDictionary->TryGetValue(baseId, hero) && hero) return hero;
    engine::Log::Error(std::string("ViewRespondListener::") + reaction + ": no hero record \"" + baseId +
                       "\"; its \"get_hero\" is not broadcast");
    return nullptr;
}

// Element, realm and star come from the design record, so the star sent is the design's value and
// not that of the player's own copy.
void BroadcastGetHero(GetHeroChannel channel, const GdsHero& hero) {
    NewMessenger::Broadcast(TriggerEventType::GetHero,
                            GetHeroTriggerEventItem(channel, hero.Element, hero.RealmEnum, hero.Star));
}

// Rows of one kind; withData: nothing without change information.

// ---- Heroes and teams.

void HeroOperate(const std::any& argument) {
    // Raised without a check: if the argument holds no such record, listeners receive a null
    // pointer. Four hero commands share this reaction, one on the reply and three on the local
    // check.
    Raise(L::HeroOperateEvent, RespondArgs::Record<HeroLevelUpOrAscendParam>(argument));
}

// Does not touch the common mask, because the "hero_decompose" row lifts it in a separate earlier
// step.
void HeroDecompose(const std::any& argument) {
    std::shared_ptr<Yield> yield = RespondArgs::Record<Yield>(argument);
    if (!yield) return;
    ViewHelper::ShowChargeYieldPopup(yield);
    Raise(L::HeroBreakDownEvent, yield);
}

void ActivateHero(const std::any& argument) {
    // The rewards only prove that the reply has the right type; they are neither shown nor passed
    // on.
    if (RespondArgs::Record<Yield>(argument)) Raise(L::ActivateHeroSuccessEvent);
}

void ClaimHandBookMission(const std::any& argument) {
    std::shared_ptr<Yield> yield = RespondArgs::Record<Yield>(argument);
    if (!yield) return;
    ViewHelper::ShowChargeYieldPopup(yield);
    Raise(L::ClaimHandBookMissionSuccessEvent);
}

void EvolveSpHero(const std::any& argument) {
    std::shared_ptr<SpEvolveData> evolve = RespondArgs::Record<SpEvolveData>(argument);
    // A record without rewards counts as no result: neither the pop-up nor the two events follow.
    if (!evolve || !evolve->YieldResult) return;
    ViewHelper::ShowChargeYieldPopup(evolve->YieldResult);
    Raise(L::EvolveSpHeroSuccessEvent);
    // Evolving also changes the hero form on show, so the event of a plain switch follows. The
    // pair's order is fixed: hiding "h1" and showing "h2" sends ("h1", "h2").
    Raise(L::SwitchSpHeroSuccessEvent, std::pair<std::string, std::string>(evolve->HideId, evolve->ShowId));
}

void SwitchSpHero(const std::any& argument) {
    // Forwards the pair as it came, so whoever builds the record must keep the order that
    // EvolveSpHero uses: the hidden id first, then the shown one.
    if (auto pair = RespondArgs::Record<std::pair<std::string, std::string>>(argument))
        Raise(L::SwitchSpHeroSuccessEvent, *pair);
}

void TroopLevelUp(const std::any& argument) {
    // Passes the whole change information by reference to its content, so an argument without it
    // raises nothing.
    if (const CommandChangeInfo* info = RespondArgs::ChangeInfo(argument)) Raise(L::TroopLevelUpEvent, *info);
}

void SetSpecialTeams(const std::any& argument) {
    if (const CommandChangeInfo* info = RespondArgs::ChangeInfo(argument))
        ModelViewRespondListener::SetSpecialTeamSuccess(*info);
}

// ---- Equipment.

void EquipmentLock(const std::any& argument) {
    // The condition tests whether a record exists, not its value: a stored false still shows the
    // "unlocked" tip. Without a record there is no tip, but the event below is raised all the
    // same.
    if (std::shared_ptr<bool> locked = RespondArgs::Record<bool>(argument))
        Tip(I18N::GetString(*locked ? "ui_equipment_locked" : "ui_equipment_unlocked"));
    Raise(L::EquipmentLockEvent);
}

void EquipmentEvolve(const std::any& argument) {
    if (auto respond = RespondArgs::Record<EquipmentEvolveRespond>(argument)) Raise(L::EquipmentEvolveEvent, respond);
}

void EquipmentUnlockEnchants(const std::any& argument) {
    auto received = RespondArgs::Record<CommonReceiveEnchantReceiveReturn>(argument);
    if (!received) return;
    // Lifted only for a reply with the expected record, and before the result view opens.
    ViewHelper::ShowCommonMask(false);
    auto param = std::make_shared<CommonReceiveEnchantReceiveReturnParam>();
    param->Yield = received->Yield;
    param->Enchant = received->Enchant;
    // A missing UI manager costs only the view; the event after it still tells the open screens
    // about the change.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(std::string(HeroEquipmentRoutes::EnchantReceiveViewName), std::shared_ptr<UiViewParam>(param));
    else
        engine::Log::Error("ViewRespondListener: no UI manager; the unlocked enchant lines are not shown");
    Raise(L::EquipmentEnhanceSuccessEvent);
}

void EquipmentDestroy(const std::any& argument) {
    std::shared_ptr<YieldResult> result = RespondArgs::Record<YieldResult>(argument);
    if (!result) return;
    ViewHelper::ShowCommonMask(false);
    ViewHelper::ShowChargeYieldPopup(result);
    Raise(L::EquipmentDecomposeSuccess);
}

// Takes rewards of type Yield or derived from it, whereas ShowYieldResult below accepts only the
// YieldResult branch.
void ShowYield(const std::any& argument) {
    if (std::shared_ptr<Yield> yield = RespondArgs::Record<Yield>(argument)) ViewHelper::ShowChargeYieldPopup(yield);
}

void ShowYieldResult(const std::any& argument) {
    if (std::shared_ptr<YieldResult> result = RespondArgs::Record<YieldResult>(argument))
        ViewHelper::ShowChargeYieldPopup(result);
}

// ---- Summoning and the bag.

void UseItem(const std::any& argument) {
    if (std::shared_ptr<Yield> yield = RespondArgs::Record<Yield>(argument)) Raise(L::BagItemUsedSuccessEvent, yield);
}

void OpenConditionalLoot(const std::any& argument) {
    std::shared_ptr<LuckyLootReturn> loot = RespondArgs::Record<LuckyLootReturn>(argument);
    if (!loot) return;
    // Sends the same event as UseItem but with a null pointer for the rewards, so its listeners
    // must accept null. The loot itself follows in the second event.
    Raise(L::BagItemUsedSuccessEvent, std::shared_ptr<Yield>());
    Raise(L::BagItemLuckyLootSuccess, loot);
}

void SummonFail(const std::any&) { Raise(L::SummonFailEvent); }

void OpenSummonLootFail(const std::any& argument) {
    // Without a code there is no text to look up, and the event is not raised. Code 305 would look
    // up "error_305".
    if (std::optional<int32_t> code = RespondArgs::Code(argument))
        Raise(L::UseAmBoxFailEvent, I18N::GetString("error_" + std::to_string(*code)));
}

}  // namespace

void ViewRespondListener::EquipmentWear(const std::any& argument) {
    std::shared_ptr<EquipmentWearRespond> wear = RespondArgs::Record<EquipmentWearRespond>(argument);
    if (!wear) return;
    // A change of 120 reports "up" with 120, -35 reports "down" with 35, and 0 falls through to
    // "remained". The value is widened to 64 bits before std::abs because the smallest 32-bit
    // number has no positive 32-bit counterpart.
    if (wear->PowerChange >= 1)
        Tip(I18N::GetString("ui_power_up", {wear->PowerChange}));
    else if (wear->PowerChange < 0)
        Tip(I18N::GetString("ui_power_down", {std::abs(static_cast<int64_t>(wear->PowerChange))}));
    else
        Tip(I18N::GetString("ui_power_remained"));
    // Checked after the tip, so the player still sees the power change. The check must precede
    // front() below, which is undefined on an empty list.
    if (wear->EquipmentIds.empty()) {
        engine::Log::Error(
            "ViewRespondListener::EquipmentWear: a wear without equipment ids; EquipmentWearEvent is "
            "not raised");
        return;
    }
    // Only the first id is announced: a list of "e1" and "e2" raises the event for "e1".
    Raise(EquipmentWearEvent, wear->EquipmentIds.front());
}

void ViewRespondListener::EquipmentEnhance(const std::any& argument) {
    std::shared_ptr<EnhanceCommandReturn> enhance = RespondArgs::Record<EnhanceCommandReturn>(argument);
    if (!enhance) return;
    // Raised before any lookup, so the screens get the result even when the broadcast further down
    // is dropped.
    Raise(EquipmentEnhanceEvent, enhance);
    // Holding a copy of the pointer keeps this player state alive until the method ends, even if a
    // listener causes the shared instance to be replaced.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<EquipmentData> equipment = user ? user->GetEquipment(enhance->EquipmentId) : nullptr;
    const GdsEquipment* design = nullptr;
    if (equipment && GdsManager::IdEquipmentDictionary)
        GdsManager::IdEquipmentDictionary->TryGetValue(equipment->BaseId, design);
    // Reached with null when the player state, the equipment, the table or its entry is missing.
    // The message separates only two cases: equipment not found, or equipment without a design
    // record.
    if (!design) {
        engine::Log::Error("ViewRespondListener::EquipmentEnhance: equipment \"" + enhance->EquipmentId +
                           (equipment ? "\" has no design record" : "\" is not in the player state") +
                           "; \"equipment_enhance\" is not broadcast");
        return;
    }
    // The outcome travels with the event, so a failed attempt is broadcast too, and listeners must
    // look at it before counting a success.
    NewMessenger::Broadcast(TriggerEventType::EquipmentEnhance,
                            EquipmentEnhanceTriggerEventItem(design->EquipmentPartType, enhance->IsSuccess));
}

void ViewRespondListener::SummonCallBack(const std::any& argument) {
    std::shared_ptr<SummonDataReturn> summon = RespondArgs::Record<SummonDataReturn>(argument);
    if (!summon) return;
    // Comes before the hero check, so a summon without a hero dictionary still reaches the
    // screens.
    Raise(SummonReturnEvent, summon);
    // A copy: a trigger reaction may change the record that the screens hold.
    if (!summon->HeroDic) return;
    const Dict<std::string> heroes = *summon->HeroDic;
    // Works per entry: two entries with the same base id are broadcast twice, and one with an
    // unknown id is logged and skipped while the rest go on.
    for (const auto& [key, baseId] : heroes)
        if (const GdsHero* hero = HeroRecord(baseId, "SummonCallBack")) BroadcastGetHero(GetHeroChannel::Summon, *hero);
}

void ViewRespondListener::BuildingTrainHero(const std::any& argument) {
    std::shared_ptr<BuildingCollectData> collect = RespondArgs::Record<BuildingCollectData>(argument);
    // The "collect_building" reply serves other kinds of collection as well; those end here
    // without a log entry, since only trained heroes count as gained.
    if (!collect || collect->CollectType != CollectType::CollectTrainHero) return;
    std::shared_ptr<std::vector<std::string>> ids = collect->CollectData.As<std::vector<std::string>>();
    if (!ids) {
        engine::Log::Error("ViewRespondListener::BuildingTrainHero: a trained-hero collection without its id list");
        return;
    }
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Walks over a copy of the ids, so a broadcast listener that changes the record's list cannot
    // disturb the loop.
    for (const std::string& id : std::vector<std::string>(*ids)) {
        // These ids name the player's own heroes, not designs, so two lookups are needed: the id
        // finds the owned hero, and its BaseId finds the design record. SummonCallBack gets base
        // ids directly and skips the first.
        const HeroData* owned = user ? user->GetHeroDataByGuid(id) : nullptr;
        if (!owned) {
            engine::Log::Error("ViewRespondListener::BuildingTrainHero: trained hero \"" + id +
                               "\" is not in the player state; its \"get_hero\" is not broadcast");
            // One hero missing from the player state does not keep the others from being
            // broadcast.
            continue;
        }
        if (const GdsHero* hero = HeroRecord(owned->BaseId, "BuildingTrainHero"))
            BroadcastGetHero(GetHeroChannel::Train, *hero);
    }
}

void ViewRespondListener::BuildingLevelUp(const std::any& argument) {
    auto finished = RespondArgs::Record<std::pair<std::string, bool>>(argument);
    // The pair holds the building id and a flag; with the flag false nothing is broadcast or
    // logged.
    if (!finished || !finished->second) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // The lookup yields a pointer to a shared pointer, so two things can be null: the entry may be
    // absent, or present but empty. The check below covers both before the double dereference.
    const std::shared_ptr<BuildingData>* building =
        user && user->Buildings ? user->Buildings->get(finished->first) : nullptr;
    if (!building || !*building) {
        engine::Log::Error("ViewRespondListener::BuildingLevelUp: building \"" + finished->first +
                           "\" is not in the player state; \"building_level_up\" is not broadcast");
        return;
    }
    // The level is the one the player state holds when this runs, so the state must already
    // contain the finished upgrade.
    NewMessenger::Broadcast(TriggerEventType::BuildingLevelUp,
                            BuildingLevelUpTriggerEventItem((*building)->BaseId, (*building)->Level));
}

// The choice between OnReply and OnLocalCheck decides at which stage a reaction runs. A trailing
// true asks for change information, and without it the reaction is not run; rows lacking the flag
// rely on the checks inside their reactions.
void RegisterHeroEquipmentRoutes() {
    // Heroes and teams.
    OnReply("hero_level_up", &HeroOperate);
    OnLocalCheck("hero_ascension_level_up", &HeroOperate);
    OnLocalCheck("hero_break_through", &HeroOperate);
    OnLocalCheck("hero_grow_star", &HeroOperate);
    // The mask goes inside the dispatch; the rewards and the event follow on the main-thread queue.
    RespondRoutes::AddSuccess(
        {"hero_decompose", {}, {[](const std::any&) { ViewHelper::ShowCommonMask(false); }, &HeroDecompose}});
    OnReply("activate_hero", &ActivateHero, true);
    OnReply("claim_handbook_mission", &ClaimHandBookMission, true);
    OnReply("evolve_sp_hero", &EvolveSpHero, true);
    OnReply("switch_sp_hero", &SwitchSpHero, true);
    OnReply("troop_level_up", &TroopLevelUp, true);
    OnReply("set_special_teams", &SetSpecialTeams);

    // Equipment.
    OnLocalCheck("hero_equip", &ViewRespondListener::EquipmentWear);
    // Written out as a full row because both stages react: the local check raises an event without
    // data, and the reply brings the result that EquipmentEnhance works on.
    RespondRoutes::AddSuccess(
        {"equipment_enhance",
         SuccessReaction::Post([](const std::any&) { Raise(L::EquipmentEnhanceLocalEvent); }, true),
         SuccessReaction::Post(&ViewRespondListener::EquipmentEnhance, true)});
    OnReply("equipment_evolve", &EquipmentEvolve, true);
    OnLocalCheck("equipment_lock", &EquipmentLock);
    OnReply(
        "equipment_refresh_enchants", [](const std::any&) { Raise(L::EquipmentRefiningEvent); }, true);
    OnReply("equipment_unlock_enchants", &EquipmentUnlockEnchants, true);
    OnReply("equipment_destroy", &EquipmentDestroy, true);
    OnReply("exchange_equipment_up", &ShowYield, true);
    RespondRoutes::AddFailure({"create_exchange_equipment_up", FailureKinds::Any, nullptr});

    // Summoning, the bag and the buildings.
    OnReply("summon", &ViewRespondListener::SummonCallBack, true);
    // A failed summon raises its event whatever the kind of failure, and SummonFail ignores the
    // argument, so no code reaches the screens.
    RespondRoutes::AddFailure({"summon", FailureKinds::Any, &SummonFail});
    OnReply("open_summon_loot", &ShowYieldResult);
    RespondRoutes::AddFailure({"open_summon_loot", FailureKinds::Any, &OpenSummonLootFail});
    OnReply("use_item", &UseItem);
    OnReply("open_conditional_loot", &OpenConditionalLoot);
    OnReply("collect_building", &ViewRespondListener::BuildingTrainHero, true);
    // Runs on the local check, and BuildingLevelUp itself filters out entries whose flag is false.
    OnLocalCheck("building_work_complete", &ViewRespondListener::BuildingLevelUp, true);
}
