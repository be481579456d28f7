// The monster views over the installed battle (Red hero in slot 1, Blue hero in slot 2, one wave of three
// monsters), made from a monster template built in code: prepared by the gate-init routine, brought in with
// their wave, tapped and pressed by path through the battle camera, and fed with the presentation events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/ManaHpProgress.h"
#include "battle/presentation/MonsterModelView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/PremierBuffIcon.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/EventsPoster.h"
#include "foundation/ResourceUnit.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/Clickable.h"
#include "gamedata/board/GdsColorChange.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Raycaster.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LogCapture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/ColorSpriteImageSkeleton.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using presentationtest::PresentationFixture;
using Mirror = std::shared_ptr<BattleUnitModelViewObject>;

// References are by node name: "Body" means the node, "Hit#Clickable" a component on it. A renamed
// node needs its reference changed too, and the tests look up "Hit", "Bottom" and "Center" by name
// as well. Body pairs a plain sprite with the tint component, so by default a monster has a sprite
// body; the titan test swaps in a skeleton.
constexpr const char* kMonsterTemplate = R"({"format": "template/1", "root": {"name": "Monster",
  "components": [{"type": "MonsterView", "fields": {
      "BodyRoot": {"ref": "Body"}, "SelectEffect": {"ref": "Select#engine::Animator"},
      "ItemCircle": {"ref": "ItemCircle#engine::Animator"}, "Clickable": {"ref": "Hit#Clickable"},
      "HpInfoPoint": {"ref": "HpInfo"}, "NormalMonsterTop": {"ref": "Top"}, "NormalMonsterCenter": {"ref": "Center"},
      "NormalMonsterBottom": {"ref": "Bottom"}, "WeakPoint": {"ref": "WeakPoint"},
      "WeakPointAnimator": {"ref": "WeakPoint#engine::Animator"}, "StunnedTextContent": {"ref": "Stunned"}}}],
  "children": [
    {"name": "Body", "components": [{"type": "engine::SpriteRenderer"}, {"type": "ColorSpriteImageSkeleton"}]},
    {"name": "Top", "position": {"x": 0, "y": 2, "z": 0}},
    {"name": "Center", "position": {"x": 0, "y": 1, "z": 0}},
    {"name": "Bottom"},
    {"name": "Select", "components": [{"type": "engine::Animator"}, {"type": "engine::SpriteRenderer"}]},
    {"name": "ItemCircle", "components": [{"type": "engine::Animator"}]},
    {"name": "Hit", "components": [{"type": "engine::BoxCollider2D", "fields": {"size": {"x": 1, "y": 1}}},
                                   {"type": "Clickable", "fields": {"EnableLongPress": true}}]},
    {"name": "HpInfo"},
    {"name": "WeakPoint", "components": [{"type": "engine::Animator"}]},
    {"name": "Stunned"}]}})";

