// The battle and stage response rows on the real command pipeline: the response listener routes each command's
// local check and reply to the reactions, the loopback game server answers the sent ones, a recorder hears the
// trigger-event bus, and the design tables are built from JSON rows in the test.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/FightSettlement.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/Yield.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/PlayerPrefsUtil.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Scene.h"
#include "player/records/StageRecords.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ScreenPopInfos.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/BattleRespondReactions.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using respond_test::Json;
using Trace = std::vector<std::string>;
using R = BattleRespondReactions;
using Mode = GdsEnumStageMode;

// Tests the battle reactions by turning their effects into lines of text. Bus items, static
// events, feature hooks and issued commands all append to one trace in the fixture, so a test
// compares a complete sequence, including its order and anything unexpected. Most tests run a
// named command through Local or Reply, which clear the trace, execute the command and hand the
// lines back; a few call a reaction directly or look at screens and stored preferences. Routes,
// events and hooks are process-wide statics holding lambdas that point into the fixture, so they
// are reset on both sides of a test.
std::string Flag(bool value) { return value ? "won" : "lost"; }
std::string ModeText(Mode mode) { return std::to_string(static_cast<int>(mode)); }

// What the recorder writes for one item heard on the bus.
std::string Describe(const BaseTriggerEventItem& item) {
    // The casts below choose the text by the item's real class. An item of none of these classes
    // is written as its bare type, and one without a type starts with "?".
    const std::string type = item.Type.value_or("?");
    if (const auto* e = dynamic_cast<const PveFightTriggerEventItem*>(&item))
        return type + " mode " + ModeText(e->StageMode) + " " + Flag(e->Result) + " " + e->StageId.value_or("-");
    if (const auto* e = dynamic_cast<const RomanceFightTriggerEventItem*>(&item))
        return type + " mode " + ModeText(e->StageMode) + " " + Flag(e->Result) + " " + e->StageId.value_or("-");
    if (const auto* e = dynamic_cast<const QuestFightTriggerEventItem*>(&item))
        return type + " " + e->StageId.value_or("-") + " " + Flag(e->Result);
    if (const auto* e = dynamic_cast<const CeFightTriggerEventItem*>(&item))
        return type + " " + Flag(e->Result) + " " + e->StageId.value_or("-");
    // Writes the battle level before the stage level: 3 and 7 with a loss give "cb_fight 3 7
    // lost".
    if (const auto* e = dynamic_cast<const CbFightTriggerEventItem*>(&item))
        return type + " " + std::to_string(e->CbLevel) + " " + std::to_string(e->StageLevel) + " " + Flag(e->Result);
    if (const auto* e = dynamic_cast<const TrainTowerFightTriggerEventItem*>(&item))
        return type + " " + std::to_string(e->Level) + " " + Flag(e->Result);
    if (const auto* e = dynamic_cast<const TitanFightTriggerEventItem*>(&item))
        return type + " " + std::to_string(e->Damage);
    if (const auto* e = dynamic_cast<const ArenaFightTriggerEventItem*>(&item)) return type + " " + Flag(e->Result);
    if (const auto* e = dynamic_cast<const PlayerLevelUpTriggerEventItem*>(&item)) {
        // The level travels twice, as a field and in the extra info. Both are written, so
        // "player_level 11 extra 11" also proves that they agree.
        auto extra = item.ExtraInfo.find("level");
        return type + " " + std::to_string(e->Level) +
               (extra == item.ExtraInfo.end() ? " without extra" : " extra " + extra->second.dump());
    }
    return type;
}

// A settlement of a fight type: stage, outcome, first clear and the player's level before the fight.
template <class Kind>
std::shared_ptr<FightSettlement> Fight(const std::string& stage, bool win, int32_t oldLevel = 5,
                                       std::function<void(Kind&)> more = nullptr) {
    // Made as the concrete type, because the reactions tell the fights apart by the settlement's
    // class.
    auto s = std::make_shared<Kind>();
    s->StageId = stage;
    s->IsWin = win;
    s->OldLevel = oldLevel;
    // Hard is what appears as "mode 2" in the expected lines of the campaign and romance fights.
    s->SetStageMode(Mode::Hard);
    // Runs last, so a case can set the fields of its own fight type and also override the values
    // set above.
    if (more) more(*s);
    return s;
}

class BattleRespondTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // Must come before the registration on the next line, since the reset clears the routes.
        ResetStatics();
        RegisterBattleRespondRoutes();
        for (std::string_view type :
             {TriggerEventType::PveFight, TriggerEventType::QuestFight, TriggerEventType::RomanceFight,
              TriggerEventType::TitanFight, TriggerEventType::ArenaFight, TriggerEventType::ChallengeEventFight,
              TriggerEventType::ChallengeBattleFight, TriggerEventType::TrainTowerFight,
              TriggerEventType::PlayerLevelUp})
            NewMessenger::AddListener(std::string(type),
                                      [this](const BaseTriggerEventItem& item) { trace.push_back(Describe(item)); });
        ViewRespondListener::BattleFailReceiveEvent.Add([this] { trace.push_back("BattleFailReceiveEvent"); });
        ViewRespondListener::BattleRaidSuccessEvent.Add([this] { trace.push_back("BattleRaidSuccessEvent"); });
        ModelViewRespondListener::GveFightEndEvent.Add(
            [this](const std::string& stage) { trace.push_back("GveFightEndEvent " + stage); });
        RespondFeatureHooks::UpdateWorldBossRedPointStatus = [this] { trace.push_back("world-boss red point"); };
        RespondFeatureHooks::UpdateHistoryRedPointStatus = [this] { trace.push_back("history red point"); };
        // Counts its calls as well as answering, which lets the login tests see whether the
        // waiting routine is still looking. An empty season means that there is no province view
        // yet.
        RespondFeatureHooks::FirstProvinceViewSeason = [this] {
            ++provinceLookups;
            return provinceSeason;
        };
        BattleFeatureHooks::SetStageWinPlayerOldLevel = [this](int32_t level) {
            trace.push_back("win page old level " + std::to_string(level));
        };
        // The features' commands that the reactions issue: the toad offer's creation (what the toad check does
        // while the player has no toad package) and the extra-difficulty claim.
        CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
            "create_toad_package", [this](int64_t, std::shared_ptr<Data>) -> std::shared_ptr<AbstractCommand> {
                trace.push_back("toad check");
                // An automatic command, so it is applied locally and never reaches the server. The
                // list of received commands stays free of toad checks.
                return Wire("create_toad_package", true);
            });
        CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string, GdsEnumStageMode>(
            std::string(R::GetStageModeUnlockYieldName),
            [this](int64_t time, std::shared_ptr<Data> data, std::string season, GdsEnumStageMode mode) {
                // Writes down each argument of the claim, so the expected lines also check its
                // time and the player it is made for.
                trace.push_back("claim season " + season + " mode " + ModeText(mode) + " at " + std::to_string(time) +
                                " for " + data->Id);
                // Not automatic, unlike the toad command: a claim is really sent, and the login
                // test waits for it at the server.
                return std::shared_ptr<AbstractCommand>(Wire(std::string(R::GetStageModeUnlockYieldName)));
            });
        engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Respond");
        listener = node->AddComponent<ViewRespondListener>();
        h.Step();
    }
    void TearDown() override {
        // The handler writes to a local vector of the failure test, which is gone by now, so it
        // has to be removed. A token of 0 means that no handler was added.
        if (tipToken) CommonNoticeTip::ShowNoticeTipAction.Remove(tipToken);
        ResetStatics();
        RespondServerFixture::TearDown();
    }
    // Empties each static that a test or SetUp may have filled. A handler or hook left here would
    // keep pointing to a destroyed fixture or to a finished test's locals. A new static hook used
    // by a test belongs in this list too.
    static void ResetStatics() {
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        ModelViewRespondListener::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        NewMessenger::ResetStaticFields();
        ForcePopUpManager::PushPopInfoAction.Clear();
        RespondFeatureHooks::UpdateWorldBossRedPointStatus = nullptr;
        RespondFeatureHooks::UpdateHistoryRedPointStatus = nullptr;
        RespondFeatureHooks::FirstProvinceViewSeason = nullptr;
        RespondFeatureHooks::StartCheckExtraDifficultyUnlock = nullptr;
        BattleFeatureHooks::SetStageWinPlayerOldLevel = nullptr;
        BattleViewEventListener::StashBattleLog = nullptr;
        NetworkManager::Hooks::LoginToken = nullptr;
    }

    // Season 1: normal at no cost, then hard from level 12. Season 2: hard from level 12, then normal at no
    // cost. Season 3 has no extra difficulty. The history book opens at level historyLevel.
    void LoadDesign(int32_t historyLevel = 1) {
        Json one = testsupport::SeasonRow("1", {"p1"});
        // An entry without an unlock cost is open at any level. The two seasons differ only in the
        // order of their entries, which is what the extra-difficulty cases rely on.
        one["multi_difficulty"] = Json::parse(R"([{"difficulty": 1},
            {"difficulty": 2, "unlock_cost": [["b", ["p-level", 12, -1]]]}])");
        Json two = testsupport::SeasonRow("2", {"p2"});
        two["multi_difficulty"] = Json::parse(R"([{"difficulty": 2, "unlock_cost": [["b", ["p-level", 12, -1]]]},
            {"difficulty": 1}])");
        design.Add("Season", one);
        design.Add("Season", two);
        design.Add("Season", testsupport::SeasonRow("3", {"p3"}));
        // Ties each romance to the stage that unlocks it: r1 to s1, r2 to s2 and r3 to s5. The
        // history cases pick their stages by these pairs.
        for (auto [id, stage] : {std::pair{"r1", "s1"}, {"r2", "s2"}, {"r3", "s5"}}) {
            Json romance = testsupport::RomanceRow(id, "1", 1);
            romance["unlock_condition"] = stage;
            design.Add("Romance", romance);
        }
        design.Add(
            "HistorySetting",
            Json{{"id", "1"},
                 {"name", "1"},
                 {"open_condition", Json::array({Json::array({"b", Json::array({"p-level", historyLevel, -1})})})},
                 {"rewards_item", "book"},
                 {"default_history_letter", "L0"}});
        // With no requirement, and no toad package on the player, each toad check gets as far as
        // the creation command and so leaves its line in the trace.
        design.Add("ToadSetting", Json{{"id", "1"},
                                       {"name", "1"},
                                       {"requirement", Json::array()},
                                       {"toad_view_all_group", ""},
                                       {"toad_packs", Json::array()}});
        design.Load();
    }

    std::filesystem::path StashFile() const { return h.DataFolder() / "p1BattleLogStashFile.txt"; }
    // Sets up both halves of a stash, the file and the log in memory, because a fight end has to
    // drop both.
    void WriteStash() {
        std::ofstream(StashFile()) << "a running battle\n";
        BattleViewEventListener::StashBattleLog = std::make_shared<BattleLog>();  // what the stash step keeps
    }
    // True only when both halves are gone. If just the file or just the log is dropped, this stays
    // false.
    bool StashGone() const {
        return !std::filesystem::exists(StashFile()) && BattleViewEventListener::StashBattleLog == nullptr;
    }

    // The local check alone: an automatic command of the name, applied locally and never sent.
    Trace Local(const std::string& name, CommandChangeInfo info) {
        trace.clear();
        auto command = Wire(name, true);
        command->localInfo = std::move(info);
        command->Execute();
        h.StepFrames(2);
        // Noted after the frames have run, so this line always stands last in the trace, wherever
        // the reaction set the flag.
        NoteDailyRefresh();
        // Hands the lines over and leaves the trace empty for the next command.
        return std::exchange(trace, {});
    }
    // A sent command whose local check carries nothing and whose reply carries info.
    Trace Reply(const std::string& name, CommandChangeInfo info) {
        trace.clear();
        // A sent command passes its local check first, and that check is traced here too. It
        // carries no info, so reactions that need a settlement stay silent, but those that need
        // none leave their line before the reply's.
        auto command = Wire(name);
        command->replyInfo = std::move(info);
        Send(command);
        NoteDailyRefresh();
        return std::exchange(trace, {});
    }
    // The forced refresh is a flag on the player and not an event, so it is turned into a line
    // here. Clearing it keeps one command's refresh from showing up under the next.
    void NoteDailyRefresh() {
        if (user->ForceRefreshDailyQuest) trace.push_back("daily quests refresh forced");
        user->ForceRefreshDailyQuest = false;
    }
    std::string Stored(std::string_view key) { return PlayerPrefsUtil::GetString(key); }

    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData design;
    ViewRespondListener* listener = nullptr;
    Trace trace;
    // Season of the first province view as the hook reports it; while it is empty no extra
    // difficulty can be claimed.
    std::optional<int32_t> provinceSeason;
    int provinceLookups = 0;
    EventToken tipToken = 0;
};

