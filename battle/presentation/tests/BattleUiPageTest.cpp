// The battle HUD page opened by name in the battle scene over the whole-battle fixture: the countdown and its
// time-up command stepped in real time, the speed-up label, the replay controls tapped by path, the hero
// views, the tier-break panel, the item use rule, waves and loot, and the unit information float.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/fight/StageSkill.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/ManaEffect.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/PawnChangeRulesDisplayPopupView.h"
#include "battle/presentation/PresentationHooks.h"
#include "battle/presentation/StageSkillButton.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/I18N.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/towers/GdsTitanSetting.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsStageSkill.h"
#include "net/LoginManager.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace battle_ui_page_test {

namespace {

using Json = nlohmann::json;

// Stands for the unit information float: a view named as the page looks it up, keeping what it was given.
class RecordingUnitFloat : public AbstractUiViewBase<CommonModelViewBase> {
public:
    std::string ViewName() const override { return BattleUiView::BattleUnitFloatName; }
    std::string ViewPath() const override { return BattleUiView::BattleUnitFloatPath; }
    UiLayerEnum ViewLayer() const override { return UiLayerEnum::Popup; }
    // The cast accepts just a shared pointer to the unit mirror and throws std::bad_any_cast for
    // another payload, so a change in what the page hands over fails the test here instead of
    // being recorded wrongly.
    void SetData(const std::any& param) override {
        shown.push_back(std::any_cast<std::shared_ptr<BattleUnitModelViewObject>>(param));
    }
    // Mirrors in the order of the SetData calls. The shared pointers keep them alive, and the
    // float test compares them by identity, so a copy made on the way would show up as a different
    // pointer.
    std::vector<std::shared_ptr<BattleUnitModelViewObject>> shown;

protected:
    void Refresh() override {}
};

// Builds one template node of 80 by 80. The position defaults to the parent's centre, so nodes
// that must be told apart by taps or by position have to pass their own x and y.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(), float x = 0,
          float y = 0) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {80, 80}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}
Json TextNode(const std::string& name) {
    // Json::array forces the outer list to stay an array, while the inner braces of key and value
    // pairs become an object. Raycasts are switched off because many texts share the centre or lie
    // over a button and must not catch the taps.
    return Node(name, Json::array({{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}}));
}
Json ButtonNode(const std::string& name, float x, float y, Json children = Json::array()) {
    // The image comes along with the button so that the node has a graphic to be hit by a tap; the
    // replay speed button also swaps the sprite of this same image.
    return Node(name, Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}), std::move(children), x,
                y);
}
Json Template(const Json& root) { return Json{{"format", "template/1"}, {"root", root}}; }

