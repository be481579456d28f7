// The alliance hall in the running client: from the city the player joins the sample alliance through the
// HUD's alliance entry and opens the hall's pages, the development server answering over the real socket.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/AllianceRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/alliance/missions/AllianceMissionMainView.h"
#include "features/alliance/screens/AllianceChangeJurisdictionConfirmPopupView.h"
#include "features/alliance/screens/AllianceInfoView.h"
#include "features/alliance/screens/AllianceMembersItem.h"
#include "features/alliance/screens/AllianceMembersView.h"
#include "features/alliance/screens/AlliancePopups.h"
#include "features/alliance/screens/AllianceSearchView.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/alliance/screens/PlayerInfoPopupView.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamMenuView.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "features/alliancewar/screens/AllianceWarBattleView.h"
#include "features/alliancewar/screens/GvgHudView.h"
#include "features/coop/coop/GveHudView.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GvePopupView.h"
#include "features/coop/coop/GvePlotView.h"
#include "features/coop/coop/GveStageDetailView.h"
#include "features/coop/coop/GveStageFightEndView.h"
#include "features/coop/coop/GveView.h"
#include "features/hud/AllianceHudView.h"
#include "foundation/I18N.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "startup/boot/SceneController.h"
#include "testsupport/AllianceAnswers.h"
#include "testsupport/AllianceWarAnswers.h"
#include "testsupport/GveMapAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "ui/dialogues/CommonDialogue.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using startuptest::ButtonOn;
using startuptest::HallTab;
using startuptest::JoinTheSampleAlliance;
using startuptest::Shown;
using startuptest::ShownTextOf;
using startuptest::WarBattle;
using startuptest::WarPage;

// Goes down from the hall to its mission panel and gives null at the first level that is hidden or
// not there. A hub that exists behind another tab therefore counts as absent.
AllianceMissionMainView* Hub() {
    engine::Node* hall = UiLayer::GetUiNode(AllianceView::Name);
    AllianceView* view = Shown(hall) ? hall->GetComponent<AllianceView>() : nullptr;
    AllianceMissionMainView* hub = view ? view->MissionPanel.Get() : nullptr;
    return hub && Shown(hub->GetNode()) ? hub : nullptr;
}

// The base supplies what the tests use without declaring it: the options, the two output streams,
// the development server and its player store.
class AllianceHallRunTest : public startuptest::SessionServerRun {};

TEST_F(AllianceHallRunTest, AJoinedPlayerOpensTheMissionPageAndItsTasks) {
    std::vector<std::string> sent, rows;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            // Filters by parts of names, so the requests of the login and of the join stay out of
            // the list unless they concern missions or tasks.
            if (name.find("mission") != std::string::npos || name.find("alliance_task") != std::string::npos)
                sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        // The steps are chained with &&, so the first one that fails ends the road, and the later
        // ones, which rely on its screen, are not tried.
        bool done =
            JoinTheSampleAlliance(road) &&
            road.Tap([] { return HallTab(AllianceViewPageType::MissionPanel); }, "the mission tab") &&
            road.Until([] { return Hub() && Shown(Hub()->ActivityPage->GetNode()); }) &&
            road.Tap([] { return Hub() ? Hub()->TabButtons[1]->GetNode()->Path() : std::string(); }, "the task tab") &&
            road.Until([] { return Hub() && !Hub()->TaskPage->Items().empty(); });
        // Rows are read only after the wait above saw a filled list; a row that holds no item is
        // passed over, which would show as a missing id in the comparison below.
        if (done)
            for (const auto& row : Hub()->TaskPage->Items())
                if (const AllianceMissionTaskItemView* item = row.Get()) rows.push_back(item->TaskId());
        if (done) UiManager::Instance()->CloseUi(AllianceView::Name);
        // The driver lives only inside this lambda, so its account of the failed step is copied
        // out for the message of the expectation below.
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(rows, (std::vector<std::string>{"901", "902", "903"}));
    // At least two requests must be there before the last one is read: the hub's information,
    // found anywhere in the list, and the task refresh, which must be the last of the kind.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back(), "refresh_alliance_task") << "the task page fetches its tasks";
    EXPECT_NE(std::find(sent.begin(), sent.end(), "get_alliance_mission_info"), sent.end());
}

