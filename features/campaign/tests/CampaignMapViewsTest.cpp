// The campaign map's province and plot views on the engine harness: a map scene loaded beside the UI with
// province views placed as the scene sets them, plot and path templates taken from the object pool, taps
// injected by path through the scene's collider raycaster, and "StageDetailPage" and "Drama" on recording
// screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/campaign/map/PlotPathView.h"
#include "features/campaign/map/PlotView.h"
#include "features/campaign/map/ProvinceView.h"
#include "features/campaign/story/StoryLineListener.h"
#include "features/campaign/story/StoryLineRegistration.h"
#include "features/campaign/tests/CampaignFixture.h"
#include "features/hud/HudView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "foundation/ResourceUnit.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/Clickable.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/BootTypes.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/JumpTargets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/StoryParams.h"
#include "ui/respond/RespondFeatureHooks.h"

namespace campaign_map_views_test {

namespace {

using namespace campaign_test;
using Json = nlohmann::ordered_json;

// Both names serve twice, as keys of the content that SetUp or UseSampleMap stores and as the
// addresses that OpenMap loads. The two uses have to agree or the resources never arrive.
constexpr const char* kPlotTemplate = "Map/Templates/Plot";
constexpr const char* kPathTemplate = "Map/Templates/PlotPath";

// Builds one node of the template JSON. Callers wrap a single component in Json::array, because a
// braced list holding one JSON value may be taken as that value instead of an array of one.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// Works on a copy and replaces the whole rect, so only the position is set. Inside the fixture
// class the method At hides this function, and OpenMap therefore writes the camera's rect
// directly.
Json At(Json node, float x, float y) {
    node["rect"] = {{"anchoredPosition", {x, y, 0}}};
    return node;
}
Json Sprite() { return {{"type", "engine::SpriteRenderer"}}; }
Json TextMesh() { return {{"type", "engine::TextMesh"}}; }
// A square tap area with the given edge. Injected taps reach a node through its collider, so the
// sizes and places used below keep the areas of one province apart.
Json Box(float size) { return {{"type", "engine::BoxCollider2D"}, {"fields", {{"size", {{"x", size}, {"y", size}}}}}}; }
// A reference names a node by path, or a component on it after "#". With nothing before the "#" it
// means the root itself, and a leading "$" refers to a node's id instead of its path.
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Template(Json root) { return {{"format", "template/1"}, {"root", std::move(root)}}; }

// The plot template: a tap area on its root, the two kinds with their three state looks, the number and the
// star counter.
std::string PlotTemplate() {
    // The keys are the field names of PlotView, and each path has to match a child built below.
    Json fields = {{"NumberText", Ref("Number#engine::AdvancedText")},
                   {"CompleteTextColor", {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}}},
                   {"NowTextColor", {{"r", 1}, {"g", 1}, {"b", 1}, {"a", 1}}},
                   {"NormalNode", Ref("Normal")},
                   {"EliteNode", Ref("Elite")},
                   {"Clickable", Ref("#Clickable")},
                   {"NumberNormalBg", Ref("Counter/NormalBg")},
                   {"NumberFullBg", Ref("Counter/FullBg")},
                   {"NormalStarText", Ref("Counter/NormalStar#engine::TextMesh")},
                   {"FullStarText", Ref("Counter/FullStar#engine::TextMesh")}};
    Json children = {Node("Number", {{{"type", "engine::AdvancedText"}}}), Node("Normal", Json::array({Sprite()})),
                     Node("Elite", Json::array({Sprite()}))};
    // Adds six looks, PveNormalLocked to PveEliteCompleted. Field and node share one name, so a
    // single string both creates the child and refers to it.
    for (const char* kind : {"Normal", "Elite"})
        for (const char* state : {"Locked", "Now", "Completed"}) {
            const std::string name = std::string("Pve") + kind + state;
            fields[name] = Ref(name);
            children.push_back(Node(name, Json::array({Sprite()})));
        }
    // The counter's four parts sit under one parent, which lets a test check through
    // NumberNormalBg's parent that the whole counter is hidden.
    children.push_back(
        Node("Counter", Json::array(),
             {Node("NormalBg", Json::array({Sprite()})), Node("FullBg", Json::array({Sprite()})),
              Node("NormalStar", Json::array({TextMesh()})), Node("FullStar", Json::array({TextMesh()}))}));
    // The tap area of 0.8 is well below the distance of 2 between neighbouring plots, so a tap on
    // one plot cannot hit the next.
    return Template(
               Node("Plot", {Box(0.8f), {{"type", "Clickable"}}, {{"type", "PlotView"}, {"fields", fields}}}, children))
        .dump();
}

// The marker has two looks, one for a reachable stage and one for a locked one, and the tests
// check that exactly one of them is active.
std::string PathTemplate() {
    return Template(Node("PlotPath",
                         {{{"type", "PlotPathView"},
                           {"fields", {{"AvailableNode", Ref("Available")}, {"InavailableNode", Ref("Inavailable")}}}}},
                         {Node("Available", Json::array({Sprite()})), Node("Inavailable", Json::array({Sprite()}))}))
        .dump();
}

// One entry of a province's plot list: the stage's position in the province, counted from 1, and
// the place relative to the province view.
struct PlotPlace {
    int32_t index;
    float x;
    float y;
};

// A province view at (x, y) whose tap area lies below left of its plots and whose chest bubble lies below right.
Json ProvinceNode(int32_t province, float x, float y, const std::vector<PlotPlace>& plots) {
    // The prefix is written as it appears in references, for example "$p2". The ids themselves
    // carry no "$", so the lambda below cuts it off and "$p2Plots" finds the node with the id
    // "p2Plots". The province number keeps the ids of the three views distinct within one scene.
    const std::string p = "$p" + std::to_string(province);
    auto id = [&](Json node, const std::string& name) {
        node["id"] = p.substr(1) + name;
        return node;
    };
    Json plotData = Json::array();
    for (const PlotPlace& plot : plots)
        plotData.push_back({{"Index", plot.index}, {"PlotEnum", 0}, {"Position", {{"x", plot.x}, {"y", plot.y}}}});
    // The serialized fields of ProvinceView. InProgress and Complete are each referred to twice,
    // once as a node to show or hide and once as the renderer that takes the illustration.
    Json fields = {{"Season", 1},
                   {"Province", province},
                   {"PlotData", plotData},
                   {"PlotRoot", Ref(p + "Plots")},
                   {"PlotPathRoot", Ref(p + "Paths")},
                   {"ProvinceButton", Ref(p + "Button#Clickable")},
                   {"ChestBubbleButton", Ref(p + "Bubble#Clickable")},
                   {"ProvinceInfoRoot", Ref(p + "Info")},
                   {"ProvinceInfoInProgressRoot", Ref(p + "InProgress")},
                   {"ProvinceInfoCompleteRoot", Ref(p + "Complete")},
                   {"ProvinceLockedInfoRoot", Ref(p + "Locked")},
                   {"ProvinceLockedInfoText", Ref(p + "LockedText#engine::TextMesh")},
                   {"MaskNode", Ref(p + "Mask")},
                   {"NumberTextMesh", Ref(p + "Number#engine::TextMesh")},
                   {"NameTextMesh", Ref(p + "Name#engine::TextMesh")},
                   {"ProvinceIllustrationInprogress", Ref(p + "InProgress#engine::SpriteRenderer")},
                   {"ProvinceIllustrationComplete", Ref(p + "Complete#engine::SpriteRenderer")},
                   {"StarNormalBg", Ref(p + "StarNormal")},
                   {"StarFullBg", Ref(p + "StarFull")},
                   {"StarProgressText", Ref(p + "StarText#engine::TextMesh")},
                   {"StarChestBubble", Ref(p + "Bubble")}};
    // Parts that a field refers to get an id. "Stars" has none because no field names it; the
    // tests reach it by path.
    Json info = id(Node("Info", Json::array(),
                        {id(Node("InProgress", Json::array({Sprite()})), "InProgress"),
                         id(Node("Complete", Json::array({Sprite()})), "Complete"),
                         id(Node("Number", Json::array({TextMesh()})), "Number"),
                         id(Node("Name", Json::array({TextMesh()})), "Name"),
                         Node("Stars", Json::array(),
                              {id(Node("StarNormal", Json::array({Sprite()})), "StarNormal"),
                               id(Node("StarFull", Json::array({Sprite()})), "StarFull"),
                               id(Node("StarText", Json::array({TextMesh()})), "StarText")})}),
                   "Info");
    // Button spans -2 to -1 on both axes and Bubble lies around (1, -1.5), so neither overlaps the
    // plots, which start at (0, 0).
    Json children = {
        info,
        id(At(Node("Button", {Box(1), {{"type", "Clickable"}}}), -1.5f, -1.5f), "Button"),
        id(At(Node("Bubble", {Box(0.6f), {{"type", "Clickable"}}, Sprite()}), 1.0f, -1.5f), "Bubble"),
        id(Node("Locked", Json::array(),
                Json::array({id(Node("LockedText", Json::array({TextMesh()})), "LockedText")})),
           "Locked"),
        id(Node("Mask", Json::array({Sprite()})), "Mask"),
        id(Node("Plots"), "Plots"),
        id(Node("Paths"), "Paths"),
    };
    return At(Node("P" + std::to_string(province), {{{"type", "ProvinceView"}, {"fields", fields}}}, children), x, y);
}

// Season 1 of the provinces p1 (s1 s2 s8 s3), p2 (s4 s5 s6) and p3 (s7). Stage s8, p1's third, fights a
// battle layout with an empty enemy entry; p1's plot 5 names a stage the province lacks; s7 names a battle
// layout the table lacks.
class CampaignMapViewsTest : public CampaignFixture {
protected:
    // The order matters: statics are cleared first, component types are registered before any
    // template is built from them, and the rows are loaded only after the last one has been added.
    void SetUp() override {
        CampaignFixture::SetUp();
        AssetBundleManager::ResetStaticFields();
        TutorialManager::ResetStaticFields();
        HudView::ResetStaticFields();
        ProvinceView::ResetStaticFields();
        Messenger::ResetStaticFields();
        RegisterStoryLine();
        RegisterFoundationComponentTypes();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui = std::make_unique<testsupport::UiFixture>(h);
        // Only these two screens exist as recorders, so the tests can tell from their names
        // whether the preview or a story was opened.
        ui->AddScreenTemplate(PlotView::StageDetailPage);
        ui->AddScreenTemplate("Drama");
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The addresses equal the "illustration" values that ProvinceRow writes.
        for (const char* sprite : {"Map/p1", "Map/p2", "Map/p3"}) h.Content().Put(sprite, "sprite");
        h.Content().Put(kPlotTemplate, PlotTemplate());
        h.Content().Put(kPathTemplate, PathTemplate());
        // Counts the click sounds. The function captures this fixture, so TearDown has to clear
        // the hook before the fixture is gone.
        StartupHooks::SoundManagerNormalButtonClick = [this] { sounds += 1; };

        // Replaces the fixture's season 1 rows; season 2 (q1: t1) stays.
        data.Add("Season", testsupport::SeasonRow("1", {"p1", "p2", "p3"}));
        // The stage order gives the position: s8 is third, so s3 is reached as stage 4. The chest
        // at 2 Hard stars is within reach of the 4 stars that kP1WonAndTwoOfP2 holds.
        data.Add("Province", ProvinceRow("p1", {"s1", "s2", "s8", "s3"}, R"({"2": [{"star_count": 2}]})"));
        data.Add("Province", ProvinceRow("p2", {"s4", "s5", "s6"}, ""));
        data.Add("Province", ProvinceRow("p3", {"s7"}, ""));
        for (const char* stage : {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"}) {
            const std::string id = stage;
            // Gives s8 the layout with an empty entry and s7 a name for which no row is added; the
            // other stages use "fights".
            Json row = testsupport::StageRow(id, id == "s8" ? "broken" : id == "s7" ? "absent" : "fights");
            row["modes_data"] = Json::array({"me", "mn", "mh", "mt"});
            data.Add("Stage", row);
        }
        data.Add("BattleView", testsupport::BattleLayoutRow("broken", {"m1", ""}));
        Json kingdom = testsupport::PlayerDesignData::KingdomRow("k1", 0, 0);
        kingdom["province_open"] = Json::array({"p1", "p2", "p3"});
        data.Add("Kingdom", kingdom);
        // The only story of the test data. It belongs to the beginning of stage 3 of province 2,
        // so the other plots open their preview without a story.
        data.Add("StoryLine", Json{{"id", "st_s1p2s3"},
                                   {"name", "st_s1p2s3"},
                                   {"place", "s1p2s3_begin"},
                                   {"skip", true},
                                   {"screens", Json::object()}});
        data.Load();
        // The keys are the display names that the base fixture derives from the ids, such as
        // "name_p1".
        testsupport::LoadLanguage({"name_p1=Hills\nname_p2=Marsh\nname_p3=Peaks"});
        AnyDataChangeListener::EnterGameBefore = true;
    }
    // Hooks go first because they may call into objects destroyed below. The two resources and the
    // UI are released before the asset manager's statics are reset, and the base TearDown comes
    // last because it clears the state the rest is built on.
    void TearDown() override {
        StartupHooks::SoundManagerNormalButtonClick = nullptr;
        JumpTargets::Clear();
        RespondFeatureHooks::FirstProvinceViewSeason = nullptr;
        SceneController::ProvinceViewCameraEvent = nullptr;
        ViewHelper::PlotViewResource.reset();
        ViewHelper::PlotPathResource.reset();
        ui.reset();
        TutorialManager::ResetStaticFields();
        HudView::ResetStaticFields();
        ProvinceView::ResetStaticFields();
        Messenger::ResetStaticFields();
        Clickable::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        CampaignFixture::TearDown();
    }

    Json ProvinceRow(const std::string& id, const testsupport::Texts& stages, const std::string& starReward) {
        // An empty reward becomes a null JSON value, for which the base builder leaves the
        // star_reward column out.
        Json row = Province(id, stages, starReward.empty() ? Json() : Json::parse(starReward));
        row["illustration"] = "Map/" + id;
        return row;
    }

    // The player (JSON members), the templates loaded, then the map scene beside the UI and made active, with
    // the story listener in the UI's scene.
    // The map scene, plot and path templates of the sample content instead of the test's own.
    void UseSampleMap() {
        // Has to be called before OpenMap. It overwrites the templates stored by SetUp, and the
        // flag keeps OpenMap from replacing the sample scene with the generated one.
        RegisterBootTypes();
        sampleMap = true;
        h.Content().Put(kPlotTemplate, testsupport::ReadTestFile("content/sample/catalogue/Map/Templates/Plot.json"));
        h.Content().Put(kPathTemplate,
                        testsupport::ReadTestFile("content/sample/catalogue/Map/Templates/PlotPath.json"));
        h.Content().Put("Scenes/Map", testsupport::ReadTestFile("content/sample/catalogue/Scenes/Map.json"));
    }

    // Sets the running player, loads both templates, then loads the map scene and lets its views
    // start. The player has to exist before the scene because the views compute their state from
    // it. An ASSERT that fails in here leaves this method only, as usual for GoogleTest helpers.
    void OpenMap(const std::string& members, const std::string& kingdom = "k1") {
        Player(R"("kingdom_id": ")" + kingdom + "\"" + (members.empty() ? "" : ", " + members));
        ViewHelper::PlotViewResource = std::make_shared<ResourceUnit<engine::Template>>(
            kPlotTemplate, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        ViewHelper::PlotPathResource = std::make_shared<ResourceUnit<engine::Template>>(
            kPathTemplate, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        ViewHelper::PlotViewResource->Load();
        ViewHelper::PlotPathResource->Load();
        // Loading is asynchronous, and a province focused before both templates are there would
        // have nothing to build its plots from.
        ASSERT_TRUE(h.RunUntil(
            [] { return ViewHelper::PlotViewResource->Resource && ViewHelper::PlotPathResource->Resource; }, 20));
        // Made while the UI's scene is still the active one, so the listener does not belong to
        // the map scene and is not unloaded with it.
        h.Engine().ActiveScene()->CreateRoot("StoryLine")->AddComponent<StoryLineListener>();
        // Records every story key that a plot sends. The callback is kept in a member so that it
        // lives as long as the fixture.
        stories = Messenger::Callback<std::string, std::function<void()>>(
            [this](std::string key, std::function<void()>) { storyKeys.push_back(key); });
        Messenger::AddListener<std::string, std::function<void()>>(StoryLineListener::StageBegin, stories);

        // The raycaster on the camera is what turns an injected tap into a hit on a collider in
        // the scene.
        Json camera = Node("Camera", {{{"type", "engine::Camera"}, {"fields", {{"orthographicSize", 10}}}},
                                      {{"type", "engine::Physics2DRaycaster"}}});
        camera["rect"] = {{"anchoredPosition", {0, 0, -10}}};
        // Province 1 lists five plots for four stages, so its plot 5 has no stage. The views stand
        // at (-3, 3), (2, 3) and (-3, -5).
        Json provinces =
            Node("Provinces", {{{"type", "ProvinceController"}}},
                 {ProvinceNode(1, -3, 3, {{1, 0, 0}, {2, 2, 0}, {3, 2, 2}, {4, 0, 2}, {5, 4, 2}}),
                  ProvinceNode(2, 2, 3, {{1, 0, 0}, {2, 2, 0}, {3, 2, 2}}), ProvinceNode(3, -3, -5, {{1, 0, 0}})});
        if (!sampleMap) h.Content().Put("Scenes/Map", Template(Node("Map", Json::array(), {camera, provinces})).dump());
        engine::SceneOperation load = h.Engine().LoadSceneAsync("Map");
        ASSERT_TRUE(h.RunUntil([&] { return load.IsDone(); }, 20));
        ASSERT_FALSE(load.Failed()) << load.Error();
        h.Engine().SetActiveScene("Map");
        // Gives the new views a few frames to start and register themselves in ProvinceViews
        // before a test looks for them.
        h.StepFrames(3);
        // The sample scene's root hides itself until the scene controller switches to the map, as it does here.
        if (sampleMap) {
            for (engine::Node* root : h.Engine().GetScene("Map")->RootNodes()) root->SetActive(true);
            h.StepFrames(3);
        }
    }

    // Searches the static list that the views enter themselves. Its references can be empty, hence
    // the check before the access. The season is not compared, because the views of these maps all
    // belong to season 1.
    ProvinceView* View(int32_t province) {
        for (const auto& ref : ProvinceView::ProvinceViews)
            if (ref && ref->Province == province) return ref.Get();
        return nullptr;
    }
    static std::string P(int32_t province, const std::string& rest) {
        return "Map/Provinces/P" + std::to_string(province) + "/" + rest;
    }
    engine::Node* At(const std::string& path) {
        // Walks the roots because a scene can have several, then cuts the four characters of
        // "Map/" since Find starts below the root.
        for (engine::Node* root : h.Engine().GetScene("Map")->RootNodes())
            if (root->Name() == "Map") return root->Find(path.substr(4));
        return nullptr;
    }
    // Asks for the whole chain of parents, so a node under a hidden parent counts as hidden. A
    // path without a node counts as hidden too.
    bool Shown(const std::string& path) {
        engine::Node* node = At(path);
        return node && node->ActiveInHierarchy();
    }
    // Focuses through the view's own refresh instead of a tap, so it also works for a locked
    // province such as p3. The frames let the layout follow.
    void Focus(int32_t province) {
        View(province)->RefreshViewData();
        h.StepFrames(2);
    }
    // Screens opened since the last call, by name.
    std::vector<std::string> Opened() {
        // Take empties the recorder, so each call reports only what came since the last one. Of
        // entries such as "Drama:SetData" the part before the colon is kept; other lifecycle calls
        // are skipped.
        std::vector<std::string> opened;
        for (const std::string& call : testsupport::LifecycleRecorder::Take())
            if (call.find(":SetData") != std::string::npos) opened.push_back(call.substr(0, call.find(':')));
        return opened;
    }
    // Returns the markers' places relative to their parent, in list order, without z.
    std::vector<engine::Vector2> PathPlaces(ProvinceView* view) {
        std::vector<engine::Vector2> places;
        for (const auto& path : view->PlotPathList) {
            const engine::Vector3 at = path->GetNode()->Rect().LocalPosition();
            places.push_back({at.x, at.y});
        }
        return places;
    }
    std::vector<std::string> PlotNames(ProvinceView* view) {
        std::vector<std::string> names;
        for (const auto& plot : view->PlotViewList) names.push_back(plot->GetNode()->Name());
        return names;
    }

    // The harness is declared before the UI that is built on it, so it is also destroyed after it.
    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    Messenger::Callback<std::string, std::function<void()>> stories;
    std::vector<std::string> storyKeys;
    int sounds = 0;
    bool sampleMap = false;
};

// s1 and s2 won in Easy: s8 (p1's third) is the next stage, s3 is locked.
constexpr const char* kTwoWon = R"("stages": {
    "s1": {"id": "s1", "stars": {"easy": 7}, "defaulted": 1},
    "s2": {"id": "s2", "stars": {"easy": 7}, "defaulted": 1}})";
// p1 won in Easy, and s1 and s2 in Hard (3 + 1 stars); p2's first two stages won: s6 is the next stage.
constexpr const char* kP1WonAndTwoOfP2 = R"("stages": {
    "s1": {"id": "s1", "stars": {"easy": 7, "hard": 7}, "defaulted": 1},
    "s2": {"id": "s2", "stars": {"easy": 7, "hard": 1}, "defaulted": 1},
    "s8": {"id": "s8", "stars": {"easy": 7}, "defaulted": 1},
    "s3": {"id": "s3", "stars": {"easy": 7}, "defaulted": 1},
    "s4": {"id": "s4", "stars": {"easy": 7}, "defaulted": 1},
    "s5": {"id": "s5", "stars": {"easy": 7}, "defaulted": 1}})";

