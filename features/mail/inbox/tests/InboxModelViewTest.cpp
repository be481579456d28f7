// The inbox model views: the report lists fetched page by page from the loopback game server with their paging
// ids, the open types, the forced refresh after a reload, the detail of reports the battle model records here,
// and the texts and expiry of a mail row and its pop-up on the manual clock.

#include "features/mail/inbox/InboxModelView.h"

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/model/BattleData.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/fight/FightType.h"
#include "features/battlelog/BattleLogRegistration.h"
#include "features/mail/MailCommands.h"
#include "features/mail/inbox/InboxMailModelViews.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/CommonUtils.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/CommandEvents.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/Mails.h"

namespace {

using Json = nlohmann::ordered_json;
using LogType = InboxModelView::BattleLogTypeEnum;
using namespace std::chrono_literals;

// Base of the tests: a connected loopback network with its server, player p1 installed as the
// current user data, and a counter of the model's change events. The model is not activated here;
// a test that relies on it reacting to replies or events calls Activate itself.
class InboxModelViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The harness owns the clock, so the shared pointer is given a deleter that does nothing.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        server = std::make_unique<testsupport::GameServer>(testsupport::GameServer::WakingHarness(h));
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        // A failed ASSERT here ends SetUp and makes gtest skip the test body, but TearDown still
        // runs and has to cope with a half-built fixture.
        ASSERT_TRUE(network->Connect(*server));
        RegisterNetCommands();
        RegisterBattleLog();
        RegisterMailCommands();
        events.Listen();
        // {0} is filled with the tower number the detail view works out, and mail_title serves the
        // lookup by key in the mail test.
        testsupport::LoadLanguage(
            {"ui_train_tower_defender=Trial guard {0}\nui_event_tower_defender=Tower guard {0}\n"
             "mail_title=Welcome back"});
        user = Player();
        changes_ = model.DataChangeEvent.Subscribe([this] { ++changes; });
    }
    // The model is deactivated and its subscription dropped while the network still exists, and
    // the network goes before the server it was connected to. The rest clears static state that
    // would otherwise reach the next test.
    void TearDown() override {
        model.Deactivate();
        changes_.Reset();
        network.reset();
        server.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        I18N::ResetStaticFields();
        UserData::ResetStaticFields();
        GdsManager::GdsLanguage.reset();
        testsupport::BattleFixture::Reset();
        // The static clock points into h, so it has to be dropped before the fixture is destroyed.
        Foundation::Utility::SetClock(nullptr);
    }

    // A player whose report lists are open for every kind but the event tower's.
    static std::shared_ptr<UserData> Player() {
        auto player = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
        player->FunctionStarted.emplace();
        for (const char* key : {"26", "27", "28", "29", "30"}) player->FunctionStarted->insert_or_assign(key, true);
        // Replaces the installed player, so a second call acts as a reload of the player state;
        // the caller has to store the result in user, or the fixture goes on holding the old
        // object.
        UserDataUpdateManager::UserDataInstance = player;
        return player;
    }
    static BattleReplayLog Report(const std::string& id, FightType kind) {
        BattleReplayLog log;
        log.Id = id;
        log.BattleLog = std::make_shared<BattleLog>();
        log.BattleLog->FightType = static_cast<int32_t>(kind);
        log.OwnerPlayerId = "p1";
        log.EnemyPlayerId = "e1";
        return log;
    }
    // Runs frames until the server holds n requests and every reply is handled.
    void UntilAnswered(size_t n) {
        // n counts from the start of the test, not from the last call, so a second exchange waits
        // for 2. A failure here ends this helper only; the calling test runs on.
        ASSERT_TRUE(network->UntilAnswered(*server, n));
        h.StepFrames(2);
    }
    std::vector<std::string> Requests() const {
        std::vector<std::string> lines;
        // The loop takes each request by value, so erasing the time leaves the server's own record
        // alone. Heartbeats and times vary with the run and would make the expected lines
        // unstable.
        for (auto request : server->Requests()) {
            if (request.name == "heart_beat") continue;
            request.parameters.erase("time");
            lines.push_back(request.name + " " + request.parameters.dump());
        }
        return lines;
    }
    // A list that was never filled and an empty one both come back empty; a test that needs the
    // difference looks at BattleReplayLogs itself.
    std::vector<std::string> Listed() const {
        std::vector<std::string> ids;
        if (model.BattleReplayLogs)
            for (const auto& log : *model.BattleReplayLogs) ids.push_back(log.Id);
        return ids;
    }

    // Declared first and so destroyed last, after the server and network that were built on it.
    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::GameServer> server;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    testsupport::CommandEventRecorder events;
    std::shared_ptr<UserData> user;
    InboxModelView model;
    int32_t changes = 0;

