// The alliance titan in the running client: a player who joins the sample alliance opens the hall's titan page
// on the sample titan, challenges it from the team editor and lets the battle time run out; the fight's end shows the
// attack result with the player's damage and rank, whose "more" opens the top attackers fetched from the server, and
// whose close leads back to the hall's titan page, all over the real socket. A fight that brings the titan to no
// health finishes it: the server pushes the titan and the player's final result, and back in the city the final
// result pops up once; so does a fight after the titan's escape time, which shows it escaped with its health.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/AllianceRunDriver.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/model/MemberData.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/coop/titan/AllianceTitansView.h"
#include "features/coop/titan/TitanAttackResultView.h"
#include "features/coop/titan/TitanFinalView.h"
#include "features/coop/titan/TitanRankingViews.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/TitanAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::ClosePath;
using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::TextOf;

// The hall's titan page once it shows the titan.
AllianceTitansView* TitanPage() {
    AllianceTitansView* page = ShownIn<AllianceTitansView>(AllianceView::Name);
    return page && !TextOf(page->HpText).empty() ? page : nullptr;
}

// The attack result once it shows the fight's reply.
TitanAttackResultView* TitanResult() {
    TitanAttackResultView* view = ShownIn<TitanAttackResultView>(TitanAttackResultView::Name);
    return view && Shown(view->InfoPanel.Get()) && !Shown(view->WaitingPanel.Get()) ? view : nullptr;
}

TopAttackersPopupView* TopAttackers() {
    TopAttackersPopupView* view = ShownIn<TopAttackersPopupView>(TopAttackersPopupView::Name);
    return view && view->ModelView().IsDataReady ? view : nullptr;
}

// The path of a shown screen's close control; empty while the screen is hidden.
// From the city into the sample alliance's hall on its titan page.
bool OntoTheTitanPage(startuptest::CityDriver& road) {
    road.ClosePopups();
    return startuptest::JoinTheSampleAlliance(road) &&
           road.Tap([] { return startuptest::HallTab(AllianceViewPageType::TiTansPanel); }, "the titan tab") &&
           road.Until([] { return TitanPage(); });
}

// The titan page's challenge, then the editor's fight, until the battle scene runs.
bool IntoTheTitanBattle(startuptest::CityDriver& road) {
    return road.Tap([] { return TitanPage() ? PathOf(TitanPage()->NextButton.Get()) : std::string(); },
                    "the titan's challenge") &&
           road.Tap(startuptest::EditorFightPath, "the editor's fight") && road.UntilScene("Battle");
}

class TitanRunTest : public startuptest::SessionServerRun {};

