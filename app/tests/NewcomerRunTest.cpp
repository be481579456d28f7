// A new player's first steps in the running client against the development server's answers: the forced
// tutorial from the first city to its end (and not again on the next run), the daily activity task's mission
// and point step claimed on the mission screen's activity page, the pop-up mail created after login, read and
// collected, and the feedback prompt the server asks once after the first won stage, answered.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/mail/popup/PopupMailView.h"
#include "features/tasks/ActivityTaskView.h"
#include "features/tasks/MissionTabView.h"
#include "features/tutorial/TutorialInstruction.h"
#include "features/tutorial/TutorialManager.h"
#include "features/tutorial/TutorialModelView.h"
#include "features/tutorial/TutorialView.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/NewcomerAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace newcomer_run_test {

namespace {

using Json = nlohmann::ordered_json;
using startuptest::Shown;
using startuptest::ShownScreen;
using testsupport::NewcomerAnswers;

const std::string kPlayer = std::to_string(testsupport::StartupAnswers::FirstPlayerId);

// The requests of these names the server received, each as its name and the listed parameters.
std::vector<std::string> RequestsOf(const testsupport::GameServer& server,
                                    const std::vector<std::pair<std::string, std::vector<std::string>>>& kinds) {
    std::vector<std::string> seen;
    for (const testsupport::GameServer::Request& request : server.Requests())
        for (const auto& [name, keys] : kinds) {
            if (request.name != name) continue;
            std::string line = name;
            for (const std::string& key : keys)
                line += " " + key + "=" + (request.parameters.contains(key) ? request.parameters[key].dump() : "-");
            seen.push_back(line);
        }
    return seen;
}

// The player's stored gems of the free channel.
int64_t StoredGems(const Json& player) { return player["channel_gem"].value("free", int64_t{0}); }

// The id of the step the overlay shows drawn (its bar up), with its pointer: "id finger", "id arrow" or "id".
std::string DrawnStep() {
    engine::Node* guide = ShownScreen(TutorialView::Name);
    TutorialView* view = guide ? guide->GetComponent<TutorialView>() : nullptr;
    if (!view || !(Shown(guide->Find("BarUp")) || Shown(guide->Find("BarDown")))) return {};
    const std::shared_ptr<TutorialInstruction>& step = view->ModelView().TutorialInstruction;
    if (!step) return {};
    return step->Id() + (Shown(guide->Find("Finger")) ? " finger" : Shown(guide->Find("Arrow")) ? " arrow" : "");
}

// Players the development server makes as new players meet them: no tutorial finished.
class NewcomerRunTest : public startuptest::SessionServerRun {
public:
    NewcomerRunTest() {
        store = std::make_shared<testsupport::PlayerStore>(std::filesystem::path(),
                                                           testsupport::PlayerStore::NewPlayers::Newcomers);
    }
};

TEST_F(NewcomerRunTest, TheForcedTutorialLeadsANewPlayerThroughItsStepsOnceAndASecondRunGoesStraightToTheCity) {
    bool guidedAtCity = false;
    std::vector<std::string> steps;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        guidedAtCity = TutorialManager::IsGuiding;
        // Each drawn step once, as it asks: the shade for a message, the hole for the finger and the arrow.
        const auto next = [&](const std::string& expected, const std::function<bool()>& touch) {
            const bool drawn = city.Until([&] { return DrawnStep() == expected; });
            if (drawn) steps.push_back(expected);
            if (!drawn) failed += " (no step " + expected + ", shown: " + DrawnStep() + ")";
            return drawn && touch();
        };
        const auto names = [](const char* part) { return startuptest::PathUnder("PlayerNameChoose", part); };
        bool done = city.Tap([] { return startuptest::PathUnder("Drama", "TapArea"); }, "the dialogue") &&
                    city.Until([] { return !ShownScreen("Drama"); }) &&
                    next("welcome_bar", [&] { return app::TapTutorialShade(engine); }) &&
                    next("task_button finger", [&] { return app::TouchTutorialHole(engine, false); }) &&
                    city.Until([] { return ShownScreen(MissionTabView::Name) != nullptr; }) &&
                    next("inbox_drag arrow", [&] { return app::TouchTutorialHole(engine, true); }) &&
                    city.Tap([&] { return names("Portraits/Portrait1"); }, "the second portrait") &&
                    city.Tap([&] { return names("ConfirmButton"); }, "the name choice's confirmation") &&
                    next("farewell", [&] { return app::TapTutorialShade(engine); }) &&
                    city.Until([] { return !TutorialManager::IsGuiding && !ShownScreen(TutorialView::Name); });
        // The screens the steps opened are closed by the steps after them.
        done = done && city.Until([] {
            UiManager* ui = UiManager::Instance();
            return !ui->GetActiveViewName(UiLayerEnum::Normal) && !ui->GetActiveViewName(UiLayerEnum::Popup);
        });
        failed += city.failed;
        return done ? 0 : 1;
    };
    ASSERT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(guidedAtCity) << "the overlay comes as the city opens";
    EXPECT_EQ(steps, (std::vector<std::string>{"welcome_bar", "task_button finger", "inbox_drag arrow", "farewell"}));
    // The begin before the first step, the name choice's portrait as it opens and as it is tapped, the end.
    const std::vector<std::pair<std::string, std::vector<std::string>>> kinds = {
        {"save_tutorial", {"tutorial_id", "tutorial_state"}}, {"set_avatar", {"avatar"}}};
    EXPECT_EQ(RequestsOf(server, kinds), (std::vector<std::string>{
                                             R"(save_tutorial tutorial_id="1" tutorial_state="0")",
                                             R"(set_avatar avatar="portrait_ember-frame_plain-pin_plain")",
                                             R"(set_avatar avatar="portrait_tide-frame_plain-pin_plain")",
                                             R"(save_tutorial tutorial_id="1" tutorial_state="1")",
                                         }));
    std::optional<Json> player = store->Load(kPlayer);
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["tutorials"], (Json{{"1", 1}}));
    EXPECT_EQ((*player)["avatar"], "portrait_tide-frame_plain-pin_plain");

    // The same player again: the login says the tutorial is done, so the city comes without the overlay.
    const size_t before = server.Requests().size();
    bool guidedAgain = true, overlayShown = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        guidedAgain = TutorialManager::IsGuiding;
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        for (int i = 0; i < 120; ++i, step()) overlayShown = overlayShown || ShownScreen(TutorialView::Name);
        return 0;
    };
    ASSERT_EQ(app::RunStartup(options, out, err), 0) << out.str() << err.str();
    EXPECT_FALSE(guidedAgain);
    EXPECT_FALSE(overlayShown);
    const std::vector<testsupport::GameServer::Request> requests = server.Requests();
    for (size_t i = before; i < requests.size(); ++i) EXPECT_NE(requests[i].name, "save_tutorial");
}

