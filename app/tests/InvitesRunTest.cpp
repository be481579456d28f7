// Friend invitations in the running client: the sample campaign shows the HUD's invitation button, which opens
// the invitations pop-up with the player's code, the counts and the inviter ladder once the development server's
// friend list has arrived (the HUD's red point then on for the reached step), and the reached step is claimed
// by a tap, all over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/hud/HudView.h"
#include "features/invites/InvitesPopupView.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/InviteAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::Shown;

using startuptest::PathOf;

using startuptest::Hud;
using startuptest::TextOf;

// The pop-up once the friend list has arrived and its inviter rows are placed; none before.
InvitesPopupView* Popup() {
    engine::Node* node = UiLayer::GetUiNode(InvitesPopupView::Name);
    InvitesPopupView* popup = Shown(node) ? node->GetComponent<InvitesPopupView>() : nullptr;
    return popup && !Shown(popup->WaitingMaskObject.Get()) && !popup->InviterRows().empty() ? popup : nullptr;
}

struct StepSeen {
    std::string reached, needed;
    bool collect = false, collected = false;
    bool operator==(const StepSeen&) const = default;
    friend void PrintTo(const StepSeen& step, std::ostream* out) {
        *out << step.reached << "/" << step.needed << (step.collect ? " collect" : "")
             << (step.collected ? " collected" : "");
    }
};

std::vector<StepSeen> Steps(const InvitesPopupView& popup) {
    std::vector<StepSeen> steps;
    for (const auto& ref : popup.InviterRows())
        if (const InviterRewardItemView* row = ref.Get(); row && Shown(row->GetNode()))
            steps.push_back({Shown(row->InProgressObject.Get()) ? TextOf(row->InProgressNumText) : "",
                             Shown(row->InProgressObject.Get()) ? TextOf(row->ProgressMaxText) : "",
                             !PathOf(row->CollectButton.Get()).empty(), Shown(row->CollectedNode.Get())});
    return steps;
}

class InvitesRunTest : public startuptest::SessionServerRun {};

TEST_F(InvitesRunTest, TheHudsInvitationButtonOpensThePopupWhereAReachedStepIsClaimed) {
    std::vector<std::string> sent;
    std::vector<StepSeen> before, after;
    std::string failed, code, reachedCount, totalCount, playerId;
    bool redPointBefore = true, redPointOpen = false, redPointAfter = true;
    int64_t gemsBefore = -1, gemsAfter = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("invit") != std::string::npos || name.find("friend") != std::string::npos)
                sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const auto button = [] { return Hud() ? PathOf(Hud()->InviteButton.Get()) : std::string(); };
        bool done = city.Until([&] { return !button().empty(); });
        if (done) {
            redPointBefore = Shown(Hud()->InviteRedButton.Get());
            playerId = UserDataUpdateManager::UserDataInstance->Id;
            gemsBefore = UserDataUpdateManager::UserDataInstance->GetGem();
        }
        done = done && city.Tap(button, "the invitation button") && city.Until([] { return Popup(); });
        done = done && city.UntilAnswered();
        if (done) {
            code = TextOf(Popup()->InviteCodeText);
            reachedCount = TextOf(Popup()->Invite10Count);
            totalCount = TextOf(Popup()->InviteTotalCount);
            before = Steps(*Popup());
            redPointOpen = Shown(Hud()->InviteRedButton.Get());
        }
        const auto collect = [] {
            InvitesPopupView* popup = Popup();
            if (!popup) return std::string();
            for (const auto& ref : popup->InviterRows())
                if (const InviterRewardItemView* row = ref.Get())
                    if (std::string at = PathOf(row->CollectButton.Get()); !at.empty()) return at;
            return std::string();
        };
        done = done && city.Tap(collect, "the reached step") && city.Until([] {
                   InvitesPopupView* popup = Popup();
                   return popup && !Steps(*popup).empty() && Steps(*popup).front().collected;
               });
        if (done) {
            after = Steps(*Popup());
            gemsAfter = UserDataUpdateManager::UserDataInstance->GetGem();
        }
        // The reward pop-up of the claim, then the invitations pop-up itself.
        done = done && city.UntilAnswered();
        if (done) UiManager::Instance()->CloseUi(InvitesPopupView::Name);
        done = done && city.Until([] { return Hud() && !Shown(UiLayer::GetUiNode(InvitesPopupView::Name)); });
        if (done) redPointAfter = Shown(Hud()->InviteRedButton.Get());
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The red points are evaluated by the invitation commands' replies: none has come before the pop-up asks
    // for the friend list, whose reply finds the reached step.
    EXPECT_FALSE(redPointBefore);
    EXPECT_TRUE(redPointOpen);
    EXPECT_EQ(code, testsupport::InviteAnswers::InviteCode(playerId));
    // Of the two friends, one stands at the first step's level 5.
    EXPECT_EQ(reachedCount, "1");
    EXPECT_EQ(totalCount, "2");
    EXPECT_EQ(before, (std::vector<StepSeen>{{"1", "1", true, false}, {"1", "2", false, false}}));
    EXPECT_EQ(after, (std::vector<StepSeen>{{"", "", false, true}, {"1", "2", false, false}}));
    EXPECT_EQ(gemsAfter - gemsBefore, 50);
    EXPECT_FALSE(redPointAfter) << "nothing else can be claimed";
    EXPECT_EQ(sent, (std::vector<std::string>{"get_invite_friend_task", "invitor_rewards"}));
}

}  // namespace