// Fixture that writes the page template into the content store, lends the setting records and
// records board commands. Each test fills the static fight data, calls Open and then drives the
// page through events, taps or direct calls; TearDown puts the statics it touched back, because
// they outlive the test.
class BattleUiPageTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp. The speed-up label test expects "x2" from 20000, so 10000
        // stands for one times.
        Settings.SpeedUpRate = 20000;
        PresentationFixture::SetUp();
        // The UI is built on the harness h that the base SetUp has prepared, which is why TearDown
        // destroys it before the base TearDown runs.
        ui = std::make_unique<testsupport::UiFixture>(h);
        // Templates name their components by type string, so the types are registered before a
        // template that mentions them can be instantiated.
        RegisterUiWidgetTypes();
        RegisterBattleHudWidgetTypes();
        RegisterScreenType<RecordingUnitFloat>("RecordingUnitFloat");
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The page forms the sprite address from this prefix and the digit, so four seconds left
        // is looked up as the prefix followed by "4". Each digit from 1 to 9 gets an entry of its
        // own.
        for (int digit = 1; digit <= 9; ++digit)
            h.Content().Put(std::string(BattleUiView::TenSecondsCountDownImgPath) + std::to_string(digit), "sprite");
        h.Content().Put(BattleUiView::BattleUnitFloatPath,
                        Template(Node("Float", Json::array({{{"type", "RecordingUnitFloat"}}}))).dump());
        PutPage();
        // The Titan test expects this 90 back as the parameter of the time-up command, "TimeEnd
        // 90". The arena value of 10 lies between the table cases 30, where the countdown is
        // hidden, and 9.4, where it shows.
        titan.TitanBattleTime = 90;
        arena.CountDown = 10;
        arena.BattleLife = 120;
        // The statics borrow the address of fixture members, so they must be cleared in TearDown
        // before the fixture is destroyed.
        GdsManager::_gdsTitanSetting = &titan;
        GdsManager::_gdsArenaSetting = &arena;
        BattleViewEventListener::BattleHasStart = true;
        BattleSceneView::InBattleReplay = false;
        // The page fills in {0}. "Damage {0}" is expected to become "Damage + 10%", so the plus
        // and the percent sign come from the code and not from the dictionary text.
        I18N::Dictionary()["ui_turns_number"] = "Round {0}";
        I18N::Dictionary()["ui_dmg_number"] = "Damage {0}";
        I18N::Dictionary()["ui_item_tap"] = "Tap the board";
        I18N::Dictionary()["ui_item_auto_target"] = "Auto";
        I18N::Dictionary()["ui_item_no_target"] = "No target";
        // Each command that reaches the board is flattened to its name and parameters joined by
        // spaces, such as "TimeEnd 90", which lets the tests compare plain strings. The handler
        // captures this and must not outlive the fixture.
        commandToken =
            GateView::UpdateStateEvent.Subscribe([this](const AbstractBattleCommand& command, BattleEventResponseEnum) {
                std::string line = command.CommandName();
                for (const std::string& p : command.CommandParams()) line += " " + p;
                commands.push_back(line);
            });
    }
    // Order matters here: the command handler goes first, then the UI, then the statics, and the
    // base fixture with its harness last, since the page lives on that harness.
    void TearDown() override {
        commandToken = {};
        ui.reset();
        // The countdown test leaves the scale at 2, and the replay test changes it as well.
        h.Engine().SetTimeScale(1);
        GdsManager::_gdsTitanSetting = nullptr;
        GdsManager::_gdsArenaSetting = nullptr;
        // Filled by the hero view test. Dropping the shared pointer releases the loaded hero
        // template before the asset statics are reset further down.
        GateView::BattleHeroViewResource = nullptr;
        UserDataUpdateManager::UserDataInstance = nullptr;
        BattleSceneView::InBattleReplay = false;
        BattleUiView::ResetStaticFields();
        I18N::Dictionary().clear();
        AssetBundleManager::ResetStaticFields();
        PresentationFixture::TearDown();
    }

    // Writes the page template that Open later loads. The reference paths in the fields and the
    // names in the node tree have to agree, so renaming a node means changing both, along with the
    // paths used in the tests.
    void PutPage() {
        // A bare path refers to a node, and a path followed by # and a type refers to that
        // component on the node. "TenSeconds/Digit#engine::Image" is thus the image on the Digit
        // child, with the path taken from the page's root.
        auto ref = [](const std::string& path) { return Json{{"ref", path}}; };
        // The keys are the field names of the page component. TimelessColor carries the same
        // values as kTimeless below; 0.25 is exact in binary, so the tests may compare the colours
        // for equality.
        Json fields = {{"CountDownTimeText", ref("CountDown#engine::Text")},
                       {"TenSecondsCountDownContent", ref("TenSeconds")},
                       {"TenSecondsCountDownImg", ref("TenSeconds/Digit#engine::Image")},
                       {"TimelessColor", {{"r", 1}, {"g", 0.25}, {"b", 0}, {"a", 1}}},
                       {"SpeedUpRateText", ref("SpeedRate#engine::Text")},
                       {"HeroContent", ref("Heroes")},
                       {"BattleReplaySpeedUpBtn", ref("ReplaySpeed#engine::Button")},
                       {"BattleReplaySpeedImg", ref("ReplaySpeed#engine::Image")},
                       {"BattleReplaySpeedSprites", Json::array({"Speed/x1", "Speed/x2", "Speed/x4"})},
                       {"QuitFromBattleReplayBtn", ref("ReplayQuit#engine::Button")},
                       {"QuitButton", ref("Quit#engine::Button")},
                       {"TierBreakContent", ref("TierBreak")},
                       {"TierBreakWaveText", ref("TierBreak/Round#engine::Text")},
                       {"TierBreakEffectText", ref("TierBreak/Effect#engine::Text")},
                       {"ItemUseButton", ref("ItemUse#engine::Button")},
                       {"ItemUseText", ref("ItemUse/Label#engine::Text")},
                       {"CancelSelectItemBtn", ref("ItemCancel#engine::Button")},
                       {"ItemName", ref("ItemName#engine::Text")},
                       {"MaskNodeField", ref("Mask")},
                       {"CurrentWave", ref("WavePanel/Wave#engine::Text")},
                       {"TotalDamageText", ref("TotalDamage#engine::Text")},
                       {"FoodIronDropNumberText", ref("Food#engine::Text")},
                       {"TreasureBoxNumberText", ref("Boxes#engine::Text")},
                       {"EnemyInfoPoint", ref("EnemyPoint")},
                       {"HeroInfoPoint", ref("HeroPoint")},
                       {"LordSkill", ref("Lord#LordSkillButton")},
                       {"StageSkillIconPanel", ref("Icons")},
                       {"StageSkillProgressPanel", ref("Progress")},
                       {"StageSkillBtnTemplate", ref("IconTemplate#StageSkillButton")}};
        // One component list serves the icon, both progress bars and the template button, since
        // copying a Json value copies its whole content.
        const Json skillButton = Json::array({{{"type", "StageSkillButton"}}});
        Json digit = Node("Digit", Json::array({{{"type", "engine::Image"}, {"fields", {{"raycastTarget", false}}}}}));
        // The buttons stand 300 units apart or more, so their 80 by 80 areas do not overlap and a
        // tap reaches one control. EnemyPoint and HeroPoint lie on opposite sides of the centre so
        // that the float's position tells which was chosen. One icon and two bars are the numbers
        // the stage skill test counts on.
        Json children = Json::array(
            {TextNode("CountDown"),
             Node("TenSeconds", Json::array(), Json::array({digit})),
             TextNode("SpeedRate"),
             Node("Heroes"),
             ButtonNode("ReplaySpeed", -300, 300),
             ButtonNode("ReplayQuit", 300, 300),
             ButtonNode("Quit", 300, -300),
             Node("TierBreak", Json::array(), Json::array({TextNode("Round"), TextNode("Effect")})),
             ButtonNode("ItemUse", -300, -300, Json::array({TextNode("Label")})),
             ButtonNode("ItemCancel", 0, -300),
             TextNode("ItemName"),
             Node("Mask"),
             Node("WavePanel", Json::array(), Json::array({TextNode("Wave")})),
             TextNode("TotalDamage"),
             TextNode("Food"),
             TextNode("Boxes"),
             Node("EnemyPoint", Json::array(), Json::array(), 200, 100),
             Node("HeroPoint", Json::array(), Json::array(), -200, -100),
             Node("Icons", Json::array(), Json::array({Node("Icon0", skillButton)})),
             Node("Progress", Json::array(), Json::array({Node("Bar0", skillButton), Node("Bar1", skillButton)})),
             Node("IconTemplate", skillButton),
             Node("Lord",
                  Json::array({{{"type", "LordSkillButton"}, {"fields", {{"TurnText", ref("Lord/Turns#engine::Text")}}}}}),
                  Json::array({TextNode("Turns")}))});
        // The anchors from 0 to 1 with a zero size stretch the root over its layer. The view's
        // name serves both as node name, by which Open finds the page, and as component type.
        Json root = {{"name", BattleUiView::Name},
                     {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                     {"components", Json::array({{{"type", BattleUiView::Name}, {"fields", fields}}})},
                     {"children", children}};
        // The address comes from the screen registry, so that opening by name loads this template.
        // The page must be registered by now, because the result of Find is dereferenced at once.
        h.Content().Put(std::string(ScreenRegistry::Find(BattleUiView::Name)->path), Template(root).dump());
    }

    // Opens the page by name, waits until it is on the stack and steps three more frames for it to
    // settle. Fight data that the page should see while opening has to be set before the call.
    // Returns null when the node is not found, hence the ASSERT_NE after each call.
    BattleUiView* Open() {
        ui->Manager().ShowUi(BattleUiView::Name);
        h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(BattleUiView::Name); }, 30);
        h.StepFrames(3);
        engine::Node* node = ui->Layer(UiLayerEnum::Base)->Find(BattleUiView::Name);
        return node ? node->GetComponent<BattleUiView>() : nullptr;
    }
    // Taps need the full path from the canvas, such as "UiCanvas/Base/", the page name and
    // "ReplaySpeed", whereas Find below starts at the page itself.
    static std::string Path(const std::string& control) {
        return std::string("UiCanvas/Base/") + BattleUiView::Name + "/" + control;
    }
    static engine::Node* Find(BattleUiView* page, const std::string& path) { return page->GetNode()->Find(path); }
    // The path must exist and carry a text, because neither lookup is checked for null.
    static engine::Text* TextAt(BattleUiView* page, const std::string& path) {
        return Find(page, path)->GetComponent<engine::Text>();
    }
    // Hands out the recorded commands and leaves the list empty, so the next check sees just what
    // was issued in between. That is how the countdown test proves that no second time-up command
    // follows.
    std::vector<std::string> TakeCommands() {
        std::vector<std::string> taken;
        taken.swap(commands);
        return taken;
    }

    GdsTitanSetting titan;
    GdsArenaSetting arena;
    std::unique_ptr<testsupport::UiFixture> ui;
    std::vector<std::string> commands;
    Event<const AbstractBattleCommand&, BattleEventResponseEnum>::Subscription commandToken;
};

