// The offer tables step against the loopback game server: the socket is real, the cache file lives in the
// harness's data folder and the clock moves with the frames.

#include "startup/loading/OtpTablesLoadingItem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/EncryptDecrypt.h"
#include "foundation/I18N.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Files.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/LoginLoadingItem.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/StartupAnswers.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;
using testsupport::GameServer;
using testsupport::StartupAnswers;

// Entry i here and entry i of kTextMembers describe the same table, so both arrays must keep the
// same order; index 2 is the store products. The order itself is tested too: ordered_json keeps
// its members in insertion order and compares them in that order, so moving an entry changes the
// request and cache that the tests expect.
constexpr const char* kTagMembers[] = {"otp_md5", "otp_ui_md5",     "sku_md5", "yield_mail_md5",
                                       "cyp_md5", "popup_mail_md5", "acp_md5"};
constexpr const char* kTextMembers[] = {"otp_str", "otp_ui_str",     "sku_str", "yield_mail_str",
                                        "cyp_str", "popup_mail_str", "acp_str"};

// Gives the table as text, not as a nested object, because each table travels as a string member.
// SkuTable("p1") gives {"p1":{"id":"p1","name":"p1","output":[]}}; the name repeats the id, so a
// test can recognise the built record by either.
std::string SkuTable(const std::string& id) {
    return ordered_json{{id, {{"id", id}, {"name", id}, {"output", ordered_json::array()}}}}.dump();
}

// Seven renewed tables: tag "t<n>", text "{}", the store products with one product.
ordered_json AllRenewed(const std::string& product) {
    ordered_json members = ordered_json::object();
    // Two loops rather than one, so all seven tags come before the first text.
    for (int i = 0; i < 7; ++i) members[kTagMembers[i]] = "t" + std::to_string(i);
    for (int i = 0; i < 7; ++i) members[kTextMembers[i]] = i == 2 ? SkuTable(product) : "{}";
    return members;
}

// An empty tag says that the table has not changed, and no text member comes with it. The tag must
// still be present: a reply that lacks one fails the step.
ordered_json NoneRenewed() {
    ordered_json members = ordered_json::object();
    for (const char* tag : kTagMembers) members[tag] = "";
    return members;
}

// Each test gets its own harness, server and connection, but the classes under test keep their
// state in statics, which SetUp and TearDown have to reset around every test.
class OtpTablesStep : public ::testing::Test {
protected:
    // Uses h, which is already built at this point because it is declared before server.
    OtpTablesStep() : server(GameServer::WakingHarness(h)) {}

    void SetUp() override {
        // Statics outlive a test within the process, so this runs before anything is set up.
        // Moving it below the next lines would reset state they have just made, the error
        // handler's class included.
        ResetStatics();
        ConnectionSettings::Set({GameServer::TestKey});
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        network->ServeScene(server);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without an
        // open connection.
        ASSERT_TRUE(network->Connect(server));
        LoadingItemBase::LoadingItemErrorAction.Add(
            [this](const std::string& name, const std::string& e) { errors.push_back(name + ": " + e); });
    }

    // Runs after the test body has returned but before the fixture's members are destroyed. The
    // hooks installed by the tests capture locals of that body by reference, so they must not stay
    // behind, and one test changes LOGIN_PORT.
    void TearDown() override {
        ResetStatics();
        ConnectionSettings::ResetStaticFields();
        StartupHooks::Clear();
        GameConfig::LOGIN_IP.clear();
        GameConfig::LOGIN_PORT = 0;
    }

    static void ResetStatics() {
        testsupport::LoopbackNetwork::ResetStatics();
        OtpTablesLoadingItem::ResetStaticFields();
        LoadingItemBase::ResetStaticFields();
        LoginManager::ResetStaticFields();
        GdsManager::ResetStaticFields();
        I18N::ResetStaticFields();
    }

