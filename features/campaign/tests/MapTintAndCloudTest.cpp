// The map background's difficulty tint, the road art and the cloud shadow on the engine harness: a map scene
// with a real province view of season 1, background sprites under the tint controller, and the difficulty
// choice sent to the loopback game server.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/campaign/commands/SaveSeasonDifficultyCommand.h"
#include "features/campaign/map/CloudShadowView.h"
#include "features/campaign/map/MapBackgroundTintController.h"
#include "features/campaign/map/MapCamera.h"
#include "features/campaign/map/ProvinceModelView.h"
#include "features/campaign/map/ProvinceView.h"
#include "features/campaign/map/StageResourceConfig.h"
#include "features/campaign/tests/CampaignFixture.h"
#include "features/hud/HudView.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/render/Renderers.h"
#include "startup/boot/BootTypes.h"
#include "startup/boot/SceneController.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/TestData.h"

namespace map_tint_and_cloud_test {

namespace {

using namespace campaign_test;

// Each channel of this start colour differs from both white and orange, so a sprite left untouched
// cannot pass for a tinted one. The alpha of 0.5 matters too: both targets have alpha 1, so alpha
// rises in every case and can measure progress.
const engine::Color kGrey{0.2f, 0.2f, 0.2f, 0.5f};
const engine::Color kWhite{1, 1, 1, 1};
// FF8800 read as hex pairs: FF gives 1, 88 is 136 and gives 136/255, 00 gives 0. The text has no
// alpha pair, and full alpha is expected.
const engine::Color kOrange{1, 136.0f / 255, 0, 1};

// Every stage of p1 won in Easy: the next stage is the first of province 2.
constexpr const char* kP1Won = R"("stages": {
    "s1": {"id": "s1", "stars": {"easy": 7}, "defaulted": 1},
    "s2": {"id": "s2", "stars": {"easy": 7}, "defaulted": 1},
    "s3": {"id": "s3", "stars": {"easy": 1}, "defaulted": 1}})";

// The tolerance absorbs float rounding from the tween but is far below one hex step of 1/255,
// about 0.0039, so a tint wrong by a single step still fails.
void ExpectColour(const engine::Color& actual, const engine::Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4) << what;
}

// Adds a map scene and one season to the campaign server fixture. The raw pointers below refer to
// objects the engine owns: they go stale once a test destroys the background or the road, and the
// next AddBackground sets them again.
class MapTintAndCloudTest : public CampaignServerFixture {
protected:
    // The base set-up runs first because the season row and the scene build on it. The row has to
    // be in the data before Load reads it.
    void SetUp() override {
        CampaignServerFixture::SetUp();
        // Hard tints orange; the Normal tint does not parse; Easy has no entry.
        Json season = testsupport::SeasonRow("1", {"p1", "p2", "p3"});
        // The row holds the difficulty list as JSON text, not as a nested array, hence the dump.
        // Entry 2 is the one the tests reach with "Hard" and entry 1 the one they reach with
        // "Normal".
        season["multi_difficulty"] =
            Json::array({{{"difficulty", 2}, {"map_tint", "FF8800"}}, {{"difficulty", 1}, {"map_tint", "GG8800"}}})
                .dump();
        data.Add("Season", season);
        data.Load();
        scene = h.Engine().CreateScene("Map");
        h.Engine().SetActiveScene("Map");
    }
    // These statics outlive the scene and would carry over into the next test of the same process.
    // A background hook left set, for instance, could break the check that the win path is empty
    // before a scene configures it.
    void TearDown() override {
        ProvinceView::ResetStaticFields();
        HudView::ResetStaticFields();
        SceneController::ProvinceViewCameraEvent = nullptr;
        BattleFeatureHooks::StageWinBgPath = nullptr;
        BattleFeatureHooks::StageDefeatBgPath = nullptr;
        MapCamera::ResetStaticFields();
        CampaignServerFixture::TearDown();
    }

