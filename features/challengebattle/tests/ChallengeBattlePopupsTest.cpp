// The challenge battle's entry, result screen and pop-ups on the engine harness: the entry's phases and its
// recomputation, the result's wait for the fight-end reply, its resources and its way back, the notice's marks
// and jump, the story typed over time, and the refreshing pop-up's countdown and shop button.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/flow/ChallengeBattleFightCommands.h"
#include "battle/flow/FightSettlement.h"
#include "features/campaign/result/DropItemView.h"
#include "features/challengebattle/ChallengeBattleEntryView.h"
#include "features/challengebattle/ChallengeBattlePopInfo.h"
#include "features/challengebattle/ChallengeBattlePopups.h"
#include "features/challengebattle/ChallengeBattleResultView.h"
#include "features/challengebattle/tests/ChallengeBattleScreenFixture.h"
#include "features/hud/HudView.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/Yield.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/boot/SceneController.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using namespace challenge_battle_test;
using Texts = std::vector<std::string>;

// A command that only has a wire name, for the success events the screens hear.
class NamedCommand : public AbstractCommand {
public:
    // Time 0 and null data are enough because the command is only handed to the success event and
    // never executed.
    explicit NamedCommand(std::string name) : AbstractCommand(0, nullptr), name_(std::move(name)) {}
    std::optional<std::string> Name() const override { return name_; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}

private:
    std::string name_;
};

// Each name serves as the node's name, the component's type name and the key of the view's
// registered path, so one constant ties a template to the screen that Open shows.
constexpr const char* kResult = "ChallengeBattleResultView";
constexpr const char* kNotice = "ChallengeBattleNoticePopupView";
constexpr const char* kStory = "ChallengeBattleStoryPopupView";
constexpr const char* kRefreshing = "ChallengeBattleRefreshingPopupView";

// The win and lose tints are plain green and plain red, so the colour alone tells which side was
// applied.
std::string ResultTemplate() {
    Json fields = {{"WinBg", Ref("WinBg#engine::Image")},
                   {"LoseBg", Ref("LoseBg#engine::Image")},
                   {"WinAnimation", Ref("WinAnim")},
                   {"LoseAnimation", Ref("LoseAnim")},
                   {"ResourceRoot", Ref("Resources")},
                   {"ColorChangeableBg", Json::array({Ref("Tint#engine::Image")})},
                   {"WinColor", {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}}},
                   {"LoseColor", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}},
                   {"CloseBtn", Ref("Close#engine::Button")}};
    return Template(Node(kResult, Json::array({Component(kResult, fields)}),
                         {Node("WinBg", Json::array({Image(false)})), Node("LoseBg", Json::array({Image(false)})),
                          Node("WinAnim"), Node("LoseAnim"), Node("Resources"),
                          Node("Tint", Json::array({Image(false)})), ButtonNode("Close", 0, -700)}));
}

std::string NoticeTemplate() {
    return Template(Node(
        kNotice,
        Json::array({Component(kNotice, {{"TrailKeyText", Ref("Trial")}, {"JumpBtn", Ref("Jump#engine::Button")}})}),
        {Node("Trial", Json::array({Text()})), ButtonNode("Jump", 0, -300)}));
}

// TextShow is the typing time in seconds. The story test relies on the 4: it polls for up to 6
// seconds and later waits 5 to be sure that typing is over.
std::string StoryTemplate() {
    return Template(Node(kStory,
                         Json::array({Component(kStory, {{"TopImg", Ref("Top#engine::Image")},
                                                         {"DisplayNameText", Ref("Name#engine::Text")},
                                                         {"StoryText", Ref("Story#engine::Text")},
                                                         {"TextShow", 4}})}),
                         {Node("Top", Json::array({Image(false)})), Node("Name", Json::array({Text()})),
                          Node("Story", Json::array({Text()}))}));
}

std::string RefreshingTemplate() {
    return Template(
        Node(kRefreshing,
             Json::array({Component(kRefreshing, {{"CountDownTime", Ref("Time#ShowTimeText")},
                                                  {"GotoExchangeButton", Ref("Shop#engine::Button")}})}),
             {Node("Time", {Text(), Component("ShowTimeText", Json::object())}), ButtonNode("Shop", 0, -300)}));
}

