/*
 * Checks how a battle set-up is built, written as text, read back and replayed. A test changes the
 * fixture's rows and settings first, then calls Load, then builds a GateInitCommand from Param.
 * Constructing the command already replaces the shared battle data and seeds its random generator;
 * sending it through BattleState::UpdateState or Install then lays out the board, builds the
 * fight, starts the log and posts the "G" event. The text does not carry the enemies, so a replay
 * needs them put into the current battle beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/tests/BattleTestSupport.h"
#include "foundation/game/CommonUtils.h"

namespace {

using namespace battletest;

// Leaves Load to each test, because rows and settings have to be changed before it.
class GateInitCommandTest : public BattleSetupFixture {};

TEST_F(GateInitCommandTest, SetupOfTwoHeroesAndOneWaveRoundTripsThroughItsText) {
    Load();
    auto param = Param(-77);
    param.HeroInfoList[1]->Talent = "12";
    param.HeroInfoList[1]->EquipmentInfos = std::vector<EquipmentInfo>{{"eq_9", "sword", 4, {{"sharp", 30}}, {1}}};
    param.ItemInfoList[2] = std::make_shared<ItemInfo>(kItem, 3);
    param.AbGroup = std::vector<std::string>{"a", "b"};
    GateInitCommand setup(std::move(param));

    const std::string text = setup.ToString();
    // One field for the kind, 7 for the battle, 5 heroes of 7, 5 troops of 2, 4 items of 2 and one
    // for no special rule: 1 + 7 + 35 + 10 + 8 + 1 = 62. Empty slots are written too, so the count
    // does not depend on the team.
    EXPECT_EQ(std::count(text.begin(), text.end(), '@') + 1, 62);
    EXPECT_TRUE(
        text.starts_with("G@-77@stage_1@mode_1@1@1.5@[\"a\",\"b\"]@view_1@hero_red@1@10@1@0@@null@hero_blue@1@10@1@0@"
                         "12@[{\"id\":\"eq_9\""))
        << text;
    auto parsed = BattleState::GetCommandFromStringFunc(text);
    EXPECT_EQ(parsed->ToString(), text);

    const auto& read = dynamic_cast<GateInitCommand&>(*parsed);
    ASSERT_EQ(read.HeroInfos().size(), 5u);
    const HeroInfo& blue = *read.HeroInfos()[1];
    EXPECT_EQ(blue.BaseId, kBlueHero);
    EXPECT_EQ(blue.Talent, "12");
    // No field of this hero's text holds -1, so this is what a hero has after reading when the
    // text says nothing about it.
    EXPECT_EQ(blue.LeftHp, -1);
    ASSERT_TRUE(blue.EquipmentInfos.has_value());
    EXPECT_EQ(blue.EquipmentInfos->at(0), (EquipmentInfo{"eq_9", "sword", 4, {{"sharp", 30}}, {1}}));
    EXPECT_FALSE(read.HeroInfos()[0]->EquipmentInfos.has_value());
    EXPECT_EQ(read.HeroInfos()[2], nullptr);
    EXPECT_EQ(read.TroopInfos()[1]->GdsTroop, GdsManager::IdTroopDictionary->Item(kBlueTroop));
    EXPECT_EQ(read.TroopInfos()[2], nullptr);
    ASSERT_NE(read.ItemInfos()[2], nullptr);
    EXPECT_EQ(read.ItemInfos()[2]->Count, 3);
    EXPECT_EQ(read.ItemInfos()[2]->GdsItem, GdsManager::IdItemDictionary->Item(kItem));
    ASSERT_EQ(read.ItemInfos()[2]->GdsSkillEffects.size(), 1u);
    EXPECT_EQ(read.ItemInfos()[0], nullptr);
}

TEST_F(GateInitCommandTest, TheSameSetupTwiceGivesTheSameBattle) {
    Load();
    struct Run {
        std::vector<std::string> events, board;
        BattleRandom random;
        std::string log;
    };
    // Plays a text from the parse to the first board and copies out what must match, because the
    // next play replaces the battle. Nothing is reset in between, so the second run also shows
    // that the first does not influence it.
    auto play = [&](const std::string& text) {
        EventRecorder events;
        auto setup = BattleState::GetCommandFromStringFunc(text);
        EXPECT_EQ(BattleState::UpdateState(setup.get()), BattleEventResponseEnum::Success);
        return Run{events.names, BoardCells(), *Battle().Random, Battle().CommandsRecorder->ToString()};
    };
    // Building the set-up just for its text installs its battle as well, which is therefore the
    // current one when the first play parses the text.
    const std::string text = GateInitCommand(Param(424242)).ToString();
    const Run first = play(text);
    const Run second = play(text);
    EXPECT_EQ(first.events, std::vector<std::string>{"G"});
    EXPECT_EQ(second.events, first.events);
    EXPECT_EQ(second.board, first.board);
    EXPECT_EQ(std::count(first.board.begin(), first.board.end(), "-"), 0) << "the first board is laid out";
    EXPECT_EQ(second.random, first.random);
    EXPECT_EQ(first.log, text);
    EXPECT_EQ(second.log, text);
    EXPECT_FALSE(Battle().HasTurnNotSettlement);

    // Another seed gives another board: the comparison does see a different battle.
    EXPECT_NE(play(GateInitCommand(Param(424243)).ToString()).board, first.board);
}

TEST_F(GateInitCommandTest, ConstructingInstallsTheNewBattleWithTheStageRules) {
    Json stage = ModeStageRow(kStage, kMode);
    stage["pawn_change_rules"] = Json::array({"rule_a", "rule_b"});
    Add("Stage", stage);
    Load();
    // Held to the end of the test, so the old battle's address cannot be reused and the comparison
    // below is reliable.
    const auto before = AbstractBattleCommand::SharedBattleData();
    auto param = Param(99);
    param.UserUseGem = 7;
    (*param.UserUseItemDic)[kItem] = 2;
    const auto items = param.UserUseItemDic;
    GateInitCommand setup(param);
    EXPECT_NE(AbstractBattleCommand::SharedBattleData(), before);
    EXPECT_EQ(*Battle().Random, BattleRandom(99));
    EXPECT_EQ(Battle().UserUseGemsNumberInLatestBattle, 7);
    EXPECT_EQ(Battle().IdConsumeItemDic, items) << "the same map, not a copy";
    EXPECT_EQ(Battle().PawnsData.PawnChangeRules, (std::vector<std::string>{"rule_a", "rule_b"}));

    // Challenge-type fights take no rules from the stage, which they need not name.
    for (FightType type : {FightType::ChallengeBattle, FightType::TrainTower, FightType::Gve, FightType::EventTower}) {
        auto challenge = Param(99);
        challenge.FightType = type;
        challenge.StageId = "no_such_stage";
        // The command is destroyed at once, but the battle it installed stays and is what the next
        // line checks. Each is a new battle, so the rules read from kStage above do not carry
        // over.
        GateInitCommand{std::move(challenge)};
        EXPECT_FALSE(Battle().PawnsData.PawnChangeRules.has_value()) << static_cast<int>(type);
    }
    auto unknown = Param(99);
    // A Pve fight takes its rules from the stage row, so the same unknown id is an error here.
    unknown.StageId = "no_such_stage";
    EXPECT_THROW(GateInitCommand{std::move(unknown)}, KeyNotFoundException);
}

TEST_F(GateInitCommandTest, SpecialRuleMakesSixtySixFieldsAndShortTextsAreRefused) {
    Load();
    auto param = Param(5);
    param.SpecialRuleConfig = SpecialRuleConfig{"rule_fire", ElementEnum::Red, 500, RealmEnum::Shu, 300};
    GateInitCommand setup(std::move(param));
    const std::string text = setup.ToString();
    // The five fields of the rule take the place of the single "Null": 62 - 1 + 5 = 66. In the
    // ending, Red is written as 3 and Shu as 2.
    EXPECT_EQ(std::count(text.begin(), text.end(), '@') + 1, 66);
    EXPECT_TRUE(text.ends_with(
        "@view_1@hero_red@1@10@1@0@@null@hero_blue@1@10@1@0@@null@Null@0@0@0@0@2@Null@Null@0@0@0@0@2@Null@Null@0@0@0@0@"
        "2@Null@troop_red@2@troop_blue@2@Null@0@Null@0@Null@0@Null@0@Null@0@Null@0@Null@0@rule_fire@3@500@2@300"))
        << text;
    auto parsed = BattleState::GetCommandFromStringFunc(text);
    EXPECT_EQ(dynamic_cast<GateInitCommand&>(*parsed).SpecialRule(),
              (SpecialRuleConfig{"rule_fire", ElementEnum::Red, 500, RealmEnum::Shu, 300}));

    // Without the last field of the rule, and without the "Null" of no rule.
    const std::string noRule = GateInitCommand(Param(5)).ToString();
    for (const std::string& shortText : {text.substr(0, text.rfind('@')), noRule.substr(0, noRule.rfind('@'))}) {
        EXPECT_THROW(BattleState::GetCommandFromStringFunc(shortText), IndexOutOfRangeException) << shortText;
    }
}

TEST_F(GateInitCommandTest, TextFieldsHoldingALogSeparatorAreRefusedAndTheBattleStays) {
    Load();
    using Change = void (*)(GateInitCommand::GateInitCommandParam&);
    // Each change puts '@' or '#' into one text. '@' would split a field in two and '#' would
    // split the command in the log, shifting what follows. Texts written inside JSON, the ab
    // groups and the equipment, are refused as well. The lambdas capture nothing, which lets them
    // convert to the plain function pointer Change.
    const Change changes[] = {
        [](auto& p) { p.StageId = "stage@1"; },
        [](auto& p) { p.ModesDataId = "mode#1"; },
        [](auto& p) { p.BattleViewId = "view@"; },
        [](auto& p) { p.AbGroup = std::vector<std::string>{"a#b"}; },
        [](auto& p) { p.HeroInfoList[1]->BaseId = "hero@blue"; },
        [](auto& p) { p.HeroInfoList[0]->Talent = "1#2"; },
        [](auto& p) {
            p.HeroInfoList[0]->EquipmentInfos = std::vector<EquipmentInfo>{{"eq@1", "sword", 1, {}, {}}};
        },
        [](auto& p) { p.TroopInfoList[0]->BaseId = "troop#red"; },
        [](auto& p) {
            p.SpecialRuleConfig = SpecialRuleConfig{"rule@x", ElementEnum::Red, 1, RealmEnum::Wei, 1};
        },
    };
    // The refusal has to come before the new battle is installed, so this one must still be
    // current after each throw.
    const auto running = AbstractBattleCommand::SharedBattleData();
    for (size_t i = 0; i < std::size(changes); ++i) {
        // Construction moves the parameters away, so each change gets a fresh set.
        auto param = Param(5);
        changes[i](param);
        EXPECT_THROW(GateInitCommand{std::move(param)}, ArgumentException) << i;
        EXPECT_EQ(AbstractBattleCommand::SharedBattleData(), running) << i;
    }
    auto item = Param(5);
    item.ItemInfoList[0] = std::make_shared<ItemInfo>(kItem, 1);
    item.ItemInfoList[0]->Id = "item#heal";
    EXPECT_THROW(GateInitCommand{std::move(item)}, ArgumentException);
}

TEST_F(GateInitCommandTest, ThreeHeroesOfOneElementMakeTheMainColour) {
    Add("Hero", HeroRow("hero_red_2", ElementEnum::Red));
    Add("Hero", HeroRow("hero_red_3", ElementEnum::Red));
    Add("Hero", HeroRow("hero_blue_2", ElementEnum::Blue));
    Add("Hero", HeroRow("hero_green", ElementEnum::Green));
    Load();
    struct Case {
        std::vector<const char*> heroes;  // empty text for an empty slot
        bool hasMain;
        ElementEnum main;
    };
    // Three heroes of one element make a main element wherever they stand: in the first team two
    // blue heroes are present and one leads, yet the three red ones decide. Two red, two blue and
    // one green make none. Blue is also the return value when there is none, so it means nothing
    // unless hasMain is true.
    const Case cases[] = {
        {{kBlueHero, kRedHero, "hero_blue_2", "hero_red_2", "hero_red_3"}, true, ElementEnum::Red},
        {{kRedHero, kBlueHero, "hero_red_2", "hero_blue_2", "hero_green"}, false, ElementEnum::Blue},
        {{"", kRedHero, "", "hero_red_2", "hero_red_3"}, true, ElementEnum::Red},
        {{"", "", "", "", ""}, false, ElementEnum::Blue},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<HeroInfo>> team;
        for (const char* id : c.heroes) team.push_back(*id ? HeroSlot(id) : nullptr);
        // Starts with the wrong answer, so a call that leaves the flag unwritten fails.
        bool hasMain = !c.hasMain;
        EXPECT_EQ(GateInitCommand::MainElement(team, hasMain), c.main);
        EXPECT_EQ(hasMain, c.hasMain);
    }
}

TEST_F(GateInitCommandTest, PowerRatioWrapsAndChoosesTheBoardStrategy) {
    // The ratio is hero power * 10000 / enemy power: 30000 * 10000 / 20000 = 15000. The product is
    // kept in 32 bits, so 300000 * 10000 wraps, and -1294967296 / 20000 is cut towards zero to
    // -64748. An enemy power of 0 gives 0 instead of a division.
    EXPECT_EQ(GateInitCommand::TeamPowerRatio(30000, 20000), 15000);
    EXPECT_EQ(GateInitCommand::TeamPowerRatio(300000, 20000), -64748);  // 3e9 wraps to -1294967296
    EXPECT_EQ(GateInitCommand::TeamPowerRatio(300000, 0), 0);

    // The keys are fight type numbers. Type 1 is on with bounds, 3 is on without bounds, 4 is off
    // although it has bounds, and 9 is on with a single bound.
    Settings.BoardStrategyConfig = OrderedMap<int32_t, bool>{};
    Settings.BoardStrategyConfig->insert_or_assign(1, true);
    Settings.BoardStrategyConfig->insert_or_assign(3, true);
    Settings.BoardStrategyConfig->insert_or_assign(4, false);
    Settings.PowerRatioConfig = OrderedMap<int32_t, std::vector<int32_t>>{};
    Settings.PowerRatioConfig->insert_or_assign(1, std::vector<int32_t>{8000, 12000});
    Settings.PowerRatioConfig->insert_or_assign(4, std::vector<int32_t>{8000, 12000});
    Settings.PowerRatioConfig->insert_or_assign(9, std::vector<int32_t>{8000});
    Settings.BoardStrategyConfig->insert_or_assign(9, true);
    Load();
    struct Case {
        FightType type;
        int32_t hero, enemy;
        PawnStrategyType expected;
    };
    // Both bounds belong to the suppressing side: 24000 * 10000 / 20000 = 12000 reaches the upper
    // one, and 16000 gives 8000, the lower one. A ratio that wrapped below zero, and the 0 for an
    // enemy without power, count as a weak hero team.
    const Case cases[] = {
        {FightType::Pve, 30000, 20000, PawnStrategyType::SuppressByHero},
        {FightType::Pve, 24000, 20000, PawnStrategyType::SuppressByHero},  // exactly the upper bound
        {FightType::Pve, 20000, 20000, PawnStrategyType::DefaultStrategy},
        {FightType::Pve, 16000, 20000, PawnStrategyType::SuppressByEnemy},   // exactly the lower bound
        {FightType::Pve, 300000, 20000, PawnStrategyType::SuppressByEnemy},  // the wrapped ratio
        {FightType::Pve, 300000, 0, PawnStrategyType::SuppressByEnemy},
        {FightType::Arena, 30000, 20000, PawnStrategyType::DefaultStrategy},  // on, without bounds
        {FightType::Quest, 30000, 20000, PawnStrategyType::None},             // off
        {FightType::Titan, 30000, 20000, PawnStrategyType::None},             // not configured
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GateInitCommand::StrategyType(c.type, c.hero, c.enemy), c.expected)
            << static_cast<int>(c.type) << " " << c.hero << " " << c.enemy;
    }
    // This type's list has one bound where two are needed, and that is an error, not a fall back
    // to the default strategy.
    EXPECT_THROW(GateInitCommand::StrategyType(FightType::Romance, 1, 1), IndexOutOfRangeException);
}

TEST_F(GateInitCommandTest, SetupBuildsTheFightFiresSkillsAndGivesPremierBuffs) {
    Add("SkillEffectItem", AttributeEffectRow("effect_stage", "attack", "5", SkillEffectObject::All));
    Add("Skill", SkillRow("skill_stage", {"effect_stage"}));
    Add("Skill", SkillRow("skill_stage_later", {"effect_stage"}));
    // One stage skill has turns 0 and the other turns 2, so the set-up must fire the first and
    // hold back the second.
    Add("Stage", ModeStageRow(kStage, kMode,
                              Json::array({Json{{"stage_skill", "skill_stage"}, {"turns", 0}},
                                           Json{{"stage_skill", "skill_stage_later"}, {"turns", 2}}})));
    Add("SkillEffectItem", AttributeEffectRow("effect_mark", "defence", "1", SkillEffectObject::Caster));
    for (const char* id : {"buff_boss", "buff_boss_2", "buff_monster", "buff_passive", "buff_own"}) {
        Add("BattleBuff", BuffRow(id, {"effect_mark"}, 3));
    }
    Json mode = StageModeRow(kMode, {{0, 0}, {1, 1}, {3, 0}});
    mode["boss_buff"] = Json::array({"buff_boss", "buff_boss_2"});
    mode["monster_buff"] = Json::array({"buff_monster"});
    Add("StageModesData", mode);
    Json boss = MonsterRow(kBossMonster, ElementEnum::Purple, 3);
    boss["premier_buff"] = "buff_own";
    Add("Monster", boss);
    Json blue = HeroRow(kBlueHero, ElementEnum::Blue);
    // The id without a buff row is skipped; the hero still gets the one after it.
    blue["passive_skill"] = Json::array({"no_such_buff", "buff_passive"});
    Add("Hero", blue);
    Load();

    EventRecorder events;
    auto setup = Install(Param(2024, ThreeWaves()));
    ASSERT_EQ(events.names, std::vector<std::string>{"G"});
    // Refers into the recorder's list, so no further event should be posted while post is in use:
    // growing the list can move the payload.
    const auto& post = std::any_cast<const GateInitCommand::PostData&>(events.payloads[0]);
    EXPECT_EQ(post.StageSkillResults.size(), 1u) << "only the stage skill acting at once";
    EXPECT_TRUE(post.EquipmentSkillResults.empty());

    // Waves of 2, 2 and 1 enemies; the boss of the last wave has its own buff, then the mode's two boss buffs;
    // the normal monsters of every wave have the mode's monster buff; the elite none.
    ASSERT_EQ(setup->EnemyInfos().size(), 3u);
    EXPECT_EQ(setup->EnemyInfos()[0].size(), 2u);
    EXPECT_EQ(setup->EnemyInfos()[2].size(), 1u);
    EXPECT_EQ(setup->EnemyInfos()[2][0]->MonsterInfo()->Id(), kBossMonster);
    auto premierIds = [](const BattleUnit& unit) {
        std::vector<std::string> ids;
        for (const auto& buff : unit.PremierBuffs) ids.push_back(buff->Id);
        return ids;
    };
    // A unit's own buff comes before those of the mode, and the mode's keep the order of their
    // row.
    EXPECT_EQ(premierIds(*Fight().Enemies[2][0]), (std::vector<std::string>{"buff_own", "buff_boss", "buff_boss_2"}));
    EXPECT_EQ(premierIds(*Fight().Enemies[0][0]), std::vector<std::string>{"buff_monster"});
    EXPECT_EQ(premierIds(*Fight().Enemies[1][0]), std::vector<std::string>{});
    EXPECT_EQ(premierIds(*Fight().Heroes[1]), std::vector<std::string>{"buff_passive"});
    ASSERT_TRUE(post.PremierBuffResult && post.PremierBuffResult->BuffResults);
    const ActionResultList& given = *post.PremierBuffResult->BuffResults;
    // The boss's own, the hero's passive, then the mode's: two normals, one normal, two for the boss.
    ASSERT_EQ(given.size(), 7u);
    // The results follow the order of giving, not that of the waves: the boss of the last wave
    // comes first because own buffs are given before the mode's.
    EXPECT_EQ(given[0]->ActionBattleUnit, Fight().Enemies[2][0]);
    EXPECT_EQ(given[1]->ActionBattleUnit, Fight().Heroes[1]);
    EXPECT_EQ(given[0]->ActionResultType, ActionResultType::Buff);

    EXPECT_EQ(setup->HeroTeamPower, CommonUtils::GetTeamPowerByHeroInfoList(setup->HeroInfos(), setup->TroopInfos()));
    EXPECT_EQ(setup->EnemyTeamPower, 0) << "the board strategy is off";
    EXPECT_EQ(Battle().PawnsData.StrategyType, PawnStrategyType::None);
    const std::vector<std::string> board = BoardCells();
    EXPECT_EQ(std::count(board.begin(), board.end(), "-"), 0);
}

TEST_F(GateInitCommandTest, EnemyTeamPowerAndStrategyWithTheBoardStrategyOn) {
    Settings.BoardStrategyConfig = OrderedMap<int32_t, bool>{};
    Settings.BoardStrategyConfig->insert_or_assign(1, true);
    Settings.PowerRatioConfig = OrderedMap<int32_t, std::vector<int32_t>>{};
    // Wide enough that the ratio of these teams falls between the bounds, so the expected strategy
    // does not depend on their exact power.
    Settings.PowerRatioConfig->insert_or_assign(1, std::vector<int32_t>{-2000000000, 2000000000});
    Settings.BoardStrategy = std::make_shared<GdsBoardStrategy>();
    Settings.BoardStrategy->DefaultNum = {{7, 7}, {7, 7}};  // seven pawns of each colour
    Settings.BoardStrategy->DefaultDynamicWeight = {100, 100, 100, 100, 100};
    Load();
    auto setup = Install(Param(7, ThreeWaves()));
    // The first wave alone makes up the enemy power; the later waves do not count.
    std::vector<std::shared_ptr<EnemyInfo>> firstWave = setup->EnemyInfos()[0];
    EXPECT_EQ(setup->EnemyTeamPower, CommonUtils::GetTeamPowerByEnemyInfoList(firstWave));
    EXPECT_GT(setup->EnemyTeamPower, 0);
    EXPECT_EQ(Battle().PawnsData.StrategyType, PawnStrategyType::DefaultStrategy);
}

TEST_F(GateInitCommandTest, ALogOfTheSetupReplaysOnAPreparedBattle) {
    Load();
    auto waves = ThreeWaves();
    EventRecorder live;
    auto setup = Install(Param(31337, waves));
    // Everything to compare is copied out from here on, because the reset below drops this battle.
    const std::string log = Battle().CommandsRecorder->ToString();
    const std::vector<std::string> board = BoardCells();
    const BattleRandom random = *Battle().Random;
    std::vector<int64_t> health;
    for (const auto& wave : Fight().Enemies) {
        for (const auto& enemy : wave) health.push_back(enemy->Health());
    }

    // The log reader prepares the battle with the enemies the text does not carry.
    Reset();
    // The lookup reads the settings through this, so it must not be called once the fixture is
    // gone.
    PawnBoardRecords::SetBoardStrategyLookup([this] { return setting.BattleSetting->BoardStrategy.get(); });
    // Must be set before GetCommand, which constructs the set-up and takes the enemies from the
    // battle current at that moment.
    Fight().StageEnemyInfo = waves;
    EventRecorder replayed;
    CommandsRecorder recorder(BattleState::GetCommandFromStringFunc);
    recorder.FromString(log);
    auto command = recorder.GetCommand(0);
    EXPECT_EQ(BattleState::UpdateState(command.get()), BattleEventResponseEnum::Success);
    // The battle writes its log through its own recorder, apart from the local one that read the
    // text; replaying must produce the same log again.
    EXPECT_EQ(Battle().CommandsRecorder->ToString(), log);
    EXPECT_EQ(BoardCells(), board);
    EXPECT_EQ(*Battle().Random, random);
    std::vector<int64_t> replayedHealth;
    for (const auto& wave : Fight().Enemies) {
        for (const auto& enemy : wave) replayedHealth.push_back(enemy->Health());
    }
    EXPECT_EQ(replayedHealth, health);
    EXPECT_EQ(replayed.names, live.names);
}

}  // namespace