// The views keep their state in statics, so the fixture resets them before and after a test. What
// the views send out is turned into text lines in `events` and `sounds`, which lets a test compare
// content and order in one expectation.
class MonsterViewTest : public PresentationFixture {
protected:
    // Googletest runs the constructor before SetUp, so these rows and settings already exist when
    // the base SetUp begins.
    MonsterViewTest() {
        Add("Color", battletest::Json::parse(R"({"id": "white", "name": "white", "color": "#FFFFFFFF",
                                                 "change_intensity": false})"));
        // Red changes the intensity and white does not. The tint test relies on that difference:
        // it reads Normal and Intensity to tell which of the two colours the tint is near.
        Add("Color", battletest::Json::parse(R"({"id": "red", "name": "red", "color": "#FF0000FF",
                                                 "change_intensity": true})"));
        // 48 frames: the dying flash lasts 0.8 s.
        Add("ColorChange", battletest::Json::parse(R"({"id": "dying", "name": "dying", "colors": [
            {"ColorA": "white", "ColorB": "red", "Duration": 12}, {"ColorA": "red", "ColorB": "white", "Duration": 36}]})"));
        // No colour row "gold" is added here, so the first step cannot be resolved while the
        // second can.
        Add("ColorChange", battletest::Json::parse(R"({"id": "gap", "name": "gap", "colors": [
            {"ColorA": "white", "ColorB": "gold", "Duration": 6}, {"ColorA": "white", "ColorB": "red", "Duration": 6}]})"));
        Add("ColorChange", battletest::Json::parse(R"({"id": "none", "name": "none", "colors": []})"));
        // The fight's item heals a unit of the player's side.
        Add("SkillEffectItem",
            battletest::AttributeEffectRow("effect_item_own", "health", "100", SkillEffectObject::SelvesAll));
        Add("Skill", battletest::SkillRow("skill_item_heal", {"effect_item_own"}));
        // The ids return in the sprite addresses "Icons/pb_a" and "Icons/pb_b" that the premier
        // icon test stores and expects.
        for (const char* id : {"pb_a", "pb_b"})
            Add("BattleBuff", testsupport::skillrows::BuffRow({.id = id, .effects = {}}));
        // Both settings name the same change, so the death test's timing of 48 frames holds
        // whether the enemy's record counts as a boss or not.
        Settings.NoneBossDying = "dying";
        Settings.BossDying = "dying";
    }
    // The base SetUp comes first because the scene and the harness are used below. The component
    // types are registered before the monster template is parsed, since its JSON names them as
    // strings.
    void SetUp() override {
        PresentationFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterBattleHudWidgetTypes();
        // These statics outlive a single test. A selection or an open item mode left from an
        // earlier test would change what the first tap does.
        MonsterModelView::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        Clickable::ResetStaticFields();
        BattleSceneView::InBattleReplay = false;
        BattleState::SelectEnemyIndex = -1;
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        // Taps are sent by node path and reach a monster through this camera and its raycaster,
        // which has to hit the BoxCollider2D on the "Hit" node. Without either of them the tap
        // tests would select nothing.
        engine::Node* cameraNode = scene->CreateRoot("BattleCamera");
        cameraNode->Rect().SetLocalPosition({0, 0, -10});
        auto* camera = cameraNode->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10;
        cameraNode->AddComponent<engine::Physics2DRaycaster>();
        scene->CreateRoot("MonsterRoot");
        gate = AddGateView();
        gate->MonsterObjectResource = Loaded("Battle/Templates/Monster", kMonsterTemplate);
        auto circle = [&](const std::string& name) {
            return Loaded("Circles/" + name, R"({"format": "template/1", "root": {"name": ")" + name + R"("}})");
        };
        // Each circle's root node carries the name of its colour, so a test can tell from
        // BottomLight()->Name() which circle is shown; the death test expects "Dead".
        GateView::MonsterCircleRed = circle("Red");
        GateView::MonsterCircleYellow = circle("Yellow");
        GateView::MonsterCirclePurple = circle("Purple");
        GateView::MonsterCircleBlue = circle("Blue");
        GateView::MonsterCircleGreen = circle("Green");
        GateView::MonsterCircleDead = circle("Dead");
        // The hook captures this fixture and is static, so TearDown has to set it back to null
        // before the fixture is destroyed.
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        // The subscriptions share one list, so the order of different events can be checked: a
        // complete death reads "Death <type>", "Drop <food> <chests>", "Dead <index>".
        Keep(MonsterView::PlayDeathEffectEvent.Subscribe(
            [this](GdsEnumMonsterType type, engine::Vector3, engine::Vector3) {
                events.push_back("Death " + std::to_string(static_cast<int>(type)));
            }));
        Keep(MonsterView::MonsterDropItemsEvent.Subscribe([this](int32_t food, int32_t chests) {
            events.push_back("Drop " + std::to_string(food) + " " + std::to_string(chests));
        }));
        Keep(MonsterView::EnemyDeadEvent.Subscribe(
            [this](int32_t i) { events.push_back("Dead " + std::to_string(i)); }));
        // A null mirror is written as "Info none", so a request without a unit would show up in
        // the list and not crash the recorder.
        Keep(BattleUiView::ShowBattleUnitInfoAction.Subscribe(
            [this](const Mirror& m) { events.push_back("Info " + (m ? m->Guid : std::string("none"))); }));
    }
    // The subscriptions go first. Their handlers write into `events`, and members are destroyed in
    // reverse order of declaration, so `events` would be gone before `keep` if the list were left
    // to the destructor.
    void TearDown() override {
        keep.clear();
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        MonsterModelView::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        Clickable::ResetStaticFields();
        BattleState::SelectEnemyIndex = -1;
        GateView::ResetResourceStaticFields();
        PresentationFixture::TearDown();
    }

    // Each event has its own subscription type. make_shared<S> remembers the destructor of S even
    // when the pointer is stored as shared_ptr<void>, so one vector can hold them all and still
    // destroy each correctly.
    template <typename S>
    void Keep(S subscription) {
        keep.push_back(std::make_shared<S>(std::move(subscription)));
    }
    // Builds a handle that already counts as loaded, so no asset bundle is involved. Resource is a
    // raw pointer to a template owned by `templates`; that vector holds unique_ptrs, so growing it
    // moves the pointers but leaves the templates where they are.
    GateView::TemplateHandle Loaded(const std::string& address, const std::string& json) {
        templates.push_back(engine::Template::Parse(json, address));
        auto handle =
            std::make_shared<GateView::TemplateUnit>(address, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        handle->Resource = templates.back().get();
        handle->Loaded = true;
        return handle;
    }
    // Prepares the battle's views and brings in wave 0.
    void BringInFirstWave() {
        // The order matters: old views are cleared, the preparing routine gets eight frames to
        // finish, the nodes are renamed, and then the wave is brought in. Calling this after a
        // change to the enemies or their records makes the new views reflect it.
        MonsterView::ClearAllMonsters();
        queue->StartRoutine(MonsterView::PreSpawnMonsters());
        h.StepFrames(8);
        // Pooled copies share the template's name; each gets its slot's for the paths of the taps.
        for (size_t i = 0; i < MonsterView::PreSpawnMonsterViews.at(0).size(); ++i)
            MonsterView::PreSpawnMonsterViews[0][i].Get()->GetNode()->SetName("Monster" + std::to_string(i));
        // The wave number is set before RefreshMonsters, which brings in the monsters of the
        // current wave.
        AbstractBattleViewEvent::CurrentWave = 0;
        MonsterView::RefreshMonsters();
        // The fade-in takes 0.3 s, so after 0.4 s the monsters are fully opaque and a test can
        // start from a settled field.
        h.StepSeconds(0.4);
    }
    // Looks the view up by the unit's guid at the time of the call. It also finds a prepared view
    // that is not on the field, and after a revival it returns the new pooled view, so a test that
    // needs the earlier one must keep its pointer.
    MonsterView* View(int32_t slot) { return MonsterView::GetMonsterView(EnemyAt(slot)->Guid); }
    // The scene path of a monster's tap receiver.
    std::string HitPath(int32_t slot) { return View(slot)->GetNode()->Path() + "/Hit"; }
    // Harm words and taunt lines recorded from the view events.
    std::vector<std::string> HarmLines() {
        std::vector<std::string> harms;
        // rfind with position 0 can match at the start of the line and nowhere else, so this is a
        // prefix test.
        for (const std::string& line : recorder->Take())
            if (line.rfind("Harm", 0) == 0) harms.push_back(line);
        return harms;
    }
    // Must be called before HarmLines, which uses the recorder without checking it, and before the
    // action whose events are wanted. UnitNames supplies the readable names, such as enemy0, in
    // the recorded lines.
    void Record() { recorder = std::make_unique<presentationtest::ViewEventRecorder>(UnitNames()); }

    GateView* gate = nullptr;
    // Owns the templates behind the raw Resource pointers of the handles made by Loaded, so it
    // must live as long as those handles are in use.
    std::vector<std::unique_ptr<engine::Template>> templates;
    std::vector<std::shared_ptr<void>> keep;
    std::vector<std::string> sounds;
    std::vector<std::string> events;
    std::unique_ptr<presentationtest::ViewEventRecorder> recorder;
};

