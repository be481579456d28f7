// Every forced pop-up kind built through the kind catalogue as the queue's rules build it: its place in the
// queue, its preloaded template (the registered template of the screen it opens), and its DoPop, which opens
// that screen on the UI manager and calls back exactly once, or shows nothing and calls back at once.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "features/alliance/screens/AlliancePopInfos.h"
#include "features/arena/ArenaPopInfos.h"
#include "features/armsrace/ArmsRaceRegistration.h"
#include "features/challengeevent/ChallengeEventPopups.h"
#include "features/coop/CoopPopInfos.h"
#include "features/events/EventCommands.h"
#include "features/events/EventPopInfos.h"
#include "features/luckybag/LuckyBagRegistration.h"
#include "features/profile/FeedbackPopupInfo.h"
#include "features/shop/ShopCommands.h"
#include "features/shop/ShopPopInfos.h"
#include "features/eventtower/EventTowerPopInfo.h"
#include "features/challengebattle/ChallengeBattleScreens.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/LuckyData.h"
#include "player/PassData.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/forcepopup/ForcePopCommands.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupTypes.h"
#include "ui/forcepopup/ScreenPopInfos.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/params/HeroGrowthParams.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Type = GdsEnumForcedPopupType;
using Names = std::vector<std::string>;
using Entry = std::shared_ptr<AbstractPopInfo>;
using testsupport::PlayerDesignData;

// Fixture holding the whole queue's surroundings: registered kinds and commands, design rows whose
// orders the tests read back, a user, and hooks that list requests in sent and locally completed
// commands in executed. Kinds, commands and table rows live in static storage, hence the Clear
// before and after each test.
class PopInfoKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clear();
        // Each feature adds its own kinds to the shared catalogue. A kind whose registration is
        // left out cannot be built by name, and its row in KindCases would fail at the first
        // assertion.
        RegisterForcePopupTypes();
        RegisterAlliancePopupKinds();
        RegisterArenaPopupKinds();
        RegisterChallengeEventPopupKinds();
        RegisterCoopPopupKinds();
        RegisterEventPopupKinds();
        RegisterArmsRace();
        RegisterProfilePopupKinds();
        RegisterShopPopupKinds();
        RegisterChallengeBattleScreens();
        RegisterEventTowerPopupKind();
        RegisterForcePopCommands();
        RegisterEventCommands();
        RegisterLuckyBag();
        RegisterShopCommands();

        Json pool = Json::parse(R"({"name": "pool", "op_area": [], "in_summon_list": 1, "open_level": 0,
            "protected": 0, "costs": [], "scheduled_desc": [], "schedule_rate_display": [],
            "scheduled_summon_display_setting": [], "popup_name": [], "schedule_get_month_hero": [],
            "schedule_pool_guarantee": [], "pool_display": [], "time_limits": []})");
        // Two pools with different orders show that a summon entry takes its place from its own
        // row: pool_7 gives 7 and pool_2 gives 2. pool is reused, so both fields are overwritten
        // on each pass.
        for (auto [id, order] : {std::pair{"pool_7", 7}, std::pair{"pool_2", 2}}) {
            pool["id"] = id;
            pool["order"] = order;
            data.Add("Summon", pool);
        }
        // The order here is not the queue's order as it stands: event_4 has 4 and its entry
        // reports 204. In the same way fund_3 below has 3 and reports 103.
        Json event = Json::parse(R"({"id": "event_4", "name": "event", "order": 4, "unlock_interval": 100,
            "final_period": 300, "expire_period": 400, "not_in_group": [], "op_area": [], "fixed_final_rewards": [],
            "multiple_final_rewards": [], "schedules": []})");
        data.Add("ScheduledTask", event);
        data.Add("Fund", Json::parse(R"({"id": "fund_3", "name": "f", "sku": "fund_sku", "order": 3,
            "quests": [{"id": "q1", "requirement": [], "rewards": []}]})"));
        data.Add("ChoicePackage", PlayerDesignData::ChoicePackageRow("choice_1", {}, 0, 100));
        // pass_a and pass_c tie on order 1, while pass_b comes first in the table with 4. With
        // pass_a active, the pass offer must therefore skip pass_a and still prefer pass_c to the
        // earlier row pass_b.
        for (auto [id, order] : {std::pair{"pass_b", 4}, std::pair{"pass_a", 1}, std::pair{"pass_c", 1}}) {
            Json pass = PlayerDesignData::PassRow(id, "p-max_food", 1);
            pass["order"] = order;
            data.Add("Pass", pass);
        }
        data.Load();
        // The one-time package goes in through its own helper after Load. Its dictionary is static
        // and is emptied by hand in Clear. The entry reports this order, 9, unchanged.
        Json otp = PlayerDesignData::OneTimePackageRow("otp_9", 0, 100);
        otp["order"] = 9;
        PlayerDesignData::AddOneTimePackage(otp);

        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000})");
        // Two different start times, so the marks stored when the arena and tournament screens
        // open can be told apart: "4100" and "4200".
        user->RankArenaFightStartTime = 4100;
        user->TournamentFightStartTime = 4200;
        UserDataUpdateManager::UserDataInstance = user;
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // Stands in for the network: the command's name is kept and the callback ignored. Commands
        // that wait for a reply stay unanswered unless a test brings up a server.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& c,
                                                AbstractCommand::ResponseCallback) { sent.push_back(*c->Name()); };
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& c, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
                // Other kinds of success are left out, so executed lists just the commands that
                // completed through their local check.
                if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess) executed.push_back(*c.Name());
            });
        h.Step();
    }
    void TearDown() override { Clear(); }
    static void Clear() {
        ForcePopupKinds::Clear();
        CommandCatalogue::Clear();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        GdsManager::IdOneTimePackageDictionary.clear();
    }

    // DoPop with a callback that records every call: the node's name, or "null".
    Names Pop(AbstractPopInfo& entry) {
        // The list is shared with the callback and not held on the stack, because a screen may
        // finish opening after this function has stopped waiting and returned.
        auto calls = std::make_shared<Names>();
        entry.DoPop([calls](engine::Node* node) { calls->push_back(node ? node->Name() : "null"); });
        // If no callback comes within the limit, the list stays empty and the caller's comparison
        // with a single name fails. A second callback would make two names and fail as well.
        h.RunUntil([&] { return !calls->empty(); }, 30);
        h.StepFrames(3);  // a second call would arrive by now
        return *calls;
    }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    Names sent;
    Names executed;
};

