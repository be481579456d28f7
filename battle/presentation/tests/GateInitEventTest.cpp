// The gate-init presentation event: the battle time of each fight type, what it puts on screen and in which
// order, and the spread of the stage's drops over the enemies.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/model/fight/FightType.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/tests/UnitTestSupport.h"
#include "battle/presentation/tests/EventQueueFixture.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/records/towers/GdsTitanSetting.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "platform/engine/Random.h"

using namespace presentationtest;

namespace {

using Lines = std::vector<std::string>;

// Time limits: 150 s against the titan, 180 s in the arena-style fights, 90 in co-op event "gve_1", 120 in the
// trial tower for group "b" only, 300 against the world boss, 240 in the alliance war.
class GateInitLeftTimeTest : public unittest::UnitFixture {
protected:
    // The table rows are added before Load. The alliance war and titan settings go straight into
    // their static pointers afterwards and need no row.
    void SetUp() override {
        GdsArenaSetting arena;
        arena.Id = "1";
        arena.BattleLife = 180;
        Add("ArenaSetting", arena);
        GdsGveSetting gve;
        gve.Id = "gve_1";
        gve.BattleLife = 90;
        Add("GVE", gve);
        GdsTrainTowerSetting tower;
        tower.Id = "tower_b";
        tower.ABGroup = "b";
        tower.BattleLife = 120;
        Add("TrainTowerSetting", tower);
        GdsWorldBoss boss;
        boss.Id = "0";
        boss.BattleTime = 300;
        Add("WorldBoss", boss);
        Load();
        war.MaxBattleTime = 240;
        GdsManager::GdsAllianceWarSetting = &war;
        titan.Id = "1";
        titan.TitanBattleTime = 150;
        GdsManager::_gdsTitanSetting = &titan;
    }
    // Both static pointers refer to members of this fixture, so they must be cleared before it is
    // destroyed or they would dangle.
    void TearDown() override {
        GdsManager::GdsAllianceWarSetting = nullptr;
        GdsManager::_gdsTitanSetting = nullptr;
        UnitFixture::TearDown();
    }

    // These two are members and not locals of SetUp because GdsManager points at them for the
    // whole test.
    GdsAllianceWarSetting war;
    GdsTitanSetting titan;
};

TEST_F(GateInitLeftTimeTest, TheFightTypeChoosesTheBattleTimeAndALootFightIsRefused) {
    // One fight type with the test groups the fight carries and the limit expected in seconds,
    // where -1 means no limit.
    struct Case {
        FightType type;
        std::vector<std::string> groups;
        float leftTime;
    };
    // The trial tower case carries group "b" because the only tower row belongs to that group.
    // Types without a limit, such as Pve, give -1 and not 0.
    const Case cases[] = {
        {FightType::Titan, {}, 150},        {FightType::Arena, {}, 180},       {FightType::RankingArena, {}, 180},
        {FightType::Tournament, {}, 180},   {FightType::TrainTower, {"b"}, 120}, {FightType::WorldBoss, {}, 300},
        {FightType::Gve, {}, 90},           {FightType::Gvg, {}, 240},         {FightType::Pve, {}, -1},
        {FightType::ChallengeEvent, {}, -1}, {FightType::DailyQuest, {}, -1},
    };
    for (const Case& c : cases) {
        // A new battle for each case keeps the groups of one from reaching the next. The co-op
        // event id is set for all of them, yet only the Gve case takes its 90 seconds from that
        // row.
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>(1, nullptr));
        Fight().FightType = c.type;
        Fight().GveId = "gve_1";
        Fight().AbGroups = c.groups;
        EXPECT_EQ(GateInitBattleViewEvent::LeftTimeOf(Fight()), c.leftTime) << static_cast<int32_t>(c.type);
    }
    // These types raise an exception instead of falling back to -1. The battle of the last case is
    // reused and only its type changes.
    for (const auto type : {FightType::Loot, static_cast<FightType>(18)}) {
        Fight().FightType = type;
        EXPECT_THROW(GateInitBattleViewEvent::LeftTimeOf(Fight()), ArgumentOutOfRangeException)
            << static_cast<int32_t>(type);
    }
}

