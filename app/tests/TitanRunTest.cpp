// The alliance titan in the running client: a player who joins the sample alliance opens the hall's titan page
// on the sample titan, challenges it from the team editor and lets the battle time run out; the fight's end shows the
// attack result with the player's damage and rank, whose "more" opens the top attackers fetched from the server, and
// whose close leads back to the hall's titan page, all over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/AllianceRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/model/MemberData.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/coop/titan/AllianceTitansView.h"
#include "features/coop/titan/TitanAttackResultView.h"
#include "features/coop/titan/TitanRankingViews.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "testsupport/TitanAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;

std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : std::string(); }

// The hall's titan page once it shows the titan.
AllianceTitansView* TitanPage() {
    AllianceTitansView* page = ShownIn<AllianceTitansView>(AllianceView::Name);
    return page && !TextOf(page->HpText).empty() ? page : nullptr;
}

// The attack result once it shows the fight's reply.
TitanAttackResultView* Result() {
    TitanAttackResultView* view = ShownIn<TitanAttackResultView>(TitanAttackResultView::Name);
    return view && Shown(view->InfoPanel.Get()) && !Shown(view->WaitingPanel.Get()) ? view : nullptr;
}

TopAttackersPopupView* TopAttackers() {
    TopAttackersPopupView* view = ShownIn<TopAttackersPopupView>(TopAttackersPopupView::Name);
    return view && view->ModelView().IsDataReady ? view : nullptr;
}

class TitanRunTest : public startuptest::SessionServerRun {};

TEST_F(TitanRunTest, AJoinedPlayerChallengesTheSampleTitanAndSeesTheAttackResultAndTheTopAttackers) {
    std::vector<std::string> sent, attackers;
    std::string failed, pageHp, damage, rank;
    bool backOnPage = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("titan") != std::string::npos) sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        bool done = startuptest::JoinTheSampleAlliance(road) &&
                    road.Tap([] { return startuptest::HallTab(AllianceViewPageType::TiTansPanel); }, "the titan tab") &&
                    road.Until([] { return TitanPage(); });
        if (done) pageHp = TextOf(TitanPage()->HpText);
        done = done &&
               road.Tap([] { return TitanPage() ? PathOf(TitanPage()->NextButton.Get()) : std::string(); },
                        "the titan's challenge") &&
               road.Tap([] { return startuptest::PathUnder("EditTeamPage", "Battle/Fight"); }, "the editor's fight") &&
               road.Until([&] { return engine.ActiveSceneName() == "Battle"; }) &&
               // The titan's battle time runs out with no move made, which ends the fight.
               road.Until([] { return Result(); });
        if (done) {
            damage = TextOf(Result()->DamageText);
            rank = TextOf(Result()->RankText);
        }
        done = done &&
               road.Tap([] { return Result() ? PathOf(Result()->MoreButton.Get()) : std::string(); },
                        "the result's more") &&
               road.Until([] { return TopAttackers(); });
        if (done)
            for (const auto& member : TopAttackers()->ModelView().PlayerSummaryList)
                attackers.push_back(member ? member->PlayerId : std::string("?"));
        road.ClosePopups();
        done = done &&
               road.Tap([] { return Result() ? PathOf(Result()->CloseButton.Get()) : std::string(); },
                        "the result's close") &&
               road.Until([] { return TitanPage() && !Shown(UiLayer::GetUiNode(TitanAttackResultView::Name)); });
        backOnPage = done;
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_FALSE(pageHp.empty());
    EXPECT_EQ(damage, "0") << "no move was made";
    EXPECT_EQ(rank, std::to_string(testsupport::TitanAnswers::FightRank + 1));
    ASSERT_EQ(attackers.size(), 2u);
    EXPECT_EQ(attackers[0], testsupport::TitanAnswers::FormerMemberId);
    EXPECT_TRUE(backOnPage);
    EXPECT_EQ(sent, (std::vector<std::string>{"titan_fight_begin", "titan_fight_end", "get_titan_damage_list"}));
}

}  // namespace