private:
    Event<>::Subscription changes_;
};

}  // namespace

TEST_F(InboxModelViewTest, AnEmptyCollectionIsFetchedFromItsPagingIdAndOnlyOpenReportKindsAreListed) {
    model.Activate();
    // The all-reports list has no cache: none listed, and opening it asks for its first page.
    server->Reply("get_battle_logs", Json{{"status", 3}});
    model.SetData(InboxModelView::LogTab, LogType::All, std::nullopt, nullptr, false);
    model.UpdateInternalData();
    // The list stays unset, not empty, while the first page is still awaited.
    EXPECT_FALSE(model.BattleReplayLogs);
    EXPECT_TRUE(model.DataFetching);
    // The refused page: the list stops waiting and shows what the cache holds.
    changes = 0;
    UntilAnswered(1);
    EXPECT_EQ(events.failures.size(), 1u);
    EXPECT_FALSE(model.DataFetching);
    EXPECT_EQ(changes, 1);

    server->Reply("get_battle_logs",
                  Json{{"logs", Json::array({Report("k1", FightType::Arena), Report("k2", FightType::Titan),
                                             Report("k3", FightType::Pve), Report("k4", FightType::EventTower),
                                             Report("k5", FightType::TrainTower)})}});
    // An engaged but empty cache: the collected list has to be fetched in this state too, not
    // taken as complete.
    user->CachedCollectedBattleLogs.emplace();
    changes = 0;
    model.SetData(InboxModelView::LogTab, LogType::Collected, "k0", nullptr, false);
    EXPECT_TRUE(model.DataFetching);
    // Paging ids are held per list, so opening the collected one with k0 leaves the other without
    // an id.
    EXPECT_EQ(model.GetLastLogId(LogType::Collected), "k0");
    EXPECT_EQ(model.GetLastLogId(LogType::All), std::nullopt);
    EXPECT_EQ(changes, 1) << "the fetch itself raises nothing";
    UntilAnswered(2);
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{R"(get_battle_logs {"player_id":"p1","log_id":"","is_collected":false})",
                                        R"(get_battle_logs {"player_id":"p1","log_id":"k0","is_collected":true})"}));
    EXPECT_FALSE(model.DataFetching);
    EXPECT_EQ(changes, 2);
    model.UpdateInternalData();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"k1", "k5"}))
        << "Titan and Pve never, the event tower not while its list is closed";
}

TEST_F(InboxModelViewTest, TheLastOpenTypeAndTheForcedRefreshAfterAReload) {
    model.Activate();
    // The arguments mean one copy of a1, so the all-reports cache is filled and opening the tab
    // needs no request.
    user->CachedBattleLogs.emplace(1, Report("a1", FightType::Arena));
    // Each pair is the type to open and the LastOpenType expected afterwards, which is the type
    // open just before: MailTab is 1 and LogTab 2. Closing sets OpenType to 0 but leaves
    // LastOpenType at 2, so the next opening moves that 0 into it.
    const std::pair<int32_t, int32_t> steps[] = {{InboxModelView::MailTab, 0},
                                                 {InboxModelView::LogTab, 1},
                                                 {InboxModelView::LogTab, 2},
                                                 {-1, 2},  // close
                                                 {InboxModelView::LogDetailTeamTab, 0}};
    auto selected = std::make_shared<BattleReplayLog>(Report("a1", FightType::Arena));
    for (const auto& [openType, last] : steps) {
        if (openType < 0) {
            model.SelectLog = selected;
            model.ClearData();
            EXPECT_EQ(model.OpenType, 0);
            EXPECT_FALSE(model.SelectLog);
            EXPECT_EQ(model.LastOpenType, last) << "survives the close";
            continue;
        }
        model.SetData(openType, LogType::All, "a0", nullptr, true);
        EXPECT_EQ(model.LastOpenType, last) << openType;
    }
    EXPECT_TRUE(model.ComeFromChat);
    EXPECT_TRUE(Requests().empty()) << "a cached list is not fetched";

    // A reload of the player state empties the shown list; the forced refresh fetches it again.
    model.SetData(InboxModelView::LogTab, LogType::All, "a0", nullptr, false);
    // The new player has no cached reports, which makes the refresh send a request; the paging id
    // a0 set above is still held and goes out with it.
    user = Player();
    ModelViewBase::ForcePostDataChangeEvent.Invoke();
    UntilAnswered(1);
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{R"(get_battle_logs {"player_id":"p1","log_id":"a0","is_collected":false})"}));
    // The refresh acts as one more opening: LogTab was already open, so it becomes the last type
    // in place of the detail tab.
    EXPECT_EQ(model.LastOpenType, InboxModelView::LogTab);

    // The mail tab hears the inbox commands; the report list does not.
    model.SetData(InboxModelView::MailTab, LogType::All, std::nullopt, nullptr, false);
    user->MailDictionary.insert_or_assign("m1", testsupport::HeldMail("m1", 1LL << 40));
    changes = 0;
    user->ExecuteReadCommand(Foundation::Utility::GetServerTimeStamp(), {"m1"});
    EXPECT_EQ(changes, 1);
    model.UpdateInternalData();
    EXPECT_EQ(model.EnableShowIds, std::vector<std::string>{"m1"});
    model.SetData(InboxModelView::LogTab, LogType::All, std::nullopt, nullptr, false);
    // Reset after the switch, because SetData raises a change of its own that must not be counted
    // against the delete.
    changes = 0;
    user->ExecuteDeleteCommand(Foundation::Utility::GetServerTimeStamp(), {"m1"});
    EXPECT_EQ(changes, 0);
}