// The one tint player of the unit views: its steps laid end to end, each Duration frames of the single-precision
// frame length; a new tint replaces the running one; a colour the table lacks leaves its step out, logged.
TEST_F(MonsterViewTest, ChangeColorLaysTheStepsEndToEndInFramesAndLogsAMissingColour) {
    auto* tint = scene->CreateRoot("Tint")->AddComponent<ColorSpriteImageSkeleton>();
    const auto& changes = *GdsManager::IdColorChangeDictionary;
    const double frame = GdsColorChange::SecondsPerFrame;
    // ChangeColor takes this slot by reference and leaves the new tween in it. Passing the same
    // slot again is how the next call finds the tween it has to stop.
    engine::TweenPtr slot;

    MonsterView::ChangeColor(slot, *changes.Item("dying"), *tint);
    ASSERT_TRUE(slot);
    // Each product is rounded to single precision before it is widened and added. The expectation
    // repeats that order, because 48 times the frame length worked out in double could differ in
    // the last digits.
    EXPECT_DOUBLE_EQ(slot->Duration(), static_cast<double>(12 * GdsColorChange::SecondsPerFrame) +
                                           static_cast<double>(36 * GdsColorChange::SecondsPerFrame));
    EXPECT_NE(slot->Duration(), 48 / 60.0) << "frames of 0.016666668 s, not of a sixtieth";
    h.StepSeconds(12 * frame);
    EXPECT_FALSE(tint->Normal);
    EXPECT_GT(tint->Intensity, 0.5f) << "on its way to red";
    // The second step lasts 36 frames; the extra one takes the total to 49, past the end of the
    // 48, so rounding in the frame steps cannot leave the tint just short of white.
    h.StepSeconds(37 * frame);
    EXPECT_TRUE(tint->Normal) << "back to white at the end";
    EXPECT_EQ(tint->Intensity, 0);

    MonsterView::ChangeColor(slot, *changes.Item("dying"), *tint);
    // The copy keeps the old tween reachable after ChangeColor has replaced the one in the slot,
    // so its state can still be read.
    const engine::TweenPtr first = slot;
    h.Step();
    MonsterView::ChangeColor(slot, *changes.Item("none"), *tint);
    EXPECT_FALSE(first->IsActive()) << "a new tint stops the one that plays";
    EXPECT_EQ(slot->Duration(), 0) << "a tint without steps plays nothing";

    testsupport::LogCapture log;
    MonsterView::ChangeColor(slot, *changes.Item("gap"), *tint);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Colour change gap skips a step: not found data with Id:gold"));
    // Both steps of "gap" have 6 frames, so 12 would mean that the skipped step still took up
    // time.
    EXPECT_DOUBLE_EQ(slot->Duration(), static_cast<double>(6 * GdsColorChange::SecondsPerFrame))
        << "the step with a missing colour is left out";
    h.StepSeconds(3 * frame);
    EXPECT_GT(tint->Intensity, 0) << "the step after it plays from the start";

    // Without the colour table every step is left out, logged.
    auto colors = std::move(GdsManager::IdColorDictionary);
    MonsterView::ChangeColor(slot, *changes.Item("dying"), *tint);
    // The table is static and is put back before the checks, so a failed expectation cannot affect
    // whether later code finds its colours.
    GdsManager::IdColorDictionary = std::move(colors);
    EXPECT_EQ(slot->Duration(), 0);
    // One error came from "gap" and two from "dying", whose two steps are both skipped. The count
    // is one per step and not one per colour, since both colours of each step were absent in the
    // second case.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

TEST_F(MonsterViewTest, TheLayoutCentresAnEnemyOnItsCellsAndScalesItByItsWidth) {
    struct Case {
        int32_t startX, endX, y;
        int32_t x, width;
    };
    // Width is EndX - StartX + 1, and the expected X equals StartX + Width / 2 in integer
    // division. Cells 3 to 5 give width 3 and X = 3 + 1 = 4; cells 6 to 7 give width 2 and X = 6 +
    // 1 = 7, so an even width takes the right one of its two middle cells.
    const Case cases[] = {{0, 0, 0, 0, 1}, {6, 7, 0, 7, 2}, {3, 5, 1, 4, 3}, {13, 13, 2, 13, 1}};
    MonsterModelView model;
    // The model gets a mirror of its own, so the cases can move it around without touching the
    // enemy in the battle.
    model.BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    for (const Case& c : cases) {
        model.BattleUnitMVO->StartX = c.startX;
        model.BattleUnitMVO->EndX = c.endX;
        model.BattleUnitMVO->Y = c.y;
        model.UpdateInternalData();
        EXPECT_EQ(model.X, c.x) << c.startX << "-" << c.endX;
        EXPECT_EQ(model.Width, c.width) << c.startX << "-" << c.endX;
        EXPECT_EQ(model.Y, c.y);
    }
    // The layout node: half a pawn distance per cell from the centre column, scaled by the width.
    const float half = GateView::PawnDistance() / 2;
    // Column 7 is the centre and gives 0; column 0 lies seven columns to its left and gives -7
    // halves of a pawn distance.
    EXPECT_EQ(MonsterView::GetLocalPosition(7, 0).x, 0);
    EXPECT_EQ(MonsterView::GetLocalPosition(0, 0).x, -7 * half);
}

TEST_F(MonsterViewTest, EveryEnemyIsPreparedInactiveAndTheLivingOnesOfTheWaveFadeIn) {
    // The enemy dies before the views are prepared. It still gets one, as the count of three below
    // shows, but RefreshMonsters leaves it out of the field.
    EnemyAt(1)->SetHealth(0);
    MonsterView::ClearAllMonsters();
    queue->StartRoutine(MonsterView::PreSpawnMonsters());
    h.StepFrames(8);
    ASSERT_EQ(MonsterView::PreSpawnMonsterViews.size(), 1u);
    ASSERT_EQ(MonsterView::PreSpawnMonsterViews[0].size(), 3u);
    for (const auto& view : MonsterView::PreSpawnMonsterViews[0]) {
        ASSERT_NE(view.Get(), nullptr);
        EXPECT_FALSE(view.Get()->GetNode()->ActiveSelf());
        EXPECT_FALSE(view.Get()->NeedRefreshSkeletonOrImg);
    }

    AbstractBattleViewEvent::CurrentWave = 0;
    MonsterView::RefreshMonsters();
    ASSERT_EQ(MonsterView::GetMonsterViewCount(), 2) << "the dead enemy stays out";
    // MonsterViews is packed and not indexed by slot: with slot 1 dead, the enemy of slot 2 sits
    // at index 1.
    EXPECT_EQ(MonsterView::MonsterViews[0].Get(), View(0));
    EXPECT_EQ(MonsterView::MonsterViews[1].Get(), View(2));
    EXPECT_FALSE(View(1)->GetNode()->ActiveSelf());
    ColorSpriteImageSkeleton* tint = View(0)->Tint();
    ASSERT_NE(tint, nullptr);
    // No time has passed since RefreshMonsters, so this is the start value of the fade. The
    // samples after it are taken at 0.1 s, inside the fade, and at 0.35 s, past its end.
    EXPECT_FLOAT_EQ(tint->Alpha(), 0.0f);
    h.StepSeconds(0.1);
    EXPECT_GT(tint->Alpha(), 0.0f);
    EXPECT_LT(tint->Alpha(), 1.0f);
    h.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(tint->Alpha(), 1.0f) << "in 0.3 s";
    ASSERT_NE(View(0)->BottomLight(), nullptr);
    EXPECT_EQ(View(0)->BottomLight()->Parent(), View(0)->GetNode()->Find("Bottom"));

    MonsterRootHandler handler;
    // The handler counts in the same packed list, so index 1 is the view of slot 2. Index 2 is one
    // past the end and -1 lies before the start; both give null.
    EXPECT_EQ(handler.GetNodeByIndex(1, ""), View(2)->GetNode());
    EXPECT_EQ(handler.GetNodeByIndex(2, ""), nullptr) << "the number of views on the field";
    EXPECT_EQ(handler.GetNodeByIndex(-1, ""), nullptr);
}

TEST_F(MonsterViewTest, ATapSelectsALivingMonsterAndATauntProtectedOneShowsTheTaunters) {
    BringInFirstWave();
    Record();
    // The unit and its mirror hold their state separately, so the protection is set on both.
    EnemyAt(0)->ProtectedByTaunt = 1;
    View(0)->GetBattleUnitMVO()->SetIsInProtectedByTaunt(true);
    EnemyAt(2)->IsTaunt = true;
    // This enemy taunts too but has no health left. It must not appear in the expected lines,
    // which name enemy2 as the one taunter.
    EnemyAt(1)->IsTaunt = true;
    EnemyAt(1)->SetHealth(0);
    h.Tap(HitPath(0));
    h.Step();
    ASSERT_NE(MonsterModelView::SelectMonsterModelView(), nullptr);
    EXPECT_EQ(MonsterModelView::SelectMonsterModelView().get(), &View(0)->ModelView());
    EXPECT_EQ(BattleState::SelectEnemyIndex, View(0)->ModelView().Index());
    EXPECT_EQ(HarmLines(),
              (std::vector<std::string>{"Harm enemy0 0 None ProtectedByTaunt", "Harm enemy2 0 None Taunt"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"SelectEnemyTarget"}));
    EXPECT_TRUE(View(0)->ModelView().Selected);

    // A dead monster: the sound, no selection.
    View(1)->GetNode()->SetActive(true);
    // Now the mirror is dead as well. The tap is still received, as the sound shows, but the
    // earlier selection of slot 0 stays.
    View(1)->GetBattleUnitMVO()->Health = 0;
    sounds.clear();
    h.Tap(HitPath(1));
    h.Step();
    EXPECT_EQ(sounds, (std::vector<std::string>{"SelectEnemyTarget"}));
    EXPECT_EQ(MonsterModelView::SelectMonsterModelView().get(), &View(0)->ModelView());

    // Another living monster takes the selection over.
    h.Tap(HitPath(2));
    h.Step();
    EXPECT_EQ(MonsterModelView::SelectMonsterModelView().get(), &View(2)->ModelView());
    // Only one monster is selected at a time: choosing slot 2 also clears the flag on the model of
    // slot 0.
    EXPECT_FALSE(View(0)->ModelView().Selected);
    EXPECT_TRUE(View(2)->ModelView().Selected);
}

TEST_F(MonsterViewTest, WithAnItemSelectedATapOnAMonsterItMayNotTargetUsesNothing) {
    auto param = Param(12345);
    // The item bar has four places; the item takes place 0 and the others are empty.
    param.ItemInfoList = {std::make_shared<ItemInfo>(battletest::kItem, 1), nullptr, nullptr, nullptr};
    // Installing comes before BringInFirstWave, so the views are built for the enemies of this
    // battle, the one that holds the item.
    Install(std::move(param));
    BringInFirstWave();
    std::vector<std::string> commands;
    // Records the name of each command that updates the state, so an empty list shows that the
    // item was not used.
    Keep(GateView::UpdateStateEvent.Subscribe(
        [&](const AbstractBattleCommand& c, BattleEventResponseEnum) { commands.push_back(c.CommandName()); }));
    GateView::SetSelectItemIndex(0);
    h.Step();
    // The item's effect is aimed at SelvesAll, so an enemy is no valid target. The flag on the
    // model is already false before the tap.
    EXPECT_FALSE(View(0)->ModelView().CanUseItem) << "the fight's item serves the player's side";
    h.Tap(HitPath(0));
    h.Step();
    EXPECT_TRUE(commands.empty());
    // The tap ends the item mode (-1 means no item is selected) and is used up by that: it neither
    // selects the monster nor plays the selection sound.
    EXPECT_EQ(GateView::SelectItemIndex(), -1);
    EXPECT_EQ(MonsterModelView::SelectMonsterModelView(), nullptr) << "the tap only ends the item mode";
    EXPECT_TRUE(sounds.empty());
}

TEST_F(MonsterViewTest, ALongPressAsksForTheUnitInformationOfItsMirror) {
    BringInFirstWave();
    h.Press(HitPath(2));
    // The press is held for 1.2 s before the release. The single "Info" line shows that the
    // information is requested once, and the empty selection shows that releasing a long press
    // does not count as a tap.
    h.StepSeconds(1.2);
    h.Release(HitPath(2));
    h.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Info " + EnemyAt(2)->Guid}));
    EXPECT_EQ(MonsterModelView::SelectMonsterModelView(), nullptr);
}

TEST_F(MonsterViewTest, ThePremierBuffIconsOfTheBarFollowTheMirrorsPremierBuffList) {
    // The atlas and the sprites have to be in the content store before the bar appears, since the
    // icons load them by address.
    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    for (const char* id : {"Icons/pb_a", "Icons/pb_b"}) h.Content().Put(id, "sprite");
    auto icon = [](const std::string& name) {
        return battletest::Json{
            {"name", name},
            {"components", battletest::Json::array({{{"type", "engine::Image"}},
                                                    {{"type", "PremierBuffIcon"},
                                                     {"fields", {{"Icon", {{"ref", name + "#engine::Image"}}}}}}})}};
    };
    // The order of the references fixes which icon shows which buff: P0 shows the first of the
    // list and P1 the second.
    battletest::Json bar = {
        {"name", "Bar"},
        {"components", battletest::Json::array(
                           {{{"type", "ManaHpProgress"},
                             {"fields",
                              {{"PremierBuffIcons", battletest::Json::array({{{"ref", "P0#PremierBuffIcon"}},
                                                                             {{"ref", "P1#PremierBuffIcon"}}})}}}}})},
        {"children", battletest::Json::array({icon("P0"), icon("P1")})}};
    const GateView::TemplateHandle barTemplate =
        Loaded("Battle/Templates/Bar", battletest::Json{{"format", "template/1"}, {"root", bar}}.dump());
    // The static template table holds raw pointers to barTemplate. The destructor clears them even
    // when an ASSERT leaves the test early, and because this object is declared after the handle
    // it is destroyed before it.
    struct Restore {
        ~Restore() { ViewHelper::GateViewTemplates = {}; }
    } restore;
    ViewHelper::GateViewTemplates.NormalMonsterHpManaInfo = barTemplate.get();
    ViewHelper::GateViewTemplates.BossMonsterHpManaInfo = barTemplate.get();
    auto premier = [](const char* id) { return std::make_shared<BattleBuff>(BattleSkillType::Normal, id, 3, nullptr); };
    // The list is set on the unit before its view is brought in, so the bar has to show it from
    // the start, without an attribute change.
    EnemyAt(0)->PremierBuffs = {premier("pb_a")};
    BringInFirstWave();
    h.StepFrames(2);  // the sprites load
    engine::Node* barNode = View(0)->Bar();
    ASSERT_NE(barNode, nullptr);
    ManaHpProgress* shownBar = barNode->GetComponent<ManaHpProgress>();
    ASSERT_NE(shownBar, nullptr);
    // Gives one entry per icon: the address of its sprite, or "hidden" when its node is inactive.
    auto state = [&] {
        std::vector<std::string> lines;
        for (const auto& ref : shownBar->PremierBuffIcons)
            lines.push_back(ref->GetNode()->ActiveSelf() ? ref->Icon->sprite.address : "hidden");
        return lines;
    };
    EXPECT_EQ(state(), (std::vector<std::string>{"Icons/pb_a", "hidden"}));

    // Another list object raises the attribute: icon i shows buff i.
    const BattleUnitModelViewObject::PremierBuffList two = {premier("pb_b"), premier("pb_a")};
    View(0)->GetBattleUnitMVO()->SetPremierBuffs(&two);
    h.StepFrames(2);
    EXPECT_EQ(state(), (std::vector<std::string>{"Icons/pb_b", "Icons/pb_a"}));
    View(0)->GetBattleUnitMVO()->SetPremierBuffs(nullptr);
    // Hiding takes effect in the call itself. A new sprite needs the two frames stepped above, but
    // a null list is checked without any step.
    EXPECT_EQ(state(), (std::vector<std::string>{"hidden", "hidden"}));
}

TEST_F(MonsterViewTest, TheSelectedMonstersDeathPlaysInItsStepsAndClearsTheSelection) {
    BringInFirstWave();
    h.Tap(HitPath(0));
    h.Step();
    ASSERT_EQ(BattleState::SelectEnemyIndex, View(0)->ModelView().Index());
    // The pointer and the index are kept because the view returns to the pool during the test,
    // while both are still needed for the last checks.
    MonsterView* dying = View(0);
    const int32_t index = dying->ModelView().Index();
    sounds.clear();
    EnemyAt(0)->SetHealth(0);
    // The loss is far larger than the health, yet the mirror stops at 0 and does not go negative.
    AbstractBattleViewEvent::WarriorHpChangeEvent.Invoke(EnemyAt(0)->Guid, -100000, nullptr);
    EXPECT_EQ(dying->GetBattleUnitMVO()->Health, 0);
    // The death starts within these 0.12 s. The next samples are at 0.62 s and 0.92 s after the
    // hit, so they lie past the loot at 0.5 s and the end of the 0.8 s flash, even if the death
    // started at the end of this step.
    h.StepSeconds(0.12);
    EXPECT_TRUE(dying->DeadHasBeenProcessing());
    EXPECT_EQ(BattleState::SelectEnemyIndex, -1);
    EXPECT_EQ(MonsterModelView::SelectMonsterModelView(), nullptr);
    ASSERT_NE(dying->BottomLight(), nullptr);
    EXPECT_EQ(dying->BottomLight()->Name(), "Dead") << "the dead circle";
    const auto type = std::to_string(static_cast<int>(EnemyAt(0)->GdsAbstractFighter()->Type));
    EXPECT_EQ(events, (std::vector<std::string>{"Death " + type}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"EnemyDeath"}));
    h.StepSeconds(0.5);
    EXPECT_EQ(events.size(), 2u) << "the loot flies 0.5 s after the death began";
    EXPECT_EQ(events.back().rfind("Drop ", 0), 0u);
    // A dying monster still counts as on the field until its flash has ended.
    EXPECT_EQ(MonsterView::GetMonsterViewCount(), 3);
    EXPECT_EQ(MonsterView::GetMonsterViewCount(), 3);
    h.StepSeconds(0.3);
    ASSERT_EQ(events.size(), 3u) << "the view goes after the flash's 48 frames";
    EXPECT_EQ(events.back(), "Dead " + std::to_string(index));
    EXPECT_EQ(MonsterView::GetMonsterViewCount(), 2);
    EXPECT_FALSE(dying->GetNode()->ActiveSelf()) << "back in the pool";
}