class GateInitEventTest : public EventQueueFixture {
protected:
    // The drop totals are static, so a leftover 100 would be spread over the enemies of the next
    // test. The arena pointer may still refer to a test's local variable.
    void TearDown() override {
        PveFightCommand::Resource = 0;
        PveFightCommand::Treasure = 0;
        GdsManager::_gdsArenaSetting = nullptr;
        EventQueueFixture::TearDown();
    }
    // What the gate init shows, one line each.
    void Record() {
        using E = AbstractBattleViewEvent;
        // The subscription is held through a shared_ptr<void>, so subscriptions of different event
        // types fit into one list and still end with their own destructor.
        keep.push_back(std::make_shared<decltype(E::PawnGenerateEvent)::Subscription>(E::PawnGenerateEvent.Subscribe(
            [this](int32_t x, int32_t y, const std::shared_ptr<PawnElement>& pawn) {
                // A board position becomes one number, x + 7 * y, so column 2 in row 1 is 9.
                generated.push_back(x + 7 * y);
                if (pawn != AbstractBattleCommand::BattleData().PawnsData.GetBattleElement(x, y))
                    lines.push_back("wrong pawn at " + std::to_string(x) + "," + std::to_string(y));
                // Only the first pawn writes a line, so the 35 pawns take one place in the order.
                // A wrong pawn adds a line of its own and breaks the comparison.
                if (generated.size() == 1) lines.push_back("PawnGenerate");
            })));
        keep.push_back(std::make_shared<decltype(E::InitHeroEvent)::Subscription>(
            E::InitHeroEvent.Subscribe([this](const std::vector<int32_t>& slots) {
                std::string text = "InitHero";
                for (int32_t s : slots) text += " " + std::to_string(s);
                lines.push_back(text);
            })));
        keep.push_back(std::make_shared<decltype(E::RefreshItemEvent)::Subscription>(
            E::RefreshItemEvent.Subscribe([this](const std::vector<int32_t>& keys) {
                lines.push_back("RefreshItem " + std::to_string(keys.size()));
            })));
        keep.push_back(std::make_shared<decltype(E::PawnsEnterEvent)::Subscription>(
            E::PawnsEnterEvent.Subscribe([this] { lines.push_back("PawnsEnter"); })));
        keep.push_back(std::make_shared<decltype(E::RefreshBattleUiEvent)::Subscription>(
            E::RefreshBattleUiEvent.Subscribe([this] {
                // Read at the moment the UI is refreshed, so later changes of LeftTime do not
                // matter.
                leftTimeAtStart = AbstractBattleViewEvent::LeftTime;
                lines.push_back(std::string("RefreshBattleUi") +
                                (BattleViewEventListener::BattleHasStart ? " started" : " not started"));
            })));
    }
    // Empty slots and units that are no enemies drop out, because dynamic_cast gives null for
    // both. The pointers stay owned by the wave.
    static std::vector<Enemy*> EnemiesOf(const FightData::UnitList& wave) {
        std::vector<Enemy*> enemies;
        for (const auto& unit : wave)
            if (auto* enemy = dynamic_cast<Enemy*>(unit.get())) enemies.push_back(enemy);
        return enemies;
    }
    static int32_t ResourceOf(const FightData::UnitList& wave) {
        int32_t sum = 0;
        for (Enemy* enemy : EnemiesOf(wave)) sum += enemy->Resource;
        return sum;
    }
    static int32_t TreasureOf(const FightData::UnitList& wave) {
        int32_t sum = 0;
        for (Enemy* enemy : EnemiesOf(wave)) sum += enemy->OtherTreasureChest;
        return sum;
    }
    // Sets the drops of each enemy in all waves back to zero, so that a following assignment can
    // be measured by itself.
    static void ClearDrops() {
        for (const auto& wave : AbstractBattleCommand::FightData().Enemies)
            for (Enemy* enemy : EnemiesOf(wave)) enemy->AssignItems(0, 0);
    }

