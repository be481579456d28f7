/*
 * Plays the opening of a battle as a chain of coroutines on the presentation queue's component.
 * BeginProcess checks the fight type and starts Process, which clears the old units, spreads the
 * drops, brings in the monsters, creates pawns and heroes and then awaits FinishProcess. That
 * shows the skills and buffs fired during set-up before handing over to the common ending. Most of
 * the screen is reached through events, so the order of the calls in Process is the order in which
 * listeners see the battle appear.
 */
#include "battle/presentation/GateInitBattleViewEvent.h"

#include <exception>
#include <string>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/fight/FightType.h"
#include "battle/model/units/Enemy.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/HeroView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/pool/ObjectPool.h"

namespace {

// The last fight type the design knows.
constexpr int32_t LastFightType = static_cast<int32_t>(FightType::DailyQuest);

// A playback of the result's skill, or null when it has none or its records are missing (logged): the result's
// buffs are still shown.
std::shared_ptr<SkillPlayProgress> NewPlayback(const std::shared_ptr<NewAttackResult>& attackResult) {
    // Without a skill there is nothing to play, and callers must accept null; a constructor that
    // throws also ends as null, so one bad record does not stop the opening.
    if (!attackResult || !attackResult->Skill) return nullptr;
    try {
        return std::make_shared<SkillPlayProgress>(attackResult, nullptr);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("GateInitBattleViewEvent: a set-up skill is not shown: ") + error.what());
        return nullptr;
    }
}

}  // namespace

float GateInitBattleViewEvent::LeftTimeOf(const FightData& fight) {
    const int32_t type = static_cast<int32_t>(fight.FightType);
    // The range is checked on the raw integer, because a value outside the enum can still be held
    // in the field.
    if (fight.FightType == FightType::Loot || type < 0 || type > LastFightType)
        throw ArgumentOutOfRangeException("FightType");
    // The same limit by which the model accepts a time-out.
    const std::optional<int32_t> limit = BattleTimeEndCommand::TimeLimit(fight);
    return limit ? static_cast<float>(*limit) : -1;
}

void GateInitBattleViewEvent::BeginProcess() {
    engine::Component* owner = Instance();
    if (!owner) {
        engine::Log::Error("GateInitBattleViewEvent: no presentation queue to play on");
        return;
    }
    // LeftTimeOf throws for a refused type, so it runs before CurrentWave and LeftTime change and
    // before the routine starts.
    const FightData& fight = AbstractBattleCommand::FightData();
    // Refused before anything is shown.
    const float leftTime = LeftTimeOf(fight);
    CurrentWave = fight.WaveIndex;
    LeftTime = leftTime;
    owner->StartRoutine(Process());
}

engine::Routine GateInitBattleViewEvent::Process() {
    // Read once and kept in the coroutine, so the checks after the wait use the same type as the
    // one before it.
    const FightType fightType = AbstractBattleCommand::FightData().FightType;
    GateView::IsWinOrLose = false;
    GateView::SetActivePawnBoardMask(true);
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Generate;
    HeroView::ClearAllHeroes();
    MonsterView::ClearAllMonsters();
    // The two arena types carry no drops to spread over the enemies.
    if (fightType != FightType::Arena && fightType != FightType::RankingArena) AssignItemsToEnemies();
    co_await MonsterView::PreSpawnMonsters();

    // Looked up only after the wait. Without a gate its own steps are skipped, but the events
    // below are still sent.
    GateView* gate = GateViewInstance();
    if (gate) gate->RollRoadAndRefreshMonsters(true);
    if (IsArenaTypeFight(fightType)) GenerateArenaEnemyDeadCircleEvent.Invoke();
    if (gate) gate->PawnBoardColorFade();
    GeneratePawns();
    GenerateHeroes();
    std::vector<int32_t> items;
    for (const auto& [key, item] : AbstractBattleCommand::FightData().ItemInfoDic) items.push_back(key);
    RefreshItemEvent.Invoke(items);
    PawnsEnterEvent.Invoke();
    GateView::TweenPawnsColor(GateView::ActivePawnBoardMask() ? GateView::PawnDarkColor()
                                                              : engine::Color{1, 1, 1, 1});
    // Set before the refresh event, so a listener that reads the flag there finds the battle
    // started.
    BattleViewEventListener::BattleHasStart = true;
    RefreshBattleUiEvent.Invoke();
    co_await FinishProcess();
}