    // One run of the step on a new node, as a new start of the client would run it.
    OtpTablesLoadingItem* Start() {
        // Clearing the loader's statics and the product dictionary means that whatever a test
        // finds afterwards was built by this run. The cache file is left alone on purpose: it is
        // what carries over from one start to the next. The node of an earlier run is not removed.
        OtpTablesLoadingItem::ResetStaticFields();
        GdsManager::IdSkuDictionary.clear();
        engine::Node* node = h.Engine().GetScene("Main")->CreateRoot("OtpTables");
        auto* step = node->AddComponent<OtpTablesLoadingItem>();
        step->Weight = 1;
        step->StartRoutine(step->LoadingRoutine());
        return step;
    }
    // True for success and for failure alike, so a caller must check Complete or ErrorHappen to
    // know how the step ended. False means that neither came within the limit, as happens when the
    // step keeps waiting for a reply.
    bool RunToEnd(OtpTablesLoadingItem* step) {
        return h.RunUntilExternal([&] { return step->Complete || step->ErrorHappen; }, 20s);
    }
    // The tags of the offer-table requests the server received, in order.
    std::vector<ordered_json> SentTags() {
        // Built anew from the server's whole request list, so the count grows over all starts in a
        // test. Tests with several starts compare it with an earlier size or look at back().
        std::vector<ordered_json> out;
        for (const GameServer::Request& r : server.Requests())
            if (r.name == "get_otp_table") out.push_back(r.parameters);
        return out;
    }
    // Null when there is no file. Text that is not JSON after deciphering makes parse throw, which
    // fails the calling test.
    ordered_json Cache() {
        const std::optional<std::string> text = engine::Files::ReadAllText(OtpTablesLoadingItem::Path());
        if (!text) return nullptr;
        return ordered_json::parse(EncryptDecrypt::Decrypt(*text));
    }
    // What the step sends when it has no usable cache. Compared as a whole with a request, it
    // checks names, values and order at once.
    static ordered_json InitTags() {
        ordered_json tags = ordered_json::object();
        for (const char* tag : kTagMembers) tags[tag] = "init";
        return tags;
    }

    testsupport::EngineHarness h;
    GameServer server;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    std::vector<std::string> errors;
};

TEST_F(OtpTablesStep, AFirstStartFetchesEveryTableWritesTheCacheAndASecondStartBuildsFromIt) {
    server.Reply("get_otp_table", AllRenewed("p1"));
    OtpTablesLoadingItem* first = Start();
    ASSERT_TRUE(RunToEnd(first));
    EXPECT_TRUE(first->Complete);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(SentTags().size(), 1u);
    EXPECT_EQ(SentTags()[0], InitTags()) << "seven \"init\" tags in the table order";
    EXPECT_EQ(OtpTablesLoadingItem::Path(), h.DataFolder() / "OtpSkuTables.json");

    const ordered_json cache = Cache();
    // Collected by iteration because looking members up by name would not show their order.
    std::vector<std::string> keys;
    for (const auto& [key, value] : cache.items()) keys.push_back(key);
    std::vector<std::string> expected(std::begin(kTagMembers), std::end(kTagMembers));
    expected.insert(expected.end(), std::begin(kTextMembers), std::end(kTextMembers));
    EXPECT_EQ(keys, expected) << "the fourteen members in the fixed order";
    EXPECT_EQ(cache["sku_md5"], "t2");
    EXPECT_EQ(cache["sku_str"], SkuTable("p1"));
    ASSERT_EQ(GdsManager::IdSkuDictionary.size(), 1u);
    EXPECT_EQ(GdsManager::IdSkuDictionary.get("p1")->get()->Name, "p1");

    // A second start: the server has nothing new, so the file stays as it is and the tables come from it.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Set an hour back so that a rewrite shows: one made moments after the first write might
    // otherwise leave a time too close to tell apart.
    std::filesystem::last_write_time(OtpTablesLoadingItem::Path(), old);
    server.Reply("get_otp_table", NoneRenewed());
    OtpTablesLoadingItem* second = Start();
    ASSERT_TRUE(RunToEnd(second));
    EXPECT_TRUE(second->Complete);
    ASSERT_EQ(SentTags().size(), 2u);
    // The tags stored by the first start come back in the second request: AllRenewed numbers them
    // by index, so sku_md5 is t2 and acp_md5 is t6.
    EXPECT_EQ(SentTags()[1]["sku_md5"], "t2");
    EXPECT_EQ(SentTags()[1]["acp_md5"], "t6");
    EXPECT_EQ(std::filesystem::last_write_time(OtpTablesLoadingItem::Path()), old) << "not rewritten";
    EXPECT_EQ(Cache(), cache);
    ASSERT_EQ(GdsManager::IdSkuDictionary.size(), 1u) << "built from the cached text";
    EXPECT_TRUE(GdsManager::IdSkuDictionary.contains("p1"));
}

