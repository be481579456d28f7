// The detection rules and static checks of the forced pop-up queue over player fixtures, design rows and stored
// marks; device time and server time move with the harness clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Utility.h"
#include "gamedata/records/events/GdsLuckyBag.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommonData.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/LuckyData.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/params/ForcePopupParams.h"

namespace {

using Json = nlohmann::ordered_json;
using Trace = std::vector<std::string>;
using testsupport::PlayerDesignData;

struct QueuedPop : AbstractPopInfo {
    int32_t Order() const override { return 0; }
    GdsEnumForcedPopupType ForcedPopupType() const override { return GdsEnumForcedPopupType::EventPreview; }
    SceneEnum PopScene() const override { return SceneEnum::City; }
    void DoPop(PopCallback callback) override { callback(nullptr); }
    std::optional<std::string> GetPopupTemplatePath() const override { return std::nullopt; }
};

std::string Text(const std::string& value) { return value; }
std::string Text(EventEntryEnum value) { return value == EventEntryEnum::Event ? "Event" : "Notice"; }

constexpr int64_t kHour = 3600;

class ForcePopupRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        start = Foundation::Utility::GetServerTimeStamp();
        for (int32_t type = 1; type <= 14; ++type) data.Setting.ForcedPopupSetting.insert_or_assign(type, type);
        Json kingdom = PlayerDesignData::KingdomRow("k1", 0, 0);
        kingdom["op_area"] = "north";
        data.Add("Kingdom", kingdom);
        data.Add("Summon", PoolRow("pool", start - 10, start + 10 * kHour));
        data.Add("SeasonEvent", SeasonEvent("s1"));
        data.Add("SeasonEvent", SeasonEvent("s2"));
        data.Add("StageModesData", Mode("mh", "hard"));
        data.Add("StageModesData", Mode("me", "easy"));
        data.Add("Fund", StageFund("2", "10101", "hard"));
        data.Add("LuckyBag", Json::parse(R"({"id": "b1", "name": "n", "progress_reward": [], "type_bag": [1],
            "time_schedule": {"view_time_start": 0, "fight_time_start": 0, "fight_time_end": 0, "view_time_end": 0},
            "refresh_duration": 86400})"));
        data.Load();

        ForcePopupKinds::Clear();
        ForcePopUpManager::ResetStaticFields();
        LoadPlayer(R"({"id": "p1", "level": 1, "kingdom_id": "k1"})");
        Enable();
    }
    void TearDown() override {
        ForcePopUpManager::ResetStaticFields();
        ForcePopupKinds::Clear();
        UserDataUpdateManager::UserDataInstance = nullptr;
        CommonData::LuckyDataDicUserData = std::make_shared<LuckyDataDicUserData>();
        Foundation::Utility::SetClock(nullptr);
    }

    // A kind whose builder notes "Kind(arguments)".
    template <class... Args>
    void Record(const std::string& kind) {
        ForcePopupKinds::Add<Args...>(kind, [this, kind](Args... args) -> ForcePopUpManager::PopInfoPtr {
            std::string text = kind + "(";
            ((text += Text(args) + ","), ...);
            if (text.back() == ',') text.pop_back();
            queued.push_back(text + ")");
            return std::make_shared<QueuedPop>();
        });
    }
    // The soft reload: the process marks go, and the scene brings a new manager.
    void Reload() {
        ForcePopUpManager::ResetStaticFields();
        Enable();
    }
    void LoadPlayer(const std::string& json) {
        user = UserData::GetUserDataFromJson(json);
        UserDataUpdateManager::UserDataInstance = user;
    }
    // A manager on a fresh node: its component marks start cleared.
    void Enable() {
        // At once: a manager disabled later would empty the entry points the new one bound.
        if (manager) h.Engine().DestroyImmediate(manager->GetNode());
        if (!h.Engine().GetScene("Game")) h.Engine().CreateScene("Game");
        manager = h.Engine().GetScene("Game")->CreateRoot("Manager")->AddComponent<ForcePopUpManager>();
        h.Step();
    }
    Trace Pass() {
        manager->DetectAll();
        return std::exchange(queued, {});
    }
    void Advance(int64_t seconds) { h.AdvanceRealTime(static_cast<double>(seconds)); }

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
    Json SeasonEvent(const std::string& id) const {
        Json row = testsupport::SeasonEventRow(id, {start - 100, start - 50, start + 100 * kHour, start + 200 * kHour},
                                               {});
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
    static Json StageFund(const std::string& id, const std::string& stage, const std::string& mode) {
        Json quest{{"id", "q1"},
                   {"requirement", Json::array({Json::array({"sc", Json::array({stage, mode, "0"})})})},
                   {"can_trigger", true},
                   {"rewards", Json::array()}};
        return Json{{"id", id},       {"name", id},          {"sku", "fund_" + id},
                    {"start_time", 0}, {"view_cost", Json::array()}, {"purchase_cost", Json::array()},
                    {"quests", Json::array({quest})}};
    }

    testsupport::EngineHarness h;
    PlayerDesignData data;
    ForcePopUpManager* manager = nullptr;
    std::shared_ptr<UserData> user;
    Trace queued;
    int64_t start = 0;
};

