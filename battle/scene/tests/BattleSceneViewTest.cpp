// The battle scene's live and map operations on the engine harness with its manual clock, over the whole-battle
// fixture: the scene is enabled once as at start-up, a mode screen hands the fight data over through
// SetFightDataAction, and the set-up that reached the battle model is read back from the model's log.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/board/GateView.h"
#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/model/BattleData.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/MonsterModelView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/ui/Clickable.h"
#include "gamedata/board/PawnEnums.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommonData.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/HeroInfo.h"
#include "net/records/TeamData.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderers.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/StageRows.h"

namespace {

using testsupport::BattleFixture;
using Json = nlohmann::ordered_json;

// The hero ids written out in the user JSON of SetUp must match these constants, because a held
// hero is tied to its row by base id.
constexpr const char* kGreenHero = "hero_green";
constexpr const char* kGreenTroop = "troop_green";
constexpr const char* kTop = "Map/Top";
constexpr const char* kBottom = "Map/Bottom";
// No row or call in these tests passes the two fallback paths to the scene. It asks for them by
// itself, so content must be put under exactly these keys.
constexpr const char* kFallbackTop = "BattleMap/Prefabs/BattleMapTop15";
constexpr const char* kFallbackBottom = "BattleMap/Sprites/BattleMapBottom15";

// A slot of the recorded set-up as "base id/level" ("-" for an empty slot).
template <class Info>
std::vector<std::string> Slots(const std::vector<std::shared_ptr<Info>>& list) {
    // Positions are kept: an empty pointer still adds an entry, so a list with a gap compares
    // unequal to the same list closed up. The template serves heroes and troops alike, since all
    // it needs is a BaseId and a Level.
    std::vector<std::string> slots;
    for (const auto& info : list) slots.push_back(info ? info->BaseId + "/" + std::to_string(info->Level) : "-");
    return slots;
}

// SetUp leaves a scene that has been through its start-up enabling and is inactive again. A test
// then sets the team and waves in the shared statics, enables the scene and steps the manual
// clock, usually through StartLive, and waits with RunUntilSetUp. The results are read from the
// battle statics, so what one test leaves there would reach the next without ResetStatics.
class BattleSceneViewTest : public ::testing::Test {
protected:
    // Runs both before and after a test. Some tests store hooks that capture their local variables
    // by reference, and such a hook must not stay reachable once the test body has returned.
    static void ResetStatics() {
        BattleSceneView::ResetStaticFields();
        GateView::ResetStaticFields();
        GateView::ResetResourceStaticFields();
        MonsterView::ResetStaticFields();
        MonsterModelView::ResetStaticFields();
        SkillPlayProgress::ResetStaticFields();
        Clickable::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        BattleFeatureHooks::IsTutorialBattle = nullptr;
        BattleFeatureHooks::SetIsTutorialBattle = nullptr;
        BattleFeatureHooks::EditTeamPageModesDataId = nullptr;
        BattleFeatureHooks::CurrentTutorialId = nullptr;
        BattleFeatureHooks::TutorialStageId = nullptr;
        StartupHooks::DataLogUtilityUpdateGvgEmptyTeamLog = nullptr;
        CommonData::InBattleTeam = nullptr;
        CommonData::GvgBackUpTeam = nullptr;
        CommonData::InReplayBattleLog = nullptr;
        PveFightCommand::BattleRandomSeed = 0;
        PveFightCommand::StageEnemies = nullptr;
        UserDataUpdateManager::UserDataInstance = nullptr;
    }