TEST_F(OtpTablesStep, TheLoopbackServerRenewsEveryTableOnAFirstStartAndNothingOnTheNext) {
    // The same two starts as in the test above, but with the answers of StartupAnswers in place of
    // a hand-written reply, so this checks that those answers tell a first start from a later one.
    testsupport::StartupAnswers::Serve(server, 1000);
    ASSERT_TRUE(RunToEnd(Start()));
    const ordered_json first = Cache();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(first[kTagMembers[i]], StartupAnswers::OtpTag) << kTagMembers[i];
        EXPECT_EQ(first[kTextMembers[i]], "{}") << kTextMembers[i];
    }
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(OtpTablesLoadingItem::Path(), old);
    OtpTablesLoadingItem* second = Start();
    ASSERT_TRUE(RunToEnd(second));
    EXPECT_TRUE(second->Complete);
    EXPECT_EQ(SentTags().back()["popup_mail_md5"], StartupAnswers::OtpTag) << "the cached tags";
    EXPECT_EQ(std::filesystem::last_write_time(OtpTablesLoadingItem::Path()), old);
}

TEST_F(OtpTablesStep, AReplyRenewingOnlyTheProductsRewritesThatTableAndKeepsTheOthers) {
    server.Reply("get_otp_table", AllRenewed("p1"));
    ASSERT_TRUE(RunToEnd(Start()));
    const ordered_json before = Cache();

    ordered_json onlySku = NoneRenewed();
    onlySku["sku_md5"] = "t2-new";
    onlySku["sku_str"] = SkuTable("p2");
    server.Reply("get_otp_table", onlySku);
    OtpTablesLoadingItem* step = Start();
    ASSERT_TRUE(RunToEnd(step));
    EXPECT_TRUE(step->Complete);
    // Starting from a copy of the old cache makes the comparison cover the twelve members that
    // must not change. Assigning to an existing key keeps its place, so the order is still
    // checked.
    ordered_json expected = before;
    expected["sku_md5"] = "t2-new";
    expected["sku_str"] = SkuTable("p2");
    EXPECT_EQ(Cache(), expected);
    EXPECT_TRUE(GdsManager::IdSkuDictionary.contains("p2"));
    // The renewed table replaces the old one; the two are not merged.
    EXPECT_FALSE(GdsManager::IdSkuDictionary.contains("p1"));
}

TEST_F(OtpTablesStep, AnUnreadableCacheCountsAsNoneAndEveryTableIsFetchedAgain) {
    ordered_json missingOne = AllRenewed("p1");
    // Thirteen of the fourteen members remain, so the text deciphers and parses and only the check
    // for completeness can reject it.
    missingOne.erase("acp_str");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not Base64", "%%% not a cipher %%%"},
        {"no JSON inside", EncryptDecrypt::Encrypt("not json")},
        {"a member missing", EncryptDecrypt::Encrypt(missingOne.dump())},
        {"a member not a text", EncryptDecrypt::Encrypt(ordered_json{{"otp_md5", 1}}.dump())},
        // The parser's own message would quote the unfinished text.
        {"a text cut short", EncryptDecrypt::Encrypt(R"({"otp_str": "secret-offer)")},
    };
    server.Reply("get_otp_table", AllRenewed("p1"));
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(engine::Files::WriteText(OtpTablesLoadingItem::Path(), content));
        // Taken before the start because requests of the earlier cases are still in the list.
        const size_t sent = SentTags().size();
        // A new capture for each case, made before the step starts, so the warning found below
        // belongs to this case and not to an earlier one.
        testsupport::LogCapture log;
        OtpTablesLoadingItem* step = Start();
        ASSERT_TRUE(RunToEnd(step));
        EXPECT_TRUE(step->Complete);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The offer tables cache cannot be read"));
        EXPECT_FALSE(log.Contains("secret-offer")) << "the deciphered cache never reaches the log";
        ASSERT_EQ(SentTags().size(), sent + 1);
        EXPECT_EQ(SentTags().back(), InitTags());
        EXPECT_EQ(Cache()["otp_md5"], "t0") << "rewritten whole from the reply";
    }
}

