// The recent-activity screen on its sample templates against the loopback game server: the paging (first page,
// next pages at the bottom, the end of the log, no request while one is outstanding, a fresh start after
// reopening), the cards' two sides and the elapsed-time texts.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/profile/RecentActivityItemView.h"
#include "features/profile/RecentActivityView.h"
#include "features/profile/tests/ProfileScreenFixture.h"
#include "foundation/Utility.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "platform/engine/ui/ScrollRect.h"
#include "testsupport/GameServer.h"
#include "ui/widgets/UiYield.h"

namespace recent_activity_view_test {

namespace {

using namespace std::chrono_literals;
using profile_test::Json;
using profile_test::Names;
using Server = testsupport::GameServer;

// 2023-11-14 22:13:20 UTC.
constexpr int64_t kServerNow = 1700000000;

// The id does double duty: Record("r1") gets the action "act_r1", which the texts loaded in SetUp
// turn into "One". The default time lies ten seconds before the server's now, so such a card reads
// "now", and the gain holds a single reward, five of "p-food".
Json Record(const std::string& id, int64_t time = kServerNow - 10) {
    return Json{{"id", id},
                {"action", "act_" + id},
                {"time", time},
                {"gain", {{"I18n", "gain"}, {"yield_result", Json::array({Json::array({"u", {"p-food", 5}})})}}}};
}

// A test fills pages, then opens the screen with Show() and moves on with Scroll(). What came of
// it is read from two sides: RecordIds() gives what the server was asked for, Cards() what the
// list shows.
class RecentActivityViewTest : public profile_test::ProfileScreenFixture {
protected:
    void SetUp() override {
        ProfileScreenFixture::SetUp();
        // The player's update_time and the static Time name the same instant, so the ages on the
        // cards count from kServerNow rather than from the machine's clock.
        UsePlayer(Json{{"update_time", kServerNow}});
        UserDataUpdateManager::Time = kServerNow;
        testsupport::LoadLanguage({texts + "gain=Gained\nspent=Spent\nact_r1=One\nact_r2=Two\nact_r3=Three\n"});
        // Each request is answered with the next scripted page; once they run out, with an empty page.
        server.Reply("get_recent_records", [this](const Server::Request&) {
            // The index counts the requests of the whole test, not those of one opening, so a
            // reopened screen goes on with the next scripted page. The handler reads pages when a
            // request arrives, which lets a test append pages midway.
            const size_t at = answered++;
            return Json{{"records", at < pages.size() ? pages[at] : Json::array()}};
        });
    }

    // Settles and steps frames after opening, because the tests read the cards and the wait sign
    // straight from the returned view.
    RecentActivityView* Show() {
        auto* view = Open<RecentActivityView>(RecentActivityView::Name);
        Settle();
        h.StepFrames(3);
        return view;
    }
    // Drags the list to its bottom; a list whose content fits reports the change without moving.
    void Scroll(RecentActivityView* view) {
        engine::ScrollRect* scroll = view->ScrollRectTran.Get();
        scroll->SetVerticalNormalizedPosition(0);
        scroll->onValueChanged.Invoke(scroll->NormalizedPosition());
        Settle();
        h.StepFrames(3);
    }
    // One entry for each request sent, in order, so the list checks the number of requests as well
    // as their record ids. The first page is asked for with an empty id. A request without
    // "record_id" makes at() throw and fails the test.
    Names RecordIds() {
        Names ids;
        for (const Json& p : Sent("get_recent_records")) ids.push_back(p.at("record_id").get<std::string>());
        return ids;
    }
    // The records of the cards under the list, in their order.
    static Names Cards(RecentActivityView* view) {
        Names ids;
        engine::Node* content = view->ItemContent.Get();
        // A missing content node gives an empty list, and children without a card or without data
        // are passed over.
        for (size_t i = 0; content && i < content->ChildCount(); ++i)
            if (auto* card = content->Child(i)->GetComponent<RecentActivityItemView>(); card && card->Data())
                ids.push_back(card->Data()->Id);
        return ids;
    }

    // Scripted answers, one array of records for each request; an index past the end counts as an
    // empty page.
    std::vector<Json> pages;
    size_t answered = 0;
};

// No page is scripted, so the very first answer is already the empty one that ends the log.
TEST_F(RecentActivityViewTest, AnEmptyFirstPageShowsTheNoticeAndNeverAsksAgain) {
    RecentActivityView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view->NoThingsHaveShow.Get()));
    EXPECT_FALSE(Shown(view->WaitReturn.Get()));
    Scroll(view);
    // The expected value is a list of one empty string, not an empty list: the opening asked once,
    // and reaching the bottom added no second request.
    EXPECT_EQ(RecordIds(), Names{""});
    EXPECT_TRUE(view->HaveShowAllThings());
}

