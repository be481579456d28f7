/*
 * Exercises UserDataUpdateManager through its static fields, its installable Hooks and a live
 * instance: parsing a player, finding a season's furthest province, resetting, ticking and
 * reacting to notices. The tests write the statics directly and read them back, so they share
 * process-wide state that the fixture clears after each one. The two tests that create an instance
 * install their hooks before CreateInstance and drive it through an EngineHarness.
 */
#include "net/UserDataUpdateManager.h"

#include <gtest/gtest.h>

#include "foundation/StaticResetRegistry.h"
#include "net/NetResets.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"

namespace {

using Holder = UserDataUpdateManager;

class UserDataUpdateManagerTest : public ::testing::Test {
protected:
    // Statics and hooks outlive a single test. The hooks hold lambdas that capture a test's locals
    // by reference, and those locals are gone once the body returns, so a hook left in place would
    // dangle in the next test.
    void TearDown() override {
        Holder::ResetStaticFields();
        Holder::Hooks::Tick = nullptr;
        Holder::Hooks::SubscribeLanguageChanged = nullptr;
        Holder::Hooks::ForcePostDataChange = nullptr;
        Holder::Hooks::SubscribeAnyDataChange = nullptr;
        Holder::Hooks::LastAlliancePostTime = nullptr;
    }
};

}  // namespace

TEST_F(UserDataUpdateManagerTest, AFailedLoadLeavesThePreviousPlayer) {
    Holder::UserDataInstance = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 3})");
    // The first text has a string where the level belongs. The second level is 2^32 + 7, which
    // would turn into a plausible 7 if it were cut to 32 bits.
    for (const char* bad : {R"({"id": "p2", "level": "x"})", R"({"id": "p2", "level": 4294967303})"}) {
        SCOPED_TRACE(bad);
        // The right-hand side throws before the assignment happens, so the old pointer stays in
        // place.
        EXPECT_THROW(Holder::UserDataInstance = UserData::GetUserDataFromJson(bad), record_json::JsonReadError);
        ASSERT_TRUE(Holder::UserDataInstance);
        EXPECT_EQ(Holder::UserDataInstance->Id, "p1");
        EXPECT_EQ(Holder::UserDataInstance->Level, 3);
    }
}

TEST_F(UserDataUpdateManagerTest, TheSeasonsFurthestProvinceFollowsTheStartTime) {
    EXPECT_EQ(Holder::GetSeasonFurthestProvince("1", GdsEnumStageMode::Easy), std::nullopt) << "no player";
    Holder::UserDataInstance = std::make_shared<UserData>();
    EXPECT_EQ(Holder::GetSeasonFurthestProvince("1", GdsEnumStageMode::Easy), std::nullopt) << "no settings";
    Holder::UserDataInstance->MainLineTimeSetting.emplace();
    Holder::UserDataInstance->MainLineTimeSetting->insert_or_assign(
        "1", OrderedMap<GdsEnumStageMode, DifficultyConfig>{{GdsEnumStageMode::Easy, {"p1", "p3", 500}}});
    struct Case {
        int64_t time;
        const char* season;
        GdsEnumStageMode mode;
        std::optional<std::string> expected;
    };
    // Against a start time of 500, 499 gives the first province, and 500 itself already gives the
    // second. A season or mode without an entry gives nullopt, not a default.
    const Case cases[] = {
        {499, "1", GdsEnumStageMode::Easy, "p1"},         {500, "1", GdsEnumStageMode::Easy, "p3"},
        {501, "1", GdsEnumStageMode::Easy, "p3"},         {500, "2", GdsEnumStageMode::Easy, std::nullopt},
        {500, "1", GdsEnumStageMode::Hard, std::nullopt},
    };
    for (const Case& c : cases) {
        Holder::Time = c.time;
        EXPECT_EQ(Holder::GetSeasonFurthestProvince(c.season, c.mode), c.expected) << c.time << " " << c.season;
    }
}