// One row of expectations for a kind. build is a function and not a finished entry, so the entry
// is created inside the loop under that row's trace. kind may carry a suffix after a blank to tell
// two rows of the same kind apart.
struct KindCase {
    const char* kind;
    std::function<Entry()> build;
    Type type;
    SceneEnum scene;
    int32_t order;
    const char* screen;
};

// The world-boss part is filled whatever the type, so one helper serves the alliance-war, Titan
// and world-boss rows. Its "boss_1" is later looked for in what the world-boss screen receives.
ForcePop Record(ForcePopEnum type) {
    ForcePop record;
    record.Type = type;
    record.WorldBoss = std::make_shared<ForcePopWorldBoss>();
    record.WorldBoss->BossStageId = "boss_1";
    return record;
}

// The table covers 36 kinds in 37 rows, since SummonAdPopInfo appears twice with different pools.
// Orders such as 7, 2, 9, 103 and 204 depend on the rows loaded in SetUp, so a change there must
// be matched here.
std::vector<KindCase> KindCases() {
    using K = ForcePopupKinds;
    using S = std::string;
    // none and id return builders that run later. They capture the pointer to the name, which is
    // sound for string literals, as these have static lifetime.
    auto none = [](const char* kind) { return [kind] { return K::Create(kind); }; };
    // The value is turned into a std::string before it reaches the catalogue, so the kind is given
    // the string type and not a const char pointer.
    auto id = [](const char* kind, const char* value) { return [kind, value] { return K::Create(kind, S(value)); }; };
    // The reply record is shared by value with the reconnect row's builder and so lives on after
    // this function returns.
    auto levelUp = std::make_shared<HeroLevelUpOrAscendParam>();
    levelUp->HeroId = "hero_1";
    return {
        {"BattlePassPopInfo", id("BattlePassPopInfo", "bp"), Type::BattlePass, SceneEnum::City, 1,
         "ContentABattlePassPopView"},
        {"BindingRemindPopInfo", none("BindingRemindPopInfo"), Type::BindAccountReminder, SceneEnum::City, 0,
         "BindingRemindPopup"},
        {"EventDrawPopInfo",
         [] {
             // The pair's types are spelled out so that its first member is a std::string.
             // Deduction from the literal would make it a const char pointer.
             return K::Create("EventDrawPopInfo", std::pair<S, EventActivityType>("d1", EventActivityType::Hopscotch));
         },
         Type::EventPreview, SceneEnum::City, 3, "ContentAEventDrawPopView"},
        {"HeroBreakThroughPopInfo", none("HeroBreakThroughPopInfo"), Type::HeroBreakThroughUnlock, SceneEnum::City, 5,
         "HeroBreakThroughPopView"},
        {"LoginRewardPopInfo", none("LoginRewardPopInfo"), Type::LoginReward, SceneEnum::City, 0,
         "SevenDaysLoginRewardsView"},
        {"LuckyBagPopInfo", id("LuckyBagPopInfo", "bag_1"), Type::EventPreview, SceneEnum::City, 1, "FuDaiMainView"},
        {"PopupMailInfo", id("PopupMailInfo", "mail_1"), Type::PopupMail, SceneEnum::City, 1, "ContentPopupMailView"},
        {"ReconnectResultPopInfo",
         [levelUp] { return K::Create("ReconnectResultPopInfo", S("hero_level_up"), CommandChangeInfo(levelUp)); },
         Type::ReconnectResult, SceneEnum::City, 0, "LevelUpOrAscendResultView"},
        {"SeasonEventPopInfo", [] { return K::Create("SeasonEventPopInfo", S("season_1"), EventEntryEnum::Event); },
         Type::EventPreview, SceneEnum::City, 4, "SeasonEventPopupView"},
        {"SignPopInfo", id("SignPopInfo", "sign_1"), Type::EventPreview, SceneEnum::City, 1, "ContentSignView"},
        {"SpQuestPopInfo", id("SpQuestPopInfo", "sp_1"), Type::EventPreview, SceneEnum::City, 0, "SpQuestPopupView"},
        {"SpUnlockPopInfo", none("SpUnlockPopInfo"), Type::HeroBreakThroughUnlock, SceneEnum::City, 5,
         "SpUnlockedPopupView"},
        {"SummonAdPopInfo 7", id("SummonAdPopInfo", "pool_7"), Type::Summon, SceneEnum::City, 7, "SummonAdPopup"},
        {"SummonAdPopInfo 2", id("SummonAdPopInfo", "pool_2"), Type::Summon, SceneEnum::City, 2, "SummonAdPopup"},
        {"SuperAllianceWarChestPopInfo", id("SuperAllianceWarChestPopInfo", "a1"), Type::GveStart, SceneEnum::City, 0,
         "SuperAllianceWarChestPopupView"},
        {"StageModeUnlockPopInfo",
         [] {
             // This kind takes no constructor arguments, and its UnlockInfo is set on the finished
             // entry. If the catalogue returns null or another type, the cast yields null, the
             // assignment is skipped and the test's own checks report the failure.
             auto entry = K::Create("StageModeUnlockPopInfo");
             auto* kind = dynamic_cast<StageModeUnlockPopInfo*>(entry.get());
             if (kind) kind->UnlockInfo = std::make_shared<StageModeUnlockInfo>();
             return entry;
         },
         Type::RewardShow, SceneEnum::Map, 0, "SeasonOneClearPopup"},
        {"ChargePopupInfo", [] { return K::Create("ChargePopupInfo", YieldResult(Yield("1001", 7))); },
         Type::BindAccountReminder, SceneEnum::City, 0, "CommonReceivePopupView"},
        {"AllianceMissionPopInfo", none("AllianceMissionPopInfo"), Type::GveStart, SceneEnum::City, 0,
         "AllianceMissionPopUp"},
        {"AlliancePopupInfo", id("AlliancePopupInfo", "Lions"), Type::BindAccountReminder, SceneEnum::City, 0,
         "CommonDialogue"},
        {"AllianceUnlockPopupInfo", none("AllianceUnlockPopupInfo"), Type::EventPreview, SceneEnum::City, 0,
         "AllianceUnlockPopup"},
        {"AllianceWarPopInfo", none("AllianceWarPopInfo"), Type::EventPreview, SceneEnum::City, 0, "GVGStartPopup"},
        {"AllianceWarSettlementPopInfo",
         [] { return K::Create("AllianceWarSettlementPopInfo", Record(ForcePopEnum::AllianceWar)); }, Type::RewardShow,
         SceneEnum::City, 0, "AllianceWarSettlementView"},
        {"ArmRacePopInfo", id("ArmRacePopInfo", "race_1"), Type::GveStart, SceneEnum::City, 0, "ArmRacePopUp"},
        {"ChallengeBattlePopInfo", none("ChallengeBattlePopInfo"), Type::EventPreview, SceneEnum::City, 1,
         "ChallengeBattleNoticePopupView"},
        {"ChallengeEventPreViewPopInfo", id("ChallengeEventPreViewPopInfo", "ce_1"), Type::EventPreview,
         SceneEnum::City, 2, "ChallengeEventPreviewPopup"},
        {"ChoicePackagePopInfo", [] { return K::Create("ChoicePackagePopInfo", S("choice_1"), false); },
         Type::ChoicePackage, SceneEnum::City, 0, "ChoicePackageView"},
        {"EventTowerPopInfo", id("EventTowerPopInfo", "tower_1"), Type::EventPreview, SceneEnum::City, 0,
         "EventTowerPopupView"},
        {"FeedbackPopupInfo",
         [] {
             // The first argument names the screen to open, so this kind has no fixed screen. Here
             // it borrows the login rewards view, and another test sends it to the pass offer.
             return K::Create("FeedbackPopupInfo", S("SevenDaysLoginRewardsView"), FeedbackParam{"fb1", "hud"});
         },
         Type::Feedback, SceneEnum::City, 5, "SevenDaysLoginRewardsView"},
        {"FundPopInfo", id("FundPopInfo", "fund_3"), Type::EventPreview, SceneEnum::Map, 103, "FundPopupView"},
        {"GvePopInfo", [] { return K::Create("GvePopInfo", S("map_1"), S("season_1")); }, Type::GveStart,
         SceneEnum::City, 0, "GvePopupView"},
        {"OneTimePackagePopInfo", [] { return K::Create("OneTimePackagePopInfo", S("otp_9"), false); },
         Type::OneTimePackage, SceneEnum::City, 9, "OneTimePackagePopupView"},
        {"PassPopupInfo", [] { return K::Create("PassPopupInfo", S("pass_a"), true); }, Type::BindAccountReminder,
         SceneEnum::City, 0, "PassExpireTipPopupView"},
        {"RankArenaPopInfo", none("RankArenaPopInfo"), Type::EventPreview, SceneEnum::City, 6, "RankingArenaPopupView"},
        {"ScheduledTaskPopInfo", id("ScheduledTaskPopInfo", "event_4"), Type::EventPreview, SceneEnum::City, 204,
         "ScheduledTaskPopupView"},
        {"TitanPopInfo", [] { return K::Create("TitanPopInfo", Record(ForcePopEnum::Titan)); }, Type::RewardShow,
         SceneEnum::City, 0, "TitanFinalView"},
        {"TournamentPopInfo", none("TournamentPopInfo"), Type::EventPreview, SceneEnum::City, 7, "TournamentPopupView"},
        {"WorldBossPopInfo", [] { return K::Create("WorldBossPopInfo", Record(ForcePopEnum::WorldBoss)); },
         Type::EventPreview, SceneEnum::City, 5, "WorldBossPopView"},
    };
}

