/*
 * Checks the battle report and the display switches that BattleUiModelView derives from the
 * running fight, plus the two counters an instance of it keeps. The fixture loads design data,
 * sets a level 5 player and installs a fight; each report test then changes the fight, the player
 * or static command data and calls GetBattleLog again. The report is built from the state at the
 * moment of the call, so one test can walk through many fight types by overwriting
 * Fight().FightType. That state is mostly static and outlives a test, which is why teardown clears
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/flow/TitanFightBeginCommand.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/presentation/BattleUiModelView.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/StageValueRecords.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/BattleLog.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace battle_ui_model_view_test {

namespace {

using Json = nlohmann::ordered_json;

// Adds to the shared battle fixture what a report reads outside the fight itself: a logged-in
// player, revive prices and the equipment unlock level. Tests start from an enemy wave with three
// filled slots and two heroes.
class BattleUiModelViewTest : public battletest::BattleSetupFixture {
protected:
    // Order matters: design rows and settings have to be in place before Load, and the fight is
    // installed last, once the tables and the player exist. A test that adds another row has to
    // call Load and Install again.
    void SetUp() override {
        // The equipment system opens at player level 5.
        Add("EquipmentSetting", testsupport::EquipmentSettingRow(5));
        Settings.PveReviveGemCosts = {10, 20, 40};
        Load();
        Player(5);
        Install(Param(12345));
    }
    void TearDown() override {
        ResetStatics();
        Reset();
    }
    // These fields belong to classes, not to the fixture object, so a quest id, titan reply or
    // challenged opponent set by one test would otherwise show up in the next test's report.
    static void ResetStatics() {
        BattleUiModelView::ResetStaticFields();
        CommonData::ResetStaticFields();
        PveFightCommand::ResetStaticFields();
        TitanFightBeginCommand::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
    }
    // Replaces the whole user record instead of editing the level, so anything a test put on the
    // earlier record is gone after the call.
    static void Player(int32_t level) {
        UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(
            R"({"id": "p1", "nickname": "Ana", "avatar": "av_3", "level": )" + std::to_string(level) + "}");
    }
    // The name, level and avatar sit in the nested brief record while the alliance name sits on
    // the outer one; the report has to join both into a single player entry.
    static std::shared_ptr<ArenaPlayerDetailInfo> Opponent() {
        auto opponent = std::make_shared<ArenaPlayerDetailInfo>();
        opponent->PlayerBriefInfo = std::make_shared<ArenaPlayerBriefInfo>();
        opponent->PlayerBriefInfo->PlayerId = "p9";
        opponent->PlayerBriefInfo->Name = "Bo";
        opponent->PlayerBriefInfo->Level = 40;
        opponent->PlayerBriefInfo->Avatar = "av_9";
        opponent->PlayerBriefInfo->EquipSlotLock = true;
        opponent->AllianceName = "North";
        return opponent;
    }
    // Looks only at the first wave. An index out of range throws through at(), but an emptied slot
    // would be dereferenced as null, so don't call it for a slot the test has set to nullptr.
    static BattleUnit& Enemy(size_t slot) { return *Fight().Enemies.at(0).at(slot); }
};

TEST_F(BattleUiModelViewTest, ARunningCampaignFightReportsItsLogHealthAndPlayer) {
    PlayLineSwaps(3);
    // With prices {10, 20, 40}, two revivals add up to 10 + 20 = 30 gems; the third price must not
    // be counted.
    Battle().ReviveNumber = 2;
    BattleUiModelView::IsAutoFight = true;
    // An enemy slot left empty.
    Fight().Enemies[0][1] = nullptr;

    const std::shared_ptr<BattleLog> log = BattleUiModelView::GetBattleLog();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->Log, Battle().CommandsRecorder->ToString());
    EXPECT_NE(log->Log.find('#'), std::string::npos);
    EXPECT_EQ(log->FightType, 1);
    EXPECT_EQ(log->StageId, battletest::kStage);
    EXPECT_EQ(log->ModesDataId, battletest::kMode);
    EXPECT_EQ(log->BattleViewId, battletest::kBattleView);
    EXPECT_EQ(log->Step, 3);
    EXPECT_EQ(log->ReviveTimes, 2);
    EXPECT_TRUE(log->IsAutoFight);
    EXPECT_FALSE(log->IsWin);
    // The first and second revival cost 10 and 20.
    EXPECT_EQ(log->GemNum, 30);
    EXPECT_EQ(log->GenerateEnemies, Fight().StageEnemyInfo->OriginalEnemyInfo);

    // The two heroes of slots 1 and 2; the three empty hero slots are left out.
    ASSERT_EQ(log->HeroLeftHp.size(), 2u);
    // Empty hero slots are dropped, so a list index equals a slot index here only because the
    // filled slots come first.
    EXPECT_EQ(log->HeroLeftHp[0].CurrentHp, Fight().Heroes[0]->Health());
    EXPECT_EQ(log->HeroLeftHp[1].MaxHp, Fight().Heroes[1]->MaxHealth());
    ASSERT_EQ(log->EnemyLeftHp.size(), 1u);
    // Unlike heroes, enemies keep their position: the outer list is per wave, and the emptied
    // middle slot stays as an entry without a value, so slot 2 is still found at index 2.
    ASSERT_EQ(log->EnemyLeftHp[0].size(), 3u);
    EXPECT_FALSE(log->EnemyLeftHp[0][1].has_value());
    ASSERT_TRUE(log->EnemyLeftHp[0][2].has_value());
    EXPECT_EQ(log->EnemyLeftHp[0][2]->CurrentHp, Enemy(2).Health());

    EXPECT_EQ(log->AttackerId, "p1");
    ASSERT_EQ(log->PlayerInfoDic.size(), 1u);
    const PlayerBaseInfo* me = log->PlayerInfoDic.get("p1");
    ASSERT_NE(me, nullptr);
    // The fifth value is the level and the last one the equipment flag, which is true here because
    // level 5 just reaches the unlock level. The empty third value is the missing alliance.
    EXPECT_EQ(*me, (PlayerBaseInfo{"p1", "Ana", "", "av_3", 5, true}));
    // On the wire: an empty slot is null and a player without alliance has an empty name, not a missing one.
    const Json json = *log;
    EXPECT_TRUE(json["EnemyLeftHp"][0][1].is_null());
    // The json object is const, so operator[] can't insert a missing key and must not be used on
    // one; the key's presence is asserted before it is read.
    ASSERT_TRUE(json["PlayerInfoDic"]["p1"].contains("AllianceName"));
    EXPECT_EQ(json["PlayerInfoDic"]["p1"]["AllianceName"], "");

    // Below the unlock level the equipment system counts as closed.
    Player(4);
    EXPECT_FALSE(BattleUiModelView::GetBattleLog()->PlayerInfoDic.get("p1")->EquipmentSlotLock);
}

TEST_F(BattleUiModelViewTest, OnlyADecidedWinIsAWin) {
    EXPECT_FALSE(BattleUiModelView::GetBattleLog()->IsWin) << "running";
    for (const auto& hero : Fight().Heroes)
        if (hero) hero->SetHealth(0);
    EXPECT_FALSE(BattleUiModelView::GetBattleLog()->IsWin) << "lost";

    // A fresh fight is needed because the heroes of the previous one are all at zero health, which
    // would keep it lost whatever happens to the enemies.
    Install(Param(12345));
    for (const auto& enemy : Fight().Enemies[0])
        if (enemy) enemy->SetHealth(0);
    const std::shared_ptr<BattleLog> won = BattleUiModelView::GetBattleLog();
    EXPECT_TRUE(won->IsWin);
    EXPECT_EQ(won->DefeatEnemyInfos.size(), 3u);
}

TEST_F(BattleUiModelViewTest, EachFightTypeAddsItsExtras) {
    // Each source gets a different value, so a report that reads the wrong static for its fight
    // type fails the comparison. They all stay set through the whole test, which also shows that a
    // type ignores the ids of the others.
    PveFightCommand::QuestSetId = "qs";
    PveFightCommand::QuestMode = QuestProvinceEnum::Hard;
    PveFightCommand::DailyQuestSetId = "dq";
    PveFightCommand::SpQuestSetId = "sq";
    CommonData::CurrentChallengeEventId = "ce";
    Battle().ReviveNumber = 1;

    Fight().FightType = FightType::Quest;
    auto log = BattleUiModelView::GetBattleLog();
    EXPECT_EQ(log->QuestSetId, "qs");
    EXPECT_EQ(log->QuestProvinceEnum, static_cast<int32_t>(QuestProvinceEnum::Hard));
    EXPECT_EQ(log->GemNum, 10);

    Fight().FightType = FightType::DailyQuest;
    // The daily quest shares the report's QuestSetId field with the normal quest but fills it from
    // its own static, so "dq" has to replace "qs".
    EXPECT_EQ(BattleUiModelView::GetBattleLog()->QuestSetId, "dq");
    Fight().FightType = FightType::SpQuest;
    EXPECT_EQ(BattleUiModelView::GetBattleLog()->SpQuestSetId, "sq");
    Fight().FightType = FightType::ChallengeEvent;
    EXPECT_EQ(BattleUiModelView::GetBattleLog()->ChallengeEventId, "ce");
    Fight().FightType = FightType::Pve;
    // CurrentChallengeEventId still holds "ce" at this point; the campaign type alone keeps it out
    // of the report.
    EXPECT_EQ(BattleUiModelView::GetBattleLog()->ChallengeEventId, "");

    // The titan's health at the fight's begin, rounded up, less the titan's health now.
    Fight().FightType = FightType::Titan;
    EXPECT_EQ(BattleUiModelView::GetBattleLog()->TitanLeftHp, 0) << "no begin reply";
    TitanFightBeginCommand::ResponseData = std::make_shared<TitanFightBeginResponseData>();
    // The fraction shows the rounding: 5000.25 becomes 5001, and with 1 health left the damage is
    // 5001 - 1 = 5000. Rounding down would give 4999.
    TitanFightBeginCommand::ResponseData->Hp = 5000.25;
    Enemy(0).SetHealth(1);
    log = BattleUiModelView::GetBattleLog();
    EXPECT_EQ(log->TitanLeftHp, 5001);
    EXPECT_EQ(log->TitanDamage, 5000);
    // ReviveNumber is still 1 from the start of the test, yet a titan fight charges nothing, while
    // the quest fight above reported 10.
    EXPECT_EQ(log->GemNum, 0) << "no campaign data";

    Fight().FightType = FightType::WorldBoss;
    Fight().TotalDamage = 123456;
    // The titan reply is still present, so getting 123456 instead of 5000 proves that the world
    // boss takes its damage from the fight's running total.
    EXPECT_EQ(BattleUiModelView::GetBattleLog()->TitanDamage, 123456);

    // Co-op stages report each enemy's health per wave; an empty slot counts 0.
    Fight().FightType = FightType::Gve;
    Fight().Enemies[0][1] = nullptr;
    Enemy(2).SetHealth(2);
    log = BattleUiModelView::GetBattleLog();
    // The leading 1 is the health given to the first enemy in the titan step; the wave keeps three
    // entries, with 0 in the emptied slot.
    EXPECT_EQ(log->RemainHp, (std::vector<std::vector<int32_t>>{{1, 0, 2}}));
    EXPECT_EQ(log->GenerateEnemies, Fight().StageEnemyInfo->OriginalEnemyInfo);
}

TEST_F(BattleUiModelViewTest, TheReportCarriesThePlayersRecordsAndTheFightsOwnData) {
    Json kingdom = testsupport::PlayerDesignData::KingdomRow("k7", 0, 0);
    kingdom["op_area"] = "eu";
    Add("Kingdom", kingdom);
    Load();
    Install(Param(12345));
    // The event tower record is keyed by tower id, and the fight's EventTowerId picks the entry.
    // The train tower floor comes from stage_level.
    UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(
        R"({"id": "p1", "level": 5, "kingdom_id": "k7",
            "train_tower": {"id": "tt", "stage": {"id": "tt_6", "stage_level": 6}},
            "event_towers": {"et1": {"base_id": "et1", "win_level": 4}}})");
    GdsAllianceWarSetting war;
    war.Id = "aw1";
    // The manager holds a plain pointer to this local object, so it has to be cleared before the
    // test returns; the GvgId check further down does so and tests the empty case at once.
    GdsManager::GdsAllianceWarSetting = &war;
    Battle().ConsumeItemList = {"potion", "bomb"};
    Fight().EventTowerId = "et1";
    // The enemy record is copied and the fight pointed at the copy, so the start health changes
    // for this fight without editing the record it was installed with.
    auto enemies = std::make_shared<StageEnemyInfo>(*Fight().StageEnemyInfo);
    enemies->EnemyRemainHp = {{70, 0, 9}};
    Fight().StageEnemyInfo = enemies;

    Fight().FightType = FightType::Pve;
    std::shared_ptr<BattleLog> log = BattleUiModelView::GetBattleLog();
    EXPECT_EQ(log->OpArea, "eu");
    EXPECT_EQ(log->GvgId, "aw1");
    EXPECT_EQ(log->UseItems, (std::vector<std::string>{"potion", "bomb"}));
    EXPECT_EQ(log->TrainTowerLevel, 0) << "only the train tower reports its floor";
    EXPECT_EQ(log->EventTowerLevel, 0) << "only the event tower reports its level";
    EXPECT_TRUE(log->OriginalHp.empty()) << "only a co-op stage reports the start health";
    Fight().FightType = FightType::TrainTower;
    EXPECT_EQ(BattleUiModelView::GetBattleLog()->TrainTowerLevel, 6);
    Fight().FightType = FightType::EventTower;
    EXPECT_EQ(BattleUiModelView::GetBattleLog()->EventTowerLevel, 4);
    Fight().EventTowerId = "et_other";
    EXPECT_EQ(BattleUiModelView::GetBattleLog()->EventTowerLevel, 0) << "a tower the player has no record of";
    Fight().FightType = FightType::Gve;
    EXPECT_EQ(BattleUiModelView::GetBattleLog()->OriginalHp, (std::vector<std::vector<int32_t>>{{70, 0, 9}}));
    GdsManager::GdsAllianceWarSetting = nullptr;
    EXPECT_EQ(BattleUiModelView::GetBattleLog()->GvgId, "");

    // The arena's own win flag follows a decided win; a campaign fight leaves it unset.
    for (const auto& enemy : Fight().Enemies[0])
        if (enemy) enemy->SetHealth(0);
    // All enemies are at zero, so IsWin holds for each type in the list, and only ArenaIsWin tells
    // the campaign fight from the three arena types.
    for (FightType type : {FightType::Arena, FightType::RankingArena, FightType::Tournament, FightType::Pve}) {
        Fight().FightType = type;
        log = BattleUiModelView::GetBattleLog();
        EXPECT_TRUE(log->IsWin) << static_cast<int>(type);
        EXPECT_EQ(log->ArenaIsWin, type != FightType::Pve) << static_cast<int>(type);
    }
    // A kingdom without a record leaves the area empty.
    UserDataUpdateManager::UserDataInstance->KingdomId = "k_gone";
    EXPECT_EQ(BattleUiModelView::GetBattleLog()->OpArea, "");
}

TEST_F(BattleUiModelViewTest, PlayerFightsListTheOpponentBesideThePlayer) {
    CommonData::TempChallengePlayerInfo = Opponent();
    for (FightType type : {FightType::Arena, FightType::RankingArena, FightType::Tournament, FightType::Gvg}) {
        Fight().FightType = type;
        const auto log = BattleUiModelView::GetBattleLog();
        ASSERT_EQ(log->PlayerInfoDic.size(), 2u) << static_cast<int>(type);
        // Compares pointers: the report refers to the same opponent object, not to an equal copy.
        EXPECT_EQ(log->ArenaPlayer, CommonData::TempChallengePlayerInfo);
        EXPECT_EQ(*log->PlayerInfoDic.get("p9"), (PlayerBaseInfo{"p9", "Bo", "North", "av_9", 40, true}));
    }
    // A campaign fight ignores a challenged opponent left from an earlier fight.
    Fight().FightType = FightType::Pve;
    const auto log = BattleUiModelView::GetBattleLog();
    EXPECT_EQ(log->PlayerInfoDic.size(), 1u);
    EXPECT_EQ(log->ArenaPlayer, nullptr);
}

TEST_F(BattleUiModelViewTest, FightTypesWithoutAReportAreRefused) {
    // These numbers make GetBattleLog throw instead of returning null or a partly filled report,
    // so a new fight type needs its own handling there before a report can be asked for.
    for (int32_t type : {0, 8, 18}) {
        Fight().FightType = static_cast<FightType>(type);
        EXPECT_THROW(BattleUiModelView::GetBattleLog(), ArgumentOutOfRangeException) << type;
    }
}

TEST_F(BattleUiModelViewTest, TheShownPartsFollowTheFightType) {
    // One row per fight type, with the flags in the order of the checks in the loop below. As the
    // table stands, a type that shows loot also shows waves and items, but not the other way
    // round.
    struct Case {
        FightType type;
        bool loot, wave, items, damage, element, rule;
    };
    // Some rows differ from their neighbours on purpose: only the titan shows total damage,
    // although the world boss reports it too, and ChallengeBattle alone swaps the element info for
    // the special rule.
    const std::vector<Case> cases = {
        {FightType::None, false, false, true, false, true, false},
        {FightType::Pve, true, true, true, false, true, false},
        {FightType::Titan, false, false, true, true, true, false},
        {FightType::Arena, false, false, false, false, true, false},
        {FightType::Quest, true, true, true, false, true, false},
        {FightType::ChallengeEvent, true, true, true, false, true, false},
        {FightType::ChallengeBattle, false, true, false, false, false, true},
        {FightType::TrainTower, false, true, false, false, true, false},
        {FightType::Loot, false, false, true, false, true, false},
        {FightType::Romance, true, true, true, false, true, false},
        {FightType::RankingArena, false, false, false, false, true, false},
        {FightType::WorldBoss, false, false, true, false, true, false},
        {FightType::Gve, false, true, false, false, true, false},
        {FightType::Tournament, false, false, false, false, true, false},
        {FightType::Gvg, false, false, false, false, true, false},
        {FightType::EventTower, false, true, false, false, true, false},
        {FightType::SpQuest, true, true, true, false, true, false},
        {FightType::DailyQuest, true, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        Fight().FightType = c.type;
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(BattleUiModelView::FightType(), c.type);
        EXPECT_EQ(BattleUiModelView::ShowLootInfo(), c.loot) << type;
        EXPECT_EQ(BattleUiModelView::ShowWaveInfo(), c.wave) << type;
        EXPECT_EQ(BattleUiModelView::ShowItemContent(), c.items) << type;
        EXPECT_EQ(BattleUiModelView::ShowTotalDamage(), c.damage) << type;
        EXPECT_EQ(BattleUiModelView::ShowElementInfo(), c.element) << type;
        EXPECT_EQ(BattleUiModelView::ShowSpecialRule(), c.rule) << type;
    }
    EXPECT_FALSE(BattleUiModelView::ShowPawnChangeRuleDisplay()) << "the stage describes no pawn rule";
    ASSERT_NE(Fight().GdsStage, nullptr);
    // Works on a local copy with a new display record, so the loaded stage stays unchanged for
    // whoever else reads it. The assert above guards the dereference.
    GdsStage stage = *Fight().GdsStage;
    stage.PawnChangeRulesDisplay = std::make_shared<PawnChangeRuleDisplay>();
    stage.PawnChangeRulesDisplay->Description = "pawn_rule_1";
    const GdsStage* loaded = Fight().GdsStage;
    Fight().GdsStage = &stage;
    EXPECT_TRUE(BattleUiModelView::ShowPawnChangeRuleDisplay()) << "a described pawn rule";
    stage.PawnChangeRulesDisplay->Description.clear();
    EXPECT_FALSE(BattleUiModelView::ShowPawnChangeRuleDisplay()) << "an empty description";
    stage.PawnChangeRulesDisplay = nullptr;
    EXPECT_FALSE(BattleUiModelView::ShowPawnChangeRuleDisplay()) << "no display record";
    Fight().GdsStage = nullptr;
    EXPECT_FALSE(BattleUiModelView::ShowPawnChangeRuleDisplay()) << "no stage";
    // The fight must not keep pointing at the local stage, which is destroyed when the test body
    // ends, before teardown runs.
    Fight().GdsStage = loaded;
}

TEST_F(BattleUiModelViewTest, EveryEnableStartsBothCountersAtZeroTreasureFirst) {
    BattleUiModelView view;
    std::vector<std::pair<int32_t, int32_t>> notices;  // (food and iron, treasure) at each notice
    // Reading both counters inside the handler records the order of changes, not just the final
    // values, and shows that a counter already holds its new value when the notice fires.
    view.DataChangeEvent.Add([&] { notices.emplace_back(view.FoodAndIronNumber(), view.TreasureBoxNumber()); });
    view.SetFoodAndIronNumber(7);
    view.SetTreasureBoxNumber(2);
    // Setting the same value again raises no notice: the second {7, 2} in the expected list comes
    // from the enable.
    view.SetTreasureBoxNumber(2);
    view.Activate();
    // The base enable's notice, then treasure, then food and iron.
    EXPECT_EQ(notices, (std::vector<std::pair<int32_t, int32_t>>{{7, 0}, {7, 2}, {7, 2}, {7, 0}, {0, 0}}));
    view.SetFoodAndIronNumber(3);
    notices.clear();
    view.Activate();
    // Treasure is already 0 this time, so its reset is silent and only two notices remain: the
    // enable's {3, 0} and the food and iron reset.
    EXPECT_EQ(notices, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}, {0, 0}}));
    view.Deactivate();
}

}  // namespace

}  // namespace battle_ui_model_view_test