// ---- Fight ends.

struct FightCase {
    const char* what;
    std::string name;
    // A factory, because each case needs two separate settlements, one for the local check and one
    // for the reply.
    std::function<std::shared_ptr<FightSettlement>()> settlement;
    Trace local;  // the local check carrying the settlement
    Trace reply;  // the reply carrying it
};

TEST_F(BattleRespondTest, FightEndsPostTheirOutcomeByFightTypeOnTheLocalCheckAndTheReply) {
    LoadDesign();
    // With season 1 and nothing claimed, a campaign fight also issues the claim for mode 1,
    // whether it was won or lost. The other fight types issue none.
    provinceSeason = 1;
    // The level after each fight. An old level of 10 gives lines for 11 and 12, an old level of 11
    // gives one for 12, and 12 gives none.
    user->Level = 12;
    const Trace toad{"toad check"};
    // Takes the first trace by value, so the shared toad line is copied and not extended from case
    // to case.
    auto plus = [](Trace a, const Trace& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Order matters within a reply. A lost quest posts its outcome before BattleFailReceiveEvent,
    // a lost challenge event after it. Silence matters too: the ranked arena fight starts from
    // level 11 like the co-op fight, yet no level line is expected from it.
    const std::vector<FightCase> cases{
        {"a won campaign fight from level 10 to 12",
         "stage_fight",
         [] { return Fight<StageFightSettlement>("s1", true, 10); },
         {"claim season 1 mode 1 at 1000 for p1", "pve_fight mode 2 won s1", "player_level 11 extra 11",
          "player_level 12 extra 12"},
         toad},
        {"a lost campaign fight acknowledged",
         "fight_failed",
         [] { return Fight<StageFightSettlement>("s1", false, 12); },
         {"claim season 1 mode 1 at 1000 for p1", "pve_fight mode 2 lost s1"},
         plus(toad, {"pve_fight mode 2 lost s1", "BattleFailReceiveEvent"})},
        {"a lost quest acknowledged",
         "fight_failed",
         [] { return Fight<QuestFightSettlement>("q1", false, 12); },
         {"quest_fight q1 lost"},
         plus(toad, {"quest_fight q1 lost", "BattleFailReceiveEvent"})},
        {"a lost quest reported by the stage end",
         "stage_fight",
         [] { return Fight<QuestFightSettlement>("q1", false, 12); },
         {"quest_fight q1 lost"},
         plus(toad, {"quest_fight q1 lost"})},
        {"a won quest",
         "stage_fight",
         [] { return Fight<QuestFightSettlement>("q1", true, 11); },
         {"quest_fight q1 won", "player_level 12 extra 12"},
         toad},
        {"a won romance, not a first clear",
         "stage_fight",
         [] { return Fight<RomanceFightSettlement>("s2", true, 12); },
         {"romance_fight mode 2 won s2"},
         toad},
        {"a lost romance acknowledged",
         "fight_failed",
         [] { return Fight<RomanceFightSettlement>("s2", false, 12); },
         {"romance_fight mode 2 lost s2"},
         plus(toad, {"romance_fight mode 2 lost s2", "BattleFailReceiveEvent"})},
        {"a won challenge event",
         "stage_fight",
         [] { return Fight<ChallengeEventFightSettlement>("c1", true, 12); },
         {},
         plus(toad, {"ce_fight won c1"})},
        {"a lost challenge event",
         "stage_fight",
         [] { return Fight<ChallengeEventFightSettlement>("c1", false, 12); },
         {},
         plus(toad, {"ce_fight lost c1"})},
        {"a lost challenge event acknowledged",
         "fight_failed",
         [] { return Fight<ChallengeEventFightSettlement>("c1", false, 12); },
         {},
         plus(toad, {"BattleFailReceiveEvent", "ce_fight lost c1"})},
        {"a won daily quest",
         "stage_fight",
         [] { return Fight<DailyQuestFightSettlement>("d1", true, 12); },
         {"quest_fight d1 won", "daily quests refresh forced"},
         plus(toad, {"daily quests refresh forced"})},
        {"a lost daily quest acknowledged",
         "fight_failed",
         [] { return Fight<DailyQuestFightSettlement>("d1", false, 12); },
         {"quest_fight d1 lost", "daily quests refresh forced"},
         plus(toad, {"quest_fight d1 lost", "BattleFailReceiveEvent", "daily quests refresh forced"})},
        {"a lost special quest acknowledged",
         "fight_failed",
         [] { return Fight<SpQuestFightSettlement>("sp", false, 11); },
         {"player_level 12 extra 12"},
         plus(toad, {"BattleFailReceiveEvent"})},
        {"a titan fight",
         "titan_fight_end",
         [] { return Fight<TitanFightSettlement>("", true, 12, [](auto& s) { s.Damage = 4500; }); },
         {},
         plus(toad, {"titan_fight 4500"})},
        {"an arena fight",
         "arena_fight_end",
         [] { return Fight<ArenaFightSettlement>("", true, 12); },
         {},
         plus(toad, {"arena_fight won"})},
        {"a lost challenge battle",
         "challenge_battle_end",
         [] {
             // Battle level and stage level get different numbers, so swapping them in the posted
             // item would change the line.
             return Fight<ChallengeBattleFightSettlement>("", false, 12, [](auto& s) {
                 s.ChallengeBattleLevel = 3;
                 s.StageLevel = 7;
             });
         },
         {},
         plus(toad, {"cb_fight 3 7 lost"})},
        {"a trial tower fight",
         "train_tower_fight_end",
         [] { return Fight<TrainTowerFightSettlement>("", true, 12, [](auto& s) { s.Level = 4; }); },
         {},
         plus(toad, {"tt_fight 4 won"})},
        {"a co-op fight",
         "gve_fight_end",
         [] { return Fight<GveFightSettlement>("", true, 11, [](auto& s) { s.GveStageId = "g7"; }); },
         {"player_level 12 extra 12"},
         plus(toad, {"GveFightEndEvent g7"})},
        {"a ranked arena fight",
         "rank_arena_fight_end",
         [] { return Fight<RankingArenaFightSettlement>("", true, 11); },
         {},
         toad},
    };
    for (const FightCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, since the local check of the case before has deleted it.
        WriteStash();
        EXPECT_EQ(Local(c.name, c.settlement()), c.local);
        EXPECT_TRUE(StashGone()) << "every fight end's local check deletes the stash";
        // Runs when the stash is already gone, so the deletion is checked for the local check
        // alone.
        EXPECT_EQ(Reply(c.name, c.settlement()), c.reply);
    }
}

TEST_F(BattleRespondTest, AFightEndWithoutSettlementOnlyDeletesTheStashAndChecksTheToad) {
    LoadDesign();
    // A season is offered on purpose: if one of these ends wrongly ran the extra-difficulty check,
    // a claim would appear in the trace.
    provinceSeason = 1;
    for (const char* name : {"fight_failed", "kingdom_boss_fight_end", "event_tower_fight_end"}) {
        SCOPED_TRACE(name);
        WriteStash();
        EXPECT_EQ(Local(name, {}), Trace{});
        EXPECT_TRUE(StashGone());
        // Info of a foreign type has to be treated like no info at all: no outcome is posted, and
        // only the toad check remains.
        EXPECT_EQ(Reply(name, CommandChangeInfo(std::make_shared<Json>("other data"))), Trace{"toad check"});
    }
}

TEST_F(BattleRespondTest, WorldBossBeginRefreshesTheHubRedPointOnBothKindsAndKeepsTheStash) {
    LoadDesign();
    WriteStash();
    // Run alone, the local check leaves the line once. The sent command below leaves it twice, so
    // each of the two results refreshes the point by itself.
    EXPECT_EQ(Local("kingdom_boss_fight_begin", {}), Trace{"world-boss red point"});
    EXPECT_EQ(Reply("kingdom_boss_fight_begin", {}), (Trace{"world-boss red point", "world-boss red point"}))
        << "the sent begin's local check, then its reply";
    EXPECT_TRUE(std::filesystem::exists(StashFile())) << "a fight begin is no fight end";
}

TEST_F(BattleRespondTest, LevelUpCheckBroadcastsEveryLevelGainedInIncreasingOrder) {
    struct Case {
        int32_t from, to;
        Trace heard;
    };
    // The range leaves out the old level and includes the new one. An equal or lower new level
    // gives an empty range and no broadcast, and a jump over several levels is not folded into
    // one.
    for (const Case& c : std::vector<Case>{{10, 12, {"player_level 11 extra 11", "player_level 12 extra 12"}},
                                           {7, 8, {"player_level 8 extra 8"}},
                                           {12, 12, {}},
                                           {12, 9, {}}}) {
        trace.clear();
        R::CheckPlayerLevelUp(c.from, c.to);
        EXPECT_EQ(trace, c.heard) << c.from << " to " << c.to;
    }
}

// ---- The raid and the stage rewards.

TEST_F(BattleRespondTest, RaidReplyOpensTheAutoWinPageAndOtherDataDoesNothing) {
    LoadDesign();
    ui.AddScreenTemplate("StageWinPage");
    user->Level = 7;
    // A settlement, but not of a campaign stage. Like the foreign and the missing info after it,
    // it stops the whole reaction, so even the toad check is absent.
    EXPECT_EQ(Reply("raid", Fight<QuestFightSettlement>("q1", true, 5)), Trace{});
    EXPECT_EQ(Reply("raid", CommandChangeInfo(std::make_shared<Json>("s1"))), Trace{});
    EXPECT_EQ(Reply("raid", {}), Trace{});
    // Gives a wrongly opened page time to appear; checked at once, its absence would prove little.
    h.StepFrames(3);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("StageWinPage"));

    // The old level goes to the win page before the level-ups are broadcast. From level 5 to the
    // player's 7 that makes the lines for 6 and 7.
    EXPECT_EQ(Reply("raid", Fight<StageFightSettlement>("s1", true, 5)),
              (Trace{"BattleRaidSuccessEvent", "toad check", "win page old level 5", "player_level 6 extra 6",
                     "player_level 7 extra 7"}));
    // The page opens over some frames, so the test steps until it is in the stack instead of
    // checking right away.
    ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("StageWinPage"); }, 30));
    const std::any& param = ui.Screen("StageWinPage")->LastParam;
    ASSERT_TRUE(param.has_value());
}

