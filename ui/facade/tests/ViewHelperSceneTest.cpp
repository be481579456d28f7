// The view helper's scene side: camera and root lookups, UI positions, the battle screens and result pages,
// the battle board's pooled effects, the city's building templates and the templates kept for the run.

#include <any>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "foundation/RoutineUtils.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/records/TroopInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/render/Renderers.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"

namespace {

using Json = nlohmann::ordered_json;
using TemplateUnit = ResourceUnit<engine::Template>;

// Stand-ins for the battle and city views, under the names the facade looks up.
struct FakeBar : engine::Component {};
struct FakeMinion : engine::Component {};
struct FakeBuilding : engine::Component {};

// The fakes are registered under the facade's own type-name constants, so a template written with
// one of those constants gets a fake component. The tests can then tell with a dynamic_cast that
// the right kind of view came back. It has to run before such a template is loaded, which is why
// the fixture's SetUp starts with it.
void RegisterFakeViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<FakeBar>(ViewHelper::ManaHpProgressType, engine::PhaseNone);
    registry.Register<FakeMinion>(ViewHelper::MinionViewType, engine::PhaseNone);
    registry.Register<FakeBuilding>(ViewHelper::BuildingViewType, engine::PhaseNone);
}

// A template whose root has the named node and, when given, one component.
std::string TemplateJson(const std::string& root, const std::string& component = "") {
    // Without a component the "components" key is left out altogether. TemplateJson("Mine1")
    // therefore yields {"format":"template/1","root":{"name":"Mine1"}}, a template whose root has
    // a name and no view.
    Json node{{"name", root}};
    // The array is named explicitly because a braced list with one element can be read as that
    // element itself instead of as a list holding it.
    if (!component.empty()) node["components"] = Json::array({Json{{"type", component}}});
    return Json{{"format", "template/1"}, {"root", node}}.dump();
}

// Gives each test a fresh engine with an active scene "Main". The facade keeps its state in static
// fields that outlive the engine, so both SetUp and TearDown reset them. helper stays null until a
// test calls AddHelper, as many lookups are static and need no component.
struct SceneHelperTest : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    ViewHelper* helper = nullptr;

    void SetUp() override {
        RegisterFakeViews();
        ViewHelper::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        scene = h.Engine().CreateScene("Main");
        h.Engine().SetActiveScene("Main");
    }
    void TearDown() override {
        ViewHelper::ResetStaticFields();
        // Tests change the fight type and add troops through the static battle data. A new
        // BattleData keeps those changes from reaching the next test.
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
        // Creating the helper raises the log filter to Error for the whole process, so it is
        // lowered again for the tests that follow.
        engine::Log::SetFilterLevel(engine::LogLevel::Debug);
        // The kept loads go before the engine that holds their assets.
        AssetBundleManager::ResetStaticFields();
    }

    // The node is inactive while the component is added, so that Fps and BombFireColors are set
    // before the helper starts up. Activating it first would let creation run with the default
    // values, and the frame rate would not be the 30 set here.
    ViewHelper* AddHelper(std::vector<engine::Color> colours = {}) {
        auto* node = scene->CreateRoot("ViewHelper");
        node->SetActive(false);
        helper = node->AddComponent<ViewHelper>();
        helper->Fps = 30;
        helper->BombFireColors = std::move(colours);
        node->SetActive(true);
        return helper;
    }
    engine::Camera* AddCamera(engine::Scene& where, const std::string& name) {
        return where.CreateRoot(name)->AddComponent<engine::Camera>();
    }
    // A loaded handle of a template put in the content.
    std::shared_ptr<TemplateUnit> LoadedTemplate(const std::string& address, const std::string& json) {
        h.Content().Put(address, json);
        // The returned shared_ptr is the caller's hold on the unit. A caller that passes on a
        // plain pointer must keep this one as long as that pointer is in use.
        auto unit = std::make_shared<TemplateUnit>(address, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        unit->Load();
        h.StepFrames(2);
        // An EXPECT, since ASSERT macros can only be used in functions returning void. After a
        // failed load the test runs on with a unit that has no template, so the address is printed
        // to show where the trouble began.
        EXPECT_TRUE(unit->Loaded) << address;
        return unit;
    }
};

// ---- Lookups --------------------------------------------------------------------------------------------------

TEST_F(SceneHelperTest, EachSceneReferenceIsFoundByItsNodeNameAndFoundAgainOnceDestroyed) {
    // One row for each static reference. The camera flag says whether the getter hands out a
    // camera component or the node itself, and the lambdas capture nothing, so they convert to
    // plain function pointers that share the base type Object.
    struct Lookup {
        const char* name;
        bool camera;
        engine::Object* (*get)();
    };
    const Lookup lookups[] = {
        {"MonsterRoot", false, []() -> engine::Object* { return ViewHelper::MonsterRootTransform(); }},
        {"UICamera", true, []() -> engine::Object* { return ViewHelper::UiCamera(); }},
        {"UICamera2", true, []() -> engine::Object* { return ViewHelper::UiCamera2(); }},
        {"CityCamera", true, []() -> engine::Object* { return ViewHelper::GetCitySceneCamera(); }},
        {"BattleCamera", true, []() -> engine::Object* { return ViewHelper::GetBattleSceneCamera(); }},
        {"BottomWorldUiRoot", false, []() -> engine::Object* { return ViewHelper::BottomWorldNodeUiRoot(); }},
        {"TopWorldUiRoot", false, []() -> engine::Object* { return ViewHelper::TopWorldNodeUiRoot(); }},
    };
    // Makes the object the getter is expected to return, so that pointers can be compared
    // directly: the node, or the camera on it.
    auto make = [&](const Lookup& l) -> engine::Object* {
        engine::Node* node = scene->CreateRoot(l.name);
        if (!l.camera) return node;
        return node->AddComponent<engine::Camera>();
    };
    // The casts are unchecked and rely on the row's camera flag. A row with the wrong flag would
    // lead to undefined behaviour, not to a failed expectation.
    auto nodeOf = [](const Lookup& l, engine::Object* o) {
        return l.camera ? static_cast<engine::Component*>(o)->GetNode() : static_cast<engine::Node*>(o);
    };
    for (const Lookup& l : lookups) {
        // Asked before the node exists on purpose: the miss must not be remembered, or the next
        // lookup would still return null.
        EXPECT_EQ(l.get(), nullptr) << l.name << ": a missing node leaves the reference empty";
        engine::Object* first = make(l);
        EXPECT_EQ(l.get(), first) << l.name << ": found once the node exists";
        // A second node of that name is not looked at while the first lives.
        engine::Object* second = make(l);
        EXPECT_EQ(l.get(), first) << l.name;
        h.Engine().Destroy(nodeOf(l, first));
        // The frame lets the destruction finish before the reference is read again.
        h.Step();
        EXPECT_EQ(l.get(), second) << l.name << ": a destroyed reference is looked up again";
    }
    // The soft reload forgets the references: a node made active later is found then.
    engine::Node* root = nodeOf(lookups[0], lookups[0].get());
    root->SetActive(false);
    engine::Node* fresh = scene->CreateRoot("MonsterRoot");
    // Being inactive does not drop a cached reference; destruction or a reset does. After the
    // reset the lookup passes over the inactive node and finds the fresh one.
    EXPECT_EQ(ViewHelper::MonsterRootTransform(), root);
    ViewHelper::ResetStaticFields();
    EXPECT_EQ(ViewHelper::MonsterRootTransform(), fresh);
}

