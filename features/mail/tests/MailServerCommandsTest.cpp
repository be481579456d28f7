// The claim and the push of mails, and the inbox commands' rules, on the real command pipeline against the
// loopback game server: the requests the server receives, the events raised and the inbox after each.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/mail/InboxGainCommand.h"
#include "features/mail/MailCommands.h"
#include "features/mail/PushMailCommand.h"
#include "gamedata/rules/Yield.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "net/NetworkManager.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "testsupport/CommandEvents.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/Mails.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/CommonReceiveIps.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/MailTaskRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Ids = std::vector<std::string>;
using testsupport::CommandFailure;
using testsupport::HeldMail;
using namespace std::chrono_literals;

constexpr int64_t Now = 1000;

class MailServerCommandsTest : public ::testing::Test {
protected:
    MailServerCommandsTest() : server(testsupport::GameServer::WakingHarness(h)) {}
    // The order matters: statics are cleared first, the connection settings are set before the
    // connect that uses them, and the player is installed after the connect, which would otherwise
    // put its own player state in its place.
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        RegisterNetCommands();
        RegisterMailCommands();
        events.Listen();
        user = Player();
    }
    void TearDown() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        UserData::ResetStaticFields();
    }

    // A player holding: "ok" (valid), "old" (expired), "exact" (ending now), "got" (collected), "newer" (wants
    // client 2.0.1) and "numeric" (wants 1.9).
    std::shared_ptr<UserData> Player() {
        auto player = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 900})");
        player->MailDictionary.insert_or_assign("ok", HeldMail("ok", 2000));
        player->MailDictionary.insert_or_assign("old", HeldMail("old", 999));
        player->MailDictionary.insert_or_assign("exact", HeldMail("exact", Now));
        ProtocolMail got = HeldMail("got", 2000, true);
        got.IsCollected = true;
        player->MailDictionary.insert_or_assign("got", got);
        ProtocolMail newer = HeldMail("newer", 2000);
        newer.ReceiveRewardVersionMin = "2.0.1";
        player->MailDictionary.insert_or_assign("newer", newer);
        ProtocolMail numeric = HeldMail("numeric", 2000);
        numeric.ReceiveRewardVersionMin = "1.9";
        player->MailDictionary.insert_or_assign("numeric", numeric);
        // Installing the player also sets the clock, so a test that calls Player again gets both
        // back to the starting state. The returned player must also be stored in user, or the
        // helpers keep using the old one.
        UserDataUpdateManager::UserDataInstance = player;
        UserDataUpdateManager::Time = Now;
        return player;
    }
    // Executes a command; when it is sent, runs frames until the server has answered and the reply is handled.
    void Run(const std::shared_ptr<AbstractCommand>& command, bool sent = true) {
        // Counted before Execute so that earlier requests cannot end the wait. With sent false
        // nothing is awaited: the command is expected to be refused locally, and the caller checks
        // that no request went out.
        const size_t before = server.Requests().size();
        command->Execute();
        if (sent) {
            ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() > before; }, 10s));
            ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        }
        h.StepFrames(3);
    }
    std::shared_ptr<AbstractCommand> List(const std::string& name, Ids ids) {
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::vector<std::string>>(name, Now, user,
                                                                                                  std::move(ids));
    }
    // The default "2.0" is above the 1.9 that "numeric" wants and below the 2.0.1 that "newer"
    // wants, so by default the first can be claimed and the second is refused.
    std::shared_ptr<AbstractCommand> Claim(Ids ids, std::string version = "2.0") {
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::vector<std::string>, std::string>(
            "claim_mail", Now, user, std::move(ids), std::move(version));
    }
    // "<name> <parameters>" of each request the server received.
    std::vector<std::string> Requests() const {
        std::vector<std::string> lines;
        for (const auto& request : server.Requests())
            if (request.name != "heart_beat") lines.push_back(request.name + " " + request.parameters.dump());
        return lines;
    }
    void CloseRewards(testsupport::UiFixture& ui) {
        ui.Manager().CloseUi("CommonReceivePopupView");
        h.StepFrames(3);
    }
    // "<id><r if read><c if collected>" of each held mail.
    Ids Inbox() const {
        // Mails come in the order they were inserted in, not sorted, so expected lists must follow
        // Player's order. A mail "got" that is read and collected appears as "gotrc".
        Ids out;
        for (const auto& [id, mail] : user->MailDictionary)
            out.push_back(id + (mail.IsRead ? "r" : "") + (mail.IsCollected ? "c" : ""));
        return out;
    }
    std::vector<std::string> SuccessNames(Kind kind) const {
        std::vector<std::string> out;
        for (const auto* s : events.SuccessesOf(kind)) out.push_back(s->name);
        return out;
    }

    // Declaration order matters: the server is built from the harness, so h has to come before it.
    // Destruction runs the other way round, which takes down the network before the server it is
    // connected to, and the harness last.
    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> user;
    testsupport::CommandEventRecorder events;
};

}  // namespace