// The leader removes the sample alliance's other member: the member's row opens his card with the leader's
// buttons, whose kick asks first; the confirmation sends the appointment, and the server's alliance push takes
// the member out of the hall and closes the card.
TEST_F(AllianceHallRunTest, TheLeaderKicksTheOtherMemberFromHisCardAfterTheConfirmation) {
    using testsupport::AllianceAnswers;
    // Filled by the lambda that runs inside RunStartup below. These locals outlive that call,
    // which is what allows the lambdas to capture them by reference.
    std::vector<std::string> sent;
    std::string failed, confirmed;
    std::vector<std::string> rowsBefore, rowsAfter;
    bool kickShown = false, cardClosed = false;
    int32_t members = 0;
    // Collects the player ids of the member rows now shown in the hall. Hidden rows and rows
    // without a member are left out, and a hidden hall gives an empty list, so the size can be
    // polled as the number of members on screen.
    const auto rows = [] {
        std::vector<std::string> ids;
        engine::Node* hall = UiLayer::GetUiNode(AllianceView::Name);
        std::vector<AllianceMembersItem*> items;
        if (Shown(hall)) hall->GetComponentsInChildren(items);
        for (const AllianceMembersItem* item : items)
            if (Shown(item->GetNode()) && item->Member()) ids.push_back(item->Member()->PlayerId);
        return ids;
    };
    // Finds the row by its member's id and not by its place, so the order of the list does not
    // matter. The path stays empty until that row is shown.
    const auto memberInfo = []() -> std::string {
        engine::Node* hall = UiLayer::GetUiNode(AllianceView::Name);
        std::vector<AllianceMembersItem*> items;
        if (Shown(hall)) hall->GetComponentsInChildren(items);
        for (const AllianceMembersItem* item : items)
            if (Shown(item->GetNode()) && item->Member() && item->Member()->PlayerId == AllianceAnswers::SampleMemberId)
                return startuptest::PathOf(item->InfoButton.Get());
        return {};
    };
    // The card counts as there only when its panel and its kick button are both shown. Waiting for
    // it thus also proves that the leader is offered the kick.
    const auto card = [] {
        PlayerInfoPopupView* view = startuptest::ShownIn<PlayerInfoPopupView>(PlayerInfoPopupView::Name);
        return view && Shown(view->InfoPanel.Get()) && view->KickButton && Shown(view->KickButton->GetNode()) ? view
                                                                                                              : nullptr;
    };
    // Null while the confirmation is closed, so the same lambda serves to wait for its opening
    // and, negated, for its closing.
    const auto confirm = [] {
        return startuptest::ShownIn<AllianceChangeJurisdictionConfirmPopupView>(
            AllianceChangeJurisdictionConfirmPopupView::Name);
    };
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            // Just these two names are recorded; the requests that search for and join the
            // alliance would otherwise stand in front of them in the exact comparison below.
            if (name == "show_player" || name == "appoint_member") sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        // Two rows are the player himself and the sample member. Taking the list earlier could
        // catch the hall before both are drawn.
        bool done = JoinTheSampleAlliance(road) && road.Until([&] { return rows().size() == 2; });
        if (done) rowsBefore = rows();
        done = done && road.Tap(memberInfo, "the member's row") && road.Until([&] { return card() != nullptr; });
        // The wait for the card includes its kick button, so a finished step is itself the proof.
        kickShown = done;
        done = done &&
               road.Tap([&] { return card() ? startuptest::PathOf(card()->KickButton.Get()) : std::string(); },
                        "the card's kick") &&
               road.Until([&] { return confirm() != nullptr; });
        // The id is taken before the tap, because the confirmation closes with it and could not be
        // asked afterwards.
        if (done) confirmed = confirm()->PlayerId();
        done = done &&
               road.Tap([&] { return confirm() ? startuptest::PathOf(confirm()->ConfirmButton.Get()) : std::string(); },
                        "the confirmation") &&
               road.Until([&] { return !confirm() && rows().size() == 1; });
        if (done) {
            rowsAfter = rows();
            // Read after the row has gone, when the card should have closed on its own: no step of
            // this road closes it.
            cardClosed = !Shown(UiLayer::GetUiNode(PlayerInfoPopupView::Name));
            if (const auto alliance = UserDataUpdateManager::AllianceInstance) members = alliance->CurrentMemberNum;
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    const std::string self = std::to_string(testsupport::StartupAnswers::FirstPlayerId);
    EXPECT_EQ(rowsBefore.size(), 2u);
    EXPECT_NE(std::find(rowsBefore.begin(), rowsBefore.end(), AllianceAnswers::SampleMemberId), rowsBefore.end());
    EXPECT_TRUE(kickShown) << "the leader sees the member's kick";
    EXPECT_EQ(confirmed, AllianceAnswers::SampleMemberId) << "the confirmation names the member";
    EXPECT_EQ(sent, (std::vector<std::string>{"show_player", "appoint_member"}));
    // This loop passes when no such request exists; the exact list above is what proves there was
    // one. An absent parameter reads as an empty text and so fails the comparison.
    for (const auto& request : server.Requests())
        if (request.name == "appoint_member") {
            EXPECT_EQ(request.parameters.value("member_id", ""), AllianceAnswers::SampleMemberId);
            // The kick travels as an appointment to position "-1", sent as text and not as a
            // number.
            EXPECT_EQ(request.parameters.value("position", ""), "-1");
        }
    // The one row left must carry the player's own id, so removing the wrong member would fail
    // although the size is right.
    EXPECT_EQ(rowsAfter, std::vector<std::string>{self});
    EXPECT_TRUE(cardClosed);
    EXPECT_EQ(members, 1);
}

// The search's second alliance takes members by application: its row's join opens the application pop-up,
// whose send carries the typed text to the server; the player stays without an alliance until its leader
// decides.
TEST_F(AllianceHallRunTest, AnAllianceThatTakesApplicationsIsAskedWithTheTypedTextAndThePlayerStaysOutside) {
    using testsupport::AllianceAnswers;
    std::vector<std::string> sent, tips;
    // Starts as "?" because the expected value is the empty text: an id that was not read at all
    // must not pass for a player without an alliance.
    std::string failed, allianceId = "?";
    // Searches the shown rows for the alliance that takes applications and gives the node of its
    // view button, or null while the results are not yet there. Touch takes a node here, where Tap
    // takes a path.
    const auto applyingRow = []() -> engine::Node* {
        engine::Node* search = UiLayer::GetUiNode("AllianceCreateView");
        std::vector<AllianceSearchItem*> rows;
        if (Shown(search)) search->GetComponentsInChildren(rows);
        for (AllianceSearchItem* row : rows)
            if (Shown(row->GetNode()) && row->ModelView().Alliance &&
                row->ModelView().Alliance->AllianceId == AllianceAnswers::ApplyingAllianceId && row->ViewButton)
                return row->ViewButton->GetNode();
        return nullptr;
    };
    const auto request = [] { return startuptest::ShownIn<AllianceRequestPopView>(AllianceRequestPopView::Name); };
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "alliance");
        // Each notice's text is kept in order and its flag ignored, so an unexpected second tip
        // would show in the comparison below.
        auto telling = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [&](const std::string& text, bool) { tips.push_back(text); });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        bool done = startuptest::TapTheHudsAllianceEntry(road) &&
                    road.Touch(applyingRow, "the applying alliance's row") &&
                    road.Tap(
                        [] {
                            // The button is handed out only once the panel holds the applying
                            // alliance. Before that the pop-up may be open without its data, and
                            // the tap must wait.
                            return ButtonOn<AllianceMembersView>("AllianceInfoPopupView", [](auto& panel) {
                                return panel.Alliance() && panel.Alliance()->Id == AllianceAnswers::ApplyingAllianceId
                                           ? panel.JoinButton.Get()
                                           : nullptr;
                            });
                        },
                        "the join button") &&
                    road.Until([&] { return request() != nullptr; });
        // The text has to be in the input before the send is tapped, as the request checked below
        // must carry it.
        if (done && request()->MessageInput) request()->MessageInput->SetText("Let me in");
        done = done &&
               road.Tap([&] { return request() ? startuptest::PathOf(request()->SendButton.Get()) : std::string(); },
                        "the application's send") &&
               road.Until([&] { return !request() && !sent.empty() && sent.back() == "join_alliance"; }) &&
               road.UntilAnswered();
        if (done)
            if (const auto user = UserDataUpdateManager::UserDataInstance) allianceId = user->AllianceId;
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The comparison covers every recorded name holding "alliance", so a request sent twice or an
    // extra one fails it as well.
    EXPECT_EQ(sent, (std::vector<std::string>{"search_alliances", "show_alliance", "join_alliance"}));
    for (const auto& r : server.Requests())
        if (r.name == "join_alliance") {
            EXPECT_EQ(r.parameters.value("alliance_id", ""), AllianceAnswers::ApplyingAllianceId);
            EXPECT_EQ(r.parameters.value("apply_content", ""), "Let me in");
        }
    EXPECT_EQ(tips, std::vector<std::string>{I18N::GetString("application_sent_tip")});
    EXPECT_EQ(allianceId, "") << "an application joins nothing";
    const std::optional<nlohmann::ordered_json> stored =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(stored);
    // The stored record may lack the key or hold an empty text; both read as no alliance.
    EXPECT_EQ(stored->value("alliance_id", std::string()), "");
}