    std::vector<int32_t> generated;
    Lines lines;
    // Starts at 0, which is none of the values the tests expect, so a refresh that never came
    // would be noticed.
    float leftTimeAtStart = 0;
    // Events started by hand, alive until the routines on the queue have let go of them.
    std::vector<std::shared_ptr<AbstractBattleViewEvent>> events;
    // Declared last and therefore destroyed first: the callbacks write to the members above, which
    // must outlive the subscriptions.
    std::vector<std::shared_ptr<void>> keep;
};

TEST_F(GateInitEventTest, TheBoardAndTheHeroesComeOnScreenInOrderAndTheBattleStarts) {
    Record();
    // A leftover from an earlier battle that the gate init has to put back to 0.
    AbstractBattleViewEvent::CurrentWave = 4;
    const auto param = Param(12345);
    Install(param);
    EXPECT_FALSE(BattleViewEventListener::BattleHasStart);
    const std::vector<std::string> kinds = PlayQueue();
    EXPECT_EQ(kinds, (std::vector<std::string>{"G"}));

    // The expected order runs down each column before the next one: 0, 7, 14, 21, 28, then 1, 8
    // and so on.
    std::vector<int32_t> columnsFirst;
    for (int32_t x = 0; x < 7; ++x)
        for (int32_t y = 0; y < 5; ++y) columnsFirst.push_back(x + 7 * y);
    EXPECT_EQ(generated, columnsFirst) << "x outer, y inner";
    std::string heroes = "InitHero";
    const auto& slots = AbstractBattleCommand::FightData().Heroes;
    // The event names only the occupied hero slots, so the expected text skips the empty ones.
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) heroes += " " + std::to_string(i);
    EXPECT_EQ(lines, (Lines{"PawnGenerate", heroes,
                            "RefreshItem " + std::to_string(AbstractBattleCommand::FightData().ItemInfoDic.size()),
                            "PawnsEnter", "RefreshBattleUi started"}));
    EXPECT_TRUE(BattleViewEventListener::BattleHasStart);
    EXPECT_EQ(AbstractBattleViewEvent::CurrentWave, 0);
    EXPECT_EQ(leftTimeAtStart, -1) << "a Pve fight has no limit";
    // The common ending leaves a playable board.
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle);
    EXPECT_FALSE(GateView::ActivePawnBoardMask());
    // Checks that each of the 35 views shows the model's pawn of its place. Index 9, for example,
    // is column 9 % 7 = 2 and row 9 / 7 = 1.
    for (int32_t i = 0; i < 35; ++i) {
        PawnView* view = gate->GetPawnViewFromIndex(i);
        ASSERT_NE(view, nullptr) << i;
        EXPECT_EQ(view->PawnElement(), AbstractBattleCommand::BattleData().PawnsData.GetBattleElement(i % 7, i / 7));
    }
    ExpectLogReplays();
}

TEST_F(GateInitEventTest, TheEndingWaitsForTheWaveThenShowsStageSkillsEquipmentSkillsAndPremierBuffsInTurn) {
    // Makes the smallest result that shows something: a single buff action on the unit, which the
    // recorder writes as "Buffed" and the unit's name.
    const auto buffOf = [](const std::shared_ptr<BattleUnit>& unit) {
        auto result = std::make_shared<NewAttackResult>();
        result->BuffResults = ActionResultList{std::make_shared<ActionResult>(
            unit, std::make_shared<BuffChangeData>(unit), ActionResultType::Buff, false)};
        return result;
    };
    // An equipment skill with hits, whose buff follows its playback.
    std::shared_ptr<NewAttackResult> equipment = Cast(0);
    ASSERT_TRUE(equipment);
    // Drops what the cast put on the queue, so that the recorder sees only what FinishProcess
    // shows.
    BattleViewEventListener::BattleViewEventQueue().clear();
    equipment->BuffResults = buffOf(HeroAt(0))->BuffResults;
    GateInitCommand::PostData data;
    // The null entries here and in the next list stand between or after real results and must be
    // skipped without a gap or a crash.
    data.StageSkillResults = {buffOf(EnemyAt(1)), nullptr, buffOf(EnemyAt(2))};
    data.EquipmentSkillResults = {equipment, nullptr};
    data.PremierBuffResult = buffOf(HeroAt(1));
    GateInitBattleViewEvent event(&data);
    // The routine is started by hand and not through BeginProcess, so the status it ends from is
    // set here.
    event.Status = EventProcessStatus::Processing;
    ViewEventRecorder recorder(UnitNames());
    // FinishProcess holds back while this flag is true. It is set before the routine starts, so
    // nothing can slip out in the first frame.
    GateView::GotoNextWave = true;
    queue->StartRoutine(event.FinishProcess());
    h.StepFrames(5);
    EXPECT_TRUE(recorder.Take().empty()) << "the first wave is still walking in";

    GateView::GotoNextWave = false;
    h.StepFrames(5);
    const Lines shown = recorder.Take();
    // The checks below index the first two entries and count back from the end, so a shorter list
    // has to stop the test here.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], "Buffed enemy1");
    EXPECT_EQ(shown[1], "Buffed enemy2");
    // Searched for and not indexed, because the number of lines between the stage skills and the
    // closing buffs depends on the skill's hits.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Hp enemy0 -40"), shown.end()) << "the equipment skill's hits";
    EXPECT_EQ(shown[shown.size() - 2], "Buffed hero0") << "after its skill";
    EXPECT_EQ(shown.back(), "Buffed hero1");
    EXPECT_EQ(event.Status, EventProcessStatus::Finished);
}