// Mails are checked in the order listed and the first failing one sets the code: {"old", "got"}
// gives expired, {"got", "old"} gives collected. One failure stops the whole claim, even with a
// valid mail in front. An id the inbox lacks is no failure and is still sent.
TEST_F(MailServerCommandsTest, AClaimIsRefusedByItsFirstFailingMailAndThenSendsAndChangesNothing) {
    struct Case {
        const char* name;
        Ids ids;
        std::string version;
        int32_t code;
    };
    // The limits are inclusive. An end time of 1000 at clock 1000 still passes, while 999 is
    // expired; client 2.0.1 meets the minimum 2.0.1, while 2.0 does not. Versions are compared
    // part by part as numbers: 1.10 meets 1.9 because 10 is above 9, though a text comparison
    // would put it below.
    const Case cases[] = {
        {"a valid mail then an expired one", {"ok", "old"}, "2.0", InboxGainCommand::MailExpired},
        {"a collected mail", {"got"}, "2.0", InboxGainCommand::MailCollected},
        {"the first failing mail decides", {"old", "got"}, "2.0", InboxGainCommand::MailExpired},
        {"a collected mail before an expired one", {"got", "old"}, "2.0", InboxGainCommand::MailCollected},
        {"a client older than the minimum", {"newer"}, "2.0", InboxGainCommand::ClientTooOld},
        {"versions compare number by number", {"numeric"}, "1.10", 0},
        {"a client at the minimum", {"newer"}, "2.0.1", 0},
        {"an id the inbox does not hold", {"absent"}, "1.0", 0},
        {"a claim at exactly the end time", {"exact"}, "2.0", 0},
    };
    const Ids before = Inbox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.Clear();
        const size_t requests = Requests().size();
        auto claim = Claim(c.ids, c.version);
        ASSERT_NE(claim, nullptr);
        EXPECT_FALSE(claim->NeedStash());
        // The server's default reply carries no rewards and must not be reached by a refused claim.
        server.Reply("claim_mail", Json{{"status", 0}});
        Run(claim, c.code == 0);
        if (c.code != 0) {
            EXPECT_EQ(events.failures, (std::vector<CommandFailure>{{"claim_mail", Kind::LocalCheckSuccess, c.code}}));
            EXPECT_TRUE(events.sent.empty());
            EXPECT_EQ(Requests().size(), requests);
            EXPECT_EQ(Inbox(), before) << "a refused claim changes nothing";
            continue;
        }
        EXPECT_TRUE(events.failures.empty());
        Json ids = Json::array();
        for (const std::string& id : c.ids) ids.push_back(id);
        // Compared as text, so key order counts. The ordered JSON type keeps the order of
        // insertion, and time, player_id, mail_ids has to match what the command sends.
        const Json sent = Json{{"time", Now}, {"player_id", "p1"}, {"mail_ids", ids}};
        EXPECT_EQ(Requests().back(), "claim_mail " + sent.dump()) << "the version is not sent";
        EXPECT_EQ(SuccessNames(Kind::LocalCheckSuccess), Ids{"claim_mail"});
        EXPECT_EQ(SuccessNames(Kind::Response), Ids{"claim_mail"});
        user = Player();  // the reply marked the held mails; the next case starts from the same inbox
    }
    const CommandRow* row = CommandCatalogue::Find("claim_mail");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->Stashed || row->Pushable || row->Automatic);
}