TEST_F(MonsterViewTest, AReviveChargeOrAWorldBossFightKeepsTheMonsterStanding) {
    BringInFirstWave();
    // A revive charge: no death, the body half transparent.
    EnemyAt(1)->WillRevive = 1;
    EnemyAt(1)->SetHealth(0);
    View(1)->GetBattleUnitMVO()->SetIsWillRevive(true);
    AbstractBattleViewEvent::WarriorHpChangeEvent.Invoke(EnemyAt(1)->Guid, -100000, nullptr);
    // An ordinary death is over within 0.92 s in the test above, so silence after 1.5 s means that
    // none was started.
    h.StepSeconds(1.5);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(View(1)->DeadHasBeenProcessing());
    EXPECT_FLOAT_EQ(View(1)->Tint()->Alpha(), 0.5f);

    // A world-boss fight: the mirror's health stops at 1.
    AbstractBattleCommand::FightData().FightType = FightType::WorldBoss;
    const int64_t health = View(2)->GetBattleUnitMVO()->Health;
    // The loss exceeds the health by 50: a health of 1000 would get -1050 and come to -50, but the
    // mirror stays at 1. The cast is needed because the health has 64 bits and the event's value
    // 32.
    AbstractBattleViewEvent::WarriorHpChangeEvent.Invoke(EnemyAt(2)->Guid, static_cast<int32_t>(-health - 50), nullptr);
    EXPECT_EQ(View(2)->GetBattleUnitMVO()->Health, 1);
    // A second hit at health 1 must not take it lower, so the limit holds for repeated hits and
    // not just for the first.
    AbstractBattleViewEvent::WarriorHpChangeEvent.Invoke(EnemyAt(2)->Guid, -10, nullptr);
    EXPECT_EQ(View(2)->GetBattleUnitMVO()->Health, 1);
    h.StepSeconds(1.5);
    EXPECT_TRUE(events.empty());
}

