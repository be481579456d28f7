// The question tower against the loopback game server over the real websocket transport: its commands'
// requests and replies, and the quiz screen, the bubble and the cycling icon on the engine harness with the
// server clock on the manual clock, tapping by path.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/flow/tests/ScreenServerFixture.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "features/questiontower/QuestionTowerCommands.h"
#include "features/questiontower/QuestionTowerRegistration.h"
#include "features/questiontower/QuestionTowerViews.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "net/records/QuestionTowerInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/anim/Animator.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using event_tower_test::ButtonNode;
using event_tower_test::Component;
using event_tower_test::Image;
using event_tower_test::Inactive;
using event_tower_test::Node;
using event_tower_test::Ref;
using event_tower_test::Sized;
using event_tower_test::Template;
using event_tower_test::Text;
using Json = nlohmann::ordered_json;
using Strings = std::vector<std::string>;

// The server time at which each test starts, in seconds. Waits are written as offsets from it, so
// kNow + 60 is an answer time one minute ahead.
constexpr int64_t kNow = 200000;

// Sets up a connected player, a screen template made in code and a recorder for notices. A test
// usually calls Hold for the player's record, then Open for the screen, and compares what the
// server received with what the nodes show.
class QuestionTowerTest : public fight_test::ScreenServerFixture {
protected:
    void SetUp() override {
        SetUpScreens(kNow);
        // Emptied before registering, so the commands that the tests create by name come from
        // RegisterQuestionTower and not from an earlier test.
        CommandCatalogue::Clear();
        RegisterQuestionTower();
        UseCommonMask();
        InstallViewHelperHooks();
        testsupport::PutFloatTipTemplates(h);
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        PutScreen();
        for (const char* sprite : {"Quiz/A", "Quiz/B", "Quiz/C"}) h.Content().Put(sprite, "sprite");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        // The claim reply hands out a knight and an archer, so both need design rows before the
        // command can add them to the player.
        data.AddHeroBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("knight", 4, "0"));
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow("archer", 3, 3));
        Connect();
        ListenForResponses(RegisterEventRespondRoutes);
        // The choices are sent as keys and shown as translated text. These entries let the tests
        // tell the two apart: q_blue goes to the server, Blue is on the row.
        testsupport::LoadLanguage(
            {"q_title=Which colour?\nq_red=Red\nq_blue=Blue\nq_green=Green\n"
             "ui_no_question_now=Not yet\nui_please_chose_answer=Pick one\n"
             "ui_school=Rules\nui_question_tower_rule_info={0} answers left today\n"});
        // Keeps each notice's text in the order shown, so a test can also assert that nothing was
        // said.
        toasts = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { heard.push_back(text); });
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);
    }
    void TearDown() override {
        // The subscription's callback writes into this fixture, so it is dropped before the rest
        // is taken down.
        toasts = {};
        // The row event is static; without this, listeners of one test's rows could still be there
        // in the next.
        QuestionTowerItemView::ResetStaticFields();
        ScreenServerFixture::TearDown();
    }
    // Moves the server clock and the engine's time together, one second at a time. Countdowns run
    // on engine time while the view compares server time, so moving just one would let a count end
    // with the answer time still ahead. The last frame lets what the final second set off take
    // effect.
    void Pass(int64_t seconds) {
        for (int64_t i = 0; i < seconds; ++i) {
            SetNow(UserDataUpdateManager::Time + 1);
            h.StepSeconds(1.0);
        }
        h.StepFrames(1);
    }
    // Builds the screen as JSON with the field names given in RegisterType. A reference is a node
    // path, with the component type after the hash sign where a component is meant. BaseReward and
    // HighReward are left unbound, so these tests also run Refresh past its checks for missing
    // reward widgets.
    void PutScreen() {
        // Inactive, because it is only the pattern for the rows: the view copies it under Answers
        // and switches the copies on.
        const Json row = Inactive(
            Sized(Node("Row",
                       Json::array({Component("QuestionTowerItemView", {{"ChoiceText", Ref("Row/Label#engine::Text")},
                                                                        {"Button", Ref("Row/Tap#engine::Button")},
                                                                        {"TrueNode", Ref("Row/True")},
                                                                        {"FalseNode", Ref("Row/False")},
                                                                        {"SelectNode", Ref("Row/Select")}})}),
                       {Node("Label", Json::array({Text()})), ButtonNode("Tap", 0, 0), Inactive(Node("True")),
                        Inactive(Node("False")), Inactive(Node("Select"))}),
                  400, 80));
        Json nodes = Json::array();
        // Five nodes, fewer than the box size of 7 in one of the box cases, so the limit on lit
        // nodes is tested as well.
        for (int i = 0; i < 5; ++i) nodes.push_back(Ref("Progress/P" + std::to_string(i)));
        const Json fields = {{"InfoText", Ref("Info#engine::Text")},
                             {"ConfirmButton", Ref("Confirm#engine::Button")},
                             {"ConfirmText", Ref("Confirm/Caption")},
                             {"BaseRewardCollectedTip", Ref("BaseTip")},
                             {"HighTrueTip", Ref("HighTrue")},
                             {"HighFalseTip", Ref("HighFalse")},
                             {"CollectProcessButton", Ref("Box#engine::Button")},
                             {"ProcessNodes", nodes},
                             {"ProcessText", Ref("Progress/Text#engine::Text")},
                             {"ShowTimeText", Ref("TimeNode/Time#ShowTimeText")},
                             {"ShowTimeNode", Ref("TimeNode")},
                             {"AnswerContent", Ref("Answers")},
                             {"QuestionTowerItemTemplate", Ref("Row#QuestionTowerItemView")},
                             {"FloatTargetDesc", Ref("Rules#FloatTarget")},
                             {"Mask", Ref("Mask")}};
        Json progress = Json::array({Node("Text", Json::array({Text()}))});
        for (int i = 0; i < 5; ++i) progress.push_back(Node("P" + std::to_string(i)));
        const Json root = Sized(
            Node("QuestionTowerMainView", Json::array({Component("QuestionTowerMainView", fields)}),
                 {Node("Info", Json::array({Text()})), ButtonNode("Confirm", 0, -700, Json::array({Node("Caption")})),
                  Node("BaseTip"), Node("HighTrue"), Node("HighFalse"), ButtonNode("Box", 300, -700),
                  Node("Progress", Json::array(), progress),
                  Node("TimeNode", Json::array(),
                       Json::array({Node("Time", {Text(), Component("ShowTimeText", Json::object())})})),
                  Sized(Node("Answers"), 400, 400), row,
                  Sized(Node("Rules", {Image(), Component("FloatTarget", Json::object())}), 60, 60, -400, 800),
                  Node("Mask")}),
            1080, 1920);
        h.Content().Put("QuestionTower/Templates/QuestionTowerStyle", Template(root));
    }
    // Replaces the player's record as the server would send it. By default the player has answered
    // once, has an empty box of 5 and may answer 10 times a day; an empty id stands for holding no
    // question.
    void Hold(int64_t next, int32_t answers = 1, int32_t box = 0, int32_t maxBox = 5, int32_t day = 10,
              const std::string& id = "q1") {
        Player("\"question_tower\": " + Json{{"id", id},
                                             {"next_answer_time", next},
                                             {"answer_times", answers},
                                             {"day_total_times", day},
                                             {"max_box_times", maxBox},
                                             {"current_box_times", box}}
                                            .dump(),
               UserDataUpdateManager::Time);
    }
    // The reply to the question request. The rewards are JSON text inside the JSON, and their
    // amounts differ, 5 and 9, so a mix-up of the plain and the correct-answer reward would show.
    static Json Question(int32_t answers = 1) {
        return Json{{"title", "q_title"},
                    {"question_id", "q1"},
                    {"choices", {"q_red", "q_blue", "q_green"}},
                    {"yield_result", R"([["u", ["p-food", 5]]])"},
                    {"correct_yield_result", R"([["u", ["p-food", 9]]])"},
                    {"answer_times", answers}};
    }
    // Opens the quiz on the question and runs until its first refresh is drawn.
    void Open(Json question = Question()) {
        // Queued before the screen opens, as opening is what sends the request.
        server.Reply("get_question_info", std::move(question));
        // Counted before opening, so the wait below ends with the answer to this screen's request
        // and not with an earlier one.
        const size_t before = server.Requests().size();
        ui->Manager().ShowUi("QuestionTowerMainView");
        UntilAnswered(before + 1);
        h.StepFrames(3);
        engine::Node* screen = ui->Layer(UiLayerEnum::Popup)->Find("QuestionTowerMainView");
        ASSERT_NE(screen, nullptr);
        view = screen->GetComponent<QuestionTowerMainView>();
        // root and view point into the opened screen. They are valid until it closes, and each
        // Open sets them again.
        root = screen;
        // Rows one under another, so each is tapped on its own.
        for (size_t i = 0; i < view->Items().size(); ++i)
            view->Items()[i]->GetNode()->Rect().SetLocalPosition({0, -100.0f * static_cast<float>(i), 0});
        h.StepFrames(1);
    }
    // Relies on the names the view gives its copies: the template's name followed by the index
    // from 0.
    void TapRow(int i) {
        h.Tap("UiCanvas/Popup/QuestionTowerMainView/Answers/Row" + std::to_string(i) + "/Tap");
        h.StepFrames(2);
    }
    void Tap(const std::string& path) {
        h.Tap("UiCanvas/Popup/QuestionTowerMainView/" + path);
        h.StepFrames(2);
    }
    // Looks at the whole chain of parents, so a node inside a hidden part counts as hidden, and so
    // does a path that does not exist.
    bool Shown(const std::string& path) const {
        const engine::Node* node = root->Find(path);
        return node && node->ActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) const { return root->Find(path)->GetComponent<engine::Text>()->text; }
    bool ConfirmOn() const { return root->Find("Confirm")->GetComponent<engine::Button>()->interactable; }
    // The connection's heartbeats are left out, because their number depends on how long a test
    // runs and not on the quiz.
    Strings Sent() const {
        Strings sent;
        for (const auto& request : server.Requests())
            if (request.name != "heart_beat") sent.push_back(request.name);
        return sent;
    }
    // "label [select] [true] [false]" of each row.
    Strings Rows() const {
        Strings rows;
        for (const auto& ref : view->Items()) {
            const engine::Node* node = ref.Get()->GetNode();
            std::string row = node->Find("Label")->GetComponent<engine::Text>()->text;
            // Reads each mark's own switch, in a fixed order, so a picked row gives its text
            // followed by Select and a right one its text followed by True.
            for (const char* mark : {"Select", "True", "False"})
                if (node->Find(mark)->ActiveSelf()) row += std::string(" ") + mark;
            rows.push_back(row);
        }
        return rows;
    }
    // Answers the picked row with the server's choices; the reward pop-up of an empty reward does not show.
    void Answer(const std::string& self, const std::string& correct, int64_t next, int32_t box, int32_t answers) {
        // The reply is in place before the tap on Confirm. The caller must have picked a row
        // first, or nothing is sent and the wait for an answer has nothing to wait for.
        server.Reply("answer_question", Json{{"yield_result", "[]"},
                                             {"next_answer_time", next},
                                             {"current_box_times", box},
                                             {"answer_times", answers},
                                             {"self_choice", self},
                                             {"correct_choice", correct}});
        const size_t before = server.Requests().size();
        Tap("Confirm");
        UntilAnswered(before + 1);
        h.StepFrames(3);
    }

    engine::Node* root = nullptr;
    QuestionTowerMainView* view = nullptr;
    Strings heard;
    Event<const std::string&, bool>::Subscription toasts;
};

}  // namespace