TEST_F(MailServerCommandsTest, AClaimReplyAddsEachNewInstanceOnceGrantsTheRewardsOnceAndShowsThem) {
    // The reply names new instances by base id, so the hero, troop and equipment tables have to be
    // loaded before it arrives.
    testsupport::PlayerDesignData data;
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("h_base", 3, "1"));
    data.AddHeroBasics();
    data.AddEquipmentBasics();
    data.TroopSection();
    data.Add("Troop", testsupport::PlayerDesignData::TroopRow("t_base", 2, 1));
    data.Load();
    user = Player();

    // The response routing: the mask, the reward list and the inbox screens' event.
    testsupport::UiFixture ui{h};
    ui.AddScreenTemplate("CommonReceivePopupView");
    engine::Node* mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
    ASSERT_TRUE(mask);
    ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
    RegisterMailTaskRoutes();
    h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
    int32_t mailChanged = 0;
    auto heard = ViewRespondListener::UpdateMail.Subscribe([&] { ++mailChanged; });
    mask->SetActive(true);

    // yield_result is JSON text inside JSON, hence the escaped quotes, and grants 7 gems. The
    // three maps go from a new instance's id to its base id, so "h9" becomes a hero of the player
    // built on "h_base".
    server.Reply("claim_mail", Json::parse(R"({"yield_result": "[[\"u\", [\"p-gem\", 7]]]",
        "heroes": {"h9": "h_base"}, "troops": {"t9": "t_base"}, "equipments": {"e9": "w5"}})"));
    Run(Claim({"ok", "absent", "numeric"}));

    EXPECT_EQ(user->GetGem(), 7) << "the reward items are granted once";
    ASSERT_TRUE(user->GetHeroDataByGuid("h9"));
    ASSERT_TRUE(user->GetTroopDataById("t9"));
    ASSERT_TRUE(user->GetEquipment("e9"));
    EXPECT_EQ(user->GetEquipment("e9")->BaseId, "w5");
    // The listed held mails are marked read and collected, the others untouched.
    EXPECT_EQ(Inbox(), (Ids{"okrc", "old", "exact", "gotrc", "newer", "numericrc"}));

    const auto replies = events.SuccessesOf(Kind::Response);
    ASSERT_EQ(replies.size(), 1u);
    auto result = replies[0]->info.As<YieldResult>();
    ASSERT_TRUE(result);
    // "<kind> <id> <count>" of each reward shown: the granted item, then one per new instance.
    std::vector<std::string> shown;
    for (const auto& item : result->Items)
        shown.push_back(item->Type.value_or("") + " " + item->Id.value_or("") + " " + std::to_string(item->Value));
    // Four entries: the gem item plus one each for the hero, the troop and the equipment. Only the
    // last three are compared by text; the first is counted, and printed when that comparison
    // fails.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.end()),
              (std::vector<std::string>{"h h-h_base 1", "t t-t_base 1", "e e-w5 1"}))
        << shown[0];
    EXPECT_FALSE(mask->ActiveSelf());
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack("CommonReceivePopupView"));
    // The popup may have been given the yield itself or a parameter record that carries it, so
    // both forms are tried. The pointer form of any_cast gives null on a type mismatch instead of
    // throwing, which leaves listed empty if neither fits. The final comparison is by pointer: the
    // popup must have received the very object from the reply.
    const std::any& param = ui.Screen("CommonReceivePopupView")->LastParam;
    std::shared_ptr<Yield> listed;
    if (const auto* yield = std::any_cast<std::shared_ptr<Yield>>(&param)) listed = *yield;
    if (const auto* record = std::any_cast<std::shared_ptr<UiViewParam>>(&param))
        if (auto receive = std::dynamic_pointer_cast<CommonReceiveIps>(*record)) listed = receive->Yield;
    EXPECT_EQ(listed, result);
    EXPECT_EQ(mailChanged, 1);

    // A reply naming a hero the tables lack grants nothing and marks nothing.
    CloseRewards(ui);
    events.Clear();
    server.Reply("claim_mail", Json::parse(R"({"yield_result": "[[\"u\", [\"p-gem\", 7]]]",
        "heroes": {"h10": "no_such_hero"}})"));
    // "exact" passes the local check, so the request goes out and the failure is raised at the
    // Server stage. The gems in the same reply are not granted either: the total stays 7, not 14,
    // so one unknown hero voids the whole reply.
    Run(Claim({"exact"}));
    EXPECT_EQ(events.failures, (std::vector<CommandFailure>{{"claim_mail", Kind::Server, -1}}));
    EXPECT_EQ(user->GetGem(), 7);
    EXPECT_FALSE(user->GetHeroDataByGuid("h10"));
    EXPECT_FALSE(user->MailDictionary.at("exact").IsCollected);
    // The fixture's TearDown does not clear the response routes and listeners, so a test that
    // registers them has to do it itself, or they would reach into the next test.
    RespondRoutes::Clear();
    ViewRespondListener::ResetStaticFields();
    AnyDataChangeListener::ResetStaticFields();
}

TEST_F(MailServerCommandsTest, ReadDeleteYieldAndLoadKeepTheirRulesOnTheServerPath) {
    // Read: ids none of which is held pass, change nothing and are sent.
    Run(List("read_mail", {"x", "y"}));
    // Read: the second listed mail is already read, so neither is marked.
    Run(List("read_mail", {"ok", "got"}), false);
    // Delete: one id not held refuses the whole list.
    Run(List("delete_mail", {"ok", "gone"}), false);
    // A list of ids that are all unknown passes for reading, while one unknown id refuses a
    // delete. The two refusals are reported in the order in which the commands ran.
    EXPECT_EQ(events.failures, (std::vector<CommandFailure>{{"read_mail", Kind::LocalCheckSuccess, 1801},
                                                            {"delete_mail", Kind::LocalCheckSuccess, 1800}}));
    EXPECT_EQ(Inbox(), (Ids{"ok", "old", "exact", "gotrc", "newer", "numeric"}));

    // Due reward mails: an id already asked for keeps its single entry.
    user->SentYieldMails.emplace();
    user->SentYieldMails->insert_or_assign("y1", 1);
    server.Reply("send_yield_mail", Json::parse(R"({"mails": {"y-mail": {"id": "y-mail", "end_time": 5000}}})"));
    Run(CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::vector<std::string>>("send_yield_mail", Now, user,
                                                                                           Ids{"y1", "y2"}));
    EXPECT_EQ(*user->SentYieldMails, (Dict<int32_t>{{"y1", 1}, {"y2", 1}}));
    EXPECT_TRUE(user->MailDictionary.contains("y-mail"));

    // Load: the server's inbox replaces the held one, dropping mails held only here.
    server.Reply("get_mail", Json::parse(R"({"mails": {"s1": {"id": "s1", "end_time": 5000, "is_read": true}}})"));
    Run(CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("get_mail", Now, user));
    EXPECT_EQ(Inbox(), Ids{"s1r"});
    // Only three of the five commands reach the server: the refused read and the refused delete
    // leave no request.
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{R"(read_mail {"time":1000,"player_id":"p1","mail_ids":["x","y"]})",
                                        R"(send_yield_mail {"time":1000,"player_id":"p1","base_ids":["y1","y2"]})",
                                        R"(get_mail {"time":1000,"player_id":"p1"})"}));
}