TEST_F(MonsterViewTest, ATitanShowsItsWeakPointOverItsColumnAndAnimatesAtDoubleSpeedAfterAStun) {
    // The first enemy is a titan with a skeleton body from the battle scene's skeleton table.
    auto* record = const_cast<GdsAbstractFighter*>(EnemyAt(0)->GdsAbstractFighter());
    // The record belongs to the shared fighter table and is changed in place, so its type and
    // skeleton are kept here and put back by the end of the test.
    const GdsEnumMonsterType kept = record->Type;
    const std::optional<std::string> keptSkeleton = record->BattleSkeleton;
    record->Type = GdsEnumMonsterType::Titan;
    record->BattleSkeleton = "titan_skeleton";
    // The table is keyed by the fighter record's id. It has to be filled, and the record changed,
    // before BringInFirstWave, because the preparation builds the body from them.
    GateView::MonsterSkeletonResourceDic = std::make_unique<StringMap<GateView::TemplateHandle>>();
    GateView::MonsterSkeletonResourceDic->emplace(
        record->Id, Loaded("Skeletons/Titan", R"({"format": "template/1", "root": {"name": "Titan", "children": [
            {"name": "Skin", "components": [{"type": "engine::WorldSkeletonPlayer"}]},
            {"name": "Top", "position": {"x": 0, "y": 3, "z": 0}}, {"name": "Center", "position": {"x": 0, "y": 1.5, "z": 0}},
            {"name": "Bottom"}]}})"));
    BringInFirstWave();
    MonsterView* view = View(0);
    ASSERT_NE(view->SkeletonAnimation(), nullptr);
    EXPECT_EQ(view->BodyNode()->Name(), "Titan");
    EXPECT_EQ(view->GetSkillEffectStartPoint(GdsEnumSkillTemplateAlignment::TargetTop)->Name(), "Top");
    EXPECT_EQ(view->GetSkillEffectStartPoint(GdsEnumSkillTemplateAlignment::TargetTop)->Parent(), view->BodyNode())
        << "the skeleton's own anchors";
    EXPECT_EQ(view->BottomLight()->Parent(), view->BodyNode()->Find("Bottom"));
    const std::string guid = EnemyAt(0)->Guid;

    engine::Node* weakPoint = view->WeakPoint.Get();
    struct Case {
        std::string guid;
        int32_t index;
        float x;
    };
    // The board has seven columns, and the marker stands at (index % 7 - 3) pawn distances from
    // the centre. Index 10 is column 3 and gives 0, 5 is column 5 and gives 2, 14 is column 0 and
    // gives -3. The third case is addressed to another enemy: index 0 would mean -3, but the
    // marker keeps the 2 of the case before.
    const Case cases[] = {{guid, 10, 0},
                          {guid, 5, 2 * GateView::PawnDistance()},
                          {EnemyAt(1)->Guid, 0, 2 * GateView::PawnDistance()},
                          {guid, 14, -3 * GateView::PawnDistance()}};
    for (const Case& c : cases) {
        AbstractBattleViewEvent::RefreshWeakPointEvent.Invoke(c.guid, c.index);
        EXPECT_TRUE(weakPoint->ActiveSelf());
        EXPECT_FLOAT_EQ(weakPoint->Rect().Position().x, c.x) << c.index;
    }
    // The mirror keeps the index of the last event addressed to this monster.
    EXPECT_EQ(view->GetBattleUnitMVO()->WeakPointIndex, 14);

    struct Step {
        bool stunned;
        float timeScale;
        bool text;
    };
    // The stun freezes the skeleton at time scale 0 and shows the text. Ending it hides the text
    // and sets the scale to 2, not to 1.
    for (const Step& s : {Step{true, 0.0f, true}, Step{false, 2.0f, false}}) {
        AbstractBattleViewEvent::RefreshStunnedStateEvent.Invoke(guid, s.stunned);
        EXPECT_EQ(view->GetBattleUnitMVO()->Stunned, s.stunned);
        EXPECT_FLOAT_EQ(view->SkeletonAnimation()->timeScale, s.timeScale);
        EXPECT_EQ(view->StunnedTextContent.Get()->ActiveSelf(), s.text);
    }

    // Not a titan: the marker is hidden.
    record->Type = kept;
    // The event itself is valid and would place the marker in the centre column; the record's type
    // alone makes the view hide it.
    AbstractBattleViewEvent::RefreshWeakPointEvent.Invoke(guid, 10);
    EXPECT_FALSE(weakPoint->ActiveSelf());
    record->BattleSkeleton = keptSkeleton;
}

