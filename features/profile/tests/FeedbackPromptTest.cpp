// The rating prompts against the loopback game server: a pushed feedback request queued as a forced pop-up and
// opened on its sample template, the answers that go back with "feedback_choice", the rating steps recorded for
// the analytics, the link opened a frame after rating (only a web address), support and the back key.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/analytics/DataLogManager.h"
#include "features/analytics/tests/DataLogTestAccess.h"
#include "features/profile/FeedBackChoiceCommand.h"
#include "features/profile/FeedbackPopupInfo.h"
#include "features/profile/FeedbackPopupView.h"
#include "foundation/Utility.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "net/NetCommands.h"
#include "net/ServerPushMessageListener.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using namespace std::chrono_literals;
using Names = std::vector<std::string>;
using respond_test::Json;

// Apart from the test that rebuilds a command, the tests get their screen from Pushed(), which
// sends a request through the loopback server and pops an entry that the subscription from SetUp
// collected. Taps then drive the screen. The outcome is read from the requests the server received
// (Choices), the recorded analytics items (Steps), the application's opened addresses (Opened) and
// trace, which the support hook and the evaluation listener fill. Registries, hooks and events are
// static, so SetUp fills them for each test and TearDown empties them again.
class FeedbackPromptTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The harness owns the clock, so the shared pointer gets a deleter that does nothing; the
        // default one would delete an object that was not allocated for it.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        DataLogManagerTestAccess::Reset();
        // TearDown clears the command catalogue, the pop-up kinds and the routes, so these
        // registrations have to be repeated for each test and must come before the first push.
        RegisterFeedBackChoiceCommand();
        RegisterProfilePopupKinds();
        FeedbackPopupView::Register();
        LikeUsPopupView::Register();
        RegisterRankingProfileRoutes();
        RegisterNetCommands();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        engine::Node* holder = network->Root->CreateChild("Pushes");
        // The node is switched off while the listener is added, so its connection field is set
        // before it becomes active. On an active node the listener could start with the field
        // still empty.
        holder->SetActive(false);
        holder->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
        holder->SetActive(true);
        // The content address doubles as the path of the sample file:
        // "RateUsPopup/Templates/LikeUsPopupView" is read from
        // "content/sample/catalogue/RateUsPopup/Templates/LikeUsPopupView.json".
        for (const char* address : {"RateUsPopup/Templates/FeedbackPopupNew", "RateUsPopup/Templates/LikeUsPopupView"})
            h.Content().Put(address,
                            testsupport::ReadTestFile(std::string("content/sample/catalogue/") + address + ".json"));
        // The queue's entries are kept here and popped by the test, as the queue does when it reaches them.
        queued = ForcePopUpManager::PushPopInfoAction.Subscribe(
            [this](ForcePopUpManager::PopInfoPtr info) { entries.push_back(std::move(info)); });
        // Both texts are written in quotes so that empty ones stay visible in the trace: type 0
        // with two empty texts gives support 0 "" "".
        StartupHooks::ViewHelperCallHelpShift = [this](int32_t type, const std::string& aq, const std::string& text) {
            trace.push_back("support " + std::to_string(type) + " \"" + aq + "\" \"" + text + "\"");
        };
        // The level is read from the event's own extra data, not from the user, so the trace shows
        // what the event carried. An event without that key makes at() throw and fails the test.
        NewMessenger::AddListener(std::string(TriggerEventType::Evaluate), [this](const BaseTriggerEventItem& item) {
            trace.push_back("evaluate level " +
                            item.ExtraInfo.at(std::string(ExtraTriggerEventKey::PlayerLevel)).dump());
        });
        // The trace entry "evaluate level 23" can be matched because the level is fixed here,
        // before a screen is opened.
        user->Level = 23;
    }
    void TearDown() override {
        // This hook and the messenger's listener capture the fixture, so both are dropped before
        // it is destroyed.
        StartupHooks::ViewHelperCallHelpShift = nullptr;
        NewMessenger::ResetStaticFields();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        ForcePopUpManager::ResetStaticFields();
        ForcePopupKinds::Clear();
        CommandCatalogue::Clear();
        DataLogManagerTestAccess::Reset();
        // Utility holds a pointer to the harness clock that does not own it, so it is taken back
        // while the harness still exists.
        Foundation::Utility::SetClock(nullptr);
        RespondServerFixture::TearDown();
    }

    // Pushes a feedback request, waits until it is queued and pops it; the screen's node.
    engine::Node* Pushed(const std::string& view, const std::string& where) {
        // The id is fixed to "fb7", which is the id Choices() expects in the answers.
        server.Push("push_feedback", Json{{"open_view", view}, {"feedback_id", "fb7"}, {"where", where}});
        EXPECT_TRUE(h.RunUntilExternal([&] { return !entries.empty(); }, 10s));
        if (entries.empty()) return nullptr;
        auto entry = entries.back();
        EXPECT_EQ(entry->PopScene(), SceneEnum::City);
        engine::Node* shown = nullptr;
        bool called = false;
        // The node comes back through a callback that may run in a later frame. The separate flag
        // tells "not called yet" from "called with no node", which a null check on the node alone
        // could not.
        entry->DoPop([&](engine::Node* node) {
            shown = node;
            called = true;
        });
        EXPECT_TRUE(h.RunUntil([&] { return called; }, 30));
        return shown;
    }
    // "feedback_choice <is_accept> <feedback_id>" of each choice the server received, after the common keys.
    Names Choices(size_t from = 0) {
        // A choice may still be on its way when the screen has closed. Waiting until no request is
        // pending lets the copy of the server's list below include it.
        h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s);
        Names choices;
        const auto requests = server.Requests();
        for (size_t i = from; i < requests.size(); ++i)
            if (const auto& request = requests[i]; request.name == "feedback_choice") {
                // The accepted flag is taken from the request itself, so the comparison holds for
                // either answer while the other keys must match exactly; an extra or absent key
                // fails here. The flag's value is then returned for the caller to check, as
                // "choice true" or "choice false".
                EXPECT_EQ(request.parameters, (Json{{"time", 1000},
                                                    {"player_id", "p1"},
                                                    {"is_accept", request.parameters.at("is_accept")},
                                                    {"feedback_id", "fb7"}}));
                choices.push_back("choice " + request.parameters.at("is_accept").dump());
            }
        return choices;
    }
    // The rating steps recorded, in order.
    std::vector<int32_t> Steps() {
        // Items of other types in the current block are skipped. The type is compared as the text
        // "17", while the step is read as a number from the item's content.
        std::vector<int32_t> steps;
        for (const auto& item : DataLogManagerTestAccess::CurrentBlockItems())
            if (item.at("tp").get<std::string>() == "17") steps.push_back(item.at("c").at("s").get<int32_t>());
        return steps;
    }
    bool Open(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
    // The application's list is not emptied between the rounds of a loop, so an expectation that
    // it is empty covers the earlier rounds of that test too.
    const std::vector<std::string>& Opened() { return h.Engine().GetApplication().OpenedAddresses(); }
    static std::string Path(const std::string& view, const std::string& rest) {
        return "UiCanvas/Popup/" + view + "/" + rest;
    }

    testsupport::UiFixture ui{h};
    std::vector<ForcePopUpManager::PopInfoPtr> entries;
    // Declared after entries and so destroyed before it: the subscription ends while the vector
    // its callback fills still exists.
    Event<ForcePopUpManager::PopInfoPtr>::Subscription queued;
    Names trace;
};

