// The detection rules and static checks of the forced pop-up queue over player fixtures, design rows and stored
// marks; device time and server time move with the harness clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsAllianceMission.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/records/events/GdsLuckyBag.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/CommonPersistentData.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/LuckyData.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/Mails.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/params/ForcePopupParams.h"

namespace {

using Json = nlohmann::ordered_json;
using Trace = std::vector<std::string>;
using testsupport::PlayerDesignData;

// The entry that the recording builders hand to the manager. Only its type varies, because that is
// what the manager's Queued lookup goes by; DoPop reports the end at once with null.
struct QueuedPop : AbstractPopInfo {
    explicit QueuedPop(GdsEnumForcedPopupType type) : type(type) {}
    GdsEnumForcedPopupType type;
    int32_t Order() const override { return 0; }
    GdsEnumForcedPopupType ForcedPopupType() const override { return type; }
    SceneEnum PopScene() const override { return SceneEnum::City; }
    void DoPop(PopCallback callback) override { callback(nullptr); }
    std::optional<std::string> GetPopupTemplatePath() const override { return std::nullopt; }
};

// The Text overloads turn the builder arguments into trace text. A builder with a new argument
// type needs its own overload: an integer passed to Record would compile, but it would pick the
// bool overload and print "true" or "false".
std::string Text(const std::string& value) { return value; }
std::string Text(EventEntryEnum value) { return value == EventEntryEnum::Event ? "Event" : "Notice"; }
std::string Text(bool value) { return value ? "true" : "false"; }
// A type other than Hopscotch prints as EventDraw, so a pair of "h_due" and Hopscotch reads
// "h_due:Hopscotch".
std::string Text(const std::pair<std::string, EventActivityType>& value) {
    return value.first + (value.second == EventActivityType::Hopscotch ? ":Hopscotch" : ":EventDraw");
}
// Records print as the number of their type alone, which is why the traces below read
// TitanPopInfo(0), AllianceWarSettlementPopInfo(2) and WorldBossPopInfo(5).
std::string Text(const ForcePop& value) { return std::to_string(static_cast<int32_t>(value.Type)); }

constexpr int64_t kHour = 3600;

// The common ground of the rule tests. SetUp fills design tables, a player and one manager; a test
// registers the kinds it watches through Record, changes the player, marks or clock, and compares
// what Pass returns. Two lifetimes matter throughout: Enable replaces only the manager and so
// clears what a manager remembers, while Reload also clears the static marks of the process.
class ForcePopupRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer has an empty deleter because the clock belongs to the harness h. The global
        // therefore must not outlive h, and TearDown drops it.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        // Read only after the harness clock is installed, because the windows of the rows below
        // are set relative to it.
        start = Foundation::Utility::GetServerTimeStamp();
        for (int32_t type = 1; type <= 14; ++type) data.Setting.ForcedPopupSetting.insert_or_assign(type, type);
        Json kingdom = PlayerDesignData::KingdomRow("k1", 0, 0);
        // The player's kingdom lies in "north", so rows whose op_area names only "south" do not
        // apply to this player.
        kingdom["op_area"] = "north";
        data.Add("Kingdom", kingdom);
        // The pool opened ten seconds ago and closes ten hours from now, long enough for the
        // cool-down steps of the summon test and short enough for that test to jump past its end.
        data.Add("Summon", PoolRow("pool", start - 10, start + 10 * kHour));
        data.Add("SeasonEvent", SeasonEvent("s1"));
        data.Add("SeasonEvent", SeasonEvent("s2"));
        // The id and the mode_name differ on purpose: a won stage is reported with the id "mh",
        // while the fund below asks for the name "hard", so the check has to go through this
        // record.
        data.Add("StageModesData", Mode("mh", "hard"));
        data.Add("StageModesData", Mode("me", "easy"));
        data.Add("Fund", StageFund("2", "10101", "hard"));
        // Both passes may pop up once an hour for three hours. Their season_time is all zeros; the
        // battle pass test puts the running window into the player's data instead.
        for (const char* pass : {"bp", "bought"})
            data.Add("BattlePass", Json{{"id", pass},
                                        {"name", pass},
                                        {"pay_low_reward", std::string(pass) + "_low"},
                                        {"pay_high_reward", std::string(pass) + "_high"},
                                        {"season_time", Json::parse(R"({"view_time_start": 0, "fight_time_start": 0,
                                            "fight_time_end": 0, "view_time_end": 0})")},
                                        {"bp_reward", Json::array()},
                                        {"bp_mission", Json::array()},
                                        {"package_name", Json::array()},
                                        {"popup_duration", 3 * kHour},
                                        {"time_interval", kHour}});
        // Both races are in their fights and share a cool-down of 60 seconds, so in the arms race
        // test only the stored marks tell them apart.
        for (const char* race : {"a1", "a2"})
            data.Add("ArmsRace", Json{{"id", race},
                                      {"name", race},
                                      {"unlock_cost", Json::array()},
                                      {"point_yield", Json::array()},
                                      {"time_schedule", Json::array({Json{{"view_time_start", start - 100},
                                                                          {"fight_time_start", start - 50},
                                                                          {"fight_time_end", start + 100 * kHour},
                                                                          {"view_time_end", start + 200 * kHour}}})},
                                      {"popup_cd", 60},
                                      {"rank_rewards_display", Json::array()}});
        // This sign-in record carries the oldest client version that the login reward rule
        // compares with the version the player registered on.
        data.Add("Sign", Json::parse(R"({"id": "0", "name": "seven days", "player_requirements": [],
            "daily_rewards": [], "import_rewards_index": [], "accumulate_rewards": {},
            "export_oldest_version": "1.2.3"})"));
        // The popup_cd of 7200 seconds is the two-hour cool-down that the sign-in test steps
        // through.
        data.Add("Sign", Json::parse(R"({"id": "daily", "name": "daily", "player_requirements": [],
            "daily_rewards": [], "import_rewards_index": [], "accumulate_rewards": {}, "popup_cd": 7200})"));
        // The schedule is all zeros, so the bag is not on show by default; the lucky bag test
        // moves the view times around the current time in the loaded record.
        data.Add("LuckyBag", Json::parse(R"({"id": "b1", "name": "n", "progress_reward": [], "type_bag": [1],
            "time_schedule": {"view_time_start": 0, "fight_time_start": 0, "fight_time_end": 0, "view_time_end": 0},
            "refresh_duration": 86400})"));
        // Rows reach the tables the rules read only through Load, so a test that adds rows of its
        // own calls it again afterwards.
        data.Load();

        // Kinds and process marks of an earlier test go before the manager is enabled, so that
        // this test starts like a fresh process.
        ForcePopupKinds::Clear();
        ForcePopUpManager::ResetStaticFields();
        LoadPlayer(R"({"id": "p1", "level": 1, "kingdom_id": "k1"})");
        Enable();
    }
    void TearDown() override {
        ForcePopUpManager::ResetStaticFields();
        ForcePopupKinds::Clear();
        UserDataUpdateManager::UserDataInstance = nullptr;
        UserDataUpdateManager::AccountDataInstance = nullptr;
        // Replaced by an empty dictionary and not by null, because its users dereference the
        // pointer directly, as the lucky bag test does.
        CommonData::LuckyDataDicUserData = std::make_shared<LuckyDataDicUserData>();
        // The clock lives in h, which is destroyed with the fixture, so the global reference to it
        // ends here.
        Foundation::Utility::SetClock(nullptr);
        // An emptied JSON table still lists the ids of its last load, and the player's automatic commands walk
        // some of these tables; the tables go, so later tests see none.
        GdsManager::IdKingdomSettingDictionary.reset();
        GdsManager::IdSummonDictionary.reset();
        GdsManager::IdSeasonEventDictionary.reset();
        GdsManager::IdStageModesDataDictionary.reset();
        GdsManager::IdFundDictionary.reset();
        GdsManager::IdBattlePassDictionary.reset();
        GdsManager::IdArmsRaceDictionary.reset();
        GdsManager::IdSignDictionary.reset();
        GdsManager::IdLuckyBagDictionary.reset();
        GdsManager::IdRankingArenaDictionary.reset();
    }

    // A kind whose builder notes "Kind(arguments)".
    template <class... Args>
    void Record(const std::string& kind, GdsEnumForcedPopupType type = GdsEnumForcedPopupType::EventPreview) {
        // The builder captures the fixture, so it must not outlive it; TearDown clears the
        // registry for that reason. It notes that the entry was built and then returns one of the
        // given type. Kinds a test does not record have no builder and leave nothing in the trace,
        // so a test sees only the rules it asks about.
        ForcePopupKinds::Add<Args...>(kind, [this, kind, type](Args... args) -> ForcePopUpManager::PopInfoPtr {
            std::string text = kind + "(";
            ((text += Text(args) + ","), ...);
            // Each argument adds a trailing comma and the last one is cut:
            // "GvePopInfo(normal,season_normal," loses its comma before the closing bracket.
            // Without arguments the text ends in "(" and nothing is cut, which gives
            // "RankArenaPopInfo()".
            if (text.back() == ',') text.pop_back();
            queued.push_back(text + ")");
            return std::make_shared<QueuedPop>(type);
        });
    }
    // The soft reload: the process marks go, and the scene brings a new manager.
    void Reload() {
        // The static marks are cleared before the new manager is enabled, so it starts without any
        // of them. Stored marks are not touched here, which lets tests check what survives a
        // restart.
        ForcePopUpManager::ResetStaticFields();
        Enable();
    }
    // The fixture and the global share one object, so later changes through user are what the
    // rules read. A new call replaces both, and a test must not keep references into the earlier
    // player.
    void LoadPlayer(const std::string& json) {
        user = UserData::GetUserDataFromJson(json);
        UserDataUpdateManager::UserDataInstance = user;
    }
    // A manager on a fresh node: its component marks start cleared.
    void Enable() {
        // At once: a manager disabled later would empty the entry points the new one bound.
        if (manager) h.Engine().DestroyImmediate(manager->GetNode());
        // The scene is created once and then reused by later managers; each gets a new root node
        // in it.
        if (!h.Engine().GetScene("Game")) h.Engine().CreateScene("Game");
        manager = h.Engine().GetScene("Game")->CreateRoot("Manager")->AddComponent<ForcePopUpManager>();
        // The new component gets one engine step before a test runs its first pass.
        h.Step();
    }
    Trace Pass() {
        // The rules are called directly, so a test decides when a pass runs and does not wait for
        // the manager to do it.
        manager->DetectAll();
        // The trace is taken and emptied, so each result covers one pass only and a repeated pass
        // that builds nothing compares equal to an empty Trace.
        return std::exchange(queued, {});
    }
    void Advance(int64_t seconds) { h.AdvanceRealTime(static_cast<double>(seconds)); }

    // A listed pool that may pop up twice with an hour between. The window sits inside time_limits
    // as an open and close pair in server time.
    static Json PoolRow(const std::string& id, int64_t open, int64_t close) {
        return Json{{"id", id},
                    {"name", id},
                    {"op_area", Json::array()},
                    {"order", 1},
                    {"in_summon_list", 1},
                    {"open_level", 0},
                    {"protected", 0},
                    {"popup_times", 2},
                    {"popup_cd", 3600},
                    {"costs", Json::array()},
                    {"scheduled_desc", Json::array()},
                    {"schedule_rate_display", Json::array()},
                    {"scheduled_summon_display_setting", Json::array()},
                    {"popup_name", Json::array()},
                    {"schedule_get_month_hero", Json::array()},
                    {"schedule_pool_guarantee", Json::array()},
                    {"pool_display", Json::array()},
                    {"time_limits", Json::array({Json::array({Json::array({"be", {open, close}})})})}};
    }
    // Two pop-ups at most, 60 seconds apart. The notice_popup value doubles as the key of the
    // stored marks: for "s1" the count is under "notice_s1" and the time under
    // "notice_s1popup_time".
    Json SeasonEvent(const std::string& id) const {
        Json row =
            testsupport::SeasonEventRow(id, {start - 100, start - 50, start + 100 * kHour, start + 200 * kHour}, {});
        row["notice_popup"] = "notice_" + id;
        row["popup_times"] = 2;
        row["popup_cd"] = 60;
        return row;
    }
    static Json Mode(const std::string& id, const char* name) {
        Json row = testsupport::StageModeRow(id, {});
        row["mode_name"] = name;
        return row;
    }
    // The quest names the stage and the name of the mode, not the mode's id, and can_trigger is
    // set so that winning the stage may offer the fund.
    static Json StageFund(const std::string& id, const std::string& stage, const std::string& mode) {
        Json quest{{"id", "q1"},
                   {"requirement", Json::array({Json::array({"sc", Json::array({stage, mode, "0"})})})},
                   {"can_trigger", true},
                   {"rewards", Json::array()}};
        return Json{{"id", id},
                    {"name", id},
                    {"sku", "fund_" + id},
                    {"start_time", 0},
                    {"view_cost", Json::array()},
                    {"purchase_cost", Json::array()},
                    {"quests", Json::array({quest})}};
    }

    // Declared first, so it is destroyed last, after the members that lean on the engine and its
    // clock.
    testsupport::EngineHarness h;
    PlayerDesignData data;
    // Not owned: the component belongs to its node. Enable destroys that node, so a copy of this
    // pointer kept from before the call is dangling.
    ForcePopUpManager* manager = nullptr;
    std::shared_ptr<UserData> user;
    // Shared by the recording builders and by the automatic commands of the derived fixture, which
    // is what makes their relative order visible.
    Trace queued;
    int64_t start = 0;
};