TEST_F(BattleRespondTest, StageModeUnlockRewardJoinsTheForcedPopupQueueWhileItListens) {
    std::vector<std::shared_ptr<AbstractPopInfo>> queued;
    auto unlock = std::make_shared<StageModeUnlockInfo>();
    unlock->SeasonId = "1";
    unlock->StageMode = Mode::Normal;
    EXPECT_EQ(Reply(std::string(R::GetStageModeUnlockYieldName), unlock), Trace{}) << "no queue: nothing";

    // Captures a local vector; ResetStatics clears this action afterwards, so the handler is not
    // called once the test is over.
    ForcePopUpManager::PushPopInfoAction.Add([&](std::shared_ptr<AbstractPopInfo> pop) { queued.push_back(pop); });
    Reply(std::string(R::GetStageModeUnlockYieldName), CommandChangeInfo(std::make_shared<Json>("1")));
    Reply(std::string(R::GetStageModeUnlockYieldName), {});
    EXPECT_TRUE(queued.empty()) << "data of another type, or none, queues nothing";
    Reply(std::string(R::GetStageModeUnlockYieldName), unlock);
    ASSERT_EQ(queued.size(), 1u);
    auto pop = std::dynamic_pointer_cast<StageModeUnlockPopInfo>(queued[0]);
    ASSERT_NE(pop, nullptr);
    // Compares pointers: the pop-up has to carry the very info object that came with the reply,
    // not a copy of it.
    EXPECT_EQ(pop->UnlockInfo, unlock);
}

