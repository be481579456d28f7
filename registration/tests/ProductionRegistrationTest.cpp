// The production registration list, run alone as the client runs it: every slot that a lower layer owns is
// filled (or named below as left empty on purpose), and a client that logs in over the loopback server hears its
// pushes through the commands that the list registered.

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/presentation/BattleUiModelView.h"
#include "features/alliance/model/AllianceData.h"
#include "features/hud/HudView.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "net/AbstractAllianceCommand.h"
#include "net/AbstractChatCommand.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/ChatInfo.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/PlatformAsync.h"
#include "net/ServerPushMessageListener.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserDataLoading.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/AllianceAnswers.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoginAnswers.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"

namespace {

// A slot that is not a function of its own is asked through a probe.
struct Probe {
    // Returns true when the slot is filled. It is run again on each question, so it must be
    // repeatable and leave nothing behind that changes the next answer.
    std::function<bool()> filled;
};

// Pairs a printable name with a question that is put to the slot only when filled() is called.
// Building a Slot reads nothing from the hook, so the table may be built before or after the
// registrations run.
struct Slot {
    // Takes whatever converts explicitly to bool, such as a std::function, which is false while
    // empty. The closure keeps a reference and no copy: a copy would freeze the state at the
    // moment the table was built. The argument must therefore be an object that outlives the
    // table, as the static hooks do, and never a temporary.
    template <class F>
    Slot(const char* slotName, const F& slot) : name(slotName), filled([&slot] { return static_cast<bool>(slot); }) {}
    // Being no template, this overload wins over the one above when a Probe is passed, although
    // both match equally well. The probe's function becomes the question itself.
    Slot(const char* slotName, Probe probe) : name(slotName), filled(std::move(probe.filled)) {}
    std::string name;
    std::function<bool()> filled;
};

// The slots of the start-up, battle flow and response routing tables, those that net/ and player/ keep beside
// their code, and the main HUD's entry slots and the world boss's fight end that later features fill.
const std::vector<Slot>& Slots() {
    // Built once, on the first call, and shared by later calls. This is sound because the closures
    // look at the live hooks each time they are asked. A new hook needs a row here to be checked,
    // and the printed name is typed by hand, so keep it equal to the expression beside it.
    static const std::vector<Slot> slots = {
        Slot("StartupHooks::BuildingModelViewUnSelectAll", StartupHooks::BuildingModelViewUnSelectAll),
        Slot("StartupHooks::DataLogUtilityUploadLaunchNotificationId",
             StartupHooks::DataLogUtilityUploadLaunchNotificationId),
        Slot("StartupHooks::DataLogUtilityViewDataLog", StartupHooks::DataLogUtilityViewDataLog),
        Slot("StartupHooks::DataLogManagerSetAddress", StartupHooks::DataLogManagerSetAddress),
        Slot("StartupHooks::SoundManagerPlayCloseViewSoundEvent", StartupHooks::SoundManagerPlayCloseViewSoundEvent),
        Slot("StartupHooks::UseItemConfirmationPopupViewSetData", StartupHooks::UseItemConfirmationPopupViewSetData),
        Slot("StartupHooks::SoundManagerNormalButtonClick", StartupHooks::SoundManagerNormalButtonClick),
        Slot("StartupHooks::SoundManagerCostButtonClick", StartupHooks::SoundManagerCostButtonClick),
        Slot("StartupHooks::SoundManagerErrorButtonClick", StartupHooks::SoundManagerErrorButtonClick),
        Slot("StartupHooks::SoundManagerPlayBattleSceneBgm", StartupHooks::SoundManagerPlayBattleSceneBgm),
        Slot("StartupHooks::SoundManagerPlayHeroCv", StartupHooks::SoundManagerPlayHeroCv),
        Slot("StartupHooks::SoundManagerStopHeroCv", StartupHooks::SoundManagerStopHeroCv),
        Slot("StartupHooks::DataLogUtilityUploadReloadDataLog", StartupHooks::DataLogUtilityUploadReloadDataLog),
        Slot("StartupHooks::ReloadManagerReload", StartupHooks::ReloadManagerReload),
        Slot("StartupHooks::ViewHelperShowPreloadCommonDialogue", StartupHooks::ViewHelperShowPreloadCommonDialogue),
        Slot("StartupHooks::UiManagerPopUi", StartupHooks::UiManagerPopUi),
        Slot("StartupHooks::BattleUiViewIsAutoFighting", StartupHooks::BattleUiViewIsAutoFighting),
        Slot("StartupHooks::ViewHelperShowPreloadErrorDialogue", StartupHooks::ViewHelperShowPreloadErrorDialogue),
        Slot("StartupHooks::ViewHelperShowConfirmDialogT2", StartupHooks::ViewHelperShowConfirmDialogT2),
        Slot("StartupHooks::ViewHelperCallHelpShift", StartupHooks::ViewHelperCallHelpShift),
        Slot("StartupHooks::DataLogUtilityClientErrorCodeLog", StartupHooks::DataLogUtilityClientErrorCodeLog),
        Slot("StartupHooks::SoundManagerInit", StartupHooks::SoundManagerInit),
        Slot("StartupHooks::SoundManagerLoadCvResource", StartupHooks::SoundManagerLoadCvResource),
        Slot("StartupHooks::SoundManagerSetPlaylistControllers", StartupHooks::SoundManagerSetPlaylistControllers),
        Slot("StartupHooks::SoundManagerSplitEnd", StartupHooks::SoundManagerSplitEnd),
        Slot("StartupHooks::SoundManagerPlayBaseSound", StartupHooks::SoundManagerPlayBaseSound),
        Slot("StartupHooks::SoundManagerPlayMultipleSound", StartupHooks::SoundManagerPlayMultipleSound),
        Slot("StartupHooks::SoundManagerPlaySplitSound", StartupHooks::SoundManagerPlaySplitSound),
        Slot("StartupHooks::SoundManagerStopSplitPlaylist", StartupHooks::SoundManagerStopSplitPlaylist),
        Slot("StartupHooks::SoundManagerPlayComboSound", StartupHooks::SoundManagerPlayComboSound),
        Slot("StartupHooks::TutorialManagerLoadTutorialResourcesRoutine",
             StartupHooks::TutorialManagerLoadTutorialResourcesRoutine),
        Slot("StartupHooks::TutorialManagerForceGuideEndFlag", StartupHooks::TutorialManagerForceGuideEndFlag),
        Slot("StartupHooks::UiManagerShowUi", StartupHooks::UiManagerShowUi),
        Slot("StartupHooks::DataLogUtilityTosPpLog", StartupHooks::DataLogUtilityTosPpLog),
        Slot("StartupHooks::ViewHelperInstance", StartupHooks::ViewHelperInstance),
        Slot("StartupHooks::ViewHelperLoadNoneDestroyedRoutine", StartupHooks::ViewHelperLoadNoneDestroyedRoutine),
        Slot("StartupHooks::DataLogUtilityCustomEventDataLog", StartupHooks::DataLogUtilityCustomEventDataLog),
        Slot("StartupHooks::UiManagerNormalLayerViewCount", StartupHooks::UiManagerNormalLayerViewCount),
        Slot("StartupHooks::SoundManagerAdaptionBgmVolume", StartupHooks::SoundManagerAdaptionBgmVolume),
        Slot("StartupHooks::DataLogUtilityUpdateGvgEmptyTeamLog", StartupHooks::DataLogUtilityUpdateGvgEmptyTeamLog),
        Slot("StartupHooks::DataLogUtilityUploadTutorialLog", StartupHooks::DataLogUtilityUploadTutorialLog),
        Slot("StartupHooks::DataLogUtilityUploadOpenPassAdPopViewLog",
             StartupHooks::DataLogUtilityUploadOpenPassAdPopViewLog),
        Slot("StartupHooks::DataLogManagerRecordBattleLogBlock", StartupHooks::DataLogManagerRecordBattleLogBlock),
        Slot("BattleFeatureHooks::StageWinBgPath", BattleFeatureHooks::StageWinBgPath),
        Slot("BattleFeatureHooks::StageDefeatBgPath", BattleFeatureHooks::StageDefeatBgPath),
        Slot("BattleFeatureHooks::IsTutorialBattle", BattleFeatureHooks::IsTutorialBattle),
        Slot("BattleFeatureHooks::SetIsTutorialBattle", BattleFeatureHooks::SetIsTutorialBattle),
        Slot("BattleFeatureHooks::EditTeamPageModesDataId", BattleFeatureHooks::EditTeamPageModesDataId),
        Slot("BattleFeatureHooks::TutorialDefaultBoard", BattleFeatureHooks::TutorialDefaultBoard),
        Slot("BattleFeatureHooks::SetTutorialDefaultBoard", BattleFeatureHooks::SetTutorialDefaultBoard),
        Slot("BattleFeatureHooks::CurrentTutorialId", BattleFeatureHooks::CurrentTutorialId),
        Slot("BattleFeatureHooks::TutorialStageId", BattleFeatureHooks::TutorialStageId),
        Slot("BattleFeatureHooks::WorldBossBeginSeed", BattleFeatureHooks::WorldBossBeginSeed),
        Slot("BattleFeatureHooks::WorldBossEnemyInfo", BattleFeatureHooks::WorldBossEnemyInfo),
        Slot("BattleFeatureHooks::CurTutorialIsForced", BattleFeatureHooks::CurTutorialIsForced),
        Slot("BattleFeatureHooks::SetStageWinPlayerOldLevel", BattleFeatureHooks::SetStageWinPlayerOldLevel),
        Slot("BattleFeatureHooks::SetChallengeEventResultPlayerOldLevel",
             BattleFeatureHooks::SetChallengeEventResultPlayerOldLevel),
        Slot("BattleFeatureHooks::SetProvinceUnlock", BattleFeatureHooks::SetProvinceUnlock),
        Slot("BattleFeatureHooks::CampaignMapSelection", BattleFeatureHooks::CampaignMapSelection),
        Slot("BattleFeatureHooks::HistoryBookSelection", BattleFeatureHooks::HistoryBookSelection),
        Slot("BattleFeatureHooks::ChallengeEventCanShowDrama", BattleFeatureHooks::ChallengeEventCanShowDrama),
        Slot("BattleFeatureHooks::SpQuestCanShowDrama", BattleFeatureHooks::SpQuestCanShowDrama),
        Slot("BattleFeatureHooks::EditTeamPageMode", BattleFeatureHooks::EditTeamPageMode),
        Slot("BattleFeatureHooks::SetStageWinIsNotShowSlider", BattleFeatureHooks::SetStageWinIsNotShowSlider),
        Slot("BattleFeatureHooks::HudSwitchToCityOrMap", BattleFeatureHooks::HudSwitchToCityOrMap),
        Slot("BattleFeatureHooks::SpQuestStageListBoardParam", BattleFeatureHooks::SpQuestStageListBoardParam),
        Slot("RespondFeatureHooks::HudChangeSceneEvent", RespondFeatureHooks::HudChangeSceneEvent),
        Slot("RespondFeatureHooks::StartCheckExtraDifficultyUnlock",
             RespondFeatureHooks::StartCheckExtraDifficultyUnlock),
        Slot("RespondFeatureHooks::FirstProvinceViewSeason", RespondFeatureHooks::FirstProvinceViewSeason),
        Slot("RespondFeatureHooks::UpdateHistoryRedPointStatus", RespondFeatureHooks::UpdateHistoryRedPointStatus),
        Slot("RespondFeatureHooks::FocusedQuestSetId", RespondFeatureHooks::FocusedQuestSetId),
        Slot("RespondFeatureHooks::CurQuestState", RespondFeatureHooks::CurQuestState),
        Slot("RespondFeatureHooks::SetCurQuestState", RespondFeatureHooks::SetCurQuestState),
        Slot("RespondFeatureHooks::UpdateQuestRedPointStatus", RespondFeatureHooks::UpdateQuestRedPointStatus),
        Slot("RespondFeatureHooks::UpdateWorldBossRedPointStatus", RespondFeatureHooks::UpdateWorldBossRedPointStatus),
        Slot("RespondFeatureHooks::OtpChargeCheckPackageId", RespondFeatureHooks::OtpChargeCheckPackageId),
        Slot("RespondFeatureHooks::NewAllianceData", RespondFeatureHooks::NewAllianceData),
        Slot("RespondFeatureHooks::LeaveAlliance", RespondFeatureHooks::LeaveAlliance),
        Slot("RespondFeatureHooks::TakeChangeStatement", RespondFeatureHooks::TakeChangeStatement),
        Slot("RespondFeatureHooks::ClearChatMessages", RespondFeatureHooks::ClearChatMessages),
        Slot("RespondFeatureHooks::InitChat", RespondFeatureHooks::InitChat),
        Slot("ChatInfo::GetLanguage", ChatInfo::GetLanguage),
        Slot("LoginManager::Hooks::RecordLogin", LoginManager::Hooks::RecordLogin),
        Slot("LoginManager::Hooks::ClientErrorCodeLog", LoginManager::Hooks::ClientErrorCodeLog),
        Slot("LoginManager::Hooks::RecordTimeCorrect", LoginManager::Hooks::RecordTimeCorrect),
        Slot("LoginManager::Hooks::UploadLaunchNotificationId", LoginManager::Hooks::UploadLaunchNotificationId),
        Slot("LoginManager::Hooks::LoadingId", LoginManager::Hooks::LoadingId),
        Slot("LoginManager::Hooks::ChatInit", LoginManager::Hooks::ChatInit),
        Slot("LoginManager::Hooks::AllianceInit", LoginManager::Hooks::AllianceInit),
        Slot("LoginManager::Hooks::WorldBossInit", LoginManager::Hooks::WorldBossInit),
        Slot("LoginManager::Hooks::SendFightFailedCommand", LoginManager::Hooks::SendFightFailedCommand),
        Slot("LoginManager::Hooks::CreateChargeManager", LoginManager::Hooks::CreateChargeManager),
        Slot("LoginManager::Hooks::LoginStarting", LoginManager::Hooks::LoginStarting),
        Slot("LoginManager::Hooks::LoginFinished", LoginManager::Hooks::LoginFinished),
        Slot("NetworkManager::Hooks::GameEntered", NetworkManager::Hooks::GameEntered),
        Slot("NetworkManager::Hooks::GameLanguage", NetworkManager::Hooks::GameLanguage),
        Slot("NetworkManager::Hooks::LoginToken", NetworkManager::Hooks::LoginToken),
        Slot("NetworkManager::Hooks::UploadNetworkDataLog", NetworkManager::Hooks::UploadNetworkDataLog),
        Slot("PlatformAsync::Hooks::AnalyticsTrackEvent", PlatformAsync::Hooks::AnalyticsTrackEvent),
        Slot("TutorialGuideHook::IsGuiding", TutorialGuideHook::IsGuiding),
        Slot("TutorialGuideHook::CurrentTutorialId", TutorialGuideHook::CurrentTutorialId),
        Slot("UserDataUpdateManager::Hooks::Tick", UserDataUpdateManager::Hooks::Tick),
        Slot("UserDataUpdateManager::Hooks::UpdateAlliance", UserDataUpdateManager::Hooks::UpdateAlliance),
        Slot("UserDataUpdateManager::Hooks::CheckGveEnd", UserDataUpdateManager::Hooks::CheckGveEnd),
        Slot("UserDataUpdateManager::Hooks::CheckAllianceWar", UserDataUpdateManager::Hooks::CheckAllianceWar),
        Slot("UserDataUpdateManager::Hooks::SubscribeLanguageChanged",
             UserDataUpdateManager::Hooks::SubscribeLanguageChanged),
        Slot("UserDataUpdateManager::Hooks::ForcePostDataChange", UserDataUpdateManager::Hooks::ForcePostDataChange),
        Slot("UserDataUpdateManager::Hooks::SubscribeAnyDataChange",
             UserDataUpdateManager::Hooks::SubscribeAnyDataChange),
        Slot("UserDataUpdateManager::Hooks::LastAlliancePostTime", UserDataUpdateManager::Hooks::LastAlliancePostTime),
        Slot("UserDataUpdateManager::Hooks::AllianceName", UserDataUpdateManager::Hooks::AllianceName),
        Slot("ConnectWebSocket::PerformanceModeHook", ConnectWebSocket::PerformanceModeHook),
        Slot("GameConfig::StoreAddressableAddressList", GameConfig::StoreAddressableAddressList),
        Slot("UserDataLoading::Hooks::SetCurrentPlayer", UserDataLoading::Hooks::SetCurrentPlayer),
        Slot("UserDataLoading::Hooks::SetClock", UserDataLoading::Hooks::SetClock),
        Slot("UserDataLoading::Hooks::Now", UserDataLoading::Hooks::Now),
        Slot("UserDataLoading::Hooks::ReadHolderLists", UserDataLoading::Hooks::ReadHolderLists),
        Slot("UserDataLoading::Hooks::ChatInit", UserDataLoading::Hooks::ChatInit),
        Slot("UserDataLoading::Hooks::AllianceInit", UserDataLoading::Hooks::AllianceInit),
        Slot("UserDataLoading::Hooks::WorldBossInit", UserDataLoading::Hooks::WorldBossInit),
        Slot("HudView::Slots.GemDealHudEntryShow", HudView::Slots.GemDealHudEntryShow),
        Slot("HudView::Slots.GuideMissionHudView", HudView::Slots.GuideMissionHudView),
        Slot("HudView::Slots.WelfareHudView", HudView::Slots.WelfareHudView),
        Slot("HudView::Slots.EventEntryHudView", HudView::Slots.EventEntryHudView),
        Slot("HudView::Slots.ExchangeShopHudView", HudView::Slots.ExchangeShopHudView),
        Slot("HudView::Slots.ChoicePackageHudView", HudView::Slots.ChoicePackageHudView),
        Slot("HudView::Slots.OnlineBoxStartCollect", HudView::Slots.OnlineBoxStartCollect),
        Slot("HudView::Slots.OnlineBoxHudEntries", HudView::Slots.OnlineBoxHudEntries),
        Slot("HudView::Slots.GemDealRedPointNumber", HudView::Slots.GemDealRedPointNumber),
        Slot("HudView::PveRedPointUpdate", HudView::PveRedPointUpdate),
        Slot("HudView::PveRedPointShown", HudView::PveRedPointShown),
        Slot("HudView::PveRedPointClear", HudView::PveRedPointClear),
        Slot("BattleUiModelView::RegisterWorldBossFightEnd", Probe{[] {
                 // The world boss's fight end is a row in the command catalogue and not a hook
                 // variable, so the only question to ask is whether the catalogue can build it.
                 // The argument types are spelled out because a bare nullptr would otherwise be
                 // taken as std::nullptr_t instead of an empty std::shared_ptr<Data>. The command
                 // is dropped at once; only its being non-null counts.
                 return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>>(
                            std::string(BattleUiModelView::WorldBossFightEndName), int64_t{0}, nullptr,
                            std::make_shared<BattleLog>()) != nullptr;
             }}),
    };
    return slots;
}

// Slots that no registration fills, each with the reason.
const std::vector<std::pair<std::string, std::string>> kLeftEmpty = {
    {"UserDataUpdateManager::Hooks::Tick", "replaces the holder's own tick routine; only tests set it"},
    {"ChatInfo::GetLanguage",
     "set by the language loading step when it is enabled, and cleared by the chat message's static reset"},
};

// Empties the registries that the production list adds rows to, so that the list can run more than
// once in one test process. It does not touch the hook variables; those have clearing functions of
// their own, which TearDown calls.
void ClearRegistries() {
    StaticResetRegistry::Clear();
    CommandCatalogue::Clear();  // a command registered twice is refused
    ForcePopupKinds::Clear();   // and so is a kind
    RespondRoutes::Clear();     // and a second routing row for a name
}

// Runs the registrations directly, in list order, without going through start-up's hook. The
// registries are cleared first because an earlier run in the same process would make the second
// registration of a name fail. The rows and hooks stay in place afterwards, so the caller has to
// clean up.
void RunProductionList() {
    ClearRegistries();
    for (const Startup::Registration& r : ModuleRegistrations()) r.run();
}

}  // namespace