class ChallengeBattlePopupsTest : public ChallengeBattleScreenFixture {
protected:
    void SetUp() override {
        ChallengeBattleScreenFixture::SetUp();
        DropItemView::Register();
        h.Content().Put(RegisteredViewPath(kResult), ResultTemplate());
        h.Content().Put(RegisteredViewPath(kNotice), NoticeTemplate());
        h.Content().Put(RegisteredViewPath(kStory), StoryTemplate());
        h.Content().Put(RegisteredViewPath(kRefreshing), RefreshingTemplate());
        h.Content().Put(
            DropItemView::Path,
            Template(Node("DropItem",
                          Json::array({Component("DropItemView", {{"NumberText", Ref("Number#engine::Text")}})}),
                          Json::array({Node("Number", Json::array({Text()}))}))));
        h.Content().Put("cb/theme.png", "sprite");
        for (const char* screen : {"ChallengeBattleMainView", "ContentAExchangeShopView", "BattleUiPage"})
            ui->AddScreenTemplate(screen);
        hud_ = HudView::HudChangeSceneEvent.Subscribe([this](SceneEnum) { ++hudSwitches; });
    }
    void TearDown() override {
        hud_.Reset();
        // The settlement, the drop item's fields and the current scene are static. A settlement
        // left behind could reach the result screen of the next test, which expects to wait for
        // one.
        ChallengeBattleFightEndCommand::ResetStaticFields();
        DropItemView::ResetStaticFields();
        SceneController::CurrentSceneState = SceneEnum::City;
        ChallengeBattleScreenFixture::TearDown();
    }
    // The parameter keeps the exact type it is given, so callers spell out an optional bool or a
    // std::string rather than pass a bare true or a literal. The four frames let the screen open
    // before it is examined.
    void Open(const std::string& screen, std::any param = {}) {
        ui->Manager().ShowUi(screen, param);
        h.StepFrames(4);
    }
    engine::Node* P(const std::string& screen, const std::string& path = "") {
        return Under(UiLayerEnum::Popup, screen, path);
    }
    engine::Node* R(const std::string& path = "") { return Under(UiLayerEnum::Normal, kResult, path); }
    bool OnStack(const std::string& name) { return ui->Manager().CheckUiExistInStack(name); }

    // The entry under the Base layer: a canvas group, a red-point button and a countdown.
    ChallengeBattleEntryView* PlaceEntry() {
        engine::Node* host = ui->Layer(UiLayerEnum::Base)->CreateChild("Entry");
        // The host stays inactive until all fields are set, since the entry works out its phase
        // when it comes to life and needs its group, button and countdown for that.
        host->SetActive(false);
        host->Rect().sizeDelta = {200, 200};
        auto* group = host->AddComponent<engine::CanvasGroup>();
        host->AddComponent<engine::Image>();
        auto* button = host->AddComponent<engine::Button>();
        auto* redPoint = host->AddComponent<RedPointButton>();
        redPoint->Btn = button;
        redPoint->RedPoint = host->CreateChild("Red");
        engine::Node* time = host->CreateChild("Time");
        time->AddComponent<engine::Text>();
        auto* entry = host->AddComponent<ChallengeBattleEntryView>();
        entry->CanvasGroup = group;
        entry->Button = redPoint;
        entry->CountDownTime = time->AddComponent<ShowTimeText>();
        host->SetActive(true);
        h.StepFrames(2);
        return entry;
    }
    // The reward is a list of yields in JSON, and "[]" grants nothing. IsWin is set even for the
    // lost result, because the side shown follows the parameter given to Open.
    void Settle(const std::string& reward) {
        auto settlement = std::make_shared<ChallengeBattleFightSettlement>();
        settlement->IsWin = true;
        settlement->FightAward = std::make_shared<YieldResult>(reward);
        ChallengeBattleFightEndCommand::FightSettlement = settlement;
    }