TEST_F(ForcePopupRulesTest, TheBindingReminderComesFromLevelFourOncePerProcess) {
    Record<>("BindingRemindPopInfo");
    EXPECT_EQ(Pass(), Trace{}) << "level 1";
    user->Level = 3;
    EXPECT_EQ(Pass(), Trace{});
    user->Level = 4;
    EXPECT_EQ(Pass(), Trace{"BindingRemindPopInfo()"});
    EXPECT_EQ(Pass(), Trace{});
    Enable();
    EXPECT_EQ(Pass(), Trace{}) << "a process mark, not the component's";
    Reload();
    EXPECT_EQ(Pass(), Trace{"BindingRemindPopInfo()"}) << "the soft reload forgets it";
}

TEST_F(ForcePopupRulesTest, ASummonPoolPopsUpItsTimesAtItsCoolDownAndForgetsItsCountersOnceClosed) {
    Record<std::string>("SummonAdPopInfo");
    const std::string times = PlayerPrefsUtil::GetRealKey("SummonPoolPopUpTimespool");
    const std::string cd = PlayerPrefsUtil::GetRealKey("SummonPoolPopUpCdTimepool");
    const std::string stash = PlayerPrefsUtil::GetRealKey("StashSummonPool");
    struct Step {
        int64_t advance;
        Trace expected;
        int32_t times;
    };
    for (const Step& s : {Step{0, {"SummonAdPopInfo(pool)"}, 1}, Step{1800, {}, 1}, Step{1799, {}, 1},
                          Step{2, {"SummonAdPopInfo(pool)"}, 2}, Step{3601, {}, 2}}) {
        Advance(s.advance);
        EXPECT_EQ(Pass(), s.expected) << "after " << s.advance;
        EXPECT_EQ(ForcePopupMarks::GetInt(times), s.times);
    }
    EXPECT_EQ(ForcePopupMarks::GetText(stash), "pool");
    Advance(10 * kHour);  // the pool has closed
    EXPECT_EQ(Pass(), Trace{});
    for (const std::string& key : {times, cd, stash}) EXPECT_FALSE(ForcePopupMarks::Has(key)) << key;
}

TEST_F(ForcePopupRulesTest, AStoredMarkThatIsNotANumberCountsAsMissing) {
    struct Case {
        const char* stored;
        int32_t asInt;
        int64_t asTime;
    };
    for (const Case& c : {Case{"12", 12, 12}, Case{"", 0, 0}, Case{"abc", 0, 0}, Case{"7x", 0, 0},
                          Case{"99999999999", 0, 99999999999}}) {
        ForcePopupMarks::SetText("mark", c.stored);
        EXPECT_EQ(ForcePopupMarks::GetInt("mark"), c.asInt) << c.stored;
        EXPECT_EQ(ForcePopupMarks::GetTime("mark"), c.asTime) << c.stored;
    }
    ForcePopupMarks::SetInt("mark", 5);
    EXPECT_EQ(ForcePopupMarks::GetInt("mark"), 5);
    EXPECT_EQ(ForcePopupMarks::GetText("mark", "none"), "none");

    // A damaged cool-down mark does not keep the pool from popping up.
    Record<std::string>("SummonAdPopInfo");
    ForcePopupMarks::SetText(PlayerPrefsUtil::GetRealKey("SummonPoolPopUpCdTimepool"), "garbage");
    ForcePopupMarks::SetText(PlayerPrefsUtil::GetRealKey("SummonPoolPopUpTimespool"), "garbage");
    EXPECT_EQ(Pass(), Trace{"SummonAdPopInfo(pool)"});
}