TEST_F(ForcePopupRulesTest, TheBindingReminderComesFromLevelFourOncePerProcess) {
    Record<>("BindingRemindPopInfo");
    EXPECT_EQ(Pass(), Trace{}) << "level 1";
    // The level is now high enough, so only the bound e-mail can hold the reminder back in the
    // next pass.
    user->Level = 4;
    auto bound = std::make_shared<AccountData>("a1");
    bound->GEmail = "player@example.com";
    UserDataUpdateManager::AccountDataInstance = bound;
    EXPECT_EQ(Pass(), Trace{}) << "a bound account";
    // An unbound account, but at level 3: one level short is still refused. The passes so far must
    // not take the process mark either, or the pass at level 4 would stay empty.
    UserDataUpdateManager::AccountDataInstance = std::make_shared<AccountData>("a1");
    user->Level = 3;
    EXPECT_EQ(Pass(), Trace{});
    user->Level = 4;
    EXPECT_EQ(Pass(), Trace{"BindingRemindPopInfo()"});
    EXPECT_EQ(Pass(), Trace{});
    // A new manager without a reset of the static fields separates the two kinds of memory: the
    // reminder stays away, so the mark is not held by the component.
    Enable();
    EXPECT_EQ(Pass(), Trace{}) << "a process mark, not the component's";
    Reload();
    EXPECT_EQ(Pass(), Trace{"BindingRemindPopInfo()"}) << "the soft reload forgets it";
}

TEST_F(ForcePopupRulesTest, ASummonPoolPopsUpItsTimesAtItsCoolDownAndForgetsItsCountersOnceClosed) {
    Record<std::string>("SummonAdPopInfo");
    // The stored names pass through GetRealKey, so a test has to ask for the same translated key
    // before it reads or writes a mark.
    const std::string times = PlayerPrefsUtil::GetRealKey("SummonPoolPopUpTimespool");
    const std::string cd = PlayerPrefsUtil::GetRealKey("SummonPoolPopUpCdTimepool");
    const std::string stash = PlayerPrefsUtil::GetRealKey("StashSummonPool");
    struct Step {
        int64_t advance;
        Trace expected;
        int32_t times;
    };
    // With two pop-ups an hour apart, the passes fall at 0, 1800, 3599, 3601 and 7202 seconds. The
    // pool shows at 0, waits at 1800 and 3599, and shows again at 3601. At 7202 the cool-down is
    // over once more, but the count of 2 has reached popup_times. The count moves only with a
    // pop-up.
    for (const Step& s : {Step{0, {"SummonAdPopInfo(pool)"}, 1}, Step{1800, {}, 1}, Step{1799, {}, 1},
                          Step{2, {"SummonAdPopInfo(pool)"}, 2}, Step{3601, {}, 2}}) {
        Advance(s.advance);
        EXPECT_EQ(Pass(), s.expected) << "after " << s.advance;
        EXPECT_EQ(ForcePopupMarks::GetInt(times), s.times);
    }
    // The stash remembers which pools have counters, so that they can still be found once the pool
    // itself is no longer on offer.
    EXPECT_EQ(ForcePopupMarks::GetText(stash), "pool");
    // The steps above used 7202 seconds, so this lands at 43202, well past the closing time of
    // 36000.
    Advance(10 * kHour);  // the pool has closed
    EXPECT_EQ(Pass(), Trace{});
    // All three marks must go together; a count left at 2 would silence a later pool with the same
    // id.
    for (const std::string& key : {times, cd, stash}) EXPECT_FALSE(ForcePopupMarks::Has(key)) << key;
}

TEST_F(ForcePopupRulesTest, AStoredMarkThatIsNotANumberCountsAsMissing) {
    struct Case {
        const char* stored;
        int32_t asInt;
        int64_t asTime;
    };
    // The whole text has to be a number that fits: "7x" gives 0 and not 7, and 99999999999 is too
    // large for the 32-bit read but fine for the 64-bit one. Code that stores times should
    // therefore read them with GetTime.
    for (const Case& c : {Case{"12", 12, 12}, Case{"", 0, 0}, Case{"abc", 0, 0}, Case{"7x", 0, 0},
                          Case{"99999999999", 0, 99999999999}}) {
        ForcePopupMarks::SetText("mark", c.stored);
        EXPECT_EQ(ForcePopupMarks::GetInt("mark"), c.asInt) << c.stored;
        EXPECT_EQ(ForcePopupMarks::GetTime("mark"), c.asTime) << c.stored;
    }
    ForcePopupMarks::SetInt("mark", 5);
    EXPECT_EQ(ForcePopupMarks::GetInt("mark"), 5);
    // A mark written as an integer is not visible to the text read, which returns its default.
    // Writer and reader of a mark have to agree on the kind.
    EXPECT_EQ(ForcePopupMarks::GetText("mark", "none"), "none");

    // A damaged cool-down mark does not keep the pool from popping up.
    Record<std::string>("SummonAdPopInfo");
    ForcePopupMarks::SetText(PlayerPrefsUtil::GetRealKey("SummonPoolPopUpCdTimepool"), "garbage");
    // Both marks then read as 0, which means no pop-ups so far and a last one long ago, so the
    // pool is due.
    ForcePopupMarks::SetText(PlayerPrefsUtil::GetRealKey("SummonPoolPopUpTimespool"), "garbage");
    EXPECT_EQ(Pass(), Trace{"SummonAdPopInfo(pool)"});
}

TEST_F(ForcePopupRulesTest, ASeasonEventThatUsedItsPopUpsStopsTheRuleForTheEventsBehindIt) {
    Record<std::string, EventEntryEnum>("SeasonEventPopInfo");
    // The rule meets s1 before s2, and in the cases below only the marks of s1 are changed, so s2
    // shows whether the rule went on.
    user->ServerSeasonEvents = Dict<ServerSeasonEvent>{{"s1", ServerSeasonEvent{}}, {"s2", ServerSeasonEvent{}}};
    struct Case {
        const char* name;
        int32_t firstCount;
        int64_t firstShownAgo;
        Trace expected;
    };
    // The limits come from the row: two pop-ups, 60 seconds apart. A count of 2 or an age of 30
    // seconds ends the rule at s1, so s2 stays out although nothing is wrong with it; at 61
    // seconds both are queued.
    for (const Case& c :
         {Case{"both due", 0, 1000, {"SeasonEventPopInfo(s1,Event)", "SeasonEventPopInfo(s2,Event)"}},
          Case{"first used up", 2, 1000, {}}, Case{"first cooling down", 1, 30, {}},
          Case{"first cooled down", 1, 61, {"SeasonEventPopInfo(s1,Event)", "SeasonEventPopInfo(s2,Event)"}}}) {
        SCOPED_TRACE(c.name);
        // A manager remembers the ids it queued, so each case needs a new one; otherwise the last
        // case would come out empty after the first.
        Enable();
        ForcePopupMarks::SetInt("notice_s1", c.firstCount);
        // This shown time is stored as an integer mark, unlike the times of the arms race and the
        // alliance mission, which are stored as text. The cast is there because the mark is 32
        // bits wide.
        ForcePopupMarks::SetInt("notice_s1popup_time",
                                static_cast<int32_t>(Foundation::Utility::GetServerTimeStamp() - c.firstShownAgo));
        EXPECT_EQ(Pass(), c.expected);
        EXPECT_EQ(Pass(), Trace{}) << "queued ids are not queued again by the same manager";
    }
}