// A seasoned player of level 2, whom the daily tasks open for.
class DailyTaskRunTest : public startuptest::SessionServerRun {
public:
    DailyTaskRunTest() {
        store->ChangeNewPlayers([](Json& player) { player["level"] = 2; });
    }
};

// The activity page's card of a mission, while the page is shown.
engine::Node* MissionCard(const std::string& mission) {
    ActivityTaskView* page = startuptest::ShownIn<ActivityTaskView>(MissionTabView::Name);
    engine::Node* content = page && Shown(page->GetNode()) ? page->GetNode()->Find("List/Content") : nullptr;
    for (size_t i = 0; content && i < content->ChildCount(); ++i)
        if (engine::Node* card = content->Child(i); Shown(card) && card->Name().ends_with(mission)) return card;
    return nullptr;
}

// The HUD's task button opens the mission screen on the daily tasks' page.
TEST_F(DailyTaskRunTest, TheActivityPageClaimsTheReachedMissionAndThenThePointStepItReaches) {
    std::vector<std::string> tabs;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const auto held = [] {
            const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
            const auto* task =
                user && user->ActiveTasks ? user->ActiveTasks->get(NewcomerAnswers::DailyTaskId) : nullptr;
            return task && !task->Id.empty();  // the record, not the creation's placeholder
        };
        const auto collect = [](const std::string& mission) {
            engine::Node* card = MissionCard(mission);
            return card ? startuptest::PathOf(card->Find("Collect")) : std::string();
        };
        const auto prizeClaim = []() -> std::string {
            ActivityTaskView* page = startuptest::ShownIn<ActivityTaskView>(MissionTabView::Name);
            TaskViewPrizeItem* first = page && !page->PrizeItems.empty() ? page->PrizeItems.front().Get() : nullptr;
            return first ? startuptest::PathOf(first->GetNode()->Find("Claim")) : std::string();
        };
        bool done = city.Until(held) &&
                    city.Tap(
                        [] {
                            HudView* hud = startuptest::Hud();
                            return hud ? startuptest::PathOf(hud->TaskButton.Get()) : std::string();
                        },
                        "the HUD's task button") &&
                    city.Until([] { return MissionCard(NewcomerAnswers::LoginMission) != nullptr; });
        if (done)
            for (const auto& ref : ShownScreen(MissionTabView::Name)->GetComponent<MissionTabView>()->TabButtons)
                if (const MissionTab* tab = ref.Get(); tab && tab->Label.Get()) tabs.push_back(tab->Label.Get()->text);
        done = done && city.Tap([&] { return collect(NewcomerAnswers::LoginMission); }, "the login's claim") &&
               city.CloseRewards() && city.Tap(prizeClaim, "the first point step's claim") && city.CloseRewards();
        if (done) UiManager::Instance()->CloseUi(MissionTabView::Name);
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(tabs, (std::vector<std::string>{"Missions", "Daily", "Task list", "Season one"}));
    const std::vector<std::pair<std::string, std::vector<std::string>>> kinds = {
        {"create_active_task", {"id"}},
        {"refresh_activity_task", {"id"}},
        {"claim_activity_mission_reward", {"id", "mission_id"}},
        {"claim_activity_active_reward", {"id", "active_score"}}};
    EXPECT_EQ(RequestsOf(server, kinds), (std::vector<std::string>{
                                             R"(create_active_task id="1")",
                                             R"(refresh_activity_task id="1")",
                                             R"(claim_activity_mission_reward id="1" mission_id="daily_login")",
                                             R"(claim_activity_active_reward id="1" active_score=0)",
                                         }));
    std::optional<Json> player = store->Load(kPlayer);
    ASSERT_TRUE(player);
    const Json& task = (*player)["active_tasks"]["1"];
    EXPECT_EQ(task["tasks"], (Json{{"daily_login", 3}, {"daily_fight", 0}})) << task.dump();
    EXPECT_EQ(task["task_point"], 10);
    EXPECT_EQ(task["multi_yields"], (Json{{"0", 3}}));
    // The login's 5 gems; the step's 50 food.
    const Json made = testsupport::SessionAnswers::NewPlayer(kPlayer, kServerTime);
    EXPECT_EQ(StoredGems(*player), StoredGems(made) + 5);
    EXPECT_EQ((*player)["food"], made["food"].get<int64_t>() + 50);
}

