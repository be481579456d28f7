/*
 * Carries a challenge battle fight from its begin to its settlement, working on the player's own
 * record of the battle. The begin checks window, stage and price, copies the stage and its cost in
 * the local change, and pays only when the reply has been read. The end takes its stage id from
 * the battle log and, on the reply, updates the player state and publishes a settlement in a
 * static field. In both, the copy made by the local change supplies the stage level for the
 * request.
 */
#include "battle/flow/ChallengeBattleFightCommands.h"

#include <stdexcept>

#include "battle/flow/FightSettlement.h"
#include "battle/flow/StageModes.h"
#include "gamedata/records/towers/GdsChallengeBattleSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/records/BattleLog.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TeamData.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

// Settle puts a new object here for each answered end, so a holder of an earlier settlement keeps
// its own unchanged.
std::shared_ptr<ChallengeBattleFightSettlement> ChallengeBattleFightEndCommand::FightSettlement;

namespace {

using Json = nlohmann::ordered_json;

// The player's stage of the challenge battle under id; null without one.
ChallengeBattleStage* StageOf(::UserData& user, std::string_view id) {
    // The result points into the player's own list: writing through it changes the player state,
    // and code that needs the stage later must copy it.
    if (!user.ChallengeBattle || !user.ChallengeBattle->Stages) return nullptr;
    return FindEntry(*user.ChallengeBattle->Stages, id);
}

}  // namespace

// With five entries, level 1 gives entry 0, level 5 gives entry 4, and levels 0 and 6 give null.
// Level 0 has to be refused before the subtraction, which would wrap to the largest size_t.
std::shared_ptr<Cost> ChallengeBattleFightBeginCommand::FightCostOfLevel(int32_t stageLevel) {
    const GdsChallengeBattleSetting* setting = GdsManager::GdsChallengeBattleSetting();
    if (!setting || stageLevel < 1 || static_cast<size_t>(stageLevel) > setting->FightCost.size()) return nullptr;
    return setting->FightCost[static_cast<size_t>(stageLevel) - 1];
}

ChallengeBattleFightBeginCommand::ChallengeBattleFightBeginCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                   std::string stageId)
    : FightBeginCommand(time, std::move(data), WireName), _stageId(std::move(stageId)) {}

// Both ends of the window count as inside. With a begin of 1000 and an end of 2000, 999 gives
// 1751, 1000 and 2000 pass, and 2001 gives 1752.
int32_t ChallengeBattleFightBeginCommand::GetChallengeBattleCommonResultCode(int64_t time, const ::UserData& user) {
    if (!user.ChallengeBattle) return ::ChallengeBattle::NoneHeld;
    if (time < user.ChallengeBattle->FightBeginTime) return NotBegunCode;
    if (user.ChallengeBattle->FightEndTime < time) return EndedCode;
    return 0;
}

// Runs from the general to the particular: the shared window check, the stage's state, then the
// price. The last word is the cost's own check, whose code is returned as it is.
int32_t ChallengeBattleFightBeginCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return ::ChallengeBattle::NoneHeld;
    if (const int32_t code = GetChallengeBattleCommonResultCode(Time, *user); code != 0) return code;
    const ChallengeBattleStage* stage = StageOf(*user, _stageId);
    if (!stage) return NoStageCode;
    if (stage->Status == PvePlotOpenEnum::Locked) return StageLockedCode;
    if (stage->Status == PvePlotOpenEnum::Complete) return StageCompleteCode;
    // A settings list without the level's entry cannot price the fight.
    const std::shared_ptr<Cost> cost = FightCostOfLevel(stage->StageLevel);
    if (!cost) return NoStageCode;
    return cost->Check(user.get(), nullptr);
}

// The team is the entry under the fixed key "0", whichever stage is fought.
std::shared_ptr<TeamData> ChallengeBattleFightBeginCommand::FightingTeam(const ::UserData& user) const {
    return TeamCopy(user.ChallengeBattleTeams(), "0");
}

void ChallengeBattleFightBeginCommand::BeginLocalChange(::UserData& user) {
    FightBeginCommand::BeginLocalChange(user);
    const ChallengeBattleStage* stage = StageOf(user, _stageId);
    // A copy rather than the list's pointer, because AddRequestKeys and ApplyReply read it later,
    // when the player's list may have changed. The cost is fixed along with it, so the price paid
    // belongs to the level that was sent.
    _stage = stage ? std::make_shared<ChallengeBattleStage>(*stage) : nullptr;
    _fightCost = _stage ? FightCostOfLevel(_stage->StageLevel) : nullptr;
}

void ChallengeBattleFightBeginCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["stage_level"] = _stage ? _stage->StageLevel : 0;
}

int32_t ChallengeBattleFightBeginCommand::ApplyReply(::UserData& user, const nlohmann::ordered_json& reply,
                                                     CommandChangeInfo& result) {
    if (!_stage || !user.ChallengeBattle) throw std::runtime_error("the begun stage is no longer held");
    auto response = std::make_shared<ChallengeBattleFightBeginResponseData>();
    response->Seed = RequireMember<int32_t>(reply, "seed");
    const Json waves = Json::parse(_stage->StageEnemies);
    if (!waves.is_array()) throw record_json::JsonReadError("monsters", "not an array of waves");
    response->StageEnemies = std::make_shared<::StageEnemyInfo>(waves);
    const ::ChallengeBattle& battle = *user.ChallengeBattle;
    response->SpecialRuleIndex = battle.RuleIndex;
    response->SpecialElementIndex = battle.ElementIndex;
    response->SpecialElementValue = battle.ElementValue;
    response->SpecialRealmIndex = battle.RealmIndex;
    response->SpecialRealmValue = battle.RealmValue;

    // Payment waits until the response is complete. A missing seed or unreadable waves throw
    // above, before anything has been taken from the player.
    if (_fightCost) _fightCost->Consume(&user, nullptr, Time);
    result.Set(response);
    return 0;
}

// The log is moved into the base first, so the stage id is read back through Log() and not from
// the emptied parameter.
ChallengeBattleFightEndCommand::ChallengeBattleFightEndCommand(int64_t time, std::shared_ptr<::Data> data,
                                                               std::shared_ptr<::BattleLog> log)
    : FightEndCommand(time, std::move(data), WireName, std::move(log)), _stageId(Log()->StageId) {}

void ChallengeBattleFightEndCommand::ResetStaticFields() { FightSettlement.reset(); }

int32_t ChallengeBattleFightEndCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    // A stashed end replayed after the challenge battle is gone has nothing to settle.
    if (!user || !user->ChallengeBattle) return ::ChallengeBattle::NoneHeld;
    const ::ChallengeBattle& battle = *user->ChallengeBattle;
    // Both limits are excluded here. With a fight begin of 1000 and a view end of 2500, 2499
    // passes while 1000 and 2500 are refused.
    if (battle.FightBeginTime < Time && Time < battle.ViewEndTime) return 0;
    return ChallengeBattleFightBeginCommand::EndedCode;
}

void ChallengeBattleFightEndCommand::EndLocalChange(::UserData& user) {
    const ChallengeBattleStage* stage = StageOf(user, _stageId);
    _stage = stage ? std::make_shared<ChallengeBattleStage>(*stage) : nullptr;
}

void ChallengeBattleFightEndCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["log"] = *Log();
    parameters["stage_level"] = _stage ? _stage->StageLevel : 0;
}

std::shared_ptr<::FightSettlement> ChallengeBattleFightEndCommand::Settle(::UserData& user,
                                                                          const nlohmann::ordered_json& reply) {
    // Everything is read before anything changes.
    const CommonRewardsGain rewards(reply);
    const std::optional<std::string> wanteds = WantedsText(reply);

    const bool won = Log()->IsWin;
    ChallengeBattleStage* stage = StageOf(user, _stageId);
    // The flag is written for a loss too, and before the refresh, which works out the stage states
    // anew from the player's record.
    if (stage) stage->Defaulted = won;
    user.RefreshChallengeBattleStatus();
    rewards.GainRewards(user, ChannelType::Free);
    if (wanteds) user.UpdateWanted(*wanteds);

    auto settlement = std::make_shared<ChallengeBattleFightSettlement>();
    settlement->ChallengeBattleLevel = user.ChallengeBattleLevel;
    // The player's live stage comes first, then the copy from the local change, then 0, so a stage
    // that has since gone still shows its level.
    settlement->StageLevel = stage ? stage->StageLevel : (_stage ? _stage->StageLevel : 0);
    settlement->FightAward = rewards.YieldResult;
    settlement->IsWin = won;
    FightSettlement = settlement;
    return settlement;
}