// Follows p2 from the unfocused look to its layout and through a repeated refresh.
TEST_F(CampaignMapViewsTest, AFocusedProvinceLaysOutItsPlotsWithOneMarkerPerPair) {
    OpenMap(kP1WonAndTwoOfP2);
    ASSERT_EQ(ProvinceView::ProvinceViews.size(), 3u);
    ProvinceView* p2 = View(2);
    ASSERT_NE(p2, nullptr);
    // Plots at (0, 0), (2, 0) and (2, 2).
    const engine::Vector3 info = At(P(2, "Info"))->Rect().LocalPosition();
    // The info sits at the mean of the plot places: x is (0 + 2 + 2) / 3 and y is (0 + 0 + 2) / 3.
    // PlotsCenter is the same point plus the view's own place (2, 3).
    EXPECT_FLOAT_EQ(info.x, 4.0f / 3);
    EXPECT_FLOAT_EQ(info.y, 2.0f / 3);
    EXPECT_FLOAT_EQ(p2->PlotsCenter.x, 2 + 4.0f / 3);
    EXPECT_FLOAT_EQ(p2->PlotsCenter.y, 3 + 2.0f / 3);
    EXPECT_TRUE(p2->PlotViewList.empty()) << "nothing focused";
    // Both looks of the open province receive its illustration; the complete look fades out.
    h.StepSeconds(0.3);
    for (const char* look : {"Info/InProgress", "Info/Complete"})
        EXPECT_EQ(At(P(2, look))->GetComponent<engine::SpriteRenderer>()->sprite.address, "Map/p2") << look;
    EXPECT_TRUE(Shown(P(2, "Info/InProgress")));
    EXPECT_FALSE(Shown(P(2, "Info/Complete")));

    Focus(2);
    EXPECT_EQ(PlotNames(p2), (std::vector<std::string>{"Plot1", "Plot2", "Plot3"}));
    // Each marker lies midway between two neighbours: (0, 0) and (2, 0) give (1, 0), (2, 0) and
    // (2, 2) give (2, 1). Three plots therefore need two markers.
    EXPECT_EQ(PathPlaces(p2), (std::vector<engine::Vector2>{{1, 0}, {2, 1}}));
    const engine::Vector3 third = p2->PlotViewList[2]->GetNode()->Rect().LocalPosition();
    EXPECT_EQ((std::vector<float>{third.x, third.y, third.z}), (std::vector<float>{2, 2, 0}));
    EXPECT_EQ(p2->PlotViewList[2]->GetNode()->Parent(), At(P(2, "Plots")));
    EXPECT_EQ(p2->PlotViewList[2]->ModelView().Stage, 3);
    // s6 is the stage to play: its plot glows until the HUD's return to the map.
    PlotView* now = p2->PlotViewList[2].Get();
    EXPECT_TRUE(now->PveNormalNow->ActiveSelf());
    EXPECT_FALSE(now->NumberNormalBg->Parent()->ActiveSelf()) << "no star counter in Easy";
    HudView::CloseMapGlow.Invoke();
    EXPECT_FALSE(now->PveNormalNow->ActiveSelf());
    // The index counts from 0 into the list of plot views, and the text argument has no influence.
    // Values outside the list give null.
    EXPECT_EQ(p2->GetNodeByIndex(1, "ignored"), p2->PlotViewList[1]->GetNode());
    EXPECT_EQ(p2->GetNodeByIndex(3, ""), nullptr);
    EXPECT_EQ(p2->GetNodeByIndex(-1, ""), nullptr);

    // Refreshing a focused province again replaces the layout rather than adding to it.
    p2->RefreshViewData();
    p2->RefreshViewData();
    h.StepFrames(2);
    EXPECT_EQ(PlotNames(p2).size(), 3u);
    EXPECT_EQ(PathPlaces(p2), (std::vector<engine::Vector2>{{1, 0}, {2, 1}}));
    size_t shownMarkers = 0;
    // Counts active children only, since a marker given back to the pool may stay below this root
    // while hidden.
    for (engine::Node* child : At(P(2, "Paths"))->Children()) shownMarkers += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownMarkers, 2u);
}