    // Raises the event without a server, so whatever the screen reads on hearing it, such as the
    // settlement or the energy, has to be set first.
    void SucceedAs(const std::string& name, AbstractCommand::CommandExecuteEnum kind) {
        NamedCommand command(name);
        AbstractCommand::ExecuteSuccessEvent.Invoke(command, kind, CommandChangeInfo{});
        h.StepFrames(2);
    }

    int hudSwitches = 0;
    Event<SceneEnum>::Subscription hud_;
};

}  // namespace

// ---- Entry -------------------------------------------------------------------------------------------------------

// Phase 0 before the fight begin: invisible and untouchable; phase 1: shown, the red point by the cost check;
// phase 2 after the fight end: greyed, counting to the view end.
TEST_F(ChallengeBattlePopupsTest, TheEntryByPhase) {
    struct Case {
        const char* what;
        int64_t at;
        int32_t energy;
        int32_t status;
        float alpha;
        bool touchable, grey, redPoint;
        int64_t left;
        const char* opens;
    };
    // Now lies 600 seconds before the fight end, and the view end 300 after it. Energy 4 turns off
    // the red point and nothing else. The result phase is grey yet touchable, since a click there
    // still opens the refreshing pop-up, and it shows no red point even with 20 energy.
    for (const Case& c : {Case{"before the fight", Now - 200, 20, 0, 0, false, false, false, 0, nullptr},
                          Case{"fighting", Now, 20, 1, 1, true, false, true, 600, "ChallengeBattleMainView"},
                          Case{"fighting without energy", Now, 4, 1, 1, true, false, false, 600,
                               "ChallengeBattleMainView"},
                          Case{"results", FightEnd, 20, 2, 1, true, true, false, 300, kRefreshing}}) {
        SCOPED_TRACE(c.what);
        SetNow(c.at);
        Start(Ladder(3, 1), c.energy);
        ChallengeBattleEntryView* entry = PlaceEntry();
        const auto* group = entry->CanvasGroup.Get();
        EXPECT_EQ(entry->ModelView().Status, c.status);
        EXPECT_EQ(group->alpha, c.alpha);
        EXPECT_EQ(group->interactable, c.touchable);
        EXPECT_EQ(group->blocksRaycasts, c.touchable);
        EXPECT_EQ(entry->Button->RedPoint.Get()->ActiveSelf(), c.redPoint);
        EXPECT_EQ(entry->CountDownTime->Seconds(), c.left);
        const engine::Image* image = entry->GetNode()->GetComponent<engine::Image>();
        EXPECT_EQ(image->material && image->material->name == "UiGray", c.grey);
        // OnClick is called directly and so passes by the raycast block; before the fight it must
        // open nothing on its own account.
        entry->OnClick();
        h.StepFrames(3);
        for (const char* screen : {"ChallengeBattleMainView", kRefreshing})
            EXPECT_EQ(OnStack(screen), c.opens && std::string(c.opens) == screen) << screen;
        // One fixture serves all cases, so open screens and the old entry are removed, or they
        // would still be there in the next case.
        ui->Manager().ClearAllNormalAndPopUpView();
        h.Engine().Destroy(entry->GetNode());
        h.StepFrames(2);
    }
}

TEST_F(ChallengeBattlePopupsTest, TheEntryRecomputesAtItsCountdownsEndAndOnEnergyRegeneration) {
    SetNow(FightEnd - 2);
    Start(Ladder(3, 1), 4);
    ChallengeBattleEntryView* entry = PlaceEntry();
    EXPECT_EQ(entry->ModelView().Status, 1);
    EXPECT_FALSE(entry->Button->RedPoint.Get()->ActiveSelf());
    // An energy regeneration of any kind recomputes the red point; its reply kind does not.
    user->ChallengeBattleEnergy = 5;
    // The energy is already 5, which is enough, but the Response of energy_generate does not
    // trigger a recomputation, so the red point keeps the old answer until the local success
    // arrives.
    SucceedAs("energy_generate", AbstractCommand::CommandExecuteEnum::Response);
    EXPECT_FALSE(entry->Button->RedPoint.Get()->ActiveSelf());
    SucceedAs("energy_generate", AbstractCommand::CommandExecuteEnum::LocalCheckSuccess);
    EXPECT_TRUE(entry->Button->RedPoint.Get()->ActiveSelf());
    user->ChallengeBattleEnergy = 0;
    // The refresh is heard on its Response, since the new record comes with the reply. Energy 0
    // flips the red point, which makes the recomputation visible.
    SucceedAs("refresh_challenge_battle", AbstractCommand::CommandExecuteEnum::Response);
    EXPECT_FALSE(entry->Button->RedPoint.Get()->ActiveSelf());
    // No event is raised here: the countdown running out is what moves the entry to phase 2, and
    // it starts again with the 300 seconds up to the view end.
    PassSecondsByFrames(2);
    h.StepFrames(2);
    EXPECT_EQ(entry->ModelView().Status, 2) << "the countdown ended at the fight end";
    EXPECT_EQ(entry->CountDownTime->Seconds(), 300);
    const engine::Image* image = entry->GetNode()->GetComponent<engine::Image>();
    EXPECT_TRUE(image->material && image->material->name == "UiGray");
}