TEST_F(MonsterViewTest, APawnHitKnocksTheBodyBackAndLeavesAnEffectOfItsColourUntilItDeletesItself) {
    // The normal and the boss values are equal, so the result does not depend on which kind of
    // monster stands in slot 0.
    setting.BattlePaceSetting->EnemyBackwardsDistance = 0.5f;
    setting.BattlePaceSetting->BossBackwardsDistance = 0.5f;
    setting.BattlePaceSetting->EnemyBackwardsTime = 0.1f;
    setting.BattlePaceSetting->BossBackwardsTime = 0.1f;
    GateView::PawnRedHitEffect = Loaded("Effects/RedHit", R"({"format": "template/1", "root": {"name": "RedHit"}})");
    BringInFirstWave();
    MonsterView* view = View(0);
    engine::Node* body = view->BodyNode();
    ASSERT_NE(body, nullptr);
    const float rest = body->Rect().LocalPosition().y;
    const std::string guid = EnemyAt(0)->Guid;

    struct Case {
        const char* what;
        std::string guid;
        bool skill;
        ElementEnum element;
        size_t effects;
        bool moves;
    };
    // The effects stay until they are returned, so the count carries over from case to case. The
    // Red pawn comes last, which keeps the expected count at 0 for the cases before it.
    const Case cases[] = {
        {"another unit's hit", EnemyAt(1)->Guid, false, ElementEnum::Red, 0, false},
        {"a skill hit leaves no effect", guid, true, ElementEnum::Red, 0, true},
        {"an element without an effect", guid, false, ElementEnum::None, 0, true},
        {"a Red pawn", guid, false, ElementEnum::Red, 1, true},
    };
    for (const Case& c : cases) {
        AbstractBattleViewEvent::AttackedEvent.Invoke(c.guid, c.skill, c.element);
        EXPECT_EQ(view->EffectCount(), c.effects) << c.what;
        // The way back takes as long as the way out. At 0.1 s the body is near its farthest point,
        // rest + 0.5, with a tolerance for the frame steps; at 0.25 s the 0.2 s movement is over
        // and the body must be exactly at rest.
        h.StepSeconds(0.1);
        EXPECT_NEAR(body->Rect().LocalPosition().y, c.moves ? rest + 0.5f : rest, 0.05f) << c.what;
        h.StepSeconds(0.15);
        EXPECT_FLOAT_EQ(body->Rect().LocalPosition().y, rest) << c.what << ": back at rest";
    }
    engine::Node* effect = view->GetNode()->Find("Center")->Child(0);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Name(), "RedHit");
    // The effect template has no poster, so one is added to the node. The event carries the
    // poster, and that is how the view finds which of its effects is meant.
    auto* poster = effect->AddComponent<EventsPoster>();
    EventsPoster::Event.Invoke(poster, EventEnum::PlayNextPhase, "");
    EXPECT_EQ(view->EffectCount(), 1u) << "only DeleteSelf returns it";
    EventsPoster::Event.Invoke(poster, EventEnum::DeleteSelf, "");
    EXPECT_EQ(view->EffectCount(), 0u);
    EXPECT_FALSE(effect->ActiveSelf()) << "back in the pool";
}

}  // namespace