// The page may be shown before its war information has come, so the road waits for a power text
// that is not empty and then reads it.
TEST_F(AllianceHallRunTest, AJoinedPlayerOpensTheWarPageWithItsAlliancesWarInfo) {
    std::vector<std::string> sent;
    std::string failed, power;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "alliance_war");
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        bool done =
            JoinTheSampleAlliance(road) &&
            road.Tap([] { return HallTab(AllianceViewPageType::GvgPanel); }, "the war tab") && road.Until([&] {
                return WarPage() && WarPage()->WarPowerText.Get() && !WarPage()->WarPowerText.Get()->text.empty();
            });
        if (done) power = WarPage()->WarPowerText.Get()->text;
        if (done) UiManager::Instance()->CloseUi(AllianceView::Name);
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(power, "1200") << "the war power of the development server's war info";
    ASSERT_FALSE(sent.empty());
    // Opening the page must begin with the war information; what follows it among the war requests
    // is left open.
    EXPECT_EQ(sent.front(), "get_alliance_war_info");
}

// The full way into the war map and back. The entry is judged by the cities and the tip on the
// map, the return by the scene and the page, and both by the registrations for pushes.
TEST_F(AllianceHallRunTest, TheWarPageEntersTheWarMapUnderItsHudAndTheHudReturnsToThePage) {
    std::vector<std::string> sent;
    std::string failed;
    size_t enemies = 0;
    bool tipShown = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "alliance_war");
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        // Null unless the HUD is shown, which lets the road wait below for its disappearance with
        // the same lambda.
        const auto hud = []() -> GvgHudView* {
            engine::Node* node = UiLayer::GetUiNode(GvgHudView::Name);
            return Shown(node) ? node->GetComponent<GvgHudView>() : nullptr;
        };
        bool done = JoinTheSampleAlliance(road) && startuptest::EnterTheWarMap(road, "war_enemy_1");
        if (done) {
            std::vector<GvgTeamView*> cities;
            GvgSceneManager::Instance()->Map()->GetComponentsInChildren(cities);
            // Cities without data are skipped. Searching backwards from position 0 can match only
            // at the start of the id, so "war_enemy_1" counts while an id that holds the text
            // further on does not.
            for (GvgTeamView* city : cities)
                if (city->ModelView().DataReady() && city->ModelView().PlayerId().rfind("war_enemy_", 0) == 0)
                    ++enemies;
            std::vector<CommonNoticeTipItem*> toasts;
            // Any notice item under the HUD's tip content is enough; its wording is not compared.
            if (engine::Node* tips = hud()->TipContent.Get()) tips->GetComponentsInChildren(toasts);
            tipShown = !toasts.empty();
        }
        // The return is complete when three things hold at once: the HUD is gone, the war page is
        // shown again and the scene is the city. One of them alone could be met halfway through
        // the change of scene.
        done = done &&
               road.Tap([&] { return hud() ? startuptest::PathOf(hud()->ReturnToCityButton.Get()) : std::string(); },
                        "the HUD's return button") &&
               road.Until([&] { return !hud() && WarPage() && SceneController::CurrentSceneState == SceneEnum::City; });
        if (done) UiManager::Instance()->CloseUi(AllianceView::Name);
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(enemies, 3u) << "the development server's three rivals on the map";
    EXPECT_TRUE(tipShown) << "the entry tip of the fight phase";
    const auto at = [&](const std::string& name) { return std::find(sent.begin(), sent.end(), name); };
    // The two asserts say by name which request is missing; the order is judged by the next line,
    // which wants the registration last.
    ASSERT_NE(at("get_alliance_war_battle_field"), sent.end());
    ASSERT_NE(at("register_alliance_war_push"), sent.end());
    EXPECT_EQ(sent.back(), "register_alliance_war_push") << "the return stops the war map's pushes";
    // One registration on entering the map and one on leaving it. A return that sent nothing would
    // leave the count at one, even though the last name could still be right.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "register_alliance_war_push"), 2);
}