// The path runs from page 0, the question, to page 1 after the like button, and then to the rating
// button. The like records step 0 and the rating step 2, hence {0, 2}.
TEST_F(FeedbackPromptTest, RateNowSendsOneAcceptanceRaisesTheEvaluationAndOpensTheLinkAFrameLater) {
    engine::Node* node = Pushed("FeedbackPopupView", "https://store.test/app");
    ASSERT_NE(node, nullptr);
    auto* view = node->GetComponent<FeedbackPopupView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Page(), 0);
    EXPECT_EQ(view->Where(), "https://store.test/app");

    h.Tap(Path("FeedbackPopupView", "Question/LikeUsButton"));
    h.Step();
    EXPECT_EQ(view->Page(), 1);
    h.Tap(Path("FeedbackPopupView", "Liked/LikeAndGotoMark"));
    h.Step();
    // Comparing the whole trace also shows that the event was raised once and that support was not
    // called.
    EXPECT_EQ(trace, Names{"evaluate level 23"});
    EXPECT_TRUE(Opened().empty()) << "not in the frame of the tap";
    h.StepFrames(2);
    EXPECT_EQ(Opened(), Names{"https://store.test/app"});
    EXPECT_FALSE(Open("FeedbackPopupView"));
    EXPECT_EQ(Choices(), Names{"choice true"}) << "closing after rating sends no second choice";
    EXPECT_EQ(Steps(), (std::vector<int32_t>{0, 2}));
}