// Holds the table and the list of exceptions against each other in both directions: a slot must be
// either filled or named in kLeftEmpty, and not both. It uses only EXPECT checks, so one failure
// hides no other and the clean-up at the end is still reached.
TEST(ProductionSlots, EverySlotIsFilledByTheListOrNamedAsLeftEmpty) {
    RunProductionList();
    std::set<std::string> names;
    // insert() reports false in second for a name already present. Names have to be unique because
    // exceptions are matched by name: with a duplicate, one entry of kLeftEmpty would excuse two
    // slots.
    for (const Slot& slot : Slots()) EXPECT_TRUE(names.insert(slot.name).second) << slot.name << " twice";
    std::set<std::string> leftEmpty;
    for (const auto& [name, reason] : kLeftEmpty) {
        // Catches an exception that is misspelt or whose slot has left the table. Such an entry
        // would match nothing below and go unnoticed.
        EXPECT_TRUE(names.contains(name)) << name << " is no slot of the table";
        leftEmpty.insert(name);
    }
    // The names are gathered into two strings so that a single failure message shows every
    // offender. With two unfilled slots A and B, unfilled becomes "A B " and the comparison with
    // the empty string prints it.
    std::string unfilled, filledAfterAll;
    for (const Slot& slot : Slots()) {
        // Asked once per slot and kept, since a probe may do real work: the world boss's one
        // builds a command each time.
        const bool filled = slot.filled();
        // Empty without an excuse: a module has lost its registration, or a new slot has not been
        // given one.
        if (!filled && !leftEmpty.contains(slot.name)) unfilled += slot.name + " ";
        // Filled despite an excuse: the entry in kLeftEmpty is out of date and has to go, or it
        // would hide the slot's becoming empty again later.
        if (filled && leftEmpty.contains(slot.name)) filledAfterAll += slot.name + " ";
    }
    EXPECT_EQ(unfilled, "") << "slots the production list leaves empty";
    EXPECT_EQ(filledAfterAll, "") << "named as left empty, but filled";
    ClearRegistries();
}

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// The client's network and login on a scene of their own, over the loopback server, with nothing registered but
// the production list.
class ProductionLoginTest : public ::testing::Test {
protected:
    // The server's argument is made from h, so h has to be built first. Members are built in the
    // order of their declaration, whatever the order written here, so h must stay declared above
    // server.
    ProductionLoginTest() : server(testsupport::GameServer::WakingHarness(h)) {}