TEST_F(GateInitEventTest, ALootFightIsRefusedBeforeAnythingIsShown) {
    Record();
    // The values 4 and 9 are markers: the refusal must come before either field is written.
    AbstractBattleViewEvent::CurrentWave = 4;
    AbstractBattleViewEvent::LeftTime = 9;
    AbstractBattleCommand::FightData().FightType = FightType::Loot;
    GateInitBattleViewEvent event(nullptr);
    event.Status = EventProcessStatus::Processing;
    EXPECT_THROW(event.BeginProcess(), ArgumentOutOfRangeException);
    // A routine started before the exception would show itself within these frames.
    h.StepFrames(3);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(generated.empty());
    EXPECT_FALSE(BattleViewEventListener::BattleHasStart);
    EXPECT_EQ(AbstractBattleViewEvent::CurrentWave, 4);
    EXPECT_EQ(AbstractBattleViewEvent::LeftTime, 9);
    EXPECT_EQ(event.Status, EventProcessStatus::Processing);
}

TEST_F(GateInitEventTest, TheSharesSplitByTruncationAndTheLastTakesTheRest) {
    struct Case {
        int32_t count, total, share, last;
    };
    // The last share is the total minus the others: 100 over 3 gives 33, 33 and 34, and 34 over 4
    // gives three times 8 and then 34 - 24 = 10. With a count of 0 nothing is divided; the share
    // is 0 and the rest is the total.
    for (const Case& c : {Case{3, 100, 33, 34}, Case{4, 34, 8, 10}, Case{1, 7, 7, 7}, Case{0, 5, 0, 5}}) {
        const auto [share, last] = GateInitBattleViewEvent::GetNumbers(c.count, c.total);
        EXPECT_EQ(share, c.share) << c.count << " of " << c.total;
        EXPECT_EQ(last, c.last) << c.count << " of " << c.total;
    }
}