// Runs the three commands without the screen and follows one record through them: the answer count
// goes from 2 to 6 to 7, the box from 4 to 5, then to 0 and 1.
TEST_F(QuestionTowerTest, TheCommandsSendTheirKeysAndApplyTheirReplies) {
    // Starts with 2 answers and 4 of 5 box points, values that differ from those in the replies,
    // so each later check proves that the reply was applied.
    Hold(kNow, 2, 4, 5);
    user->Food = 0;
    server.Reply("get_question_info", Question(6));
    server.Reply("answer_question", Json{{"yield_result", R"([["u", ["p-food", 5]]])"},
                                         {"next_answer_time", kNow + 60},
                                         {"current_box_times", 5},
                                         {"answer_times", 7},
                                         {"self_choice", "q_red"},
                                         {"correct_choice", "q_blue"}});
    server.Reply("claim_question_box", Json{{"yield_result", R"([["u", ["p-food", 3]]])"},
                                            {"heroes", {{"h9", "knight"}}},
                                            {"troops", {{"t9", "archer"}}},
                                            {"num", 1}});
    // Creates a command by name, as the catalogue does for its callers. The argument types are
    // taken from the call and have to match the registered ones, which is why the ids below are
    // passed as std::string and not as literals.
    const auto build = [&](const char* name, auto... args) {
        auto command =
            CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, decltype(args)...>(name, kNow, user, args...);
        EXPECT_NE(command, nullptr) << name;
        EXPECT_FALSE(command->NeedStash() || command->Auto()) << name;
        EXPECT_EQ(command->GetResultCode(), 0) << name;
        return command;
    };
    Run(build("get_question_info"));
    EXPECT_EQ(user->QuestionTowerData->AnswerTimes, 6);
    auto info = ResponseOf("get_question_info")->info.As<QuestionTowerInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Title, "q_title");
    EXPECT_EQ(info->QuestionId, "q1");
    EXPECT_EQ(info->Choices, (Strings{"q_red", "q_blue", "q_green"}));
    EXPECT_EQ(info->CorrectYieldResult->Items.at(0)->Value, 9);

    Run(build("answer_question", std::string("q1"), std::string("q_red")));
    EXPECT_EQ(user->Food, 5) << "granted at once";
    EXPECT_EQ(user->QuestionTowerData->NextAnswerTime, kNow + 60);
    EXPECT_EQ(user->QuestionTowerData->CurrentBoxTimes, 5);
    EXPECT_EQ(user->QuestionTowerData->AnswerTimes, 7);
    auto answer = ResponseOf("answer_question")->info.As<QuestionTowerAnswerData>();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->SelfChoice, "q_red");
    EXPECT_EQ(answer->CorrectChoice, "q_blue");

    auto claim = build("claim_question_box");
    // Executed directly and not through Run, so the record can be looked at before the reply
    // arrives.
    claim->Execute();
    EXPECT_EQ(user->QuestionTowerData->CurrentBoxTimes, 0) << "zeroed before the reply";
    // This is the third request of the test, after the question and the answer.
    UntilAnswered(3);
    h.StepFrames(2);
    EXPECT_EQ(user->QuestionTowerData->CurrentBoxTimes, 1);
    // 5 from the answer and 3 from the box.
    EXPECT_EQ(user->Food, 8);
    EXPECT_TRUE(user->HeroDictionary->contains("h9"));
    EXPECT_TRUE(user->TroopDictionary->contains("t9"));
    // The hero and the troop follow the food with a count of 1 each, which shows that they were
    // added to the result the player sees and not just to the player.
    Strings shown;
    for (const auto& item : ResponseOf("claim_question_box")->info.As<YieldResult>()->Items)
        shown.push_back(item->Type.value_or("") + " " + item->Id.value_or("?") + " " + std::to_string(item->Value));
    EXPECT_EQ(shown, (Strings{"u u-p-food 3", "h h-knight 1", "t t-archer 1"}));

    // Exactly one request per command, in the order run. Only the answer carries keys of its own
    // beyond the time and the player id.
    ASSERT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(Keys(server.Requests()[0].parameters), (Strings{"time", "player_id"}));
    EXPECT_EQ(Keys(server.Requests()[1].parameters), (Strings{"time", "player_id", "question_id", "choice_id"}));
    EXPECT_EQ(server.Requests()[1].parameters["choice_id"], "q_red");
    EXPECT_EQ(Keys(server.Requests()[2].parameters), (Strings{"time", "player_id"}));
}