// Shows that a plot can be left out of the layout and still shape it.
TEST_F(CampaignMapViewsTest, AStageWithoutAPlotStillStartsTheNextMarker) {
    OpenMap(kTwoWon);
    ProvinceView* p1 = View(1);
    // Centred on all five entries of the list, shown or not.
    const engine::Vector3 info = At(P(1, "Info"))->Rect().LocalPosition();
    // The sums over the five listed places are 8 and 6, so the two plots without a view still pull
    // the centre.
    EXPECT_FLOAT_EQ(info.x, 8.0f / 5);
    EXPECT_FLOAT_EQ(info.y, 6.0f / 5);
    Focus(1);
    // Plot 3 (s8) fights a layout with an empty enemy entry and plot 5 names no stage: neither gets a view or a
    // marker of its own, but the marker to plot 4 leaves from plot 3's place (2, 2) for (0, 2).
    EXPECT_EQ(PlotNames(p1), (std::vector<std::string>{"Plot1", "Plot2", "Plot4"}));
    // The first marker joins plots 1 and 2. The second is the midpoint of (2, 2) and (0, 2), which
    // is (1, 2); without plot 3's place it would start from plot 2 and lie at (1, 1).
    EXPECT_EQ(PathPlaces(p1), (std::vector<engine::Vector2>{{1, 0}, {1, 2}}));
    // The marker to the won s2 is available, the one to the locked s3 not.
    ASSERT_EQ(p1->PlotPathList.size(), 2u);
    EXPECT_TRUE(p1->PlotPathList[0]->AvailableNode->ActiveSelf());
    EXPECT_FALSE(p1->PlotPathList[0]->InavailableNode->ActiveSelf());
    EXPECT_FALSE(p1->PlotPathList[1]->AvailableNode->ActiveSelf());
    EXPECT_TRUE(p1->PlotPathList[1]->InavailableNode->ActiveSelf());
}