TEST_F(ForcePopupRulesTest, ASeasonEventThatUsedItsPopUpsStopsTheRuleForTheEventsBehindIt) {
    Record<std::string, EventEntryEnum>("SeasonEventPopInfo");
    user->ServerSeasonEvents = Dict<ServerSeasonEvent>{{"s1", ServerSeasonEvent{}}, {"s2", ServerSeasonEvent{}}};
    struct Case {
        const char* name;
        int32_t firstCount;
        int64_t firstShownAgo;
        Trace expected;
    };
    for (const Case& c : {Case{"both due", 0, 1000, {"SeasonEventPopInfo(s1,Event)", "SeasonEventPopInfo(s2,Event)"}},
                          Case{"first used up", 2, 1000, {}}, Case{"first cooling down", 1, 30, {}},
                          Case{"first cooled down", 1, 61, {"SeasonEventPopInfo(s1,Event)", "SeasonEventPopInfo(s2,Event)"}}}) {
        SCOPED_TRACE(c.name);
        Enable();
        ForcePopupMarks::SetInt("notice_s1", c.firstCount);
        ForcePopupMarks::SetInt("notice_s1popup_time",
                                static_cast<int32_t>(Foundation::Utility::GetServerTimeStamp() - c.firstShownAgo));
        EXPECT_EQ(Pass(), c.expected);
        EXPECT_EQ(Pass(), Trace{}) << "queued ids are not queued again by the same manager";
    }
}

TEST_F(ForcePopupRulesTest, TheRankedArenaRuleRunsOncePerProcessEvenWhenItQueuedNothing) {
    Record<>("RankArenaPopInfo");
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
    EXPECT_EQ(Pass(), Trace{}) << "level 1 does not meet the unlock cost";
    user->Level = 20;
    EXPECT_EQ(Pass(), Trace{}) << "the second pass of the process does nothing";
    Reload();
    EXPECT_EQ(Pass(), Trace{"RankArenaPopInfo()"});
    Reload();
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
    Reload();  // a restart forgets the process mark
    EXPECT_EQ(Pass(), Trace{});
    Reload();
    user->TournamentFightStartTime = now + 2 * kHour;  // the next tournament
    EXPECT_EQ(Pass(), Trace{"TournamentPopInfo()"});
}

TEST_F(ForcePopupRulesTest, WinningOneStageInOneModeTwiceQueuesItsFundOnce) {
    Record<std::string>("FundPopInfo");
    Trace triggers;
    ForcePopUpManager::TriggerPopupAction.Add([&] { triggers.push_back("trigger"); });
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
    user->PlayerFunds = Dict<FundTaskData>{{"2", FundTaskData{}}};
    ForcePopUpManager::CheckFundPopupStageRequirements("10101", "mh");
    EXPECT_EQ(std::exchange(queued, {}), Trace{}) << "a fund the player holds";
    user->PlayerFunds = Dict<FundTaskData>{};
    ForcePopUpManager::CheckFundPopupStageRequirements("10101", "mh");
    EXPECT_EQ(std::exchange(queued, {}), Trace{"FundPopInfo(2)"}) << "the soft reload forgets the keys";
}

TEST_F(ForcePopupRulesTest, ALuckyBagPopsUpOncePerEnablingAndOncePerFourHoursOutsideItsDayCase) {
    Record<std::string>("LuckyBagPopInfo");
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    auto bag = std::make_shared<LuckyData>();
    bag->LuckyId = "b1";
    bag->CurrentIndex = "2";
    bag->signDataDictionary = {{"1", true}, {"2", true}};
    bag->LastShowPopupTime = now - 5 * kHour;
    CommonData::LuckyDataDicUserData->LuckyDataDic.insert_or_assign("b1", bag);
    // The bag's record shows it now.
    auto* record = GdsManager::IdLuckyBagDictionary->MutableItem("b1");
    record->ChallengeTimeSchedule.ViewTimeStart = now - kHour;
    record->ChallengeTimeSchedule.ViewTimeEnd = now + 100 * kHour;

    EXPECT_EQ(Pass(), Trace{"LuckyBagPopInfo(b1)"});
    EXPECT_EQ(ForcePopupMarks::GetInt("LuckyBagPopup"), 1);
    bag->LastShowPopupTime = now - 5 * kHour;
    EXPECT_EQ(Pass(), Trace{}) << "once per enabling";

    Enable();
    bag->LastShowPopupTime = now - kHour;  // the pop-up reported itself an hour ago
    EXPECT_EQ(Pass(), Trace{}) << "within four hours";
    Enable();
    Advance(3 * kHour + 1);
    EXPECT_EQ(Pass(), Trace{"LuckyBagPopInfo(b1)"}) << "four hours later";

    Enable();
    bag->LastShowPopupTime = Foundation::Utility::GetServerTimeStamp();
    bag->signDataDictionary = {{"1", true}, {"2", false}};
    ForcePopupMarks::SetText("LuckyBagPopupToday", "2");
    EXPECT_EQ(Pass(), Trace{"LuckyBagPopInfo(b1)"}) << "the day the screen last showed, not yet signed";
}

}  // namespace