TEST_F(InboxModelViewTest, TheDetailRebuildsBothTeamsAndNamesTheOpponentByFightKind) {
    testsupport::BattleFixture battle;
    battle.Load();
    testsupport::BattleFixture::Install(testsupport::BattleFixture::Param(4242));
    testsupport::BattleFixture::PlayLineSwaps(2);
    // Both strings are copied out before Reset clears the battle. Each report built by the lambda
    // below carries them, so one fight serves all the cases.
    const std::string played = testsupport::BattleFixture::Battle().CommandsRecorder->ToString();
    const std::string waves = testsupport::BattleFixture::Fight().StageEnemyInfo->OriginalEnemyInfo;
    testsupport::BattleFixture::Reset();
    // Builds a report with recorded commands, stage and enemy waves, plus the hit points left and
    // a player table. The attacker argument is the id of the attacking player, and won is the
    // attacker's result, not the owner's: with attacker e1 and won false, owner p1 has won.
    auto recorded = [&](const std::string& id, FightType kind, const std::string& attacker, bool won) {
        auto log = std::make_shared<BattleReplayLog>(Report(id, kind));
        log->BattleLog->Log = played;
        log->BattleLog->StageId = testsupport::kStage;
        log->BattleLog->GenerateEnemies = waves;
        for (int32_t slot = 0; slot < 5; ++slot) log->BattleLog->HeroLeftHp.push_back({"", 90, 100});
        log->BattleLog->EnemyLeftHp = {{HpInfo{"", 50, 60}, HpInfo{"", 40, 60}, HpInfo{"", 0, 60}}};
        log->BattleLog->AttackerId = attacker;
        log->BattleLog->IsWin = won;
        log->HappenTime = 4321;
        PlayerBaseInfo owner{"p1", "Pat", "Lions", "1-2-3", 30, true};
        PlayerBaseInfo enemy{"e1", "Eve", "Wolves", "4-5-6", 31, true};
        log->BattleLog->PlayerInfoDic.insert_or_assign("p1", owner);
        log->BattleLog->PlayerInfoDic.insert_or_assign("e1", enemy);
        return log;
    };
    user->CollectedBattleLogIds.emplace();
    user->CollectedBattleLogIds->insert_or_assign("r1", "r1");

    // The owner defended an event tower of level 0 and the attacker lost.
    model.EnemyEquipmentSlotLock = true;
    model.SetData(InboxModelView::LogDetailTeamTab, LogType::All, std::nullopt,
                  recorded("r1", FightType::EventTower, "e1", false), false);
    model.UpdateInternalData();
    ASSERT_FALSE(model.AttackerTeamHeroInfos.empty());
    ASSERT_FALSE(model.DefenderTeamInfos.empty());
    EXPECT_TRUE(model.BattleLogCollected);
    EXPECT_FALSE(model.OwnerAttack);
    EXPECT_TRUE(model.OwnerWin);
    const int32_t attackers =
        CommonUtils::GetTeamPowerByHeroInfoList(model.AttackerTeamHeroInfos, model.AttackerTeamTroopInfos);
    const int32_t defenders = CommonUtils::GetTeamPowerByEnemyInfoList(model.DefenderTeamInfos);
    // With equal powers the next two checks would pass even if the sides were mixed up.
    ASSERT_NE(attackers, defenders);
    EXPECT_EQ(model.OwnerTeamPower, defenders);
    EXPECT_EQ(model.EnemyTeamPower, attackers);
    // The event tower's level counts from 0 and is shown plus one, so 0 reads as 1; the train
    // tower below shows its level 5 unchanged.
    EXPECT_EQ(model.EnemyName, "Tower guard 1");
    // The lock was set to true before SetData, so false proves that a tower opponent clears it.
    EXPECT_FALSE(model.EnemyEquipmentSlotLock);
    EXPECT_EQ(std::make_tuple(model.OwnerName, model.OwnerAllianceName, model.OwnerAvatar, model.OwnerLevel),
              std::make_tuple("Pat", "Lions", "1-2-3", 30));
    EXPECT_EQ(model.LogHappenTime, 4321);

    // The owner attacked a train tower of level 5 and won.
    model.EnemyEquipmentSlotLock = true;
    auto train = recorded("r2", FightType::TrainTower, "p1", true);
    train->BattleLog->TrainTowerLevel = 5;
    model.SetData(InboxModelView::LogDetailDataTab, LogType::All, std::nullopt, train, false);
    model.UpdateInternalData();
    EXPECT_EQ(model.EnemyName, "Trial guard 5");
    EXPECT_EQ(model.TrainTowerLevel, 5);
    EXPECT_FALSE(model.EnemyEquipmentSlotLock);
    EXPECT_TRUE(model.OwnerAttack && model.OwnerWin);
    EXPECT_FALSE(model.BattleLogCollected);
    // The same fight is replayed here, so the powers computed above still hold; with the owner
    // attacking they trade places.
    EXPECT_EQ(model.OwnerTeamPower, attackers);
    EXPECT_EQ(model.EnemyTeamPower, defenders);

    // A player table without the owner leaves the owner's members; a Titan report names no opponent.
    auto titan = recorded("r3", FightType::Titan, "e1", true);
    // This case relies on what the train report left in the model: without p1 in the table
    // OwnerAttack stays true although e1 attacked, and the opponent's name stays as it was.
    titan->BattleLog->PlayerInfoDic.erase("p1");
    model.OwnerName = "kept";
    model.SetData(InboxModelView::LogDetailTeamTab, LogType::All, std::nullopt, titan, false);
    model.UpdateInternalData();
    EXPECT_EQ(model.OwnerName, "kept");
    EXPECT_TRUE(model.OwnerAttack) << "as the last report left it";
    EXPECT_EQ(model.EnemyName, "Trial guard 5");

    // An arena report names the opponent from the player table; its log, without the opponent's team, does
    // not replay, so both teams are empty.
    testsupport::LogCapture capture;
    // The capture is in place before the update so that it holds the replay error, which must name
    // the report's id.
    model.SetData(InboxModelView::LogDetailTeamTab, LogType::All, std::nullopt,
                  recorded("r4", FightType::Arena, "p1", false), false);
    model.UpdateInternalData();
    EXPECT_TRUE(model.AttackerTeamHeroInfos.empty());
    EXPECT_TRUE(model.DefenderTeamInfos.empty());
    EXPECT_EQ(std::make_tuple(model.OwnerTeamPower, model.EnemyTeamPower), std::make_tuple(0, 0));
    EXPECT_FALSE(model.OwnerWin);
    EXPECT_EQ(std::make_tuple(model.EnemyId, model.EnemyName, model.EnemyAllianceName, model.EnemyAvatar,
                              model.EnemyLevel, model.EnemyEquipmentSlotLock),
              std::make_tuple("e1", "Eve", "Wolves", "4-5-6", 31, true));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "r4"));
}