TEST_F(RecentActivityViewTest, PagesFollowTheLastRecordUntilAnEmptyPage) {
    // The first request gets r1 and r2, the second r3, and the third runs past the script and gets
    // an empty page.
    pages = {Json::array({Record("r1"), Record("r2")}), Json::array({Record("r3")})};
    RecentActivityView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Cards(view), (Names{"r1", "r2"}));
    EXPECT_FALSE(Shown(view->NoThingsHaveShow.Get()));
    EXPECT_FALSE(Shown(view->WaitReturn.Get())) << "the cards are laid out";
    Scroll(view);
    EXPECT_EQ(Cards(view), (Names{"r1", "r2", "r3"})) << "earlier pages stay above";
    Scroll(view);
    // The scroll before this one fetched the empty page; this one must send nothing, which the
    // three ids below confirm.
    Scroll(view);
    // Each request names the last record received so far: "" brings r1 and r2, "r2" brings r3, and
    // "r3" brings the empty page.
    EXPECT_EQ(RecordIds(), (Names{"", "r2", "r3"}));
    EXPECT_EQ(Cards(view), (Names{"r1", "r2", "r3"}));
    EXPECT_EQ(view->Num(), 3);

    // Closing destroys the cards; the next opening starts from the first page.
    view->CloseMethod();
    h.StepFrames(3);
    // Three requests are answered by now but only two pages are scripted. This filler takes index
    // 2, so that the page pushed next lands at index 3, the one the reopened screen's first
    // request reads.
    pages.push_back(Json::array());
    pages.push_back(Json::array({Record("r1")}));
    view = Show();
    EXPECT_EQ(Cards(view), Names{"r1"});
    const Names ids = RecordIds();
    // Guards the access to ids[3]. The check asks for at least four, so a further request by the
    // reopened screen would not fail it.
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(ids[3], "") << "the first page again";
}

// Paging also ends when a page's last record is the one the request named. The second request
// sends "r2" and the answer ends on r2 again, so the whole page is dropped, including r9, which
// was not shown before.
TEST_F(RecentActivityViewTest, APageEndingOnTheLastRecordEndsThePagingWithoutCards) {
    pages = {Json::array({Record("r1"), Record("r2")}), Json::array({Record("r9"), Record("r2")})};
    RecentActivityView* view = Show();
    Scroll(view);
    EXPECT_EQ(Cards(view), (Names{"r1", "r2"}));
    EXPECT_TRUE(view->HaveShowAllThings());
    EXPECT_FALSE(Shown(view->WaitReturn.Get()));
    Scroll(view);
    // The last scroll added no third id, so a repeated last record stops the paging just as an
    // empty page does.
    EXPECT_EQ(RecordIds(), (Names{"", "r2"}));
}

TEST_F(RecentActivityViewTest, NoPageIsAskedForWhileOneIsOutstanding) {
    pages = {Json::array({Record("r1")}), Json::array({Record("r2")})};
    // The first page has to get through, because the request to be held is the one that continues
    // from r1.
    server.AddFault(Server::Fault(Server::FaultKind::Hold, 2, "get_recent_records"));
    RecentActivityView* view = Show();
    // The event is raised directly instead of through Scroll(), which would also settle; here the
    // test has to look at the screen between the request and its answer.
    view->ScrollRectTran.Get()->onValueChanged.Invoke({0, 0});
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    EXPECT_TRUE(Shown(view->WaitReturn.Get()));
    // Two more arrivals at the bottom while the answer is held. Without the view's guard each
    // would send "r1" again, and the ids checked at the end would be longer than two.
    view->ScrollRectTran.Get()->onValueChanged.Invoke({0, 0});
    view->ScrollRectTran.Get()->onValueChanged.Invoke({0, 0});
    h.StepFrames(3);
    server.ReleaseHeld();
    Settle();
    h.StepFrames(3);
    EXPECT_EQ(RecordIds(), (Names{"", "r1"}));
    EXPECT_EQ(Cards(view), (Names{"r1", "r2"}));
}

TEST_F(RecentActivityViewTest, TheElapsedTimeShowsNowAUnitAgoOrTheLocalDate) {
    // One hour east of UTC, so that a date printed in UTC would differ from the expected local
    // one.
    h.Clock().SetUtcOffsetSeconds(3600);
    // The clock belongs to the harness, so the shared pointer gets a deleter that does nothing; an
    // ordinary one would delete an object it does not own.
    Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
    struct Case {
        int64_t elapsed;
        std::string text;
    };
    // The cases sit on the limits. Up to 60 seconds reads "now", and 61 gives one whole minute.
    // 7300 seconds hold two whole hours. 86400 is still "1d ago", while one second more gives the
    // date: 22:13:19 UTC the day before, which is 23:13:19 with the offset.
    for (const Case& c : {Case{0, "now"}, Case{60, "now"}, Case{61, "1m ago"}, Case{7300, "2h ago"},
                          Case{86400, "1d ago"}, Case{86401, "2023-11-13 23:13:19"}})
        EXPECT_EQ(RecentActivityItemView::GetTimeText(kServerNow - c.elapsed), c.text) << c.elapsed;
    // The static clock would otherwise keep pointing at the harness's clock after this test.
    Foundation::Utility::SetClock(nullptr);
}

