// The question tower in the running client: the development server's players have the quiz open and the ad
// tower building on the city's tile, whose view floats the beating quiz bubble; its tap opens the quiz on the
// server's held question, and a wrong answer picked and confirmed marks the pick wrong and the right choice
// right, pays the answer and starts the wait for the next question, all over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/buildings/city/BuildingView.h"
#include "features/questiontower/QuestionTowerViews.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/QuestionTowerAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::TextOf;
using Answers = testsupport::QuestionTowerAnswers;

// The bubble over the ad tower building once the building's view has floated it.
QuestionTowerBubble* Bubble() {
    auto& views = BuildingView::BuildingViewDictionary();
    const auto found = views.find(Answers::AdTowerId);
    BuildingView* tower = found != views.end() ? found->second.Get() : nullptr;
    engine::Node* bubble = tower ? tower->QuestionTowerBubble() : nullptr;
    return Shown(bubble) ? bubble->GetComponent<QuestionTowerBubble>() : nullptr;
}

// The quiz once it shows the server's question; none before.
QuestionTowerMainView* Quiz() {
    QuestionTowerMainView* view = ShownIn<QuestionTowerMainView>(QuestionTowerMainView::Name);
    return view && view->ModelView().DataReady() && !view->Items().empty() ? view : nullptr;
}

// The quiz while it is open, also under the reward pop-up of an answer.
QuestionTowerMainView* OpenQuiz() {
    engine::Node* node = UiLayer::GetUiNode(QuestionTowerMainView::Name);
    return node && node->ActiveSelf() ? node->GetComponent<QuestionTowerMainView>() : nullptr;
}

bool Set(const engine::NodeRef& node) { return node && node->ActiveSelf(); }

QuestionTowerItemView* Row(size_t index) {
    QuestionTowerMainView* quiz = OpenQuiz();
    return quiz && index < quiz->Items().size() ? quiz->Items()[index].Get() : nullptr;
}

class QuestionTowerRunTest : public startuptest::SessionServerRun {};

TEST_F(QuestionTowerRunTest, TheAdTowersBubbleOpensTheQuizAndAWrongAnswerMarksBothChoices) {
    std::vector<std::string> sent, choices, marks;
    std::string failed, title, picked;
    bool beating = false, waiting = false, confirmAfter = true, bubbleCounting = false;
    int32_t answersAfter = -1, boxAfter = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            for (const char* quiz : {"get_question_info", "answer_question", "claim_question_box"})
                if (name == quiz) sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        // The new player may answer at once: the bubble beats.
        bool done = city.Until([] { return Bubble() && Bubble()->Beating(); });
        beating = done;
        done = done &&
               city.Tap([] { return Bubble() ? PathOf(Bubble()->Button.Get()) : std::string(); }, "the quiz bubble") &&
               city.Until([] { return Quiz(); });
        done = done && city.UntilAnswered();
        if (done) {
            title = TextOf(Quiz()->InfoText);
            for (const auto& row : Quiz()->Items()) choices.push_back(row ? TextOf(row->ChoiceText) : "-");
        }
        // The first choice is a wrong one.
        done = done && city.Tap([] { return Row(0) ? PathOf(Row(0)->Button.Get()) : std::string(); }, "the first row");
        done = done && city.UntilAnswered();
        if (done) picked = TextOf(Row(0)->ChoiceText);
        done = done &&
               city.Tap([] { return Quiz() ? PathOf(Quiz()->ConfirmButton.Get()) : std::string(); }, "the confirm") &&
               city.Until([] { return Row(1) && Set(Row(1)->TrueNode); });
        done = done && city.UntilAnswered();
        if (done) {
            for (const auto& row : OpenQuiz()->Items()) {
                const bool right = Set(row->TrueNode), wrong = Set(row->FalseNode);
                marks.push_back(right ? (wrong ? "both" : "right") : (wrong ? "wrong" : "-"));
            }
            waiting = Set(OpenQuiz()->ShowTimeNode);
            confirmAfter = OpenQuiz()->ConfirmButton && OpenQuiz()->ConfirmButton->IsInteractable();
            const UserData* user = UserDataUpdateManager::UserDataInstance.get();
            answersAfter = user && user->QuestionTowerData ? user->QuestionTowerData->AnswerTimes : -1;
            boxAfter = user && user->QuestionTowerData ? user->QuestionTowerData->CurrentBoxTimes : -1;
            QuestionTowerBubble* bubble = Bubble();
            bubbleCounting =
                bubble && !bubble->Beating() && bubble->CountDownText && bubble->CountDownText->GetNode()->ActiveSelf();
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(beating);
    EXPECT_EQ(title, "Which river runs past the capital?");
    EXPECT_EQ(choices, (std::vector<std::string>{"<color=#86582a>The Amber</color>", "<color=#86582a>The Slate</color>",
                                                 "<color=#86582a>The Willow</color>"}));
    EXPECT_EQ(picked, "<color=#d75f36>The Amber</color>");
    // The pick is marked wrong and the right choice right; the third row stays unmarked.
    EXPECT_EQ(marks, (std::vector<std::string>{"wrong", "right", "-"}));
    // The next question waits: the confirm is off and counts down, and so does the bubble.
    EXPECT_TRUE(waiting);
    EXPECT_FALSE(confirmAfter);
    EXPECT_TRUE(bubbleCounting);
    EXPECT_EQ(answersAfter, 1);
    EXPECT_EQ(boxAfter, 1);
    EXPECT_EQ(sent, (std::vector<std::string>{"get_question_info", "answer_question"}));
    // The server kept the answer and moved on to the next question.
    const std::optional<nlohmann::ordered_json> stored =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["question_tower"]["id"], Answers::Questions[1].id);
    EXPECT_EQ((*stored)["question_tower"]["answer_times"], 1);
}

}  // namespace