    // Brings up the client in the order it depends on: clean statics, then the production
    // registrations, then settings and canned answers, then the components, and the listeners for
    // the test's counters last. Nothing connects here; the test does that itself.
    void SetUp() override {
        // Comes before the production list, so that the reset cannot undo anything the list
        // installs.
        ResetStatics();
        RunProductionList();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        testsupport::AddLoginDesignData(data);
        data.Load();
        // Points the connection singleton's persistent path at the harness's data folder, so that
        // what it keeps there stays within the test.
        NetworkConnectWebSocketSingleton::PersistentPath = h.DataFolder().string();
        // The login address and each data root's own ServerIp are separate statics, so each has to
        // be pointed at the loopback server. The port is asked of the server, because it is not
        // fixed in the test.
        GameConfig::LOGIN_IP = "127.0.0.1";
        GameConfig::LOGIN_PORT = server.Port();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        AbstractAllianceCommand::ServerIp = "127.0.0.1";
        AbstractChatCommand::ServerIp = "127.0.0.1";
        // The closure holds this and not the manager, which is still null here and is set further
        // down in SetUp. No command may be sent before then, nor through this closure once the
        // fixture is gone.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback callback) {
            manager->Request(command, std::move(callback));
        };
        // Both maintenance times are zero, long before serverTime, so the login does not fall
        // between them.
        server.Reply("get_config", Json{{"maintenance_start_time", 0}, {"maintenance_end_time", 0}});
        // Answered by a function, which builds the reply when the request arrives. The player is
        // the usual login player with an alliance added: that id is what the alliance mirror is
        // later checked for.
        server.Reply("register", [this](const testsupport::GameServer::Request&) {
            Json player = testsupport::LoginPlayerJson("p1", serverTime);
            player["alliance_id"] = testsupport::AllianceAnswers::SampleAllianceId;
            return testsupport::LoginReplyMembers(player, serverTime, "tok-1");
        });
        // The snapshot must carry the same alliance id and the same player "p1" as the login reply
        // above. The test waits for this answer before it reads the alliance's name.
        server.Reply("show_alliance", testsupport::AllianceAnswers::SnapshotMembers(
                                          testsupport::AllianceAnswers::SampleAllianceId,
                                          testsupport::AllianceAnswers::SampleAllianceName, "p1"));

        engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Network");
        root->AddComponent<MainThreadDelegateAction>();
        connection = root->AddComponent<ConnectWebSocket>();
        connection->ConnectTimeLimit = 3600;
        manager = root->AddComponent<NetworkManager>();
        // Reads the static anew at each call, so the manager gets whatever user data is current
        // then, and not what existed during SetUp.
        manager->GetUserDataFunc = [] { return UserDataUpdateManager::UserDataInstance; };
        // The manager, the login and the push listener all share this one connection. The test
        // opens it once, and the server's pushes come in on the same socket that the login used.
        manager->SetConnectWebSocket(connection);
        login = root->AddComponent<LoginManager>();
        login->ConnectWebSocketField = connection;
        // The listener registers at its connection when it is enabled.
        engine::Node* pushes = h.Engine().ActiveScene()->CreateRoot("Pushes");
        // The node is switched off while the listener is added and wired. On an active node the
        // component could be enabled before its connection field is set, and would have nothing to
        // register at.
        pushes->SetActive(false);
        listener = pushes->AddComponent<ServerPushMessageListener>();
        listener->ConnectWebSocketField = connection;
        // The production list must have run by now: the listener's name lists come from the
        // catalogue's pushable rows, and the test reads them right after SetUp.
        pushes->SetActive(true);