TEST_F(CampaignMapViewsTest, AStageWhoseBattleLayoutIsMissingGetsNoPlotAndTheRefreshGoesOn) {
    OpenMap(kP1WonAndTwoOfP2);
    // Starts capturing before the focus, because the error is logged while the layout is being
    // built.
    testsupport::LogCapture log;
    Focus(3);
    EXPECT_TRUE(View(3)->PlotViewList.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stage s7 has no battle layout"));
    EXPECT_TRUE(Shown(P(3, "Plots"))) << "the refresh ran to its end";
}

TEST_F(CampaignMapViewsTest, UnfocusingReturnsThePlotsAtOnceAndFadesTheMarkersOutFirst) {
    OpenMap(kP1WonAndTwoOfP2);
    ProvinceView* p2 = View(2);
    Focus(2);
    // Lets the fade in finish, so that the alpha below starts from a known 1.
    h.StepSeconds(0.5);
    std::vector<engine::SpriteRenderer*> markers;
    // Finds one renderer per marker although each has two looks, because the inactive look is not
    // collected.
    At(P(2, "Paths"))->GetComponentsInChildren<engine::SpriteRenderer>(markers);
    ASSERT_EQ(markers.size(), 2u) << "the available look of each marker";
    EXPECT_FLOAT_EQ(markers[0]->color.a, 1.0f);
    // Remembers the nodes themselves, so that the last part of the test can recognise reused
    // instances.
    std::vector<engine::NodeRef> plots;
    for (const auto& plot : p2->PlotViewList) plots.push_back(plot->GetNode());

    // The HUD leaves the province mode.
    HudView::HudModeChangeEvent.Invoke(false);
    EXPECT_FALSE(ProvinceModelView::HasProvinceFocused());
    h.StepFrames(1);
    EXPECT_TRUE(p2->PlotViewList.empty());
    for (const engine::NodeRef& plot : plots) EXPECT_FALSE(plot->ActiveSelf()) << "returned to the pool";
    ASSERT_EQ(p2->PlotPathList.size(), 2u) << "the markers fade first";
    // Stops in the middle of the fade: the alpha is between 0 and 1 and the markers are still in
    // the list. The next step brings the total to at least 0.275 seconds, which is past its end.
    h.StepSeconds(0.125);
    EXPECT_GT(markers[0]->color.a, 0.0f);
    EXPECT_LT(markers[0]->color.a, 1.0f);
    EXPECT_EQ(p2->PlotPathList.size(), 2u);
    h.StepSeconds(0.15);
    EXPECT_TRUE(p2->PlotPathList.empty());
    for (engine::SpriteRenderer* marker : markers) EXPECT_FALSE(marker->GetNode()->ActiveInHierarchy());

    // The pool gives the same instances to the next focus, faded in again.
    Focus(2);
    h.StepSeconds(0.3);
    ASSERT_EQ(p2->PlotViewList.size(), 3u);
    // Checks membership and not order, since the pool may hand the plots out in a different
    // sequence.
    for (const auto& plot : p2->PlotViewList)
        EXPECT_NE(std::find(plots.begin(), plots.end(), engine::NodeRef(plot->GetNode())), plots.end());
    // The pooled marker came back with alpha 0, so full alpha here proves that the new focus faded
    // it in.
    EXPECT_FLOAT_EQ(markers[0]->color.a, 1.0f);
}

// Uses a plain node in the active scene and no map, as the fade is a static function that works on
// any root.
TEST_F(CampaignMapViewsTest, ANewFadeOfANodeEndsTheRunningOneWithItsEndAction) {
    engine::Node* root = h.Engine().ActiveScene()->CreateRoot("Fading");
    // One child for each kind of renderer whose alpha the fade drives.
    auto* sprite = root->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
    auto* text = root->CreateChild("Text")->AddComponent<engine::TextMesh>();
    auto* rich = root->CreateChild("Rich")->AddComponent<engine::AdvancedText>();
    std::vector<std::string> calls;

    // considerRoot: a root already shown is left alone.
    ProvinceView::SetNodeActiveProgressive(
        root, true, [&] { calls.push_back("in"); }, true);
    h.StepSeconds(0.3);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);

    ProvinceView::SetNodeActiveProgressive(
        root, false, [&] { calls.push_back("out"); }, true);
    h.StepSeconds(0.1);
    for (float alpha : {sprite->color.a, text->color.a, rich->color.a}) {
        EXPECT_GT(alpha, 0.0f);
        EXPECT_LT(alpha, 1.0f);
    }
    // A fade in without considering the root ends the fade out first: its end action runs at once.
    ProvinceView::SetNodeActiveProgressive(root, true, {}, false);
    EXPECT_EQ(calls, std::vector<std::string>{"out"});
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f) << "a fade in starts from 0";
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    EXPECT_FLOAT_EQ(rich->color.a, 1.0f);

    // Without an end action a fade out hides the root at its end.
    ProvinceView::SetNodeActiveProgressive(root, false);
    // The root has to stay active during the fade, or nothing of it would be seen.
    EXPECT_TRUE(root->ActiveSelf());
    h.StepSeconds(0.3);
    EXPECT_FALSE(root->ActiveSelf());
    // Still the single "out": the skipped fade in never reported, and the interrupted fade did not
    // report a second time.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CampaignMapViewsTest, StarProgressAndChestBubbleShowOnlyInAHarderDifficulty) {
    struct Case {
        const char* difficulty;
        bool stars;
    };
    // Every case has Hard stars: 4 of p1's 12, enough for its chest at 2.
    const Case cases[] = {{"", false}, {R"({"1": "Easy"})", false}, {R"({"1": "Hard"})", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        std::string members = kP1WonAndTwoOfP2;
        // The empty case leaves the member out altogether, so it covers a player who has never
        // chosen a difficulty.
        if (*c.difficulty) members += std::string(R"(, "selected_season_difficulty": )") + c.difficulty;
        OpenMap(members);
        for (int32_t province : {1, 2, 3}) {
            EXPECT_EQ(Shown(P(province, "Info/Stars")), c.stars && province == 1) << province;
            EXPECT_EQ(Shown(P(province, "Bubble")), c.stars && province == 1) << province;
        }
        if (c.stars) {
            EXPECT_EQ(At(P(1, "Info/Stars/StarText"))->GetComponent<engine::TextMesh>()->text, "4/12");
            // The bubble's own tap area focuses the province too.
            h.Tap(P(1, "Bubble"));
            h.StepFrames(2);
            EXPECT_EQ(ProvinceModelView::FocusedProvinceIndex, 1);
            // The plots count their Hard stars: s1 has all three, s2 one of three.
            std::vector<std::string> counters;
            for (const auto& plot : View(1)->PlotViewList) {
                const bool full = plot->NumberFullBg->ActiveSelf();
                // Exactly one of the two backgrounds is shown, and the full text goes with the
                // full background.
                EXPECT_NE(full, plot->NumberNormalBg->ActiveSelf());
                EXPECT_EQ(full, plot->FullStarText->GetNode()->ActiveSelf());
                counters.push_back((full ? "full " : "") + (full ? plot->FullStarText : plot->NormalStarText)->text);
            }
            // Three entries for four stages, because s8 has no plot; the last one is s3, which has
            // no Hard stars.
            EXPECT_EQ(counters, (std::vector<std::string>{"full 3/3", "1/3", "0/3"}));
        }
        EXPECT_EQ(At(P(1, "Info/Number"))->GetComponent<engine::TextMesh>()->text, "1");
        EXPECT_EQ(At(P(1, "Info/Name"))->GetComponent<engine::TextMesh>()->text, "Hills");
        // Each pass opens the map anew, so the old scene, its registered views and the message
        // listener have to go first. The focus is not cleared here; only the last case sets one,
        // so none reaches a later pass.
        h.Engine().UnloadScene("Map");
        h.StepFrames(2);
        ProvinceView::ResetStaticFields();
        Messenger::ResetStaticFields();
    }
}

