// The season-event model views over a design table and a player built in the test: the entry, HUD, content
// and frame fields after each phase change, their change events counted, and the ids forgotten on disable.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/events/EventCommands.h"
#include "features/events/hub/tests/EventHubFixture.h"
#include "features/events/seasonevent/SeasonEventEntryModelView.h"
#include "features/events/seasonevent/SeasonEventHudModelView.h"
#include "features/events/seasonevent/SeasonEventPopupItemModelView.h"
#include "features/events/seasonevent/SeasonEventPopupModelView.h"
#include "foundation/I18N.h"
#include "gamedata/units/GdsHero.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace season_event_model_views_test {

namespace {

using eventhub_test::kNow;
using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;

// One entry of a scheduled list. The key names the field that carries the value, as it differs
// between the lists: "summon", "ad_info" or "hero".
Json Scheduled(int64_t start, int64_t end, const char* key, const std::string& value) {
    return Json{{"start_time", start}, {"end_time", end}, {key, value}};
}

// Event "se" previewed from kNow - 100, fighting [kNow + 100, kNow + 200), shown until kNow + 300, with one
// drop-limited item due at kNow + 10; its summon pool and previewed hero change exactly at kNow and its advert
// ends then. Event "later" opens far ahead, so the player never holds it.
class SeasonEventModelViewsTest : public ::testing::Test {
protected:
    // The player is built after the design table is loaded, and the static player and server clock
    // are set last, since the model views read both from UserDataUpdateManager.
    void SetUp() override {
        RegisterEventCommands();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>&,
                                                AbstractCommand::ResponseCallback) { ++requests; };
        // Passes every executed command on to the listeners. Without this link a tick would change
        // the player state and no model view would hear of it.
        routing_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(&AnyDataChangeListener::CommandExecuteSuccess);
        AnyDataChangeListener::EnterGameBefore = true;
        // Holds the five labels that the content test compares, one per countdown phase and one
        // per go-to target.
        testsupport::LoadLanguage(
            {"ui_seasonevent_start_cd=Starts in\nui_seasonevent_end_cd=Ends in\n"
             "ui_seasonevent_disappear_cd=Gone in\nui_go_expedition_map=To the map\n"
             "ui_go_exchange_shop=To the shop\n"});

        Json se = testsupport::SeasonEventRow("se", {kNow - 100, kNow + 100, kNow + 200, kNow + 300});
        se["notice_popup"] = "SeasonEvent/Notice";
        se["event_popup"] = "SeasonEvent/Event";
        se["exchange_shop"] = "shop1";
        se["event_draw"] = "d1";
        se["hopscotch"] = "hop1";
        se["sp_list"] = Texts{"sp1", "sp2"};
        // The two entries meet at kNow, so a lookup at that instant shows which side of a boundary
        // belongs to an entry.
        se["scheduled_summon"] = {Scheduled(kNow - 50, kNow, "summon", "pool_old"),
                                  Scheduled(kNow, kNow + 500, "summon", "pool_new")};
        // Json::array keeps a list of one element a list; bare braces around a single JSON value
        // may yield the value itself.
        se["scheduled_ad_info"] = Json::array({Scheduled(kNow - 50, kNow, "ad_info", "ad_old")});
        se["scheduled_preview_hero"] = {Scheduled(kNow - 50, kNow, "hero", "h_old"),
                                        Scheduled(kNow, kNow + 500, "hero", "h1")};
        se["extra_limit"] = Json::array({testsupport::ItemLimitRow("i1", 5, 100)});
        data.Add("SeasonEvent", se);
        data.Add("SeasonEvent",
                 testsupport::SeasonEventRow("later", {kNow + 5000, kNow + 5100, kNow + 5200, kNow + 5300}));
        data.Add("ExchangeShop", eventhub_test::ExchangeShopRow("shop1", ""));
        data.Add("EventDraw", eventhub_test::DrawRow("d1"));
        data.AddHeroBasics();
        // "h1" gets a hero row because the content resolves the previewed hero to its record;
        // "h_old" has none and is not expected to be looked up.
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("h1", 3, "1"));
        data.Load();

        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": )" + std::to_string(kNow) + "}");
        // Gives the player "se", whose view began at kNow - 100, together with its server record,
        // which the next line needs.
        user->InitSeasonEvent();
        // By the design row the counter would first fall due at kNow + 200, fight start plus
        // period. Bringing it forward lets a refresh happen during the preview, apart from any
        // phase change.
        user->ServerSeasonEvents->at("se").ItemNumRefreshInfo->at("i1").Time = kNow + 10;
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = kNow;
    }
    void TearDown() override {
        // The subscription is released before the static event it belongs to is reset.
        routing_.Reset();
        AnyDataChangeListener::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        ModelViewBase::ResetStaticFields();
        I18N::ResetStaticFields();
    }

    // The player-state tick at t, with the server clock there too.
    void Tick(int64_t t) {
        // The clock goes first: Update raises change events, and the handlers from Count recompute
        // at once, reading this time.
        UserDataUpdateManager::Time = t;
        user->Update(t);
    }
    // Counts the model view's change events, recomputing on each as the bound view would.
    template <class M>
    void Count(M& model, int& changes) {
        // The handler keeps references to both arguments, so the model view and the counter must
        // live as long as events can arrive.
        model.DataChangeEvent.Add([&model, &changes] {
            ++changes;
            // Refills the fields, which is why tests that use Count can read them directly after
            // SetId or a tick.
            model.UpdateInternalData();
        });
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    int requests = 0;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription routing_;
};

}  // namespace