// The first tap records 1 for dislike or 0 for like, and the second records the way out: 4, 3 or
// 5. The support case therefore gives {1, 5} and is the one case that leaves a trace entry.
TEST_F(FeedbackPromptTest, EveryOtherWayOutDeclinesAndRecordsItsStep) {
    struct Case {
        const char* what;
        std::vector<std::string> taps;
        std::vector<int32_t> steps;
        Names trace;
    };
    const Case cases[] = {
        {"closed after disliking", {"Question/DislikeUsButton", "Disliked/DislikeAndClose"}, {1, 4}, {}},
        {"closed after liking", {"Question/LikeUsButton", "Liked/LikeAndClose"}, {0, 3}, {}},
        {"support", {"Question/DislikeUsButton", "Disliked/DislikeAndHelpShift"}, {1, 5}, {"support 0 \"\" \"\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted before the push, so Choices(from) leaves out the answers of earlier rounds.
        const size_t from = server.Requests().size();
        // The recorded items and the trace would otherwise add up over the rounds, and the second
        // case would see the steps of the first as well.
        DataLogManagerTestAccess::Reset();
        trace.clear();
        ASSERT_NE(Pushed("FeedbackPopupView", "https://store.test/app"), nullptr);
        for (const std::string& tap : c.taps) {
            h.Tap(Path("FeedbackPopupView", tap));
            h.Step();
        }
        h.StepFrames(2);
        EXPECT_FALSE(Open("FeedbackPopupView"));
        EXPECT_EQ(Choices(from), Names{"choice false"});
        EXPECT_EQ(Steps(), c.steps);
        // For the two plain closings the expected trace is empty, so neither the evaluation event
        // nor the support call may have happened.
        EXPECT_EQ(trace, c.trace);
        EXPECT_TRUE(Opened().empty());
    }
}

TEST_F(FeedbackPromptTest, TheBackKeyLeavesThePromptOpenAndAnotherParameterIsIgnored) {
    engine::Node* node = Pushed("FeedbackPopupView", "https://store.test/app");
    ASSERT_NE(node, nullptr);
    auto* view = node->GetComponent<FeedbackPopupView>();
    EXPECT_FALSE(view->CanBeClosedByEscapeBtn());
    h.BackKey();
    h.StepFrames(3);
    EXPECT_TRUE(Open("FeedbackPopupView"));
    // The back key must not count as an answer either: no choice has been sent while the prompt is
    // still open.
    EXPECT_EQ(Choices(), Names{});

    h.Tap(Path("FeedbackPopupView", "Question/DislikeUsButton"));
    h.Step();
    // A text is not the parameter type the view takes. The page reached by the dislike tap (2),
    // the link and the id must stay as they were instead of being reset.
    view->SetData(std::string("not a request"));
    EXPECT_EQ(view->Page(), 2) << "no page switch";
    EXPECT_EQ(view->Where(), "https://store.test/app");
    EXPECT_EQ(view->FeedbackId(), "fb7");
}

// The small prompt has no pages: one tap on its like button closes it and reports the acceptance,
// whatever becomes of the link.
TEST_F(FeedbackPromptTest, ALinkThatIsNotAWebAddressOpensNothingAndTheChoiceIsStillReported) {
    for (const char* where : {"javascript:alert(1)", "file:///etc/passwd", "https://", "city"}) {
        SCOPED_TRACE(where);
        const size_t from = server.Requests().size();
        engine::Node* node = Pushed("LikeUsPopupView", where);
        ASSERT_NE(node, nullptr);
        // Created after the prompt is shown, so the warning it finds comes from the tap or the
        // frames after it.
        testsupport::LogCapture log;
        h.Tap(Path("LikeUsPopupView", "LikeButton"));
        // The link is handled after the frame of the tap, so checking at once would find the list
        // empty even for a link that is opened.
        h.StepFrames(2);
        EXPECT_TRUE(Opened().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a web address"));
        EXPECT_FALSE(Open("LikeUsPopupView"));
        EXPECT_EQ(Choices(from), Names{"choice true"});
    }
    EXPECT_EQ(Steps(), std::vector<int32_t>{}) << "the small prompt records no rating step";

    // Its close button declines.
    const size_t from = server.Requests().size();
    ASSERT_NE(Pushed("LikeUsPopupView", "https://store.test/app"), nullptr);
    h.Tap(Path("LikeUsPopupView", "CloseButton"));
    h.StepFrames(2);
    EXPECT_EQ(Choices(from), Names{"choice false"});
}

// The choice among the passes is the queue entry's own (tested with it); here no pass is left to offer.
TEST_F(FeedbackPromptTest, APassOfferRequestWithNoInactivePassOpensTheOfferWithNoPass) {
    // The offer is opened on a test screen that keeps its last parameter, so the parameter itself
    // can be checked without the real screen's template.
    ui.AddScreenTemplate("PassAdPopupView");
    engine::Node* node = Pushed("PassAdPopupView", "https://store.test/app");
    ASSERT_NE(node, nullptr);
    auto* screen = node->GetComponent<testsupport::TestScreen>();
    ASSERT_NE(screen, nullptr);
    // The cast gives null for a parameter of another type, so the assertion below also checks
    // which type the screen was opened with.
    auto param = UiViewParam::ParamAs<PassAdPopupViewIps>(screen->LastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->PassId, std::nullopt);
    EXPECT_TRUE(param->ForcePopup);
    ASSERT_NE(param->FeedBackInfo, nullptr);
    // The feedback id and the link travel on inside the offer's parameter; they are compared by
    // value.
    EXPECT_EQ(*param->FeedBackInfo, (FeedbackParam{"fb7", "https://store.test/app"}));
}

TEST_F(FeedbackPromptTest, TheStashedChoiceIsRebuiltFromItsParameters) {
    // The stored parameters hold no player id. The rebuilt request has one all the same, "p1",
    // taken from the user passed in.
    auto rebuilt = CommandCatalogue::Build("feedback_choice", 1000, user,
                                           Json{{"time", 1000}, {"is_accept", true}, {"feedback_id", "fb7"}});
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->RequestData(),
              (Json::array({"feedback_choice",
                            {{"time", 1000}, {"player_id", "p1"}, {"is_accept", true}, {"feedback_id", "fb7"}}})));
    EXPECT_TRUE(CommandCatalogue::Find("feedback_choice")->Stashed);
    // One set has a text where the flag must be a boolean, the other has no feedback id. Both must
    // give no command instead of one with a guessed value.
    for (const Json& broken : {Json{{"is_accept", "yes"}, {"feedback_id", "fb7"}}, Json{{"is_accept", true}}})
        EXPECT_EQ(CommandCatalogue::Build("feedback_choice", 1000, user, broken), nullptr) << broken.dump();
}

}  // namespace
