/*
 * Feeds battle results to the static playback functions and compares the view events they raise,
 * as text lines in order, with what is expected. A recorder subscribes before the playback, and
 * its Take hands over the lines gathered since the last call. The tests go from single results and
 * their chains to sorted lists, whole attacks and eliminated pawns. Small builders make most
 * results by hand, while the elimination fixture lays a board and lets the model's command produce
 * them. The hits of an attack are delayed, so they show only after frames are stepped.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/model/board/tests/PawnBoardTestSupport.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsMinion.h"

using namespace presentationtest;

namespace {

using Lines = std::vector<std::string>;
using R = std::shared_ptr<ActionResult>;

// Builds results whose payload fits their type, since playback picks the payload to read by the
// type.
class ResultPlaybackTest : public PresentationFixture {
protected:
    // Does not check that payload and type belong together, which lets a test build a mismatched
    // result on purpose.
    static R Make(const std::shared_ptr<BattleUnit>& unit, ActionResultPayload payload, ActionResultType type,
                  bool show = true) {
        return std::make_shared<ActionResult>(unit, std::move(payload), type, show);
    }
    // The health always starts at 100, so a change of -30 goes from 100 to 70. The recorded lines
    // show only the change, the colour and the outcome.
    static R Health(const std::shared_ptr<BattleUnit>& unit, int32_t change, bool show = true,
                    ElementEnum element = ElementEnum::Red, ActionResultType type = ActionResultType::Health) {
        return Make(unit, HealthChange{AttackResultEnum::Hit, 100, 100 + change, change, element}, type, show);
    }
    static R Mana(const std::shared_ptr<BattleUnit>& unit, int32_t before, int32_t after) {
        return Make(unit, ManaChange{before, after, false}, ActionResultType::Mana);
    }
    // A buff's health change travels in a parameter object and not in a HealthChange. The buff
    // record is kept as a raw pointer: it may be null, and otherwise must outlive the playback.
    static R BuffHealth(const std::shared_ptr<BattleUnit>& unit, int32_t change, const GdsBattleBuff* buff) {
        auto param = std::make_shared<ActionResultParam>();
        param->AttackResultEnum = AttackResultEnum::HealthChange;
        param->ChangeValue = change;
        param->ElementEnum = ElementEnum::Green;
        param->GdsBattleBuff = buff;
        return Make(unit, param, ActionResultType::BuffChangeHealth);
    }
    // Wraps the results in an optional, as the lists of an attack are; an empty vector still gives
    // a list that is present.
    static std::optional<ActionResultList> List(std::vector<R> results) {
        return ActionResultList(results.begin(), results.end());
    }
    // An attack of the unit (or of nothing) with the given lists.
    static std::shared_ptr<NewAttackResult> AttackBy(const std::shared_ptr<Attacker>& attacker) {
        auto attack = std::make_shared<NewAttackResult>();
        attack->Attacker = attacker;
        return attack;
    }
};

TEST_F(ResultPlaybackTest, EachResultTypeRaisesItsViewEventsAndChainsPlayToTheirEnd) {
    ViewEventRecorder recorder(UnitNames());
    auto hero = HeroAt(1);
    auto enemy = EnemyAt(0);
    const auto full = static_cast<int32_t>(hero->MaxMana());
    // With a full mana of 0, spending it all could not be told from no change.
    ASSERT_GT(full, 0);
    // These records are locals of the test because the results refer to them by address; they must
    // stay alive until the last case has played.
    GdsBattleBuff poison;
    poison.Icon = "Buff/poison";
    GdsMinion minionRecord;
    minionRecord.Id = "minion_1";
    minionRecord.HpRate = 5000;
    auto minion = std::make_shared<Minion>(*hero, minionRecord, nullptr);
    // The minion is not among the named units, so the recorder writes it as a question mark and
    // its guid, which is known only at run time.
    const std::string minionName = "?" + minion->Guid;

    struct Case {
        const char* what;
        // A function and not a finished result, so each result is made when its case runs.
        std::function<R()> result;
        Lines expected;
    };
    // The bar event comes before the number. Clearing the show flag drops only the number, and a
    // revival ignores the flag. The full-mana refresh depends on the value before the change:
    // going from full to 0 raises it, while filling up to full moves the bar alone.
    const std::vector<Case> cases = {
        {"a health change without its number moves the bar only",
         [&] { return Health(enemy, -30, false); },
         {"Hp enemy0 -30"}},
        {"a health change with its number",
         [&] { return Health(enemy, -30); },
         {"Hp enemy0 -30", "Harm enemy0 -30 Red Hit"}},
        {"a revival always shows its number",
         [&] { return Health(enemy, 50, false, ElementEnum::None, ActionResultType::Revive); },
         {"Hp enemy0 50", "Harm enemy0 50 None Hit"}},
        {"full mana spent refreshes the full-mana loop",
         [&] { return Mana(hero, full, 0); },
         {"Mana hero1 " + std::to_string(-full), "ManaFull hero1"}},
        {"mana filled to full does not", [&] { return Mana(hero, full - 5, full); }, {"Mana hero1 5"}},
        {"a buff loss of 0 on an enemy is a loss and moves the target",
         [&] { return BuffHealth(enemy, 0, &poison); },
         {"Hp enemy0 0", "Color enemy0 10", "Harm enemy0 0 Green HealthChange Buff/poison", "TargetMove enemy0 false"}},
        {"a buff gain on a hero, with no buff record",
         [&] { return BuffHealth(hero, 12, nullptr); },
         {"Hp hero1 12", "Color hero1 11", "Harm hero1 12 Green HealthChange"}},
        {"buffs",
         [&] { return Make(hero, std::shared_ptr<BuffChangeData>(), ActionResultType::Buff); },
         {"Buffed hero1 none"}},
        {"turns", [&] { return Make(enemy, int32_t{2}, ActionResultType::Turns); }, {"Turns enemy0 2"}},
        {"weak point",
         [&] { return Make(enemy, int32_t{3}, ActionResultType::WeakPointRefresh); },
         {"WeakPoint enemy0 3"}},
        {"stun", [&] { return Make(enemy, true, ActionResultType::StunnedRefresh); }, {"Stunned enemy0 true"}},
        {"lord skills",
         [&] {
             // The result has no unit, as its payload holds all that is needed. The whole list
             // goes out in one event.
             return Make(nullptr, std::vector<int32_t>{2, 0}, ActionResultType::LordSkillRefresh);
         },
         {"LordSkill 2 0"}},
        {"pawn refreshes in list order",
         [&] {
             // Here each entry gets an event of its own, 3 before 1, so the list is neither sorted
             // nor merged.
             return Make(nullptr, std::vector<int32_t>{3, 1}, ActionResultType::RefreshPawnState);
         },
         {"RefreshPawn 3", "RefreshPawn 1"}},
        {"taunt", [&] { return Make(hero, std::monostate{}, ActionResultType::Taunt); }, {"Harm hero1 0 None Taunt"}},
        {"protected by taunt",
         [&] { return Make(hero, std::monostate{}, ActionResultType::ProtectedByTaunt); },
         {"Harm hero1 0 None ProtectedByTaunt"}},
        {"ghost", [&] { return Make(enemy, std::monostate{}, ActionResultType::Ghost); }, {"Harm enemy0 0 None Ghost"}},
        {"resist shows its payload's kind",
         [&] { return Make(enemy, AttackResultEnum::Dodged, ActionResultType::Resist); },
         {"Harm enemy0 0 None Dodged"}},
        {"a raised maximum with its number",
         [&] { return Make(hero, int64_t{250}, ActionResultType::ChangeMaxHpLimit); },
         {"MaxHp hero1 250", "Harm hero1 250 None ChangeMaxHpLimit"}},
        {"a lowered maximum without",
         [&] { return Make(hero, int64_t{-40}, ActionResultType::ChangeMaxHpLimit, false); },
         {"MaxHp hero1 -40"}},
        {"a talent shows its text",
         [&] { return Make(enemy, GdsTalentSkillType::Jinx, ActionResultType::TriggerTalent); },
         {"Talent enemy0 talent_jinx"}},
        {"a board refresh shows nothing",
         [&] { return Make(nullptr, std::monostate{}, ActionResultType::BoardRefresh); },
         {}},
        {"a minion health refresh shows nothing",
         [&] { return Make(minion, std::monostate{}, ActionResultType::RefreshMinionHp); },
         {}},
        {"a summoned minion",
         [&] { return Make(hero, minion, ActionResultType::AddMinion); },
         {"AddMinion " + minionName}},
        {"a minion gone",
         [&] { return Make(hero, minion, ActionResultType::RemoveMinion); },
         {"RemoveMinion " + minionName}},
        {"a None result shows nothing and its chain goes on",
         [&] {
             // Three results are linked through ExtraAction. The first carries a health payload,
             // but its type None keeps it silent; playback still follows the link to the ghost
             // text and then to the health change.
             auto none = Health(enemy, 0, true, ElementEnum::None, ActionResultType::None);
             none->ExtraAction = Make(enemy, std::monostate{}, ActionResultType::Ghost);
             none->ExtraAction->ExtraAction = Health(hero, 7);
             return none;
         },
         {"Harm enemy0 0 None Ghost", "Hp hero1 7", "Harm hero1 7 Red Hit"}},
        {"a payload of the wrong type is skipped and the chain goes on",
         [&] {
             // A bare number stands where a HealthChange is needed. It raises no event and throws
             // nothing, and the linked result still plays.
             auto wrong = Make(enemy, int32_t{1}, ActionResultType::Health);
             wrong->ExtraAction = Make(enemy, int32_t{4}, ActionResultType::Turns);
             return wrong;
         },
         {"Turns enemy0 4"}},
        {"an untranslated talent is skipped",
         [&] { return Make(enemy, GdsTalentSkillType::Delay, ActionResultType::TriggerTalent); },
         {}},
    };
    for (const Case& c : cases) {
        AbstractBattleViewEvent::ProcessActionResult(c.result());
        // Take empties the recorder, so each case is compared with its own lines only.
        EXPECT_EQ(recorder.Take(), c.expected) << c.what;
    }
    // A null result and an absent list are accepted and raise nothing.
    AbstractBattleViewEvent::ProcessActionResult(nullptr);
    AbstractBattleViewEvent::ProcessActionResults(std::nullopt);
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(ResultPlaybackTest, AListPlaysInTheOrderTheModelMadeItsResults) {
    ViewEventRecorder recorder(UnitNames());
    // The order in which these four are made is what counts: each result gets an index at
    // creation, and playback of a list goes by it.
    auto first = Make(EnemyAt(0), int32_t{1}, ActionResultType::Turns);
    auto none = Make(EnemyAt(1), std::monostate{}, ActionResultType::None);
    auto second = Make(EnemyAt(1), int32_t{2}, ActionResultType::Turns);
    auto third = Health(HeroAt(0), -5);
    ASSERT_LT(first->Index(), second->Index());

    // Nearly the reverse of creation order. Playback must bring out first, second and third, with
    // the None result between them raising nothing.
    ActionResultList list{third, none, second, first};
    AbstractBattleViewEvent::ProcessActionResults(list);
    EXPECT_EQ(recorder.Take(), (Lines{"Turns enemy0 1", "Turns enemy1 2", "Hp hero0 -5", "Harm hero0 -5 Red Hit"}));
    // The sorting has to work on something other than the caller's list, which still begins with
    // the result made last.
    EXPECT_EQ(list.front(), third) << "the model's list is left as it was";
}

TEST_F(ResultPlaybackTest, ATalentTriggeredAttackPlaysItsEffectsThenItsBuffsThenItsTalents) {
    ViewEventRecorder recorder(UnitNames());
    // The talent result is made first and so has a lower index than the others, yet it must play
    // last. The order between the groups is thus fixed by the playback and not by the indexes.
    auto talent = Make(EnemyAt(0), GdsTalentSkillType::Jinx, ActionResultType::TriggerTalent);
    auto buff = Make(EnemyAt(0), int32_t{1}, ActionResultType::Turns);
    auto attack = AttackBy(EnemyAt(0));
    attack->TriggerTalentResult = List({talent});
    attack->BuffResults = List({buff});
    auto effect = std::make_shared<TargetEffectResult>(attack);
    effect->ActionResults = List({Health(HeroAt(1), -9)});
    // The null entry ahead of the real effect must be passed over without ending the loop.
    attack->TargetEffectResult = std::vector<std::shared_ptr<TargetEffectResult>>{nullptr, effect};

    AbstractBattleViewEvent::ProcessAllActionResultsInTalentTriggerAttackResult(attack);
    EXPECT_EQ(recorder.Take(),
              (Lines{"Hp hero1 -9", "Harm hero1 -9 Red Hit", "Turns enemy0 1", "Talent enemy0 talent_jinx"}));
    AbstractBattleViewEvent::ProcessAllActionResultsInTalentTriggerAttackResult(nullptr);
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(ResultPlaybackTest, AnAttackShowsItsSideResultsAtOnceAndEachHitOnceAfterTheHitDelay) {
    GateView* gate = AddGateView();
    gate->BeAttackedEffectShowDelayField = 0.11f;  // between the sixth frame (0.1 s) and the seventh
    ViewEventRecorder recorder(UnitNames());
    // The attack is played once with the flag to be reset and once with it to be kept; everything
    // else must come out the same.
    for (const bool resetInProcessing : {true, false}) {
        SCOPED_TRACE(resetInProcessing ? "resetting the settlement flag" : "keeping the settlement flag");
        auto attack = AttackBy(EnemyAt(0));
        attack->ManaActionResults = List({Mana(EnemyAt(0), 0, 10)});
        attack->BuffResults = List({Make(HeroAt(1), std::shared_ptr<BuffChangeData>(), ActionResultType::Buff)});
        // Only the first two are hits that wait for the delay. The turn change sits in the same
        // list but plays at once with the side results.
        attack->NormalAttackResults = List({Health(HeroAt(1), -30, true, ElementEnum::Blue),
                                            Make(HeroAt(0), std::monostate{}, ActionResultType::Taunt),
                                            Make(EnemyAt(0), int32_t{3}, ActionResultType::Turns)});
        // Set again in each pass, because the first pass ends with the flag cleared.
        GateView::InRoundSettlementProcessing = true;

        AbstractBattleViewEvent::ProcessAttackResult(attack, resetInProcessing);
        // The attack itself comes first, then the mana, the buffs and the immediate part of the
        // normal results, all before any frame is stepped.
        EXPECT_EQ(recorder.Take(),
                  (Lines{"Attack enemy0", "Mana enemy0 10", "Buffed hero1 none", "Turns enemy0 3"}));

        h.StepFrames(6);
        EXPECT_TRUE(recorder.Take().empty());
        // The seventh frame passes 0.11 s and raises only the reactions of the units that are hit.
        // Their health and texts follow one frame later.
        h.Step();
        EXPECT_EQ(recorder.Take(), (Lines{"Attacked hero1 normal Blue", "Attacked hero0 normal None"}));
        EXPECT_TRUE(GateView::InRoundSettlementProcessing) << "cleared only when a hit plays";
        h.Step();
        EXPECT_EQ(recorder.Take(), (Lines{"Hp hero1 -30", "Harm hero1 -30 Blue Hit", "Harm hero0 0 None Taunt"}));
        // False after the resetting pass and still true after the keeping one.
        EXPECT_EQ(GateView::InRoundSettlementProcessing, !resetInProcessing);
        // Goes on for another half second, several times the delay, so a hit that was scheduled
        // twice would show up.
        h.StepFrames(30);
        EXPECT_TRUE(recorder.Take().empty()) << "every hit plays once";
    }
}

TEST_F(ResultPlaybackTest, TheHealthEventCarriesTheResultItself) {
    std::vector<std::shared_ptr<ActionResult>> seen;
    auto subscription = AbstractBattleViewEvent::WarriorHpChangeEvent.Subscribe(
        [&](const std::string&, int32_t, const std::shared_ptr<ActionResult>& r) { seen.push_back(r); });
    const R health = Health(EnemyAt(0), -30);
    const R revive = Health(EnemyAt(0), 50, false, ElementEnum::None, ActionResultType::Revive);
    // Chained, so that one call has to raise the event for both results.
    health->ExtraAction = revive;
    AbstractBattleViewEvent::ProcessActionResult(health);
    ASSERT_EQ(seen.size(), 2u);
    // Comparing shared pointers compares addresses, so an equal copy of the result would fail
    // here.
    EXPECT_EQ(seen[0], health);
    EXPECT_EQ(seen[1], revive);
}

// A laid board of yellow YYYY on row 0 and blue on column 6 rows 1 to 3, after a cascade of combo 3: the
// model's own elimination and its pawn attacks. The blurred pawn on top of column 6 makes no attack.
class EliminationPlaybackTest : public ResultPlaybackTest {
protected:
    std::shared_ptr<EliminateInfo> Eliminate() {
        PawnsData& board = AbstractBattleCommand::PawnsData();
        // Row 0 is the first string and counts as the top. Yellow fills its columns 0 to 3, and
        // the last letter of the next three strings is B, which makes the blue run of column 6.
        boardtest::LayBoard(board, {"YYYYRGP", "GBYRGBB", "RGBYPRB", "GYPRBGB", "PRBGYPR"});
        board.ExchangeIndex0 = -1;
        board.ExchangeIndex1 = -1;
        board.Combo = 3;
        // Replaces a pawn after the layout. It stays blue, so the run from 6,1 to 6,3 still counts
        // as three, but being the column's top pawn it decides that the trail is idle.
        board.SetBattleElement(
            PawnsData::GetIndexFromCoordinate(6, 1),
            std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Blue, GdsEnumPawnStatus::Blur));
        std::shared_ptr<EliminateInfo> info;
        // Subscribed before the command runs, since the event is raised during the update. If no
        // elimination is announced, info stays null, which the callers assert against.
        auto subscription =
            AbstractBattleCommand::BattleEvent().Subscribe([&](const std::string& name, const std::any& payload) {
                if (name == "PawnsEliminate") info = std::any_cast<EliminateEventParams>(payload);
            });
        PawnsEliminateCommand().DirectUpdate();
        return info;
    }
};

TEST_F(EliminationPlaybackTest, EveryPawnIsAnnouncedAndEachColumnWithEliminationsGivesOneTrail) {
    auto info = Eliminate();
    ASSERT_TRUE(info);
    ViewEventRecorder recorder(UnitNames());
    // The lines end with the length of the list, 7 for four yellow and three blue pawns, and with
    // the combo number passed in.
    AbstractBattleViewEvent::ProcessPawnEliminateEvent(info->PawnEliminateInfoList, info->ComboNumber);
    // Columns 4 and 5 lie between columns with eliminations and have none; a column of one pawn starts and
    // ends on its row; a column's attack is that of its top pawn.
    EXPECT_EQ(recorder.Take(),
              (Lines{"Eliminate 0,0 0.00 0.00 7 5", "Eliminate 1,0 0.00 0.00 7 5", "Eliminate 2,0 0.00 0.00 7 5",
                     "Eliminate 3,0 0.00 0.00 7 5", "Eliminate 6,1 0.00 0.00 7 5", "Eliminate 6,2 0.00 0.00 7 5",
                     "Eliminate 6,3 0.00 0.00 7 5", "Trail 0 0-0 Yellow 0.00 attack 7 5",
                     "Trail 1 0-0 Yellow 0.00 attack 7 5", "Trail 2 0-0 Yellow 0.00 attack 7 5",
                     "Trail 3 0-0 Yellow 0.00 attack 7 5", "Trail 6 1-3 Blue 0.00 idle 7 5"}));
    // No gate view was added in this test, so the trails fall back to the default height.
    for (const TrailInfo& trail : recorder.trails) EXPECT_EQ(trail.MaxY, GateView::DefaultSoldierMoveUpMaxY);
}

TEST_F(EliminationPlaybackTest, ThePawnDelayAddsUpTheBlastsThatSetItOff) {
    GateView* gate = AddGateView();
    gate->GemTriggerIntervalField = 0.25f;
    gate->SoldierMoveUpMaxYField = 5;
    // Makes a red pawn without an attack result, so its trail is always an idle one; only the
    // position and the causes vary.
    auto pawn = [](int32_t x, int32_t y, std::optional<std::vector<PawnTriggerCause>> triggers) {
        return std::make_shared<PawnEliminateInfo>(
            x, y, std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal),
            std::move(triggers), std::nullopt, nullptr);
    };
    struct Case {
        std::optional<std::vector<PawnTriggerCause>> triggers;
        float delay;
    };
    // A bomb adds 0.4, a gem adds the interval set on the gate, here 0.25, and a cause with its
    // flag set adds 0.7 more. The last case is 0.4 + 0.25 + 0.7 = 1.35. An absent and an empty
    // list both give 0.
    const Case cases[] = {
        {std::nullopt, 0},
        {std::vector<PawnTriggerCause>{}, 0},
        {std::vector<PawnTriggerCause>{{GdsEnumPawnType::Bomb, true}}, 0.4f + 0.7f},
        {std::vector<PawnTriggerCause>{{GdsEnumPawnType::Gem, false}}, 0.25f},
        {std::vector<PawnTriggerCause>{{GdsEnumPawnType::Bomb, false}, {GdsEnumPawnType::Gem, true}},
         0.4f + 0.25f + 0.7f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AbstractBattleViewEvent::GetDelayTime(*pawn(0, 0, c.triggers)), c.delay);

    ViewEventRecorder recorder(UnitNames());
    // The null entry raises no event but counts in the total, so the lines end in 3 for two pawns.
    // Both pawns are in column 2: the first has no delay of its own, yet its second time is 1.10,
    // which the other pawn brings, and the trail waits as long.
    AbstractBattleViewEvent::ProcessPawnEliminateEvent(
        {pawn(2, 4, std::nullopt), pawn(2, 1, std::vector<PawnTriggerCause>{{GdsEnumPawnType::Bomb, true}}), nullptr},
        2);
    EXPECT_EQ(recorder.Take(),
              (Lines{"Eliminate 2,4 0.00 1.10 3 2", "Eliminate 2,1 1.10 1.10 3 2", "Trail 2 1-4 Red 1.10 idle 3 2"}));
    ASSERT_EQ(recorder.trails.size(), 1u);
    // The gate's own height is used once a gate view exists, in place of the default.
    EXPECT_EQ(recorder.trails[0].MaxY, 5);
}

TEST_F(EliminationPlaybackTest, ATrailClimbsToTheFirstEnemyItsTopPawnHitsWhileThatEnemyHasAView) {
    GateView* gate = AddGateView();
    gate->SoldierMoveUpMaxYField = 6;
    gate->GetNode()->Rect().SetLocalPosition({0, -2, 0});
    auto* monsterNode = scene->CreateRoot("Monster1");
    monsterNode->Rect().SetLocalPosition({1, 3.5f, 0});
    // Only enemy 1 is entered in the dictionary, so enemy 2 can be hit but has no view to aim at.
    MonsterView::MonsterViewDictionary[EnemyAt(1)->Guid] = monsterNode->AddComponent<MonsterView>();

    // Column 0 hits hero 0 and then enemy 1 (which has a view); column 1 hits enemy 2 (which has none);
    // column 2 attacks nothing.
    auto attacking = [&](int32_t x, std::vector<R> hits) {
        // Makes the single pawn of a column, which is thereby also its top pawn, the one whose
        // attack steers the trail.
        auto info = std::make_shared<PawnEliminateInfo>(
            x, 0, std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal),
            std::nullopt, std::nullopt, nullptr);
        // The attack result exists even when there are no hits, so column 2 shows that an empty
        // hit list counts as no attack.
        info->AttackResult = AttackBy(nullptr);
        info->AttackResult->NormalAttackResults = List(std::move(hits));
        return info;
    };
    ViewEventRecorder recorder(UnitNames());
    AbstractBattleViewEvent::ProcessPawnEliminateEvent(
        {attacking(0, {Health(HeroAt(0), -1), Health(EnemyAt(1), -1), Health(EnemyAt(2), -1)}),
         attacking(1, {Health(EnemyAt(2), -1)}), attacking(2, {})},
        1);
    ASSERT_EQ(recorder.trails.size(), 3u);
    EXPECT_TRUE(recorder.trails[0].AttackMonster);
    // Hero 0 is skipped and enemy 1 is the first enemy hit. The height is measured from the gate:
    // 3.5 - (-2) = 5.5, which differs from the gate's limit of 6 and so proves that the view was
    // used.
    EXPECT_FLOAT_EQ(recorder.trails[0].MaxY, 3.5f + 2);
    EXPECT_TRUE(recorder.trails[1].AttackMonster);
    // Without a view there is no height to take, so the gate's limit applies, but the trail still
    // counts as attacking.
    EXPECT_FLOAT_EQ(recorder.trails[1].MaxY, 6);
    EXPECT_FALSE(recorder.trails[2].AttackMonster);
    EXPECT_FLOAT_EQ(recorder.trails[2].MaxY, 6);
}

TEST_F(ResultPlaybackTest, ARevivedEnemyWithAViewIsShownAgain) {
    auto* monsterNode = scene->CreateRoot("Monster0");
    MonsterView::MonsterViewDictionary[EnemyAt(0)->Guid] = monsterNode->AddComponent<MonsterView>();
    // Hidden first, so that the active state checked below can come only from the revival.
    monsterNode->SetActive(false);
    ViewEventRecorder recorder(UnitNames());
    AbstractBattleViewEvent::ProcessActionResult(
        Health(EnemyAt(0), 40, false, ElementEnum::None, ActionResultType::Revive));
    EXPECT_TRUE(monsterNode->ActiveSelf());
    EXPECT_EQ(recorder.Take(), (Lines{"Hp enemy0 40", "Harm enemy0 40 None Hit"}));
    // An enemy without a view revives on its bar only.
    AbstractBattleViewEvent::ProcessActionResult(
        Health(EnemyAt(1), 40, false, ElementEnum::None, ActionResultType::Revive));
    // The events are the same as with a view; the missing dictionary entry must not stop them.
    EXPECT_EQ(recorder.Take(), (Lines{"Hp enemy1 40", "Harm enemy1 40 None Hit"}));
}

TEST_F(EliminationPlaybackTest, APawnAttackOfATroopRaisesNoAttackEvent) {
    auto info = Eliminate();
    ASSERT_TRUE(info);
    // Entries 0 to 3 are the yellow pawns and 4 is the blurred one, which has no attack. Entry 5
    // is thus the first blue pawn that attacks.
    const auto& blue = info->PawnEliminateInfoList.at(5);
    // Makes sure that there are hits to play; otherwise the silence below would prove nothing.
    ASSERT_TRUE(blue->AttackResult && blue->AttackResult->NormalAttackResults &&
                !blue->AttackResult->NormalAttackResults->empty());
    ViewEventRecorder recorder(UnitNames());
    AbstractBattleViewEvent::ProcessAttackResult(blue->AttackResult, false);
    // Steps half a second so that delayed hits would have shown as well, not just events raised at
    // once.
    h.StepFrames(30);
    EXPECT_TRUE(recorder.Take().empty());
}

}  // namespace