// The wait has 3 seconds left, so the rows are built as CanNotQuest and the countdown starts from
// 4. When it ends, the view asks for the question again and the new rows can be picked.
TEST_F(QuestionTowerTest, OpenedWhileWaitingTheRowsRefuseAndTheCountdownAsksAgainAtZero) {
    Hold(kNow + 3, 3);
    Open(Question(3));
    EXPECT_EQ(view->State(), QuestionTowerState::CanNotQuest);
    EXPECT_EQ(TextAt("Info"), "Which colour?");
    EXPECT_EQ(Rows(),
              (Strings{"<color=#86582a>Red</color>", "<color=#86582a>Blue</color>", "<color=#86582a>Green</color>"}));
    EXPECT_FALSE(ConfirmOn());
    EXPECT_FALSE(Shown("Confirm/Caption"));
    EXPECT_TRUE(Shown("TimeNode"));
    EXPECT_EQ(root->Find("TimeNode/Time")->GetComponent<ShowTimeText>()->Seconds(), 4);
    EXPECT_FALSE(Shown("Mask")) << "three answers given: no cover";
    TapRow(1);
    Tap("Confirm");
    // Two taps but one notice: the row gives it, while the disabled button never reaches
    // ConfirmClick with its own notice.
    EXPECT_EQ(heard, Strings{"Not yet"}) << "the row refuses; the confirm button is off";
    EXPECT_EQ(Sent(), Strings{"get_question_info"});

    // A second reply is needed because the end of the countdown sends the request again.
    server.Reply("get_question_info", Question());
    const size_t before = server.Requests().size();
    // Four seconds put the clock at kNow + 4, past the answer time of kNow + 3, so the refresh
    // that follows finds the wait over.
    Pass(4);
    UntilAnswered(before + 1);
    h.StepFrames(3);
    EXPECT_EQ(Sent(), (Strings{"get_question_info", "get_question_info"}));
    EXPECT_TRUE(ConfirmOn());
    EXPECT_TRUE(Shown("Confirm/Caption"));
    EXPECT_FALSE(Shown("TimeNode"));
    EXPECT_EQ(view->State(), QuestionTowerState::Questing);
}