TEST_F(RecentActivityViewTest, ACardShowsNothingGainedBesideWhatWasSpent) {
    // Names four kinds of cost in four separate lists; the card is expected to merge them into one
    // row of cells.
    const Json spent = {{"I18n", "spent"},
                        {"yield_result", Json::array({Json::array({"u", {"p-gem", 20}})})},
                        {"heroes", Json::array({{{"id", "hero_a"}, {"level", 3}}})},
                        {"troops", Json::array({{{"id", "troop_a"}, {"level", 2}}})},
                        {"equipments", Json::array({"w5"})}};
    // Four records for the different pairings: a cost with an empty gain, neither side, a gain
    // alone, and a gain that can be read only in part.
    pages = {Json::array({
        Json{{"id", "both"}, {"action", "act_r1"}, {"time", kServerNow}, {"gain", {{"I18n", "gain"}}},
             {"consume", spent}},
        Json{{"id", "neither"}, {"action", "act_r2"}, {"time", kServerNow}},
        Record("gained"),
        // A reward list that does not read: only the hero shows.
        Json{{"id", "broken"}, {"action", "act_r3"}, {"time", kServerNow},
             {"gain", {{"I18n", "gain"}, {"yield_result", Json::array({Json::array({"zz", {"x", 1}})})},
                       {"heroes", Json::array({{{"id", "hero_a"}}})}}}},
    })};
    RecentActivityView* view = Show();
    // An assertion rather than an expectation, because card(0) to card(3) below are used without
    // null checks.
    ASSERT_EQ(Cards(view), (Names{"both", "neither", "gained", "broken"}));
    engine::Node* content = view->ItemContent.Get();
    auto card = [&](size_t i) { return content->Child(i)->GetComponent<RecentActivityItemView>(); };
    auto cells = [](const engine::Ref<UiYield>& list) {
        return list.Get()->Content.Get()->ChildCount();
    };

    RecentActivityItemView* both = card(0);
    EXPECT_EQ(both->TopChangePosText.Get()->text, "One");
    // The gain has a label but no rewards, so the notice takes its place and the label "Gained"
    // stays hidden.
    EXPECT_TRUE(Shown(both->NoThing.Get()));
    EXPECT_FALSE(Shown(both->ChangeTypeText.Get()->GetNode()));
    EXPECT_TRUE(Shown(both->BottomNode.Get()));
    EXPECT_EQ(both->BottomChangeTypeText.Get()->text, "Spent");
    EXPECT_EQ(cells(both->BottomUiYield), 4u) << "gems, and one hero, troop and equipment";
    const auto& items = both->Data()->Consume.YieldResult->Items;
    ASSERT_EQ(items.size(), 4u);
    // Starts at 1 because item 0 is the gems with their own amount. The others count as one piece
    // each: the hero's level 3 must not end up as its value.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(items[i]->Value, 1) << items[i]->Id.value_or("");
    EXPECT_EQ(items[1]->Id, "h-hero_a");
    EXPECT_EQ(items[2]->Id, "t-troop_a");
    EXPECT_EQ(items[3]->Id, "e-w5");

    RecentActivityItemView* neither = card(1);
    EXPECT_TRUE(Shown(neither->NoThing.Get()));
    // The reward list's node stays active beside the notice; only the label goes.
    EXPECT_TRUE(Shown(neither->UiYield.Get()->GetNode()));
    EXPECT_FALSE(Shown(neither->ChangeTypeText.Get()->GetNode()));
    // A record without "consume" hides the whole lower half.
    EXPECT_FALSE(Shown(neither->BottomNode.Get()));

    RecentActivityItemView* gained = card(2);
    EXPECT_FALSE(Shown(gained->NoThing.Get()));
    EXPECT_EQ(gained->ChangeTypeText.Get()->text, "Gained");
    EXPECT_EQ(cells(gained->UiYield), 1u);
    EXPECT_FALSE(Shown(gained->BottomNode.Get()));
    EXPECT_EQ(gained->ChangeTimeText.Get()->text, "now");

    RecentActivityItemView* broken = card(3);
    // The unreadable "zz" entry costs only the reward list: the record still becomes a card, and
    // its hero fills the one cell.
    EXPECT_EQ(cells(broken->UiYield), 1u);
    EXPECT_EQ(broken->TopChangePosText.Get()->text, "Three");
    EXPECT_FALSE(Shown(view->WaitReturn.Get()));
}

}  // namespace

}  // namespace recent_activity_view_test
