// The scenes of the sample content as the client loads them: the start scene's interface and the five game
// scenes that the scene step loads beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/scene/BattleMapTop.h"
#include "battle/scene/BattleSceneView.h"
#include "battle/scene/ComboAttackNumberEffect.h"
#include "battle/scene/DoubleManaNumberEffect.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/ui/Clickable.h"
#include "foundation/ui/ImageText.h"
#include "foundation/ui/ScreenFitting.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteSize.h"
#include "platform/engine/Template.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Raycaster.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/GameController.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/SceneRootObj.h"
#include "startup/boot/Startup.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/TestData.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/dialogues/AsynchronousWaitingMaskView.h"
#include "ui/dialogues/ChargeMaskView.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

// The sample's scenes in the content, and the start scene loaded as the client loads it.
void LoadStartScene(testsupport::EngineHarness& h) {
    // The statics go back to their initial state first, because the wait at the end of this
    // function watches a static, UiManager::Instance(). A manager left by an earlier test would
    // end that wait before the new scene had built its own. The callers create the harness before
    // they call this, so the reset runs with the new engine already in place.
    StaticResetRegistry::ResetAll();
    // The start scene and the five game scenes are stored under their catalogue address, which has
    // no extension, while the file on disk has one: "Scenes/City" is filled from
    // content/sample/catalogue/Scenes/City.json. They must be in place before anything loads them
    // by that address.
    for (const char* scene : {"Loading", "City", "Map", "Battle", "Gve", "GVG"})
        h.Content().Put(std::string("Scenes/") + scene,
                        testsupport::ReadTestFile(std::string("content/sample/catalogue/Scenes/") + scene + ".json"));
    // A loading screen without steps: only the scenes are under test here.
    h.Resources().Put(GameController::DefaultLoadingViewPath,
                      R"({"format": "template/1", "root": {"name": "LoadingView"}})");
    // Scene files name their component types by string, so the types have to be registered before
    // LoadScene builds the start scene. Startup is attached to the engine before the load as well,
    // so that it is there when the scene comes up.
    InstallModuleRegistrations();
    Startup::Attach(h.Engine());
    h.Engine().LoadScene("Loading");
    // The manager's instance appears only once the start scene has been built, so it serves as the
    // sign that loading is over. A failed ASSERT leaves only this helper. Called from SetUp it
    // still keeps the test body from running, but a test that calls the helper directly goes on
    // after it and needs checks of its own.
    ASSERT_TRUE(h.RunUntil([] { return UiManager::Instance() != nullptr; }, 10));
}

// GoogleTest makes a new fixture object for each test, so each one gets its own engine and a
// freshly loaded start scene, and what a test switches, loads or disables does not reach the next.
// The harness is a member, so it exists before SetUp and is destroyed after TearDown.
struct SampleScenes : ::testing::Test {
    testsupport::EngineHarness h;

    void SetUp() override { LoadStartScene(h); }
    // This runs while the harness member is still alive, so the statics let go of the scene's
    // objects before the engine that owns those objects is destroyed.
    void TearDown() override { StaticResetRegistry::ResetAll(); }
};