    // A province view of season 1, province 1, as the scene places it.
    void AddProvince() {
        engine::Node* node = scene->CreateRoot("Province1");
        // The node stays inactive while the fields are filled in, so the view first becomes active
        // with its season and province already set.
        node->SetActive(false);
        auto* view = node->AddComponent<ProvinceView>();
        view->Season = 1;
        view->Province = 1;
        node->SetActive(true);
    }
    // Two background sprites, a child without a renderer and a sprite one level further down, all grey.
    MapBackgroundTintController* AddBackground() {
        // The node is kept in the member as well, so that a test can destroy the whole background
        // later.
        engine::Node* root = background = scene->CreateRoot("Background");
        root->SetActive(false);
        sea = root->CreateChild("Sea")->AddComponent<engine::SpriteRenderer>();
        // This local hides the member of the same name, which is why the sprite is stored through
        // this->land.
        engine::Node* land = root->CreateChild("Land");
        this->land = land->AddComponent<engine::SpriteRenderer>();
        detail = land->CreateChild("Detail")->AddComponent<engine::SpriteRenderer>();
        // A direct child without a sprite renderer: the controller has to pass over it without
        // failing.
        root->CreateChild("Label");
        for (engine::SpriteRenderer* sprite : {sea, this->land, detail}) sprite->color = kGrey;
        // The road is a root of its own, not a child of the background, so destroying the
        // background leaves it behind and tests remove it separately.
        road = scene->CreateRoot("Road");
        auto* tint = root->AddComponent<MapBackgroundTintController>();
        tint->RoadRoot = road;
        // Activated last, when the sprites are grey and RoadRoot is set, so the controller's first
        // refresh finds everything in place.
        root->SetActive(true);
        return tint;
    }

    engine::Scene* scene = nullptr;
    engine::SpriteRenderer* sea = nullptr;
    engine::SpriteRenderer* land = nullptr;
    engine::SpriteRenderer* detail = nullptr;
    engine::Node* road = nullptr;
    engine::Node* background = nullptr;
};

// Checks first that nothing is tinted without a province view, then runs every choice against a
// fresh grey background, looking once midway and once after the end.
TEST_F(MapTintAndCloudTest, TheBackgroundTakesTheTintOfTheChosenDifficultyOverOneSecond) {
    struct Case {
        const char* what;
        const char* members;
        engine::Color colour;
    };
    // The choice is stored per season id. The last case chooses Hard for season 2 while the view
    // shows season 1, so it must end white like the case with no choice.
    const Case cases[] = {
        {"Hard: FF8800", R"("selected_season_difficulty": {"1": "Hard"})", kOrange},
        {"Normal: a tint that does not parse", R"("selected_season_difficulty": {"1": "Normal"})", kWhite},
        {"Easy: no extra-difficulty entry", R"("selected_season_difficulty": {"1": "Easy"})", kWhite},
        {"no choice", "", kWhite},
        {"another season's choice", R"("selected_season_difficulty": {"2": "Hard"})", kWhite},
    };
    // Hard is chosen here, so a grey result can only come from the absent province view and not
    // from a lack of tint.
    Player(R"("selected_season_difficulty": {"1": "Hard"})");
    AddBackground();
    h.StepSeconds(1.2);
    ExpectColour(sea->color, kGrey, "no province view: nothing happens");
    // Both roots go, and the step gives the engine a frame to finish with them before a new
    // background is built.
    h.Engine().Destroy(background);
    h.Engine().Destroy(road);
    h.Step();

    AddProvince();
    for (const Case& c : cases) {
        Player(c.members);
        AddBackground();
        h.StepSeconds(0.5);
        // Halfway through the second, alpha must have left 0.5 and not yet reached 1. The bounds
        // of 0.55 and 0.99 are wide, so the check does not depend on the exact easing curve; a
        // linear one would stand near 0.75.
        EXPECT_GT(sea->color.a, kGrey.a + 0.05f) << c.what << ": under way";
        EXPECT_LT(sea->color.a, 1.0f - 0.01f) << c.what << ": under way";
        // Completes the second and adds two frames, so that a tween started a frame late or ending
        // on a rounded step is still finished.
        h.StepSeconds(0.5 + 2 * testsupport::EngineHarness::kFrame);
        ExpectColour(sea->color, c.colour, c.what);
        ExpectColour(land->color, c.colour, c.what);
        ExpectColour(detail->color, kGrey, std::string(c.what) + ": only direct children");
        h.Engine().Destroy(background);
        h.Engine().Destroy(road);
        h.Step();
    }
}