TEST_F(SeasonEventModelViewsTest, AnEntryAnnouncesEveryIdAndForgetsItWithoutANotice) {
    SeasonEventEntryModelView entry;
    int changes = 0;
    Count(entry, changes);
    entry.Activate();
    EXPECT_EQ(changes, 0) << "not ready without an id";
    entry.SetId("se");
    entry.SetId("se");
    EXPECT_EQ(changes, 2) << "an unchanged id is announced too";
    EXPECT_EQ(entry.Status, EventStatus::InPreview);
    EXPECT_EQ(std::make_tuple(entry.FightTimeStart, entry.FightTimeEnd, entry.ViewTimeEnd),
              std::make_tuple(kNow + 100, kNow + 200, kNow + 300));
    EXPECT_EQ(entry.UserData(), user);

    Tick(kNow + 150);
    // The tick alone raised no change here: the total of 3 is made up of the three SetId calls,
    // and the new phase is read when the id is set again.
    entry.SetId("se");
    EXPECT_EQ(entry.Status, EventStatus::InProgressing);
    entry.Deactivate();
    EXPECT_EQ(changes, 3);
    // Deactivating empties the id without an event, so the count stays at 3 and the entry is no
    // longer ready.
    EXPECT_TRUE(entry.Id().empty());
    EXPECT_FALSE(entry.DataReady());
}

TEST_F(SeasonEventModelViewsTest, TheHudListsThePlayersEventsOnTheKindsItListensTo) {
    SeasonEventHudModelView hud;
    int changes = 0;
    Count(hud, changes);
    // The kinds are chosen before Activate, so they are in place when listening begins.
    hud.SetListenToUserDataCommandTypeEnumHashSet({UserDataChangeTypeEnum::SeasonEventChange});
    hud.Activate();
    ASSERT_EQ(hud.SeasonEventList.size(), 1u);
    EXPECT_EQ(hud.SeasonEventList[0].Id, "se");
    // Activation may raise events of its own, so later counts are taken relative to this value.
    const int before = changes;

    Tick(kNow + 150);  // a refresh, then the phase change
    // The tick runs one phase change and two refreshes, moving the counter from kNow + 10 over
    // kNow + 110 to kNow + 210; the HUD hears one change.
    EXPECT_EQ(changes, before + 1) << "the counter refresh raises no change kind";
    EXPECT_EQ(hud.SeasonEventList[0].Status, EventStatus::InProgressing);
    hud.Deactivate();
    // Brings another phase change, to the pre-end, which the deactivated HUD must not count.
    Tick(kNow + 250);
    EXPECT_EQ(changes, before + 1);
}