// The first two cases sit on either side of the limit, 3 and 4 answers with the same wait. The
// third keeps 4 answers but has no wait left, which shows that the count alone does not bring up
// the cover.
TEST_F(QuestionTowerTest, TheCoverShowsFromTheFourthAnswerWhileWaiting) {
    for (const auto& [answers, next, cover] :
         {std::tuple{3, kNow + 30, false}, {4, kNow + 30, true}, {4, kNow, false}}) {
        SCOPED_TRACE(answers);
        Hold(next, answers);
        Open(Question(answers));
        EXPECT_EQ(Shown("Mask"), cover);
        // Closed in each round, so the next Open starts a new screen with the new record.
        ui->Manager().CloseUi("QuestionTowerMainView");
        h.StepFrames(2);
    }
}

// Picks Blue in both cases and changes only which answer the server calls right, so the
// differences in marks and tips come from the comparison in Answered.
TEST_F(QuestionTowerTest, ARightAnswerMarksTheChosenRowAndAWrongOneMarksBoth) {
    struct Case {
        const char* what;
        const char* correct;
        // In the format of Rows(): the picked row keeps its select colour after the answer, while
        // the Select mark is gone.
        Strings rows;
        bool highTrue, highFalse;
    };
    const Case cases[] = {
        {"right",
         "q_blue",
         {"<color=#86582a>Red</color>", "<color=#d75f36>Blue</color> True", "<color=#86582a>Green</color>"},
         false,
         true},
        {"wrong",
         "q_green",
         {"<color=#86582a>Red</color>", "<color=#d75f36>Blue</color> False", "<color=#86582a>Green</color> True"},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the clock back to the same start for each case, so the countdown after the answer
        // reads the same number.
        SetNow(kNow);
        Hold(kNow, 1, 1, 5);
        Open();
        heard.clear();
        // Confirming with no row picked gives a notice and sends nothing; the last request is
        // still the one from opening the screen.
        Tap("Confirm");
        EXPECT_EQ(heard, Strings{"Pick one"});
        // The position that the next request will take, used below to read the answer's
        // parameters.
        const size_t sent = server.Requests().size();
        EXPECT_EQ(Sent().back(), "get_question_info") << "nothing sent without a choice";
        TapRow(1);
        EXPECT_EQ(Rows(), (Strings{"<color=#86582a>Red</color>", "<color=#d75f36>Blue</color> Select",
                                   "<color=#86582a>Green</color>"}));
        EXPECT_EQ(view->Picked(), "q_blue");
        // The next question is 60 seconds away, which the countdown shows as 61 because the view
        // adds one. The box count of 2 is the text expected as 2/5.
        Answer("q_blue", c.correct, kNow + 60, 2, 2);
        EXPECT_EQ(server.Requests()[sent].parameters["question_id"], "q1");
        EXPECT_EQ(server.Requests()[sent].parameters["choice_id"], "q_blue");
        EXPECT_FALSE(mask->ActiveSelf()) << "the reply's routing lifts the mask";
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_TRUE(Shown("BaseTip"));
        EXPECT_EQ(Shown("HighTrue"), c.highTrue);
        EXPECT_EQ(Shown("HighFalse"), c.highFalse);
        EXPECT_EQ(TextAt("Progress/Text"), "2/5");
        EXPECT_FALSE(ConfirmOn()) << "waiting for the next question";
        EXPECT_EQ(root->Find("TimeNode/Time")->GetComponent<ShowTimeText>()->Seconds(), 61);
        // Answered rows ignore taps.
        heard.clear();
        // A pick would clear the marks and recolour the rows, so unchanged rows show that the tap
        // on an answered row went nowhere.
        TapRow(0);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_TRUE(heard.empty());
        ui->Manager().CloseUi("QuestionTowerMainView");
        h.StepFrames(2);
    }
}

// The cases are a box partly full, exactly full, beyond full with more points than nodes, and one
// without a size. The last has 0 of 0, which would count as full if the size were not checked.
TEST_F(QuestionTowerTest, AFullBoxIsClaimedOnceAndTheProgressShowsItsNodes) {
    struct Case {
        int32_t box, max;
        const char* text;
        size_t nodes;
        int32_t claims;
    };
    for (const Case& c :
         {Case{2, 5, "2/5", 2, 0}, Case{5, 5, "5/5", 5, 1}, Case{9, 7, "9/7", 5, 1}, Case{0, 0, "0/0", 0, 0}}) {
        SCOPED_TRACE(c.text);
        Hold(kNow, 1, c.box, c.max);
        // The claim is refused, so no new progress arrives. The text stays as it was drawn before
        // the claim, which is why it can still be compared with 5/5 after the counter has been
        // zeroed.
        server.Reply("claim_question_box", Json{{"status", 3}});
        // Requests of earlier cases stay in the server's list, so only those after this point are
        // counted.
        const size_t before = server.Requests().size();
        Open();
        EXPECT_EQ(TextAt("Progress/Text"), c.text);
        size_t shown = 0;
        for (int i = 0; i < 5; ++i) shown += Shown("Progress/P" + std::to_string(i)) ? 1 : 0;
        EXPECT_EQ(shown, c.nodes);
        const auto claims = [&] {
            // Kept in a local so that begin and end belong to the same list.
            const auto requests = server.Requests();
            return std::count_if(requests.begin() + static_cast<long>(before), requests.end(),
                                 [](const auto& r) { return r.name == "claim_question_box"; });
        };
        h.StepFrames(3);
        EXPECT_EQ(claims(), c.claims);
        // Tapping the box again claims nothing: the claim zeroed the progress.
        Tap("Box");
        EXPECT_EQ(claims(), c.claims);
        EXPECT_TRUE(heard.empty()) << "a failed claim shows nothing";
        ui->Manager().CloseUi("QuestionTowerMainView");
        h.StepFrames(2);
    }
}

// With 10 answers a day, 3 given leave 7; 12 given would leave -2, and the tip has to read 0.
TEST_F(QuestionTowerTest, TheRulesTipCountsTheAnswersLeftNeverBelowZero) {
    for (const auto& [answers, text] : {std::pair{3, "7 answers left today"}, {12, "0 answers left today"}}) {
        SCOPED_TRACE(answers);
        Hold(kNow, answers, 0, 5, 10);
        Open(Question(answers));
        Tap("Rules");
        engine::Node* tip = UiLayer::GetUiNode("NormalFloatView");
        ASSERT_TRUE(tip && tip->ActiveInHierarchy());
        EXPECT_EQ(tip->Find("Name")->GetComponent<engine::Text>()->text, "Rules");
        EXPECT_EQ(tip->Find("Desc")->GetComponent<engine::Text>()->text, text);
        // Hidden by hand, so the next case cannot pass its check on the tip left over from this
        // one.
        tip->SetActive(false);
        ui->Manager().CloseUi("QuestionTowerMainView");
        h.StepFrames(2);
    }
}

namespace {

// One reading of the animator: whether the heartbeat state is playing and how far it has run.
struct AnimatorStateInfoView {
    bool playing;
    float time;
};

// Adds what the components outside the quiz screen need. They are placed straight on the base
// layer, without a city or a building.
class QuestionTowerCityTest : public QuestionTowerTest {
protected:
    // Parses and instantiates a template, then runs two frames so that the component has been
    // enabled before the test looks at it.
    engine::Node* Place(const std::string& name, const Json& root) {
        const auto parsed = engine::Template::Parse(Template(root), name);
        engine::Node* node = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), name);
        h.StepFrames(2);
        return node;
    }
    engine::Node* Bubble() {
        const Json fields = {{"WaitingIcon", Ref("Wait")},
                             {"Button", Ref("Tap#engine::Button")},
                             {"CountDownText", Ref("Count#ShowTimeText")},
                             {"BgNode", Ref("Bg")},
                             {"PlayIcon", Ref("Play")},
                             {"Animator", Ref("Anim#engine::Animator")},
                             {"AnimatorInterval", 2.0}};
        // The second state carries the name that the bubble plays. Its length of 10 is far more
        // than the 2 seconds between beats, so the state never ends by itself in between and each
        // restart shows as a jump back in time.
        const Json anim = Json::parse(R"({"type": "engine::Animator", "fields": {"controller": {
            "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 10}, {"name": "BubbleHeartbeat", "length": 10}]}]}}})");
        return Place("Bubble", Sized(Node("Bubble", Json::array({Component("QuestionTowerBubble", fields)}),
                                          {Node("Wait"), ButtonNode("Tap", 0, 0),
                                           Node("Count", {Text(), Component("ShowTimeText", Json::object())}),
                                           Node("Bg"), Node("Play"), Node("Anim", Json::array({anim}))}),
                                     200, 200));
    }
    static bool On(engine::Node* root, const std::string& path) { return root->Find(path)->ActiveInHierarchy(); }
    static AnimatorStateInfoView Beat(engine::Node* bubble) {
        const auto info = bubble->Find("Anim")->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0);
        return {info.IsName("BubbleHeartbeat"), info.normalizedTime};
    }
};

}  // namespace