TEST_F(ForcePopupRulesTest, TheRankedArenaRuleRunsOncePerProcessEvenWhenItQueuedNothing) {
    Record<>("RankArenaPopInfo");
    // The row is built in a lambda that is called on the spot, so the unlock cost can be changed
    // before the row is added.
    data.Add("RankingArena", [] {
        Json row = PlayerDesignData::RankingArenaRow("ra", {});
        row["unlock_cost"] = Json::parse(R"([["b", ["p-level", 10, -1]]])");
        return row;
    }());
    data.Load();
    user->FunctionConfig = Dict<GdsEnumOpenType>{{"18", GdsEnumOpenType::Open}};
    user->RankArenaId = "ra";
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    user->RankArenaFightStartTime = now - 10;
    user->RankArenaFightEndTime = now + kHour;
    // The failed attempt still uses up the one run of this process, which is why raising the level
    // below is not enough without a reload.
    EXPECT_EQ(Pass(), Trace{}) << "level 1 does not meet the unlock cost";
    user->Level = 20;
    EXPECT_EQ(Pass(), Trace{}) << "the second pass of the process does nothing";
    Reload();
    EXPECT_EQ(Pass(), Trace{"RankArenaPopInfo()"});
    Reload();
    // The stored text is the start time of the fights that were announced. It equals
    // RankArenaFightStartTime, so the rule stays quiet even after the reload; a different start
    // time would count as new fights.
    PlayerPrefsUtil::SetString("-RankArenaPopped", std::to_string(now - 10));
    EXPECT_EQ(Pass(), Trace{}) << "already shown for these fights";
}

TEST_F(ForcePopupRulesTest, AnOpenedTournamentAnnouncementDoesNotComeBackAfterARestart) {
    Record<>("TournamentPopInfo");
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    user->TournamentViewStartTime = now - 10;
    user->TournamentFightStartTime = now + kHour;
    EXPECT_EQ(Pass(), Trace{"TournamentPopInfo()"});
    // The announcement opens and marks the tournament, as its screen does.
    PlayerPrefsUtil::SetString("-TournamentPopped", std::to_string(now + kHour));
    // With the process mark gone, only the stored start time can keep the announcement away.
    Reload();  // a restart forgets the process mark
    EXPECT_EQ(Pass(), Trace{});
    Reload();
    // The stored value is still now plus one hour while the fights now start an hour later than
    // that, so the two no longer match and the new tournament is announced.
    user->TournamentFightStartTime = now + 2 * kHour;  // the next tournament
    EXPECT_EQ(Pass(), Trace{"TournamentPopInfo()"});
}

TEST_F(ForcePopupRulesTest, TheTournamentRuleWantsTheSignUpWindowAndTheUnlockLevelAndRunsOncePerProcess) {
    Record<>("TournamentPopInfo");
    // A local object that the player refers to by raw pointer until the end of the test.
    GdsTournamentSetting setting;
    setting.UnlockLevel = 10;
    user->GdsTournamentSetting = &setting;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // The view began an hour ago and the fights ten seconds ago, so the sign-up window between the
    // two is over.
    user->TournamentViewStartTime = now - kHour;
    user->TournamentFightStartTime = now - 10;
    user->Level = 10;
    EXPECT_EQ(Pass(), Trace{}) << "the fights have begun";
    // Outside the sign-up window the process mark is not taken.
    user->TournamentFightStartTime = now + kHour;
    user->Level = 9;
    // Inside the window the rule does take the process mark, even though the level of 9 then
    // fails.
    EXPECT_EQ(Pass(), Trace{}) << "below the unlock level";
    user->Level = 10;
    EXPECT_EQ(Pass(), Trace{}) << "the second pass of the process does nothing";
    Reload();
    EXPECT_EQ(Pass(), Trace{"TournamentPopInfo()"});
    // The setting leaves scope with this test while the player lives on until TearDown, so the
    // pointer is dropped first.
    user->GdsTournamentSetting = nullptr;
}

TEST_F(ForcePopupRulesTest, WinningOneStageInOneModeTwiceQueuesItsFundOnce) {
    Record<std::string>("FundPopInfo");
    Trace triggers;
    // The listener counts how often the check asks for the queue to be opened; refused checks must
    // leave it at none.
    ForcePopUpManager::TriggerPopupAction.Add([&] { triggers.push_back("trigger"); });
    // This check is run by a won stage and is not one of the rules of a pass, so the trace is
    // taken by hand and not through Pass.
    ForcePopUpManager::CheckFundPopupStageRequirements("10101", "me");
    EXPECT_EQ(std::exchange(queued, {}), Trace{}) << "another mode";
    ForcePopUpManager::CheckFundPopupStageRequirements("10102", "mh");
    EXPECT_EQ(std::exchange(queued, {}), Trace{}) << "another stage";
    ForcePopUpManager::CheckFundPopupStageRequirements("10101", "missing");
    EXPECT_EQ(std::exchange(queued, {}), Trace{}) << "no stage-mode record";
    EXPECT_EQ(triggers, Trace{});

    ForcePopUpManager::CheckFundPopupStageRequirements("10101", "mh");
    EXPECT_EQ(std::exchange(queued, {}), Trace{"FundPopInfo(2)"});
    EXPECT_EQ(triggers, Trace{"trigger"}) << "the check starts opening itself";
    ForcePopUpManager::CheckFundPopupStageRequirements("10101", "mh");
    EXPECT_EQ(std::exchange(queued, {}), Trace{}) << "key 10101-Hard is taken";
    Reload();
    // The reload has cleared the taken key, so the fund the player already holds is the only thing
    // left to refuse the offer.
    user->PlayerFunds = Dict<FundTaskData>{{"2", FundTaskData{}}};
    ForcePopUpManager::CheckFundPopupStageRequirements("10101", "mh");
    EXPECT_EQ(std::exchange(queued, {}), Trace{}) << "a fund the player holds";
    // There is no reload between the refused call and the next one, so the test also shows that a
    // held fund does not use up the key of the stage and mode.
    user->PlayerFunds = Dict<FundTaskData>{};
    ForcePopUpManager::CheckFundPopupStageRequirements("10101", "mh");
    EXPECT_EQ(std::exchange(queued, {}), Trace{"FundPopInfo(2)"}) << "the soft reload forgets the keys";
}

TEST_F(ForcePopupRulesTest, ALuckyBagPopsUpOncePerEnablingAndOncePerFourHoursOutsideItsDayCase) {
    Record<std::string>("LuckyBagPopInfo");
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    auto bag = std::make_shared<LuckyData>();
    bag->LuckyId = "b1";
    // The current day is 2 and both days are signed, so the case for an unsigned day cannot apply;
    // the first pop-ups depend on the four-hour interval alone.
    bag->CurrentIndex = "2";
    bag->signDataDictionary = {{"1", true}, {"2", true}};
    bag->LastShowPopupTime = now - 5 * kHour;
    CommonData::LuckyDataDicUserData->LuckyDataDic.insert_or_assign("b1", bag);
    // The bag's record shows it now.
    auto* record = GdsManager::IdLuckyBagDictionary->MutableItem("b1");
    // The schedule in the row is all zeros. Changing the loaded record opens the bag for this test
    // without adding a second row.
    record->ChallengeTimeSchedule.ViewTimeStart = now - kHour;
    record->ChallengeTimeSchedule.ViewTimeEnd = now + 100 * kHour;

    EXPECT_EQ(Pass(), Trace{"LuckyBagPopInfo(b1)"});
    EXPECT_EQ(ForcePopupMarks::GetInt("LuckyBagPopup"), 1);
    // The last shown time is put back to five hours ago, so the interval is met again and only the
    // limit per enabling can refuse the second pass.
    bag->LastShowPopupTime = now - 5 * kHour;
    EXPECT_EQ(Pass(), Trace{}) << "once per enabling";

    Enable();
    bag->LastShowPopupTime = now - kHour;  // the pop-up reported itself an hour ago
    EXPECT_EQ(Pass(), Trace{}) << "within four hours";
    Enable();
    // The bag was shown one hour ago, so three hours and one second more make four hours and one
    // second.
    Advance(3 * kHour + 1);
    EXPECT_EQ(Pass(), Trace{"LuckyBagPopInfo(b1)"}) << "four hours later";

    Enable();
    // Shown this very second, so the four-hour interval would refuse. The stored day "2" equals
    // the current index and that day is now unsigned, which lets the bag through on the other
    // path.
    bag->LastShowPopupTime = Foundation::Utility::GetServerTimeStamp();
    bag->signDataDictionary = {{"1", true}, {"2", false}};
    ForcePopupMarks::SetText("LuckyBagPopupToday", "2");
    EXPECT_EQ(Pass(), Trace{"LuckyBagPopInfo(b1)"}) << "the day the screen last showed, not yet signed";
}

}  // namespace