TEST_F(GateInitEventTest, TheDropsSpreadOverTheWavesAndTheirOccupiedSlotsOnly) {
    Install(Param(12345, testsupport::ThreeWaves()));
    PveFightCommand::Resource = 100;
    PveFightCommand::Treasure = 7;
    const auto& waves = AbstractBattleCommand::FightData().Enemies;
    ASSERT_EQ(waves.size(), 3u);
    GateInitBattleViewEvent::AssignItemsToEnemies();
    // The totals are split over the waves first: 100 becomes 33, 33 and 34, and 7 becomes 2, 2 and
    // 3.
    const int32_t resources[] = {33, 33, 34};
    const int32_t treasures[] = {2, 2, 3};
    for (size_t w = 0; w < 3; ++w) {
        EXPECT_EQ(ResourceOf(waves[w]), resources[w]) << "wave " << w;
        EXPECT_EQ(TreasureOf(waves[w]), treasures[w]) << "wave " << w;
    }

    // One wave, over many draws: the chosen enemies share it whole, the others keep nothing, and every enemy
    // is chosen at times.
    // The first wave's two enemies with empty slots around them.
    const FightData::UnitList first{nullptr, waves[0][0], nullptr, waves[0][1], nullptr};
    const std::vector<Enemy*> enemies = EnemiesOf(first);
    ASSERT_EQ(enemies.size(), 2u);
    std::vector<int> chosen(enemies.size(), 0);
    // The fixed seed makes the 60 draws the same on each run, so the check that each enemy was
    // chosen cannot fail by chance.
    engine::Random random(99);
    for (int round = 0; round < 60; ++round) {
        // An enemy left out this round would otherwise still hold the drops of the previous one
        // and spoil the sums.
        ClearDrops();
        GateInitBattleViewEvent::AssignItemsToEnemies(first, 34, 5, random);
        EXPECT_EQ(ResourceOf(first), 34);
        EXPECT_EQ(TreasureOf(first), 5);
        for (size_t i = 0; i < enemies.size(); ++i) {
            const int32_t r = enemies[i]->Resource;
            // With one enemy chosen it takes all 34; with both chosen each gets 34 / 2 = 17.
            EXPECT_TRUE(r == 0 || r == 17 || r == 34) << r;
            if (r > 0) ++chosen[i];
        }
    }
    for (int count : chosen) EXPECT_GT(count, 0);

    // A wave of one enemy gets its whole share; a wave without enemies gets nothing and the spread ends.
    const FightData::UnitList& single = waves[2];
    ASSERT_EQ(EnemiesOf(single).size(), 1u);
    // Nothing is cleared between the rounds, so a steady 40 also shows that an assignment replaces
    // the old drops and does not add to them.
    for (int round = 0; round < 5; ++round) {
        GateInitBattleViewEvent::AssignItemsToEnemies(single, 40, 3, random);
        EXPECT_EQ(EnemiesOf(single)[0]->Resource, 40);
        EXPECT_EQ(EnemiesOf(single)[0]->OtherTreasureChest, 3);
    }
    // Three empty slots and a wave without slots: the calls only have to return, as there is
    // nobody to receive anything.
    GateInitBattleViewEvent::AssignItemsToEnemies(FightData::UnitList(3), 40, 3, random);
    GateInitBattleViewEvent::AssignItemsToEnemies(FightData::UnitList(), 40, 3, random);
}

TEST_F(GateInitEventTest, NoEnemyGetsDropsInAnArenaOrRankedArenaFight) {
    GdsArenaSetting arena;
    arena.Id = "1";
    arena.BattleLife = 180;
    GdsManager::_gdsArenaSetting = &arena;
    PveFightCommand::Resource = 100;
    PveFightCommand::Treasure = 7;
    struct Case {
        FightType type;
        int32_t resource;
    };
    Record();
    // The arena and the ranked arena leave the drops at 0. The tournament shares their 180 seconds
    // but still hands out the 100, so the time limit does not decide it.
    for (const Case& c : {Case{FightType::Arena, 0}, Case{FightType::RankingArena, 0}, Case{FightType::Pve, 100},
                          Case{FightType::Tournament, 100}}) {
        Install(Param(12345));
        PlayQueue();
        // The installed fight's own gate init has just handed out drops, so they are wiped before
        // the type is changed and a second gate init is played by hand.
        ClearDrops();
        AbstractBattleCommand::FightData().FightType = c.type;
        // Kept in the events list because its routines run on after BeginProcess returns and still
        // use the event.
        auto event = std::make_shared<GateInitBattleViewEvent>(nullptr);
        events.push_back(event);
        event->Status = EventProcessStatus::Processing;
        event->BeginProcess();
        // Long enough for the whole event; the status check below would catch one that is still
        // running.
        h.StepFrames(120);
        EXPECT_EQ(event->Status, EventProcessStatus::Finished);
        // The installed fight has a single wave, so the whole total lands on wave 0.
        EXPECT_EQ(ResourceOf(AbstractBattleCommand::FightData().Enemies.at(0)), c.resource)
            << static_cast<int32_t>(c.type);
        EXPECT_EQ(leftTimeAtStart, c.type == FightType::Pve ? -1 : 180);
    }
}

}  // namespace