TEST_F(BattleRespondTest, ProvinceStarRewardShowsTheRewardsPopup) {
    ui.AddScreenTemplate("CommonReceivePopupView");
    Reply("collect_province_star_reward", CommandChangeInfo(std::make_shared<Json>("1001")));
    h.StepFrames(5);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("CommonReceivePopupView")) << "data of another type";
    Reply("collect_province_star_reward", std::make_shared<YieldResult>(Yield("1001", 7)));
    ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("CommonReceivePopupView"); }, 30));
    // The cast gives null unless the parameter is exactly a shared pointer to Yield. The popup
    // therefore has to receive the yield taken out of the result, not the YieldResult itself.
    const auto* yield = std::any_cast<std::shared_ptr<Yield>>(&ui.Screen("CommonReceivePopupView")->LastParam);
    ASSERT_NE(yield, nullptr);
    ASSERT_EQ((*yield)->Items.size(), 1u);
}

// ---- Extra difficulties.

struct ExtraCase {
    const char* what;
    std::optional<int32_t> season;  // of the first province view
    // Tells three states apart: no claim map at all, a map without seasons, and a season entry
    // whose modes may be empty or carry a false flag.
    std::optional<std::vector<std::pair<std::string, std::vector<std::pair<Mode, bool>>>>> claimed;
    int32_t level;
    Trace sent;
};