// On the sample war map the player taps a rival's city, then the team menu's attack: the lock is the player's own
// and the war battle screen shows that rival beside the player's attack team; closing it unfought releases the
// lock once, and the map is shown again.
TEST_F(AllianceHallRunTest, AnAttackLocksTheRivalOpensTheWarBattleScreenAndLeavingUnfoughtReleasesIt) {
    std::vector<std::string> sent;
    std::string failed, rival, hp, released;
    // Begins at -1 and is set to 0 when the count starts, so a screen that was not reached differs
    // from a screen with no heroes.
    int enemyHeroes = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "alliance_war");
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        bool done = JoinTheSampleAlliance(road) && startuptest::EnterTheWarMap(road, "war_enemy_1");
        // Drops the war requests made while entering the map, so that the list compared at the end
        // holds just the lock and its release.
        if (done) sent.clear();
        done = done && startuptest::AttackFromTheMap(road, "war_enemy_1");
        // The screen is read after the replies to the requests under way have been handled.
        done = done && road.UntilAnswered();
        if (done) {
            const AllianceWarBattleView& view = *WarBattle();
            // A missing text widget gives an empty text, which fails the comparison below with a
            // readable message instead of breaking the run.
            rival = view.PlayerNameText ? view.PlayerNameText->text : std::string();
            hp = view.HeroHpText.empty() || !view.HeroHpText[0] ? std::string() : view.HeroHpText[0]->text;
            enemyHeroes = 0;
            // Counts the cards whose "Hero" child is shown, not the cards themselves: a card
            // without a hero adds nothing, so three heroes give 3 however many slots there are.
            for (const engine::Node* card : view.EnemyTeamContent->Children())
                enemyHeroes += Shown(card->Find("Hero")) ? 1 : 0;
        }
        done =
            done &&
            road.Tap([] { return WarBattle() ? startuptest::PathOf(WarBattle()->CloseButton.Get()) : std::string(); },
                     "the war battle screen's close button") &&
            road.Until([] {
                // The screen may be removed from the layer or kept there hidden; either counts as
                // closed.
                return !UiLayer::GetUiNode(AllianceWarBattleView::Name) ||
                       !Shown(UiLayer::GetUiNode(AllianceWarBattleView::Name));
            });
        // The release answered and handled (its push comes before the reply); then a request that must not
        // follow is no race.
        done = done && road.Until([&] { return sent.size() >= 2; }) && road.UntilAnswered();
        // Thirty more steps give a second release time to go out; the list would then hold three
        // names and fail the comparison below.
        for (int i = 0; done && i < 30; ++i) step();
        // The rival's state on the map is taken as one text at the very end, after the release and
        // the idle steps, so it shows what lasts.
        if (done) released = startuptest::WarTeam("war_enemy_1");
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(released, "0 900,900,900 10/20 ") << "the release's push: the rival free again";
    EXPECT_EQ(rival, "Rival 1");
    EXPECT_EQ(hp, std::to_string(testsupport::AllianceWarAnswers::HeroHp)) << "the rival's first hero at full HP";
    EXPECT_EQ(enemyHeroes, 3) << "the rival's three sample heroes";
    EXPECT_EQ(sent, (std::vector<std::string>{"alliance_war_lock_player", "alliance_war_unlock_player"}));
}

// The co-op page under the hall while it is shown.
GveView* CoopPage() {
    // The page is looked for under the hall's co-op panel, so it is null while another tab hides
    // that panel, even if the page itself has been built.
    engine::Node* hall = UiLayer::GetUiNode(AllianceView::Name);
    AllianceView* view = Shown(hall) ? hall->GetComponent<AllianceView>() : nullptr;
    engine::Node* panel = view ? view->GvePanel.Get() : nullptr;
    GveView* coop = Shown(panel) ? panel->GetComponentInChildren<GveView>() : nullptr;
    return coop && Shown(coop->GetNode()) ? coop : nullptr;
}