// The start scene's canvas keeps the design's width on a narrow screen and its height on a wide one, and the
// loading screen's root and the five layers cover the safe area, in canvas units, while the masks and the root
// of the widgets over the scene's objects keep the whole screen.
TEST(SampleScreenFitting, TheStartSceneFitsItsCanvasToTheAspectAndItsScreensToTheSafeArea) {
    // One screen with the layout expected from it. The reference resolution has the screen's own
    // aspect, with either the design's width of 1080 or its height of 1920 kept. The fitted
    // rectangle is in those canvas units, and its x and y are the offset of the safe area's centre
    // from the canvas's centre.
    struct Case {
        const char* name;
        int32_t width, height;
        engine::ScreenArea safeArea;  // pixels, from the bottom left
        engine::Vector2 reference;
        engine::Rect fitted;  // the screens' rectangle: width, height and local x, y
    };
    // The scale is the reference size divided by the screen size. The landscape phone keeps the
    // height: 1920 / 600 = 3.2, so its width becomes 1280 * 3.2 = 4096 and the safe width 1220 *
    // 3.2 = 3904. Its safe area is centred at pixel 60 + 610 = 670, which is 30 right of the
    // middle at 640, hence x = 96. The tall phone's safe area is centred at 40 + 1130 = 1170,
    // which is 30 below the middle at 1200, hence y = -30.
    const Case cases[] = {
        // 9 : 20, a notch of 100 pixels at the top and a bar of 40 at the bottom: the design's width, k = 1.
        {"tall phone", 1080, 2400, {0, 40, 1080, 2260}, {1080, 2400}, {0, 40 - 1200 + 1130, 1080, 2260}},
        // 5 : 8, wider than the design: its height; the whole screen is safe.
        {"wide tablet", 1200, 1920, {0, 0, 1200, 1920}, {1200, 1920}, {0, 0, 1200, 1920}},
        // Far wider than the design, a cut-out on the left: 3.2 canvas units a pixel.
        {"landscape phone", 1280, 600, {60, 0, 1220, 600}, {4096, 1920}, {3.2f * (60 - 640 + 610), 0, 3904, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an engine of its own: the adjuster is gone once it has fitted the
        // canvas, so a canvas that is already loaded cannot be fitted to a second screen size.
        testsupport::EngineHarness h;
        engine::Application& app = h.Engine().GetApplication();
        // Size and safe area are set before the scene loads, because the fitting happens once,
        // during the load. Set afterwards, they would leave the canvas fitted to the harness's
        // initial screen.
        app.SetScreenSize(c.width, c.height);
        app.SetSafeArea(c.safeArea);
        LoadStartScene(h);
        // The wait in LoadStartScene ends as soon as the manager exists. One more frame lets the
        // fitting and the layout that follows from it finish before the rectangles are read.
        h.Step();
        engine::Node* canvas = h.Engine().Find("Game/Canvas");
        ASSERT_NE(canvas, nullptr);
        const auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->referenceResolution, c.reference);
        EXPECT_EQ(canvas->GetComponent<CanvasAdjuster>(), nullptr) << "the adjuster removes itself";
        // The canvas's own rectangle is checked as well as the scaler's setting, since the setting
        // could be right while the layout was not redone. Layout goes through float scaling, so it
        // is compared within a hundredth of a unit, while the reference resolution must match
        // exactly.
        EXPECT_NEAR(canvas->Rect().GetRect().width, c.reference.x, 1e-2);
        EXPECT_NEAR(canvas->Rect().GetRect().height, c.reference.y, 1e-2);
        for (const char* name : {"Content", "Base", "Normal", "Popup", "Error", "Dialog"}) {
            const engine::Node* root = canvas->Find(name);
            ASSERT_NE(root, nullptr) << name;
            EXPECT_NEAR(root->Rect().GetRect().width, c.fitted.width, 1e-2) << name;
            EXPECT_NEAR(root->Rect().GetRect().height, c.fitted.height, 1e-2) << name;
            EXPECT_NEAR(root->Rect().LocalPosition().x, c.fitted.x, 1e-2) << name;
            EXPECT_NEAR(root->Rect().LocalPosition().y, c.fitted.y, 1e-2) << name;
        }
        // These have to reach under the notch and the bars. Fitted to the safe area, a mask would
        // leave a strip of the screen uncovered. The tall phone tells the two rules apart: 2400
        // units high here against 2260 for the screens above.
        for (const char* name : {"BottomWorldUiRoot", "WaitingMask", "CommonMask"}) {
            const engine::Node* root = canvas->Find(name);
            ASSERT_NE(root, nullptr) << name;
            EXPECT_NEAR(root->Rect().GetRect().width, c.reference.x, 1e-2) << name;
            EXPECT_NEAR(root->Rect().GetRect().height, c.reference.y, 1e-2) << name;
        }
        // The reset comes before the end of the loop body, where this case's harness is destroyed,
        // for the same reason as in the fixture's TearDown.
        StaticResetRegistry::ResetAll();
    }
}

TEST_F(SampleScenes, TheStartSceneHoldsTheInterfaceOnItsCanvasAboveTheLoadingScreen) {
    engine::Node* canvas = h.Engine().Find("Game/Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
    engine::Camera* camera = canvas->GetComponent<engine::Canvas>()->worldCamera.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetNode()->Name(), "UICamera");

    // The loading screen first, then the root of the widgets that float over the scene's objects, then the five
    // layers in their order, so every screen draws over both.
    std::vector<std::string> children;
    for (size_t i = 0; i < canvas->ChildCount(); ++i) children.push_back(canvas->Child(i)->Name());
    // This guards the begin() + 7 below, which would run past the end of a shorter list. More
    // children may follow the seven, so the count has only a lower bound.
    ASSERT_GE(children.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(children.begin(), children.begin() + 7),
              (std::vector<std::string>{"Content", "BottomWorldUiRoot", "Base", "Normal", "Popup", "Error", "Dialog"}));
    // Screens reach a layer through this lookup by enum and not by its path, so the lookup must
    // give the very nodes whose order was checked above: direct children of the canvas that carry
    // the layer's name.
    for (UiLayerEnum layer :
         {UiLayerEnum::Base, UiLayerEnum::Normal, UiLayerEnum::Popup, UiLayerEnum::Error, UiLayerEnum::Dialog}) {
        engine::Node* root = UiLayer::GetUiLayerRectTransformByLayer(layer);
        ASSERT_NE(root, nullptr) << UiLayerName(layer);
        EXPECT_EQ(root->Parent(), canvas);
        EXPECT_EQ(root->Name(), UiLayerName(layer));
    }

    UiManager* manager = UiManager::Instance();
    ASSERT_NE(manager->AsynchronousWaitingMask.Get(), nullptr);
    EXPECT_NE(manager->AsynchronousWaitingMask->GetComponent<AsynchronousWaitingMaskView>(), nullptr);
    EXPECT_FALSE(manager->AsynchronousWaitingMask->ActiveSelf());
    ASSERT_NE(manager->CommonMask(), nullptr);
    EXPECT_FALSE(manager->CommonMask()->GetNode()->ActiveSelf());
    EXPECT_NE(manager->CommonMask()->ReloadButton.Get(), nullptr);
    EXPECT_NE(h.Engine().FindComponent<ViewHelper>(), nullptr);
    // The instance has to be there although nothing is masked yet, so the component's own node and
    // the Mask node it shows and hides are looked at separately: the first is registered, the
    // second inactive.
    ASSERT_NE(ChargeMaskView::Instance.Get(), nullptr);
    EXPECT_FALSE(ChargeMaskView::Instance->Mask->ActiveSelf());
    // The tip component is active and listens for tips; the response routing hears the game being entered.
    EXPECT_GT(CommonNoticeTip::ShowNoticeTipAction.Count(), 0u);
    EXPECT_FALSE(AnyDataChangeListener::EnterGameBefore);
    // The flag was seen false just before, so its change can only come from this action, which
    // proves that the listener in the scene has subscribed to it.
    GameController::EnterGameAction.Invoke();
    EXPECT_TRUE(AnyDataChangeListener::EnterGameBefore);

    // One response listener, on the game root beside the game-entered flag, hears every command's outcome.
    const std::vector<ViewRespondListener*> listeners = h.Engine().FindComponents<ViewRespondListener>(true);
    // Exactly one is required: a second listener would react to the same command outcome again.
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_EQ(listeners[0]->GetNode(), h.Engine().Find("Game"));
    EXPECT_NE(listeners[0]->GetNode()->GetComponent<AnyDataChangeListener>(), nullptr);
    EXPECT_EQ(listeners[0]->_clearErrorInterval, 10.0f);
    // It hears failures while enabled and lets them go when disabled.
    const size_t failHearers = AbstractCommand::ExecuteFailEvent.Count();
    // The event may have other hearers, so the checks that follow compare with this count instead
    // of a fixed number. Being at least 1, it also keeps failHearers - 1 from wrapping around, as
    // size_t is unsigned.
    EXPECT_GE(failHearers, 1u);
    listeners[0]->SetEnabled(false);
    EXPECT_EQ(AbstractCommand::ExecuteFailEvent.Count(), failHearers - 1);
    listeners[0]->SetEnabled(true);
    EXPECT_EQ(AbstractCommand::ExecuteFailEvent.Count(), failHearers);
}

// Scenes and templates refer to component types and their fields by string, so a type left out of
// the registration, or a field registered under another name, still compiles and shows only when
// the content is built. The lookups here use those same strings.
TEST_F(SampleScenes, TheProductionListRegistersEveryBattleViewTypeWithItsSceneFields) {
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    const std::vector<Case> cases = {
        {"BattleSceneView", {"Top", "BottomRenderer", "PawnBoardSpriteRenderer", "MonsterClickable", "CameraAnimator"}},
        {"GateView",
         {"RootTransform", "PawnBoardSpriteRenderer", "RollRoadRenderer", "PawnDistanceField", "EnterIntervalField",
          "ShowWinOrLoseDelay"}},
        {"PawnView", {"SpriteRenderer", "GemsRoot", "GemObjects", "BlurEffectRoot"}},
        {"GemTriggerEffect", {"Colors", "Root", "UnitScale", "DespawnInterval"}},
        {"FoodIronChestFlyAnimation", {"ChestTransform", "FoodIronTransform"}},
        {"ComboAttackNumberEffect", {"ComboNumberTextField", "AttackNumberTextField", "Root", "DotString"}},
        {"DoubleManaNumberEffect", {"doubleManaTransform", "doubleManaFormatString", "doubleManaFadeEase"}},
        {"BattleMapTop", {"SpriteRenderer", "BattleEffectTransform"}},
    };
    for (const Case& c : cases) {
        const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find(c.type);
        // An unregistered type ends the test, since its fields cannot be looked up through a null
        // type. A missing field is only recorded, so one run lists all the fields a registered
        // type lacks.
        ASSERT_NE(type, nullptr) << c.type;
        for (const char* field : c.fields) EXPECT_NE(type->FindField(field), nullptr) << c.type << "." << field;
    }
}

TEST_F(SampleScenes, TheStartSceneHoldsTheCardArtConfigurationWithEveryPrefixSet) {
    ASSERT_NE(HeroResourceConfig::Instance(), nullptr);
    using C = HeroResourceConfig;
    const std::string element = "Green";
    const std::string addresses[] = {
        C::GetHeroCardAvatarBgSpritePath(ElementEnum::Green),   C::GetHeroCardAvatarBgSpritePathV2(ElementEnum::Green),
        C::GetHeroCardFrameSpritePath(ElementEnum::Green),      C::GetHeroCardFrameSpritePathV2(ElementEnum::Green),
        C::GetHeroCardBottomBgSpritePath(ElementEnum::Green),   C::GetTroopCardFrameSpritePath(ElementEnum::Green),
        C::GetTroopCardFrameSpritePathV2(ElementEnum::Green),   C::GetTroopPortraitBgSpritePath(ElementEnum::Green),
        C::GetTroopBottomBgSpritePath(ElementEnum::Green),      C::GetTroopSmallPortraitSpritePath(ElementEnum::Green),
        C::GetArenaHeroCardFrameSpritePath(ElementEnum::Green), C::GetCommonElementIconSpritePath(ElementEnum::Green),
    };
    for (const std::string& address : addresses) {
        // The address is a configured prefix followed by the element's name. With an empty prefix
        // it would be just "Green", which still ends with the element but has 5 characters and so
        // fails 5 > 5. The two checks together therefore show that the prefix is set and that the
        // name comes last.
        EXPECT_GT(address.size(), element.size()) << address;
        EXPECT_TRUE(address.ends_with(element)) << address;
    }
    const std::string realm = C::GetHeroRealmSpritePath(RealmEnum::Shu);
    // The same test for the realm, whose suffix carries the word "Realm" before the enum's name:
    // "RealmShu" alone has 8 characters and would not pass.
    EXPECT_GT(realm.size(), std::string("RealmShu").size());
    EXPECT_TRUE(realm.ends_with("RealmShu")) << realm;
    const HeroResourceConfig* config = C::Instance();
    EXPECT_FALSE(config->TroopCardBgPath.empty());
    EXPECT_FALSE(C::HeroCardNewImgPath().empty());

    // A troop's card and detail page load their art by the troop's element: the sample holds it for each.
    for (const ElementEnum troop :
         {ElementEnum::Yellow, ElementEnum::Purple, ElementEnum::Red, ElementEnum::Blue, ElementEnum::Green}) {
        const std::string name(base::EnumToString(troop));
        // Only the existence of the file is checked, without loading it. An address has no
        // extension, so ".png" is added to get the path in the catalogue. For Yellow the first
        // address is TroopCardBgPath followed by "Yellow".
        for (const std::string& address :
             {config->TroopCardBgPath + name, C::GetTroopCardFrameSpritePath(troop),
              C::GetTroopPortraitBgSpritePath(troop), C::GetTroopBottomBgSpritePath(troop),
              C::GetTroopSmallPortraitSpritePath(troop)})
            EXPECT_TRUE(std::filesystem::exists(testsupport::SourceDir() / "content/sample/catalogue" / (address + ".png")))
                << address;
    }
}

TEST_F(SampleScenes, EachGameSceneHasOneHiddenRootWithItsCamerasAndOnlyTheSwitchedOneShows) {
    struct Case {
        SceneEnum scene;
        std::vector<std::string> cameras;
        std::vector<std::string> nodes;
    };
    const std::vector<Case> cases = {{SceneEnum::City, {"CityCamera"}, {}},
                                     {SceneEnum::Map, {"MapCamera"}, {}},
                                     {SceneEnum::Battle, {"BattleCamera"}, {"MonsterRoot"}},
                                     {SceneEnum::Gve, {"GveCamera"}, {}},
                                     {SceneEnum::GVG, {"GvgCamera"}, {"MapRoot", "GvgSceneManager"}}};
    for (const Case& c : cases) {
        // The scenes are loaded one after the other, each awaited before the next begins, and all
        // of them stay loaded beside the start scene, as the lookups by name further down rely on.
        // A load that is done may still have failed, so both are checked.
        engine::SceneOperation load = h.Engine().LoadSceneAsync(SceneController::SceneName(c.scene));
        ASSERT_TRUE(h.RunUntil([&] { return load.IsDone(); }, 20)) << SceneController::SceneName(c.scene);
        ASSERT_FALSE(load.Failed()) << load.Error();
    }
    h.StepFrames(2);
    for (const Case& c : cases) {
        const std::string name = SceneController::SceneName(c.scene);
        SCOPED_TRACE(name);
        engine::Scene* scene = h.Engine().GetScene(name);
        ASSERT_NE(scene, nullptr);
        // A scene is shown or hidden through its SceneRootObj's node alone. A second root node
        // would stay visible whatever the switch does, so there must be just one, and it must be
        // the node that SceneController knows for this scene.
        ASSERT_EQ(scene->RootNodes().size(), 1u);
        SceneRootObj* root = SceneController::RootOf(c.scene);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetNode(), scene->RootNodes().front());
        EXPECT_FALSE(root->GetNode()->ActiveSelf()) << "a loaded scene stays hidden until a switch selects it";
        // The sizes are compared first because the loop below indexes both lists together. The
        // order of the cameras counts too.
        ASSERT_EQ(root->SceneCameras.size(), c.cameras.size());
        for (size_t i = 0; i < c.cameras.size(); ++i) {
            ASSERT_NE(root->SceneCameras[i].Get(), nullptr);
            EXPECT_EQ(root->SceneCameras[i]->GetNode()->Name(), c.cameras[i]);
        }
        for (const std::string& node : c.nodes) EXPECT_NE(root->GetNode()->Find(node), nullptr) << node;
    }

    SceneController::SwitchToScene(SceneEnum::City);
    h.Step();
    EXPECT_EQ(h.Engine().ActiveSceneName(), "City");
    // All five roots are checked, not only the City's, so a switch that shows its target but
    // leaves another scene visible fails as well.
    for (const Case& c : cases)
        EXPECT_EQ(SceneController::RootOf(c.scene)->GetNode()->ActiveSelf(), c.scene == SceneEnum::City)
            << SceneController::SceneName(c.scene);

    // The view helper finds the cameras and the monster root by their names.
    ASSERT_NE(ViewHelper::UiCamera(), nullptr);
    EXPECT_EQ(ViewHelper::UiCamera()->GetNode()->Path(), "Game/UICamera");
    ASSERT_NE(ViewHelper::SceneCamera(), nullptr);
    EXPECT_EQ(ViewHelper::SceneCamera()->GetNode()->Path(), "City/CityCamera");
    // A second switch shows that the helper follows the scene now on show: a camera remembered
    // from the City would still answer with "City/CityCamera".
    SceneController::SwitchToScene(SceneEnum::Battle);
    h.Step();
    ASSERT_NE(ViewHelper::SceneCamera(), nullptr);
    EXPECT_EQ(ViewHelper::SceneCamera()->GetNode()->Path(), "Battle/BattleCamera");
    ASSERT_NE(ViewHelper::MonsterRootTransform(), nullptr);
    EXPECT_EQ(ViewHelper::MonsterRootTransform()->Path(), "Battle/MonsterRoot");
    EXPECT_FLOAT_EQ(ViewHelper::MonsterHeightUnit(), 1.2f);
}