// The list of focused provinces records every focus event, so a tap that must do nothing shows as
// an unchanged list.
TEST_F(CampaignMapViewsTest, LockedProvincesAndTapsDuringAFocusDoNothing) {
    OpenMap(kTwoWon);
    std::vector<int32_t> focused;
    auto focus = ProvinceView::SeasonProvinceFocusEvent.Subscribe(
        [&](int32_t, int32_t province, engine::Vector2) { focused.push_back(province); });
    EXPECT_TRUE(Shown(P(2, "Locked")));
    // The label joins the province's position and its translated name.
    EXPECT_EQ(At(P(2, "Locked/LockedText"))->GetComponent<engine::TextMesh>()->text, "2.Marsh");
    EXPECT_TRUE(Shown(P(2, "Mask")));
    h.Tap(P(2, "Button"));
    h.StepFrames(2);
    EXPECT_TRUE(focused.empty()) << "p2 is locked";

    EXPECT_FALSE(Shown(P(1, "Bubble"))) << "Easy";
    h.Tap(P(1, "Button"));
    h.StepFrames(2);
    EXPECT_EQ(focused, std::vector<int32_t>{1});
    EXPECT_TRUE(View(1)->ModelView().Focused());
    h.Tap(P(1, "Button"));
    h.StepFrames(2);
    EXPECT_EQ(focused, std::vector<int32_t>{1}) << "already focused";
    h.Tap(P(3, "Button"));
    h.StepFrames(2);
    EXPECT_EQ(focused, std::vector<int32_t>{1}) << "another province is focused";

    // Waits until the plots have faded in before one of them is tapped.
    h.StepSeconds(0.3);
    h.Tap(P(1, "Plots/Plot2"));
    h.StepFrames(3);
    // The key is made of the season, province and stage positions. No story row exists for this
    // one, so the preview opens within the same few frames.
    EXPECT_EQ(storyKeys, std::vector<std::string>{"s1p1s2"});
    EXPECT_EQ(Opened(), std::vector<std::string>{PlotView::StageDetailPage});
    EXPECT_EQ(sounds, 1);
}