    void SetUp() override {
        ResetStatics();
        // The mode chosen in the team editor.
        BattleFeatureHooks::EditTeamPageModesDataId = [] { return std::string(testsupport::kMode); };
        // The base row for all tests; the tutorial test later adds a row with the same id and
        // waves of its own.
        Json view = testsupport::BattleViewRow(
            testsupport::kBattleView, 1, Json::array(), Json::array(),
            Json{{"formation", testsupport::kFormation}, {"enemy_id", Json::array()}, {"weight", 1}});
        view["bg_top"] = kTop;
        view["bg_bottom"] = kBottom;
        // Six hex digits, two per channel: red 0x33, green 0x66, blue 0x99. The map test checks
        // red and blue against these values divided by 255.
        view["bg_tint"] = "336699";
        fixture.Add("BattleView", view);
        fixture.Add("Hero", testsupport::HeroRow(kGreenHero, ElementEnum::Green));
        // The Blue hero also stands as an arena opponent, which covers a battle hero's width.
        Json blue = testsupport::HeroRow(testsupport::kBlueHero, ElementEnum::Blue);
        // The enum is written as the decimal text of its number, not as a JSON number.
        blue["type"] = std::to_string(static_cast<int32_t>(GdsEnumMonsterType::BattleHero));
        fixture.Add("Hero", blue);
        fixture.Add("Troop", testsupport::TroopRow(kGreenTroop, ElementEnum::Green));
        fixture.Add("EquipmentSetting", testsupport::EquipmentSettingRow(0));
        // Rows reach the scene through this load, so they have to be added before it. A test that
        // adds more rows calls Load again.
        fixture.Load();

        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The root names differ so that a test can tell from the name of the created node which of
        // the two tops was loaded.
        h.Content().Put(kTop, R"({"format": "template/1", "root": {"name": "RegularTop"}})");
        h.Content().Put(kFallbackTop, R"({"format": "template/1", "root": {"name": "FallbackTop"}})");
        // The bottoms share the same content and are told apart by the key that ends up as the
        // material's main texture.
        for (const char* bottom : {kBottom, kFallbackBottom}) h.Content().Put(bottom, "sprite");

        // Each hero and troop has a level of its own (11, 12, 13 and 3, 4, 5), so a slot text such
        // as "hero_blue/12" names one held entry. Two healing items are held, which is the cap the
        // item test relies on.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000,
            "heroes": {
                "h_red": {"id": "h_red", "base_id": "hero_red", "level": 11, "ascension_level": 1, "skill_level": 1},
                "h_blue": {"id": "h_blue", "base_id": "hero_blue", "level": 12, "ascension_level": 1, "skill_level": 1},
                "h_green": {"id": "h_green", "base_id": "hero_green", "level": 13, "ascension_level": 1,
                            "skill_level": 1}},
            "troops": {
                "t_red": {"id": "t_red", "base_id": "troop_red", "level": 3},
                "t_blue": {"id": "t_blue", "base_id": "troop_blue", "level": 4},
                "t_green": {"id": "t_green", "base_id": "troop_green", "level": 5}},
            "items": {"item_heal": {"id": "item_heal", "num": 2}},
            "setting": {"battle_shake": true}})");
        // The fixture keeps a pointer to the same object, so a test can change a setting through
        // user and the scene sees the change.
        UserDataUpdateManager::UserDataInstance = user;

        scene = h.Engine().CreateScene("Battle");
        h.Engine().SetActiveScene("Battle");
        network = scene->CreateRoot("Network")->AddComponent<NetworkManager>();
        // Starts at true so that tests can see the scene switch it to false when a later enabling
        // begins a battle.
        network->SetCanSuspend(true);

        sceneNode = scene->CreateRoot("BattleScene");
        // The node is inactive while the component is added and its nodes are wired, so the first
        // enabling already finds Top, the bottom renderer and the board sprite in place.
        sceneNode->SetActive(false);
        view_ = sceneNode->AddComponent<BattleSceneView>();
        view_->Top = sceneNode->CreateChild("Top");
        view_->BottomRenderer = sceneNode->CreateChild("Bottom")->AddComponent<engine::MeshRenderer>();
        view_->PawnBoardSpriteRenderer = sceneNode->CreateChild("Board")->AddComponent<engine::SpriteRenderer>();
        // The first enabling and disabling happen while the scenes load at start-up.
        sceneNode->SetActive(true);
        // Using up the start-up enabling and disabling here matters: the scene treats the first
        // pair differently, so without it a test's own enabling would count as the start-up one
        // and start nothing.
        h.Step();
        sceneNode->SetActive(false);
        h.Step();
    }

    void TearDown() override {
        // The harness frees its scenes without disabling them: the network manager leaves the command events here.
        if (network) network->GetNode()->SetActive(false);
        // The pointer refers to a scene owned by the harness, which is destroyed after TearDown
        // together with the other members.
        scene = nullptr;
        ResetStatics();
    }

    // A team of heroes and troops under slot keys, in the map order given.
    static std::shared_ptr<TeamData> Team(const std::vector<std::pair<std::string, std::string>>& heroes,
                                          const std::vector<std::pair<std::string, std::string>>& troops = {}) {
        // If a slot key is given twice, the later id replaces the earlier one.
        auto team = std::make_shared<TeamData>();
        for (const auto& [slot, id] : heroes) team->Heroes[slot] = id;
        for (const auto& [slot, id] : troops) team->Troops[slot] = id;
        return team;
    }

    // The scene is shown for a battle and the mode screen hands the fight data over.
    void StartLive(FightType type, const CommandChangeInfo& response = {}) {
        // The order matters. Enabling binds the handler for the fight data, and data invoked
        // before that is lost, so the scene is activated and stepped first.
        sceneNode->SetActive(true);
        h.Step();
        BattleSceneView::SetFightDataAction.Invoke(testsupport::kStage, type, response, testsupport::kBattleView);
    }

    // The battle model has logged a set-up.
    static bool SetUpApplied() {
        // The count is checked before entry 0 is read, so a missing recorder or an empty log
        // simply means that no set-up has happened yet and the function can be polled from the
        // first frame.
        const auto& recorder = AbstractBattleCommand::BattleData().CommandsRecorder;
        return recorder && recorder->CommandCount() > 0 && recorder->CommandStrings()[0].starts_with("G");
    }
    // Gives the result of the condition, not a failure: tests that expect no set-up pass a larger
    // frame count and check for false.
    bool RunUntilSetUp(int frames = 30) { return h.RunUntil(SetUpApplied, frames); }
    // The set-up the battle model applied, rebuilt from its log. Rebuilding it installs a battle of the same
    // set-up, so the model's fight data stays comparable.
    static std::unique_ptr<GateInitCommand> AppliedSetUp() {
        if (!SetUpApplied()) return nullptr;
        // The set-up is the first command of the log, hence index 0, the same entry that
        // SetUpApplied looks at.
        std::unique_ptr<AbstractBattleCommand> command =
            AbstractBattleCommand::BattleData().CommandsRecorder->GetCommand(0);
        return std::unique_ptr<GateInitCommand>(dynamic_cast<GateInitCommand*>(command.release()));
    }

    // Members are destroyed in reverse order, so the harness with its scenes goes before the
    // fixture declared above it.
    BattleFixture fixture;
    testsupport::EngineHarness h;
    std::shared_ptr<UserData> user;
    // The raw pointers from here on refer to objects inside the harness's scene and do not own
    // them.
    engine::Scene* scene = nullptr;
    NetworkManager* network = nullptr;
    engine::Node* sceneNode = nullptr;
    BattleSceneView* view_ = nullptr;
};