engine::Routine GateInitBattleViewEvent::FinishProcess() {
    while (GateView::GotoNextWave) co_await engine::NextFrame{};
    // Stage skills play one after another: each result's playback and buffs are done before the
    // next begins.
    for (const auto& result : EventParam.StageSkillResults) co_await PlaySkillAndBuffs(result);

    // The equipment skills play side by side.
    std::vector<std::shared_ptr<SkillPlayProgress>> playbacks;
    for (const auto& result : EventParam.EquipmentSkillResults) {
        std::shared_ptr<SkillPlayProgress> playback = NewPlayback(result);
        // A null playback is kept in the list as well; the waiting loop below passes over it.
        playbacks.push_back(playback);
        if (engine::Component* owner = Instance()) owner->StartRoutine(PlaySkillAndBuffs(result, playback));
    }
    // Waiting in list order takes only as long as the longest playback, since one that has already
    // finished is passed without losing a frame.
    for (const auto& playback : playbacks)
        while (playback && !playback->IsFinish) co_await engine::NextFrame{};

    co_await PlaySkillAndBuffs(EventParam.PremierBuffResult);
    co_await AbstractBattleViewEvent::FinishProcess();
}

// Both pointers are taken by value, so the coroutine owns the result and the playback while it is
// suspended, even after the caller's loop variables are gone.
engine::Routine GateInitBattleViewEvent::PlaySkillAndBuffs(std::shared_ptr<NewAttackResult> attackResult,
                                                           std::shared_ptr<SkillPlayProgress> playback) {
    if (!attackResult) co_return;
    if (attackResult->Skill) {
        if (!playback) playback = NewPlayback(attackResult);
        if (playback) {
            try {
                playback->Start(false);
            } catch (const std::exception& error) {
                // A playback that cannot start would never finish and hold the battle's start.
                engine::Log::Error(std::string("GateInitBattleViewEvent: a set-up skill is not shown: ") +
                                   error.what());
                playback->ForceEnd();
            }
            while (!playback->IsFinish) co_await engine::NextFrame{};
        }
    }
    // Reached with or without a shown skill, so the buffs are processed even when the playback was
    // null or could not start.
    if (attackResult->BuffResults)
        for (const auto& buff : *attackResult->BuffResults) ProcessActionResult(buff);
}

void GateInitBattleViewEvent::GeneratePawns() {
    GateView* gate = GateViewInstance();
    engine::Engine* engine = engine::Engine::Current();
    const PawnView* prototype = gate ? gate->PawnViewResource() : nullptr;
    if (!prototype || !engine) {
        engine::Log::Error("GateInitBattleViewEvent: the pawn view template is not loaded; no pawn views are made");
    } else {
        // Cells are numbered row by row: the remainder by Width is x and the quotient is y, so
        // index Width - 1 is the end of row 0 and index Width is cell (0, 1).
        for (int32_t index = 0; index < PawnsData::ElementCount; ++index) {
            PawnView* view = engine->Pool().Take(*prototype, gate->RootTransform.Get());
            if (!view) continue;
            view->GetNode()->Rect().localScale = engine::Vector3{1, 1, 1};
            view->SetData(index % PawnsData::Width, index / PawnsData::Width, false);
        }
    }
    // The views are all bound before the first event goes out, so a listener can find the view of
    // each cell that got one. The events are sent even when no views were made.
    const PawnsData& pawns = AbstractBattleCommand::BattleData().PawnsData;
    for (int32_t x = 0; x < PawnsData::Width; ++x)
        for (int32_t y = 0; y < PawnsData::Height; ++y) PawnGenerateEvent.Invoke(x, y, pawns.GetBattleElement(x, y));
}