namespace {

TEST_F(MonsterViewTest, ASelfExplodingSpriteBodyPulsesBackAndForthWithAPauseAfterTheWhite) {
    BringInFirstWave();
    MonsterView* view = View(0);
    ColorSpriteImageSkeleton* tint = view->Tint();
    // A grey start makes the first leg visible: from white, the way to white would change nothing.
    tint->SetColor({0.5f, 0.5f, 0.5f, 1});
    view->GetBattleUnitMVO()->SetIsSelfExplosion(true);
    ASSERT_NE(view->SelfExplosionTween, nullptr);
    // #c95af9 has green 0x5a / 255. One loop: to white 0.4 s, hold 0.2 s, to the purple 0.4 s; then backwards.
    const float purpleGreen = 90.0f / 255.0f;
    struct Sample {
        double at;        // seconds since the flag was set
        float low, high;  // bounds of the green channel
    };
    // Green alone is enough to follow the pulse, as it falls from 1 to about 0.353 at the purple.
    // The first loop ends at 1.0 s; backwards, white is held from 1.4 to 1.6 s and the start grey
    // is reached at 2.0 s. The third loop runs forwards again, so 2.3 s is on the way to white and
    // 3.0 s is the purple.
    const Sample samples[] = {{0.2, 0.55f, 0.99f},
                              {0.45, 1.0f, 1.0f},
                              {0.55, 1.0f, 1.0f},
                              {0.8, 0.5f, 0.9f},
                              {1.0, purpleGreen, purpleGreen + 1e-4f},
                              {1.1, purpleGreen, 0.45f},  // reversing: still near the purple, not back at white
                              {1.5, 1.0f, 1.0f},
                              {2.3, 0.5f, 0.99f},
                              {3.0, purpleGreen, purpleGreen + 1e-4f}};
    double now = 0;
    for (const Sample& s : samples) {
        // The sample times count from the start, so just the difference to the last sample is
        // stepped.
        h.StepSeconds(s.at - now);
        now = s.at;
        EXPECT_GE(tint->Color().g, s.low - 1e-4f) << s.at;
        EXPECT_LE(tint->Color().g, s.high + 1e-4f) << s.at;
    }
    view->GetBattleUnitMVO()->SetIsSelfExplosion(false);
    h.Step();
    // Clearing the flag sets white, not the grey that the body had before the pulse. The check a
    // second later would catch a tween that still runs.
    EXPECT_EQ(tint->Color().g, 1.0f) << "white again";
    h.StepSeconds(1);
    EXPECT_EQ(tint->Color().g, 1.0f) << "the loop is gone";
}

TEST_F(MonsterViewTest, ARevivingSkillPutsAPooledViewOnTheFieldForEachRevivedEnemyBeforeAnythingIsShown) {
    // The monsters' health bar, so the revival's fade can show it.
    const GateView::TemplateHandle barTemplate =
        Loaded("Battle/Templates/Bar",
               battletest::Json{
                   {"format", "template/1"},
                   {"root", {{"name", "Bar"}, {"components", battletest::Json::array({{{"type", "ManaHpProgress"}}})}}}}
                   .dump());
    struct Restore {
        ~Restore() { ViewHelper::GateViewTemplates = {}; }
    } restore;
    ViewHelper::GateViewTemplates.NormalMonsterHpManaInfo = barTemplate.get();
    ViewHelper::GateViewTemplates.BossMonsterHpManaInfo = barTemplate.get();
    BringInFirstWave();
    h.StepFrames(2);
    // The count is taken before the playback object exists, so the growth by one can be pinned on
    // it.
    const size_t onField = MonsterView::MonsterViews.size();
    MonsterView* before = View(1);
    auto result = std::make_shared<NewAttackResult>();
    result->Attacker = EnemyAt(0);
    result->TargetEffectResult.emplace();
    auto effect = std::make_shared<TargetEffectResult>(result);
    effect->TargetEffectItemId = "effect_item_own";
    effect->Targets = std::make_shared<SkillTargets>();
    // The two lists run in parallel: entry i of IsShowEffect belongs to target i.
    effect->Targets->AllTargets = {EnemyAt(1), HeroAt(0)};
    effect->Targets->IsShowEffect = {true, true};
    const HealthChange back{AttackResultEnum::Hit, 0, 50, 50, ElementEnum::None};
    effect->ActionResults =
        ActionResultList{std::make_shared<ActionResult>(EnemyAt(1), back, ActionResultType::Revive, true),
                         // A hero's revival has no monster view.
                         std::make_shared<ActionResult>(HeroAt(0), back, ActionResultType::Revive, true)};
    result->TargetEffectResult->push_back(effect);

    // Constructing the playback is enough to put the view on the field; nothing has been played
    // yet. Two revivals are in the result, but the count grows by one, since the hero gets no
    // monster view.
    SkillPlayProgress playback(result, nullptr);
    EXPECT_EQ(MonsterView::MonsterViews.size(), onField + 1);
    MonsterView* revived = View(1);
    ASSERT_NE(revived, nullptr);
    EXPECT_NE(revived, before) << "a view from the pool";
    EXPECT_TRUE(revived->GetNode()->ActiveInHierarchy());
    // The view is active but fully transparent and its bar is off, so the revived monster cannot
    // flash up before its turn in the playback.
    EXPECT_FLOAT_EQ(revived->Tint()->Alpha(), 0.0f) << "invisible until the revival fades it in";
    EXPECT_EQ(revived->GetBattleUnitMVO()->Guid, EnemyAt(1)->Guid);
    ASSERT_NE(revived->Bar(), nullptr);
    EXPECT_FALSE(revived->Bar()->ActiveSelf());

    // The revival result fades the view in with its bar; the hero's changes no monster view.
    AbstractBattleViewEvent::ProcessActionResults(effect->ActionResults);
    // The bar is switched on as soon as the result is processed, before any time passes, while the
    // body still has to fade in over the next steps.
    EXPECT_TRUE(revived->Bar()->ActiveSelf());
    h.StepSeconds(0.1);
    EXPECT_GT(revived->Tint()->Alpha(), 0.0f);
    EXPECT_LT(revived->Tint()->Alpha(), 1.0f);
    h.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(revived->Tint()->Alpha(), 1.0f);
    EXPECT_TRUE(revived->Bar()->ActiveSelf());
    EXPECT_TRUE(revived->GetNode()->ActiveSelf());
    // Processing the result reuses the view placed by the playback and does not add a second one.
    EXPECT_EQ(MonsterView::MonsterViews.size(), onField + 1);
}

}  // namespace