// ---- Slots.

TEST_F(BattleSceneViewTest, HeroEntriesFillThePositionsInTheOrderOfTheirSlotNumbers) {
    // The expected lists use the "base id/level" form of Slots and have five positions.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> heroes;
        std::vector<std::pair<std::string, std::string>> troops;
        std::vector<std::string> heroSlots;
        std::vector<std::string> troopSlots;
    };
    // In the first case the keys 4, 0, 2 are sorted to 0, 2, 4 and closed up, so red, blue and
    // green take positions 0, 1 and 2. In the second case slot 1 names a hero the user lacks: its
    // position stays as a gap, blue keeps position 2, and the green troop of slot 1 is left out
    // although it is held.
    const Case cases[] = {
        {"slots 0, 2 and 4, kept out of order",
         {{"4", "h_green"}, {"0", "h_red"}, {"2", "h_blue"}},
         {{"4", "t_green"}, {"0", "t_red"}, {"2", "t_blue"}},
         {"hero_red/11", "hero_blue/12", "hero_green/13", "-", "-"},
         {"troop_red/3", "troop_blue/4", "troop_green/5", "-", "-"}},
        {"a hero that is not held leaves its position empty",
         {{"0", "h_red"}, {"1", "h_gone"}, {"2", "h_blue"}},
         {{"0", "t_red"}, {"1", "t_green"}, {"2", "t_blue"}},
         {"hero_red/11", "-", "hero_blue/12", "-", "-"},
         {"troop_red/3", "-", "troop_blue/4", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // RunUntilSetUp is satisfied by any set-up already in the log, so the battle is reset
        // before each case; otherwise the second case could read the result of the first.
        BattleFixture::Reset();
        CommonData::InBattleTeam = Team(c.heroes, c.troops);
        PveFightCommand::StageEnemies = testsupport::OneWave();
        StartLive(FightType::Pve);
        ASSERT_TRUE(RunUntilSetUp());
        std::unique_ptr<GateInitCommand> setUp = AppliedSetUp();
        ASSERT_NE(setUp, nullptr);
        EXPECT_EQ(Slots(setUp->HeroInfos()), c.heroSlots);
        EXPECT_EQ(Slots(setUp->TroopInfos()), c.troopSlots);
        // The scene must be inactive before the next round, or StartLive's activation would change
        // nothing and no new start would run.
        sceneNode->SetActive(false);
        h.Step();
    }
}

// Slot 0 asks for 5 of an item held twice and gets min(5, 2) = 2. Slot 1 has a count but no item,
// so its 3 is kept beside an empty id. Slots 2 and 3 were not filled and still appear, with count
// 0.
TEST_F(BattleSceneViewTest, ItemCountsAreCappedAtTheHeldCountAndEmptySlotsKeepTheirStoredCount) {
    auto team = Team({{"0", "h_red"}}, {{"0", "t_red"}});
    team->Items["0"] = testsupport::kItem;
    team->ItemNum["0"] = 5;  // two are held
    team->ItemNum["1"] = 3;  // no item under slot 1
    CommonData::InBattleTeam = team;
    PveFightCommand::StageEnemies = testsupport::OneWave();
    StartLive(FightType::Pve);
    ASSERT_TRUE(RunUntilSetUp());
    std::vector<std::string> items;
    for (const auto& [slot, item] : AbstractBattleCommand::FightData().ItemInfoDic)
        items.push_back(std::to_string(slot) + ":" + item.Id + "x" + std::to_string(item.Count));
    // The id stands between the colon and the x, so "1:x3" reads as slot 1, no item, count 3.
    EXPECT_EQ(items, (std::vector<std::string>{"0:" + std::string(testsupport::kItem) + "x2", "1:x3", "2:x0", "3:x0"}));
}

// When fewer than five heroes are in the team, a backup team takes its place if there is one;
// without a backup the short team itself fights. Both situations leave one record.
TEST_F(BattleSceneViewTest, AnAllianceWarTeamWithoutFiveHeroesFightsWithWhatItHasAndIsRecorded) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const Pairs four{{"0", "h_red"}, {"1", "h_blue"}, {"2", "h_green"}, {"3", "h_red"}};
    // The user holds three heroes, so ids repeat to reach five entries. The count of entries is
    // what matters here.
    const Pairs five{{"0", "h_red"}, {"1", "h_blue"}, {"2", "h_green"}, {"3", "h_red"}, {"4", "h_blue"}};
    struct Case {
        const char* name;
        Pairs team;
        std::optional<Pairs> backUp;
        Pairs fighting;
        bool recorded;
    };
    // The third case offers a backup of four heroes to show that a full team is kept and that a
    // backup alone causes no record.
    const Case cases[] = {
        {"four heroes, no backup team", four, std::nullopt, four, true},
        {"four heroes and a backup team", four, five, five, true},
        {"exactly five heroes", five, four, five, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GvgTeamEmptyDataLog> records;
        // The list belongs to the current case, so the hook is set again in each round to refer to
        // the new one.
        StartupHooks::DataLogUtilityUpdateGvgEmptyTeamLog = [&](const GvgTeamEmptyDataLog& log) {
            records.push_back(log);
        };
        CommonData::InBattleTeam = Team(c.team);
        CommonData::GvgBackUpTeam = c.backUp ? Team(*c.backUp) : nullptr;
        // The data is handed over by a direct call while the scene is inactive, so the choice of
        // team is tested without running a battle start.
        view_->SetFightData(testsupport::kStage, FightType::Gvg, {}, testsupport::kBattleView);
        EXPECT_EQ(view_->GvgEmptyTeamJudge(), c.fighting);
        ASSERT_EQ(records.size(), c.recorded ? 1u : 0u);
        if (c.recorded) {
            // Compares pointers: the record refers to the very teams held in CommonData. In the
            // first case the backup in the record is therefore null.
            EXPECT_EQ(records[0].InBattleTeam, CommonData::InBattleTeam);
            EXPECT_EQ(records[0].BackUpTeam, CommonData::GvgBackUpTeam);
        }
    }
}

// Both sources are filled in both cases, with different seeds and different wave objects, so a
// value taken from the wrong one shows up.
TEST_F(BattleSceneViewTest, SeedAndEnemiesComeFromTheStageCommandForCampaignFightsOnly) {
    auto campaignWaves = testsupport::OneWave();
    // The opponent's team as the arena's begin reply gives it: one wave of its heroes.
    auto arenaWaves = testsupport::OneWave();
    // The opposing heroes and troops are carried by the arena waves alone; the campaign waves stay
    // without them.
    arenaWaves->ArenaTargetHeroInfos = {BattleFixture::HeroSlot(testsupport::kBlueHero)};
    arenaWaves->ArenaTargetTroopInfos = {BattleFixture::TroopSlot(testsupport::kBlueTroop)};
    auto reply = std::make_shared<ArenaFightBeginResponseData>();
    reply->Seed = 777;
    reply->StageEnemies = arenaWaves;
    struct Case {
        const char* name;
        FightType type;
        int32_t seed;
        std::shared_ptr<StageEnemyInfo> waves;
    };
    const Case cases[] = {
        {"a campaign fight given an arena reply", FightType::Pve, 4242, campaignWaves},
        {"an arena fight", FightType::Arena, 777, arenaWaves},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        BattleFixture::Reset();
        CommonData::InBattleTeam = Team({{"0", "h_red"}}, {{"0", "t_red"}});
        // Also set for the arena case, which must ignore 4242 and use 777 from the reply.
        PveFightCommand::BattleRandomSeed = 4242;
        PveFightCommand::StageEnemies = campaignWaves;
        StartLive(c.type, CommandChangeInfo(reply));
        ASSERT_TRUE(RunUntilSetUp());
        EXPECT_EQ(AppliedSetUp()->Seed(), c.seed);
        // This is a comparison of pointers, so equal content in another wave object would not
        // pass.
        EXPECT_EQ(AbstractBattleCommand::FightData().StageEnemyInfo, c.waves);
        // The wait ends as soon as the set-up is in the log. A start routine that fails after that
        // point would go unnoticed without this check.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Routine failed")) << "the set-up ran through";
        sceneNode->SetActive(false);
        h.Step();
    }
}

TEST_F(BattleSceneViewTest, AFightWhoseBeginReplyIsMissingLogsAnErrorAndSetsNothingUp) {
    testsupport::LogCapture log;
    CommonData::InBattleTeam = Team({{"0", "h_red"}}, {{"0", "t_red"}});
    BattleFixture::Reset();
    // The response is left at its default, which carries no begin reply. The team is valid, so the
    // reply is the one thing the arena start lacks.
    StartLive(FightType::Arena);
    // Waits 240 frames, eight times the usual limit, so that a late set-up would still be caught.
    EXPECT_FALSE(RunUntilSetUp(240));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no arena begin reply"));
}

// ---- Start and map.

TEST_F(BattleSceneViewTest, TheStartUpEnablingStartsNothingAndALaterOneWaitsForTheFightData) {
    CommonData::InBattleTeam = Team({{"0", "h_red"}}, {{"0", "t_red"}});
    PveFightCommand::StageEnemies = testsupport::OneWave();
    BattleFixture::Reset();
    // Set-up ran in SetUp: the start-up enabling and disabling left the connection alone and bound no fight
    // data handler.
    EXPECT_TRUE(network->CanSuspend());
    // Team and waves are ready, but no handler is bound yet, so this call has no receiver. Were
    // the data kept for later, the 120-frame wait below would end with a set-up.
    BattleSceneView::SetFightDataAction.Invoke(testsupport::kStage, FightType::Pve, {}, testsupport::kBattleView);
    sceneNode->SetActive(true);
    h.Step();
    // The connection may no longer be suspended as soon as the scene is enabled, even before fight
    // data arrives.
    EXPECT_FALSE(network->CanSuspend());
    EXPECT_FALSE(RunUntilSetUp(120)) << "the fight data given before the enabling is not taken";
    // The same data as before, now given while the start is waiting for it, leads to a set-up
    // within the usual 30 frames.
    BattleSceneView::SetFightDataAction.Invoke(testsupport::kStage, FightType::Pve, {}, testsupport::kBattleView);
    EXPECT_TRUE(RunUntilSetUp());
    EXPECT_EQ(AbstractBattleCommand::FightData().StageId, testsupport::kStage);
}

TEST_F(BattleSceneViewTest, MapAssetsNotLoadedWithinThreeSecondsAreReplacedByTheFallbacks) {
    CommonData::InBattleTeam = Team({{"0", "h_red"}}, {{"0", "t_red"}});
    PveFightCommand::StageEnemies = testsupport::OneWave();
    BattleFixture::Reset();
    // Holds back the loading of the view's own top and bottom, whose keys begin with this text.
    // The fallback keys begin with "BattleMap/" and still load.
    h.Hold("Map/");
    StartLive(FightType::Pve);
    const double start = h.Engine().RealtimeSinceStartup();
    // Stops just short of the three-second limit: there is no top yet, and the battle set-up is
    // waiting for the map as well.
    h.StepSeconds(2.9);
    EXPECT_EQ(view_->Top->ChildCount(), 0u);
    EXPECT_FALSE(SetUpApplied());
    ASSERT_TRUE(RunUntilSetUp(60));
    // Measured on the harness clock from the hand-over, this shows that the set-up came after the
    // time limit and not merely within the 60 frames.
    EXPECT_GT(h.Engine().RealtimeSinceStartup() - start, 3.0);
    ASSERT_EQ(view_->Top->ChildCount(), 1u);
    EXPECT_TRUE(view_->Top->Child(0)->Name().starts_with("FallbackTop"));
    EXPECT_EQ(view_->BottomRenderer->SharedMaterial()->mainTexture, kFallbackBottom);
    // The tint comes from the battle view row even though the assets were replaced: 0x33 / 255 =
    // 0.2 for red and 0x99 / 255 = 0.6 for blue. Alpha is 0, so the board sprite is still
    // invisible at this point.
    const engine::Color tint = view_->PawnBoardSpriteRenderer->color;
    EXPECT_NEAR(tint.r, 0x33 / 255.0, 1e-3);
    EXPECT_NEAR(tint.b, 0x99 / 255.0, 1e-3);
    EXPECT_EQ(tint.a, 0);
}

TEST_F(BattleSceneViewTest, AMapResetWhileATopIsShownReplacesIt) {
    sceneNode->SetActive(true);
    h.Step();
    const GdsBattleView* battleView = nullptr;
    // The dictionary fills in a pointer to the loaded row; it stays null if the id is unknown,
    // which the next check catches.
    GdsManager::IdBattleViewDictionary->TryGetValue(testsupport::kBattleView, battleView);
    ASSERT_NE(battleView, nullptr);
    // The second pass runs with a top already in place. If the reset merely added its top, two
    // children would be counted below.
    for (int reset = 0; reset < 2; ++reset) {
        view_->StartRoutine(view_->ResetBattleScene(battleView));
        h.StepFrames(5);
    }
    ASSERT_EQ(view_->Top->ChildCount(), 1u);
    EXPECT_TRUE(view_->Top->Child(0)->Name().starts_with("RegularTop"));
    EXPECT_EQ(view_->BottomRenderer->SharedMaterial()->mainTexture, kBottom);
    // A later disabling destroys the top shown.
    sceneNode->SetActive(false);
    h.Step();
    EXPECT_EQ(view_->Top->ChildCount(), 0u);
}

// ---- Scene reactions.

TEST_F(BattleSceneViewTest, SkillShakesReachTheCameraOnlyWithTheShakeSettingOn) {
    // The animator is attached after the start-up enabling but before the one that starts the
    // test, so the scene has it when the shake is raised.
    auto* animator = sceneNode->CreateChild("Camera")->AddComponent<engine::Animator>();
    view_->CameraAnimator = animator;
    sceneNode->SetActive(true);
    h.Step();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "shake on" : "shake off");
        (*user->Setting)["battle_shake"] = on;
        // Without clearing, the trigger of the first pass would still be listed when the second
        // pass expects an empty history.
        animator->ClearTriggerHistory();
        // The text given to the action arrives unchanged as the name of the animator trigger.
        SkillPlayProgress::ShakeCameraAction.Invoke("ShakeStrong");
        EXPECT_EQ(animator->TriggerHistory(),
                  on ? std::vector<std::string>{"ShakeStrong"} : std::vector<std::string>{});
    }
}

