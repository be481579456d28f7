/*
 * Checks how start-up carries out the application's registrations: the order of the list, that it
 * runs once, that an empty list is refused, and that the engine starts the run before its first
 * scene exists. The run is guarded by a static flag and leaves its results in static registries
 * and hooks, which outlive a single test. The fixture therefore installs the real list and winds
 * back the flag and several registries before a test body starts. The tests then call the run
 * directly, or attach it to a harness engine and step frames, and read the outcome back from the
 * registries, the command catalogue and the hooks.
 */
#include "startup/boot/Startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/StaticResetRegistry.h"
#include "foundation/ui/PagedScrollRect.h"
#include "net/CommandCatalogue.h"
#include "net/NetworkManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/GameController.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/ErrorText.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RespondRoutes.h"

namespace {

// The fixture leaves the component registry alone, while more than one test here runs the real
// list. Registering a component type must therefore stand being repeated within one process,
// unlike the commands, forced pop-up kinds and routing rows that SetUp has to clear.
class StartupTest : public ::testing::Test {
protected:
    // Winding back the flag and emptying the registries belong together. A false flag lets the
    // whole list run again, and that rerun registers the same commands, pop-up kinds and routes,
    // which are refused if the earlier entries are still there.
    void SetUp() override {
        // Installing the list anew for each test matters because one test below replaces it with
        // its own short lists, whose functions refer to a vector local to that test. Without this
        // line a later test would run those functions instead of the application's registrations.
        InstallModuleRegistrations();
        // While this is true, Initialize does nothing. Left over from an earlier test, it would
        // keep the registrations from running and the checks would look into emptied registries.
        Startup::serializerRegistered = false;
        // Empties the list of names that HasReset searches, so a name found later was registered
        // by the current test.
        StaticResetRegistry::Clear();
        CommandCatalogue::Clear();  // a command registered twice is refused
        ForcePopupKinds::Clear();   // a forced pop-up kind registered twice is refused
        RespondRoutes::Clear();     // and so is a second routing row for a name
        // This hook and the scroll move action start out empty, so a test that finds one set knows
        // that its own Initialize call set it.
        ConnectWebSocket::PerformanceModeHook = nullptr;
        SpecialScrollRect::MoveAction = nullptr;
    }
    void TearDown() override {
        // Puts back the start-up statics that a test changed, among them PerformanceMode, which
        // one test switches off. After this reset the flag reads true again.
        GameController::ResetStaticFields();
        ConnectWebSocket::PerformanceModeHook = nullptr;
        // The game-entered hook is static too and would otherwise stay installed for whatever test
        // runs next in the process.
        NetworkManager::Hooks::GameEntered = nullptr;
    }
    // Looks for an exact, case-sensitive match among the registered reset names. It shows that a
    // reset was registered, not that it has run.
    static bool HasReset(const std::string& name) {
        auto names = StaticResetRegistry::Names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// Component types come before the resets, the hooks last; later issues append their registries.
TEST_F(StartupTest, TheRegistrationsRunInTheirPinnedOrder) {
    // Collects only the names from the list that SetUp installed. None of the registration
    // functions is called, so this test has no effect on the registries.
    std::vector<std::string> names;
    for (const auto& r : Startup::Registrations()) names.push_back(r.name);
    // Comparing whole vectors pins the length as well as the order: a registration added, dropped,
    // renamed or moved fails the test. Putting "FoundationResets" before "TutorialTypes", for
    // example, is enough. A new registration therefore needs its name entered here at the place
    // where it is to run. The extra parentheses keep the macro from splitting the braced list at
    // its commas.
    EXPECT_EQ(names, (std::vector<std::string>{"FoundationComponentTypes",
                                               "NetComponentTypes",
                                               "BootTypes",
                                               "LoadingTypes",
                                               "UiWidgetTypes",
                                               "UiFrameworkTypes",
                                               "UiDialogueTypes",
                                               "PawnEffectTypes",
                                               "BattleBoardTypes",
                                               "ChallengeEventGiveUpViewType",
                                               "BattlePopupTypes",
                                               "BuildingConfirmCostGemViewType",
                                               "SoundTypes",
                                               "AnalyticsTypes",
                                               "HudTypes",
                                               "EventHub",
                                               "ProfileTypes",
                                               "WinOrLosePopupType",
                                               "BattleSceneTypes",
                                               "ForcePopUpManagerType",
                                               "BattleHudWidgetTypes",
                                               "CampaignCardTypes",
                                               "TutorialTypes",
                                               "FoundationResets",
                                               "StoreResets",
                                               "RuleResets",
                                               "UnitRecordResets",
                                               "BattleSkillResets",
                                               "BattleUnitResets",
                                               "BattleCommandResets",
                                               "PlayerResets",
                                               "NetResets",
                                               "StartupResets",
                                               "UiResets",
                                               "BattlePresentationResets",
                                               "NetCommands",
                                               "BattleFlowCommands",
                                               "EquipmentCommands",
                                               "BuildingCommands",
                                               "MailCommands",
                                               "MailScreens",
                                               "History",
                                               "Invites",
                                               "ShopCommands",
                                               "SummonCommands",
                                               "SummonScreens",
                                               "EventCommands",
                                               "ScheduledTaskScreens",
                                               "SeasonEventScreens",
                                               "LuckyDrawCommands",
                                               "LuckyDrawScreens",
                                               "SpSeason",
                                               "LuckyBag",
                                               "OnlineTreasure",
                                               "HopscotchCommands",
                                               "HopscotchScreens",
                                               "ArmsRace",
                                               "Wanted",
                                               "QuestionTower",
                                               "ExchangeShopCommands",
                                               "ExchangeShopScreens",
                                               "GemDealCommands",
                                               "GemDealScreens",
                                               "CyclePackageCommands",
                                               "CyclePackageScreens",
                                               "ChoicePackageCommands",
                                               "ChoicePackageScreens",
                                               "AccrueRewardCommands",
                                               "OneTimePackageCommands",
                                               "OneTimePackageScreens",
                                               "AdsScreens",
                                               "PassScreens",
                                               "FundCommands",
                                               "FundScreens",
                                               "HeroGrowthCommands",
                                               "TowerCommands",
                                               "ChallengeEventCommands",
                                               "ChallengeEventScreens",
                                               "ChallengeBattleCommands",
                                               "ChallengeBattleScreens",
                                               "EventTowerCommands",
                                               "EventTowerPopups",
                                               "TrainTowerCommands",
                                               "TrainTowerScreens",
                                               "CoopCommands",
                                               "BattlePassCommands",
                                               "BattlePassScreens",
                                               "ToadPackage",
                                               "WelfareHubScreens",
                                               "SignCommands",
                                               "SignScreens",
                                               "LoginRewardCommands",
                                               "LoginRewardScreens",
                                               "Heroes",
                                               "QuestCommands",
                                               "ArenaCommands",
                                               "ArenaChallenge",
                                               "ArenaMatch",
                                               "ArenaJunior",
                                               "ArenaRanked",
                                               "ArenaTournament",
                                               "ProfileCommands",
                                               "TutorialCommands",
                                               "BattleLog",
                                               "TeamShare",
                                               "Ranking",
                                               "AllianceCommands",
                                               "ChatCommands",
                                               "AllianceMissionCommands",
                                               "AllianceScreens",
                                               "AllianceMissionScreens",
                                               "AllianceWarScreens",
                                               "ChatScreens",
                                               "TitanViews",
                                               "WorldBossViews",
                                               "GveMapTypes",
                                               "ForcePopCommands",
                                               "ForcePopupTypes",
                                               "AlliancePopupKinds",
                                               "ArenaPopupKinds",
                                               "CoopPopupKinds",
                                               "EventPopupKinds",
                                               "ProfilePopupKinds",
                                               "ShopPopupKinds",
                                               "WarCoopBossRoutes",
                                               "HeroEquipmentRoutes",
                                               "BattleRespondRoutes",
                                               // The event and casual mode response rows.
                                               "EventRespondRoutes",
                                               // The purchase, offer, shop, pass and daily reward response rows.
                                               "PurchaseRespondRoutes",
                                               "PassRespondRoutes",
                                               // The mail, task, ranking, arena-lookup, profile and push rows.
                                               "MailTaskRoutes",
                                               "RankingProfileRoutes",
                                               "AllianceChatRoutes",
                                               "PerformanceModeHook",
                                               "ForcePostDataChangeHook",
                                               "AnyDataChangeHook",
                                               "ViewHelperHooks",
                                               "BuildingHooks",
                                               "GameEnteredHook",
                                               "AddressableAddressListHook",
                                               "UserDataLoadingHooks",
                                               "LanguageHooks",
                                               "AchievementHooks",
                                               "UiStartupHooks",
                                               "TriggerReactionHooks",
                                               "DevToolHooks",
                                               "SoundHooks",
                                               "AnalyticsHooks",
                                               "TutorialHooks",
                                               "BattlePresentationHooks",
                                               // The campaign.
                                               "Campaign",
                                               "PresentationEventKinds",
                                               "TaskCommands",
                                               "TaskScreens",
                                               "ArenaMissionCard"}));
}

// Runs the real list, then looks for samples of what it should have left behind: resets, component
// types, commands and hooks. The second half empties the reset registry and calls Initialize
// again, so that anything registered twice would become visible.
TEST_F(StartupTest, InitializeRegistersOnceAndASecondCallDoesNothing) {
    Startup::Initialize();
    EXPECT_TRUE(Startup::serializerRegistered);
    // A selection of reset names, not the full set. The name is streamed into the message because
    // the expectation sits in a loop and would otherwise not tell which entry was absent.
    for (const char* reset :
         {"I18N", "GdsManager", "UserDataUpdateManager", "AssetBundleManager", "GameController", "TableView",
          "ResetTrainTowerStateCommand", "EventTowerFightEndCommand", "TrainTowerFightEndCommand",
          "WorldBossChallengeTimesResetCommand", "WorldBossStateCheckCommand", "WorldBossFightBeginCommand",
          "WorldBossFightEndCommand"})
        EXPECT_TRUE(HasReset(reset)) << reset;
    // Component types are looked up by their registered string, as scene data would name them. A
    // null result means that the type's registration did not run or used another name.
    const auto& registry = engine::ComponentRegistry::Instance();
    for (const char* type :
         {"MainThreadDelegateAction", "ConnectWebSocket", "NetworkConnectWebSocketSingleton", "NetworkManager",
          "PlatformAsync", "GameController", "SceneRootObj", "LoadingProgressView", "BagView", "PlayerResourceView",
          "NormalItemDetailsView"})
        EXPECT_NE(registry.Find(type), nullptr) << type;
    // The catalogue is asked by exact string, so the spelling here has to match the registered one
    // letter for letter, including names such as "reset_train_twoer_ticket" and the single entry
    // in class-name style.
    for (const char* command :
         {"change_setting", "energy_generate", "building_work_complete", "send_yield_mail", "otp_sell_out",
          "set_special_teams", "clear_special_teams", "delete_mail", "read_mail", "claim_mail", "push_mail",
          "reset_train_twoer_ticket",
          "world_boss_challenge_times_reset", "world_boss_state_check", "equipment_exchange_count_refresh",
          "challenge_event_finish", "event_tower_finish", "refresh_bp_task_new_day", "create_battle_pass",
          "create_daily_bonus", "refresh_lucky_bag", "refresh_arms_race", "push_ad_prize", "change_ad_view_flag",
          "tournament_apply", "alliance_war_player_apply", "push_alliance_war_player",
          "claim_alliance_war_final_reward", "AllianceWarUserDataAutoRefreshCommand",
          "get_challenge_event_self_info", "get_challenge_event_leaderboard", "push_challenge_battle",
          "refresh_challenge_battle"})
        EXPECT_NE(CommandCatalogue::Find(command), nullptr) << command;
    // The commands due on an exact second have their processing flags for the player state's producers.
    for (const char* command :
         {"reset_train_twoer_ticket", "world_boss_challenge_times_reset", "world_boss_state_check"})
        EXPECT_NE(CommandCatalogue::ProcessingFlag(command), nullptr) << command;

    // The transport asks start-up's flag.
    ASSERT_TRUE(ConnectWebSocket::PerformanceModeHook);
    // The flag is set both ways to show that the hook reads it at the moment of the call. With
    // false the hook answers false; after the reset it answers true, which also pins true as the
    // value the reset gives. A hook that kept the value from the time of its installation would
    // fail one of the two checks.
    GameController::PerformanceMode = false;
    EXPECT_FALSE(ConnectWebSocket::PerformanceModeHook());
    GameController::ResetStaticFields();
    EXPECT_TRUE(ConnectWebSocket::PerformanceModeHook());
    // The network manager asks the response routing's game-entered flag.
    ASSERT_TRUE(NetworkManager::Hooks::GameEntered);
    // The same two-way check for the other hook: a fixed answer could satisfy one expectation but
    // not both. Ending on false also leaves the static flag false for later tests.
    AnyDataChangeListener::EnterGameBefore = true;
    EXPECT_TRUE(NetworkManager::Hooks::GameEntered());
    AnyDataChangeListener::EnterGameBefore = false;
    EXPECT_FALSE(NetworkManager::Hooks::GameEntered());
    // Paged lists move through the view helper's tween, and keep it over a soft reload.
    EXPECT_TRUE(SpecialScrollRect::MoveAction);
    // Runs the resets that the list registered. Hooks are put in place once, by a run that does
    // not repeat, so a reset that cleared one would leave it missing for the rest of the process.
    // That is why the move action and the area lookup are checked after this call.
    StaticResetRegistry::ResetAll();
    EXPECT_TRUE(SpecialScrollRect::MoveAction);
    EXPECT_TRUE(UserData::GetMaxAreasUnlockedIndexFunc) << "the tile queries reach the buildings feature";

    // The names have to be emptied first. Were they still there, a second run could not be told
    // from the entries of the first. With the registry empty and the flag still true, any name
    // that appears after the next call would come from a repeated run.
    StaticResetRegistry::Clear();
    Startup::Initialize();
    EXPECT_TRUE(StaticResetRegistry::Names().empty());
    // A soft reload keeps the once flag.
    Startup::Initialize();
    StaticResetRegistry::ResetAll();
    EXPECT_TRUE(Startup::serializerRegistered);
}

// Start-up runs whatever list the composition root installed, in its order; with none installed it refuses to
// run rather than load scenes whose types are missing.
TEST_F(StartupTest, InitializeRunsTheInstalledListAndRefusesToRunWithoutOne) {
    // An empty list counts as no list at all. The message is compared in full, so a change to its
    // wording has to be made here as well.
    Startup::InstallRegistrations({});
    EXPECT_EQ(testsupport::ErrorOf<std::logic_error>([] { Startup::Initialize(); }),
              "Startup: no registration list is installed");
    // A refused run must leave the flag false. If the flag were set before the check for an empty
    // list, the two-entry list installed next would be skipped and the comparison below would find
    // nothing recorded.
    EXPECT_FALSE(Startup::serializerRegistered);

    // The installed functions hold a reference to this vector, so it has to be declared before
    // them and must live through both calls. The list itself stays installed after the test ends,
    // until the next SetUp replaces it.
    std::vector<std::string> ran;
    // Two stand-alone entries that only record their names are enough to show the order, without
    // relying on any real registration.
    Startup::InstallRegistrations(
        {{"First", [&] { ran.push_back("First"); }}, {"Second", [&] { ran.push_back("Second"); }}});
    // Called twice on purpose. One run records First and Second; a second run would give four
    // entries, and the comparison would fail.
    Startup::Initialize();
    Startup::Initialize();
    EXPECT_EQ(ran, (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(Startup::serializerRegistered);
}

// Follows the path the application takes: attach to the engine, request a scene, let frames run.
// Initialize is not called by the test, so a flag that turns true must come from the attached
// hook.
TEST_F(StartupTest, TheEngineRunsTheHookBeforeItsFirstSceneLoads) {
    testsupport::EngineHarness h;
    // The scene is cut down to a single bare root, since the test needs it to load and does not
    // look at its content.
    h.Content().Put("Scenes/Loading", R"({"format": "template/1", "roots": [{"name": "Root"}]})");
    Startup::Attach(h.Engine());
    h.Engine().LoadScene("Loading");
    // Requesting the scene does not start the registrations by itself. They run later, while the
    // harness steps frames, and this check keeps that distinction.
    EXPECT_FALSE(Startup::serializerRegistered);
    // Steps frames until the scene can be found. If it does not turn up, the test stops here, as
    // the checks after it would say nothing about the order.
    ASSERT_TRUE(h.RunUntil([&] { return h.Engine().GetScene("Loading") != nullptr; }));
    EXPECT_TRUE(Startup::serializerRegistered);
    // The flag alone would also be true after some other list had run. Finding this reset shows
    // that the application's own registrations were carried out.
    EXPECT_TRUE(HasReset("AssetBundleManager"));
}

}  // namespace
