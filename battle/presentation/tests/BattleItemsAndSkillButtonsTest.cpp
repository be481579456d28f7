// The battle page's item slots, lord skill button and stage skill buttons, with the skill pop-up and the item
// card, driven on the engine harness as a player would: taps and holds by path, frames and seconds stepped on
// the manual clock.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/board/GateView.h"
#include "battle/model/fight/StageSkill.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/ItemPropView.h"
#include "battle/presentation/ItemView.h"
#include "battle/presentation/LordSkillButton.h"
#include "battle/presentation/StageSkillButton.h"
#include "battle/presentation/StageSkillDescriptionView.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/I18N.h"
#include "foundation/game/AwardItem.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/RepeatButton.h"
#include "foundation/ui/ShowChangingProgress.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsStageSkill.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::json;

// A rect at its anchor's origin with the given size, in the form the template JSON takes.
Json Rect(float w, float h) { return {{"anchoredPosition", {0, 0}}, {"sizeDelta", {w, h}}}; }

// A text child for a template. The text takes no raycasts, so it cannot catch a tap meant for what
// lies behind it. Json::array is spelled out because a braced list of pairs that start with
// strings would be read as an object.
Json TextNode(const std::string& name) {
    return {{"name", name},
            {"rect", Rect(100, 30)},
            {"components", Json::array({{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}})}};
}