const engine::Color kTimeless{1, 0.25f, 0, 1};

// Compares resolved positions, not anchored ones, because the float hangs under the Popup layer
// and the point under the page, so their local coordinates have different parents. Depth is left
// out.
void ExpectAt(engine::Node* node, engine::Node* point) {
    const engine::Vector3 at = node->Rect().Position();
    const engine::Vector3 want = point->Rect().Position();
    EXPECT_NEAR(at.x, want.x, 1e-3);
    EXPECT_NEAR(at.y, want.y, 1e-3);
}

// The seconds left are rounded up: 3.2 reads "00:04" with digit 4, and 2.6 reads "00:03". At 0 the
// digit panel hides, one time-up command goes out and ticking stops.
TEST_F(BattleUiPageTest, ATitanCountdownFollowsRealTimeShowsTheLastSecondsDigitAndEndsTheFightOnce) {
    AbstractBattleCommand::FightData().FightType = FightType::Titan;
    AbstractBattleViewEvent::LeftTime = 3.2f;
    BattleUiView* page = Open();
    ASSERT_NE(page, nullptr);
    AbstractBattleViewEvent::RefreshBattleUiEvent.Invoke();
    engine::Text* text = TextAt(page, "CountDown");
    EXPECT_TRUE(text->GetNode()->ActiveSelf());
    EXPECT_EQ(text->text, "00:04");
    EXPECT_EQ(text->color, kTimeless);
    engine::Node* tenSeconds = Find(page, "TenSeconds");
    // The text is there right after the event, while the digit picture is given two frames to
    // arrive before its address is read.
    h.StepFrames(2);
    EXPECT_TRUE(tenSeconds->ActiveSelf());
    EXPECT_FLOAT_EQ(tenSeconds->Rect().localScale.x, 1.0f);
    EXPECT_EQ(Find(page, "TenSeconds/Digit")->GetComponent<engine::Image>()->sprite.address,
              std::string(BattleUiView::TenSecondsCountDownImgPath) + "4");

    // The page refreshes once a second of unscaled time, also at a raised time scale.
    h.Engine().SetTimeScale(2);
    AbstractBattleViewEvent::LeftTime = 2.6f;
    // Half a second is too short for the next refresh. At time scale 2 it equals one scaled
    // second, so a page counting scaled time would already show 3 here.
    h.StepSeconds(0.5);
    EXPECT_EQ(text->text, "00:04");
    // Now 1.1 seconds of real time have passed since the change, which is more than one refresh
    // interval, so 2.6 is drawn as 3 and the digit is enlarged to 1.3.
    h.StepSeconds(0.6);
    EXPECT_EQ(text->text, "00:03");
    EXPECT_FLOAT_EQ(tenSeconds->Rect().localScale.x, 1.3f);
    EXPECT_TRUE(TakeCommands().empty());

    AbstractBattleViewEvent::LeftTime = 0;
    h.StepSeconds(1.1);
    EXPECT_EQ(text->text, "00:00");
    EXPECT_FALSE(tenSeconds->ActiveSelf());
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"TimeEnd 90"});
    EXPECT_FALSE(page->NeedUpdateTime());
    // Three seconds would hold three more refreshes if the page were still ticking, so an empty
    // list shows that the end is not reported again.
    h.StepSeconds(3);
    EXPECT_TRUE(TakeCommands().empty()) << "the time-up command is issued once";
}