// The co-op page of the two alliances a player can join: the development server's sample alliance, grown past
// the sample map's unlock and fighting its window, and a young one (its show and join answered without power
// and without co-op data), which shows the lock with the map's thresholds.
struct CoopPageCase {
    // Serves as the case's printed form and as the end of the test's name, so it must be unique
    // and made of letters, digits or underscores.
    const char* alliance;
    bool young;
    // This and the next two are the exact texts the page must show; an empty one means that
    // nothing is expected in that place.
    const char* lock;
    const char* title;
    const char* countdown;
    // GoogleTest finds this function when it prints a parameter; without it a failure would show
    // the bytes of the structure.
    friend void PrintTo(const CoopPageCase& c, std::ostream* os) { *os << c.alliance; }
};

// The session fixture has no parameter of its own, so GoogleTest's parameter interface is added
// beside it.
class AllianceCoopPageRunTest : public startuptest::SessionServerRun,
                                public ::testing::WithParamInterface<CoopPageCase> {};

TEST_P(AllianceCoopPageRunTest, AJoinedPlayerOpensTheCoopPageInTheStateOfItsAlliancesCoop) {
    const CoopPageCase& c = GetParam();
    // The replies are replaced before the run starts, since the client asks for them on the way to
    // the hall.
    if (c.young) {
        const auto young = [](const testsupport::GameServer::Request& r) {
            // The id is used only if it is present and a text; otherwise an empty one goes into
            // the snapshot and no exception is thrown inside the server's reply.
            const auto id = r.parameters.find("player_id");
            return testsupport::AllianceAnswers::SnapshotMembers(
                testsupport::AllianceAnswers::SampleAllianceId, testsupport::AllianceAnswers::SampleAllianceName,
                id != r.parameters.end() && id->is_string() ? id->get<std::string>() : std::string());
        };
        // Both requests get the same answer. If just one were replaced, the other would bring the
        // grown alliance back and the page would not stay locked.
        server.Reply("show_alliance", young);
        server.Reply("join_alliance", young);
    }
    std::string failed, lock, title, countdown;
    bool fightShown = false, fightUsable = false;
    // Stays at -1 unless a countdown is shown. It is judged only for the fighting alliance, since
    // the young one has no window.
    int64_t left = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        // The title is the sign that the page is filled, as it is expected in both states; the
        // lock and the fight button each belong to just one of them.
        bool done = JoinTheSampleAlliance(road) &&
                    road.Tap([] { return HallTab(AllianceViewPageType::GvePanel); }, "the co-op tab") &&
                    road.Until([] { return CoopPage() && !ShownTextOf(CoopPage()->TitleText).empty(); });
        if (done) {
            // All readings are taken in one go while the page is shown. Closing the hall comes
            // last, because the reference must not be used after it.
            GveView& page = *CoopPage();
            lock = ShownTextOf(page.LockTip);
            title = ShownTextOf(page.TitleText);
            countdown = ShownTextOf(page.TimeDownTitleText);
            fightShown = Shown(page.FightPanel.Get());
            // An empty path means the button cannot be tapped, so this asks for more than the
            // panel being shown.
            fightUsable = !startuptest::PathOf(page.FightButton.Get()).empty();
            if (page.ShowTimeText.Get() && Shown(page.ShowTimeText->GetNode())) left = page.ShowTimeText->Seconds();
            UiManager::Instance()->CloseUi(AllianceView::Name);
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(lock, c.lock);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(countdown, c.countdown);
    EXPECT_EQ(fightShown, !c.young);
    EXPECT_EQ(fightUsable, !c.young);
    if (!c.young) {
        // A week is 604800 seconds and one hour of it has passed, which leaves 601200. The
        // tolerance of 600 seconds covers the time the run itself takes.
        EXPECT_NEAR(left, 7 * 24 * 3600 - 3600, 600) << "the window fights for a week from an hour ago";
    }
}

// The naming lambda ends the test names in "Young" and "Sample" instead of 0 and 1, so one case
// can be picked by name in a filter.
INSTANTIATE_TEST_SUITE_P(
    TwoAlliances, AllianceCoopPageRunTest,
    ::testing::Values(CoopPageCase{"Young", true, "Reach 100 member power or 1 titan stars to unlock the co-op.",
                                   "Alliance co-op", ""},
                      CoopPageCase{"Sample", false, "", "First march", "Fight ends in"}),
    [](const ::testing::TestParamInfo<CoopPageCase>& info) { return std::string(info.param.alliance); });

// A shown node's path under the co-op map, once the map is built and takes taps; empty otherwise.
std::string OnCoopMap(const std::string& relative) {
    // The manager, the map and its readiness for taps are asked anew at each call, as the map
    // comes and goes with its scene. A marker that exists before taps are taken gives an empty
    // path, so the driver does not tap too early.
    GveMapViewManager* manager = GveMapViewManager::Instance();
    GveMapView* map = manager ? manager->MapView() : nullptr;
    if (!map || !GveMapViewManager::CanClick()) return std::string();
    return startuptest::PathOf(map->GetNode()->Find(relative));
}

GveHudView* CoopHud() { return startuptest::ShownIn<GveHudView>(GveHudView::Name); }

GveStageDetailView* CoopDetail() { return startuptest::ShownIn<GveStageDetailView>(GveStageDetailView::Name); }

// From the city, its pop-ups closed: the sample alliance joined, its co-op page's fight button, until the map
// shows under its HUD.
bool IntoTheCoopMap(startuptest::CityDriver& road) {
    // Pop-ups are closed first so that none covers the HUD's alliance entry. The last wait asks
    // for the scene and the HUD together, because the steps that follow read the HUD at once.
    road.ClosePopups();
    return JoinTheSampleAlliance(road) &&
           road.Tap([] { return HallTab(AllianceViewPageType::GvePanel); }, "the co-op tab") &&
           road.Tap([] { return CoopPage() ? startuptest::PathOf(CoopPage()->FightButton.Get()) : ""; },
                    "the co-op fight button") &&
           road.Until([&road] { return road.engine.ActiveSceneName() == "Gve" && CoopHud(); });
}

// On the map: the first stage's marker, until its detail is locked for the player with its attack usable.
bool OpenTheFirstStage(startuptest::CityDriver& road) {
    // Two waits in a fixed order: the first makes sure the detail is open with its data, the
    // second reads the attack button through that detail.
    return road.Tap([] { return OnCoopMap("Province1/gve_a1"); }, "the first stage's marker") &&
           road.Until([] {
               return CoopDetail() && Shown(CoopDetail()->Content.Get()) && CoopDetail()->ModelView().DataReady();
           }) &&
           road.Until([] { return !startuptest::PathOf(CoopDetail()->AttackButton.Get()).empty(); });
}

// The detail's attack, until the co-op battle runs.
bool Attack(startuptest::CityDriver& road) {
    // The battle scene alone is not the end of the step; the detail must be gone too, so that a
    // later look for it cannot find the old one.
    return road.Tap([] { return CoopDetail() ? startuptest::PathOf(CoopDetail()->AttackButton.Get()) : ""; },
                    "the attack button") &&
           road.Until([&road] { return road.engine.ActiveSceneName() == "Battle" && !CoopDetail(); });
}

// The co-op result screen once the fight end's reply has come.
GveStageFightEndView* CoopFightEnd() {
    // The screen can be open before the reply has arrived. Null until ReturnBack is set keeps
    // callers from reading a result that is not settled yet.
    auto* end = startuptest::ShownIn<GveStageFightEndView>(GveStageFightEndView::Name);
    return end && end->ModelView().ReturnBack ? end : nullptr;
}

// What the result screen settles: "won|lost stage score".
std::string CoopFightEndText() {
    // To be called only after CoopFightEnd has given a screen, as it is not checked here. A fled
    // fight on the first stage reads "lost gve_a1 0".
    const GveStageFightEndModelView& end = CoopFightEnd()->ModelView();
    return (end.Win ? "won " : "lost ") + end.GveStageId + " " + std::to_string(end.Score);
}

// The result screen's close, until the map's HUD is back.
bool BackToTheCoopMap(startuptest::CityDriver& road) {
    // Waits for the map's scene, its HUD and the end of the result screen together, so that a
    // caller may read the HUD or tap the map directly afterwards.
    return road.Tap([] { return startuptest::ClosePath(GveStageFightEndView::Name); }, "the result screen's close") &&
           road.Until([&road] {
               return road.engine.ActiveSceneName() == "Gve" && CoopHud() &&
                      !Shown(UiLayer::GetUiNode(GveStageFightEndView::Name));
           });
}

// Through the sample and the development server: the fighting co-op page enters the co-op map with its HUD; a
// tap on the first stage opens its detail, locked for the player with his co-op team and energy; the attack
// starts the co-op battle; fleeing it ends the fight on the co-op result screen, whose close leads back to the map.
TEST_F(AllianceHallRunTest, AJoinedPlayerEntersTheCoopMapOpensAStageAndFightsItToItsEnd) {
    std::vector<std::string> sent;
    std::string failed, scene, score, stage, waves, energy, power, fightEnd;
    std::vector<std::string> notes;
    bool hud = false, attackUsable = false, backOnMap = false;
    int milestones = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        // Records the requests whose names hold "gve" from before the map is entered, so the list
        // at the end covers the whole way from the map's opening to the fight's end.
        auto sending = startuptest::RecordSentHolding(sent, "gve");
        startuptest::CityDriver road{engine, step};
        bool done = IntoTheCoopMap(road);
        if (done) {
            scene = engine.ActiveSceneName();
            GveHudView& view = *startuptest::ShownIn<GveHudView>(GveHudView::Name);
            // Despite its name this flag tells that the alliance hall is no longer shown; that the
            // HUD is there was already settled by the way in.
            hud = !Shown(UiLayer::GetUiNode(AllianceView::Name));
            score = ShownTextOf(view.CurrentNumberText);
            if (const GveBattleMessagePanel* panel = view.GveBattleMessagePanel.Get())
                for (const SimpleRecord& note : panel->DataList()) notes.push_back(note.RecordId);
            // Set to 0 only here, then each shown child adds one. The hidden items of the content
            // do not count as milestones.
            milestones = 0;
            if (engine::Node* content = view.GveScoreItemContent.Get())
                for (const engine::Node* item : content->Children()) milestones += Shown(item);
        }
        done = done && OpenTheFirstStage(road);
        if (done) {
            // The detail's texts are read before the attack, which closes it.
            stage = ShownTextOf(CoopDetail()->StageNameText);
            waves = ShownTextOf(CoopDetail()->WaveTipText);
            energy = ShownTextOf(CoopDetail()->EnergyNumberText);
            power = ShownTextOf(CoopDetail()->TeamPowerText);
            // No further look is needed: OpenTheFirstStage returns true only after the attack
            // button could be tapped.
            attackUsable = true;
        }
        // Fleeing takes two taps, the battle's quit button and the first button of the dialogue
        // that asks. The road then waits for the result screen with its reply, not merely for the
        // battle to end.
        done = done && Attack(road) &&
               road.Tap([] { return startuptest::PathUnder("BattleUiPage", "Quit"); }, "the battle's flee button") &&
               road.Tap(
                   [] {
                       auto* dialogue = startuptest::ShownIn<CommonDialogue>("CommonDialogue");
                       return dialogue ? startuptest::PathOf(dialogue->Button1.Get()) : std::string();
                   },
                   "the flee's confirm") &&
               road.Until([] { return CoopFightEnd(); });
        // Taken before the way back, because the result screen is closed there and its text would
        // be gone.
        if (done) fightEnd = CoopFightEndText();
        // The result screen's close leads back to the map's HUD.
        done = done && BackToTheCoopMap(road);
        // Set from the whole chain, so it also stays false when an earlier step failed and the
        // return was not tried.
        backOnMap = done;
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(scene, "Gve");
    EXPECT_TRUE(hud) << "the hall closes as the map opens";
    EXPECT_EQ(score, "40") << "a former member's score stays in the alliance's total";
    EXPECT_EQ(notes, (std::vector<std::string>{"n2", "n1"})) << "the latest notes first";
    EXPECT_EQ(milestones, 2) << "the sample season's two score milestones";
    EXPECT_EQ(stage, "Camp 1") << "the first stage of the outpost";
    EXPECT_EQ(waves, "Wave 1-1 of 1");
    EXPECT_EQ(energy, "1") << "the joined record's energy fell due at the join";
    EXPECT_FALSE(power.empty());
    EXPECT_NE(power, "???") << "the co-op team's slots are known";
    EXPECT_TRUE(attackUsable);
    EXPECT_EQ(fightEnd, "lost gve_a1 0") << "a fled fight earns nothing";
    EXPECT_TRUE(backOnMap);
    // The exact list shows that a fled fight is still ended with the server: the begin and the end
    // each appear once, after the lock of the stage.
    EXPECT_EQ(sent, (std::vector<std::string>{"save_gve_cutscene_state", "get_gve_stages", "gve_stage_lock",
                                              "gve_fight_begin", "gve_fight_end"}));
}

// A won fight: the sample team plays the first stage's battle by hand to its end; the fight end's reply settles
// the win and the server's push kills the stage on the map, scores the player and adds his note, which the map
// and its HUD show on the way back; the server answers the stage list as the fight left it.
TEST_F(AllianceHallRunTest, AWonCoopFightKillsItsStageOnTheMapAndScoresOnTheHud) {
    std::vector<std::string> sent, notes;
    std::string failed, fightEnd, scoreBefore, scoreAfter, player, title;
    // The flag for the health starts as true because a taken stage must show none; left untouched,
    // it fails its expectation.
    bool killed = false, killedOnMarker = false, titleAvatar = false, health = true;
    int32_t myScore = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "gve");
        startuptest::CityDriver road{engine, step};
        bool done = IntoTheCoopMap(road);
        // The total before the fight, taken from the same HUD text as the one after it, so the two
        // can be compared directly.
        if (done) scoreBefore = ShownTextOf(CoopHud()->CurrentNumberText);
        done = done && OpenTheFirstStage(road) && Attack(road);
        // The battle played by hand, each move the client's own search chooses.
        done = done && road.PlayUntil([] { return CoopFightEnd() != nullptr; });
        if (done) fightEnd = CoopFightEndText();
        // Back on the map the marker shows the stage taken, titled with the killer's avatar.
        done = done && BackToTheCoopMap(road) && road.Until([&] {
            // The marker is looked up again on every poll, since the map has just been opened anew
            // after the battle.
            GveMapViewManager* manager = GveMapViewManager::Instance();
            GveMapView* map = manager ? manager->MapView() : nullptr;
            engine::Node* marker = map ? map->GetNode()->Find("Province1/gve_a1") : nullptr;
            GvePlotView* plot = marker ? marker->GetComponent<GvePlotView>() : nullptr;
            if (!plot || !Shown(plot->TitlePanel.Get()) || !plot->TitleText) return false;
            // The three readings are taken together on each poll, so those of the last one belong
            // to the same picture. If the wait fails, the title last seen remains and is printed
            // with the expectation below.
            title = plot->TitleText->text;
            titleAvatar = Shown(plot->TitlePlayerInfoPanel.Get());
            health = Shown(plot->EnemyHpPanel.Get());
            return title == I18N::GetString("ui_occupied");
        });
        killedOnMarker = done;
        if (done) {
            // The player's id is kept for the request made after the run, when the client's data
            // is no longer asked.
            player = UserDataUpdateManager::UserDataInstance->Id;
            const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
            // The stage is checked in the alliance's data as well as on the marker: the first
            // shows that the push was applied, the second that it was drawn.
            const GveData* map = alliance ? alliance->FindGve(testsupport::GveMapAnswers::SampleMapId) : nullptr;
            const GveStageData* stage = map ? map->FindStage("gve_a1") : nullptr;
            killed = stage && stage->GveStageStatus == GveStageStatus::Killed;
            // Without an alliance the score is -1, which cannot be taken for a player who scored
            // nothing.
            myScore = alliance ? alliance->GetMemberScore(testsupport::GveMapAnswers::SampleMapId, player) : -1;
            scoreAfter = ShownTextOf(CoopHud()->CurrentNumberText);
            if (const GveBattleMessagePanel* panel = CoopHud()->GveBattleMessagePanel.Get())
                for (const SimpleRecord& note : panel->DataList()) notes.push_back(note.RecordId);
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(fightEnd, "won gve_a1 " + std::to_string(testsupport::GveMapAnswers::WinScore));
    EXPECT_TRUE(killedOnMarker) << title;
    EXPECT_TRUE(titleAvatar) << "the killer's avatar";
    EXPECT_FALSE(health) << "a taken stage shows no health";
    EXPECT_TRUE(killed);
    EXPECT_EQ(myScore, testsupport::GveMapAnswers::WinScore);
    EXPECT_EQ(scoreBefore, "40");
    // The total keeps its earlier 40 and grows by the same amount as the player's own score, so a
    // win counted twice or in place of the old total fails.
    EXPECT_EQ(scoreAfter, std::to_string(40 + testsupport::GveMapAnswers::WinScore)) << "the alliance's total";
    EXPECT_EQ(notes, (std::vector<std::string>{"n3", "n2", "n1"})) << "the fight's note first";
    EXPECT_EQ(sent, (std::vector<std::string>{"save_gve_cutscene_state", "get_gve_stages", "gve_stage_lock",
                                              "gve_fight_begin", "gve_fight_end"}));
    // The stage list answers the stage as the fight left it.
    testsupport::GameServer::Request list;
    // Asked of the server directly, without the client, so the answer depends on what the server
    // kept and not on what the client has in memory.
    list.name = "get_gve_stages";
    list.parameters = {{"player_id", player}};
    // The stages are taken from the second element of the answer. A missing list becomes an empty
    // object, and a stage missing from it reads as -1 below, which matches neither expected
    // status.
    const nlohmann::ordered_json stages = server.Answer(list).at(1).value("stages", nlohmann::ordered_json::object());
    EXPECT_EQ(stages.value("gve_a1", nlohmann::ordered_json::object()).value("status", -1), 3);
    // The second stage is still 0, so the win changed the stage that was fought and did not spread
    // to the next one.
    EXPECT_EQ(stages.value("gve_a2", nlohmann::ordered_json::object()).value("status", -1), 0);
}

// Two logins on one server: the join of the first is kept with the player, so the second logs in a member of
// the sample alliance, whose co-op map fights: its start pop-up shows once, marked on the server, and the world
// boss's announcement of the first login is not queued again.
TEST_F(AllianceHallRunTest, AJoinIsKeptForTheNextLoginWhichShowsTheCoopStartPopUpOnce) {
    std::vector<std::string> closed;
    std::string failed, member;
    bool popupShown = false, markKept = false;
    // The first login only joins the alliance. The assignment further down replaces this lambda
    // before the second login.
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const bool done = JoinTheSampleAlliance(road);
        failed = road.failed;
        return done ? 0 : 1;
    };
    // An assert, because the second login has nothing to show if the join was not kept.
    ASSERT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        // ClosePopups is not used here, as it would close the very pop-up the test waits for.
        // CloseUntil closes those that come before it and notes their names.
        bool done = road.CloseUntil([] { return startuptest::ShownScreen(GvePopupView::Name) != nullptr; }, closed);
        popupShown = done;
        member = UserDataUpdateManager::UserDataInstance->AllianceId;
        const std::string id = UserDataUpdateManager::UserDataInstance->Id;
        // The mark reaches the store some steps after the pop-up is shown, so the stored record is
        // read again until it holds it. A level missing from the record falls back to an empty
        // object and finally to false.
        done = done && road.Until([&] {
            const std::optional<nlohmann::ordered_json> player = store->Load(id);
            markKept = player && player->value("gve_player_datas", nlohmann::ordered_json::object())
                                     .value(testsupport::GveMapAnswers::SampleMapId, nlohmann::ordered_json::object())
                                     .value("force_pop_state", false);
            return markKept;
        });
        failed = road.failed;
        return done ? 0 : 1;
    };
    // Fresh streams keep the first login's output out of the second one's failure message.
    std::ostringstream secondOut, secondErr;
    EXPECT_EQ(app::RunStartup(options, secondOut, secondErr), 0) << failed << "\n" << secondOut.str() << secondErr.str();
    EXPECT_EQ(member, testsupport::AllianceAnswers::SampleAllianceId);
    EXPECT_TRUE(popupShown);
    EXPECT_TRUE(markKept) << "the pop-up's mark is kept with the player";
    // The closed names cover the pop-ups that came before the start pop-up in the second login,
    // which is where a repeated announcement would be found.
    EXPECT_EQ(std::count(closed.begin(), closed.end(), "WorldBossPopView"), 0) << "announced at the first login";
    size_t marks = 0;
    // The server's list covers both logins, so a total of one also rules out a mark sent during
    // the first. Each matching name adds one, as true counts as 1.
    for (const testsupport::GameServer::Request& request : server.Requests())
        marks += request.name == "save_gve_force_pop_state";
    EXPECT_EQ(marks, 1u) << "the pop-up is marked when it shows, at the second login only";
}

}  // namespace