// One tap undoes one selection. Item 1 and enemy 2 are both selected, so the first tap on the area
// sets the item to -1 and leaves the enemy at 2, and the second tap sets the enemy to -1.
TEST_F(BattleSceneViewTest, ATapOnTheMonsterAreaFirstDropsTheSelectedItemThenTheEnemyTarget) {
    engine::Node* monsters = sceneNode->CreateChild("Monsters");
    view_->MonsterClickable = monsters->AddComponent<Clickable>();
    engine::Node* other = sceneNode->CreateChild("Other");
    // This node is clickable too, so the first tap is a real click on something else and not a tap
    // on empty space.
    other->AddComponent<Clickable>();
    sceneNode->SetActive(true);
    h.Step();
    GateView::SetSelectItemIndex(1);
    BattleState::SelectEnemyIndex = 2;

    h.Tap("BattleScene/Other");
    // The result of a tap is read after a step, here and for the taps below.
    h.Step();
    EXPECT_EQ(GateView::SelectItemIndex(), 1) << "a tap elsewhere changes nothing";

    h.Tap("BattleScene/Monsters");
    h.Step();
    EXPECT_EQ(GateView::SelectItemIndex(), -1);
    EXPECT_EQ(BattleState::SelectEnemyIndex, 2) << "the enemy target stays while an item was selected";

    h.Tap("BattleScene/Monsters");
    h.Step();
    EXPECT_EQ(BattleState::SelectEnemyIndex, -1);
    EXPECT_EQ(MonsterModelView::SelectMonsterModelView(), nullptr);
}