TEST_F(BattleUiPageTest, TheCountdownTextShowsByFightType) {
    struct Case {
        FightType type;
        float left;
        bool shown;
        const char* text;
        bool ticking;
    };
    // An arena fight at 30 seconds hides the text yet keeps ticking, since the countdown has to
    // appear later; 9.4 rounds up to "00:10". Pve and EventTower neither show nor tick. 75 seconds
    // checks the carry into minutes, "01:15".
    const Case cases[] = {
        {FightType::Arena, 30.0f, false, "", true},          {FightType::Arena, 9.4f, true, "00:10", true},
        {FightType::Tournament, 10.0f, true, "00:10", true}, {FightType::Titan, 75.0f, true, "01:15", true},
        {FightType::Pve, 30.0f, false, "", false},           {FightType::EventTower, 5.0f, false, "", false}};
    // The page opens in a fight type that does not tick, so the texts checked below come from the
    // direct calls in the loop.
    AbstractBattleCommand::FightData().FightType = FightType::Pve;
    BattleUiView* page = Open();
    ASSERT_NE(page, nullptr);
    engine::Text* text = TextAt(page, "CountDown");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        SCOPED_TRACE(c.left);
        // The text is emptied and its node switched on before each call, so an empty text or a
        // hidden node is the result of this case and not left over from the last one.
        text->text.clear();
        text->GetNode()->SetActive(true);
        AbstractBattleCommand::FightData().FightType = c.type;
        AbstractBattleViewEvent::LeftTime = c.left;
        page->RefreshCountDownTime();
        EXPECT_EQ(text->GetNode()->ActiveSelf(), c.shown);
        EXPECT_EQ(text->text, c.text);
        EXPECT_EQ(page->NeedUpdateTime(), c.ticking);
        // The colour depends on the time alone: it is expected at 10 seconds or less even for the
        // EventTower case, whose text stays hidden.
        EXPECT_EQ(text->color == kTimeless, c.left <= 10);
    }
    EXPECT_TRUE(commands.empty());
    // The Loot type has no countdown rule.
    AbstractBattleCommand::FightData().FightType = FightType::Loot;
    EXPECT_THROW(page->RefreshCountDownTime(), ArgumentOutOfRangeException);
}