TEST_F(MapTintAndCloudTest, ASavedDifficultyRetintsWhileTheControllerIsEnabled) {
    // No selected difficulty is stored yet, so the first tint runs to white and the later orange
    // can only come from the save.
    Player(R"("extra_difficulty": {"1": {"Normal": true, "Hard": true}})");
    AddProvince();
    MapBackgroundTintController* tint = AddBackground();
    h.StepSeconds(1.1);
    ExpectColour(sea->color, kWhite, "no choice yet");

    auto save = std::make_shared<SaveSeasonDifficultyCommand>(1000, user, "1", Mode::Hard);
    // Executed directly, not through Run, so the colour can be looked at before the server's
    // answer is awaited.
    save->Execute();
    h.StepFrames(3);
    // Green falls from 1 towards 136/255, about 0.53. A value under 0.99 after three frames shows
    // that the new tween has begun, not that it is done.
    EXPECT_LT(sea->color.g, 0.99f) << "the local check re-tints before the reply";
    UntilAnswered(1);
    h.StepSeconds(1.1);
    ExpectColour(sea->color, kOrange, "after the reply");

    tint->SetEnabled(false);
    // The stored choice changes while the controller is off. Orange must stay, and the change is
    // picked up only by the enabling below.
    Run(std::make_shared<SaveSeasonDifficultyCommand>(1000, user, "1", Mode::Normal));
    h.StepSeconds(1.1);
    ExpectColour(sea->color, kOrange, "a disabled controller does not listen");
    tint->SetEnabled(true);
    h.StepSeconds(1.1);
    ExpectColour(sea->color, kWhite, "enabling refreshes: Normal's tint does not parse");
}