// Takes the bubble through its states in turn: no question, waiting, ready, and waiting again
// after an answer. The last part taps it to open the quiz.
TEST_F(QuestionTowerCityTest, TheBubbleIsIdleWithoutAQuestionCountsDownWhileWaitingAndThenBeats) {
    // The wait of 5 seconds is set here too, so it is the empty id alone that keeps the bubble
    // hidden.
    Hold(kNow + 5, 1, 0, 5, 10, "");
    engine::Node* bubble = Bubble();
    for (const char* part : {"Wait", "Count", "Bg", "Play"}) EXPECT_FALSE(On(bubble, part)) << part;
    EXPECT_FALSE(bubble->GetComponent<QuestionTowerBubble>()->Beating());
    h.Engine().Destroy(bubble);
    h.StepFrames(1);

    Hold(kNow + 5);
    bubble = Bubble();
    auto* component = bubble->GetComponent<QuestionTowerBubble>();
    EXPECT_TRUE(On(bubble, "Count"));
    EXPECT_FALSE(On(bubble, "Bg") || On(bubble, "Play"));
    // The bubble counts the plain difference, without the second that the quiz screen adds.
    EXPECT_EQ(bubble->Find("Count")->GetComponent<ShowTimeText>()->Seconds(), 5);
    EXPECT_FALSE(component->Beating());
    // Brings the clock exactly to the answer time. That already counts as ready, because the
    // bubble waits only while the time is still ahead.
    Pass(5);
    EXPECT_FALSE(On(bubble, "Count"));
    EXPECT_TRUE(On(bubble, "Bg") && On(bubble, "Play"));
    EXPECT_TRUE(component->Beating());
    EXPECT_FALSE(Beat(bubble).playing) << "the first beat comes after the interval";
    // The instants at which the beat starts from the beginning, over six seconds.
    std::vector<double> beats;
    bool was = false;
    float last = 0;
    // Sixty steps of a tenth are 6 seconds, room for three beats 2 seconds apart.
    for (int i = 1; i <= 60; ++i) {
        h.StepSeconds(0.1);
        const AnimatorStateInfoView beat = Beat(bubble);
        // A beat is either the moment the state begins to play or a reading earlier than the one
        // before, which means that it was started over.
        if (beat.playing && (!was || beat.time < last)) beats.push_back(0.1 * i);
        was = beat.playing;
        last = beat.time;
    }
    ASSERT_EQ(beats.size(), 3u);
    EXPECT_NEAR(beats[1] - beats[0], 2.0, 0.15);
    EXPECT_NEAR(beats[2] - beats[1], 2.0, 0.15);

    // An answer moves the next question ahead: the bubble counts down again.
    user->QuestionTowerData->NextAnswerTime = UserDataUpdateManager::Time + 30;
    // Raised by hand with the record already changed, in the order that the bubble expects from a
    // real reply: first the record, then the event.
    ViewRespondListener::GetQuestionTowerRewardEvent.Invoke("q_red", "q_red");
    EXPECT_FALSE(component->Beating());
    EXPECT_TRUE(On(bubble, "Count"));
    EXPECT_EQ(bubble->Find("Count")->GetComponent<ShowTimeText>()->Seconds(), 30);

    // The tap opens the quiz through the building view's check.
    server.Reply("get_question_info", Question());
    const size_t before = server.Requests().size();
    h.Tap("UiCanvas/Base/Bubble/Tap");
    h.StepFrames(3);
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack("QuestionTowerMainView"));
    UntilAnswered(before + 1);
    // Opening the screen sends one request; the bubble itself sends none.
    EXPECT_EQ(Sent(), Strings{"get_question_info"});
}