TEST_F(CampaignMapViewsTest, ALockedPlotIgnoresTheTap) {
    OpenMap(kTwoWon);
    Focus(1);
    h.StepSeconds(0.3);
    // Index 2 is Plot4, not Plot3: s8 has no view, so list index and stage number part ways here.
    PlotView* fourth = View(1)->PlotViewList[2].Get();
    EXPECT_EQ(fourth->ModelView().Stage, 4);
    EXPECT_EQ(fourth->ModelView().PvePlotOpenEnum, PvePlotOpenEnum::Locked);
    EXPECT_TRUE(fourth->PveNormalLocked->ActiveSelf());
    EXPECT_FALSE(fourth->PveNormalNow->ActiveSelf());
    h.Tap(P(1, "Plots/Plot4"));
    h.StepFrames(3);
    // A locked plot must stop before the first step of a tap, which is the story message; checking
    // the screens alone would not show that.
    EXPECT_TRUE(storyKeys.empty());
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(PlotModelView::SelectedStage, 0);
}

// A forced step narrows the taps to one Clickable, which is compared by identity, for the province
// buttons and for the plots alike.
TEST_F(CampaignMapViewsTest, AForcedTutorialStepCountsOnlyTheTapOnItsTarget) {
    OpenMap(kP1WonAndTwoOfP2);
    std::vector<int32_t> focused;
    auto focus = ProvinceView::SeasonProvinceFocusEvent.Subscribe(
        [&](int32_t, int32_t province, engine::Vector2) { focused.push_back(province); });
    TutorialManager::IsGuiding = true;
    TutorialManager::CurTutorial = std::make_shared<Tutorial>("map", true);

    // The step points at p2's province button: p1 stays unfocused although it is open.
    TutorialManager::CurClickable = View(2)->ProvinceButton;
    h.Tap(P(1, "Button"));
    h.StepFrames(2);
    EXPECT_TRUE(focused.empty());
    h.Tap(P(2, "Button"));
    h.StepFrames(2);
    EXPECT_EQ(focused, std::vector<int32_t>{2});
    h.StepSeconds(0.3);

    // The next step points at the plot of stage 1; the open stages 2 and 3 wait.
    ProvinceView* p2 = View(2);
    // The target can be set only now, because the plot views are created by the focus.
    TutorialManager::CurClickable = p2->PlotViewList[0]->Clickable;
    for (const char* other : {"Plots/Plot2", "Plots/Plot3"}) {
        h.Tap(P(2, other));
        h.StepFrames(2);
    }
    EXPECT_TRUE(storyKeys.empty());
    h.Tap(P(2, "Plots/Plot1"));
    h.StepFrames(3);
    EXPECT_EQ(storyKeys, std::vector<std::string>{"s1p2s1"});
    EXPECT_EQ(Opened(), std::vector<std::string>{PlotView::StageDetailPage});

    // Once the tutorial is no longer forced the open plots count again.
    TutorialManager::CurTutorial->SetIsForced(false);
    h.Tap(P(2, "Plots/Plot2"));
    h.StepFrames(3);
    EXPECT_EQ(storyKeys, (std::vector<std::string>{"s1p2s1", "s1p2s2"}));
}