TEST_F(MapTintAndCloudTest, TheRoadAndTheCloudShowOnlyWhileNoProvinceIsFocused) {
    Player(kP1Won);
    AddProvince();
    AddBackground();
    engine::Node* clouds = scene->CreateRoot("Clouds");
    // Inactive until its list is filled, for the same reason as the province and the background.
    clouds->SetActive(false);
    auto* cloud = clouds->AddComponent<CloudShadowView>();
    std::vector<engine::Node*> shadows;
    // Four shadows for three provinces: the list is indexed by province number, so entry 0 belongs
    // to no province and entry 2 to province 2.
    for (int i = 0; i < 4; ++i) {
        shadows.push_back(clouds->CreateChild("Cloud" + std::to_string(i)));
        cloud->CloudShadows.emplace_back(shadows.back());
    }
    clouds->SetActive(true);
    h.StepFrames(2);
    // Reads each node's own active flag, so the result does not depend on the state of the parent.
    auto shown = [&] {
        std::vector<bool> active;
        for (engine::Node* shadow : shadows) active.push_back(shadow->ActiveSelf());
        return active;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false})) << "over province 2";
    EXPECT_TRUE(road->ActiveSelf());

    // With a province focused every shadow is hidden, including the one over the next stage, and
    // the road goes with them.
    ProvinceModelView::SetFocusIndex(1, 1);
    h.StepFrames(2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(road->ActiveSelf()) << "the province refresh hides the road";

    // Dropping the focus must restore the earlier picture: entry 2 is chosen again because the
    // player's progress has not changed.
    ProvinceModelView::SetNotFocus();
    h.StepFrames(2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(road->ActiveSelf());
}

TEST_F(MapTintAndCloudTest, TheSceneSetsTheMapComponentsAndTheBattleReadsTheResultBackgroundsFromIt) {
    EXPECT_EQ(BattleFeatureHooks::WinBgPath(), "") << "no scene configuration yet";
    // Set before the scene is made, since the expected zoom size below is worked out from this
    // width and height.
    h.Engine().GetApplication().SetScreenSize(1080, 1920);
    // Builds a reference by node path. A path such as "Camera#engine::Camera" names a component on
    // that node, while "Road" alone names the node itself.
    auto ref = [](const std::string& path) { return Json{{"ref", path}}; };
    Json resources = Json::object();
    // Each field gets a value made from its own name, so two fields swapped in the registration
    // would show up in the checks below.
    for (const char* field :
         {"StageFullStarPath", "StageEmptyStarPath", "StageWinBgPath", "StageDefeatBgPath",
          "ChallengeBattleStageNormalPath", "ChallengeBattleStageElitePath", "ChallengeBattleStageBossPath"})
        resources[field] = std::string("Stage/") + field;
    // This local JSON hides the fixture's scene pointer for the rest of the test. Background
    // refers to Road, which comes after it among the children, so the test also covers a reference
    // to a node further on.
    const Json scene = {
        {"format", "template/1"},
        {"root",
         {{"name", "MapScene"},
          {"children",
           Json::array({{{"name", "Camera"},
                         {"components",
                          {{{"type", "engine::Camera"}},
                           {{"type", "engine::TouchCameraController"},
                            {"fields",
                             {{"boundaryMin", {{"x", -20}, {"y", -15}}},
                              {"boundaryMax", {{"x", 20}, {"y", 15}}},
                              {"camOverdragMargin", 2}}}},
                           {{"type", "engine::TouchInputController"}}}}},
                        {{"name", "CameraScript"},
                         {"components",
                          {{{"type", "MapCamera"},
                            {"fields",
                             {{"Camera", ref("Camera#engine::Camera")},
                              {"CameraTweenDuration", 0.25},
                              {"MinWidthCameraSize", 6},
                              {"MinHeightCameraSize", 8}}}}}}},
                        {{"name", "Clouds"},
                         {"components",
                          {{{"type", "CloudShadowView"},
                            {"fields", {{"CloudShadows", {ref("Clouds/C0"), ref("Clouds/C1"), ref("Clouds/C2")}}}}}}},
                         {"children", {{{"name", "C0"}}, {{"name", "C1"}}, {{"name", "C2"}}}}},
                        {{"name", "Background"},
                         {"components",
                          {{{"type", "MapBackgroundTintController"},
                            {"fields",
                             {{"OriginColor", {{"r", 0.5}, {"g", 1}, {"b", 1}, {"a", 1}}},
                              {"ColorTransDuration", 0.5},
                              {"RoadRoot", ref("Road")}}}}}}},
                        {{"name", "Road"}},
                        {{"name", "Resources"},
                         {"components", {{{"type", "StageResourceConfig"}, {"fields", resources}}}}}})}}}};
    Player();
    auto made = engine::Template::Parse(scene.dump(), "MapScene");
    engine::Node* root = h.Engine().Instantiate(*made);
    h.Step();

    const auto* camera = root->Find("CameraScript")->GetComponent<MapCamera>();
    EXPECT_FLOAT_EQ(camera->CameraTweenDuration, 0.25f);
    // The width rule decides here: 6 / 1080 * 1920 is about 10.67, more than the minimum height
    // size of 8.
    EXPECT_NEAR(camera->ProvinceZoomSize(), 6.0f / 1080 * 1920, 1e-4);
    // The overdrag margin of 2 narrows the boundary on each side: x is held to 20 - 2 = 18 and y
    // to -15 + 2 = -13.
    const engine::Vector2 limited = camera->GetLimitPos({100, -100});
    EXPECT_FLOAT_EQ(limited.x, 18);
    EXPECT_FLOAT_EQ(limited.y, -13);
    EXPECT_EQ(root->Find("Clouds")->GetComponent<CloudShadowView>()->CloudShadows.size(), 3u);
    const auto* tint = root->Find("Background")->GetComponent<MapBackgroundTintController>();
    EXPECT_FLOAT_EQ(tint->OriginColor.r, 0.5f);
    EXPECT_FLOAT_EQ(tint->ColorTransDuration, 0.5f);
    EXPECT_EQ(tint->RoadRoot.Get(), root->Find("Road"));

    const StageResourceConfig* config = StageResourceConfig::Instance();
    // Asserted, not merely expected, because the lines below read through the pointer.
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->StageFullStarPath, "Stage/StageFullStarPath");
    EXPECT_EQ(config->StageEmptyStarPath, "Stage/StageEmptyStarPath");
    EXPECT_EQ(config->ChallengeBattleStageNormalPath, "Stage/ChallengeBattleStageNormalPath");
    EXPECT_EQ(config->ChallengeBattleStageElitePath, "Stage/ChallengeBattleStageElitePath");
    EXPECT_EQ(config->ChallengeBattleStageBossPath, "Stage/ChallengeBattleStageBossPath");
    EXPECT_EQ(BattleFeatureHooks::WinBgPath(), "Stage/StageWinBgPath");
    EXPECT_EQ(BattleFeatureHooks::DefeatBgPath(), "Stage/StageDefeatBgPath");

    // Once the scene is destroyed and a frame has passed, the instance must be gone and the
    // battle's path must fall back to empty, not to the last scene's value.
    h.Engine().Destroy(root);
    h.Step();
    EXPECT_EQ(StageResourceConfig::Instance(), nullptr);
    EXPECT_EQ(BattleFeatureHooks::WinBgPath(), "") << "the scene is gone";
}