// Takes each row through an entry's whole life in queue order: build, preload, wait until ready,
// pop, release. The manager is emptied between rows so that no screen of one row counts for the
// next.
TEST_F(PopInfoKindsTest, EveryKindPreloadsItsScreensTemplateAndOpensThatScreenOnce) {
    std::set<std::string> kinds;
    std::set<std::string> screens;
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.kind);
        // Cuts the label at the first blank, so "SummonAdPopInfo 7" and "SummonAdPopInfo 2" both
        // count as SummonAdPopInfo. Without a blank, find gives npos and substr keeps the whole
        // name.
        kinds.insert(std::string(c.kind).substr(0, std::string(c.kind).find(' ')));
        Entry entry = c.build();
        ASSERT_TRUE(entry) << "the catalogue builds it from its constructor arguments";
        EXPECT_EQ(entry->ForcedPopupType(), c.type);
        EXPECT_EQ(entry->PopScene(), c.scene);
        EXPECT_EQ(entry->Order(), c.order);
        const ScreenEntry* screen = ScreenRegistry::Find(c.screen);
        ASSERT_TRUE(screen);
        // The expected path comes from the screen registry and not from the table, so preload and
        // opening are held to the same address.
        EXPECT_EQ(entry->GetPopupTemplatePath(), std::string(screen->path));

        // A screen met before keeps its template loaded in the UI manager's cache.
        const bool first = screens.insert(c.screen).second;
        if (first) ui.AddScreenTemplate(c.screen);
        // Loading is held back before LoadResource starts, so the two frames below cannot finish
        // it by luck. Otherwise a fast load would make the not-ready check fail.
        h.Hold(std::string(screen->path));
        entry->LoadResource();
        ASSERT_TRUE(entry->PopupTemplate);
        h.StepFrames(2);
        if (first) {
            // Checked for new screens only. A cached template may be ready even while the path is
            // held.
            EXPECT_FALSE(entry->ResourceReady()) << "not before its template has loaded";
        }
        h.Unhold(screen->path);
        // The hold has to be lifted first, or a new screen's template would never arrive and this
        // wait would run out.
        EXPECT_TRUE(h.RunUntil([&] { return entry->ResourceReady(); }, 10));

        // Comparing with a list of one name checks three things together: the callback came, it
        // came once, and its node is the expected screen.
        EXPECT_EQ(Pop(*entry), Names{c.screen});
        EXPECT_TRUE(ui.Manager().CheckUiExistInStack(c.screen));
        entry->UnLoadResource();
        // Releasing clears the entry's template handle, although the screen it opened is still on
        // the stack until the next line.
        EXPECT_FALSE(entry->PopupTemplate);
        ui.Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
    // The set ignores duplicates, so 37 rows give 36 names. A new kind needs both a row in
    // KindCases and a new number here.
    EXPECT_EQ(kinds.size(), 36u) << "every kind of the queue";
}