TEST_F(BattleRespondTest, ExtraDifficultyCheckClaimsAtMostOneUnlockedMode) {
    LoadDesign();
    using Claimed = std::vector<std::pair<std::string, std::vector<std::pair<Mode, bool>>>>;
    // Two rules meet here. With nothing claimed at all, only the season's first entry is
    // considered; once the season has an entry, the first open and unclaimed mode is taken. Season
    // 2 at level 5 shows the difference: without claims its first mode is locked and nothing is
    // sent, but with the empty entry {"2", {}} the locked mode is skipped and mode 1 is claimed.
    const std::vector<ExtraCase> cases{
        {"nothing claimed: the season's first", 1, std::nullopt, 20, {"claim season 1 mode 1 at 900 for p1"}},
        {"an empty claim map counts as nothing claimed", 1, Claimed{}, 20, {"claim season 1 mode 1 at 900 for p1"}},
        {"nothing claimed and the first is locked: the second is not considered", 2, std::nullopt, 5, {}},
        {"nothing claimed and the first is open", 2, std::nullopt, 12, {"claim season 2 mode 2 at 900 for p1"}},
        {"the claimed mode is skipped",
         1,
         Claimed{{"1", {{Mode::Normal, true}}}},
         12,
         {"claim season 1 mode 2 at 900 for p1"}},
        {"a mode whose flag is false is not claimed yet",
         1,
         Claimed{{"1", {{Mode::Normal, false}}}},
         12,
         {"claim season 1 mode 1 at 900 for p1"}},
        {"locked modes are skipped, one claim at most",
         2,
         Claimed{{"2", {}}},
         5,
         {"claim season 2 mode 1 at 900 for p1"}},
        {"every mode claimed", 1, Claimed{{"1", {{Mode::Normal, true}, {Mode::Hard, true}}}}, 20, {}},
        {"the only open mode is claimed, the other locked", 1, Claimed{{"1", {{Mode::Normal, true}}}}, 11, {}},
        {"claims of another season only", 1, Claimed{{"2", {{Mode::Hard, true}}}}, 20, {}},
        {"no province views", std::nullopt, std::nullopt, 20, {}},
        {"a season without extra difficulties", 3, std::nullopt, 20, {}},
        {"a season without a record", 9, std::nullopt, 20, {}},
    };
    for (const ExtraCase& c : cases) {
        SCOPED_TRACE(c.what);
        provinceSeason = c.season;
        user->Level = c.level;
        user->UpdateTime = 900;  // the claim is made at the mirror's update time, not at the server clock
        // Clears the claims of the previous case. They are built again only when the case has
        // some, so "no map" and "empty map" stay different.
        user->ExtraDifficulty.reset();
        if (c.claimed) {
            user->ExtraDifficulty.emplace();
            for (const auto& [season, modes] : *c.claimed) {
                // Creates the season's entry even when no modes follow, which is what the case
                // with {"2", {}} needs.
                auto& entry = (*user->ExtraDifficulty)[season];
                for (auto [mode, flag] : modes) entry[mode] = flag;
            }
        }
        trace.clear();
        R::CheckExtraDifficultyUnlock();
        EXPECT_EQ(trace, c.sent);
    }
}