TEST_F(MailServerCommandsTest, APushedMailIsStoredUnderItsIdAndABrokenPushStoresNothing) {
    engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Listener");
    // The node is inactive while the component is added, so that the listener has its connection
    // before it is first activated.
    node->SetActive(false);
    auto* listener = node->AddComponent<ServerPushMessageListener>();
    listener->ConnectWebSocketField = network->Connection;
    node->SetActive(true);
    user->UpdateTime = 950;
    testsupport::UiFixture ui{h};
    RegisterMailTaskRoutes();
    h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
    int32_t mailChanged = 0;
    auto heard = ViewRespondListener::UpdateMail.Subscribe([&] { ++mailChanged; });

    // A held mail is replaced, a new one added.
    server.Push("push_mail", Json::parse(R"({"mail": {"id": "ok", "end_time": 7000, "is_read": true}})"));
    // Each push is awaited by its effect before the next step. That fixes the order of the
    // recorded events, so local[0] below is the replaced mail "ok".
    ASSERT_TRUE(h.RunUntilExternal([&] { return user->MailDictionary.at("ok").EndTime == 7000; }, 10s));
    server.Push("push_mail", Json::parse(R"({"mail": {"id": "fresh", "end_time": 7000}})"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return user->MailDictionary.contains("fresh"); }, 10s));
    h.StepFrames(2);
    const auto local = events.SuccessesOf(Kind::LocalCheckSuccess);
    ASSERT_EQ(local.size(), 2u);
    for (const auto* s : local) EXPECT_EQ(s->name, "push_mail");
    auto replaced = local[0]->info.As<ProtocolMail>();
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->MailId, "ok");
    EXPECT_TRUE(replaced->IsRead);
    EXPECT_TRUE(events.sent.empty()) << "a push is never sent back";
    EXPECT_EQ(Inbox().size(), 7u);
    EXPECT_EQ(mailChanged, 2) << "the inbox screens hear each stored mail";

    // Pushes without a readable mail store nothing and leave the inbox whole.
    testsupport::LogCapture log;
    const Ids before = Inbox();
    // Four ways to lack a usable mail: no mail at all, a text in place of an object, a field of
    // the wrong type and a mail without an id.
    for (const char* broken : {R"({})", R"({"mail": "ok"})", R"({"mail": {"id": "bad", "end_time": "soon"}})",
                               R"({"mail": {"end_time": 5}})"}) {
        SCOPED_TRACE(broken);
        events.Clear();
        // Building succeeds for each of these, unlike the list commands, which give null for
        // malformed ids. The unusable mail shows up as a success without change information and as
        // one logged warning, hence four warnings after the loop.
        auto command = CommandCatalogue::Build("push_mail", 950, user, Json::parse(broken));
        ASSERT_NE(command, nullptr);
        command->Execute();
        EXPECT_EQ(Inbox(), before);
        ASSERT_EQ(events.successes.size(), 1u);
        EXPECT_FALSE(events.successes[0].info.HasValue()) << "nothing stored, nothing to show";
    }
    size_t warnings = 0;
    for (const auto& entry : log.Entries()) warnings += entry.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 4u);
    const CommandRow* row = CommandCatalogue::Find("push_mail");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Pushable && row->Automatic && row->Clock);
    EXPECT_FALSE(row->Stashed);
    // The frames give a routed event the time to arrive, so the unchanged count of 2 means that
    // the screens heard nothing new.
    h.StepFrames(3);
    EXPECT_EQ(mailChanged, 2) << "nothing stored, nothing to hear";
    RespondRoutes::Clear();
    ViewRespondListener::ResetStaticFields();
    AnyDataChangeListener::ResetStaticFields();
}