// Opens a selection of kinds and inspects the parameter that reached the screen, which the
// previous test does not look at. This catches a kind that opens the right screen with a wrong id
// or flag.
TEST_F(PopInfoKindsTest, TheScreensHearWhatTheirKindCarries) {
    // check receives the parameter type-erased, because the screens take different types. It
    // returns void, so a failed ASSERT inside it leaves the lambda only, and the loop goes on to
    // the next case.
    struct Case {
        const char* kind;
        std::function<Entry()> build;
        const char* screen;
        std::function<void(const std::any&)> check;
    };
    using K = ForcePopupKinds;
    const std::vector<Case> cases = {
        {"BattlePassPopInfo", [] { return K::Create("BattlePassPopInfo", std::string("bp")); },
         "ContentABattlePassPopView",
         [](const std::any& p) {
             auto param = UiViewParam::ParamAs<BattlePassViewIps>(p);
             ASSERT_TRUE(param);
             EXPECT_EQ(param->Id, "bp");
         }},
        {"SeasonEventPopInfo", [] { return K::Create("SeasonEventPopInfo", std::string("s1"), EventEntryEnum::Event); },
         "SeasonEventPopupView",
         [](const std::any& p) {
             auto param = UiViewParam::ParamAs<SeasonEventPopupViewParam>(p);
             ASSERT_TRUE(param);
             EXPECT_EQ(param->Id, "s1");
             // The entry enum is a constructor argument of its own and must arrive beside the id,
             // not be replaced by a default.
             EXPECT_EQ(param->EventEnum, EventEntryEnum::Event);
         }},
        {"PassPopupInfo", [] { return K::Create("PassPopupInfo", std::string("pass_a"), true); },
         "PassExpireTipPopupView",
         [](const std::any& p) {
             auto param = UiViewParam::ParamAs<PassExpirePopupViewIps>(p);
             ASSERT_TRUE(param);
             EXPECT_EQ(param->PassId, "pass_a");
             EXPECT_TRUE(param->IsRenew);
         }},
        {"OneTimePackagePopInfo", [] { return K::Create("OneTimePackagePopInfo", std::string("otp_9"), false); },
         "OneTimePackagePopupView",
         [](const std::any& p) {
             auto param = UiViewParam::ParamAs<OtpIpsViewParam>(p);
             ASSERT_TRUE(param);
             EXPECT_EQ(param->PackageId, "otp_9");
             EXPECT_FALSE(param->ForcePopup);
         }},
        {"FeedbackPopupInfo to the pass offer",
         [] {
             return K::Create("FeedbackPopupInfo", std::string("PassAdPopupView"), FeedbackParam{"fb1", "hud"});
         },
         "PassAdPopupView",
         [](const std::any& p) {
             auto param = UiViewParam::ParamAs<PassAdPopupViewIps>(p);
             ASSERT_TRUE(param);
             // By order the passes are pass_a 1, pass_c 1 and pass_b 4. pass_a is active and drops
             // out, leaving pass_c at 1 ahead of pass_b at 4, even though pass_b stands first in
             // the table.
             EXPECT_EQ(param->PassId, "pass_c") << "the lowest Order among the inactive passes, first in table order";
             EXPECT_TRUE(param->ForcePopup);
             ASSERT_TRUE(param->FeedBackInfo);
             // The feedback details must travel with the offer. They are optional in the
             // parameter, so their presence is asserted before they are read.
             EXPECT_EQ(*param->FeedBackInfo, (FeedbackParam{"fb1", "hud"}));
         }},
        {"EventTowerPopInfo", [] { return K::Create("EventTowerPopInfo", std::string("tower_1")); },
         "EventTowerPopupView",
         [](const std::any& p) {
             auto param = UiViewParam::ParamAs<EventTowerPopupViewIps>(p);
             ASSERT_TRUE(param);
             EXPECT_EQ(param->EventTowerId, "tower_1");
         }},
        {"WorldBossPopInfo", [] { return K::Create("WorldBossPopInfo", Record(ForcePopEnum::WorldBoss)); },
         "WorldBossPopView",
         [](const std::any& p) {
             // This screen gets the bare shared pointer and not a view parameter, so ParamAs is
             // not used. The pointer form of any_cast gives null on another type instead of
             // throwing, and the next line checks both the cast and the record.
             const auto* boss = std::any_cast<std::shared_ptr<ForcePopWorldBoss>>(&p);
             ASSERT_TRUE(boss && *boss) << "the record's world-boss part";
             EXPECT_EQ((*boss)->BossStageId, "boss_1");
         }},
    };
    // The pass "pass_a" is active, so the offer names the next lowest Order.
    user->Passes.emplace();
    auto held = std::make_shared<PassData>();
    held->IsActive = true;
    user->Passes->insert_or_assign("pass_a", held);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ui.AddScreenTemplate(c.screen);
        Entry entry = c.build();
        ASSERT_TRUE(entry);
        // An ASSERT, because the next line dereferences the open screen. If the pop failed, there
        // would be no parameter to read.
        ASSERT_EQ(Pop(*entry), Names{c.screen});
        c.check(ui.Screen(c.screen)->LastParam);
        ui.Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

// Covers side effects of DoPop beside the screen: the arena and tournament entries each store
// their fight start time under their own key, and the lucky bag sends its command before its
// screen is up.
TEST_F(PopInfoKindsTest, OpeningTheAnnouncementsStoresTheirMarksAndTheLuckyBagReportsItselfFirst) {
    for (const char* screen : {"RankingArenaPopupView", "TournamentPopupView", "FuDaiMainView"})
        ui.AddScreenTemplate(screen);
    Entry arena = ForcePopupKinds::Create("RankArenaPopInfo");
    Entry tournament = ForcePopupKinds::Create("TournamentPopInfo");
    // Checked after the entries are built and before they pop, which shows that building one does
    // not store the arena mark.
    EXPECT_FALSE(PlayerPrefsUtil::HasKey("-RankArenaPopped"));
    Pop(*arena);
    Pop(*tournament);
    // The mark is the user's start time written as text, so 4100 becomes "4100". A mark holding
    // the time can be told from that of a later fight, which a plain yes or no could not.
    EXPECT_EQ(PlayerPrefsUtil::GetString("-RankArenaPopped"), "4100");
    EXPECT_EQ(PlayerPrefsUtil::GetString("-TournamentPopped"), "4200");

    Entry bag = ForcePopupKinds::Create("LuckyBagPopInfo", std::string("bag_1"));
    auto calls = std::make_shared<Names>();
    // DoPop is called directly and not through Pop, which would run frames. The two checks that
    // follow see the state right after the call: request made, callback still to come.
    bag->DoPop([calls](engine::Node* node) { calls->push_back(node ? node->Name() : "null"); });
    EXPECT_EQ(sent, Names{"pop_lucky_bag"}) << "before the screen opens";
    EXPECT_TRUE(calls->empty());
    ASSERT_TRUE(h.RunUntil([&] { return !calls->empty(); }, 30));
    EXPECT_EQ(*calls, Names{"FuDaiMainView"});
}

// The same report over a loopback connection with a server that answers. The reply's
// last_popup_time must end up in the matching bag record, here 777 in "bag_1".
TEST_F(PopInfoKindsTest, TheLuckyBagsReportReachesTheServerAndItsReplyStampsTheBag) {
    ConnectionSettings::Set({testsupport::GameServer::TestKey});
    testsupport::GameServer server(testsupport::GameServer::WakingHarness(h));
    // The reply is prepared before the entry pops, so the server has its answer when the request
    // comes in.
    server.Reply("pop_lucky_bag", Json{{"last_popup_time", 777}});
    testsupport::LoopbackNetwork network(h, true);
    ASSERT_TRUE(network.Connect(server));
    // The lucky-bag data is static and not part of the fixture's Clear, so the former pointer is
    // kept and put back at the end.
    const auto previous = CommonData::LuckyDataDicUserData;
    CommonData::LuckyDataDicUserData = std::make_shared<LuckyDataDicUserData>();
    auto bag = std::make_shared<LuckyData>();
    // The id appears in the record and as the dictionary key, and it equals the one given to the
    // entry. The reply carries only the time, so the bag is known from the request.
    bag->LuckyId = "bag_1";
    CommonData::LuckyDataDicUserData->LuckyDataDic.insert_or_assign("bag_1", bag);
    ui.AddScreenTemplate("FuDaiMainView");

    Entry entry = ForcePopupKinds::Create("LuckyBagPopInfo", std::string("bag_1"));
    auto calls = std::make_shared<Names>();
    entry->DoPop([calls](engine::Node* node) { calls->push_back(node ? node->Name() : "null"); });
    // The reply comes from outside the frame loop, so the limit is ten seconds of real time and
    // not a frame count. The stamp and the screen may arrive in either order, and the wait ends
    // when both are there.
    ASSERT_TRUE(h.RunUntilExternal([&] { return bag->LastShowPopupTime == 777 && !calls->empty(); }, 10s));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "pop_lucky_bag");
    // value falls back to an empty string if the id is absent, so a missing parameter shows up as
    // a failed comparison and not as an exception.
    EXPECT_EQ(requests[0].parameters.value("id", ""), "bag_1");
    EXPECT_EQ(*calls, Names{"FuDaiMainView"});
    CommonData::LuckyDataDicUserData = previous;
    ConnectionSettings::ResetStaticFields();
}