// Each tap moves to the next of three speeds and wraps round, giving time scales 2, 4 and 1 with
// the matching sprites. Leaving the replay must bring both the engine's scale and the page's index
// back to the start.
TEST_F(BattleUiPageTest, TheSpeedUpLabelAndTheReplaySpeedsWithTheirReset) {
    // Set before opening, so that the page comes up in replay mode.
    BattleSceneView::InBattleReplay = true;
    BattleUiView* page = Open();
    ASSERT_NE(page, nullptr);
    AbstractBattleViewEvent::RefreshBattleUiEvent.Invoke();
    EXPECT_EQ(TextAt(page, "SpeedRate")->text, "x2");
    EXPECT_TRUE(Find(page, "ReplaySpeed")->ActiveSelf());
    EXPECT_TRUE(Find(page, "ReplayQuit")->ActiveSelf());
    EXPECT_FALSE(Find(page, "Quit")->ActiveSelf()) << "no flight from a replay";

    auto* image = Find(page, "ReplaySpeed")->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite.address, "Speed/x1");
    std::vector<double> scales;
    std::vector<std::string> sprites;
    for (int i = 0; i < 3; ++i) {
        h.Tap(Path("ReplaySpeed"));
        h.Step();
        scales.push_back(h.Engine().TimeScale());
        sprites.push_back(image->sprite.address);
    }
    EXPECT_EQ(scales, (std::vector<double>{2, 4, 1}));
    EXPECT_EQ(sprites, (std::vector<std::string>{"Speed/x2", "Speed/x4", "Speed/x1"}));

    // Two taps take the speed from 1 to 4, so the quit button has a raised scale to undo.
    h.Tap(Path("ReplaySpeed"));
    h.Tap(Path("ReplaySpeed"));
    h.Step();
    ASSERT_EQ(h.Engine().TimeScale(), 4);
    h.Tap(Path("ReplayQuit"));
    h.Step();
    EXPECT_FALSE(BattleSceneView::InBattleReplay);
    EXPECT_EQ(h.Engine().TimeScale(), 1);
    EXPECT_EQ(page->SpeedRateIndex(), 0);

    // Outside a replay the replay controls hide and the flee button shows.
    AbstractBattleViewEvent::RefreshBattleUiEvent.Invoke();
    EXPECT_FALSE(Find(page, "ReplaySpeed")->ActiveSelf());
    EXPECT_TRUE(Find(page, "Quit")->ActiveSelf());
}

