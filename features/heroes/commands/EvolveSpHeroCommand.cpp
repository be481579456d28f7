/*
 * Turns a trained hero into its special form in three stages. GetResultCode resolves the hero's
 * design and training record, the local update pays that record's cost, and the reply grants the
 * yield, adds the new hero and moves the old one's state onto it. The reply stage works from the
 * ids in the reply, not from the hero kept by the check.
 */
#include "features/heroes/commands/EvolveSpHeroCommand.h"

#include "features/heroes/commands/RosterReply.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsSpTrainHero.h"
#include "platform/engine/Log.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "player/records/QuestRecords.h"

EvolveSpHeroCommand::EvolveSpHeroCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId)
    : AbstractUserCommand(time, std::move(data)), _heroId(std::move(heroId)) {}

nlohmann::ordered_json EvolveSpHeroCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["hero_id"] = _heroId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

int32_t EvolveSpHeroCommand::GetResultCode() {
    // Both members are reset here and set again only after every check passes, so a failed check
    // leaves no training record for the update to charge.
    _heroData = nullptr;
    _train = nullptr;
    std::shared_ptr<::UserData> user = UserData();
    std::shared_ptr<HeroData> hero = user ? user->GetSharedHeroDataByGuid(_heroId) : nullptr;
    if (!hero) return HeroNotAvailable;
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
    // A missing design, an empty training id and an id without a record all end as null. For
    // example, a design naming "sp1" passes when that record exists, while one naming
    // "no_such_training" returns 200.
    const GdsSpTrainHero* train = design && !design->SpTrainHeroId.empty()
                                      ? OptionalRecord(GdsManager::IdSpTrainHeroDictionary, design->SpTrainHeroId)
                                      : nullptr;
    if (!train) return HeroNotAvailable;
    _heroData = std::move(hero);
    _train = train;
    return 0;
}

void EvolveSpHeroCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    // The multiplier 1 charges one training: with a cost of 100 food, a player holding 500 keeps
    // 400.
    if (user && _train && _train->TrainCost) ResAndItemCost(user.get(), *_train->TrainCost, 1);
}

void EvolveSpHeroCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    RosterReply::WarnMissing(Command, reply, {"yield_result", "heroes"});
    // Stands in for a null or non-object reply so the lookups below need no check. body may refer
    // to it, so it has to outlive body.
    const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    const nlohmann::ordered_json& body = reply && reply->is_object() ? *reply : empty;

    auto result = std::make_shared<YieldResult>();
    // The yield may come as text or as a JSON array; the array is dumped back to text so both go
    // through the same constructor.
    if (auto it = body.find("yield_result"); it != body.end() && (it->is_string() || it->is_array()))
        result = std::make_shared<YieldResult>(it->is_string() ? it->get<std::string>() : it->dump());
    std::shared_ptr<HeroData> old;
    // old stays null when the reply has no id or names a hero not owned. The new hero is then
    // still added and locked, but inherits nothing.
    if (std::optional<std::string> hideId = RosterReply::Text(Command, reply, "hide_hero_id"); hideId && user)
        old = RosterReply::Hero(Command, *user, *hideId, "hide_hero_id");
    if (old) {
        old->IsLock = true;
        old->IsShow = false;
    }
    if (user) result->Gain(user.get(), ChannelType::Free, nullptr, 0);

    auto evolve = std::make_shared<SpEvolveData>();
    auto heroes = body.find("heroes");
    if (user && heroes != body.end() && heroes->is_object()) {
        for (auto it = heroes->begin(); it != heroes->end(); ++it) {
            // The key of each entry is the new instance id and the value its design id; an entry
            // without a known design is skipped and the rest go on.
            if (!it->is_string() || !OptionalRecord(GdsManager::IdHeroDictionary, it->get<std::string>())) {
                engine::Log::Warning(std::string(Command) + ": the reply's \"heroes\" entry \"" + it.key() +
                                     "\" names no design");
                continue;
            }
            auto hero = std::make_shared<HeroData>(it->get<std::string>());
            hero->Id = it.key();
            user->AddHero(hero);
            if (old) {
                // Has to precede HandOverEquipment, which may clear the old hero's list and sets
                // the wearer on the pieces in the new one.
                hero->EquipmentInfos = old->EquipmentInfos;
                hero->SetTalent(old->_talent);
                hero->Switch = old->Id;
                old->Switch = hero->Id;
                RosterReply::HandOverEquipment(*user, *old, *hero);
            }
            hero->IsLock = true;
            // Comes after talents and equipment have moved, so the refresh does not work on a bare
            // hero.
            user->RefreshHeroPowerWithEquipment(hero->Id);
            if (old) user->SpHeroChangeTeam(old->Id, hero->Id);
            evolve = std::make_shared<SpEvolveData>();
            evolve->YieldResult = result;
            evolve->HideId = old ? old->Id : std::string();
            evolve->ShowId = hero->Id;
        }
    }
    // When no entry was usable, this carries the SpEvolveData as first built, without ids.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(evolve));
}