        // Success and failure are counted separately, so that the test can stop waiting on either
        // outcome and then tell which one it was.
        LoginManager::LoginSuccessEvent.Add([this] { ++successes; });
        LoginManager::LoginAccountErrorEvent.Add([this](const std::string&, int64_t) { ++errors; });
        // Notes the names of executed push commands in the order they run. Only the
        // LocalCheckSuccess kind is taken, so other kinds of event for the same command add no
        // second entry, and the prefix test drops ordinary commands: "show_alliance" is skipped,
        // "push_mail" is kept. Name() is tested before it is read, as a command may have none.
        heard = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
                if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess && command.Name() &&
                    command.Name()->starts_with("push_"))
                    pushed.push_back(*command.Name());
            });
    }

    // Undoes SetUp in an order that matters: first the handler that points into this fixture, then
    // the statics, then the hooks, and the registries last.
    void TearDown() override {
        // The handler writes to pushed through this, so it is detached before the resets below and
        // cannot be called by anything they set off.
        heard.Reset();
        ResetStatics();
        GameConfig::LOGIN_IP.clear();
        GameConfig::LOGIN_PORT = 0;
        ConnectionSettings::ResetStaticFields();
        // Runs the resets that the production list registered. It has to precede ClearRegistries,
        // which empties this registry and would leave nothing to run.
        StaticResetRegistry::ResetAll();
        // Clearing the registries leaves hook variables as they are, so these two tables are
        // emptied by their own functions. Otherwise the production hooks would still be in place
        // for the next test.
        StartupHooks::Clear();
        UserDataLoading::Hooks::Clear();
        ClearRegistries();
    }

    // Shared by SetUp and TearDown, so that a test neither inherits network and login state from
    // an earlier one nor passes its own on.
    static void ResetStatics() {
        testsupport::LoopbackNetwork::ResetStatics();
        LoginManager::ResetStaticFields();
    }

    // Keeps the harness running until the predicate holds, for ten seconds at the most, and tells
    // whether it did. Callers wrap it in ASSERT_TRUE, since the steps after a wait rely on its
    // outcome.
    bool Until(const std::function<bool()>& predicate) { return h.RunUntilExternal(predicate, 10s); }

    // Members are destroyed in reverse order, so the harness, declared first, outlives the server
    // that was built from it.
    testsupport::EngineHarness h;
    testsupport::GameServer server;
    testsupport::PlayerDesignData data;
    // These four point at components that belong to nodes of the harness's scene. The fixture does
    // not own them and must not delete them; they are null until SetUp has added them.
    ConnectWebSocket* connection = nullptr;
    NetworkManager* manager = nullptr;
    LoginManager* login = nullptr;
    ServerPushMessageListener* listener = nullptr;
    // Fixed once when the fixture is built, so that the login reply, the chat message and the
    // maintenance push agree on the time. It lies 100 behind the local clock: a local stamp of
    // 1700000000 gives 1699999900.
    int64_t serverTime = Foundation::Utility::GetTimeStamp() - 100;
    int successes = 0;
    int errors = 0;
    // Holds the subscription made in SetUp; TearDown resets it.
    AbstractCommand::CommandExecuteSuccessEvent::Subscription heard;
    std::vector<std::string> pushed;
};

}  // namespace