TEST_F(SceneHelperTest, TheSceneCameraIsTheCityCameraOnlyWhileItsNodeIsActive) {
    engine::Scene* city = h.Engine().CreateScene("City");
    engine::Scene* battle = h.Engine().CreateScene("Battle");
    engine::Camera* cityCamera = AddCamera(*city, "CityCamera");
    engine::Camera* battleCamera = AddCamera(*battle, "BattleCamera");
    // Both cameras are active here, so this also fixes the precedence: the city camera wins over
    // the battle camera.
    EXPECT_EQ(ViewHelper::SceneCamera(), cityCamera);
    // The battle scene is shown: the city's camera, cached and alive, is inactive.
    cityCamera->GetNode()->SetActive(false);
    EXPECT_EQ(ViewHelper::SceneCamera(), battleCamera);
    // Looked up first while the city camera is inactive.
    ViewHelper::ResetStaticFields();
    EXPECT_EQ(ViewHelper::SceneCamera(), battleCamera);
    cityCamera->GetNode()->SetActive(true);
    // The city camera was not found while inactive just after the reset. It must still be found
    // now, so neither that miss nor the battle camera may be kept as the final answer.
    EXPECT_EQ(ViewHelper::SceneCamera(), cityCamera);
}

// ---- Creation and positions -----------------------------------------------------------------------------------

TEST_F(SceneHelperTest, CreationFillsTheScreenGridSetsTheFrameRateAndFiltersTheLogToErrors) {
    // The size is set before the helper is added because the grid is computed from it at creation.
    h.Engine().GetApplication().SetScreenSize(1920, 1080);
    AddHelper();
    // The grid has 18 steps along x and 32 along y, and both ends are included, which gives 19
    // rows of 33 points. The first index runs with x and the second with y, so [9][16] is the
    // middle of the screen: 9 * 1920 / 18 = 960 and 16 * 1080 / 32 = 540.
    ASSERT_EQ(ViewHelper::PosArray.size(), 19u);
    for (const auto& row : ViewHelper::PosArray) ASSERT_EQ(row.size(), 33u);
    EXPECT_EQ(ViewHelper::PosArray[18][32], (engine::Vector3{1920, 1080, 0}));
    EXPECT_EQ(ViewHelper::PosArray[9][16], (engine::Vector3{960, 540, 0}));
    EXPECT_EQ(ViewHelper::PosArray[0][0], (engine::Vector3{0, 0, 0}));
    // An uneven point shows that the two axes are not swapped: x is 1920 / 18, about 106.67, and y
    // is 2 * 1080 / 32 = 67.5.
    EXPECT_EQ(ViewHelper::PosArray[1][2], (engine::Vector3{1920.0f / 18, 1080.0f / 32 * 2, 0}));
    EXPECT_EQ(h.Engine().GetApplication().TargetFrameRate(), 30);
    EXPECT_EQ(engine::Log::FilterLevel(), engine::LogLevel::Error);
    ViewHelper::ResetStaticFields();
    // Row 18 is still indexed after the reset, so the outer array must keep its entries while the
    // rows lose their points.
    EXPECT_TRUE(ViewHelper::PosArray[18].empty());
}