namespace {

TEST_F(ForcePopupRulesTest, AnAllianceWarSettlementIsQueuedOnceWhileTheAllianceMayJoinWars) {
    // The entry is given the RewardShow type, so it waits in the queue under that type.
    Record<ForcePop>("AllianceWarSettlementPopInfo", GdsEnumForcedPopupType::RewardShow);
    // The pushed record sits under the key "2" and carries the type 2, which is the number printed
    // in the expected trace.
    user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 30, "kingdom_id": "k1",
        "force_pops": {"2": {"type": 2, "alliance_war": {"alliance_chest_score": 5}}}})");
    UserDataUpdateManager::UserDataInstance = user;
    using Alliance = ForcePopUpManager::AllianceQueries;
    // A local object behind a global pointer; the end of the test sets the pointer back to null
    // before the object is gone.
    GdsAllianceWarSetting war;  // asks nothing of the player; no war period in force
    GdsManager::GdsAllianceWarSetting = &war;
    struct Case {
        const char* name;
        bool loaded;
        bool gvgUnlocked;
        Trace expected;
    };
    // Each of the first two cases takes away one condition, the loaded alliance state or the
    // unlocked wars; only the last one has both.
    for (const Case& c : {Case{"no alliance state", false, true, {}}, Case{"wars locked", true, false, {}},
                          Case{"due", true, true, {"AllianceWarSettlementPopInfo(2)"}}}) {
        SCOPED_TRACE(c.name);
        Enable();
        // The queries capture the loop variable by reference, so they are valid only within this
        // iteration. They are replaced for each case and cleared after the loop.
        Alliance::Loaded = [&] { return c.loaded; };
        Alliance::CheckGvgUnlock = [&] { return c.gvgUnlocked; };
        EXPECT_EQ(Pass(), c.expected);
        EXPECT_EQ(Pass(), Trace{}) << "one settlement in the queue is enough";
    }
    Alliance::Loaded = nullptr;
    Alliance::CheckGvgUnlock = nullptr;
    GdsManager::GdsAllianceWarSetting = nullptr;
}

}  // namespace

namespace {

TEST_F(ForcePopupRulesTest, TheSevenDayRewardPopsUpForOlderClientsWhenADayHasPassedPerCollectedReward) {
    Record<>("LoginRewardPopInfo");
    struct Case {
        int32_t collected;
        int64_t days;
        int32_t version;  // the sign-in record's oldest version 1.2.3 reads as 123
        bool due;
    };
    // Due means three things: fewer than seven rewards collected, at least as many days since
    // registration as rewards collected, and a registered version below 123. So 3 collected needs
    // 3 days and fails at 2, 7 collected leaves nothing to give even after 30 days, and version
    // 122 passes where 123 does not.
    for (const Case& c : {Case{3, 3, 100, true}, Case{3, 2, 100, false}, Case{0, 0, 122, true}, Case{7, 30, 100, false},
                          Case{6, 6, 100, true}, Case{3, 3, 123, false}}) {
        SCOPED_TRACE(std::to_string(c.collected) + " collected, " + std::to_string(c.days) + " days, version " +
                     std::to_string(c.version));
        Json rewards = Json::object();
        // With 3 collected, days 1 to 3 are sent as 1 and days 4 to 7 as 0.
        for (int32_t day = 1; day <= 7; ++day) rewards[std::to_string(day)] = day <= c.collected ? 1 : 0;
        // Registration lies ten seconds before the whole number of days, so the day count does not
        // hang on an exact boundary.
        LoadPlayer(Json{
            {"id", "p1"},
            {"kingdom_id", "k1"},
            {"register_client_version", c.version},
            {"register_time", Foundation::Utility::GetServerTimeStamp() - c.days * 86400 - 10},
            {"login_rewards",
             rewards}}.dump());
        // The rule runs once per process, so every case needs the process mark cleared as well as
        // a new player.
        Reload();
        EXPECT_EQ(Pass(), c.due ? Trace{"LoginRewardPopInfo()"} : Trace{});
        EXPECT_EQ(Pass(), Trace{}) << "once per process";
    }
    // Reward days left out or sent as null count as none collected: the first day is due.
    for (const bool sentAsNull : {false, true}) {
        // The two forms must load alike, a missing login_rewards field and one that is null.
        // Registered ten seconds ago with no reward collected, the player has 0 days against 0
        // rewards, which is enough.
        Json player{{"id", "p1"},
                    {"kingdom_id", "k1"},
                    {"register_client_version", 100},
                    {"register_time", Foundation::Utility::GetServerTimeStamp() - 10}};
        if (sentAsNull) player["login_rewards"] = nullptr;
        LoadPlayer(player.dump());
        Reload();
        EXPECT_EQ(Pass(), Trace{"LoginRewardPopInfo()"}) << player.dump();
    }
}

}  // namespace

namespace {

TEST_F(ForcePopupRulesTest, AnUnboughtBattlePassPopsUpOncePerIntervalWithinItsDurationFromTheFirstPopUp) {
    Record<std::string>("BattlePassPopInfo");
    // The window of the pass is given in device time here, while most of the other rules are
    // tested against server time.
    const int64_t device = Foundation::Utility::GetTimeStamp();
    // The local data in this helper hides the fixture's design data of the same name.
    auto pass = [&](const std::string& id, BattlePassStatus status) {
        BattlePassData data;
        data.Id = id;
        data.BattlePassGainStatus = status;
        data.StartTime = device - 10;
        data.ViewEndTime = device + 100 * kHour;
        return data;
    };
    // Both passes are running; the bought one comes first and must neither show nor keep the rule
    // from reaching the second.
    user->BattlePassDataDic = Dict<BattlePassData>{{"bought", pass("bought", BattlePassStatus::HaveGain)},
                                                   {"bp", pass("bp", BattlePassStatus::NotHave)}};
    struct Step {
        int64_t advance;
        bool due;
    };
    // First pop-up at 0; the interval is an hour and the duration three hours from the first pop-up.
    // Pop-ups at 0, 3601 and 7201; at 10801 the interval has passed but the three hours have too.
    for (const Step& s :
         {Step{0, true}, Step{1800, false}, Step{1801, true}, Step{3600, true}, Step{3600, false}, Step{3600, false}}) {
        // Every step advances first and then runs one pass, so the advances add up: the last two
        // passes are at 10801 and 14401 seconds, both beyond the 10800 seconds counted from the
        // first pop-up.
        Advance(s.advance);
        EXPECT_EQ(Pass(), s.due ? Trace{"BattlePassPopInfo(bp)"} : Trace{}) << "after " << s.advance;
    }
    // Only the unbought pass is in the stash, and its count matches the three pop-ups of the
    // steps.
    EXPECT_EQ(ForcePopupMarks::GetText(PlayerPrefsUtil::GetRealKey("StashBattlePass")), "bp");
    EXPECT_EQ(ForcePopupMarks::GetInt(PlayerPrefsUtil::GetRealKey("BattlePassPopUpTimesbp")), 3);

    // The stash still names "bp" although the player no longer has it, and that is how the rule
    // finds the four marks to delete.
    user->BattlePassDataDic = Dict<BattlePassData>{};  // the pass has gone
    EXPECT_EQ(Pass(), Trace{});
    for (const char* key :
         {"StashBattlePass", "BattlePassPopUpTimesbp", "BattlePassPopUpCdTimebp", "BattlePassPopUpStartTimebp"})
        EXPECT_FALSE(ForcePopupMarks::Has(PlayerPrefsUtil::GetRealKey(key))) << key;
}

}  // namespace

namespace {

TEST_F(ForcePopupRulesTest, TheRulesRunInTheirFixedOrderAndABrokenOneDoesNotStopThePass) {
    Trace names;
    for (const auto& rule : ForcePopUpManager::Rules()) names.push_back(rule.name);
    // The names are compared one by one and in order, so adding, removing or moving a rule means
    // changing this list. The order counts because earlier rules can take ids or queue entries
    // that later ones check, as with the dice boards and draws.
    EXPECT_EQ(names, (Trace{"DetectBindingRemindPopup",
                            "DetectSummonPopup",
                            "CheckChoicePackageRequirements",
                            "DetectTitanPopup",
                            "DetectWorldBossPopup",
                            "DetectChallengeEventPopup",
                            "DetectLoginReward",
                            "DetectChallengeBattleNoticePopup",
                            "DetectBreakThrough",
                            "DetectHopscotch",
                            "DetectEventDraw",
                            "DetectSeasonEvent",
                            "DetectRankingArena",
                            "DetectTournament",
                            "DetectBattlePassPopup",
                            "DetectGve",
                            "DetectSign",
                            "DetectAllianceWarPopup",
                            "DetectPopupMail",
                            "DetectEventTowerPopup",
                            "DetectLuckyBag",
                            "DetectAllianceMission",
                            "DetectArmsRacePopup",
                            "DetectSuperAllianceWarChestPopup",
                            "DetectSpQuestPopup",
                            "DetectSpUnlock"}));

    testsupport::LogCapture log;
    // The exception comes from inside the builder, which shows that a rule may fail at the moment
    // its entry is made and not only while it checks its conditions.
    ForcePopupKinds::Add<>("BindingRemindPopInfo",
                           []() -> ForcePopUpManager::PopInfoPtr { throw std::runtime_error("no screen data"); });
    Record<std::string>("SummonAdPopInfo");
    // Level 5 is above the level the binding reminder needs, so the rule really reaches the
    // throwing builder.
    LoadPlayer(R"({"id": "p1", "level": 5, "kingdom_id": "k1", "register_client_version": 1})");
    // The summon rule is the one right after the broken rule, so its entry proves that the pass
    // went on.
    EXPECT_EQ(Pass(), Trace{"SummonAdPopInfo(pool)"}) << "the rules after the broken one still run";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "rule DetectBindingRemindPopup failed: no screen data"));
}

}  // namespace