TEST_F(BattleRespondTest, LoginRoutineLooksEveryFrameAndChecksOnceWhenTheProvinceViewsExist) {
    LoadDesign();
    user->Level = 20;
    LoginManager::LoginSuccessEvent.Invoke();
    h.StepFrames(3);
    EXPECT_EQ(trace, Trace{});
    // One look when the login succeeds and one in each of the three frames make 4.
    EXPECT_EQ(provinceLookups, 4) << "at once, then once per frame";

    provinceSeason = 1;
    h.Step();
    EXPECT_EQ(trace, Trace{"claim season 1 mode 1 at 1000 for p1"});
    // Read after the claim instead of being fixed to a number, so lookups made by the check itself
    // do not matter. The test only asks that the count stops growing.
    const int lookups = provinceLookups;
    h.StepFrames(5);
    EXPECT_EQ(provinceLookups, lookups) << "the routine has ended";
    EXPECT_EQ(trace.size(), 1u);
    // The reply comes over a real connection, so this waits in real time, for ten seconds at most,
    // and not for a number of frames.
    ASSERT_TRUE(
        h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, std::chrono::seconds(10)));
    EXPECT_EQ(Received(), Trace{std::string(R::GetStageModeUnlockYieldName)}) << "the claim reaches the server";
}

TEST_F(BattleRespondTest, LoginRoutineEndsWithTheListener) {
    LoadDesign();
    LoginManager::LoginSuccessEvent.Invoke();
    h.Step();
    h.Engine().Destroy(listener->GetNode());
    h.Step();
    // Set only after the listener is gone. A routine still alive would now find a season and
    // claim, so both the lookup count and the trace would give it away.
    provinceSeason = 1;
    const int lookups = provinceLookups;
    h.StepFrames(3);
    EXPECT_EQ(provinceLookups, lookups);
    EXPECT_EQ(trace, Trace{});
}

// ---- History book.

struct RomanceCase {
    const char* what;
    bool historyRecords;
    // In the order the player holds them; without history records the first one is marked.
    std::vector<std::string> visible;
    std::string stage;
    bool first;
    std::string stored;  // "has_new_romance" after the fight, which began with "r0"
};

TEST_F(BattleRespondTest, FirstRomanceClearMarksTheRomanceItUnlocked) {
    LoadDesign();
    user->Level = 12;
    user->PreRomanceDic.emplace();
    (*user->PreRomanceDic)["r1"] = 5000;  // counts only from later than the clock
    // With history records a romance needs its unlocking stage cleared and its time reached. In
    // the s1 case r1 matches the stage but counts only from 5000, while r2 belongs to s2, so the
    // stored list stays "r0".
    const std::vector<RomanceCase> cases{
        {"no history records: the first visible, whatever the stage", false, {"r2", "r1"}, "s9", true, "r0,r2"},
        {"no history records and nothing visible", false, {}, "s9", true, "r0"},
        {"not a first clear", false, {"r2"}, "s2", false, "r0"},
        {"history records: the visible romance the stage unlocks", true, {"r2", "r3"}, "s5", true, "r0,r3"},
        {"history records: a romance counted from a later time is passed over", true, {"r1", "r2"}, "s1", true, "r0"},
        {"history records: an id without a record is passed over", true, {"gone", "r2"}, "s2", true, "r0,r2"},
        {"history records: no romance of the stage", true, {"r2", "r3"}, "s9", true, "r0"},
    };
    for (const RomanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from one known romance, so the result shows both that a new id is
        // appended and that the old one is kept.
        PlayerPrefsUtil::SetString(R::NewRomanceCacheKey, "r0");
        user->HistoryStages.reset();
        // One record is enough to switch to matching by stage; resetting the optional first gives
        // the other cases no records at all.
        if (c.historyRecords) user->HistoryStages.emplace()["h1"] = Stage();
        user->VisibleHistoryList = c.visible;
        const std::string outcome = "romance_fight mode 2 won " + c.stage;
        // The red point is refreshed only when a romance was really added. A stored value still at
        // "r0" therefore means that the outcome line stands alone.
        const Trace expected = c.stored == "r0" ? Trace{outcome} : Trace{outcome, "history red point"};
        EXPECT_EQ(Local("stage_fight",
                        Fight<RomanceFightSettlement>(c.stage, true, 12, [&](auto& s) { s.IsFirst = c.first; })),
                  expected);
        EXPECT_EQ(Stored(R::NewRomanceCacheKey), c.stored);
    }
}