// The content after each phase change: its labels and countdown by phase, the drop window, and the links.
TEST_F(SeasonEventModelViewsTest, TheContentFollowsThePhaseOfTheEvent) {
    SeasonEventPopupItemModelView content;
    EXPECT_TRUE(content.SpHeroList.empty());
    int changes = 0;
    Count(content, changes);
    content.Activate();
    struct Case {
        int64_t time;
        EventStatus status;
        std::string countDown, goTo;
        int64_t left;
    };
    // The time left runs to the next boundary of the phase: fight start in the preview (100),
    // fight end in the fight (200 - 150 = 50), view end in the pre-end (300 - 260 = 40). Without a
    // window it is 0. The times ascend because the cases share one player.
    const std::vector<Case> cases = {
        {kNow, EventStatus::InPreview, "Starts in", "", 100},
        {kNow + 150, EventStatus::InProgressing, "Ends in", "To the map", 50},
        {kNow + 260, EventStatus::InPreEnd, "Gone in", "To the shop", 40},
        {kNow + 400, EventStatus::NotBegin, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time - kNow);
        Tick(c.time);
        content.SetId("se");
        EXPECT_EQ(content.Status, c.status);
        EXPECT_EQ(content.CountDownTimeKeyText, c.countDown);
        EXPECT_EQ(content.GotoEventKeyText, c.goTo);
        EXPECT_EQ(content.LeftTime, c.left);
        if (c.status != EventStatus::NotBegin) {
            // Measured to the fight end in each phase, so it turns negative in the pre-end: 200 -
            // 260 = -60. The closed event is left out because its window is zeroed.
            EXPECT_EQ(content.SpecialDropLeftTime, kNow + 200 - c.time);
        }
    }

    // The links at kNow: what ends exactly now is out of schedule, what starts now is in.
    UserDataUpdateManager::Time = kNow;
    // Just the server clock went back; the player's event remains closed from the last case. The
    // links are still filled, so they depend on the schedules and this clock, not on the phase.
    content.SetId("se");
    EXPECT_EQ(content.Summon, std::optional<std::string>("pool_new"));
    EXPECT_EQ(content.AdInfo, std::nullopt);
    EXPECT_EQ(content.PreviewHeroId, std::optional<std::string>("h1"));
    ASSERT_NE(content.GdsPreviewHero, nullptr);
    EXPECT_EQ(content.GdsPreviewHero->Id, "h1");
    EXPECT_EQ(content.ExchangeShopId, "shop1");
    EXPECT_EQ(content.ExchangeShopLeftTime, 100000);
    EXPECT_EQ(content.EventDrawId, "d1");
    EXPECT_TRUE(content.EventDrawIsInTimeLimit);
    EXPECT_EQ(content.EventDrawLeftTime, 100);
    EXPECT_EQ(content.SpHeroList, (Texts{"sp1", "sp2"}));

    // After the draw's only window the first one still gives the countdown; the hero preview has ended.
    UserDataUpdateManager::Time = kNow + 500;
    content.SetId("se");
    EXPECT_FALSE(content.EventDrawIsInTimeLimit);
    // The draw's window ends at kNow + 100, so 100 - 500 = -400: the value is not clamped at zero,
    // and EventDrawIsInTimeLimit is what tells an ended draw from a running one.
    EXPECT_EQ(content.EventDrawLeftTime, -400);
    EXPECT_EQ(content.PreviewHeroId, std::nullopt);
    EXPECT_EQ(content.GdsPreviewHero, nullptr);
    EXPECT_EQ(content.Summon, std::nullopt);
    UserDataUpdateManager::Time = kNow + 200000;  // after the shop's only window
    content.SetId("se");
    EXPECT_EQ(content.ExchangeShopLeftTime, -100000);
    EXPECT_EQ(requests, 0);
}

TEST_F(SeasonEventModelViewsTest, TheContentAnnouncesACounterRefreshOnlyWhileActive) {
    SeasonEventPopupItemModelView content;
    int changes = 0;
    Count(content, changes);
    content.Activate();
    content.SetId("se");
    // The one event comes from SetId; activating without an id raised none.
    ASSERT_EQ(changes, 1);

    Tick(kNow + 10);  // the counter falls due
    EXPECT_EQ(changes, 2);
    Tick(kNow + 110);  // a phase change and a second refresh
    // Two commands run in this tick, yet the content announces one change.
    EXPECT_EQ(changes, 3);

    content.Deactivate();
    EXPECT_TRUE(content.Id().empty());
    Tick(kNow + 210);
    EXPECT_EQ(changes, 3);
    // The counter goes on in the player state without a listener: 10, 110, 210 and then 310, since
    // a counter due exactly at the tick is refreshed.
    EXPECT_EQ(user->ServerSeasonEvents->at("se").ItemNumRefreshInfo->at("i1").Time, kNow + 310);
}