// A queue that waits for the callback would hang on an entry that has nothing to show, so such an
// entry must still call back, with null, inside DoPop itself. The cases cover missing ids, missing
// data, another command's result and forced packages.
TEST_F(PopInfoKindsTest, AKindThatShowsNothingCallsBackAtOnceWithNothing) {
    testsupport::LogCapture log;
    auto other = std::make_shared<HeroLevelUpOrAscendParam>();
    struct Case {
        const char* name;
        std::function<Entry()> build;
        // Having a template path does not mean a screen will open. Six of the seven cases name one
        // and still show nothing; only the reconnection result of another command has no path.
        bool templated;  // names a template all the same
        Names executed;
    };
    using K = ForcePopupKinds;
    using S = std::string;
    // The last two cases differ from their rows in KindCases only in the flag: with false the
    // package screen opens, with true the entry runs its mark command and shows nothing.
    const std::vector<Case> cases = {
        {"a reconnection result of another command",
         [other] {
             return K::Create("ReconnectResultPopInfo", S("hero_ascension_level_up"), CommandChangeInfo(other));
         },
         false,
         {}},
        {"a level-up reply without its record",
         [] { return K::Create("ReconnectResultPopInfo", S("hero_level_up"), CommandChangeInfo()); },
         true,
         {}},
        {"a draw without an id",
         [] {
             return K::Create("EventDrawPopInfo", std::pair<S, EventActivityType>("", EventActivityType::EventDraw));
         },
         true,
         {}},
        {"a season event without an id",
         [] { return K::Create("SeasonEventPopInfo", S(""), EventEntryEnum::Notice); },
         true,
         {}},
        {"a purchase without rewards", [] { return K::Create("ChargePopupInfo", YieldResult()); }, true, {}},
        {"a forced choice package that no longer pops",
         [] { return K::Create("ChoicePackagePopInfo", S("choice_1"), true); },
         true,
         {"cpu_popup_mark"}},
        {"a forced one-time package that no longer pops",
         [] { return K::Create("OneTimePackagePopInfo", S("otp_9"), true); },
         true,
         {"otp_popup_mark"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and grows across cases. Without this the one-time
        // package case would also see cpu_popup_mark from the case before it.
        executed.clear();
        Entry entry = c.build();
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->GetPopupTemplatePath().has_value(), c.templated);
        if (!c.templated) {
            entry->LoadResource();
            EXPECT_FALSE(entry->PopupTemplate) << "nothing to preload";
            // With no path, LoadResource has nothing to start and the entry counts as ready, so a
            // caller waiting for readiness is not held up.
            EXPECT_TRUE(entry->ResourceReady()) << "ready at once";
        }
        Names calls;
        // No frame runs between this call and the first check, which is what proves "at once". Pop
        // is not used, as it steps frames before returning.
        entry->DoPop([&](engine::Node* node) { calls.push_back(node ? node->Name() : "null"); });
        EXPECT_EQ(calls, Names{"null"}) << "at once";
        h.StepFrames(3);
        EXPECT_EQ(calls, Names{"null"}) << "and only once";
        EXPECT_EQ(executed, c.executed);
        // Adds up both layers, so neither a Popup nor a Normal screen may have been left behind.
        EXPECT_EQ(ui.Manager().PopupLayerViewCount() + ui.Manager().NormalLayerViewCount(), 0);
    }
    // Both mark commands were recorded as executed, yet no request went out: they completed by
    // their local check alone.
    EXPECT_TRUE(sent.empty());

    // Without the feature's command the pop-up still shows nothing, and the missing builder is logged.
    CommandCatalogue::Clear();
    Names calls;
    // The entry is a temporary and is gone at the end of this statement. That is enough here
    // because the callback runs before DoPop returns.
    ForcePopupKinds::Create("ChoicePackagePopInfo", S("choice_1"), true)->DoPop([&](engine::Node* node) {
        calls.push_back(node ? node->Name() : "null");
    });
    EXPECT_EQ(calls, Names{"null"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"cpu_popup_mark\" has no builder"));
}

// Follows the preload's reference count through failure, normal release and release in mid-load.
// No screen is opened, so the entry's own reference is the one being counted.
TEST_F(PopInfoKindsTest, APreloadThatFailsIsNeverReadyAndOneReleasedEarlyGivesItsReferenceBack) {
    testsupport::LogCapture log;
    Entry entry = ForcePopupKinds::Create("LoginRewardPopInfo");
    const std::string path = *entry->GetPopupTemplatePath();
    entry->LoadResource();
    // No template has been registered for this screen yet, so the load fails. ResourceReady stays
    // false after that, so a caller has to look at ResourceFailed too or it would wait forever.
    ASSERT_TRUE(h.RunUntil([&] { return entry->ResourceFailed(); }, 10)) << "no template at its address";
    EXPECT_FALSE(entry->ResourceReady());
    entry->UnLoadResource();
    EXPECT_FALSE(entry->PopupTemplate);
    EXPECT_TRUE(entry->ResourceReady()) << "released, nothing left to wait for";

    // A preload released while it still loads gives its reference back once the template arrives.
    ui.AddScreenTemplate("SevenDaysLoginRewardsView");
    // Reads the count anew at each call, as the checks below follow it through several loads and
    // releases.
    auto references = [&] { return h.Assets().RefCount(path, engine::AssetKind::Template); };
    entry->LoadResource();
    ASSERT_TRUE(h.RunUntil([&] { return entry->ResourceReady(); }, 10));
    // The plain case sets the scale: one reference while preloaded, none after release. The held
    // case below must also end at 0; a count of 1 would mean the late template was kept with no
    // owner.
    EXPECT_EQ(references(), 1);
    entry->UnLoadResource();
    EXPECT_EQ(references(), 0);
    h.Hold(path);
    entry->LoadResource();
    h.StepFrames(2);
    // Released while the path is still held, so the template arrives only after the entry has
    // given it up. The three frames after Unhold give that arrival time to be handled.
    entry->UnLoadResource();
    h.Unhold(path);
    h.StepFrames(3);
    EXPECT_EQ(references(), 0);

    // An id without a design row still builds an entry. Reading its order logs an error naming the
    // id or finds one already logged, and gives 0 in place of the row's value.
    Entry missing = ForcePopupKinds::Create("SummonAdPopInfo", std::string("pool_gone"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->Order(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "pool_gone"));
}

}  // namespace