TEST_F(BattleRespondTest, NoRomanceIsMarkedWhileTheHistoryBookIsClosed) {
    // Opens the history book at level 30, which the player has not reached. The fight's outcome is
    // still posted, and only the marking is left out.
    LoadDesign(30);
    user->VisibleHistoryList = {"r2"};
    EXPECT_EQ(Local("stage_fight", Fight<RomanceFightSettlement>("s2", true, 5, [](auto& s) { s.IsFirst = true; })),
              Trace{"romance_fight mode 2 won s2"});
    EXPECT_EQ(Stored(R::NewRomanceCacheKey), "");
}

TEST_F(BattleRespondTest, UnlockedLettersAreAppendedEvenWhenAlreadyKept) {
    struct Case {
        std::string before;
        CommandChangeInfo data;
        std::string after;
    };
    // Letters are joined with commas without looking for duplicates, so L2 added to "L1,L2" gives
    // "L1,L2,L2". Data that is not a string is added as its text, 7 here, and missing data leaves
    // the list as it was.
    for (const Case& c : std::vector<Case>{{"", std::make_shared<std::string>("L1"), "L1"},
                                           {"L1,L2", std::make_shared<std::string>("L2"), "L1,L2,L2"},
                                           {"L1", std::make_shared<Json>(7), "L1,7"},
                                           {"L1", {}, "L1"}}) {
        PlayerPrefsUtil::SetString(R::NewLetterCacheKey, c.before);
        Local("unlock_history_letter", c.data);
        EXPECT_EQ(Stored(R::NewLetterCacheKey), c.after) << c.before;
    }
    // Reads back what the last case left, which is "L1", as a list of one.
    EXPECT_EQ(R::ReadList(R::NewLetterCacheKey), (std::vector<std::string>{"L1"}));
}

// ---- Failures.

TEST_F(BattleRespondTest, FightEndFailuresShowTheErrorDialogueAndFightBeginFailsSilently) {
    ui.AddBuiltinScreenTemplate("PreloadErrorDialogue");
    // Set by hand, because this test does not raise the game-entered action.
    AnyDataChangeListener::EnterGameBefore = true;
    Trace tips;
    tipToken = CommonNoticeTip::ShowNoticeTipAction.Add([&](const std::string& text, bool) { tips.push_back(text); });
    struct Case {
        std::string name;
        bool dialogue;
        int32_t counted;  // errors counted by the common processing
    };
    // The dialogue is the only visible difference between the cases. None of them may raise the
    // error count or show a notice tip, so these failures stay out of the common error processing.
    for (const Case& c : std::vector<Case>{{"confirm_fight_begin", false, 0},
                                           {"stage_fight", true, 0},
                                           {"kingdom_boss_fight_end", true, 0},
                                           {"challenge_battle_end", true, 0}}) {
        SCOPED_TRACE(c.name);
        // The scripted status makes the server's answer to this name a failure.
        server.Reply(c.name, Json{{"status", 500}});
        Send(Wire(c.name));
        h.StepFrames(3);
        EXPECT_EQ(ui.Manager().CheckUiExistInStack("PreloadErrorDialogue"), c.dialogue);
        EXPECT_EQ(ViewRespondListener::_errorReloadTime, c.counted);
        EXPECT_TRUE(tips.empty());
        // The next case must start without a dialogue. One left open would satisfy its check
        // without any new error being shown, which is why the last check here ends the test if it
        // fails.
        ui.Manager().CloseUi("PreloadErrorDialogue");
        h.StepFrames(3);
        ASSERT_FALSE(ui.Manager().CheckUiExistInStack("PreloadErrorDialogue"));
    }
}

}  // namespace