TEST_F(SeasonEventModelViewsTest, TheFrameRecomputesWhenAnEventChangesPhase) {
    SeasonEventPopupModelView frame;
    int changes = 0;
    Count(frame, changes);
    frame.Activate();
    // Set before the id, because SetId triggers the recomputation and the popup path depends on
    // this value.
    frame.EventEnum = EventEntryEnum::Event;
    frame.SetId("se");
    ASSERT_EQ(changes, 1);
    EXPECT_EQ(frame.Status, EventStatus::InPreview);
    EXPECT_EQ(frame.PopupItemPath, "SeasonEvent/Event");
    EXPECT_EQ(std::make_tuple(frame.ExchangeShopId, frame.EventDrawId, frame.HopscotchId, frame.SeasonEventId),
              std::make_tuple(std::string("shop1"), std::string("d1"), std::string("hop1"), std::string("se")));
    EXPECT_EQ(frame.Summon, std::optional<std::string>("pool_new"));

    // A plain assignment that raises nothing; the path switches to the notice popup at the next
    // recomputation, which the phase change below brings.
    frame.EventEnum = EventEntryEnum::Notice;
    Tick(kNow + 10);  // a counter refresh only
    // Unlike the content, the frame does not react to a counter refresh.
    EXPECT_EQ(changes, 1);
    Tick(kNow + 150);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(frame.Status, EventStatus::InProgressing);
    EXPECT_EQ(frame.PopupItemPath, "SeasonEvent/Notice");

    frame.Deactivate();
    EXPECT_TRUE(frame.Id().empty());
    Tick(kNow + 250);
    EXPECT_EQ(changes, 2);
}

// An id the player does not hold reads as not begun with an all-zero window, logged once per model view; a
// design record the table lacks leaves the design fields empty.
TEST_F(SeasonEventModelViewsTest, AnEventThePlayerDoesNotHoldReadsAsNotBegun) {
    testsupport::LogCapture log;
    SeasonEventPopupItemModelView content;
    SeasonEventPopupModelView frame;
    SeasonEventEntryModelView entry;
    // No handler recomputes here, so UpdateInternalData is called by hand. The second round
    // repeats each lookup to show that the warning is not repeated.
    for (int i = 0; i < 2; ++i) {
        content.SetId("later");
        content.UpdateInternalData();
        frame.SetId("later");
        frame.UpdateInternalData();
        entry.SetId("later");
        entry.UpdateInternalData();
    }
    EXPECT_EQ(content.Status, EventStatus::NotBegin);
    EXPECT_EQ(std::make_tuple(content.LeftTime, content.CountDownTimeKeyText),
              std::make_tuple(int64_t{0}, std::string()));
    // The fight end of the zero window minus the clock: 0 - kNow.
    EXPECT_EQ(content.SpecialDropLeftTime, -kNow) << "the zero window";
    EXPECT_EQ(frame.Status, EventStatus::NotBegin);
    // Phase and window come from the player, the links and paths from the design table, so an
    // event the player lacks still fills the latter.
    EXPECT_EQ(frame.SeasonEventId, "later") << "the design record is still read";
    EXPECT_EQ(std::make_tuple(entry.Status, entry.FightTimeStart, entry.ViewTimeEnd),
              std::make_tuple(EventStatus::NotBegin, int64_t{0}, int64_t{0}));
    // Three model views over two rounds make six failed lookups but three warnings.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains("SeasonEventPopupItemModelView: the player holds no season event later"));

    // With neither a player event nor a design row, the fields left from "later" have to be
    // emptied, not kept.
    frame.SetId("gone");
    frame.UpdateInternalData();
    EXPECT_EQ(frame.Status, EventStatus::NotBegin);
    EXPECT_TRUE(frame.PopupItemPath.empty());
    EXPECT_TRUE(frame.SeasonEventId.empty());
    EXPECT_TRUE(log.Contains("SeasonEventPopupModelView: no season event record gone"));
}

}  // namespace season_event_model_views_test