// ---- Result ------------------------------------------------------------------------------------------------------

// Before the fight-end reply: the mask and no drops. The reply's reward of food, experience and an item lists
// food then experience as drops and keeps only the item in the reward.
TEST_F(ChallengeBattlePopupsTest, TheResultWaitsForTheReplyThenSeparatesTheResources) {
    Start(Ladder(3, 1));
    // No settlement exists yet, which is what keeps the mask up. The winning side and its tint do
    // not wait, as they come from the parameter.
    Open(kResult, std::optional<bool>(true));
    auto* view = R()->GetComponent<ChallengeBattleResultView>();
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(view->Drops().empty());
    EXPECT_TRUE(Shown(R("WinAnim")));
    EXPECT_FALSE(Shown(R("LoseAnim")));
    EXPECT_EQ(R("Tint")->GetComponent<engine::Image>()->color, (engine::Color{0, 1, 0, 1}));

    // The reward names experience before food, while the drops list food first, so their order is
    // the screen's and not the reward's. The settlement is set before the event because the screen
    // needs it on hearing the reply.
    Settle(R"([["u", ["p-exp", 30]], ["u", ["i-1115", 2]], ["u", ["p-food", 50]]])");
    SucceedAs("challenge_battle_end", AbstractCommand::CommandExecuteEnum::Response);
    h.StepFrames(3);
    EXPECT_FALSE(MaskShown());
    const ChallengeBattleResultModelView& model = view->ModelView();
    ASSERT_EQ(model.ResourceList.size(), 2u);
    EXPECT_EQ(model.ResourceList[0], GdsStage::ResourceData(DropItemEnum::Food, 50, false));
    EXPECT_EQ(model.ResourceList[1], GdsStage::ResourceData(DropItemEnum::Exp, 30, false));
    // Food and experience are taken out of the screen's own copy. Removing them from the shared
    // settlement would change the reward for whoever reads it later.
    ASSERT_EQ(model.YieldResult->Items.size(), 1u) << "only the item stays in the reward";
    EXPECT_EQ(model.YieldResult->GetYieldValueWithAttrEnum(PlayerResourceEnum::Food), 0);
    EXPECT_EQ(ChallengeBattleFightEndCommand::FightSettlement->FightAward->Items.size(), 3u)
        << "the settlement keeps its reward";
    ASSERT_EQ(view->Drops().size(), 2u);
    EXPECT_TRUE(Shown(R("Resources/Drop0")));
    EXPECT_TRUE(Shown(R("Resources/Drop1")));
}

TEST_F(ChallengeBattlePopupsTest, ALostResultShowsTheLoseSide) {
    Start(Ladder(3, 1));
    Settle("[]");
    Open(kResult, std::optional<bool>(false));
    EXPECT_FALSE(Shown(R("WinAnim")));
    EXPECT_TRUE(Shown(R("LoseAnim")));
    EXPECT_TRUE(Shown(R("LoseBg")));
    EXPECT_EQ(R("Tint")->GetComponent<engine::Image>()->color, (engine::Color{1, 0, 0, 1}));
}