// A seasoned player who has not had the pop-up mail yet.
class PopupMailRunTest : public startuptest::SessionServerRun {
public:
    PopupMailRunTest() {
        store->ChangeNewPlayers([](Json& player) { player["popup_mail_ids"] = Json::object(); });
    }
};

TEST_F(PopupMailRunTest, ThePopupMailCreatedAfterLoginShowsInTheCityAndItsGiftIsCollectedOnce) {
    std::string title, content, failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        const auto body = [] { return startuptest::ShownIn<PopupMailView>("ContentPopupMailView"); };
        // The queue's pop-ups come in their order, over its passes; the mail's is closed by its gift's
        // collection only.
        city.ClosePopupsUntil([&] { return body() != nullptr; });
        bool done = body() != nullptr;
        done = done && city.Until([&] { return !startuptest::TextOf(body()->ContentText).empty(); });
        if (done) {
            title = startuptest::TextOf(body()->TitleText);
            content = startuptest::TextOf(body()->ContentText);
        }
        done = done &&
               city.Tap([&] { return body() ? startuptest::PathOf(body()->CollectButton.Get()) : std::string(); },
                        "the mail's collect button") &&
               city.Until([] { return !ShownScreen("ContentPopupMailView"); });
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(title, "A gift for a new commander");
    // The content's parameter fills its place; a full stop's space becomes the wide one.
    EXPECT_EQ(content, "Welcome to the city, commander.<size=6>\u3000</size>Take these gems for the road.");
    const std::vector<std::pair<std::string, std::vector<std::string>>> kinds = {{"create_popup_mail", {"mail_id"}},
                                                                                 {"claim_popup_mail", {"mail_id"}}};
    EXPECT_EQ(RequestsOf(server, kinds),
              (std::vector<std::string>{R"(create_popup_mail mail_id="popup_welcome_gift")",
                                        R"(claim_popup_mail mail_id="popup_welcome_gift")"}));
    std::optional<Json> player = store->Load(kPlayer);
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["popup_mail_ids"][NewcomerAnswers::PopupMailId]["is_collected"], true);
    EXPECT_EQ(StoredGems(*player), StoredGems(testsupport::SessionAnswers::NewPlayer(kPlayer, kServerTime)) + 20);
}