// Builds the widgets by hand on the Base layer and records the commands they send. Much of the
// state under test is static (the board state, the replay flag, the dictionary, the hooks), so
// SetUp and TearDown put it back around each test.
class BattleItemsAndSkillButtonsTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        for (auto [id, turns] : {std::pair{"skill_lord", 0}, {"skill_rain", 0}, {"skill_fog", 0}}) {
            // Each id yields its own text keys and icon: skill_rain gets skill_rain_name,
            // skill_rain_desc and Icons/skill_rain.
            Json skill = testsupport::SkillRow(id, {});
            skill["display_name"] = std::string(id) + "_name";
            skill["description"] = std::string(id) + "_desc";
            skill["icon"] = std::string("Icons/") + id;
            (void)turns;
            Add("Skill", skill);
        }
        PresentationFixture::SetUp();
        ui = std::make_unique<testsupport::UiFixture>(h);
        // The types are registered before a test builds the widgets or loads a template that names
        // them.
        RegisterUiWidgetTypes();
        RegisterBattleHudWidgetTypes();
        InstallViewHelperHooks();
        // Both are static and changed by the tap test, so each test starts outside a replay with
        // an idle board.
        BattleSceneView::InBattleReplay = false;
        GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        testsupport::PutFloatTipTemplates(h);
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        // Gives the icon addresses some content, so that the sprite loads of the widgets find an
        // entry.
        for (const char* sprite : {"Icons/skill_lord", "Icons/skill_rain", "Icons/skill_fog", "icon"})
            h.Content().Put(sprite, "sprite");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        // Skill names and texts left out here have no translation; the pop-up test relies on that
        // for skill_fog_name.
        I18N::Dictionary()["skill_lord_name"] = "Lord strike";
        I18N::Dictionary()["skill_rain_name"] = "Rain";
        I18N::Dictionary()["skill_rain_desc"] = "Falls every {0} turns";
        // Reports loading as finished, then gives whatever listens two frames to react before the
        // test begins.
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);
        commandToken =
            GateView::UpdateStateEvent.Subscribe([this](const AbstractBattleCommand& command, BattleEventResponseEnum) {
                // A command becomes one line, its name and then its parameters parted by spaces,
                // so a test can compare plain strings.
                std::string line = command.CommandName();
                for (const std::string& p : command.CommandParams()) line += " " + p;
                commands.push_back(line);
            });
    }
    void TearDown() override {
        // Dropped first, because the handler writes into this fixture's commands.
        commandToken = {};
        // The tip hooks are static and would outlast this fixture if they were not cleared.
        FloatTarget::ShowSimpleFloatTip = nullptr;
        AwardItem::ShowResourceFloatMethod = nullptr;
        AwardItem::ShowItemFloatMethod = nullptr;
        BattleSceneView::InBattleReplay = false;
        // The cached template belongs to this test's engine and must not reach the next one.
        StageSkillButton::ResetStaticFields();
        // The UI was built on the harness h, so it goes before the base TearDown.
        ui.reset();
        I18N::Dictionary().clear();
        AssetBundleManager::ResetStaticFields();
        PresentationFixture::TearDown();
    }

    engine::Node* Base() { return ui->Layer(UiLayerEnum::Base); }
    // Children get a small size of their own, 10 x 10 unless told otherwise, well inside their 100
    // x 100 parents.
    engine::Node* Child(engine::Node* parent, const std::string& name, float size = 10) {
        engine::Node* child = parent->CreateChild(name);
        child->Rect().sizeDelta = {size, size};
        return child;
    }
    engine::Text* TextChild(engine::Node* parent, const std::string& name) {
        auto* text = Child(parent, name)->AddComponent<engine::Text>();
        // Otherwise the label could take the tap in place of the button under it.
        text->raycastTarget = false;
        return text;
    }

    // A 100 x 100 node on the Base layer, inactive until its references are set, as a template's would be.
    engine::Node* Inactive(const std::string& name) {
        engine::Node* node = Child(Base(), name, 100);
        // Activation runs OnEnable, which is where StageSkillButton hooks its ClickButton. Were
        // the node active while components are added, OnEnable would find the reference empty and
        // taps would do nothing.
        node->SetActive(false);
        return node;
    }
    // A slot of 100 x 100 whose whole area is its use button.
    ItemView* Slot(const std::string& name) {
        engine::Node* node = Inactive(name);
        node->AddComponent<engine::Image>();
        auto* button = node->AddComponent<engine::Button>();
        auto* slot = node->AddComponent<ItemView>();
        // Button and slot share the node, while the icon and the count sit under Content, so
        // hiding Content leaves the slot itself in place.
        slot->UseBtn = button;
        slot->ItemContent = Child(node, "Content");
        auto* icon = slot->ItemContent->AddComponent<engine::Image>();
        icon->raycastTarget = false;
        slot->ItemIcon = icon;
        slot->CountText = TextChild(slot->ItemContent.Get(), "Count");
        node->SetActive(true);
        return slot;
    }
    LordSkillButton* LordButton() {
        engine::Node* node = Inactive("Lord");
        node->AddComponent<engine::Image>();
        auto* button = node->AddComponent<LordSkillButton>();
        button->RepeatButton = node->AddComponent<RepeatButton>();
        // One invocation per hold, after 0.5 s; the lord skill test holds for 0.6 s to get past
        // it.
        button->RepeatButton->InvokeOnce = true;
        button->RepeatButton->Interval = 0.5f;
        button->FloatTarget = node->AddComponent<FloatTarget>();
        auto* icon = Child(node, "Icon")->AddComponent<engine::Image>();
        icon->raycastTarget = false;
        button->SkillIcon = icon;
        button->TurnText = TextChild(node, "Turns");
        button->InactiveFrame = Child(node, "Inactive");
        button->ActiveFrame = Child(node, "Active");
        button->ActiveEffect = Child(node, "Effect");
        node->SetActive(true);
        return button;
    }
    // ImageCom stays unset, so Init skips the icon for these buttons and the tests look at the
    // count, the fill, the effect and the tap.
    StageSkillButton* StageButton(const std::string& name) {
        engine::Node* node = Inactive(name);
        node->AddComponent<engine::Image>();
        auto* button = node->AddComponent<StageSkillButton>();
        button->ClickButton = node->AddComponent<engine::Button>();
        button->CountdownText = TextChild(node, "Count");
        engine::Node* sliderNode = Child(node, "Slider");
        auto* progress = sliderNode->AddComponent<ShowChangingProgress>();
        // The slider sits inside the progress widget, and Fill reads its value from there.
        progress->Slider0 = sliderNode->AddComponent<engine::Slider>();
        button->CountdownSlider = progress;
        button->FullEffect = Child(node, "Full");
        // Hidden at the start, so an effect seen later was shown by SetCountdown.
        button->FullEffect->SetActive(false);
        node->SetActive(true);
        return button;
    }
    // The name and text of a tip that is on screen; a panel never built and one that is hidden
    // both give nullopt.
    static std::optional<std::pair<std::string, std::string>> Tip(const std::string& panel) {
        engine::Node* tip = UiLayer::GetUiNode(panel);
        if (!tip || !tip->ActiveInHierarchy()) return std::nullopt;
        auto* view = tip->GetComponent<FloatView>();
        return std::pair(view->Name->text, view->Desc->text);
    }
    // Reads the slider itself rather than the last value asked for. The tests call it without a
    // step in between, so the progress widget has to pass the value on at once.
    static float Fill(const StageSkillButton* button) { return button->CountdownSlider->Slider0->Value(); }

    std::unique_ptr<testsupport::UiFixture> ui;
    std::vector<std::string> commands;
    Event<const AbstractBattleCommand&, BattleEventResponseEnum>::Subscription commandToken;
};