TEST_F(SceneHelperTest, WorldPositionsBecomeLocalUiPositionsThroughTheSceneCamera) {
    h.Engine().GetApplication().SetScreenSize(1920, 1080);
    // Orthographic, 5 units above and below the centre: one world unit is 108 pixels.
    engine::Camera* camera = AddCamera(*scene, "CityCamera");
    camera->GetNode()->Rect().SetLocalPosition({0, 0, -10});
    engine::Node* parent = scene->CreateRoot("UiParent");
    // The parent sits at the middle of the screen, so a world point at the camera's centre has the
    // local position zero.
    parent->Rect().SetLocalPosition({960, 540, 0});
    engine::Node* target = scene->CreateRoot("Target");
    target->Rect().SetLocalPosition({2, -1, 5});

    struct Case {
        engine::Vector3 world;
        std::optional<engine::Vector3> offset;
        engine::Vector3 local;
    };
    // Second row: world x 1 is 960 + 108 = 1068 on the screen, and less the parent's 960 that
    // leaves 108. Its depth of 3 changes nothing under an orthographic camera. Third row: the
    // offset is added in world units before the projection, so one unit up becomes 108 pixels.
    const Case cases[] = {
        {{0, 0, 0}, std::nullopt, {0, 0, 0}},
        {{1, 0, 3}, std::nullopt, {108, 0, 0}},
        {{1, 0, 0}, engine::Vector3{0, 1, 0}, {108, 108, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vector3 got = ViewHelper::GetUiLocalPositionForWorldPosition(c.world, *parent, c.offset);
        // The projection goes through floating-point arithmetic, so x and y are compared with a
        // tolerance, while z is set to exactly zero.
        EXPECT_NEAR(got.x, c.local.x, 1e-3);
        EXPECT_NEAR(got.y, c.local.y, 1e-3);
        EXPECT_EQ(got.z, 0.0f);
    }
    // A UI element placed over the target: re-parented, at the target's point, unit scale and no rotation.
    engine::Node* label = scene->CreateRoot("Label");
    // The label starts with a scale and a rotation that are both wrong, so the test can tell that
    // they are reset and not merely left alone.
    label->Rect().localScale = {2, 2, 2};
    label->Rect().localEulerAngles = {0, 0, 45};
    ViewHelper::SetUiToWorldPositionAndInitialize(*label, *target, *parent);
    EXPECT_EQ(label->Parent(), parent);
    // The target at (2, -1, 5) lies 2 * 108 = 216 pixels to the right of the parent and 108 below
    // it.
    EXPECT_NEAR(label->Rect().LocalPosition().x, 216, 1e-3);
    EXPECT_NEAR(label->Rect().LocalPosition().y, -108, 1e-3);
    EXPECT_EQ(label->Rect().localScale, (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(label->Rect().localEulerAngles, (engine::Vector3{}));

    // Without any scene camera the position is zero, with an error.
    h.Engine().Destroy(camera->GetNode());
    h.Step();
    testsupport::LogCapture log;
    EXPECT_EQ(ViewHelper::GetUiLocalPositionForWorldPosition({1, 1, 1}, *parent), (engine::Vector3{}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no scene camera"));
}

// ---- Battle screens -------------------------------------------------------------------------------------------

struct BattleScreensTest : ::testing::Test {
    testsupport::EngineHarness h;
    // Built from h, so it must be declared after it: members are constructed in this order and
    // destroyed in the reverse one.
    testsupport::UiFixture ui{h};
    // Opened() reports screens in the order of this list, not in the order they were opened or
    // stacked. Expected lists in the tests must follow the same order.
    const std::vector<std::string> screens{"BattleUiPage", "AllianceView", "NewTosPopupView", "StageWinPage",
                                           "StageDefeatPageView"};

    void SetUp() override {
        for (const std::string& name : screens) ui.AddScreenTemplate(name);
        for (const char* overlay : {ViewHelper::ComboAttackEffectName, ViewHelper::DoubleManaEffectName})
            h.Content().Put(std::string(ViewHelper::BattleCommonTemplatesPath) + overlay, TemplateJson(overlay));
        h.Step();
    }
    // Steps two frames before looking, so that openings and closings asked for just before have
    // taken effect. Calling it therefore moves the engine on; it is not a plain query.
    std::vector<std::string> Opened() {
        h.StepFrames(2);
        std::vector<std::string> open;
        for (const std::string& name : screens)
            if (ui.Manager().CheckUiExistInStack(name)) open.push_back(name);
        return open;
    }
    // Shows one screen behind the battle in the normal layer and one in the popup layer. The
    // ASSERT leaves only this method when it fails, and the calling test goes on.
    void OpenBattleWithScreensBehind() {
        for (const char* name : {"AllianceView", "NewTosPopupView", "BattleUiPage"}) ui.Manager().ShowUi(name, {});
        ASSERT_EQ(Opened(), (std::vector<std::string>{"BattleUiPage", "AllianceView", "NewTosPopupView"}));
    }
    // An overlay counts as shown when its node exists, is active along with all its parents, and
    // hangs directly under the popup layer. A node that was hidden but kept gives false, just like
    // one that was never made.
    bool OverlayShown(const char* name) {
        engine::Node* node = UiLayer::GetUiNode(name);
        return node && node->ActiveInHierarchy() && node->Parent() == ui.Layer(UiLayerEnum::Popup);
    }
};

TEST_F(BattleScreensTest, TheBattleScreenClosesTheNormalLayerAndItsOverlaysComeAndGoWithIt) {
    OpenBattleWithScreensBehind();
    ViewHelper::AfterShowBattleUiView();
    // AllianceView was in the normal layer and is gone, while the popup and the battle page itself
    // stay.
    EXPECT_EQ(Opened(), (std::vector<std::string>{"BattleUiPage", "NewTosPopupView"}));

    ViewHelper::ShowComboAttackEffect();
    h.StepFrames(2);
    EXPECT_TRUE(OverlayShown(ViewHelper::ComboAttackEffectName));
    // The one call brings up both overlays, not just the one in its name.
    EXPECT_TRUE(OverlayShown(ViewHelper::DoubleManaEffectName));

    ViewHelper::CloseBattleUiView();
    EXPECT_EQ(Opened(), (std::vector<std::string>{"NewTosPopupView"}));
    // The nodes are looked up and dereferenced after closing, so they must still exist: closing
    // hides the overlays and does not destroy them.
    EXPECT_FALSE(UiLayer::GetUiNode(ViewHelper::ComboAttackEffectName)->ActiveSelf());
    EXPECT_FALSE(UiLayer::GetUiNode(ViewHelper::DoubleManaEffectName)->ActiveSelf());

    // The next battle shows the same overlay nodes again.
    engine::Node* combo = UiLayer::GetUiNode(ViewHelper::ComboAttackEffectName);
    ViewHelper::ShowComboAttackEffect();
    h.StepFrames(2);
    EXPECT_EQ(UiLayer::GetUiNode(ViewHelper::ComboAttackEffectName), combo);
    EXPECT_TRUE(OverlayShown(ViewHelper::ComboAttackEffectName));
    // The layer's own search has to give the same node too, which would catch a second copy placed
    // under the layer in front of the first.
    EXPECT_EQ(ui.Layer(UiLayerEnum::Popup)->Find(ViewHelper::ComboAttackEffectName), combo);
}

TEST_F(BattleScreensTest, AWinClearsTheScreensBeforeItsPageWhileADefeatOpensOverThem) {
    struct Case {
        StageWinPageEnum kind;
        bool win;
        bool newDailyQuest;
        std::vector<std::string> opened;
        // Held as std::any because the two pages take different pair types. An any_cast needs the
        // exact type, so the rows spell out their pairs in full.
        std::any param;
    };
    const Case cases[] = {
        {StageWinPageEnum::SeasonStage,
         true,
         true,
         {"BattleUiPage", "StageWinPage"},
         std::pair<StageWinPageEnum, bool>(StageWinPageEnum::SeasonStage, true)},
        {StageWinPageEnum::SpQuestStage,
         true,
         false,
         {"BattleUiPage", "StageWinPage"},
         std::pair<StageWinPageEnum, bool>(StageWinPageEnum::SpQuestStage, false)},
        {StageWinPageEnum::QuestStage,
         false,
         true,
         {"BattleUiPage", "AllianceView", "NewTosPopupView", "StageDefeatPageView"},
         std::pair<bool, bool>(true, true)},
        {StageWinPageEnum::SpQuestStage,
         false,
         false,
         {"BattleUiPage", "AllianceView", "NewTosPopupView", "StageDefeatPageView"},
         std::pair<bool, bool>(false, false)},
    };
    for (const Case& c : cases) {
        // Each case starts from the same three open screens, with the overlays shown, so that what
        // is left afterwards is the work of the result call alone.
        OpenBattleWithScreensBehind();
        ViewHelper::ShowComboAttackEffect();
        h.StepFrames(2);
        ViewHelper::ShowBattleResultUi(c.kind, c.win, c.newDailyQuest);
        EXPECT_EQ(Opened(), c.opened) << static_cast<int>(c.kind) << " " << c.win;
        EXPECT_FALSE(OverlayShown(ViewHelper::ComboAttackEffectName));
        EXPECT_FALSE(OverlayShown(ViewHelper::DoubleManaEffectName));
        // A reference into the screen's own state, so it must be read before the clean-up at the
        // end of the loop closes that screen.
        const std::any& got = ui.Screen(c.win ? "StageWinPage" : "StageDefeatPageView")->LastParam;
        using WinParam = std::pair<StageWinPageEnum, bool>;
        using DefeatParam = std::pair<bool, bool>;
        if (c.win)
            EXPECT_EQ(std::any_cast<WinParam>(got), std::any_cast<WinParam>(c.param));
        else
            EXPECT_EQ(std::any_cast<DefeatParam>(got), std::any_cast<DefeatParam>(c.param));
        ui.Manager().ClearAllNormalAndPopUpView();
        // The battle page is in the base layer, which clearing the normal and popup views does not
        // touch. If it stayed open, the next case would not start from an empty stack.
        ui.Manager().PopUi("BattleUiPage", UiLayerEnum::Base, false);
        h.StepFrames(2);
    }
}

TEST_F(BattleScreensTest, TheDefeatPageCountsAsShownOnlyWhileItIsOpenAndActive) {
    // Asked before the page was ever opened, when there may be no screen object to look at; the
    // answer must simply be false.
    EXPECT_FALSE(ViewHelper::IsBattleResultUiShow(false));
    ViewHelper::ShowBattleResultUi(StageWinPageEnum::SeasonStage, false, false);
    h.StepFrames(2);
    EXPECT_TRUE(ViewHelper::IsBattleResultUiShow(false));
    // The argument picks the page that is asked about: true for the win page, false for the defeat
    // page. An open defeat page must not answer for the other.
    EXPECT_FALSE(ViewHelper::IsBattleResultUiShow(true));
    // Hidden under an inactive layer root.
    ui.Layer(UiLayerEnum::Normal)->SetActive(false);
    // The page is still in the stack here, so being open is not enough: an inactive parent hides
    // it. Making the layer active again is all it takes to count as shown.
    EXPECT_FALSE(ViewHelper::IsBattleResultUiShow(false));
    ui.Layer(UiLayerEnum::Normal)->SetActive(true);
    EXPECT_TRUE(ViewHelper::IsBattleResultUiShow(false));
    ui.Manager().PopUi("StageDefeatPageView", UiLayerEnum::Normal, false);
    h.StepFrames(2);
    EXPECT_FALSE(ViewHelper::IsBattleResultUiShow(false));

    ViewHelper::ShowBattleResultUi(StageWinPageEnum::SeasonStage, true, false);
    h.StepFrames(2);
    EXPECT_TRUE(ViewHelper::IsBattleResultUiShow(true));
    EXPECT_FALSE(ViewHelper::IsBattleResultUiShow(false));
}

// ---- The battle board's templates -----------------------------------------------------------------------------

void ExpectOutOfRange(const std::function<void()>& call, const std::string& parameter) {
    // Passes only when the call throws this exception type with the expected parameter name. An
    // exception of another type is not caught here and fails the test through the framework.
    try {
        call();
        ADD_FAILURE() << "no error for " << parameter;
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName, parameter);
    }
}

struct BoardHelperTest : SceneHelperTest {
    // The slots below receive plain pointers from Unit, so this list keeps the loaded handles
    // alive for the whole test. As a member of the derived fixture it is destroyed before the
    // engine in the base.
    std::vector<std::shared_ptr<TemplateUnit>> units;
    // Ordered by element number, which starts at 1: yellow, purple, red, blue, green. An element's
    // colour is at its number less one, so red, number 3, is at index 2.
    const std::vector<engine::Color> colours{{1, 1, 0, 1}, {1, 0, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};

    TemplateUnit* Unit(const std::string& name, const std::string& json) {
        units.push_back(LoadedTemplate("Battle/Templates/" + name, json));
        return units.back().get();
    }
    void SetUp() override {
        // The base comes first: it makes the engine's scene and resets the static slots, so
        // anything filled in earlier would be lost.
        SceneHelperTest::SetUp();
        AddHelper(colours);
        auto& slots = ViewHelper::GateViewTemplates;
        slots.PawnYellowCrossResource = Unit("YellowCross", TemplateJson("YellowCross"));
        slots.PawnPurpleCrossResource = Unit("PurpleCross", TemplateJson("PurpleCross"));
        slots.PawnRedCrossResource = Unit("RedCross", TemplateJson("RedCross"));
        slots.PawnBlueCrossResource = Unit("BlueCross", TemplateJson("BlueCross"));
        slots.PawnGreenCrossResource = Unit("GreenCross", TemplateJson("GreenCross"));
        // The fire's particles sit on a child, as the effect's art has them.
        slots.BombFireResource = Unit(
            "BombFire",
            Json{{"format", "template/1"},
                 {"root",
                  {{"name", "BombFire"},
                   {"children",
                    Json::array({Json{{"name", "Flame"},
                                      {"components", Json::array({Json{{"type", "engine::ParticleSystem"}}})}}})}}}}
                .dump());
        // The first entry names std::pair, which fixes the type for the braced entries after it.
        // Each template root is named after its bar, so a test can tell from the node's name which
        // slot was chosen.
        for (auto [slot, name] : {std::pair{&slots.NormalMonsterHpManaInfo, "NormalBar"},
                                  {&slots.BossMonsterHpManaInfo, "BossBar"},
                                  {&slots.BigBossMonsterHpManaInfo, "BigBossBar"},
                                  {&slots.WorldBossHpManaInfo, "WorldBossBar"},
                                  {&slots.TitanMonsterHpManaInfo, "TitanBar"}})
            *slot = Unit(name, TemplateJson(name, ViewHelper::ManaHpProgressType));
    }
};

TEST_F(BoardHelperTest, ABombMakesItsCrossAndAFireTowardsEverySideThatIsNotABoardEdge) {
    engine::Node* board = scene->CreateRoot("Board");
    struct Case {
        ElementEnum element;
        int32_t x, y;
        const char* cross;
        std::vector<float> angles;
    };
    // The board is 7 wide and 5 high, x from 0 to 6 and y from 0 to 4. A fire is made at angle 0
    // when x > 0, 180 when x < 6, 270 when y > 0 and 90 when y < 4, in that order. At (0, 0) only
    // 180 and 90 are left; at (3, 2) all four are made.
    const Case cases[] = {
        {ElementEnum::Yellow, 0, 0, "YellowCross", {180, 90}},
        {ElementEnum::Red, 3, 2, "RedCross", {0, 180, 270, 90}},
        {ElementEnum::Green, 6, 4, "GreenCross", {0, 270}},
        {ElementEnum::Blue, 6, 0, "BlueCross", {0, 90}},
        {ElementEnum::Purple, 2, 4, "PurpleCross", {0, 180, 270}},
    };
    for (const Case& c : cases) {
        std::vector<engine::Node*> made = ViewHelper::SpawnBombEffects(board, c.element, c.x, c.y);
        // The cross comes first and the fires after it, so fire i belongs to angle i - 1. The size
        // is asserted because a longer list would read past the end of the angles.
        ASSERT_EQ(made.size(), c.angles.size() + 1) << c.cross;
        EXPECT_EQ(made[0]->Name(), c.cross);
        for (size_t i = 0; i < made.size(); ++i) {
            engine::Node* node = made[i];
            EXPECT_EQ(node->Parent(), board) << c.cross << " " << i;
            EXPECT_TRUE(node->ActiveInHierarchy());
            EXPECT_EQ(node->Rect().LocalPosition(), (engine::Vector3{}));
            if (i == 0) continue;
            EXPECT_EQ(node->Name(), "BombFire");
            EXPECT_EQ(node->Rect().localEulerAngles, (engine::Vector3{0, 0, c.angles[i - 1]})) << c.cross << " " << i;
            EXPECT_EQ(node->GetComponentInChildren<engine::ParticleSystem>()->startColor,
                      colours[static_cast<size_t>(c.element) - 1]);
        }
        ViewHelper::DespawnAll(&made);
        EXPECT_TRUE(made.empty());
    }
    // Returned fires are reused rather than made anew.
    engine::ObjectPool& pool = h.Engine().Pool();
    const size_t fires = pool.PooledCount(*ViewHelper::GateViewTemplates.BombFireResource->Resource);
    // The cases make 2, 4, 2, 2 and 3 fires, and each case returns its own before the next one
    // starts. No more than 4 are ever out together, so the pool has made just 4.
    EXPECT_EQ(fires, 4u);
    std::vector<engine::Node*> again = ViewHelper::SpawnBombEffects(board, ElementEnum::Red, 3, 2);
    EXPECT_EQ(pool.PooledCount(*ViewHelper::GateViewTemplates.BombFireResource->Resource), 0u);
    // The new cross and its four fires are the only children: nodes returned to the pool do not
    // stay under the board.
    EXPECT_EQ(board->ChildCount(), 5u);

    // Elements run from 1 to 5, so these are the numbers just outside both ends and a negative
    // one.
    for (int bad : {0, 6, -1})
        ExpectOutOfRange([&] { ViewHelper::SpawnBombEffects(board, static_cast<ElementEnum>(bad), 1, 1); },
                         "elementEnum");
}

TEST_F(BoardHelperTest, EachMonsterTypeGetsItsBarAndATitanTheWorldBossBarOnlyInAWorldBossFight) {
    struct Case {
        GdsEnumMonsterType type;
        FightType fight;
        const char* bar;
    };
    // The fight type matters for Titan alone. The Rare and RareTitan rows use a world boss fight
    // to show that their bars do not change with it.
    const Case cases[] = {
        {GdsEnumMonsterType::Normal, FightType::Pve, "NormalBar"},
        {GdsEnumMonsterType::Rare, FightType::WorldBoss, "NormalBar"},
        {GdsEnumMonsterType::BattleHero, FightType::Arena, "NormalBar"},
        {GdsEnumMonsterType::Boss, FightType::Pve, "BossBar"},
        {GdsEnumMonsterType::BigBoss, FightType::Pve, "BigBossBar"},
        {GdsEnumMonsterType::Titan, FightType::WorldBoss, "WorldBossBar"},
        {GdsEnumMonsterType::Titan, FightType::Titan, "TitanBar"},
        {GdsEnumMonsterType::Titan, FightType::Pve, "TitanBar"},
        {GdsEnumMonsterType::RareTitan, FightType::WorldBoss, "TitanBar"},
    };
    for (const Case& c : cases) {
        AbstractBattleCommand::FightData().FightType = c.fight;
        engine::Component* bar = ViewHelper::GetManaHpProgress(c.type);
        // What comes back is the component on the loaded template itself, a prototype to copy from
        // and not a bar to put on the screen.
        ASSERT_NE(dynamic_cast<FakeBar*>(bar), nullptr) << c.bar;
        EXPECT_EQ(bar->GetNode()->Name(), c.bar);
    }
    // The prototype yields pooled bars of its own kind.
    auto* made = ViewHelper::InstantiateTemplate(*ViewHelper::GetManaHpProgress(GdsEnumMonsterType::Boss));
    ASSERT_NE(dynamic_cast<FakeBar*>(made), nullptr);
    EXPECT_EQ(made->GetNode()->Name(), "BossBar");
    EXPECT_TRUE(made->GetNode()->ActiveInHierarchy());

    for (int bad : {0, 8})
        ExpectOutOfRange([&] { ViewHelper::GetManaHpProgress(static_cast<GdsEnumMonsterType>(bad)); },
                         "gdsEnumMonsterType");
    // Before the gate view has loaded its bars there is none, with an error.
    ViewHelper::GateViewTemplates.BossMonsterHpManaInfo = nullptr;
    testsupport::LogCapture log;
    // An empty slot is reported in the log and gives null, whereas an unknown monster type throws.
    // Callers have to check for null.
    EXPECT_EQ(ViewHelper::GetManaHpProgress(GdsEnumMonsterType::Boss), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BossMonsterHpManaInfo"));
}

struct SoldierTest : BoardHelperTest {
    testsupport::PlayerDesignData data;

    void SetUp() override {
        BoardHelperTest::SetUp();
        // The soldier has a second renderer on a child, so a test can see that the avatar goes to
        // every renderer and not just to the one on the root.
        ViewHelper::GateViewTemplates.SoldierResource = Unit(
            "Soldier",
            Json{{"format", "template/1"},
                 {"root",
                  {{"name", "Soldier"},
                   {"components", Json::array({Json{{"type", "engine::SpriteRenderer"}}})},
                   {"children",
                    Json::array({Json{{"name", "Shadow"},
                                      {"components", Json::array({Json{{"type", "engine::SpriteRenderer"}}})}}})}}}}
                .dump());
        // Red has two troops in the fight and also a record "3" named by its number, which must
        // not be chosen while the fight has red troops. Green has only its numbered record "5",
        // and yellow has none at all.
        for (auto [id, element] : {std::pair{"red_a", 3}, {"red_b", 3}, {"blue_a", 4}, {"3", 3}, {"5", 5}}) {
            Json row = testsupport::PlayerDesignData::TroopRow(id, 1, element);
            row["avatar"] = std::string("Troops/Sprites/") + id;
            data.Add("Troop", row);
            h.Content().Put(std::string("Troops/Sprites/") + id, "sprite");
        }
        // The rows are added first and loaded together, before any test asks for a soldier.
        data.Load();
        auto& troops = AbstractBattleCommand::FightData().TroopInfoList;
        for (const char* id : {"red_a", "blue_a", "red_b"}) troops.push_back(std::make_shared<TroopInfo>(id, 1));
    }
    // The sprites every renderer of the soldier shows, once loaded.
    std::set<std::string> Shown(engine::Node* soldier) {
        std::vector<engine::SpriteRenderer*> renderers;
        soldier->GetComponentsInChildren(renderers, true);
        std::set<std::string> sprites;
        for (auto* renderer : renderers) sprites.insert(renderer->sprite.address);
        return sprites;
    }
};

TEST_F(SoldierTest, ASoldierShowsOneOfTheFightsTroopsOfItsElementOrTheElementsOwnTroop) {
    std::set<std::string> seen;
    // Twelve soldiers are taken so that both red troops turn up. The comparison after the loop is
    // exact: it fails if one of them never appears, and also if the record "3" does.
    for (int i = 0; i < 12; ++i) {
        engine::Node* soldier = ViewHelper::GetSoldier(ElementEnum::Red);
        ASSERT_NE(soldier, nullptr);
        // A sprite not yet loaded arrives after the soldier is handed out (a loaded one comes from the cache).
        if (i == 0) {
            // No frame has passed since the soldier was handed out, so its renderers are still
            // blank. Later rounds may find the sprite already loaded, so this holds for the first
            // round alone.
            EXPECT_EQ(Shown(soldier), std::set<std::string>{""});
        }
        h.StepFrames(2);
        const std::set<std::string> shown = Shown(soldier);
        ASSERT_EQ(shown.size(), 1u) << "every renderer shows the avatar";
        seen.insert(*shown.begin());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Troops/Sprites/red_a", "Troops/Sprites/red_b"}));

    // No troop of the element in the fight: the record named by the element's number.
    engine::Node* green = ViewHelper::GetSoldier(ElementEnum::Green);
    h.StepFrames(2);
    EXPECT_EQ(Shown(green), std::set<std::string>{"Troops/Sprites/5"});
    // Neither: a soldier without avatar, and an error.
    testsupport::LogCapture log;
    engine::Node* yellow = ViewHelper::GetSoldier(ElementEnum::Yellow);
    ASSERT_NE(yellow, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no troop record for element 1"));

    // The soft reload forgets the gate view's handles, which go with the scene it loaded in.
    ViewHelper::ResetStaticFields();
    EXPECT_EQ(ViewHelper::GateViewTemplates.SoldierResource, nullptr);
    // With the slot empty there is no template to make a soldier from, so the result is null even
    // though the fight still has red troops.
    EXPECT_EQ(ViewHelper::GetSoldier(ElementEnum::Red), nullptr);
}

TEST_F(SoldierTest, APooledSoldierTakenAgainShowsOnlyItsNewestAvatar) {
    // The hold goes by the start of the address, so it delays both red_a and red_b, whichever of
    // them is chosen.
    h.Hold("Troops/Sprites/red");
    engine::Node* red = ViewHelper::GetSoldier(ElementEnum::Red);
    ASSERT_NE(red, nullptr);
    h.Step();
    std::vector<engine::Node*> returned{red};
    // The soldier goes back to the pool while its red avatar is still loading. That unfinished
    // request is what could later overwrite the next avatar.
    ViewHelper::DespawnAll(&returned);
    engine::Node* blue = ViewHelper::GetSoldier(ElementEnum::Blue);
    ASSERT_EQ(blue, red) << "the pool hands the same soldier out again";
    h.StepFrames(2);
    EXPECT_EQ(Shown(blue), std::set<std::string>{"Troops/Sprites/blue_a"});
    h.Unhold("Troops/Sprites/red");
    h.StepFrames(3);
    // If a load were applied without checking that it is still the newest request for the soldier,
    // the red sprite would replace the blue one here.
    EXPECT_EQ(Shown(blue), std::set<std::string>{"Troops/Sprites/blue_a"}) << "the earlier avatar arrives late";
}

// ---- City and kept templates ----------------------------------------------------------------------------------

TEST_F(SceneHelperTest, BuildingsComeFromTheirKindsAndLevelsTemplatesThroughThePool) {
    struct Case {
        BuildingEnum kind;
        int32_t level;
        bool upgrade;
        const char* address;
    };
    // The address is the kind's name, then "Upgrade" for an upgrade, then the level: Barrack, 12
    // and true give BarrackUpgrade12. Level 0 is written out like any other.
    const Case cases[] = {
        {BuildingEnum::Farm, 3, false, "Building/Templates/Farm3"},
        {BuildingEnum::Barrack, 12, true, "Building/Templates/BarrackUpgrade12"},
        {BuildingEnum::Stronghold, 0, false, "Building/Templates/Stronghold0"},
    };
    for (const Case& c : cases) {
        // The address doubles as the root's name, so the name of the spawned node shows which
        // template it came from.
        h.Content().Put(c.address, TemplateJson(c.address, ViewHelper::BuildingViewType));
        std::vector<engine::Component*> got;
        ViewHelper::SpawnBuildingAsync(c.kind, c.level, c.upgrade, [&](engine::Component* b) { got.push_back(b); });
        EXPECT_TRUE(got.empty()) << "the template arrives later";
        h.StepFrames(2);
        ASSERT_EQ(got.size(), 1u) << c.address;
        ASSERT_NE(dynamic_cast<FakeBuilding*>(got[0]), nullptr);
        EXPECT_EQ(got[0]->GetNode()->Name(), c.address);
        EXPECT_TRUE(got[0]->GetNode()->ActiveInHierarchy());
        // Returned and spawned again: the same instance.
        engine::Component* first = got[0];
        ViewHelper::DespawnComponent(got);
        EXPECT_TRUE(got.empty());
        EXPECT_FALSE(first->GetNode()->ActiveSelf());
        ViewHelper::SpawnBuildingAsync(c.kind, c.level, c.upgrade, [&](engine::Component* b) { got.push_back(b); });
        h.StepFrames(2);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], first);
    }
    // A template without a building view hands out nothing.
    h.Content().Put("Building/Templates/Mine1", TemplateJson("Mine1"));
    testsupport::LogCapture log;
    bool called = false;
    ViewHelper::SpawnBuildingAsync(BuildingEnum::Mine, 1, false, [&](engine::Component*) { called = true; });
    h.StepFrames(2);
    // On failure the callback is not run at all, not even with null. A caller that waits for it
    // would get no answer other than the log entry.
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no BuildingView"));
}

TEST_F(SceneHelperTest, TheMinionTemplateAndTheBuildingMaterialsArriveThroughTheirCallbacks) {
    h.Content().Put(ViewHelper::MinionItemPath, TemplateJson("MinionItem", ViewHelper::MinionViewType));
    h.Content().Put("Common/Materials/BuildingHighLight", R"({"name": "HighLight"})");
    h.Content().Put("Common/Materials/BuildingHighLightBlink", R"({"name": "Blink"})");
    engine::Node* owner = scene->CreateRoot("Owner");
    engine::Component* minion = nullptr;
    std::vector<std::string> materials;
    // The callbacks write to locals of this test, so the frames that deliver them must be stepped
    // before it ends.
    ViewHelper::LoadMinionViewTemplateAsync([&](engine::Component* c) { minion = c; });
    ViewHelper::LoadBuildingHighLightMaterialAsync([&](engine::MaterialPtr m) { materials.push_back(m->name); }, owner);
    ViewHelper::LoadBuildingBlinkMaterialAsync([&](engine::MaterialPtr m) { materials.push_back(m->name); }, owner);
    h.StepFrames(2);
    ASSERT_NE(dynamic_cast<FakeMinion*>(minion), nullptr);
    EXPECT_EQ(minion->GetNode()->Name(), "MinionItem");
    EXPECT_EQ(materials, (std::vector<std::string>{"HighLight", "Blink"}));
    // The materials are bound to their owner; the minion template, kept for the battle, to nobody.
    EXPECT_EQ(AssetBundleManager::DelegatedHandleCount(), 2u);
    h.Engine().Destroy(owner);
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(AssetBundleManager::DelegatedHandleCount(), 0u);
    // The same clean-up that dropped both material handles leaves the minion template referenced,
    // because its load is not tied to the owner node.
    EXPECT_GT(h.Assets().RefCount(ViewHelper::MinionItemPath, engine::AssetKind::Template), 0);
}

TEST_F(SceneHelperTest, PooledComponentsAreCollectedAndReturnedTogether) {
    engine::Node* prototype = scene->CreateRoot("Proto");
    // The prototype is inactive, yet the copies must come out active, which is checked below.
    prototype->SetActive(false);
    auto* bar = prototype->AddComponent<FakeBar>();
    std::vector<FakeBar*> bars;
    // The new component is both returned and added to the list, so the caller can later return the
    // whole group with one call.
    FakeBar* first = ViewHelper::SpawnComponent(*bar, bars);
    FakeBar* second = ViewHelper::SpawnComponent(*bar, bars);
    ASSERT_EQ(bars, (std::vector<FakeBar*>{first, second}));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->GetNode()->ActiveInHierarchy());
    ViewHelper::DespawnAll(&bars);
    EXPECT_TRUE(bars.empty());
    EXPECT_EQ(h.Engine().Pool().PooledCount(*prototype), 2u);
    // Taken again in the reverse order of returning; a weak list works the same.
    std::vector<engine::Ref<FakeBar>> kept{ViewHelper::InstantiateTemplate(*bar)};
    // The list was returned front to back, so second went into the pool last and comes out first.
    EXPECT_EQ(kept[0].Get(), second);
    ViewHelper::DespawnComponent(kept);
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(h.Engine().Pool().PooledCount(*prototype), 2u);
    // A null list is accepted and nothing happens.
    ViewHelper::DespawnAll(static_cast<std::vector<FakeBar*>*>(nullptr));
}

TEST_F(SceneHelperTest, AKeptTemplateThatCannotLoadFailsTheRoutineWithItsAddress) {
    AddHelper();
    // The plot path's template is deliberately left out. The other two can load, so the address in
    // the error must be that of the one that failed.
    for (const char* address : {"Map/Templates/Plot", "Hud/Templates/Hud"}) h.Content().Put(address, TemplateJson(address));
    std::exception_ptr error;
    bool done = false;
    RoutineUtils::StartThrowingRoutine(helper, ViewHelper::LoadNoneDestroyedRoutine(), [&](std::exception_ptr e) {
        error = e;
        done = true;
    });
    // The wait has a limit, so a routine that never ends fails the test and does not hang it.
    ASSERT_TRUE(h.RunUntil([&] { return done; }, 10)) << "it does not wait for ever";
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Map/Templates/PlotPath"), std::string::npos) << e.what();
    }
}

TEST_F(SceneHelperTest, TheKeptTemplatesEndTheRoutineWhileTheGreyMaterialLoadsOnItsOwn) {
    AddHelper();
    for (const char* address : {"Map/Templates/Plot", "Map/Templates/PlotPath", "Hud/Templates/Hud"})
        h.Content().Put(address, TemplateJson(address));
    h.Content().Put("Common/Materials/UiGray", R"({"name": "UiGray"})");
    // The HUD template and the grey material are held back separately, so the test can see which
    // of them the routine waits for.
    h.Hold("Hud/");
    h.Hold("Common/Materials/");
    bool done = false;
    RoutineUtils::StartThrowingRoutine(helper, ViewHelper::LoadNoneDestroyedRoutine(), [&](std::exception_ptr e) {
        EXPECT_FALSE(e);
        done = true;
    });
    h.StepFrames(4);
    EXPECT_FALSE(done) << "the HUD template is still on its way";
    ASSERT_TRUE(ViewHelper::PlotViewResource && ViewHelper::PlotPathResource);
    EXPECT_TRUE(ViewHelper::PlotViewResource->Loaded);
    EXPECT_EQ(ViewHelper::PlotPathResource->Resource->Root()->Name(), "Map/Templates/PlotPath");
    // The list holds the plot, the plot path and the HUD, in that order. The grey material is kept
    // in a field of its own, so the routine can end without it.
    ASSERT_EQ(helper->NoneDestroyedResourceList->TotalCount(), 3u);
    EXPECT_EQ(helper->NoneDestroyedResourceList->ResourceUnits[2]->ResourcePath, "Hud/Templates/Hud");
    for (const auto& unit : helper->NoneDestroyedResourceList->ResourceUnits) EXPECT_EQ(unit->Delegator.Get(), helper);
    h.Unhold("Hud/");
    h.StepFrames(3);
    EXPECT_TRUE(done) << "the grey material is not waited for";
    // The routine is done while the material is still held back, so code that runs after it must
    // check Loaded before using the material.
    EXPECT_FALSE(ViewHelper::UiGrayMaterialResource->Loaded);
    h.Unhold("Common/Materials/");
    h.StepFrames(2);
    ASSERT_TRUE(ViewHelper::UiGrayMaterialResource->Loaded);
    EXPECT_EQ(ViewHelper::UiGrayMaterialResource->Resource->name, "UiGray");
    // They are released with the facade.
    EXPECT_EQ(AssetBundleManager::DelegatedHandleCount(), 4u);
    // All four handles, three templates and the grey material, are bound to the helper. Once its
    // node is gone the unload call finds them without a living owner and drops them.
    h.Engine().Destroy(helper->GetNode());
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(AssetBundleManager::DelegatedHandleCount(), 0u);
}

}  // namespace