// The played session of a player who finished the tutorial and has had the pop-up mail, not yet asked for
// feedback: the first won stage brings the prompt, the second does not.
class FeedbackRunTest : public startuptest::PlayedSessionRun {
public:
    FeedbackRunTest() {
        store->ChangeNewPlayers([](Json& player) {
            NewcomerAnswers::AddSeasoned(player);
            player.erase(NewcomerAnswers::FeedbackAskedMember);
        });
    }
};

TEST_F(FeedbackRunTest, TheFirstWonStageBringsTheFeedbackPromptOnceWhichIsAnswered) {
    const auto pushes = [&] {
        size_t count = 0;
        for (const std::string& name : server.MessageNames(testsupport::GameServer::Direction::ToClient))
            count += name == "push_feedback";
        return count;
    };
    std::string text;
    ASSERT_EQ(RunOnce(text), 0) << text << lastErr;
    EXPECT_EQ(pushes(), 1u);
    // The session answers it as pleased and closes it without rating.
    EXPECT_NE(text.find("\ntap Game/Canvas/Popup/FeedbackPopupView/Question/LikeUsButton\n"
                        "tap Game/Canvas/Popup/FeedbackPopupView/Liked/LikeAndClose\n"
                        "sent feedback_choice\n"),
              std::string::npos)
        << text;
    const std::vector<std::pair<std::string, std::vector<std::string>>> kinds = {
        {"feedback_choice", {"is_accept", "feedback_id"}}};
    EXPECT_EQ(RequestsOf(server, kinds),
              (std::vector<std::string>{R"(feedback_choice is_accept=false feedback_id="feedback_first_win")"}));
    std::optional<Json> player = store->Load(kPlayer);
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)[NewcomerAnswers::FeedbackAskedMember], true);
    EXPECT_EQ((*player)["feedback_choices"], (Json{{NewcomerAnswers::FeedbackId, false}}));

    // The next session wins the next stage; the server does not ask again.
    ASSERT_EQ(RunOnce(text), 0) << text << lastErr;
    EXPECT_EQ(pushes(), 1u);
    EXPECT_EQ(text.find("FeedbackPopupView"), std::string::npos) << text;
}

}  // namespace

}  // namespace newcomer_run_test