// With no question the plain icon stays. With one, the first picture is there at once and the
// others follow, each swapped in while the image is transparent.
TEST_F(QuestionTowerCityTest, TheCyclingIconTurnsThroughItsPicturesWhileAQuestionIsHeld) {
    // Three pictures are enough to see the index wrap. A fade of 0.25 seconds each way fits well
    // inside the interval of 1 second.
    const Json fields = {{"ShufflingList", {"Quiz/A", "Quiz/B", "Quiz/C"}},
                         {"NormalIcon", Ref("Normal")},
                         {"ShufflingIcon", Ref("Pic#engine::Image")},
                         {"Interval", 1.0},
                         {"FadeInterval", 0.25}};
    const Json root = Sized(Node("Shuffle", Json::array({Component("QuestionTowerShuffling", fields)}),
                                 {Node("Normal"), Node("Pic", Json::array({Image(false)}))}),
                            100, 100);
    Hold(kNow, 1, 0, 5, 10, "");
    engine::Node* icon = Place("Shuffle", root);
    EXPECT_TRUE(On(icon, "Normal"));
    EXPECT_FALSE(On(icon, "Pic"));
    h.Engine().Destroy(icon);
    h.StepFrames(1);

    Hold(kNow);
    icon = Place("Shuffle", root);
    auto* picture = icon->Find("Pic")->GetComponent<engine::Image>();
    EXPECT_FALSE(On(icon, "Normal"));
    EXPECT_TRUE(On(icon, "Pic"));
    EXPECT_EQ(picture->sprite.address, "Quiz/A");
    // The index names the picture to come, so it is already 1 while the first is on show.
    EXPECT_EQ(icon->GetComponent<QuestionTowerShuffling>()->NextIndex(), 1);
    // A new picture every second, each faded out and in over a quarter second.
    Strings seen;
    std::vector<int32_t> next;
    // The interval ends at 1 second and the fade out at 1.25, where the picture changes. Looking
    // at 1.3 catches the new picture while it is still fading in.
    h.StepSeconds(1.3);
    for (int cycle = 0; cycle < 3; ++cycle) {
        seen.push_back(picture->sprite.address);
        next.push_back(icon->GetComponent<QuestionTowerShuffling>()->NextIndex());
        EXPECT_LT(picture->color.a, 1.0f) << "fading back in";
        // At about 1.55 seconds the fade in, which ends at 1.5, is complete. Another 0.75 leads to
        // 2.3, the same point in the next round.
        h.StepSeconds(0.25);
        EXPECT_FLOAT_EQ(picture->color.a, 1.0f);
        h.StepSeconds(0.75);
    }
    EXPECT_EQ(seen, (Strings{"Quiz/B", "Quiz/C", "Quiz/A"}));
    EXPECT_EQ(next, (std::vector<int32_t>{2, 0, 1})) << "the index wraps to the first picture";
}