TEST_F(UserDataUpdateManagerTest, TheResetClearsTheMirrorsAndKeepsTheBroadcastList) {
    // The registry is shared by the whole process: it is emptied first so that only the net resets
    // run, and again afterwards so that they do not linger.
    StaticResetRegistry::Clear();
    RegisterNetResets();
    Holder::Time = 77;
    Holder::DebugMenuIsOpen = true;
    Holder::UserDataInstance = std::make_shared<UserData>();
    Holder::ScreenWithoutBroadcast = {"BattleView", "CityView"};
    // Kept to show that the reset empties the list in place and does not put another object there.
    const auto* list = &Holder::ScreenWithoutBroadcast;
    Holder::SeasonOpenedFurthestProvinceDic.emplace();
    StaticResetRegistry::ResetAll();
    StaticResetRegistry::Clear();
    EXPECT_EQ(Holder::Time, 0);
    EXPECT_FALSE(Holder::DebugMenuIsOpen);
    EXPECT_EQ(Holder::LastReadTime(), 0);
    EXPECT_FALSE(Holder::UserDataInstance);
    EXPECT_FALSE(Holder::AllianceInstance);
    EXPECT_FALSE(Holder::ChatDataInstance);
    EXPECT_FALSE(Holder::AccountDataInstance);
    EXPECT_FALSE(Holder::VersionInfoInstance);
    EXPECT_EQ(&Holder::ScreenWithoutBroadcast, list);
    EXPECT_TRUE(Holder::ScreenWithoutBroadcast.empty());
    EXPECT_FALSE(Holder::SeasonOpenedFurthestProvinceDic);
}

TEST_F(UserDataUpdateManagerTest, TheHolderRunsTheTickAndTheInstalledHandlersWhileEnabled) {
    // Locals are destroyed in reverse order, so the event outlives the harness; the unsubscribe
    // function holds it by reference.
    Event<> languageChanged;
    testsupport::EngineHarness h;
    int ticks = 0;
    Holder::Hooks::Tick = [&](Holder& holder) -> engine::Routine {
        while (true) {
            ++ticks;
            co_await engine::WaitForSecondsRealtime(holder.UpdateInterval);
        }
    };
    Holder::Hooks::SubscribeLanguageChanged = [&](std::function<void()> handler) -> Holder::Unsubscribe {
        const EventToken token = languageChanged.Add(std::move(handler));
        return [&languageChanged, token] { languageChanged.Remove(token); };
    };
    int refreshes = 0;
    Holder::Hooks::ForcePostDataChange = [&] { ++refreshes; };

    Holder* holder = Holder::CreateInstance();
    ASSERT_NE(holder, nullptr);
    // The routine runs up to its first wait inside CreateInstance, so one tick counts before time
    // moves. The next step expects ticks at about 0, 1 and 2 seconds.
    EXPECT_EQ(ticks, 1);
    h.StepSeconds(2.05);
    EXPECT_EQ(ticks, 3);

    languageChanged.Invoke();
    EXPECT_EQ(refreshes, 1);
    holder->SetEnabled(false);
    languageChanged.Invoke();
    EXPECT_EQ(refreshes, 1) << "unsubscribed while disabled";

    Holder::ResetStaticFields();
    h.StepSeconds(2.05);
    EXPECT_EQ(ticks, 3) << "the reset stops the tick";
}

TEST_F(UserDataUpdateManagerTest, TheFirstAllianceNoticeStoresTheLastPostTimeAndLaterOnesReadItBack) {
    Event<std::optional<int32_t>> dataChanged;
    testsupport::EngineHarness h;
    Holder::Hooks::SubscribeAnyDataChange =
        [&](std::function<void(std::optional<int32_t>)> handler) -> Holder::Unsubscribe {
        const EventToken token = dataChanged.Add(std::move(handler));
        return [&dataChanged, token] { dataChanged.Remove(token); };
    };
    int64_t lastPost = 1700000100;
    Holder::Hooks::LastAlliancePostTime = [&] { return lastPost; };
    Holder::CreateInstance();
    engine::Settings& settings = h.Engine().GetSettings();

    // Neither notice may write the setting, so that the one for channel 2 below is still the
    // first.
    dataChanged.Invoke(std::nullopt);
    dataChanged.Invoke(1);  // the kingdom channel
    EXPECT_FALSE(settings.HasKey("LastReadTime"));
    EXPECT_EQ(Holder::LastReadTime(), 0);

    dataChanged.Invoke(2);
    EXPECT_EQ(Holder::LastReadTime(), 1700000100);
    EXPECT_EQ(settings.GetInt("LastReadTime"), 1700000100);

    lastPost = 1700000200;
    // The setting and the hook now disagree, 1700000150 against 1700000200, which shows which of
    // them a later notice uses.
    settings.SetInt("LastReadTime", 1700000150);
    dataChanged.Invoke(2);
    EXPECT_EQ(Holder::LastReadTime(), 1700000150) << "the stored value wins";
}