TEST_F(TitanRunTest, AJoinedPlayerChallengesTheSampleTitanAndSeesTheAttackResultAndTheTopAttackers) {
    std::vector<std::string> sent, attackers;
    std::string failed, pageHp, damage, rank;
    bool backOnPage = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "titan");
        startuptest::CityDriver road{engine, step};
        bool done = OntoTheTitanPage(road);
        if (done) pageHp = TextOf(TitanPage()->HpText);
        done = done && IntoTheTitanBattle(road) &&
               // The titan's battle time runs out with no move made, which ends the fight.
               road.Until([] { return TitanResult(); });
        if (done) {
            damage = TextOf(TitanResult()->DamageText);
            rank = TextOf(TitanResult()->RankText);
        }
        done = done &&
               road.Tap([] { return TitanResult() ? PathOf(TitanResult()->MoreButton.Get()) : std::string(); },
                        "the result's more") &&
               road.Until([] { return TopAttackers(); });
        if (done)
            for (const auto& member : TopAttackers()->ModelView().PlayerSummaryList)
                attackers.push_back(member ? member->PlayerId : std::string("?"));
        road.ClosePopups();
        done = done &&
               road.Tap([] { return TitanResult() ? PathOf(TitanResult()->CloseButton.Get()) : std::string(); },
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

// The final result once it shows the record it was given.
TitanFinalView* Final() {
    TitanFinalView* view = ShownIn<TitanFinalView>(TitanFinalView::Name);
    return view && Shown(view->InfoContent.Get()) ? view : nullptr;
}

TEST_F(TitanRunTest, AFightThatLeavesTheTitanWithoutHealthShowsItsFinalResultOnceBackInTheCity) {
    std::vector<std::string> sent;
    std::string failed, damage, finalHp, total, scene;
    bool defeated = false, escaped = true, recordKept = true, waitingNext = false, again = true;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("titan") != std::string::npos || name.find("force_pop") != std::string::npos)
                sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        bool done = OntoTheTitanPage(road) && IntoTheTitanBattle(road) &&
                    startuptest::FightUntil(road, step, [] { return TitanResult() != nullptr; });
        const auto user = UserDataUpdateManager::UserDataInstance;
        if (done) {
            damage = TextOf(TitanResult()->DamageText);
            const auto alliance = UserDataUpdateManager::AllianceInstance;
            done = road.Until([&] { return alliance && alliance->Titan && alliance->NeedUseOldTitanData(); });
            waitingNext = done;
            again = TitanResult() && TitanResult()->AttackAgainButton.Get() &&
                    TitanResult()->AttackAgainButton->IsInteractable();
        }
        done = done &&
               road.Tap([] { return TitanResult() ? PathOf(TitanResult()->CloseButton.Get()) : std::string(); },
                        "the result's close") &&
               road.Until([] { return TitanPage() && !Shown(UiLayer::GetUiNode(TitanAttackResultView::Name)); });
        scene = engine.ActiveSceneName();
        done = done && road.Tap([] { return ClosePath(AllianceView::Name); }, "the hall's close") &&
               road.Until([] { return Final(); });
        if (done) {
            defeated = Shown(Final()->DefeatedLabel.Get());
            escaped = Shown(Final()->EscapedLabel.Get());
            finalHp = TextOf(Final()->HpText);
            total = TextOf(Final()->TotalDamageText);
            recordKept = user && user->ForcePopDic && user->ForcePopDic->contains(0);
            done = road.CloseScreen(TitanFinalView::Name, "the final result's close");
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(damage, std::to_string(static_cast<int>(testsupport::TitanAnswers::StartHp)))
        << "the fight takes the titan's whole health";
    EXPECT_TRUE(waitingNext) << "the pushed titan waits for the next one";
    EXPECT_FALSE(again) << "no attack again on a titan without health";
    EXPECT_EQ(scene, "City") << "the fight was started from the city";
    EXPECT_TRUE(defeated);
    EXPECT_FALSE(escaped);
    EXPECT_EQ(finalHp.substr(0, 2), "0/");
    EXPECT_EQ(total, damage);
    EXPECT_FALSE(recordKept) << "opening the result deletes the record";
    std::vector<std::string> deleted;
    for (const auto& request : server.Requests())
        if (request.name == "delete_force_pop") deleted.push_back(request.parameters.value("id", std::string("?")));
    EXPECT_EQ(deleted, std::vector<std::string>{"0"}) << "the titan's record, by its kind";
    // The result fetches the damage list as it opens, then deletes the record it was given.
    EXPECT_EQ(sent, (std::vector<std::string>{"titan_fight_begin", "titan_fight_end", "get_titan_damage_list",
                                              "delete_force_pop"}));
}

// The titan came up a little more than its escape time before the session's clock (the server has run that
// long).
class TitanEscapeRunTest : public startuptest::DeviceClockRun {
protected:
    static constexpr int64_t kClock = kServerTime;
    static constexpr int64_t kCameUp = kClock - testsupport::TitanAnswers::EscapeAfter - 60;

    void SetUp() override {
        SessionServerRun::SetUp();
        testsupport::StartupAnswers::ServeDevelopmentServer(server, options.server, kCameUp * 1000);
        testsupport::SessionAnswers::Serve(server, store, kClock);
        UseDeviceClock(kClock);
    }
};

TEST_F(TitanEscapeRunTest, AFightAfterTheEscapeFinishesTheTitanWithTheHealthItKeptAndShowsItEscaped) {
    std::string failed, damage, finalHp;
    bool defeated = true, escaped = false, waitingNext = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        bool done = OntoTheTitanPage(road);
        done = done && IntoTheTitanBattle(road) && road.Until([] { return TitanResult(); });
        if (done) {
            damage = TextOf(TitanResult()->DamageText);
            const auto alliance = UserDataUpdateManager::AllianceInstance;
            waitingNext = road.Until([&] { return alliance && alliance->NeedUseOldTitanData(); });
        }
        done = done &&
               road.Tap([] { return TitanResult() ? PathOf(TitanResult()->CloseButton.Get()) : std::string(); },
                        "the result's close") &&
               road.Until([] { return TitanPage() && !Shown(UiLayer::GetUiNode(TitanAttackResultView::Name)); }) &&
               road.Tap([] { return ClosePath(AllianceView::Name); }, "the hall's close") &&
               road.Until([] { return Final(); });
        if (done) {
            defeated = Shown(Final()->DefeatedLabel.Get());
            escaped = Shown(Final()->EscapedLabel.Get());
            finalHp = TextOf(Final()->HpText);
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(damage, "0") << "no move was made";
    EXPECT_TRUE(waitingNext) << "the escaped titan waits for the next one";
    EXPECT_FALSE(defeated);
    EXPECT_TRUE(escaped);
    EXPECT_EQ(finalHp.substr(0, finalHp.find('/')),
              std::to_string(static_cast<int>(testsupport::TitanAnswers::StartHp)))
        << "the health it kept";
}

}  // namespace