TEST_F(BattleUiPageTest, HeroViewsComeFromTheHeroTemplateAndTheTutorialFindsThemByIndex) {
    const std::string heroPath = "BattleCommon/Prefabs/BattleHero";
    h.Content().Put(heroPath, Template(Node("Hero", Json::array({{{"type", "HeroView"}}}))).dump());
    // The template is loaded by hand and waited for, because the page builds its hero views from
    // this shared resource when the hero list arrives. NotAuto leaves the time of unloading to the
    // owner.
    auto resource =
        std::make_shared<ViewBaseComponent::TemplateUnit>(heroPath, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
    resource->Load();
    h.RunUntil([&] { return resource->Loaded; }, 30);
    GateView::BattleHeroViewResource = resource;
    AbstractBattleCommand::FightData().FightType = FightType::Titan;
    BattleUiView* page = Open();
    ASSERT_NE(page, nullptr);
    AbstractBattleViewEvent::InitHeroEvent.Invoke({0, 1, 2});
    h.StepFrames(2);
    ASSERT_EQ(page->HeroViews().size(), 3u);
    engine::Node* heroes = Find(page, "Heroes");
    ASSERT_EQ(heroes->ChildCount(), 3u);
    EXPECT_EQ(page->GetNodeByIndex(2), heroes->Children()[2]);
    EXPECT_EQ(page->GetNodeByIndex(0), heroes->Children()[0]);
    // An index past the last hero and a negative one both give null instead of a node.
    EXPECT_EQ(page->GetNodeByIndex(3), nullptr);
    EXPECT_EQ(page->GetNodeByIndex(-1), nullptr);

    // Boss fights count the damage of enemies only; a new hero list starts again at 0.
    for (int32_t slot : {0, 1})
        scene->CreateRoot("Monster" + std::to_string(slot))
            ->AddComponent<MonsterView>()
            ->SetData(EnemyAt(slot), false, false);
    // Changes arrive signed, with damage negative. The enemies' -30 and -12 add up to -42, the
    // hero's -50 is left out, and the label shows the amount without its sign, "42".
    AbstractBattleViewEvent::WarriorHpChangeEvent.Invoke(EnemyAt(0)->Guid, -30, nullptr);
    AbstractBattleViewEvent::WarriorHpChangeEvent.Invoke(HeroAt(0)->Guid, -50, nullptr);
    AbstractBattleViewEvent::WarriorHpChangeEvent.Invoke(EnemyAt(1)->Guid, -12, nullptr);
    EXPECT_EQ(page->TotalDamage(), -42);
    EXPECT_EQ(TextAt(page, "TotalDamage")->text, "42");
    AbstractBattleViewEvent::InitHeroEvent.Invoke({0, 1});
    EXPECT_EQ(TextAt(page, "TotalDamage")->text, "0");
}

// With Turns at 20 the panel appears once 20 rounds are settled. The round shown is the one now
// being played, settled plus one, and the bonus grows by 10% a round: 20 settled gives round 21
// and 10%, 24 gives round 25 and 50%.
TEST_F(BattleUiPageTest, TheTierBreakPanelShowsTheRoundAndTheDamageBonusAfterItsTurns) {
    GdsStageSkill record;
    record.Turns = 20;
    record.StageSkillType = GdsEnumStageSkillType::TierBreak;
    FightData& fight = AbstractBattleCommand::FightData();
    // The stage skill is built on the address of a local record, so the fight data must let go of
    // it before the test ends; the null case at the bottom does that too.
    fight.TierBreakStageSkill = std::make_shared<StageSkill>(&record);
    BattleUiView* page = Open();
    ASSERT_NE(page, nullptr);
    struct Case {
        int32_t settled;
        bool shown;
        const char* round;
        const char* effect;
    };
    for (const Case& c : {Case{19, false, "", ""}, Case{20, true, "Round 21", "Damage + 10%"},
                          Case{24, true, "Round 25", "Damage + 50%"}}) {
        SCOPED_TRACE(c.settled);
        fight.TotalRoundNum = c.settled;
        TextAt(page, "TierBreak/Round")->text.clear();
        TextAt(page, "TierBreak/Effect")->text.clear();
        page->RefreshTierBreakInfo();
        EXPECT_EQ(Find(page, "TierBreak")->ActiveSelf(), c.shown);
        EXPECT_EQ(TextAt(page, "TierBreak/Round")->text, c.round);
        EXPECT_EQ(TextAt(page, "TierBreak/Effect")->text, c.effect);
    }
    fight.TierBreakStageSkill = nullptr;
    page->RefreshTierBreakInfo();
    EXPECT_FALSE(Find(page, "TierBreak")->ActiveSelf());
}

TEST_F(BattleUiPageTest, ASelectedItemSetsTheUseButtonByItsFirstEffectsTargetKind) {
    FightData& fight = AbstractBattleCommand::FightData();
    BattleUiView* page = Open();
    ASSERT_NE(page, nullptr);
    struct Case {
        SkillEffectObject target;
        const char* text;
        bool enabled;
    };
    // Kinds outside the three groups are used by a tap on the board, as All and Board are.
    const Case cases[] = {{SkillEffectObject::All, "Tap the board", true},
                          {SkillEffectObject::Board, "Tap the board", true},
                          {SkillEffectObject::None, "Tap the board", true},
                          {SkillEffectObject::GroupAttack, "Tap the board", true},
                          {SkillEffectObject::MinionOwner, "Tap the board", true},
                          {SkillEffectObject::OpponentAll, "Auto", true},
                          {SkillEffectObject::SelvesAll, "Auto", true}};
    // The items hold plain pointers to these effects. Owning each through a unique_ptr keeps its
    // address fixed while the vector grows.
    std::vector<std::unique_ptr<GdsSkillEffectItem>> effects;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.target));
        effects.push_back(std::make_unique<GdsSkillEffectItem>());
        effects.back()->TargetCount = c.target;
        ItemInfo item(battletest::kItem, 2);
        item.GdsSkillEffects = {effects.back().get()};
        fight.ItemInfoDic.insert_or_assign(1, item);
        TextAt(page, "ItemUse/Label")->text.clear();
        // The button starts in the opposite state and the label empty, so a case passes only if
        // the selection itself wrote both.
        Find(page, "ItemUse")->GetComponent<engine::Button>()->interactable = !c.enabled;
        GateView::SetSelectItemIndex(1);
        EXPECT_TRUE(Find(page, "ItemUse")->ActiveSelf());
        EXPECT_TRUE(Find(page, "ItemCancel")->ActiveSelf());
        EXPECT_EQ(TextAt(page, "ItemUse/Label")->text, c.text);
        EXPECT_EQ(Find(page, "ItemUse")->GetComponent<engine::Button>()->interactable, c.enabled);
        // -1 means no selection. Returning to it makes the next choice of slot 1 a change again,
        // and it leaves both buttons hidden for the checks after the loop.
        GateView::SetSelectItemIndex(-1);
    }
    EXPECT_FALSE(Find(page, "ItemUse")->ActiveSelf());
    EXPECT_FALSE(Find(page, "ItemCancel")->ActiveSelf());

    // The use button hands the slot to the board and clears the selection; cancel only clears it.
    fight.ItemInfoDic.get(1)->GdsSkillEffects = {effects.front().get()};
    GateView::SetSelectItemIndex(1);
    h.Tap(Path("ItemCancel"));
    h.Step();
    EXPECT_EQ(GateView::SelectItemIndex(), -1);
    EXPECT_TRUE(commands.empty());
    GateView::SetSelectItemIndex(1);
    h.Tap(Path("ItemUse"));
    h.Step();
    EXPECT_EQ(GateView::SelectItemIndex(), -1);
    EXPECT_FALSE(Find(page, "ItemUse")->ActiveSelf());
}