TEST_F(SampleScenes, TheBattleSceneHoldsItsSceneViewAndBoardAndTheTemplatesTheBattleLoadsAreInTheSample) {
    engine::SceneOperation load = h.Engine().LoadSceneAsync("Battle");
    ASSERT_TRUE(h.RunUntil([&] { return load.IsDone(); }, 20));
    ASSERT_FALSE(load.Failed()) << load.Error();
    h.Step();
    engine::Scene* battle = h.Engine().GetScene("Battle");
    ASSERT_NE(battle, nullptr);
    engine::Node* root = battle->RootNodes().front();
    // Gives a node's path below the scene root: "Battle/BattleScene/Top" loses the 6 characters of
    // "Battle" and the slash, which leaves "BattleScene/Top". A null node gives an empty string,
    // so an unset reference appears as a failed comparison instead of a crash.
    auto path = [root](const engine::Node* node) { return node ? node->Path().substr(root->Name().size() + 1) : ""; };

    const BattleSceneView* view = root->Find("BattleScene")->GetComponent<BattleSceneView>();
    ASSERT_NE(view, nullptr);
    const GateView* gate = root->Find("GateView")->GetComponent<GateView>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(path(view->Top.Get()), "BattleScene/Top");
    EXPECT_EQ(path(view->AttackEffectLayer.Get()), "BattleScene/AttackEffectLayer");
    ASSERT_TRUE(view->BottomRenderer.Get());
    EXPECT_EQ(path(view->BottomRenderer->GetNode()), "BattleScene/Bottom");
    ASSERT_TRUE(view->PawnBoardSpriteRenderer.Get());
    // The scene view and the gate view each hold a reference to the backdrop, and both must lead
    // to the same renderer. With two, a change made through one view would not show in what the
    // other one holds.
    EXPECT_EQ(view->PawnBoardSpriteRenderer.Get(), gate->PawnBoardSpriteRenderer.Get()) << "one board backdrop";
    ASSERT_TRUE(view->MonsterClickable.Get());
    EXPECT_NE(view->MonsterClickable->GetNode()->GetComponent<engine::BoxCollider2D>(), nullptr)
        << "the monster area takes clicks";
    ASSERT_EQ(view->ArenaDeadEnemyCircleContents.size(), 5u) << "one anchor per enemy position";
    for (const engine::NodeRef& anchor : view->ArenaDeadEnemyCircleContents) EXPECT_TRUE(anchor.Get());
    ASSERT_TRUE(view->CameraAnimator.Get());
    // The animator has to sit on the camera's own node, so the node is compared by identity and
    // not merely found somewhere in the scene.
    EXPECT_EQ(view->CameraAnimator->GetNode(), root->Find("BattleCamera"));

    EXPECT_EQ(path(gate->RootTransform.Get()), "GateView/Pawns");
    ASSERT_TRUE(gate->RollRoadRenderer.Get());
    EXPECT_EQ(path(gate->RollRoadRenderer->GetNode()), "GateView/RollRoad");
    EXPECT_FLOAT_EQ(gate->EnterIntervalField, 0.3f);
    EXPECT_FLOAT_EQ(gate->ShowWinOrLoseDelay, 3.5f);
    EXPECT_FLOAT_EQ(gate->ShowWinOrLoseMinInterval, 2.0f);

    // The templates at the addresses the board and the scene load them from.
    auto instance = [&](const std::string& address) -> engine::Node* {
        h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
        engine::AssetHandle handle = h.Assets().Load(address, engine::AssetKind::Template);
        h.Step();
        if (handle.Status() != engine::LoadStatus::Succeeded) return nullptr;
        // No switch was made in this test, so the battle's root is still hidden. The copies are
        // built under it only to look at their components and references.
        return h.Engine().Instantiate(handle.GetTemplate(), root);
    };
    engine::Node* pawnNode = instance("BattleCommon/Prefabs/Pawn");
    ASSERT_NE(pawnNode, nullptr);
    const PawnView* pawn = pawnNode->GetComponent<PawnView>();
    ASSERT_NE(pawn, nullptr);
    EXPECT_TRUE(pawn->SpriteRenderer.Get());
    EXPECT_TRUE(pawn->GemsRoot.Get());
    EXPECT_TRUE(pawn->BlurEffectRoot.Get());
    // The lists are taken by pointer so that one loop can check all five without copying them.
    // Each needs its full size as well as set references, because an empty list would pass the
    // inner loop unnoticed.
    for (const auto* variants :
         {&pawn->GemObjects, &pawn->BombObjects, &pawn->CakeObjects, &pawn->DumplingObjects, &pawn->DeleteEffects}) {
        ASSERT_EQ(variants->size(), 5u) << "one per pawn colour";
        for (const engine::NodeRef& variant : *variants) EXPECT_TRUE(variant.Get());
    }
    engine::Node* comboNode = instance("BattleCommon/Templates/ComboAttackEffect");
    ASSERT_NE(comboNode, nullptr);
    const ComboAttackNumberEffect* combo = comboNode->GetComponent<ComboAttackNumberEffect>();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->ComboNumberTextField.Get() && combo->AttackNumberTextField.Get() && combo->Root.Get());
    EXPECT_EQ(combo->ComboNumberFormatString, "{0}Hit");
    engine::Node* manaNode = instance("BattleCommon/Templates/DoubleManaEffect");
    ASSERT_NE(manaNode, nullptr);
    const DoubleManaNumberEffect* mana = manaNode->GetComponent<DoubleManaNumberEffect>();
    ASSERT_NE(mana, nullptr);
    EXPECT_TRUE(mana->doubleManaTransform.Get());
    // Only the placeholder is required here, so the text around it may change freely, whereas the
    // combo's format above is compared whole.
    EXPECT_NE(mana->doubleManaFormatString.find("{0}"), std::string::npos);
    engine::Node* topNode = instance("BattleMap/Prefabs/BattleMapTop15");
    ASSERT_NE(topNode, nullptr);
    const BattleMapTop* top = topNode->GetComponent<BattleMapTop>();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->SpriteRenderer.Get() && top->BattleEffectTransform.Get());

    // The fallback bottom is a picture of its own, whose size the engine reads.
    const std::string bottom = "BattleMap/Sprites/BattleMapBottom15";
    h.Content().Put(bottom, testsupport::ReadTestFile("content/sample/catalogue/" + bottom + ".png"));
    engine::AssetHandle sprite = h.Assets().Load(bottom, engine::AssetKind::Sprite);
    h.Step();
    ASSERT_EQ(sprite.Status(), engine::LoadStatus::Succeeded);
    // The size is optional and is empty when it cannot be read from the picture, so a load that
    // succeeded is not enough on its own.
    EXPECT_TRUE(engine::SpritePixelSize(sprite.Result()).has_value());
}

}  // namespace