TEST_F(MapTintAndCloudTest, TheSampleMapSceneCarriesTheCameraTheCloudsTheTintAndTheStageResources) {
    // The sample scene names its component types as text, so both sets of types are registered
    // before it is instantiated.
    RegisterBootTypes();
    RegisterFoundationComponentTypes();
    Player(kP1Won);
    auto made = engine::Template::Parse(testsupport::ReadTestFile("content/sample/catalogue/Scenes/Map.json"), "Map");
    engine::Node* root = h.Engine().Instantiate(*made);
    h.StepFrames(2);
    // The scene's root hides itself until the scene controller switches to the map, as it does here.
    root->SetActive(true);
    h.StepFrames(2);

    engine::Node* cameraNode = root->Find("MapCamera");
    const auto* camera = cameraNode->GetComponent<MapCamera>();
    ASSERT_NE(camera, nullptr);
    // The script and the engine camera sit on the same node here, and the reference must resolve
    // to exactly that component.
    EXPECT_EQ(camera->Camera.Get(), cameraNode->GetComponent<engine::Camera>());
    EXPECT_NE(cameraNode->GetComponent<engine::TouchCameraController>(), nullptr);
    EXPECT_NE(cameraNode->GetComponent<engine::TouchInputController>(), nullptr);
    EXPECT_GE(camera->ProvinceZoomSize(), camera->MinHeightCameraSize);

    const auto* cloud = root->Find("Clouds")->GetComponent<CloudShadowView>();
    // Asserted so that the indexes 1 and 2 used below are known to exist once the sample has its
    // provinces.
    ASSERT_EQ(cloud->CloudShadows.size(), ProvinceView::ProvinceViews.size() + 1) << "one per province, and 0";
    EXPECT_TRUE(cloud->CloudShadows[2]->ActiveSelf()) << "the next stage lies in province 2";
    EXPECT_FALSE(cloud->CloudShadows[1]->ActiveSelf());
    EXPECT_NE(root->Find("Background")->GetComponent<MapBackgroundTintController>()->RoadRoot.Get(), nullptr);

    const StageResourceConfig* config = StageResourceConfig::Instance();
    ASSERT_NE(config, nullptr);
    // The sample's paths are content that may change, so only their presence is checked.
    for (const std::string* address : {&config->StageFullStarPath, &config->StageEmptyStarPath, &config->StageWinBgPath,
                                       &config->StageDefeatBgPath, &config->ChallengeBattleStageNormalPath,
                                       &config->ChallengeBattleStageElitePath, &config->ChallengeBattleStageBossPath})
        EXPECT_FALSE(address->empty());
}

}  // namespace

}  // namespace map_tint_and_cloud_test