// The tap first sends the story key together with a continuation. Selecting the stage, opening the
// preview and playing the sound all belong to the continuation, so they wait for the end of the
// story.
TEST_F(CampaignMapViewsTest, APlotTapSelectsTheStageAndOpensThePreviewOnlyAfterTheBeginStory) {
    OpenMap(kP1WonAndTwoOfP2);
    h.Tap(P(2, "Button"));
    h.StepSeconds(0.3);
    h.Tap(P(2, "Plots/Plot3"));
    h.StepFrames(3);
    EXPECT_EQ(storyKeys, std::vector<std::string>{"s1p2s3"});
    // The begin story of s1p2s3 plays first: nothing is selected and the preview waits.
    EXPECT_EQ(Opened(), std::vector<std::string>{"Drama"});
    EXPECT_EQ(PlotModelView::SelectedSeason, 0);
    EXPECT_EQ(PlotModelView::SelectedStage, 0);
    EXPECT_EQ(sounds, 0);
    testsupport::TestScreen* drama = ui->Screen("Drama");
    ASSERT_NE(drama, nullptr);
    // The story screen receives its continuation in the parameter, so the test can finish the
    // story without playing its lines.
    auto story = UiViewParam::ParamAs<StoryLineViewParam>(drama->LastParam);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->StoryLineId, "st_s1p2s3");

    // The story's last line runs the continuation.
    story->OnCompleteCallback();
    h.StepFrames(3);
    EXPECT_EQ(PlotModelView::SelectedSeason, 1);
    EXPECT_EQ(PlotModelView::SelectedProvince, 2);
    EXPECT_EQ(PlotModelView::SelectedStage, 3);
    EXPECT_EQ(Opened(), std::vector<std::string>{PlotView::StageDetailPage});
    EXPECT_EQ(sounds, 1);

    // The story plays once: the second tap opens the preview at once.
    ui->Manager().CloseUi(PlotView::StageDetailPage);
    h.StepFrames(3);
    // Discards the calls recorded while closing, so that the next check sees the second tap alone.
    Opened();
    h.Tap(P(2, "Plots/Plot3"));
    h.StepFrames(3);
    EXPECT_EQ(Opened(), std::vector<std::string>{PlotView::StageDetailPage});
}