// Three ways of having nothing to use are compared with a stock of 3: a count of 0, an empty item
// and a position with no entry.
TEST_F(BattleItemsAndSkillButtonsTest, ASlotShowsItsItemWhileAnyIsLeftAndKeepsItsPositionWhenNoneIs) {
    FightData& fight = AbstractBattleCommand::FightData();
    fight.ItemInfoDic.insert_or_assign(0, ItemInfo(battletest::kItem, 3));
    fight.ItemInfoDic.insert_or_assign(1, ItemInfo(battletest::kItem, 0));
    fight.ItemInfoDic.insert_or_assign(2, ItemInfo());
    struct Case {
        int32_t pos;
        bool usable;
    };
    // Position 7 was never put into the dictionary, so the slot has to cope with a failed lookup.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{7, false}}) {
        SCOPED_TRACE(c.pos);
        ItemView* slot = Slot("Slot" + std::to_string(c.pos));
        slot->SetData(c.pos);
        h.StepFrames(2);
        EXPECT_EQ(slot->ItemContent->ActiveSelf(), c.usable);
        EXPECT_EQ(slot->UseBtn->interactable, c.usable);
        // An unusable slot still keeps its position, so a later SetData or tap refers to the right
        // one.
        EXPECT_EQ(slot->ModelView().Pos(), c.pos);
        if (c.usable) {
            EXPECT_EQ(slot->CountText->text, "x 3");
        }
    }
    // After a use the page hands the position again and the slot re-reads its count.
    ItemView* first = Base()->Find("Slot0")->GetComponent<ItemView>();
    // Changes the stored count behind the slot's back; nothing shows until SetData hands the
    // position over again.
    fight.ItemInfoDic.get(0)->Count = 0;
    first->SetData(0);
    h.StepFrames(2);
    EXPECT_FALSE(first->ItemContent->ActiveSelf());
    EXPECT_EQ(first->ModelView().Pos(), 0);
}