TEST_F(BattleUiPageTest, WavesLootAndTheMaskFollowTheirEventsUntilThePageCloses) {
    FightData& fight = AbstractBattleCommand::FightData();
    fight.FightType = FightType::Pve;
    fight.WaveCount = 3;
    BattleUiView* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Find(page, "WavePanel")->ActiveSelf()) << "hidden when enabled";
    // The wave counter starts at 0, so wave 1 of 3 is shown as "2/3".
    AbstractBattleViewEvent::CurrentWave = 1;
    GateView::ShowCurrentWaveEvent.Invoke();
    EXPECT_TRUE(Find(page, "WavePanel")->ActiveSelf());
    EXPECT_EQ(TextAt(page, "WavePanel/Wave")->text, "2/3");

    // Drops add up over the events: 30 and 20 give 50 for the food label, 1 and 2 give 3 boxes.
    MonsterView::MonsterDropItemsEvent.Invoke(30, 1);
    MonsterView::MonsterDropItemsEvent.Invoke(20, 2);
    h.StepFrames(2);
    EXPECT_EQ(TextAt(page, "Food")->text, "50");
    EXPECT_EQ(TextAt(page, "Boxes")->text, "3");

    BattleUiView::ShowMask(false);
    EXPECT_FALSE(Find(page, "Mask")->ActiveSelf());
    BattleUiView::ShowMask(true);
    EXPECT_TRUE(Find(page, "Mask")->ActiveSelf());

    page->CloseMethod();
    h.StepFrames(2);
    // Sent after closing. A handler still attached would raise the count from 50 to 55 and the
    // wave text to "3/3".
    MonsterView::MonsterDropItemsEvent.Invoke(5, 5);
    AbstractBattleViewEvent::CurrentWave = 2;
    GateView::ShowCurrentWaveEvent.Invoke();
    EXPECT_EQ(page->ModelView().FoodAndIronNumber(), 50) << "the handlers are removed on disable";
    EXPECT_EQ(TextAt(page, "WavePanel/Wave")->text, "2/3");
}

TEST_F(BattleUiPageTest, ALongPressedUnitShowsTheFloatAtItsSidesPointAndAReleaseHidesIt) {
    BattleUiView* page = Open();
    ASSERT_NE(page, nullptr);
    // The float is not there at once when the page opens, so the test waits for it before using
    // its node.
    h.RunUntil([&] { return page->BattleUnitFloat() != nullptr; }, 30);
    engine::Node* floatNode = page->BattleUnitFloat();
    ASSERT_NE(floatNode, nullptr);
    EXPECT_FALSE(floatNode->ActiveSelf());
    EXPECT_EQ(floatNode->Parent(), UiLayer::GetUiLayerRectTransformByLayer(UiLayerEnum::Popup));
    auto* view = floatNode->GetComponent<RecordingUnitFloat>();
    ASSERT_NE(view, nullptr);

    // The mirror's IsEnemy flag decides at which of the two points the float is placed.
    auto enemy = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    ASSERT_TRUE(enemy->IsEnemy);
    BattleUiView::ShowBattleUnitInfoAction.Invoke(enemy);
    EXPECT_TRUE(floatNode->ActiveSelf());
    ASSERT_EQ(view->shown.size(), 1u);
    EXPECT_EQ(view->shown[0], enemy);
    ExpectAt(floatNode, Find(page, "EnemyPoint"));

    auto hero = std::make_shared<BattleUnitModelViewObject>(*HeroAt(0));
    BattleUiView::ShowBattleUnitInfoAction.Invoke(hero);
    ExpectAt(floatNode, Find(page, "HeroPoint"));
    BattleUiView::HideBattleUnitInfoAction.Invoke();
    EXPECT_FALSE(floatNode->ActiveSelf());

    // The float goes with the page.
    const engine::NodeRef kept(floatNode);
    // Closing destroys the float's node. It is watched through a NodeRef, which turns null then,
    // while the plain pointer would be left dangling.
    page->CloseMethod();
    h.StepFrames(2);
    EXPECT_EQ(kept.Get(), nullptr);
}

// Skills with turns fill the progress bars in order and those with none fill the icons. From the
// turns 3, 0, 0, 4, 5, 0 the bars take records 0 and 3 and the icons 1 and 2; record 4 is the tier
// break, so it and record 5 get no button.
TEST_F(BattleUiPageTest, StageSkillsTakeProgressButtonsByTurnsAndIconButtonsOtherwiseUpToATierBreak) {
    GdsStageSkill records[6];
    const int32_t turns[6] = {3, 0, 0, 4, 5, 0};
    records[4].StageSkillType = GdsEnumStageSkillType::TierBreak;
    std::vector<std::shared_ptr<StageSkill>> skills;
    for (int i = 0; i < 6; ++i) {
        skills.push_back(std::make_shared<StageSkill>(&records[i]));
        skills.back()->TotalTurns = turns[i];
    }
    AbstractBattleCommand::FightData().StageSkills = skills;
    BattleUiView* page = Open();
    ASSERT_NE(page, nullptr);
    page->InitStageIcons();

    auto button = [&](const std::string& path) { return Find(page, path)->GetComponent<StageSkillButton>(); };
    EXPECT_EQ(button("Progress/Bar0")->gdsData, &records[0]);
    EXPECT_EQ(button("Progress/Bar0")->TotalTurns, 3);
    EXPECT_EQ(button("Progress/Bar1")->gdsData, &records[3]);
    EXPECT_EQ(button("Progress/Bar1")->TotalTurns, 4);
    // The existing icon button is reused, the next one is made from the template; the tier break ends the walk.
    engine::Node* icons = Find(page, "Icons");
    ASSERT_EQ(icons->ChildCount(), 2u);
    std::vector<const GdsStageSkill*> shown;
    for (engine::Node* child : icons->Children()) {
        EXPECT_TRUE(child->ActiveSelf());
        shown.push_back(child->GetComponent<StageSkillButton>()->gdsData);
        EXPECT_EQ(child->GetComponent<StageSkillButton>()->TotalTurns, 0);
    }
    EXPECT_EQ(shown, (std::vector<const GdsStageSkill*>{&records[1], &records[2]}));

    // Without stage skills every button hides.
    AbstractBattleCommand::FightData().StageSkills.reset();
    page->InitStageIcons();
    for (const char* path : {"Icons/Icon0", "Progress/Bar0", "Progress/Bar1"})
        EXPECT_FALSE(Find(page, path)->ActiveSelf());
}