void GateInitBattleViewEvent::GenerateHeroes() {
    std::vector<int32_t> slots;
    const auto& heroes = AbstractBattleCommand::FightData().Heroes;
    // The slot index is what is sent, not a running count: heroes in slots 0 and 2 with slot 1
    // empty give {0, 2}.
    for (size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i]) slots.push_back(static_cast<int32_t>(i));
    InitHeroEvent.Invoke(slots);
}

std::pair<int32_t, int32_t> GateInitBattleViewEvent::GetNumbers(int32_t count, int32_t total) {
    const int32_t share = count > 0 ? total / count : 0;
    // For 3 parts of 10 the share is 3 and the last part 10 - 3 * 2 = 4; for 3 parts of 2 the
    // shares are 0, 0 and 2. One part gets the whole total.
    return {share, base::WrapSub(total, base::WrapMul(share, count - 1))};
}

void GateInitBattleViewEvent::AssignItemsToEnemies() {
    engine::Engine* engine = engine::Engine::Current();
    // A generator of its own: the spread is shown only and must not move the battle's draws.
    engine::Random random(engine ? static_cast<uint32_t>(engine->Clock().UnixMillis()) : 5489u);
    const auto& waves = AbstractBattleCommand::FightData().Enemies;
    const int32_t count = static_cast<int32_t>(waves.size());
    // The totals are split twice, first over the waves and then over the chosen enemies of each
    // wave. A total of 100 over 3 waves gives 33, 33 and 34; if the last wave draws 4 enemies,
    // they get 8, 8, 8 and 10.
    const auto [resource, lastResource] = GetNumbers(count, PveFightCommand::Resource);
    const auto [treasure, lastTreasure] = GetNumbers(count, PveFightCommand::Treasure);
    for (int32_t i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        AssignItemsToEnemies(waves[static_cast<size_t>(i)], last ? lastResource : resource,
                             last ? lastTreasure : treasure, random);
    }
}

void GateInitBattleViewEvent::AssignItemsToEnemies(const std::vector<std::shared_ptr<BattleUnit>>& wave,
                                                   int32_t resource, int32_t treasure, engine::Random& random) {
    // Only the occupied slots take part: an empty one would be drawn and dropped, and with none at all the
    // draw of distinct indices would never end.
    std::vector<Enemy*> enemies;
    for (const auto& unit : wave)
        if (auto* enemy = dynamic_cast<Enemy*>(unit.get())) enemies.push_back(enemy);
    const int32_t n = static_cast<int32_t>(enemies.size());
    if (n == 0) return;
    // The upper bound is exclusive, so k lies between 1 and n and at least one enemy receives the
    // wave's share.
    const int32_t k = random.Range(1, n + 1);
    std::vector<int32_t> chosen;
    std::vector<bool> held(static_cast<size_t>(n), false);
    // Draws again whenever an index is already held. This ends because k is never more than n, so
    // a free index remains while the loop runs.
    while (static_cast<int32_t>(chosen.size()) < k) {
        const int32_t index = random.Range(0, n);
        if (held[static_cast<size_t>(index)]) continue;
        held[static_cast<size_t>(index)] = true;
        chosen.push_back(index);
    }
    const auto [resourceShare, lastResource] = GetNumbers(k, resource);
    const auto [treasureShare, lastTreasure] = GetNumbers(k, treasure);
    // The last enemy drawn, not the last in the wave, takes the remainder, so the parts add up to
    // exactly the wave's share.
    for (int32_t j = 0; j < k; ++j) {
        const bool last = j == k - 1;
        enemies[static_cast<size_t>(chosen[static_cast<size_t>(j)])]->AssignItems(
            last ? lastResource : resourceShare, last ? lastTreasure : treasureShare);
    }
}