TEST_F(BattleItemsAndSkillButtonsTest, ATapPicksTheSlotOnlyOnAnIdleUnmaskedBoardOutsideAReplay) {
    AbstractBattleCommand::FightData().ItemInfoDic.insert_or_assign(1, ItemInfo(battletest::kItem, 2));
    ItemView* slot = Slot("Slot");
    slot->SetData(1);
    h.StepFrames(2);
    struct Case {
        const char* what;
        PawnBoardStateEnum state;
        bool mask;
        bool replay;
        int32_t selected;
    };
    // Each of the first three rows closes one condition and leaves the other two open, so a
    // failure points to a single check. The last row opens them all.
    const Case cases[] = {{"moving board", PawnBoardStateEnum::Exchange, false, false, -1},
                          {"mask up", PawnBoardStateEnum::Idle, true, false, -1},
                          {"replay", PawnBoardStateEnum::Idle, false, true, -1},
                          {"idle", PawnBoardStateEnum::Idle, false, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the selection for each row, so a pick left by an earlier row cannot pass for this
        // one's.
        GateView::SetSelectItemIndex(-1);
        GateView::PawnBoardStateEnum = c.state;
        GateView::SetActivePawnBoardMask(c.mask);
        BattleSceneView::InBattleReplay = c.replay;
        h.Tap("UiCanvas/Base/Slot");
        h.Step();
        EXPECT_EQ(GateView::SelectItemIndex(), c.selected);
    }
}

TEST_F(BattleItemsAndSkillButtonsTest, ALordSkillCountsItsTurnsShowsItsTipOnAHoldAndCastsOnATapWhenReady) {
    GdsStageSkill record;
    record._skillId = "skill_lord";
    // The first count comes from the record: 2 turns to wait, so the button starts inactive with
    // "2" on it.
    record.FirstTurns = 2;
    record.StageSkillType = GdsEnumStageSkillType::LordSkill;
    LordSkillButton* button = LordButton();
    button->SetData(&record, 0);
    h.StepFrames(2);
    EXPECT_EQ(button->SkillIcon->sprite.address, "Icons/skill_lord");
    EXPECT_EQ(button->TurnText->text, "2");
    EXPECT_TRUE(button->InactiveFrame->ActiveSelf());
    EXPECT_FALSE(button->ActiveFrame->ActiveSelf());

    // Turns left: a tap casts nothing.
    h.Tap("UiCanvas/Base/Lord");
    h.Step();
    EXPECT_TRUE(commands.empty());

    // Ready: a hold shows the tip and its release casts nothing.
    button->RefreshTurns(0);
    // At 0 the number gives way to an empty text, and the active frame and effect replace the
    // inactive frame.
    EXPECT_EQ(button->TurnText->text, "");
    EXPECT_TRUE(button->ActiveFrame->ActiveSelf());
    EXPECT_TRUE(button->ActiveEffect->ActiveSelf());
    EXPECT_FALSE(button->InactiveFrame->ActiveSelf());
    h.Press("UiCanvas/Base/Lord");
    // 0.6 s is longer than the button's interval of 0.5 s, so this press counts as a hold and not
    // as a tap.
    h.StepSeconds(0.6);
    const auto tip = Tip("MonsterFloatView");
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(tip->first, "Lord strike");
    h.Release("UiCanvas/Base/Lord");
    h.Step();
    // The release closes the tip, and the ready skill must not take that release for a tap.
    EXPECT_FALSE(Tip("MonsterFloatView").has_value());
    EXPECT_TRUE(commands.empty());

    // A tap casts at the selected monster (none here) and the button waits for the next turn count.
    h.Tap("UiCanvas/Base/Lord");
    h.Step();
    EXPECT_EQ(commands, std::vector<std::string>{"LordSkill 0 -1"});
    // The cast locks the button, so the second tap adds no command; the next RefreshTurns unlocks
    // it, even with 3 turns still to go.
    EXPECT_FALSE(button->RepeatButton->Interactive);
    h.Tap("UiCanvas/Base/Lord");
    h.Step();
    EXPECT_EQ(commands.size(), 1u);
    button->RefreshTurns(3);
    EXPECT_TRUE(button->RepeatButton->Interactive);

    // A decided battle or a busy board takes no cast.
    button->RefreshTurns(0);
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Exchange;
    h.Tap("UiCanvas/Base/Lord");
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
    AbstractBattleCommand::FightData().BattleHasEnd = true;
    h.Tap("UiCanvas/Base/Lord");
    h.Step();
    // Still the one command from the first cast.
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(BattleItemsAndSkillButtonsTest, AStageSkillCountsUpShowsFullWhenItFiresAndNeverDividesByZeroTurns) {
    GdsStageSkill rain;
    // The records are local and carry little more than an id, which is what the button compares
    // and the skill lookup needs.
    rain._skillId = "skill_rain";
    GdsStageSkill fog;
    fog._skillId = "skill_fog";
    StageSkillButton* button = StageButton("Rain");
    button->Init(&rain, 5, false);
    EXPECT_EQ(button->CountdownText->text, "0/5");
    button->SetCountdown(2);
    EXPECT_EQ(button->CountdownText->text, "3/5");
    // 5 turns with 2 to go: 3 passed, and 3 / 5 fills 0.6.
    EXPECT_FLOAT_EQ(Fill(button), 0.6f);

    // Another skill's refresh changes only the total turns.
    auto fogSkill = std::make_shared<StageSkill>(&fog);
    // Had the button taken this refresh for its own, 1 turn to go of 5 would show "4/5".
    AbstractBattleViewEvent::RefreshStageSkillEvent.Invoke(fogSkill, 2, 1, 5);
    EXPECT_EQ(button->CountdownText->text, "3/5");

    // The skill fires and its count begins again at 5: full for 0.6 s with the effect shown for 1 s.
    auto rainSkill = std::make_shared<StageSkill>(&rain);
    // The count rises from 1 to 5, which the button reads as the skill having fired.
    AbstractBattleViewEvent::RefreshStageSkillEvent.Invoke(rainSkill, 1, 5, 5);
    EXPECT_EQ(button->CountdownText->text, "5/5");
    EXPECT_FLOAT_EQ(Fill(button), 1.0f);
    EXPECT_TRUE(button->FullEffect->ActiveSelf());
    h.StepSeconds(0.5);
    EXPECT_EQ(button->CountdownText->text, "5/5");
    // 0.7 s after firing: past the refill at 0.6 s but short of the effect's 1.0 s, so the count
    // is back at "0/5" while the effect is still up. The next 0.4 s bring it to 1.1 s, past both.
    h.StepSeconds(0.2);
    EXPECT_EQ(button->CountdownText->text, "0/5");
    EXPECT_TRUE(button->FullEffect->ActiveSelf());
    h.StepSeconds(0.4);
    EXPECT_FALSE(button->FullEffect->ActiveSelf());
    // A count that moves on shows at once.
    AbstractBattleViewEvent::RefreshStageSkillEvent.Invoke(rainSkill, 5, 4, 5);
    EXPECT_EQ(button->CountdownText->text, "1/5");

    // With no turns the fill has to be 0 and not the result of 0 / 0.
    StageSkillButton* none = StageButton("None");
    none->Init(&fog, 0, false);
    EXPECT_EQ(none->CountdownText->text, "0/0");
    EXPECT_FLOAT_EQ(Fill(none), 0.0f);
}

TEST_F(BattleItemsAndSkillButtonsTest, AStageSkillTapShowsItsTipOrOpensItsDescriptionWithTheSpecialDisplay) {
    // The keys are the names given in StageSkillDescriptionView::RegisterType. A reference names a
    // child and, after the #, the component wanted on it; SpecialDisplay is a node, so it names
    // the child alone.
    Json fields = {{"NameText", {{"ref", "Name#engine::Text"}}},
                   {"DescriptionText", {{"ref", "Desc#engine::Text"}}},
                   {"SpecialDisplay", {{"ref", "Special"}}}};
    // The children's names have to match the references above, or the view's fields stay empty.
    Json root = {
        {"name", "StageSkillDescription"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
        {"components", Json::array({{{"type", StageSkillDescriptionView::Name}, {"fields", fields}}})},
        {"children", Json::array({TextNode("Name"), TextNode("Desc"), {{"name", "Special"}, {"rect", Rect(50, 50)}}})}};
    // Stored under the path the screen registry holds for this view, which is where opening the
    // pop-up looks for its template.
    h.Content().Put(std::string(ScreenRegistry::Find("StageSkillDescription")->path),
                    Json{{"format", "template/1"}, {"root", root}}.dump());
    // The same address goes into the fog record's SpecialDisplay below, which makes the view load
    // this template.
    h.Content().Put("Effects/RainShow",
                    Json{{"format", "template/1"}, {"root", {{"name", "RainShow"}, {"rect", Rect(20, 20)}}}}.dump());
    I18N::Dictionary()["skill_fog_desc"] = "Hides the board";

    GdsStageSkill rain;
    rain._skillId = "skill_rain";
    StageSkillButton* tipButton = StageButton("Tip");
    // The last argument selects the float tip, and the 4 turns fill the {0} of the rain
    // description.
    tipButton->Init(&rain, 4, true);
    h.Tap("UiCanvas/Base/Tip");
    h.StepFrames(2);
    const auto tip = Tip("NormalFloatView");
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(*tip, (std::pair<std::string, std::string>{"Rain", "Falls every 4 turns"}));
    // A tap takes one of the two routes: with the tip shown, the pop-up must stay closed.
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("StageSkillDescription"));
    // Puts the tip away before the second button is tried.
    UiLayer::GetUiNode("NormalFloatView")->SetActive(false);

    GdsStageSkill fog;
    fog._skillId = "skill_fog";
    fog.SpecialDisplay = "Effects/RainShow";
    StageSkillButton* popupButton = StageButton("Popup");
    popupButton->Init(&fog, 3, false);
    h.Tap("UiCanvas/Base/Popup");
    // The pop-up loads asynchronously, so the test runs until it is on the stack, with a limit of
    // 30 so that a failed load ends the wait.
    h.RunUntil([&] { return ui->Manager().CheckUiExistInStack("StageSkillDescription"); }, 30);
    // The special display is a second load that begins in SetData, so it gets a few more frames.
    h.StepFrames(3);
    engine::Node* popup = UiLayer::GetUiNode("StageSkillDescription");
    ASSERT_NE(popup, nullptr);
    auto* view = popup->GetComponent<StageSkillDescriptionView>();
    // The very pointer given to Init has come through the tap and the UI manager to the view.
    EXPECT_EQ(view->StageSkillRecord(), &fog);
    EXPECT_EQ(view->DescriptionText->text, "Hides the board");
    // No translation was entered for this key, and a missing key comes back with a ~ in front.
    EXPECT_EQ(view->NameText->text, "~skill_fog_name");
    ASSERT_TRUE(view->SpecialDisplay->ActiveSelf());
    ASSERT_EQ(view->SpecialDisplay->ChildCount(), 1u);
    // The child is an instance of the template, which carries the template's name with (Copy)
    // added.
    EXPECT_EQ(view->SpecialDisplay->Children()[0]->Name(), "RainShow (Copy)");

    // Opened again for a record without a special display: the old display goes and the holder hides.
    view->SetData(std::any(static_cast<const GdsStageSkill*>(&rain)));
    h.StepFrames(2);
    EXPECT_FALSE(view->SpecialDisplay->ActiveSelf());
    EXPECT_EQ(view->SpecialDisplay->ChildCount(), 0u);
    // An int is not a record, so the view forgets the one it had.
    view->SetData(std::any(42));
    EXPECT_EQ(view->StageSkillRecord(), nullptr);
}

TEST_F(BattleItemsAndSkillButtonsTest, AnItemCardShowsItsStarsAndItsTipOnAPress) {
    engine::Node* node = Child(Base(), "Card", 100);
    node->AddComponent<engine::Image>();
    auto* card = node->AddComponent<ItemPropView>();
    // The card shows its tip through this FloatTarget, so it is in place before SetData.
    card->_floatTarget = node->AddComponent<FloatTarget>();
    auto* image = Child(node, "Icon")->AddComponent<engine::Image>();
    image->raycastTarget = false;
    card->ItemImage = image;
    // Five star nodes are offered, and the card is to light as many as the item has.
    for (int i = 0; i < 5; ++i) card->Stars.push_back(Child(node, "Star" + std::to_string(i)));
    card->SetData(battletest::kItem);
    h.StepFrames(2);
    int lit = 0;
    for (const engine::NodeRef& star : card->Stars) lit += star->ActiveSelf() ? 1 : 0;
    const GdsItem* item = nullptr;
    // The expected number comes from the item table, not from a literal, so the check follows the
    // data. The assertion stops the test before a null item is read.
    ASSERT_TRUE(GdsManager::IdItemDictionary->TryGetValue(battletest::kItem, item));
    EXPECT_EQ(lit, item->Star);
    h.Tap("UiCanvas/Base/Card");
    h.StepFrames(2);
    // Any text will do here: the check is that the item tip is on screen after the tap.
    EXPECT_TRUE(Tip("ItemFloatView").has_value());
}

}  // namespace