TEST_F(BattleUiPageTest, AStagesRuleIsIntroducedOnceAndOnlyTheLatestRuleKeyStaysStored) {
    UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1})");
    h.Content().Put(std::string(ScreenRegistry::Find(PawnChangeRuleFirstIntroducePopupView::Name)->path),
                    Template(Node(PawnChangeRuleFirstIntroducePopupView::Name,
                                  Json::array({{{"type", PawnChangeRuleFirstIntroducePopupView::Name}}})))
                        .dump());
    // Stands for a rule introduced earlier under another key. Showing the new rule has to store
    // its own key and remove this one.
    PlayerPrefsUtil::SetInt("spring_festival_rule_desc", 1);
    GdsStage stage;
    stage.FirstOpenShowPopKey = "winter_rule_desc";
    AbstractBattleCommand::FightData().GdsStage = &stage;
    std::vector<std::string> opened;
    auto openToken = UiManager::OpenViewNameEvent.Subscribe([&](const std::string& name) { opened.push_back(name); });
    BattleUiView* page = Open();
    ASSERT_NE(page, nullptr);
    // Drops the names noted while the battle page itself was opening, so what follows counts
    // openings caused by the hero list.
    opened.clear();

    AbstractBattleViewEvent::InitHeroEvent.Invoke({0, 1});
    h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(PawnChangeRuleFirstIntroducePopupView::Name); }, 30);
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack(PawnChangeRuleFirstIntroducePopupView::Name));
    EXPECT_EQ(PlayerPrefsUtil::GetInt("winter_rule_desc"), 1);
    EXPECT_FALSE(PlayerPrefsUtil::HasKey("spring_festival_rule_desc"));
    const size_t firstOpen = opened.size();

    // Introduced already: a later hero list opens nothing.
    AbstractBattleViewEvent::InitHeroEvent.Invoke({0, 1});
    h.StepFrames(5);
    EXPECT_EQ(opened.size(), firstOpen);
    // The stage is a local variable, so the static fight data must not keep its address beyond
    // this test.
    AbstractBattleCommand::FightData().GdsStage = nullptr;
}

TEST_F(BattleUiPageTest, TheIdleReloadWatcherReadsTheAutoFightMirrorThroughTheStartupHook) {
    InstallBattlePresentationHooks();
    EXPECT_FALSE(StartupHooks::IsAutoFighting());
    BattleUiView::IsAutoFighting = true;
    EXPECT_TRUE(StartupHooks::IsAutoFighting());
    BattleUiView::ResetStaticFields();
    EXPECT_FALSE(StartupHooks::IsAutoFighting());
    // The installed hooks are statics that would stay set for later tests, so the test takes them
    // out by hand.
    StartupHooks::BattleUiViewIsAutoFighting = nullptr;
    LoginManager::Hooks::SendFightFailedCommand = nullptr;
    ManaEffect::HeroViewPosition = nullptr;
}

TEST_F(BattleUiPageTest, TheLordSkillButtonShowsTheFirstLordSkillAndItsTurnsOrHides) {
    GdsStageSkill lord;
    lord.FirstTurns = 4;
    lord.StageSkillType = GdsEnumStageSkillType::LordSkill;
    FightData& fight = AbstractBattleCommand::FightData();
    fight.GdsLordSkills = FightData::StageSkillRecords{&lord};
    BattleUiView* page = Open();
    ASSERT_NE(page, nullptr);
    page->InitLordSkill();
    EXPECT_TRUE(Find(page, "Lord")->ActiveSelf());
    EXPECT_EQ(TextAt(page, "Lord/Turns")->text, "4");
    // The event carries one number for each lord skill. The button shows the first skill, so it
    // takes 2 and ignores 7.
    AbstractBattleViewEvent::RefreshLordSkillEvent.Invoke({2, 7});
    EXPECT_EQ(TextAt(page, "Lord/Turns")->text, "2");

    for (const auto& none :
         {std::optional<FightData::StageSkillRecords>{}, std::optional{FightData::StageSkillRecords{}}}) {
        fight.GdsLordSkills = none;
        // The node is switched on before each pass, so that a missing list and an empty list must
        // each hide it by themselves.
        Find(page, "Lord")->SetActive(true);
        page->InitLordSkill();
        EXPECT_FALSE(Find(page, "Lord")->ActiveSelf());
    }
}

}  // namespace

}  // namespace battle_ui_page_test