// Closing leaves the battle for the City; the main screen opens first while the player's time is before the
// fight end.
TEST_F(ChallengeBattlePopupsTest, ClosingTheResultReturnsToTheCityThroughTheMainScreenWhileFightsMayBegin) {
    struct Case {
        const char* what;
        int64_t updateTime;
        bool main;
    };
    // The fight end no longer counts as fight time, so equality already skips the main screen.
    for (const Case& c : {Case{"during the fight phase", Now, true}, Case{"after the fight end", FightEnd, false}}) {
        SCOPED_TRACE(c.what);
        Start(Ladder(3, 1));
        // Only the player's UpdateTime differs between the cases, so that value decides and not
        // the clock.
        user->UpdateTime = c.updateTime;
        Settle("[]");
        // The battle scene and an open battle page give leaving something to change: the scene
        // goes back to City and the page is gone from the stack.
        SceneController::CurrentSceneState = SceneEnum::Battle;
        Open("BattleUiPage");
        Open(kResult, std::optional<bool>(true));
        TapNode(R("Close"));
        h.StepFrames(4);
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
        EXPECT_FALSE(OnStack("BattleUiPage"));
        EXPECT_EQ(OnStack("ChallengeBattleMainView"), c.main);
        EXPECT_FALSE(OnStack(kResult));
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

// ---- Notice, pop-up kind, story, refreshing ------------------------------------------------------------------------

TEST_F(ChallengeBattlePopupsTest, TheNoticeMarksItsOpenTypeAndShowsTheTrialKeyOnlyForTrial) {
    ChallengeBattlePopInfo info;
    EXPECT_EQ(info.Order(), 1);
    EXPECT_EQ(info.ForcedPopupType(), GdsEnumForcedPopupType::EventPreview);
    EXPECT_EQ(info.PopScene(), SceneEnum::City);
    EXPECT_EQ(info.GetPopupTemplatePath(), std::optional<std::string>(RegisteredViewPath(kNotice)));

    Start(Ladder(3, 1), 20, "0");
    Open(kNotice);
    EXPECT_TRUE(Shown(P(kNotice, "Trial")));
    // The mark is named after the open type, so showing the notice in trial leaves the mark for
    // the open season unset.
    EXPECT_EQ(ForcePopupMarks::GetInt("ChallengeBattleTrial"), 1);
    EXPECT_FALSE(ForcePopupMarks::Has("ChallengeBattleOpen"));
    ui->Manager().CloseUi(kNotice);
    h.StepFrames(2);

    // The emplace call starts an empty config, so "10" is its only entry. With Open there, the
    // next showing hides the trial text and sets the other mark.
    user->FunctionConfig.emplace().insert_or_assign("10", GdsEnumOpenType::Open);
    Open(kNotice);
    EXPECT_FALSE(Shown(P(kNotice, "Trial")));
    EXPECT_EQ(ForcePopupMarks::GetInt("ChallengeBattleOpen"), 1);
    TapNode(P(kNotice, "Jump"));
    h.StepFrames(3);
    EXPECT_TRUE(OnStack("ChallengeBattleMainView"));
    EXPECT_FALSE(OnStack(kNotice));
    EXPECT_TRUE(shownTips.empty());

    // Outside the fight phase the jump only tells so.
    ui->Manager().ClearAllNormalAndPopUpView();
    SetNow(FightEnd);
    Open(kNotice);
    TapNode(P(kNotice, "Jump"));
    h.StepFrames(3);
    // The notice closes although the jump is refused; the player gets a tip in place of the main
    // screen.
    EXPECT_EQ(shownTips, Texts{"Ended"});
    EXPECT_FALSE(OnStack("ChallengeBattleMainView"));
    EXPECT_FALSE(OnStack(kNotice));
    // The marks are kept behind static functions, so they are deleted here and not left for the
    // tests that follow.
    ForcePopupMarks::Delete("ChallengeBattleTrial");
    ForcePopupMarks::Delete("ChallengeBattleOpen");
}

// The story types over TextShow seconds with its tags whole; an empty story and an unknown id leave it empty.
TEST_F(ChallengeBattlePopupsTest, TheStoryIsTypedOverItsDurationWithItsTagsWhole) {
    testsupport::LoadLanguage({kTexts, "cb_story=<b>Once</b> upon"});
    Start(Ladder(3, 1));
    Open(kStory, std::string("cb1"));
    EXPECT_EQ(TextOf(P(kStory, "Name")), "Season One");
    EXPECT_EQ(P(kStory, "Top")->GetComponent<engine::Image>()->sprite.address, "cb/theme.png");
    Texts typed;
    // The starting value matches no story text, so the first state is recorded even if it is still
    // empty.
    std::string last = "-";
    // Sixty steps of 0.1 seconds give 6 seconds for a text that takes 4; the bound ends the loop
    // if typing stalls.
    for (int i = 0; i < 60 && TextOf(P(kStory, "Story")) != "<b>Once</b> upon"; ++i) {
        h.StepSeconds(0.1);
        const std::string now = TextOf(P(kStory, "Story"));
        if (now != last) typed.push_back(now);
        last = now;
    }
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(typed.back(), "<b>Once</b> upon");
    EXPECT_GT(typed.size(), 3u) << "typed in steps";
    for (const std::string& text : typed) {
        // With position 0, rfind can match at the start alone, so this asks whether the typed text
        // is a prefix of the story.
        EXPECT_EQ(std::string("<b>Once</b> upon").rfind(text, 0), 0u) << text << ": in order, unscrambled";
        // The last opening bracket needs a closing one behind it, so a state that ends inside a
        // tag fails, while one with a whole opening tag and not yet its closing tag passes.
        const size_t open = text.rfind('<');
        EXPECT_TRUE(open == std::string::npos || text.find('>', open) != std::string::npos) << text << ": a tag cut";
    }
    // Tags cost no characters. Four characters use up the word Once and bring its closing tag
    // along; one gives only the O and leaves the tag open. The whole text counts 4 + 1 + 4 = 9.
    EXPECT_EQ(engine::RevealedText("<b>Once</b> upon", 4, true), "<b>Once</b>");
    EXPECT_EQ(engine::RevealedText("<b>Once</b> upon", 1, true), "<b>O");
    EXPECT_EQ(engine::RevealLength("<b>Once</b> upon", true), 9u);
    // The accented letter takes two bytes in UTF-8, so counting bytes would cut it in half at 2.
    EXPECT_EQ(engine::RevealedText("héllo", 2, false), "hé") << "characters, not bytes";

    ui->Manager().CloseUi(kStory);
    h.StepFrames(2);
    testsupport::LoadLanguage({kTexts, "cb_story="});
    Open(kStory, std::string("cb1"));
    // Five seconds exceed the 4 of TextShow, so an empty text now is final and not merely the
    // start of typing.
    h.StepSeconds(5);
    EXPECT_EQ(TextOf(P(kStory, "Story")), "");
    ui->Manager().CloseUi(kStory);
    h.StepFrames(2);
    // An unknown id must leave the name empty as well, since no design record supplies one.
    Open(kStory, std::string("nothing"));
    h.StepSeconds(5);
    EXPECT_EQ(TextOf(P(kStory, "Name")), "");
    EXPECT_EQ(TextOf(P(kStory, "Story")), "");
}

TEST_F(ChallengeBattlePopupsTest, TheRefreshingPopupCountsToTheViewEndAndLeadsToTheShop) {
    SetNow(ViewEnd - 2);
    Start(Ladder(3, 3));
    Open(kRefreshing);
    EXPECT_EQ(P(kRefreshing, "Time")->GetComponent<ShowTimeText>()->Seconds(), 2);
    TapNode(P(kRefreshing, "Shop"));
    h.StepFrames(3);
    EXPECT_FALSE(OnStack(kRefreshing));
    testsupport::TestScreen* shop = ui->Screen("ContentAExchangeShopView");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(UiViewParam::ParamAs<ContentExchangeShopPara>(shop->LastParam)->Id, "shop1");

    ui->Manager().ClearAllNormalAndPopUpView();
    Open(kRefreshing);
    ASSERT_TRUE(OnStack(kRefreshing));
    // Three seconds go beyond the two that were left, so the countdown has run out by then.
    PassSecondsByFrames(3);
    EXPECT_FALSE(OnStack(kRefreshing)) << "closed at the view end";
}