TEST_F(InboxModelViewTest, AMailShowsItsTextsByKeyThenLanguageAndItsTimeLeftWithinThirtyTwoBits) {
    // Three languages are known, with 21 as the default; the preference set next makes 10 the game
    // language. 40 stands for one that is neither.
    GdsManager::GdsLanguage = std::make_shared<GdsLanguage>(
        Json{{"default_language", "21"},
             {"language_list", {{"10", Json::object()}, {"21", Json::object()}, {"40", Json::object()}}}});
    h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, 10);
    using Map = OptDict<std::string>;
    auto map = [](std::initializer_list<std::pair<const char*, const char*>> entries) {
        Dict<std::string> texts;
        for (const auto& [language, text] : entries) texts.insert_or_assign(language, text);
        return Map(texts);
    };
    // The lookup goes key, game language 10, default 21, then an entry in another language. In the
    // second row 10 wins although 21 is listed first; in the third 10 is missing, so 21 is taken
    // over 40.
    const std::tuple<std::string, Map, std::string> texts[] = {
        {"mail_title", map({{"10", "Hi"}}), "Welcome back"},     // the key wins over the map
        {"", map({{"21", "Default"}, {"10", "Game"}}), "Game"},  // the game language
        {"", map({{"40", "Other"}, {"21", "Default"}}), "Default"},
        {"", map({{"40", "Other"}}), "Other"},  // neither the game's nor the default language
        {"", map({}), ""},
        {"", std::nullopt, ""},
    };
    for (const auto& [key, languages, shown] : texts)
        EXPECT_EQ(InboxGainPopUpModelView::GetMailStr(key, languages), shown) << shown;

    // Taken from the manual clock, so now + 90 leaves exactly 90 seconds until the test advances
    // it.
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    ProtocolMail mail = testsupport::HeldMail("m1", now + 90);
    mail.MailTitleI18N = "mail_title";
    mail.MailSender = map({{"40", "GM"}});
    user->MailDictionary.insert_or_assign("m1", mail);
    ProtocolMail far = testsupport::HeldMail("far", now + (int64_t{1} << 40));
    far.MailTitle = map({{"10", "Far away"}});
    user->MailDictionary.insert_or_assign("far", far);

    InboxSocialItemModel row;
    int32_t rowChanges = 0;
    auto heard = row.DataChangeEvent.Subscribe([&] { ++rowChanges; });
    row.Activate();
    row.SetMailId("m1");
    EXPECT_EQ(rowChanges, 1);
    row.UpdateInternalData();
    EXPECT_EQ(std::make_tuple(row.TitleStr, row.SenderStr, row.ContentStr, row.RemainTime),
              std::make_tuple("Welcome back", "GM", "", 90));
    // This is 30 seconds past the end: the plain difference would be -30, but the row stops at 0.
    h.Clock().Advance(120);  // expired
    row.UpdateInternalData();
    EXPECT_EQ(row.RemainTime, 0);
    row.SetMailId("far");
    row.UpdateInternalData();
    // 120 seconds have passed since this mail was made, so 2^40 - 120 are left; cut to 32 bits
    // that would read -120, hence the limit at the largest value.
    EXPECT_EQ(row.RemainTime, std::numeric_limits<int32_t>::max()) << "never a wrapped value";
    // A mail the inbox no longer holds keeps what was shown.
    user->MailDictionary.erase("far");
    row.UpdateInternalData();
    EXPECT_FALSE(row.MailData);
    EXPECT_EQ(row.TitleStr, "Far away");
    EXPECT_EQ(row.RemainTime, std::numeric_limits<int32_t>::max());
    row.Deactivate();
    EXPECT_TRUE(row.MailId.empty());

    // The pop-up hears the claim's reply, deletes its mail and forgets it without an event when closed.
    InboxGainPopUpModelView popup;
    int32_t popupChanges = 0;
    auto popupHeard = popup.DataChangeEvent.Subscribe([&] { ++popupChanges; });
    popup.Activate();
    popup.SetMailDataId("m1");
    popup.UpdateInternalData();
    ASSERT_TRUE(popup.MailData);
    server->Reply("claim_mail", Json{{"status", 0}});
    // The claim is built from the catalogue, not started through the pop-up, so the change counted
    // below shows that the pop-up listens to the command itself.
    auto claim = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::vector<std::string>, std::string>(
        "claim_mail", Foundation::Utility::GetServerTimeStamp() - 200, user, std::vector<std::string>{"m1"}, "1.0");
    popupChanges = 0;
    claim->Execute();
    UntilAnswered(1);
    EXPECT_EQ(popupChanges, 1) << "the reply, not the local check";
    // Checked without running a frame: the mail is gone as soon as the call returns.
    popup.DeleteCallBack();
    EXPECT_FALSE(user->MailDictionary.contains("m1"));
    popupChanges = 0;
    popup.Deactivate();
    EXPECT_TRUE(popup.MailDataId.empty());
    EXPECT_EQ(popupChanges, 0);

    // Never activated and given an id no mail has: the update must leave MailData empty rather
    // than fail.
    InboxRemindUpdateDialogModelView remind;
    remind.SetMailId("gone");
    remind.UpdateInternalData();
    EXPECT_FALSE(remind.MailData);
}