namespace {

TEST_F(ForcePopupRulesTest, AnArmsRaceQueuedWithTheSameStoredTimeStopsTheRuleForThePass) {
    Record<std::string>("ArmRacePopInfo");
    user->ArmsRaceDataDic = Dict<ArmsRaceData>{{"a1", ArmsRaceData{}}, {"a2", ArmsRaceData{}}};
    // Neither race has a stored time yet. The key that marks a race as queued includes that time,
    // so both are new to this manager.
    EXPECT_EQ(Pass(), (Trace{"ArmRacePopInfo(a1)", "ArmRacePopInfo(a2)"}));
    EXPECT_EQ(Pass(), Trace{}) << "the first race's key is taken, so the rule stops there";
    // The first race's pop-up was shown long ago: its key changes, the second's has not.
    const int64_t shown = Foundation::Utility::GetServerTimeStamp() - 1000;
    // The shown time, 1000 seconds ago, is past the cool-down of 60 and makes a new key for a1.
    // The rule then meets a2, whose key is unchanged, and stops there.
    ForcePopupMarks::SetText("ArmRacePopupUpTimea1", std::to_string(shown));
    EXPECT_EQ(Pass(), Trace{"ArmRacePopInfo(a1)"});
    // This puts the last pop-up of a2 ten seconds ago, within its 60-second cool-down.
    ForcePopupMarks::SetText("ArmRacePopupUpTimea2", std::to_string(shown + 990));
    // The new manager has no keys, so a1 is queued again with the same stored time.
    Enable();
    EXPECT_EQ(Pass(), Trace{"ArmRacePopInfo(a1)"}) << "the second is cooling down and is skipped";
}

}  // namespace

namespace {

TEST_F(ForcePopupRulesTest, ACollectableSignInPopsUpOncePerManagerAndNotWithinItsCoolDownOfDeviceTime) {
    Record<std::string>("SignPopInfo");
    // Day 1 is collected in every case, so the state of day 2 decides whether there is still
    // something to collect.
    auto sign = [](SignStatus status, SignRewardStatus reward) {
        SignData data;
        data.DailyBonusStatus = status;
        data.DailyBonusRewardStatus = Dict<SignRewardStatus>{{"1", SignRewardStatus::HaveCollected}, {"2", reward}};
        return data;
    };
    // One sign-in is due and each of the others fails for one reason: not open, nothing left to
    // collect, or no row in the sign-in table.
    user->SignDictionary = Dict<SignData>{{"daily", sign(SignStatus::CanCollect, SignRewardStatus::CanCollect)},
                                          {"closed", sign(SignStatus::UnOpen, SignRewardStatus::CanCollect)},
                                          {"claimed", sign(SignStatus::CanCollect, SignRewardStatus::HaveCollected)},
                                          {"unknown", sign(SignStatus::CanCollect, SignRewardStatus::CanCollect)}};
    EXPECT_EQ(Pass(), Trace{"SignPopInfo(daily)"}) << "only a collectable sign-in that the table holds";
    EXPECT_EQ(Pass(), Trace{}) << "queued once per manager";
    Enable();
    // The new manager does not remember the sign-in, so the refusal after one hour comes from the
    // stored time. The second hour completes the 7200 seconds of the row.
    Advance(3600);
    EXPECT_EQ(Pass(), Trace{}) << "within the two-hour cool-down";
    Advance(3600);
    EXPECT_EQ(Pass(), Trace{"SignPopInfo(daily)"});
}

}  // namespace

namespace {

TEST_F(ForcePopupRulesTest, TheStarGrowthNoticeIsQueuedOnceFromItsOpeningLevelAndNeverOnceShown) {
    data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {}, "ascent_ceiling": {},
        "ascent_rules": {}, "ascent_attr_3": {}, "ascent_attr_4": {}, "ascent_attr_5": {},
        "unlock_cost": [["b", ["p-level", 10, -1]]], "block_star_rules": [], "grow_star_mark": []})"));
    data.Load();
    // The mark is stored under a fixed name, so the test clears it before it starts and again at
    // the end.
    ForcePopupMarks::Delete("BreakThroughPopup");
    Record<>("HeroBreakThroughPopInfo");
    user->Level = 9;
    EXPECT_EQ(Pass(), Trace{}) << "below the opening level";
    user->Level = 10;
    EXPECT_EQ(Pass(), Trace{"HeroBreakThroughPopInfo()"});
    // The mark does not exist yet at this point; this manager remembers the notice on its own.
    EXPECT_EQ(Pass(), Trace{}) << "queued once by this manager";
    // The notice marks itself shown when it draws; a new manager then leaves it out as well.
    ForcePopupMarks::SetInt("BreakThroughPopup", 1);
    // The entries of this test draw nothing, so the test writes the mark in place of the notice
    // and then takes a new manager to leave the mark as the only obstacle.
    Enable();
    EXPECT_EQ(Pass(), Trace{});
    ForcePopupMarks::Delete("BreakThroughPopup");
    Enable();
    EXPECT_EQ(Pass(), Trace{"HeroBreakThroughPopInfo()"}) << "without the mark a new manager queues it again";
    ForcePopupMarks::Delete("BreakThroughPopup");
    // This table is not among those the fixture's TearDown drops, so the test that filled it does
    // so.
    GdsManager::IdGrowStarDictionary.reset();
}

}  // namespace

TEST_F(ForcePopupRulesTest, ATitanRecordIsQueuedOnceWhileTheRewardListHoldsItsPopUp) {
    Record<ForcePop>("TitanPopInfo", GdsEnumForcedPopupType::RewardShow);
    struct Case {
        const char* what;
        std::optional<std::vector<ForcePopEnum>> records;
        Trace expected;
    };
    const std::vector<Case> cases = {
        {"no pushed records", std::nullopt, {}},
        {"records, none of the titan", std::vector<ForcePopEnum>{ForcePopEnum::Pvp, ForcePopEnum::WorldBoss}, {}},
        {"the titan's record among others",
         std::vector<ForcePopEnum>{ForcePopEnum::Pvp, ForcePopEnum::Titan},
         {"TitanPopInfo(0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The queue belongs to the manager, so an entry from one case would hold back the next
        // without a new one.
        Reload();
        // An empty optional and a dictionary without the titan are separate cases: the first means
        // that no records were pushed at all.
        user->ForcePopDic.reset();
        if (c.records) {
            user->ForcePopDic.emplace();
            for (ForcePopEnum type : *c.records) {
                ForcePop record;
                record.Type = type;
                // The records are keyed by the number of their type, so there is at most one of
                // each type.
                user->ForcePopDic->insert_or_assign(static_cast<int32_t>(type), std::move(record));
            }
        }
        EXPECT_EQ(Pass(), c.expected);
        // The trace only shows that a builder ran; this checks that the entry also reached the
        // queue under its type.
        EXPECT_EQ(manager->Queued(GdsEnumForcedPopupType::RewardShow).size(), c.expected.size());
    }
    // The last case left both the record and its queued entry in place, so the queue alone stops a
    // second one.
    EXPECT_EQ(Pass(), Trace{}) << "the queued pop-up holds the rule back";
}

TEST_F(ForcePopupRulesTest, APopupMailIsQueuedOnceWhenTheServerTableHoldsItAndItIsNotCollected) {
    Record<std::string>("PopupMailInfo");
    testsupport::AddPopupMail("listed");
    testsupport::AddPopupMail("collected");
    testsupport::AddPopupMail("later");
    // Mails in the player's order: listed and open, collected, unknown to the table.
    LoadPlayer(R"({"id": "p1", "level": 1, "kingdom_id": "k1", "popup_mail_ids": {
        "listed": {"id": "listed", "is_collected": false},
        "collected": {"id": "collected", "is_collected": true},
        "unlisted": {"id": "unlisted", "is_collected": false}}})");
    // The three mails fail or pass separately: "collected" has a row but is done, and "unlisted"
    // is open but has no row. "later" has a row, but the player does not have it yet.
    EXPECT_EQ(Pass(), Trace{"PopupMailInfo(listed)"});
    EXPECT_EQ(Pass(), Trace{}) << "a mail is queued once per manager";

    // A new open mail joins; the one already queued stays out.
    user->PopupMailIds->insert_or_assign("later", user->PopupMailIds->at("listed"));
    // The new mail was copied from the listed one, so its key alone makes it a different mail.
    EXPECT_EQ(Pass(), Trace{"PopupMailInfo(later)"});
    Enable();
    EXPECT_EQ(Pass(), (Trace{"PopupMailInfo(listed)", "PopupMailInfo(later)"})) << "a new manager forgets them";
    // The popup mails live in a static table that the fixture does not clear.
    GdsManager::IdPopupMail.clear();
}