// Goes through the client's life in order: the names the listener hears, the connection and login,
// the mirrors the login starts, the factory behind each name, and at last three real pushes. Later
// parts use what earlier ones set up, so steps that others depend on are ASSERTs and the rest are
// EXPECTs.
TEST_F(ProductionLoginTest, TheLoginStartsTheMirrorsAndThePushesReachTheirCommands) {
    // The scene leaves the lists empty, so each is the pushable rows of its data root.
    EXPECT_EQ(listener->ListenChatCommandNames, std::vector<std::string>{"push_chat"});
    // Compared as a whole list, like the chat names: a further pushable row in either data root
    // fails here until the expectation is extended. The user and alliance lists are only searched
    // for certain names, so they may grow freely.
    EXPECT_EQ(listener->ListenCommonCommandNames, std::vector<std::string>{"push_maintenance"});
    for (const char* name : {"push_mail", "push_kick", "push_join_alliance", "push_feedback"})
        EXPECT_NE(std::find(listener->ListenUserCommandNames.begin(), listener->ListenUserCommandNames.end(), name),
                  listener->ListenUserCommandNames.end())
            << name;
    EXPECT_NE(std::find(listener->ListenAllianceCommandNames.begin(), listener->ListenAllianceCommandNames.end(),
                        "push_alliance"),
              listener->ListenAllianceCommandNames.end());

    // The login must not start before the socket is open, and Connect reports that through its
    // callback, so the test waits for the flag.
    bool opened = false;
    connection->Connect("127.0.0.1", server.Port(), [&] { opened = true; });
    ASSERT_TRUE(Until([&] { return opened; }));
    login->StartLogin(LoginManager::LoginType::Normal, [] {});
    // Ends on either outcome. A refused login gives successes 0 and errors 1, the sum is 1, and
    // the next line fails at once instead of after the full wait.
    ASSERT_TRUE(Until([&] { return successes + errors > 0; }));
    ASSERT_EQ(errors, 0);

    // The login's and the tick's slots of the mirrors, as the production list fills them.
    EXPECT_TRUE(LoginManager::Hooks::ChatInit && LoginManager::Hooks::AllianceInit &&
                LoginManager::Hooks::WorldBossInit);
    EXPECT_TRUE(UserDataUpdateManager::Hooks::UpdateAlliance && UserDataUpdateManager::Hooks::CheckGveEnd &&
                UserDataUpdateManager::Hooks::CheckAllianceWar);
    // These two factories have no row in the Slots table, so they are checked here, before the
    // loops below call them.
    EXPECT_TRUE(ServerPushMessageListener::Hooks::ChatFactory && ServerPushMessageListener::Hooks::AllianceFactory);

    // The login's mirror starts: the chat mirror, and the alliance mirror with its alliance asked for.
    ASSERT_TRUE(UserDataUpdateManager::ChatDataInstance) << "the chat mirror is started";
    // An ASSERT, because the lines below read through this pointer.
    ASSERT_TRUE(UserDataUpdateManager::AllianceInstance) << "the alliance mirror is started";
    EXPECT_EQ(UserDataUpdateManager::AllianceInstance->Id, testsupport::AllianceAnswers::SampleAllianceId);
    // The id is there as soon as the mirror starts, since it came with the login reply. The name
    // comes with the answer to show_alliance, so it can be checked only once GetData has turned
    // true.
    ASSERT_TRUE(Until([] { return UserDataUpdateManager::AllianceInstance->GetData; }));
    EXPECT_EQ(UserDataUpdateManager::AllianceInstance->AllianceName, testsupport::AllianceAnswers::SampleAllianceName);
    EXPECT_EQ(UserDataUpdateManager::Hooks::AllianceName(*UserDataUpdateManager::AllianceInstance),
              testsupport::AllianceAnswers::SampleAllianceName)
        << "the battle log's alliance name";

    // Every name the listener hears builds an automatic command of that name through its data root's factory.
    const auto automatic = [](const std::shared_ptr<AbstractCommand>& command, const std::string& name) {
        // The null test comes first and guards the two calls after it. A factory that builds a
        // command of another name, or one not marked automatic, fails as well.
        return command && command->Auto() && command->Name() == name;
    };
    // The loops go over the listener's own lists and not over fixed names, so a pushable row added
    // later is covered without a change here. User and common factories take their data root as
    // the first argument, while the chat and alliance hooks take only the name and the JSON.
    for (const std::string& name : listener->ListenUserCommandNames)
        EXPECT_TRUE(automatic(AbstractUserCommand::GetCommandFromStringFunc(UserDataUpdateManager::UserDataInstance,
                                                                            name, Json::object()),
                              name))
            << name;
    for (const std::string& name : listener->ListenChatCommandNames)
        EXPECT_TRUE(automatic(ServerPushMessageListener::Hooks::ChatFactory(name, Json::object()), name)) << name;
    for (const std::string& name : listener->ListenAllianceCommandNames)
        EXPECT_TRUE(automatic(ServerPushMessageListener::Hooks::AllianceFactory(name, Json::object()), name)) << name;
    // Common commands are built on a fresh CommonData, and their JSON carries a server_time where
    // the other loops pass an empty object.
    for (const std::string& name : listener->ListenCommonCommandNames)
        EXPECT_TRUE(automatic(CommonData::GetCommandFromStringFunc(std::make_shared<CommonData>(), name,
                                                                   Json{{"server_time", serverTime}}),
                              name))
            << name;

    // From here each push is sent only after the one before it has been noted, which makes the
    // order in pushed certain. The mail's end_time of 4000000000 lies far ahead of the present,
    // and is above 2147483647, so it does not fit a signed 32-bit integer.
    server.Push("push_mail", Json::parse(R"({"mail": {"id": "m9", "end_time": 4000000000, "is_read": false}})"));
    ASSERT_TRUE(Until([&] { return pushed.size() >= 1; }));
    // The sender is "p2", while the client is logged in as "p1", so this is a message from another
    // player. Its posted_time is the same serverTime that the login reply gave.
    server.Push("push_chat", Json{{"chat_info",
                                   {{"id", "c9"},
                                    {"player_id", "p2"},
                                    {"nickname", "Bo"},
                                    {"content", "hello"},
                                    {"channel_type", "2"},
                                    {"chat_type", "1"},
                                    {"posted_time", serverTime}}}});
    ASSERT_TRUE(Until([&] { return pushed.size() >= 2; }));
    // An empty object is enough here: the command has only to be built and pass its local check to
    // be noted.
    server.Push("push_alliance", Json::object());
    ASSERT_TRUE(Until([&] { return pushed.size() >= 3; }));
    // The waits ask for at least so many entries, so a surplus shows only in this exact
    // comparison. Were push_mail noted twice, the wait for two entries could end before the chat
    // push arrived, but the list would then differ from these three names and fail.
    EXPECT_EQ(pushed, (std::vector<std::string>{"push_mail", "push_chat", "push_alliance"}));
}