TEST_F(OtpTablesStep, AReplyThatCannotBeAppliedFailsTheStep) {
    server.Reply("get_otp_table", AllRenewed("p1"));
    ASSERT_TRUE(RunToEnd(Start()));
    const ordered_json kept = Cache();

    ordered_json noTag = NoneRenewed();
    // Erased, not emptied: an empty tag would be a valid "not changed".
    noTag.erase("cyp_md5");
    ordered_json renewedWithoutText = NoneRenewed();
    // The tag is not empty, so the step expects otp_str, which the reply does not have.
    renewedWithoutText["otp_md5"] = "t0-new";
    ordered_json notAnObject = NoneRenewed();
    notAnObject["sku_md5"] = "t2-new";
    // Valid JSON, but an array where a table needs an object, so it gets past the reading of the
    // reply and fails while the table is built.
    notAnObject["sku_str"] = "[1, 2]";
    // A reply that does not read, or a table that reads but does not build, leaves the cache as it was.
    struct Case {
        const char* what;
        ordered_json reply;
        ordered_json cacheAfter;
    };
    for (const Case& c :
         {Case{"a tag missing", noTag, kept}, Case{"a renewed table without its text", renewedWithoutText, kept},
          Case{"a table text that is not an object", notAnObject, kept}}) {
        SCOPED_TRACE(c.what);
        // Errors add up in the fixture, so they are cleared to let each case expect exactly one.
        // The cases need no other reset, since each must leave the cache equal to kept.
        errors.clear();
        server.Reply("get_otp_table", c.reply);
        OtpTablesLoadingItem* step = Start();
        ASSERT_TRUE(RunToEnd(step));
        EXPECT_TRUE(step->ErrorHappen);
        EXPECT_FALSE(step->Complete);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].starts_with("OtpTables: ")) << errors[0];
        EXPECT_EQ(Cache(), c.cacheAfter);
    }
}

TEST_F(OtpTablesStep, WithNoReplyItReconnectsEveryTwentySecondsFourTimesThenClosesAndShowsTheConnectionLost) {
    // One more held request than the five expected, so a surplus resend would also go unanswered
    // and show up in the counts instead of completing the step.
    for (int n = 1; n <= 6; ++n) server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, n, "get_otp_table"));
    std::vector<std::string> dialogues;
    std::function<void()> retry;
    // Joins all the visible arguments into one string, so a single comparison covers texts,
    // buttons and flags, and the number of entries shows how often the dialogue appeared.
    StartupHooks::ViewHelperShowPreloadErrorDialogue =
        [&](const std::string& title, const std::string& contents, const std::string& button0,
            const std::optional<std::string>& button1, bool showClose, std::function<void()> action0,
            std::function<void()>, bool showFaq) {
            dialogues.push_back(title + "|" + contents + "|" + button0 + "|" + (button1 ? *button1 : "none") + "|" +
                                (showClose ? "close" : "no close") + "|" + (showFaq ? "faq" : "no faq"));
            retry = std::move(action0);
        };
    int reloads = 0;
    StartupHooks::ReloadManagerReload = [&] { ++reloads; };
    // The login step answers the error event with the dialogue while it is active.
    engine::Node* loginNode = h.Engine().GetScene("Main")->CreateRoot("Login");
    loginNode->AddComponent<LoginLoadingItem>();

    // Read just before the step starts; all reconnection times below are measured from here on the
    // engine's clock.
    const double begin = h.Engine().RealtimeSinceStartup();
    OtpTablesLoadingItem* step = Start();
    // The first request reaches the server before the clock runs ahead of the socket.
    ASSERT_TRUE(h.RunUntilExternal([&] { return SentTags().size() == 1; }, 20s));
    std::vector<double> reconnections;
    bool wasOpen = true;
    // The limits lie beyond what is expected: a fifth reconnection would still be recorded and
    // then fail the count, and 120 seconds leave room for five waits of 20.
    while (reconnections.size() < 5 && h.Engine().RealtimeSinceStartup() - begin < 120) {
        h.Step(0.25);
        const bool open = network->Connection->RequestStatus() == RequestStates::Finished;
        // Counts the change from open to Initial, not the state itself, so a reconnection that
        // stays in Initial for several frames is recorded once.
        if (wasOpen && network->Connection->RequestStatus() == RequestStates::Initial) {
            reconnections.push_back(h.Engine().RealtimeSinceStartup() - begin);
            // Each reconnection completes, so the step resends and waits again.
            const size_t sent = SentTags().size();
            ASSERT_TRUE(h.RunUntilExternal([&] { return SentTags().size() > sent; }, 20s));
        }
        // The status is read again because the wait above may have finished the reconnection after
        // open was sampled.
        wasOpen = open || network->Connection->RequestStatus() == RequestStates::Finished;
        if (!dialogues.empty()) break;
    }
    ASSERT_EQ(reconnections.size(), 4u);
    for (size_t i = 0; i < reconnections.size(); ++i) {
        SCOPED_TRACE(i);
        // Reconnection i is due just after 20 * (i + 1) seconds, so the fourth falls between 80
        // and 81. The spare second allows for the quarter-second steps and the frames spent on
        // reconnecting.
        EXPECT_GT(reconnections[i], 20.0 * static_cast<double>(i + 1));
        EXPECT_LT(reconnections[i], 20.0 * static_cast<double>(i + 1) + 1.0);
    }
    EXPECT_EQ(SentTags().size(), 5u) << "the first request and one after each reconnection";
    ASSERT_TRUE(h.RunUntilExternal([&] { return !dialogues.empty(); }, 20s));
    EXPECT_EQ(dialogues, std::vector<std::string>{"~error_popup_title|~disconnected_lost_info|~ui_retry|none|"
                                                  "no close|no faq"});
    EXPECT_TRUE(
        h.RunUntilExternal([&] { return network->Connection->RequestStatus() != RequestStates::Finished; }, 20s))
        << "the socket is closed";
    // Giving up sets neither flag, so the step stays unfinished under the dialogue; this is why
    // the test cannot use RunToEnd.
    EXPECT_FALSE(step->Complete);
    EXPECT_FALSE(step->ErrorHappen);
    // Calling an empty std::function would throw, so the test stops here if the dialogue brought
    // no action.
    ASSERT_TRUE(retry);
    retry();
    EXPECT_EQ(reloads, 1) << "the only button is the soft reload";
}