TEST_F(ForcePopupRulesTest, TheSuperWarChestIsQueuedOnceWhenItCanBeClaimedAndItsScoreReachesItsPoints) {
    Record<std::string>("SuperAllianceWarChestPopInfo");
    using Alliance = ForcePopUpManager::AllianceQueries;
    using Chest = Alliance::WarChest;
    struct Case {
        const char* what;
        bool loaded;
        std::optional<Chest> chest;
        Trace expected;
    };
    // The chest values are the id, whether it can be claimed, the score, the points needed and,
    // left out in most cases, whether it was already claimed. The score has to reach the points,
    // so 49 of 50 is refused and 50 of 50 is enough.
    const std::vector<Case> cases = {
        {"no alliance state", false, Chest{"a1", true, 50, 50}, {}},
        {"no war information", true, std::nullopt, {}},
        {"not claimable", true, Chest{"a1", false, 80, 50}, {}},
        {"score below the points", true, Chest{"a1", true, 49, 50}, {}},
        {"already claimed", true, Chest{"a1", true, 90, 50, true}, {}},
        {"score at the points", true, Chest{"a1", true, 50, 50}, {"SuperAllianceWarChestPopInfo(a1)"}},
        {"score above the points", true, Chest{"a2", true, 90, 50}, {"SuperAllianceWarChestPopInfo(a2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A manager queues the chest once, so the two due cases at the end would not both show
        // without a new manager in between.
        Reload();
        Alliance::Loaded = [&] { return c.loaded; };
        // The query returns the optional as it is, so an alliance without war information is a
        // different answer from a chest that cannot be claimed.
        Alliance::SuperChest = [&] { return c.chest; };
        EXPECT_EQ(Pass(), c.expected);
        EXPECT_EQ(Pass(), Trace{}) << "once per manager";
    }
    Alliance::Loaded = nullptr;
    Alliance::SuperChest = nullptr;
}

TEST_F(ForcePopupRulesTest, TheSpecialTrainingNoticeFollowsTheFirstRecordOnlyAndStopsOnceShown) {
    // One level serves all three costs of the row, so the record opens as a whole at that level.
    auto row = [](const char* id, int level) {
        Json cost = Json::array({Json::array({"b", Json::array({"p-level", level, -1})})});
        return Json{{"id", id},           {"name", id},        {"banner_path", ""},       {"icon_path", ""},
                    {"display_name", id}, {"description", ""}, {"train_condition", cost}, {"train_cost", cost},
                    {"normal_hero", "h"}, {"sp_hero", "sp_h"}, {"unlock_cost", cost},     {"icon_path_black", ""}};
    };
    // The first record opens at level 10; the second, at level 1, is never looked at.
    data.Add("SPTrainHero", row("sp_first", 10));
    data.Add("SPTrainHero", row("sp_second", 1));
    data.Load();
    // The player's id is part of the key, so the mark is kept for each player.
    const std::string mark = "SpUnlockPopupShow" + user->Id;
    ForcePopupMarks::Delete(mark);
    Record<>("SpUnlockPopInfo");
    // The second record would already be open at level 9, so an empty pass proves that the rule
    // did not go on to it.
    user->Level = 9;
    EXPECT_EQ(Pass(), Trace{}) << "the first record's cost fails";
    user->Level = 10;
    EXPECT_EQ(Pass(), Trace{"SpUnlockPopInfo()"});
    EXPECT_EQ(Pass(), Trace{}) << "queued once by this manager";
    // Written by hand, since the entry of this test does not show a screen that could do it. The
    // new manager below has no memory of its own, so the mark alone decides.
    ForcePopupMarks::SetInt(mark, 1);
    Enable();
    EXPECT_EQ(Pass(), Trace{}) << "the stored mark keeps it out";
    ForcePopupMarks::Delete(mark);
    GdsManager::IdSpTrainHeroDictionary.reset();
}

namespace {

// An automatic command the rules run, noted as "name(arguments)@time" in the fixture's trace when it executes;
// the features' own commands sit above this layer.
class NotedAutoCommand : public AbstractUserCommand {
public:
    // The trace is held by reference and has to outlive the command; the fixture's queued member
    // does.
    NotedAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string name, std::string arguments, Trace& trace)
        : AbstractUserCommand(time, std::move(data)),
          _name(std::move(name)),
          _arguments(std::move(arguments)),
          _trace(trace) {}
    std::optional<std::string> Name() const override { return _name; }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // The note is written when the command runs and not when it is created, so its place in the
    // trace is the moment of execution. It changes no player data, which the tests below rely on
    // when they repeat a pass.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {
        _trace.push_back(_name + "(" + _arguments + ")@" + std::to_string(Time));
    }

private:
    std::string _name;
    std::string _arguments;
    Trace& _trace;
};

// Adds to the base fixture the three automatic commands that some rules run. They write into the
// same trace as the builders, so one Pass shows whether a command ran before or after the entry
// was built. TearDown drops the commands, the alliance queries and the further tables before the
// base class takes down the rest.
class ForcePopupEventRulesTest : public ForcePopupRulesTest {
protected:
    void SetUp() override {
        ForcePopupRulesTest::SetUp();
        // The base SetUp has installed the harness clock by now. The value is a snapshot that does
        // not follow Advance, so a test that needs the later time reads it again.
        now = Foundation::Utility::GetServerTimeStamp();
        using D = std::shared_ptr<::Data>;
        // The factories capture the fixture to reach its trace, so the catalogue has to be cleared
        // before the fixture goes.
        CommandCatalogue::AddTyped<int64_t, D, std::string, int32_t>(
            "cpu_popup_mark", [this](int64_t time, D d, std::string package, int32_t mark) {
                return std::make_shared<NotedAutoCommand>(time, d, "cpu_popup_mark",
                                                          package + "," + std::to_string(mark), queued);
            });
        CommandCatalogue::AddTyped<int64_t, D, ForcePop>(
            "remove_world_boss_force_pop", [this](int64_t time, D d, ForcePop record) {
                return std::make_shared<NotedAutoCommand>(time, d, "remove_world_boss_force_pop", Text(record), queued);
            });
        CommandCatalogue::AddTyped<int64_t, D, std::string>(
            "auto_save_gve_force_pop_state", [this](int64_t time, D d, std::string map) {
                return std::make_shared<NotedAutoCommand>(time, d, "auto_save_gve_force_pop_state", map, queued);
            });
    }
    void TearDown() override {
        CommandCatalogue::Clear();
        ForcePopUpManager::AllianceQueries::Loaded = nullptr;
        ForcePopUpManager::AllianceQueries::Gve = nullptr;
        CommonPersistentData::ResetStaticFields();
        GdsManager::IdChoicePackageDictionary.reset();
        GdsManager::IdChallengeEventDictionary.reset();
        GdsManager::IdHopscotchDictionary.reset();
        GdsManager::IdEventDrawDictionary.reset();
        GdsManager::IdEventTowerDictionary.reset();
        GdsManager::IdAllianceMissionSettingDictionary.reset();
        GdsManager::IdSPQuestSetsDictionary.reset();
        data.Setting.QuestRequirement = 0;
        ForcePopupRulesTest::TearDown();
    }
    // LevelCost(10) gives [["b", ["p-level", 10, -1]]], which fails at level 9 and holds at level
    // 10.
    static Json LevelCost(int32_t level) {
        return Json::array({Json::array({"b", Json::array({"p-level", level, -1})})});
    }
    // The view is 100 seconds wider than the fights on both sides: Window(now - 10, now + 100) can
    // be seen from now - 110 to now + 200.
    static Json Window(int64_t fightStart, int64_t fightEnd) {
        return Json{{"view_time_start", fightStart - 100},
                    {"fight_time_start", fightStart},
                    {"fight_time_end", fightEnd},
                    {"view_time_end", fightEnd + 100}};
    }

    int64_t now = 0;
};

TEST_F(ForcePopupEventRulesTest, EachDueChoicePackageIsMarkedBeforeItsForcedPopUpIsQueued) {
    Record<std::string, bool>("ChoicePackagePopInfo");
    for (const char* id : {"c_due", "c_marked", "c_removed", "c_over", "c_second"})
        data.Add("ChoicePackage", PlayerDesignData::ChoicePackageRow(id, {}, 0, 1000));
    data.Load();
    // All five packages are opened alike; the lines after this loop then spoil three of them, each
    // in a different way.
    for (const char* id : {"c_due", "c_marked", "c_removed", "c_over", "c_second"})
        user->OpenChoicePackagePackage(now, id);
    user->ChoicePackages->get("c_marked")->IsPopupRre = true;  // a pop-up of it already waits
    user->RemoveChoicePackageDictionary.insert("c_removed");
    user->ChoicePackages->get("c_over")->EndTime = now;  // no time left
    const std::string at = "@" + std::to_string(now);
    // For each package the mark command comes first and the entry second. The second due package
    // stands behind three refused ones, so a refused package is skipped and does not end the rule.
    EXPECT_EQ(Pass(), (Trace{"cpu_popup_mark(c_due,1)" + at, "ChoicePackagePopInfo(c_due,true)",
                             "cpu_popup_mark(c_second,1)" + at, "ChoicePackagePopInfo(c_second,true)"}));
}

TEST_F(ForcePopupEventRulesTest, AWorldBossResultShowsDuringTheBossFightsAndLeavesThePushedRecords) {
    Record<ForcePop>("WorldBossPopInfo");
    struct Case {
        const char* what;
        GdsEnumOpenType open;
        bool state;
        int64_t fightStart, fightEnd;  // of the player's world-boss state, relative to now
        bool record;
        bool bossPart;
        int64_t recordEnd;  // the pushed record's fight end, relative to now
        bool due;
    };
    const auto O = GdsEnumOpenType::Open;
    // The player's boss state counts its fights with both ends included, so a start or an end
    // exactly now is still due. The pushed record is stricter: its fight end has to lie after now,
    // so the case with 0 is refused.
    const std::vector<Case> cases = {
        {"due", O, true, -10, 10, true, true, 10, true},
        {"the fights start now", O, true, 0, 10, true, true, 10, true},
        {"the fights end now", O, true, -10, 0, true, true, 10, true},
        {"closed", GdsEnumOpenType::Closed, true, -10, 10, true, true, 10, false},
        {"no world-boss state", O, false, -10, 10, true, true, 10, false},
        {"before the fights", O, true, 1, 10, true, true, 10, false},
        {"after the fights", O, true, -10, -1, true, true, 10, false},
        {"no pushed record", O, true, -10, 10, false, true, 10, false},
        {"a record without its boss part", O, true, -10, 10, true, false, 10, false},
        {"the record's fights end now", O, true, -10, 10, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A due case leaves its entry in the queue and would hold back the following ones, hence a
        // new manager for each case.
        Enable();
        now = Foundation::Utility::GetServerTimeStamp();
        // Set five seconds behind the server time, so the trace can tell which of the two times
        // the command is stamped with.
        user->UpdateTime = now - 5;
        user->FunctionConfig = Dict<GdsEnumOpenType>{{"19", c.open}};
        user->WorldBossStateData.reset();
        if (c.state) {
            user->WorldBossStateData = std::make_shared<WorldBossStateData>();
            user->WorldBossStateData->FightStartTime = now + c.fightStart;
            user->WorldBossStateData->FightEndTime = now + c.fightEnd;
        }
        // Leaves an empty dictionary, so the case without a record has a dictionary with nothing
        // in it and not a missing one.
        user->ForcePopDic.emplace();
        if (c.record) {
            ForcePop record;
            record.Type = ForcePopEnum::WorldBoss;
            if (c.bossPart) {
                record.WorldBoss = std::make_shared<ForcePopWorldBoss>();
                record.WorldBoss->FightEndTime = now + c.recordEnd;
            }
            user->ForcePopDic->insert_or_assign(static_cast<int32_t>(ForcePopEnum::WorldBoss), record);
        }
        // The result is queued, then its record is removed by the command stamped with the player's data time.
        const Trace expected =
            c.due ? Trace{"WorldBossPopInfo(5)", "remove_world_boss_force_pop(5)@" + std::to_string(now - 5)} : Trace{};
        EXPECT_EQ(Pass(), expected);
        if (c.due) {
            // The noted command does not really remove the record, so the record is still there
            // and the refusal comes from the queued entry.
            EXPECT_EQ(Pass(), Trace{}) << "the queued result holds the rule back";
        }
    }
}

TEST_F(ForcePopupEventRulesTest, AChallengeEventIsAnnouncedOnceDuringItsFightAndTheNextOnceItIsGone) {
    Record<std::string>("ChallengeEventPreViewPopInfo");
    // An empty list of areas means everywhere; a filled one has to contain the area of the
    // player's kingdom, which is "north".
    auto row = [](const char* id, Json areas) {
        return Json{{"id", id}, {"name", id}, {"challenge_modes", Json::array()}, {"op_area", std::move(areas)}};
    };
    data.Add("ChallengeEvent", row("e1", Json::array()));
    data.Add("ChallengeEvent", row("e2", Json::array()));
    data.Add("ChallengeEvent", row("south", Json::array({"south"})));
    data.Load();
    auto event = [&](int64_t begin, int64_t end) {
        PlayerChallengeEvent e;
        e.FightBeginTime = now + begin;
        e.FightEndTime = now + end;
        e.ViewEndTime = now + end + 100;
        return e;
    };
    // The note holds the id of the event shown during its fight and is kept for each player.
    const std::string ongoing = "ChallengeEventOngoing" + user->Id;
    // Events without a record or outside the player's area are passed over; the first other one decides.
    user->ChallengeEvents = Dict<PlayerChallengeEvent>{
        {"unknown", event(-10, 100)}, {"south", event(-10, 100)}, {"e1", event(-10, 100)}, {"e2", event(-10, 100)}};
    EXPECT_EQ(Pass(), Trace{"ChallengeEventPreViewPopInfo(e1)"});
    EXPECT_EQ(Pass(), Trace{}) << "announced; the manager stops looking";
    // The preview screen notes the event as shown during its fight; a new manager leaves it there.
    ForcePopupMarks::SetText(ongoing, "e1");
    // The new manager has not announced anything, so only the note that names e1 can stop it. The
    // event e2 is running as well but is not tried.
    Enable();
    EXPECT_EQ(Pass(), Trace{});
    ForcePopupMarks::SetText(ongoing, "other");
    Enable();
    EXPECT_EQ(Pass(), Trace{"ChallengeEventPreViewPopInfo(e1)"}) << "the note names another event";

    // Over: nothing is queued, the note goes and the manager looks again.
    ForcePopupMarks::SetText(ongoing, "e1");
    // The fights ended a second ago while the view still has 99 seconds, and the event is still in
    // the player's data, so it continues to stand in front of e2.
    user->ChallengeEvents->insert_or_assign("e1", event(-100, -1));
    Enable();
    EXPECT_EQ(Pass(), Trace{});
    EXPECT_FALSE(ForcePopupMarks::Has(ongoing));
    // The same manager finds e2 now, so the pass over the finished event did not set the flag that
    // stops it from looking.
    user->ChallengeEvents->erase("e1");
    EXPECT_EQ(Pass(), Trace{"ChallengeEventPreViewPopInfo(e2)"}) << "the next event, by the same manager";

    struct Case {
        const char* what;
        std::function<void()> set;
    };
    // Each entry is applied to e2 in a state where it would be announced. A fight that starts
    // exactly now has not begun for this rule, unlike the world boss fights.
    const std::vector<Case> held = {
        {"its fight has not begun", [&] { user->ChallengeEvents->insert_or_assign("e2", event(0, 100)); }},
        {"below the quests' level", [&] { data.Setting.QuestRequirement = 2; }},
        {"the kingdom's protected period",
         [&] {
             auto* kingdom = GdsManager::IdKingdomSettingDictionary->MutableItem("k1");
             kingdom->NewPeriod = 1000;
             kingdom->TotalProtection = 1;
             user->KingdomCreateTime = now;
         }},
    };
    for (const Case& c : held) {
        SCOPED_TRACE(c.what);
        // The note goes first, so it cannot be the reason for an empty pass.
        ForcePopupMarks::Delete(ongoing);
        user->ChallengeEvents = Dict<PlayerChallengeEvent>{{"e2", event(-10, 100)}};
        c.set();
        Enable();
        EXPECT_EQ(Pass(), Trace{});
    }
    // The kingdom's record was changed in place, so its protection is put back after the cases.
    auto* kingdom = GdsManager::IdKingdomSettingDictionary->MutableItem("k1");
    kingdom->NewPeriod = 0;
    kingdom->TotalProtection = 0;
}

TEST_F(ForcePopupEventRulesTest, DiceBoardsAndLuckyDrawsShareTheirIdsSoOneDrawIsQueuedOnce) {
    Record<std::pair<std::string, EventActivityType>>("EventDrawPopInfo");
    // Every board differs from the due one in one respect, so each empty result has one cause.
    auto board = [&](const char* id, Json window, int32_t level, const char* popup) {
        return Json{{"id", id},
                    {"name", id},
                    {"unlock_cost", LevelCost(level)},
                    {"time_schedule", std::move(window)},
                    {"popup_prefab", popup},
                    {"normal_dice_cost", Json::array()},
                    {"plot_yield", Json::array()},
                    {"star_yield", Json::array()}};
    };
    // Start and end are both excluded: a window that starts or ends exactly now is refused.
    data.Add("Hopscotch", board("h_due", Window(now - 10, now + 100), 1, "DiceBoardPopup"));
    data.Add("Hopscotch", board("h_starts_now", Window(now, now + 100), 1, "DiceBoardPopup"));
    data.Add("Hopscotch", board("h_ends_now", Window(now - 100, now), 1, "DiceBoardPopup"));
    data.Add("Hopscotch", board("h_locked", Window(now - 10, now + 100), 10, "DiceBoardPopup"));
    // The shown mark is stored under the name of the pop-up itself, so boards that share a
    // popup_prefab would share the mark too.
    data.Add("Hopscotch", board("h_shown", Window(now - 10, now + 100), 1, "ShownBoardPopup"));
    // The board is due apart from the missing pop-up. It queues nothing but still takes its id,
    // which later keeps out the draw named "shared".
    data.Add("Hopscotch", board("shared", Window(now - 10, now + 100), 1, ""));  // no pop-up of its own
    auto draw = [&](const char* id, Json areas, Json windows, int32_t level, const char* popup) {
        return Json{{"id", id},
                    {"name", id},
                    {"op_area", std::move(areas)},
                    {"event_time", std::move(windows)},
                    {"unlock_cost", LevelCost(level)},
                    {"popup_prefab", popup},
                    {"daily_refresh_prices", Json::array()},
                    {"purchase_price", Json::array()},
                    {"purchase_ten_price", Json::array()},
                    {"purchase_discount", Json::array()}};
    };
    const Json open = Json::array({Window(now - 10, now + 100)});
    // The draws follow the same plan: open for everyone, for the player's area, for another area,
    // closed, expired, locked, already shown, and with an id taken by a board.
    data.Add("EventDraw", draw("d_due", Json::array(), open, 1, "DrawPopup"));
    data.Add("EventDraw", draw("d_north", Json::array({"north"}), open, 1, "DrawPopup"));
    data.Add("EventDraw", draw("d_south", Json::array({"south"}), open, 1, "DrawPopup"));
    data.Add("EventDraw", draw("d_closed", Json::array(), Json::array({Window(now - 100, now)}), 1, "DrawPopup"));
    data.Add("EventDraw", draw("d_expired", Json::array(), open, 1, "DrawPopup"));
    data.Add("EventDraw", draw("d_locked", Json::array(), open, 10, "DrawPopup"));
    data.Add("EventDraw", draw("d_shown", Json::array(), open, 1, "ShownDrawPopup"));
    data.Add("EventDraw", draw("shared", Json::array(), open, 1, "DrawPopup"));
    data.Add("EventDraw", draw("3", Json::array(), open, 1, "DrawPopup"));
    data.Load();
    ForcePopupMarks::SetInt("ShownBoardPopup", 1);
    ForcePopupMarks::SetInt("ShownDrawPopup", 1);
    // The value decides and not the presence of the id: d_due is listed with false and is still
    // queued.
    user->ExpireDrawDictionary = Dict<bool>{{"d_expired", true}, {"d_due", false}};
    // The board stands first because the dice board rule runs before the draw rule.
    const Trace due = {"EventDrawPopInfo(h_due:Hopscotch)", "EventDrawPopInfo(d_due:EventDraw)",
                       "EventDrawPopInfo(d_north:EventDraw)"};
    EXPECT_EQ(Pass(), due) << "the dice board without a pop-up took the shared id";
    EXPECT_EQ(Pass(), Trace{}) << "every id is taken for this manager";

    // The draw "3" belongs to one player group only.
    struct Group {
        Dict<std::string> groups;
        bool due;
    };
    // Of the four combinations only "16_a" without "16_b" lets the draw "3" through; having both
    // is as bad as having none.
    for (const Group& g : {Group{{}, false}, Group{{{"16_a", "1"}, {"16_b", "1"}}, false},
                           Group{{{"16_b", "1"}}, false}, Group{{{"16_a", "1"}}, true}}) {
        SCOPED_TRACE(g.groups.size());
        // The new manager has no taken ids, so the three draws that are due return in every case
        // next to the one under test.
        Enable();
        user->PlayerGroup = g.groups;
        Trace expected = due;
        if (g.due) expected.push_back("EventDrawPopInfo(3:EventDraw)");
        EXPECT_EQ(Pass(), expected);
    }
    for (const char* mark : {"ShownBoardPopup", "ShownDrawPopup"}) ForcePopupMarks::Delete(mark);
}

TEST_F(ForcePopupEventRulesTest, ACoOpMapPopsUpDuringItsFightsUntilThePlayerRecordSaysShown) {
    Record<std::string, std::string>("GvePopInfo");
    using Alliance = ForcePopUpManager::AllianceQueries;
    // The defaults describe a map that is due, so a case only has to name what it changes. The
    // times are relative to now.
    struct Map {
        bool held = true;
        bool unlocked = true;
        int64_t start = -10, end = 10;
    };
    StringMap<Map> maps;
    bool loaded = true;
    Alliance::Loaded = [&] { return loaded; };
    // A map that the alliance does not hold gives no value, which is different from a held map
    // that is locked.
    Alliance::Gve = [&](const std::string& id) -> std::optional<Alliance::GveMap> {
        auto it = maps.find(id);
        if (it == maps.end() || !it->second.held) return std::nullopt;
        return Alliance::GveMap{it->second.unlocked, now + it->second.start, now + it->second.end, "season_" + id};
    };
    struct Case {
        const char* what;
        std::function<void()> set;
        bool normalDue;
    };
    // Both ends of the fights are included: a start or an end exactly now is due, one second
    // outside is not.
    const std::vector<Case> cases = {
        {"both due", [] {}, true},
        {"the fights start now", [&] { maps["normal"].start = 0; }, true},
        {"the fights end now", [&] { maps["normal"].end = 0; }, true},
        {"before the fights", [&] { maps["normal"].start = 1; }, false},
        {"after the fights", [&] { maps["normal"].end = -1; }, false},
        {"locked by the alliance", [&] { maps["normal"].unlocked = false; }, false},
        {"not in the alliance's data", [&] { maps["normal"].held = false; }, false},
        {"no player record", [&] { user->GvePlayerDataDict->erase("normal"); }, false},
        {"already shown", [&] { user->GvePlayerDataDict->at("normal").PopupView = true; }, false},
    };
    const std::string at = "@" + std::to_string(now);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything is rebuilt before the case makes its change, because the change works on the
        // state set here.
        maps = {{"normal", Map{}}, {"activity", Map{}}};
        user->NormalGveId = "normal";
        user->ActivityGveId = "activity";
        user->GvePlayerDataDict = Dict<GvePlayerData>{{"normal", GvePlayerData{}}, {"activity", GvePlayerData{}}};
        c.set();
        Trace expected;
        // The command that saves the state runs before the entry is built. It only leaves a note
        // here, so PopupView stays false and the same manager shows the map again in the next
        // case.
        if (c.normalDue) expected = {"auto_save_gve_force_pop_state(normal)" + at, "GvePopInfo(normal,season_normal)"};
        // The activity map is due in every case, so a refused normal map must not keep the rule
        // from it.
        expected.push_back("auto_save_gve_force_pop_state(activity)" + at);
        expected.push_back("GvePopInfo(activity,season_activity)");
        EXPECT_EQ(Pass(), expected);
    }
    user->NormalGveId.clear();
    EXPECT_EQ(Pass(), (Trace{"auto_save_gve_force_pop_state(activity)" + at, "GvePopInfo(activity,season_activity)"}))
        << "an empty id is skipped";
    // The query captured this flag by reference, so the change takes effect without setting the
    // query again.
    loaded = false;
    EXPECT_EQ(Pass(), Trace{}) << "no alliance state";
}

TEST_F(ForcePopupEventRulesTest, AnEventTowerPopsUpDuringItsFightsOncePerPopupDurationAndKeepsItsTime) {
    Record<std::string>("EventTowerPopInfo");
    data.Add("EventTower", Json{{"id", "t1"},
                                {"name", "t1"},
                                {"schedule", Json::array({Window(now - 10, now + 10 * kHour)})},
                                {"progress_chest", Json::array()},
                                {"rank_rewards", Json::array()},
                                {"popup_duration", kHour}});
    data.Load();
    user->EventTowerDataDict = Dict<EventTowerData>{{"t1", EventTowerData{}}, {"gone", EventTowerData{}}};
    user->EventTowerDataDict->at("t1").Id = "t1";
    user->EventTowerDataDict->at("gone").Id = "gone";  // no record: skipped
    // A reference to the kept times themselves, so the test sees what the rule writes and can
    // clear it.
    auto& kept = CommonPersistentData::EventTowerPersistentData().EventTowerPopupTime;
    EXPECT_EQ(Pass(), Trace{"EventTowerPopInfo(t1)"});
    EXPECT_EQ(kept.at("t1"), now);
    EXPECT_FALSE(kept.contains("gone"));
    struct Step {
        int64_t advance;
        bool due;
    };
    // The duration is 3600 seconds from the last pop-up and its end is included: nothing at 3599,
    // a pop-up at 3600 and the next at 7200.
    for (const Step& s : {Step{kHour - 1, false}, Step{1, true}, Step{kHour, true}}) {
        Advance(s.advance);
        EXPECT_EQ(Pass(), s.due ? Trace{"EventTowerPopInfo(t1)"} : Trace{}) << "after " << s.advance;
    }
    // Without a kept time the tower pops up at once, up to the last second of its fights, not at their end.
    kept.clear();
    // The clock stood at 7200 seconds; 28799 more make 35999, one second before the fights end at
    // 36000.
    Advance(8 * kHour - 1);
    EXPECT_EQ(Pass(), Trace{"EventTowerPopInfo(t1)"}) << "the last second of the fights";
    // Cleared again because the pop-up a second ago would otherwise refuse this pass through the
    // duration, and the end of the fights would not be tested.
    kept.clear();
    Advance(1);
    EXPECT_EQ(Pass(), Trace{}) << "the fights end now";
}

TEST_F(ForcePopupEventRulesTest, TheAllianceMissionPopsUpAfterItsCoolDownOncePerShownTime) {
    Record<>("AllianceMissionPopInfo");
    bool loaded = true;
    ForcePopUpManager::AllianceQueries::Loaded = [&] { return loaded; };
    data.Add("AllianceMissionSetting", Json{{"id", "1"},
                                            {"name", "1"},
                                            {"package_name", Json::array()},
                                            {"popup_cd", 600},
                                            {"newreward_display", Json::array()},
                                            {"ranking_rewards", Json::array()},
                                            {"refresh_cost", "[]"}});
    data.Load();
    ForcePopupMarks::Delete("AllianceMissionPopupUpTime");
    EXPECT_EQ(Pass(), Trace{"AllianceMissionPopInfo()"}) << "never shown";
    EXPECT_EQ(Pass(), Trace{}) << "the same shown time is queued once";
    struct Case {
        int64_t shownAgo;
        bool due;
    };
    // The cool-down of 600 seconds has to be exceeded, so 600 is refused and 601 is due. The shown
    // time is also what marks the mission as queued, so the changed time lets the same manager
    // queue it again.
    for (const Case& c : {Case{600, false}, Case{601, true}, Case{30, false}}) {
        SCOPED_TRACE(c.shownAgo);
        ForcePopupMarks::SetText("AllianceMissionPopupUpTime", std::to_string(now - c.shownAgo));
        EXPECT_EQ(Pass(), c.due ? Trace{"AllianceMissionPopInfo()"} : Trace{});
    }
    ForcePopupMarks::Delete("AllianceMissionPopupUpTime");
    // The new manager forgets the queued time and the stored mark is gone, so the mission would be
    // due if the alliance state were loaded.
    Enable();
    loaded = false;
    EXPECT_EQ(Pass(), Trace{}) << "no alliance state";
    loaded = true;
    // The row came with an empty list, which fits every application; a list with only another name
    // shuts the mission out.
    GdsManager::IdAllianceMissionSettingDictionary->MutableItem("1")->PackageName = {"another.app"};
    EXPECT_EQ(Pass(), Trace{}) << "a setting for another application";
}

TEST_F(ForcePopupEventRulesTest, TheRunningSpecialQuestSetPopsUpItsTimesAfterItsCoolDownOncePerManager) {
    Record<std::string>("SpQuestPopInfo");
    // This set ended ten seconds ago and stands first in the table, so the rule has to look past
    // it to find the running one.
    data.Add("SPQuestSets", Json{{"id", "q_past"},
                                 {"name", "q_past"},
                                 {"start_time", now - 100},
                                 {"end_time", now - 10},
                                 {"season_list", Json::array()},
                                 {"popup_times", 2},
                                 {"popup_cd", 60}});
    data.Add("SPQuestSets", Json{{"id", "q1"},
                                 {"name", "q1"},
                                 {"start_time", now - 10},
                                 {"end_time", now + kHour},
                                 {"unlock_cost", LevelCost(5)},
                                 {"season_list", Json::array()},
                                 {"popup_times", 2},
                                 {"popup_cd", 60}});
    data.Load();
    struct Case {
        const char* what;
        int32_t level;
        int64_t shownAgo;  // 0: never
        int32_t times;
        bool due;
    };
    // The row allows two pop-ups, 60 seconds apart. An age of 60 is still cooling down and 61 is
    // not; a count of 2 is used up even 1000 seconds later.
    for (const Case& c : {Case{"due", 5, 0, 0, true}, Case{"below the unlock level", 4, 0, 0, false},
                          Case{"cooling down", 5, 60, 1, false}, Case{"cooled down", 5, 61, 1, true},
                          Case{"its times used", 5, 1000, 2, false}}) {
        SCOPED_TRACE(c.what);
        Enable();
        user->Level = c.level;
        // A set that was never shown is stored as "0", which lies so far back that the cool-down
        // is over.
        ForcePopupMarks::SetText("SpQuestPopupTimeq1", c.shownAgo ? std::to_string(now - c.shownAgo) : "0");
        ForcePopupMarks::SetInt("SpQuestPopupTimesq1", c.times);
        EXPECT_EQ(Pass(), c.due ? Trace{"SpQuestPopInfo(q1)"} : Trace{});
        EXPECT_EQ(Pass(), Trace{}) << "once per manager";
    }
    // The set ends one hour from now, so two hours leave no set running. The new manager and the
    // count of 0 below take away the other reasons for an empty pass.
    Advance(2 * kHour);
    Enable();
    ForcePopupMarks::SetInt("SpQuestPopupTimesq1", 0);
    EXPECT_EQ(Pass(), Trace{}) << "no set is running";
    for (const char* key : {"SpQuestPopupTimeq1", "SpQuestPopupTimesq1"}) ForcePopupMarks::Delete(key);
}

}  // namespace