// Both searches return the view and announce its centre; when no view matches they return null.
TEST_F(CampaignMapViewsTest, CameraMovesFindTheProvinceOfThePositionOrOfTheNextStage) {
    OpenMap(kP1WonAndTwoOfP2);
    std::vector<std::pair<engine::Vector2, bool>> moves;
    auto move = ProvinceView::CameraMoveToProvinceEvent.Subscribe([&](engine::Vector2 at, bool goNow) {
        moves.push_back({at, goNow});
    });
    EXPECT_EQ(ProvinceView::CameraMoveToProvince(1, 3, true), View(3));
    EXPECT_EQ(ProvinceView::CameraMoveToProvince(1, 4, true), nullptr);
    EXPECT_EQ(ProvinceView::CameraMoveToProvince(2, 1, false), nullptr);
    // The next stage s6 lies in p2.
    EXPECT_EQ(ProvinceView::CameraMoveToCurrentProvince(false), View(2));
    // Four calls but two events: the searches for position 4 and for season 2 found no view and
    // must not move the camera.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].first, View(3)->PlotsCenter);
    EXPECT_TRUE(moves[0].second);
    EXPECT_EQ(moves[1].first, View(2)->PlotsCenter);
    EXPECT_FALSE(moves[1].second);

    // Entering the map: the scene controller's hook is the move without go-now.
    ASSERT_TRUE(SceneController::ProvinceViewCameraEvent);
    SceneController::ProvinceViewCameraEvent();
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[2].first, View(2)->PlotsCenter);

    // The deep links and the response routing reach the views through the slots of the registration.
    EXPECT_EQ(RespondFeatureHooks::FirstProvinceViewSeason(), std::optional<int32_t>(1));
    // The slots pass the view as a plain Component, so their callers need not know ProvinceView.
    // Refreshing through a slot focuses the province just as a tap does.
    engine::Component* view = JumpTargets::CameraMoveToProvince(1, 2, true);
    EXPECT_EQ(view, View(2));
    JumpTargets::RefreshViewData(view);
    EXPECT_EQ(ProvinceModelView::FocusedProvinceIndex, 2);
    EXPECT_EQ(JumpTargets::PlotViewCount(view), 3);
    // The index counts plot views from 0, so 0 selects stage 1.
    JumpTargets::OnPlotViewClick(view, 0);
    h.StepFrames(3);
    EXPECT_EQ(PlotModelView::SelectedStage, 1);
    EXPECT_EQ(Opened(), std::vector<std::string>{PlotView::StageDetailPage});
}

TEST_F(CampaignMapViewsTest, TheMoveToTheNextStageSeeksItsOwnSeason) {
    // Every stage of season 1 won: the next stage is season 2's first, and this map holds no view of it.
    OpenMap(R"("stages": {
        "s1": {"id": "s1", "stars": {"easy": 7}, "defaulted": 1}, "s2": {"id": "s2", "stars": {"easy": 7}, "defaulted": 1},
        "s8": {"id": "s8", "stars": {"easy": 7}, "defaulted": 1}, "s3": {"id": "s3", "stars": {"easy": 7}, "defaulted": 1},
        "s4": {"id": "s4", "stars": {"easy": 7}, "defaulted": 1}, "s5": {"id": "s5", "stars": {"easy": 7}, "defaulted": 1},
        "s6": {"id": "s6", "stars": {"easy": 7}, "defaulted": 1}, "s7": {"id": "s7", "stars": {"easy": 7}, "defaulted": 1}})");
    int moves = 0;
    auto move = ProvinceView::CameraMoveToProvinceEvent.Subscribe([&](engine::Vector2, bool) { moves += 1; });
    // Season 1 with the next position's province number would have named p1, which the player has finished.
    EXPECT_EQ(ProvinceView::CameraMoveToCurrentProvince(true), nullptr);
    EXPECT_EQ(moves, 0);
}

TEST_F(CampaignMapViewsTest, TheControllerShowsOnlyTheProvincesTheKingdomOpens) {
    Json kingdom = testsupport::PlayerDesignData::KingdomRow("k2", 0, 0);
    kingdom["province_open"] = Json::array({"p1", "p3"});
    data.Add("Kingdom", kingdom);
    // SetUp has already loaded the tables, so the added kingdom row needs a second load before the
    // player refers to it.
    data.Load();
    OpenMap("", "k2");
    EXPECT_TRUE(Shown("Map/Provinces/P1"));
    // The whole node of p2 is hidden, in contrast to p3, which is locked for this new player but
    // stays on the map.
    EXPECT_FALSE(Shown("Map/Provinces/P2"));
    EXPECT_TRUE(Shown("Map/Provinces/P3"));
}

TEST_F(CampaignMapViewsTest, TheSampleMapSceneLaysOutItsProvincesWithTheSampleTemplates) {
    // Comes before OpenMap, which would otherwise build and store the generated scene.
    UseSampleMap();
    OpenMap(kTwoWon);
    ASSERT_EQ(ProvinceView::ProvinceViews.size(), 2u);
    ProvinceView* p1 = View(1);
    ASSERT_NE(p1, nullptr);
    ASSERT_EQ(p1->PlotData.size(), 3u);
    EXPECT_EQ(p1->PlotData[1].PlotEnum, PlotEnum::Elite);
    // The sample scene names its nodes differently, so the path is written out instead of using P.
    EXPECT_TRUE(Shown("Map/Provinces/Province2/Locked"));
    Focus(1);
    h.StepSeconds(0.3);
    // Stage 3 (s8) has no plot; stage 2 is elite and won.
    ASSERT_EQ(PlotNames(p1), (std::vector<std::string>{"Plot1", "Plot2"}));
    PlotView* elite = p1->PlotViewList[1].Get();
    // The kind picks the Elite branch and its looks, while the state picks the completed one among
    // them.
    EXPECT_FALSE(elite->NormalNode->ActiveSelf());
    EXPECT_TRUE(elite->EliteNode->ActiveSelf());
    EXPECT_TRUE(elite->PveEliteCompleted->ActiveSelf());
    EXPECT_FALSE(elite->PveEliteNow->ActiveSelf());
    EXPECT_EQ(elite->NumberText->text, "2");
    EXPECT_EQ(elite->NumberText->color, elite->CompleteTextColor);
    // One marker for two plots: plot 3 gets no view and so no marker leading to it.
    EXPECT_EQ(PathPlaces(p1), (std::vector<engine::Vector2>{{0, -0.5f}}));  // midway from plot 1 to plot 2
}

}  // namespace

}  // namespace campaign_map_views_test