// Loads the sample templates in place of those made in code, which checks that their field names
// and node paths fit the registered types.
TEST_F(QuestionTowerCityTest, TheSampleScreenAndBubbleDrawTheQuestionAndTheWait) {
    for (const std::string at :
         {"QuestionTower/Templates/QuestionTowerStyle", "QuestionTower/Prefabs/QuestionTowerBubble"})
        h.Content().Put(at, testsupport::ReadTestFile("content/sample/catalogue/" + at + ".json"));
    // The wait of 20 seconds puts both the screen and the bubble into their countdown state.
    Hold(kNow + 20, 2, 3, 5);
    Open(Question(2));
    ASSERT_EQ(view->Items().size(), 3u);
    EXPECT_EQ(view->Items()[2]->GetNode()->Find("Label")->GetComponent<engine::Text>()->text,
              "<color=#86582a>Green</color>");
    EXPECT_EQ(root->Find("Panel/Info")->GetComponent<engine::Text>()->text, "Which colour?");
    EXPECT_EQ(root->Find("Panel/Progress/Text")->GetComponent<engine::Text>()->text, "3/5");
    EXPECT_TRUE(root->Find("Panel/TimeNode")->ActiveInHierarchy());
    EXPECT_FALSE(root->Find("Panel/Confirm")->GetComponent<engine::Button>()->interactable);

    const auto parsed = engine::Template::Parse(
        testsupport::ReadTestFile("content/sample/catalogue/QuestionTower/Prefabs/QuestionTowerBubble.json"), "Bubble");
    engine::Node* bubble = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "SampleBubble");
    h.StepFrames(2);
    EXPECT_TRUE(bubble->Find("Count")->ActiveInHierarchy());
    EXPECT_EQ(bubble->Find("Count")->GetComponent<ShowTimeText>()->Seconds(), 20);
    EXPECT_FALSE(bubble->Find("Bg")->ActiveInHierarchy());
}
