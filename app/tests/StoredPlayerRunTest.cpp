// A player whose stored state the development server changed between two starts, as a played account changes
// over days: a guest who reached level 4 is reminded to bind the account at the next start (below level 4 not),
// and a mail whose rewards need a newer client asks for an update instead of claiming them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/mail/inbox/InboxPopUpViews.h"
#include "features/mail/inbox/InboxSocialItemView.h"
#include "features/mail/inbox/InboxView.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "testsupport/StartupAnswers.h"
#include "ui/framework/UiLayer.h"

namespace {

using Json = nlohmann::ordered_json;
using startuptest::PathOf;
using startuptest::Shown;

// Gives null while the screen is not shown or lacks the component, so a call can serve directly as
// a wait condition. The pointer is looked up afresh on each call.
template <class Screen>
Screen* OpenScreen(const char* name) {
    engine::Node* node = UiLayer::GetUiNode(name);
    return Shown(node) ? node->GetComponent<Screen>() : nullptr;
}

// The store, the server and the data folder belong to the fixture, so they last across several
// Start calls within one test. That is what lets a second start find the player the first one
// left, with whatever Change did in between.
class StoredPlayerRunTest : public startuptest::SessionServerRun {
protected:
    // One start to the city: the pop-ups it opens there, closed in turn, then `inCity` on the city.
    std::vector<std::string> Start(const std::function<bool(startuptest::CityDriver&)>& inCity = nullptr) {
        std::vector<std::string> closed;
        std::string failed;
        // Captures this call's locals by reference, so it is valid only while RunStartup below is
        // running; the next Start assigns a new one before it runs.
        options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
            startuptest::CityDriver city{engine, step};
            closed = city.ClosePopups();
            // Without a callback, reaching the city and closing its pop-ups is enough for success.
            // A callback that returns false makes the run's exit code differ from the 0 expected
            // below.
            const bool done = !inCity || inCity(city);
            failed = city.failed;
            return done ? 0 : 1;
        };
        // Both streams are shared by the test's starts; emptying them keeps a failure message to
        // the output of this start.
        out.str("");
        err.str("");
        EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
        return closed;
    }

    // Changes the first player's stored state; the next start logs the same player in.
    void Change(const std::function<void(Json&)>& change) {
        // Loads a copy, edits it and saves it whole. The player must already be stored, which is
        // why the tests call Start first; the ASSERT leaves only this method, not the test that
        // called it.
        const std::string id = std::to_string(testsupport::StartupAnswers::FirstPlayerId);
        std::optional<Json> stored = store->Load(id);
        ASSERT_TRUE(stored);
        change(*stored);
        store->Save(id, *stored);
    }
};

TEST_F(StoredPlayerRunTest, AGuestOfLevelFourIsRemindedToBindTheAccountAtTheNextStart) {
    const std::vector<std::string> first = Start();
    int32_t startLevel = 0;
    Change([&](Json& player) {
        // Read before it is overwritten, so the test can prove that the first start really ran
        // below level 4.
        startLevel = player["level"].get<int32_t>();
        player["level"] = 4;
    });
    const std::vector<std::string> second = Start();
    EXPECT_LT(startLevel, 4) << "a new player starts below the reminder's level";
    // The same player gives both halves of the check: no reminder before the level change, exactly
    // one after it. A reminder opened twice would fail too.
    EXPECT_EQ(std::count(first.begin(), first.end(), "BindingRemindPopup"), 0);
    EXPECT_EQ(std::count(second.begin(), second.end(), "BindingRemindPopup"), 1);
}

TEST_F(StoredPlayerRunTest, AMailForANewerClientAsksForAnUpdateAndClaimsNothing) {
    // Creates the stored player that the mail is added to; its pop-ups are of no interest here.
    Start();
    constexpr const char* kTitle = "A gift for the new version";
    Change([&](Json& player) {
        // Dated a minute back and ending a day ahead, so the mail is current during the run: with
        // serverTime 1,700,000,000 it runs from 1,699,999,940 to 1,700,086,400.
        player["mails"]["update_gift"] = Json{{"id", "update_gift"},
                                              {"time", serverTime - 60},
                                              {"end_time", serverTime + 86400},
                                              {"is_read", false},
                                              {"is_collected", false},
                                              {"sender", {{"1", "Pawnline"}}},
                                              {"title", {{"1", kTitle}}},
                                              {"content", {{"1", "Update the game to collect it."}}},
                                              {"rewards", Json::parse(R"([[0, 0, ["u", ["p-food", 20]]]])")},
                                              {"receive_reward_version_min", "1.0.0"}};
    });
    std::vector<std::string> sent;
    bool reminded = false;
    Start([&](startuptest::CityDriver& city) {
        // Listens only while this local lives, that is, from after the city's pop-ups are closed
        // until the callback returns. Requests other than the two mail ones are ignored.
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& wire) {
            if (wire == "claim_mail" || wire == "read_mail") sent.push_back(wire);
        });
        const auto inbox = [] { return OpenScreen<InboxView>("InboxView"); };
        const auto gain = [] { return OpenScreen<InboxGainPopUpView>(InboxGainPopUpView::Name); };
        // Finds the row by the mail's title, since the inbox may list other mails. It gives null
        // while the inbox is closed or the row is not there yet.
        const auto row = [&]() -> engine::Node* {
            engine::Node* rows = inbox() ? inbox()->MailItemParent.Get() : nullptr;
            std::vector<InboxSocialItemView*> items;
            if (rows) rows->GetComponentsInChildren<InboxSocialItemView>(items);
            for (InboxSocialItemView* item : items)
                if (item->TitleText && item->TitleText->text == kTitle && item->Button) return item->Button->GetNode();
            return nullptr;
        };
        // Each stage runs only if the one before it succeeded, so the chain stops at the first tap
        // or wait that fails and the start is reported as failed.
        bool done =
            city.Tap([] { return startuptest::PathUnder("Hud", "MallBehindColumn/InboxButton"); }, "the HUD's inbox") &&
            city.Until([&] { return inbox(); }) && city.Touch(row, "the update gift's row") &&
            city.Until([&] { return gain(); }) &&
            city.Tap([&] { return gain() ? PathOf(gain()->GainButton.Get()) : std::string(); }, "claim") &&
            city.Until([] { return OpenScreen<InboxRemindUpdateDialog>(InboxRemindUpdateDialog::Name); }) &&
            city.UntilAnswered();
        reminded = done;
        return done;
    });
    EXPECT_TRUE(reminded);
    // Compares the whole list: opening the mail sends one read_mail, and tapping claim must send
    // no claim_mail.
    EXPECT_EQ(sent, std::vector<std::string>{"read_mail"});
    const std::optional<Json> stored = store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(stored);
    // Checks the server's side as well, in the player loaded from the store after the run.
    EXPECT_EQ((*stored)["mails"]["update_gift"]["is_collected"], false);
}

}  // namespace