TEST_F(OtpTablesStep, WhenTheServerStopsAcceptingEachFailedReconnectionCountsAndTheFourthShowsTheConnectionLost) {
    server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, "get_otp_table"));
    std::vector<std::string> dialogues;
    StartupHooks::ViewHelperShowPreloadErrorDialogue =
        [&](const std::string&, const std::string& contents, const std::string&, const std::optional<std::string>&,
            bool, std::function<void()>, std::function<void()>, bool) { dialogues.push_back(contents); };
    engine::Node* loginNode = h.Engine().GetScene("Main")->CreateRoot("Login");
    loginNode->AddComponent<LoginLoadingItem>();
    testsupport::LogCapture log;
    // Refused attempts never reach the server, so they are counted by the exact text of the
    // warning that goes with each one. Changing that text in the step breaks this count.
    const auto reconnections = [&] {
        size_t n = 0;
        for (const auto& e : log.Entries()) n += e.text == "No offer tables reply in time; reconnecting" ? 1 : 0;
        return n;
    };

    OtpTablesLoadingItem* step = Start();
    ASSERT_TRUE(h.RunUntilExternal([&] { return SentTags().size() == 1; }, 20s));
    // Changed only after the first request has arrived over the open connection, so just the
    // reconnections meet the dead port.
    GameConfig::LOGIN_PORT = 1;  // nothing listens there
    const double begin = h.Engine().RealtimeSinceStartup();
    while (dialogues.empty() && h.Engine().RealtimeSinceStartup() - begin < 300) h.Step(0.25);
    // Also catches the loop running out of its 300 seconds, since the list is then still empty.
    EXPECT_EQ(dialogues, std::vector<std::string>{"~disconnected_lost_info"});
    EXPECT_EQ(reconnections(), 4u) << "each refused reconnection is an attempt";
    EXPECT_EQ(SentTags().size(), 1u) << "nothing is resent without a connection";
    EXPECT_FALSE(step->Complete);
    EXPECT_FALSE(step->ErrorHappen);
}

}  // namespace