TEST_F(BattleSceneViewTest, DeadEnemyCirclesShowInVersusFightsAndAreReturnedWhenTheSceneCloses) {
    h.Content().Put("Battle/CircleDead", R"({"format": "template/1", "root": {"name": "CircleDead"}})");
    // The pooled circle is prepared by hand because these tests do not run the loading that would
    // provide it. It must be loaded before the circles are generated, hence the check after the
    // two frames.
    GateView::MonsterCircleDead = std::make_shared<GateView::TemplateUnit>(
        "Battle/CircleDead", view_, AssetBundleManager::UnloadEnum::WithDelegator);
    GateView::MonsterCircleDead->Load();
    // Three anchors give the valid circle indices 0 to 2; index 3 in the cases below lies just
    // past the end.
    for (int i = 0; i < 3; ++i)
        view_->ArenaDeadEnemyCircleContents.push_back(sceneNode->CreateChild("Anchor" + std::to_string(i)));
    sceneNode->SetActive(true);
    h.StepFrames(2);
    ASSERT_TRUE(GateView::MonsterCircleDead->Loaded);
    AbstractBattleViewEvent::GenerateArenaEnemyDeadCircleEvent.Invoke();
    // Writes one character per anchor: '-' for no circle, '.' for a hidden circle and 'o' for a
    // shown one. Three hidden circles read "...".
    auto shown = [&] {
        std::string marks;
        for (const engine::NodeRef& anchor : view_->ArenaDeadEnemyCircleContents) {
            engine::Node* circle = anchor->ChildCount() ? anchor->Child(0) : nullptr;
            marks += !circle ? '-' : circle->ActiveSelf() ? 'o' : '.';
        }
        return marks;
    };
    EXPECT_EQ(shown(), "...");

    struct Case {
        const char* name;
        FightType type;
        int32_t index;
        const char* after;
    };
    // The cases build on one another, so their order matters. The first two leave all circles
    // hidden, the arena case shows circle 1 (".o."), and the alliance war case adds circle 0 to it
    // ("oo.").
    const Case cases[] = {
        {"campaign fight", FightType::Pve, 1, "..."},
        {"arena, beyond the circles", FightType::Arena, 3, "..."},
        {"arena", FightType::Arena, 1, ".o."},
        {"alliance war", FightType::Gvg, 0, "oo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fight type is written straight into the fight data, since the circles depend on it
        // and no battle needs to be started.
        AbstractBattleCommand::FightData().FightType = c.type;
        MonsterView::EnemyDeadEvent.Invoke(c.index);
        EXPECT_EQ(shown(), c.after);
    }

    sceneNode->SetActive(false);
    h.Step();
    EXPECT_EQ(shown(), "---") << "every circle went back to the pool";
}

TEST_F(BattleSceneViewTest, ALaterDisablingUndoesTheBattlesStateAndStopsTheStart) {
    std::vector<bool> tutorialFlags;
    BattleFeatureHooks::SetIsTutorialBattle = [&](bool value) { tutorialFlags.push_back(value); };
    std::vector<bool> enableEvents;
    // Subscribed after the start-up round in SetUp, so the list holds just what this test causes:
    // a single false from the disabling and nothing from the enabling.
    auto subscription = BattleSceneView::EnableEvent.Subscribe([&](bool value) { enableEvents.push_back(value); });
    // Team and waves are complete, so missing data cannot be the reason that no set-up follows at
    // the end.
    CommonData::InBattleTeam = Team({{"0", "h_red"}}, {{"0", "t_red"}});
    PveFightCommand::StageEnemies = testsupport::OneWave();
    BattleFixture::Reset();
    sceneNode->SetActive(true);
    h.Step();
    // At this moment the start is still waiting for fight data, which is the state the disabling
    // has to end.
    sceneNode->SetActive(false);
    h.Step();
    EXPECT_EQ(tutorialFlags, std::vector<bool>{false});
    EXPECT_EQ(enableEvents, std::vector<bool>{false});
    // Neither the stopped start nor the unbound handler takes fight data now.
    BattleSceneView::SetFightDataAction.Invoke(testsupport::kStage, FightType::Pve, {}, testsupport::kBattleView);
    EXPECT_FALSE(RunUntilSetUp(60));
}

// ---- Tutorial battle.

// The tutorial's scripted board, row by row from the top: no line stands, and swapping the third and fourth
// pawns of the top row makes one.
const std::vector<std::vector<int32_t>> kTutorialBoard{
    {1, 1, 2, 1, 3, 4, 5}, {3, 4, 5, 2, 4, 5, 1}, {1, 2, 3, 4, 5, 1, 2}, {4, 5, 1, 3, 2, 3, 4}, {2, 3, 4, 5, 1, 2, 3}};

// The scene takes stage, heroes, troops and board from the tutorial's hooks and settings, although
// a campaign team, waves and seed are present. Those differ from the expected values, so any
// mix-up is visible.
TEST_F(BattleSceneViewTest, ATutorialBattleStartsItselfOnItsScriptedBoard) {
    constexpr const char* kTutorial = "tutorial_first_battle";
    // The scripted board is named after the tutorial's stage.
    Json grid = Json::array();
    // The five rows of seven are laid end to end into 35 colours, top row first, the same order in
    // which the expected cells are built later.
    for (const auto& row : kTutorialBoard)
        for (int32_t colour : row) grid.push_back(colour);
    // The tutorial stage's waves are drawn from its battle view: a boss wave of three fixed monsters.
    Json view = testsupport::BattleViewRow(
        testsupport::kBattleView, 1, Json::array(), Json::array(),
        Json{{"formation", testsupport::kFormation},
             {"enemy_id", {testsupport::kNormalMonster, testsupport::kEliteMonster, testsupport::kBossMonster}},
             {"weight", 1}});
    // This row is built from scratch, so the map keys and the tint have to be set again as in
    // SetUp.
    view["bg_top"] = kTop;
    view["bg_bottom"] = kBottom;
    view["bg_tint"] = "336699";
    fixture.Add("BattleView", view);
    // The id equals what the TutorialStageId hook returns; that is how the scene finds this board.
    fixture.Add("PawnBoard", Json{{"id", testsupport::kStage},
                                  {"name", "tutorial"},
                                  {"default_pawns", Json::array({grid})},
                                  {"default_pawn_types", Json::array()},
                                  {"pawn_rate", Json::array({0.2, 0.4, 0.6, 0.8, 1.0})}});
    // The rows above were added after the load in SetUp and need this second one to be seen.
    fixture.Load();
    // Two heroes and two troops are listed, so positions 0 and 1 are filled and the remaining
    // three stay empty.
    fixture.setting.TutorialBattleHeroDic.insert_or_assign(
        kTutorial, std::vector<std::string>{testsupport::kRedHero, testsupport::kBlueHero});
    fixture.setting.TutorialBattleTroopDic.insert_or_assign(
        kTutorial, std::vector<std::string>{testsupport::kRedTroop, testsupport::kBlueTroop});

    // The two hooks share this variable, so a false written by the scene is also what it reads
    // back afterwards.
    bool tutorialBattle = true;
    std::vector<bool> tutorialFlags;
    BattleFeatureHooks::IsTutorialBattle = [&] { return tutorialBattle; };
    BattleFeatureHooks::SetIsTutorialBattle = [&](bool value) {
        tutorialFlags.push_back(value);
        tutorialBattle = value;
    };
    BattleFeatureHooks::CurrentTutorialId = [&] { return std::string(kTutorial); };
    BattleFeatureHooks::TutorialStageId = [] { return std::string(testsupport::kStage); };
    // A campaign team stands ready: the tutorial must not take it.
    CommonData::InBattleTeam = Team({{"0", "h_green"}}, {{"0", "t_green"}});
    PveFightCommand::StageEnemies = testsupport::OneWave();
    // Set to a value other than 0, because the tutorial's seed is expected to be 0 and a leftover
    // campaign seed must be noticeable.
    PveFightCommand::BattleRandomSeed = 777;
    BattleFixture::Reset();

    // No fight data is handed over: the tutorial starts by itself.
    sceneNode->SetActive(true);
    // Allows ten times the usual number of frames, as the tutorial has to get through its own
    // start without a hand-over.
    ASSERT_TRUE(RunUntilSetUp(300));
    EXPECT_FALSE(network->CanSuspend());
    EXPECT_EQ(network->PendingRequestCount(), 0u) << "the tutorial battle sends nothing to the server";

    // Each cell reads "type:colour". All pawns are of the normal type, so the cells differ in
    // colour alone, beginning with 1, 1, 2, 1.
    std::vector<std::string> expectedCells;
    for (const auto& row : kTutorialBoard)
        for (int32_t colour : row)
            expectedCells.push_back(std::to_string(static_cast<int32_t>(GdsEnumPawnType::Normal)) + ":" +
                                    std::to_string(colour));
    EXPECT_EQ(BattleFixture::BoardCells(), expectedCells);
    EXPECT_EQ(BattleFixture::Fight().StageId, testsupport::kStage);

    // Taken after the board and stage checks, because rebuilding the command installs a battle
    // again and those checks should see the one the scene started.
    std::unique_ptr<GateInitCommand> setUp = AppliedSetUp();
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->Seed(), 0);
    EXPECT_EQ(setUp->FightType(), FightType::Pve);
    EXPECT_EQ(setUp->ModesDataId(), testsupport::kMode);
    // Level 1 shows that the heroes come from the tutorial settings: the user's own red and blue
    // heroes are at levels 11 and 12.
    EXPECT_EQ(Slots(setUp->HeroInfos()),
              (std::vector<std::string>{"hero_red/1", "hero_blue/1", "-", "-", "-"}));
    EXPECT_EQ(Slots(setUp->TroopInfos()),
              (std::vector<std::string>{"troop_red/1", "troop_blue/1", "-", "-", "-"}));
    // The item slots stay empty even though the user holds two healing items.
    for (const auto& item : setUp->ItemInfos()) EXPECT_EQ(item, nullptr);
    EXPECT_FALSE(setUp->SpecialRule().has_value());
    EXPECT_FALSE(setUp->AbGroups().has_value());
    EXPECT_TRUE(tutorialFlags.empty()) << "the flag stays set while the tutorial battle runs";

    // Closing the scene ends the tutorial battle.
    sceneNode->SetActive(false);
    h.Step();
    // Exactly one false is expected, written when the scene closes; the list was still empty while
    // the battle ran.
    EXPECT_EQ(tutorialFlags, std::vector<bool>{false});
}

}  // namespace
