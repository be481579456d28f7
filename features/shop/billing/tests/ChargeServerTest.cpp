// The store purchase end to end: the store on the native helper stand-in (its recorded calls, and callbacks sent
// as its messages and taken on the main thread), the game server on the loopback server, the real response
// routing and purchase mask, a recorder on the trigger-event bus and the purchase analytics records.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/analytics/DataLogUtility.h"
#include "features/analytics/tests/DataLogTestAccess.h"
#include "features/shop/billing/ChargeCommands.h"
#include "features/shop/billing/ChargeManager.h"
#include "features/shop/billing/tests/StoreOrders.h"
#include "foundation/Base64.h"
#include "foundation/I18N.h"
#include "foundation/messenger/NewMessenger.h"
#include "foundation/messenger/NewMessengerManager.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChargeManagerEvents.h"
#include "net/CommandCatalogue.h"
#include "net/PlatformAsync.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/native/AndroidHelper.h"
#include "player/records/OfferRecords.h"
#include "testsupport/CommandEvents.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/dialogues/ChargeMaskView.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace charge_server_test {

namespace {

using platform::AndroidHelper;
using respond_test::Json;
using respond_test::Kind;
using Names = std::vector<std::string>;
using V = ViewRespondListener;

using store_orders::Order;
using store_orders::Orders;
using store_orders::Package;
using store_orders::PurchaseJson;
using store_orders::StoreId;
// The clock of the whole test: it is both the time the user data manager reports and the time that
// outgoing requests carry. A ban whose end is exactly this value counts as over, which one
// purchase case relies on.
constexpr int64_t Now = 1000;
// The rewards travel as a JSON string inside the reply, not as a nested array. One grant adds 50
// gems, so two granted orders leave the player with 100. A reply with a plain number in this place
// is the unreadable case.
const std::string Gems = R"([["u", ["p-gem", 50]]])";

// Drives a purchase from both ends: the test plays the native store through Native and the game
// server through server.Reply, then reads what came out in heard, posts, commands, Calls and the
// analytics records. Nearly all the state involved is static, so SetUp builds it from cleared
// tables and TearDown empties it again; a new static table or event used here needs a line in
// both.
class ChargeServerTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        AndroidHelper::Reset();
        AndroidHelper::SetAnswer("getChannel", "gp");
        // This must be the same prefix that StoreId puts before a product, so that gem_a becomes
        // pawnline.test.gem_a on both sides. With another value the manager would not match the
        // store ids in the callbacks to its products.
        PlatformAsync::packageName = Package;
        h.Engine().ActiveScene()->CreateRoot("Native")->AddComponent<PlatformAsync>();
        CommandCatalogue::Clear();
        RegisterChargeCommands();
        RespondRoutes::Clear();
        V::ResetStaticFields();
        RegisterPurchaseRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        engine::Node* charge = h.Engine().ActiveScene()->CreateRoot("ChargeMask");
        // The panel starts inactive, so finding it active after a purchase shows that the mask
        // view turned it on, and finding it inactive later shows that the wait was ended.
        waitPanel = charge->CreateChild("Panel");
        waitPanel->SetActive(false);
        charge->AddComponent<ChargeMaskView>()->Mask = waitPanel;
        I18N::Dictionary()["ban_charge_info_0"] = "banned";
        I18N::Dictionary()["waiting_for_store"] = "waiting";

        // The product table, with the offers that sell each product.
        Product("gem_a", 4.99f, "USD");
        Product("gem_b", 9.99f, "USD");
        Product("otp_sku", 1.99f, "EUR");
        Product("bp_sku", 14.99f, "USD");
        Product("sku_cy1", 2.99f, "USD");
        Product("off_cy1", 1.49f, "USD");
        Product("free_gem", 0, "", true);
        GdsManager::AddSkuId("gem_a", ChargeItemType::StoreItem, "ch_a");
        GdsManager::AddSkuId("gem_b", ChargeItemType::StoreItem, "ch_b");
        GdsManager::AddSkuId("free_gem", ChargeItemType::StoreItem, "ch_free");
        // Two packages sell the same product, but the player below holds just otp2. The grant
        // therefore has to pick the offer by what is held and not by the first entry for the
        // product.
        GdsManager::AddSkuId("otp_sku", ChargeItemType::OneTimePackage, "otp1");
        GdsManager::AddSkuId("otp_sku", ChargeItemType::OneTimePackage, "otp2");
        GdsManager::AddSkuId("bp_sku", ChargeItemType::BattlePass, "bp1");
        testsupport::PlayerDesignData::AddCyclePackage("cy1", "week", 5, true);
        // Both products sell cy1, one at the normal price and one at the discount. Buying sku_cy1
        // leaves the coupon count at 2, while off_cy1 uses one and leaves 1.
        GdsManager::AddSkuId("sku_cy1", ChargeItemType::CyclePackage, "cy1");
        GdsManager::AddSkuId("off_cy1", ChargeItemType::CyclePackage, "cy1");
        // The player holds the second one-time package and a coupon of the cycle package.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": 1000,
            "one_time_packages": {"otp2": {"id": "otp2", "start_time": 0, "end_time": 999999,
                                           "sku_remain_purchase_times": {"otp_sku": 3}}},
            "cycle_package_discount": {"id": "d1", "cyp_id": "cy1", "count": 2, "end_time": 999999}})");
        // The fixture and the commands share this one user object, so the tests can read purchase
        // counts, gems and coupons directly from user after a grant.
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Now;
        // These are the default replies, and both grant the 50 gems. A test that needs a refusal
        // or odd rewards sets another reply under the same command name before it sends the order.
        server.Reply("google_charge", Json{{"yield_result", Gems}});
        server.Reply("claim_free_sku", Json{{"yield_result", Gems}});

        commands.Listen();
        // The recorders are added after the static events were reset above; a reset that came
        // later would drop them and leave heard empty.
        Record();
        h.Step();
    }
    // The listeners added by Record capture this fixture, so the static events that hold them have
    // to be emptied before the fixture is destroyed. The manager goes first, while the tables and
    // events it works with are still in place, and the base fixture goes last.
    void TearDown() override {
        ChargeManager::Instance.reset();
        GoogleChargeCommand::ConsumeEvent = nullptr;
        ClaimFreeSkuCommand::ResetStaticFields();
        ChargeManagerEvents::ResetStaticFields();
        ChargeMaskView::ResetStaticFields();
        PlatformAsync::NativeCallbacks.clear();
        PlatformAsync::packageName.clear();
        GdsManager::IdSkuDictionary.clear();
        GdsManager::SkuChargeItemTypeDict.clear();
        GdsManager::IdCyclePackageDictionary.clear();
        DataLogUtility::ResetStaticFields();
        NewMessenger::ResetStaticFields();
        NewMessengerManager::ResetStaticFields();
        ForcePopUpManager::ResetStaticFields();
        V::ResetStaticFields();
        RespondRoutes::Clear();
        CommandCatalogue::Clear();
        I18N::Dictionary().clear();
        UserDataUpdateManager::ResetStaticFields();
        AndroidHelper::Reset();
        RespondServerFixture::TearDown();
    }

    // The row has an empty output list, so whatever a grant adds to the player comes from the
    // server's reply. The free flag is stored as 1 or 0, and a product already in the table under
    // this id is replaced.
    static void Product(const std::string& id, float price, const std::string& currency, bool free = false) {
        GdsManager::IdSkuDictionary.insert_or_assign(id, std::make_shared<GdsSku>(Json{{"id", id},
                                                                                       {"name", id},
                                                                                       {"output", Json::array()},
                                                                                       {"price", price},
                                                                                       {"currency", currency},
                                                                                       {"free_claim", free ? 1 : 0}}));
    }
    // Different events write into the one list heard, so a comparison checks their order relative
    // to each other as well as their presence. A free claim, for instance, must give "mask" before
    // "PlatformChargeSuccessEvent".
    void Record() {
        auto plain = [this](Event<>& event, std::string name) { event.Add([this, name] { heard.push_back(name); }); };
        plain(ChargeManagerEvents::PurchaseMaskAction, "mask");
        plain(ChargeManagerEvents::NoStoreResponseAction, "no store response");
        plain(ChargeManagerEvents::BanChargeEvent, "ban");
        ChargeManagerEvents::ChargeBanErrorEvent.Add([this](const std::string& text) { heard.push_back(text); });
        ChargeManagerEvents::PurchaseStatusEvent.Add(
            [this](PurchaseState state, const std::string& code, const std::string& message) {
                // State, code and message are joined into one entry, so a cancelled purchase with
                // state 8 and code 7 reads "status 8 7 user cancelled".
                heard.push_back("status " + std::to_string(static_cast<int32_t>(state)) + " " + code + " " + message);
            });
        plain(V::PlatformChargeSuccessEvent, "PlatformChargeSuccessEvent");
        plain(V::OtpBuySuccessEvent, "OtpBuySuccessEvent");
        plain(V::CyclePackageCharge, "CyclePackageCharge");
        V::GetHighBattlePassSuccess.Add(
            [this](const std::shared_ptr<Yield>&) { heard.push_back("GetHighBattlePassSuccess"); });
        for (std::string_view type : {TriggerEventType::PurchaseCheckOut, TriggerEventType::Purchase})
            bus.push_back(NewMessenger::AddListener(std::string(type), [this, type](const BaseTriggerEventItem& item) {
                // The extra values are gathered into one JSON object and kept as text behind the
                // event type, which lets a test compare a whole post with a single string.
                Json extra = Json::object();
                for (const auto& [key, value] : item.ExtraInfo) extra[key] = value;
                posts.push_back(std::string(type) + " " + extra.dump());
            }));
    }

    // Creates the manager on first use and returns the same one afterwards. The cast is to a
    // reference, so it throws if the channel set in SetUp did not lead to the Google manager, and
    // the test fails at once.
    GoogleChargeManager& Manager() {
        if (!ChargeManager::Instance) ChargeManager::CreateChargeManager("p1", "");
        return dynamic_cast<GoogleChargeManager&>(*ChargeManager::Instance);
    }
    // A callback of the native side, taken on the next frame.
    void Native(const std::string& method, const Json& data) {
        AndroidHelper::Send(method, data.dump());
        h.StepFrames(1);
    }
    // The store reports every product but the free one (and one outside the product table), with the owned
    // orders given.
    void StoreAnswers(const Json& owned = Json::object()) {
        // gem_norow is reported by the store but has no row in the product table. The refused
        // purchase and the consumption without a price both depend on that gap.
        Json details = Json::object();
        for (const char* sku : {"gem_a", "gem_b", "otp_sku", "bp_sku", "sku_cy1", "off_cy1", "gem_norow"})
            details[StoreId(sku)] = {{"price", "$1.00"}, {"title", sku}, {"description", ""}};
        Native("androidProductDetails", Json{{"status", 15}, {"details", details}, {"ownedSkus", owned}});
    }
    // The order matters: creating the manager registers the native callbacks, the init answer
    // makes it query the products, and only then is there a query for StoreAnswers to answer. The
    // calls made on the way are dropped, so a test begins with an empty call list.
    void StoreReady() {
        Manager();
        Native("androidInitCallback", Json{{"status", "1"}});
        StoreAnswers();
        AndroidHelper::ClearCalls();
    }
    void Paid(const std::vector<Json>& orders) {
        Native("androidProductPurchased",
               Json{{"status", 5}, {"errorCode", ""}, {"errorMessage", ""}, {"purchaseOrders", Orders(orders)}});
    }
    // The count is the total number of requests since the server started, not the number still to
    // come, so callers add their expectation to a count taken earlier. The assertion leaves only
    // this helper; the calling test records the failure and carries on.
    void UntilRequests(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }
    // Paid orders, run until the server has answered the requests they make.
    void PaidAndAnswered(const std::vector<Json>& orders, size_t requests) {
        // The count has to be read before the orders are sent, because Paid already runs a frame
        // in which requests may go out.
        const size_t before = server.RequestCount();
        Paid(orders);
        UntilRequests(before + requests);
    }
    std::vector<testsupport::GameServer::Request> Requests(const std::string& name) const {
        std::vector<testsupport::GameServer::Request> out;
        for (const auto& request : server.Requests())
            if (request.name == name) out.push_back(request);
        return out;
    }
    // The store calls but the device queries.
    Names Calls() const {
        // A call becomes its method name, a space and its argument, as in "androidPurchase {...}".
        // A call without an argument keeps the trailing space.
        Names calls;
        for (const auto& call : AndroidHelper::Calls())
            if (call.method != "getChannel" && call.method != "getPackageName" && call.method != "getUniquePsuedoID" &&
                call.method != "getSystemInfo")
                calls.push_back(call.method + " " + call.argument.value_or(""));
        return calls;
    }
    // The purchase steps logged, without their details.
    static Names ChargeLogs() {
        // Four fields are joined by bars, so a started purchase reads "gp|gem_a|0|request". Steps
        // that begin at the app's own purchase call carry the channel gp, while those that follow
        // a Google store callback carry google.
        Names logs;
        for (const Json& log : Recorded(DataLogEnumType::ChargeOperation))
            logs.push_back(Text(log["ch"]) + "|" + Text(log["sk"]) + "|" + Text(log["s"]) + "|" + Text(log["cs"]));
        return logs;
    }
    // The contents of the analytics records of one kind stored since the last Clear, in order.
    static std::vector<Json> Recorded(DataLogEnumType kind) {
        std::vector<Json> contents;
        // The record stores its kind as the enum's number in text form, so the wanted kind is
        // turned into text before the comparison.
        for (const auto& item : DataLogManagerTestAccess::CurrentBlockItems())
            if (item.at("tp") == std::to_string(static_cast<int32_t>(kind))) contents.push_back(Json(item.at("c")));
        return contents;
    }
    static std::string Text(const Json& value) { return value.is_string() ? value.get<std::string>() : "null"; }
    // An index beyond the recorded steps throws, so a missing record fails the test here and is
    // not mistaken for an empty text.
    static std::string RecordedChargeInfo(size_t index) {
        return Text(Recorded(DataLogEnumType::ChargeOperation).at(index)["ci"]);
    }
    // The result maps of the granted purchases, in order.
    std::vector<Json> Grants() const {
        // Keeps a success only if it is a server response of one of the two granting commands and
        // carries a result map. Successes of other kinds, or without data, are passed over, so the
        // size is the number of grants.
        std::vector<Json> grants;
        for (const auto& success : commands.successes)
            if (success.kind == Kind::Response && (success.name == "google_charge" || success.name == "claim_free_sku"))
                if (auto map = success.info.As<Json>()) grants.push_back(*map);
        return grants;
    }
    int32_t Bought(const std::string& sku) const { return user->GetSkuBuyTimes(sku); }
    // Forgets what was observed but not what happened: the server's request list, the player's
    // purchase counts and the captured log stay. Tests therefore compare requests against an
    // earlier count and clear the log themselves where they need to.
    void Clear() {
        heard.clear();
        posts.clear();
        commands.Clear();
        DataLogUtility::ResetStaticFields();
        DataLogManagerTestAccess::Reset();
        AndroidHelper::ClearCalls();
    }

    // Points to a node created under the scene's root; the fixture does not own it.
    engine::Node* waitPanel = nullptr;
    testsupport::CommandEventRecorder commands;
    testsupport::LogCapture log;
    Names heard;
    Names posts;
    std::vector<EventToken> bus;
};

}  // namespace

TEST_F(ChargeServerTest, APurchaseStartsOrIsRefusedBeforeTheStoreIsAsked) {
    struct Case {
        const char* name;
        const char* sku;
        // Empty means no ban, 0 a ban without end, and another value the time at which the ban
        // ends.
        std::optional<int64_t> banEnd;
        Names heard;
        Names calls;
        Names sent;
        Names logs;
        bool requestLogged;  // the registry knows the product
        // Also decides whether the check-out event is expected, since the product is remembered
        // and the event posted for the same purchases: those that reach the store.
        bool skuStored;
    };
    // The price is written as 4.99f on purpose. A float widened to double prints as about
    // 4.98999977, so an expectation built from the double 4.99 would not match the posted text.
    const std::string checkOut =
        "purchase_check_out " + Json{{"price", 4.99f}, {"sku", "gem_a"}, {"currency", "USD"}}.dump();
    const std::string buy =
        "androidPurchase " + Json{{"sku", StoreId("gem_a")}, {"number", "1"}, {"extraData", ""}}.dump();
    const std::vector<Case> cases = {
        {"free claim",
         "free_gem",
         std::nullopt,
         {"mask", "PlatformChargeSuccessEvent"},
         {},
         {"claim_free_sku"},
         {},
         true,
         false},
        {"product without record",
         "gem_none",
         std::nullopt,
         {"no store response"},
         {},
         {},
         {"gp|gem_none|no_store_response|request"},
         false,
         false},
        {"reported product without design row",
         "gem_norow",
         std::nullopt,
         {"no store response"},
         {},
         {},
         {},
         false,
         false},
        {"ban without end", "gem_a", 0, {"banned", "ban"}, {}, {}, {"gp|gem_a|ban_charge|request"}, true, false},
        {"ban that has ended", "gem_a", Now, {"mask"}, {buy}, {}, {"gp|gem_a|0|request"}, true, true},
        {"normal purchase", "gem_a", std::nullopt, {"mask"}, {buy}, {}, {"gp|gem_a|0|request"}, true, true},
    };
    StoreReady();
    engine::Settings& settings = h.Engine().GetSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        // The settings outlive a case, so a product stored by an earlier purchase would otherwise
        // make a refused one look as if it had been stored.
        settings.DeleteKey(ChargeManager::SkuKey);
        user->BanDictionary->clear();
        if (c.banEnd) user->BanDictionary->insert_or_assign(BanType::BanCharge, *c.banEnd);
        const size_t before = server.RequestCount();
        ChargeManager::Instance->Purchase(c.sku, std::string("offer_1"));
        // Only a case that expects a request can wait for an answer. The others rely on the two
        // frames below to bring out anything that was sent by mistake.
        if (!c.sent.empty()) UntilRequests(before + c.sent.size());
        h.StepFrames(2);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(Calls(), c.calls);
        Names sent;
        for (size_t i = before; i < server.RequestCount(); ++i) sent.push_back(server.Requests()[i].name);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(ChargeLogs(), c.logs);
        EXPECT_EQ(posts, c.skuStored ? Names{checkOut} : Names{});
        EXPECT_EQ(settings.HasKey(ChargeManager::SkuKey), c.skuStored);
        const std::vector<Json> requests = Recorded(DataLogEnumType::ChargeRequest);
        ASSERT_EQ(requests.size(), c.requestLogged ? 1u : 0u);
        if (c.requestLogged) {
            EXPECT_EQ(requests[0]["sk"], c.sku);
            EXPECT_EQ(requests[0]["ct"], "StoreItem");
            EXPECT_EQ(requests[0]["it"], "offer_1");
        }
    }
    // The free claim carried only the product.
    EXPECT_EQ(Requests("claim_free_sku").at(0).parameters.dump(),
              R"({"time":1000,"player_id":"p1","sku_id":"free_gem"})");
}

TEST_F(ChargeServerTest, TheStoreIsQueriedOnlyOnceItHasStarted) {
    GoogleChargeManager& manager = Manager();
    for (const char* callback :
         {"androidProductDetails", "androidProductPurchased", "androidProductConsumed", "androidInitCallback"})
        EXPECT_TRUE(PlatformAsync::NativeCallbacks.contains(callback)) << callback;
    // Drops whatever the creation of the manager asked of the native side, so the empty list
    // checked after the failed start speaks for the callback alone.
    AndroidHelper::ClearCalls();
    Native("androidInitCallback", Json{{"status", "3"}});
    EXPECT_TRUE(log.Contains("....ChargeManager init error"));
    EXPECT_EQ(Calls(), Names{});
    // gem_a is in the product table, yet the purchase is refused because the store has not
    // reported any products so far.
    manager.Purchase("gem_a", std::nullopt);
    EXPECT_EQ(heard, Names{"no store response"}) << "no product has a design row";

    // Status 2 starts the query just as the status 1 used by StoreReady does, and it works even
    // after the earlier failure with status 3.
    Native("androidInitCallback", Json{{"status", "2"}});
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(AndroidHelper::Calls().back().method, "androidQueryProducts");
    manager.CheckAndSubmitPurchasedTransactions();
    EXPECT_EQ(Calls().size(), 1u) << "a second query waits for the first answer";
}

TEST_F(ChargeServerTest, PaidOrdersGoToTheServerAndAFailedPurchaseEndsTheWait) {
    StoreReady();
    ChargeManager::Instance->Purchase("gem_a", std::nullopt);
    ASSERT_TRUE(waitPanel->ActiveSelf());
    Clear();
    const Json first = Order("GPA.1", "gem_a", 0);
    // The purchase state 4 does not hold the order back: it is sent like the first one, and the
    // state is passed on as the request's status.
    const Json second = Order("GPA.2", "gem_a", 4);
    const size_t before = server.RequestCount();
    Paid({first, second});
    UntilRequests(before + 2);
    const auto charges = Requests("google_charge");
    ASSERT_EQ(charges.size(), 2u);
    // The parameters are compared as text, so their order counts too. The server receives the
    // purchase JSON already decoded from Base64.
    EXPECT_EQ(charges[0].parameters.dump(), Json({{"time", Now},
                                                  {"player_id", "p1"},
                                                  {"original_json", PurchaseJson("GPA.1", "gem_a", 0)},
                                                  {"signature", "sig-GPA.1"},
                                                  {"status", 0},
                                                  {"uid", "p1"},
                                                  {"log_info", ""}})
                                                .dump());
    EXPECT_EQ(charges[1].parameters["original_json"], PurchaseJson("GPA.2", "gem_a", 4));
    EXPECT_EQ(charges[1].parameters["status"], 4);
    // Two orders give three steps: one send for each order, then a single defray for the callback
    // that brought them.
    EXPECT_EQ(ChargeLogs(),
              (Names{"google|gem_a|0|send_to_server", "google|gem_a|0|send_to_server", "google|gem_a|0|defray"}));
    // Unlike the request, the analytics record keeps the purchase JSON in the Base64 form in which
    // the store delivered it.
    EXPECT_EQ(RecordedChargeInfo(0), Json(ProtocolGooglePurchaseInfo{first["originalJson"], "sig-GPA.1", "GPA.1",
                                                                     "tok-GPA.1", StoreId("gem_a")})
                                         .dump());
    EXPECT_EQ(heard, (Names{"PlatformChargeSuccessEvent", "PlatformChargeSuccessEvent"})) << "no status event";
    EXPECT_FALSE(waitPanel->ActiveSelf()) << "the grant ends the wait";

    // Starts another wait and makes gem_a the last purchase started. The cancellation names no
    // product, so this is where the gem_a in its log entry comes from.
    ChargeManager::Instance->Purchase("gem_a", std::nullopt);
    Clear();
    const Json cancel{{"status", 8}, {"errorCode", "7"}, {"errorMessage", "user cancelled"}};
    Native("androidProductPurchased", cancel);
    h.StepFrames(2);
    EXPECT_EQ(heard, Names{"status 8 7 user cancelled"});
    EXPECT_EQ(ChargeLogs(), Names{"google|gem_a|7|defray"});
    EXPECT_EQ(RecordedChargeInfo(0), cancel.dump());
    EXPECT_EQ(server.RequestCount(), before + 2) << "nothing sent";
    EXPECT_FALSE(waitPanel->ActiveSelf());
}

TEST_F(ChargeServerTest, AnOrderReachesTheServerOnceUntilTheReset) {
    StoreReady();
    // Refused by the server: the order stays unconsumed and owned.
    server.Reply("google_charge", Json{{"status", 705}});
    // With an empty order id the order can be told apart only by its token, which is set to a
    // value of its own on the next line. The token inside the purchase JSON stays "tok-".
    Json tokenOnly = Order("", "gem_b");
    tokenOnly["purchaseToken"] = "tok-b";
    Json broken = Order("GPA.9", "gem_b");
    broken["originalJson"] = "not base64!";
    PaidAndAnswered({Order("GPA.1", "gem_a"), tokenOnly}, 2);
    // One order was already handed over and the other cannot be decoded, so this callback must add
    // no request to the two already made.
    Paid({tokenOnly, broken});
    // A new query is the other way in for an unfinished order: its answer lists both orders as
    // owned, and they must be recognised as already handed over.
    ChargeManager::Instance->CheckAndSubmitPurchasedTransactions();
    StoreAnswers(Orders({Order("GPA.1", "gem_a"), tokenOnly}));
    // Gives a request sent by mistake the time to reach the server before the count is checked.
    h.StepFrames(5);
    EXPECT_EQ(Requests("google_charge").size(), 2u) << "each order once, the one without an order id by its token";
    // The purchase token must not appear in any log line, whatever its level.
    for (const auto& entry : log.Entries())
        if (entry.text.find("tok-GPA.1") != std::string::npos) ADD_FAILURE() << entry.text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read")) << "the broken order is logged";
    EXPECT_EQ(AndroidHelper::CallCount("androidProductConsume"), 0u);

    // The reset forgets which orders were handed over but leaves the manager usable, so the same
    // two owned orders are sent again and the total rises from 2 to 4.
    ChargeManager::ResetStaticFields();
    ChargeManager::Instance->CheckAndSubmitPurchasedTransactions();
    const size_t before = server.RequestCount();
    StoreAnswers(Orders({Order("GPA.1", "gem_a"), tokenOnly}));
    UntilRequests(before + 2);
    EXPECT_EQ(Requests("google_charge").size(), 4u) << "handed over again after the reset";
}

TEST_F(ChargeServerTest, AGrantConsumesTheOrderThenSettlesItOnTheOffer) {
    StoreReady();
    // The order is consumed before the purchase is counted.
    std::vector<int32_t> boughtAtConsume;
    // The answer function runs inside the native call, so it sees the purchase count at the very
    // moment of consumption: 0 here, although the count is 1 once the grant has finished.
    AndroidHelper::SetAnswer("androidProductConsume", [this, &boughtAtConsume](const std::optional<std::string>&) {
        boughtAtConsume.push_back(Bought("gem_a"));
        return std::string();
    });
    PaidAndAnswered({Order("GPA.1", "gem_a")}, 1);
    // The product and order id are left empty; the order is identified by its decoded purchase
    // JSON and the signature.
    const Json consume{
        {"sku", ""},
        {"orderId", ""},
        {"extraData", {{"original_json", PurchaseJson("GPA.1", "gem_a", 0)}, {"signature", "sig-GPA.1"}}}};
    EXPECT_EQ(Calls(), Names{"androidProductConsume " + consume.dump()});
    EXPECT_EQ(boughtAtConsume, std::vector<int32_t>{0});
    EXPECT_EQ(Bought("gem_a"), 1);
    PaidAndAnswered({Order("GPA.2", "gem_a")}, 1);
    EXPECT_EQ(Bought("gem_a"), 2);
    EXPECT_EQ(user->GetGem(), 100) << "each grant's rewards";

    struct Case {
        const char* sku;
        ChargeItemType type;
        const char* itemId;
        Names heard;
        int32_t couponCount;
    };
    const std::vector<Case> cases = {
        {"otp_sku", ChargeItemType::OneTimePackage, "otp2", {"PlatformChargeSuccessEvent", "OtpBuySuccessEvent"}, 2},
        {"bp_sku", ChargeItemType::BattlePass, "", {"PlatformChargeSuccessEvent", "GetHighBattlePassSuccess"}, 2},
        {"sku_cy1", ChargeItemType::CyclePackage, "", {"PlatformChargeSuccessEvent", "CyclePackageCharge"}, 2},
        {"off_cy1", ChargeItemType::CyclePackage, "", {"PlatformChargeSuccessEvent", "CyclePackageCharge"}, 1},
    };
    // The numbers start past the orders used above, because an order id that was already handed
    // over would not be sent a second time.
    int order = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sku);
        Clear();
        PaidAndAnswered({Order("GPA." + std::to_string(order++), c.sku)}, 1);
        h.StepFrames(2);
        const std::vector<Json> grants = Grants();
        ASSERT_EQ(grants.size(), 1u);
        EXPECT_EQ(grants[0]["charge_info"], Json(ChargeInfo{c.type, c.itemId, c.sku}));
        EXPECT_EQ(grants[0]["yield"]["yield_result"], Gems) << "the server's reply";
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(Bought(c.sku), 1);
        EXPECT_EQ(user->CyclePackageDiscount->Count, c.couponCount);
        // Restores the coupons so that the next case starts from 2 again, whatever this one used.
        user->CyclePackageDiscount->Count = 2;
    }
    // The held second package took the one-time package product; the first is not held.
    EXPECT_EQ(*user->OneTimePackages->get("otp2")->SkuRemainPurchaseTimes->get("otp_sku"), 2);
    EXPECT_FALSE(user->OneTimePackages->get("otp1"));
}

TEST_F(ChargeServerTest, AConsumedOrderIsAnnouncedAndAFailedConsumptionOnlyLogged) {
    StoreReady();
    // Makes gem_b the last purchase started. The failed consumptions below are logged under it
    // even when the answer holds an order for gem_a, while successful ones are logged under the
    // order's own product.
    ChargeManager::Instance->Purchase("gem_b", std::nullopt);
    Clear();
    struct Case {
        const char* sku;
        int32_t status;
        Names posts;
        Names logs;
    };
    const std::vector<Case> cases = {
        {"gem_a",
         14,
         {"purchase " + Json{{"sku", "gem_a"}, {"currency", "USD"}, {"revenue", 4.99f}}.dump()},
         {"google|gem_a|0|consume"}},
        {"gem_norow",
         14,
         {"purchase " + Json{{"sku", "gem_norow"}, {"currency", ""}, {"revenue", 0.0f}}.dump()},
         {"google|gem_norow|0|consume"}},
        {"gem_a", 13, {}, {"google|gem_b|SdkConsumeFail|consume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sku) + " " + std::to_string(c.status));
        Clear();
        const Json answer{
            {"status", c.status}, {"errorCode", ""}, {"errorMessage", ""}, {"purchase", Order("GPA.1", c.sku)}};
        Native("androidProductConsumed", answer);
        EXPECT_EQ(posts, c.posts);
        EXPECT_EQ(ChargeLogs(), c.logs);
        EXPECT_EQ(RecordedChargeInfo(0), answer.dump());
    }
    // A store that reports consumption by product id.
    Clear();
    // This path takes just the product id and logs the channel as apple, but posts the same
    // purchase event as the first Google case, with price and currency from the table.
    ChargeManager::Instance->OnConsumed("gem_a");
    EXPECT_EQ(posts, cases[0].posts);
    EXPECT_EQ(ChargeLogs(), Names{"apple|gem_a|0|consume"});
    // An answer that does not decode is logged as a failed consumption.
    Clear();
    // Sent directly because Native serialises a JSON value and so could not produce this cut-off
    // text.
    AndroidHelper::Send("androidProductConsumed", "{\"status\":");
    h.StepFrames(1);
    EXPECT_EQ(ChargeLogs(), Names{"google|gem_b|SdkConsumeFail|consume"});
}

TEST_F(ChargeServerTest, TheTransactionIdIsAskedForThroughTheFactoryOnly) {
    const std::any product = std::string("gem_a");
    const std::any number = 7;
    // Without a product, or with a parameter that is not a string, the factory returns no command
    // at all, so there is nothing to execute.
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "charge_before", Json{{"time", Now}}));
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "charge_before", Json{{"time", Now}}, &number));

    struct Case {
        Json reply;
        Names successes;  // the Response successes, "-" for one without data
        std::vector<testsupport::CommandFailure> failures;
    };
    // An empty reply yields a success without data and also a failure with code 0. With a
    // transaction id a second success follows whose values are all text: 12345 becomes "12345",
    // and the argument list becomes the string ["a",1].
    const std::vector<Case> cases = {
        {Json::object(), {"-"}, {{"charge_before", Kind::Response, 0}}},
        {Json{{"transaction_id", 12345}, {"alter_type", 2}, {"alter_args", {"a", 1}}},
         {"-", Json{{"sku", "gem_a"}, {"orderId", "12345"}, {"alertType", "2"}, {"alertArgs", R"(["a",1])"}}.dump()},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        commands.Clear();
        server.Reply("charge_before", c.reply);
        auto command =
            AbstractUserCommand::GetCommandFromStringFunc(user, "charge_before", Json{{"time", Now}}, &product);
        ASSERT_TRUE(command);
        const size_t before = server.RequestCount();
        command->Execute();
        UntilRequests(before + 1);
        EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1","sku":"gem_a"})");
        Names successes;
        for (const auto* success : commands.SuccessesOf(Kind::Response))
            successes.push_back(success->info.As<Json>() ? success->info.As<Json>()->dump() : "-");
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(commands.failures, c.failures);
    }
}

TEST_F(ChargeServerTest, AFreeClaimIsGrantedWithoutTheStore) {
    const size_t before = server.RequestCount();
    // gem_a is not marked as free to claim, so the command's own check refuses it with code 100
    // before a request is made.
    std::make_shared<ClaimFreeSkuCommand>(Now, user, "gem_a")->Execute();
    h.StepFrames(3);
    EXPECT_EQ(commands.failures,
              (std::vector<testsupport::CommandFailure>{{"claim_free_sku", Kind::LocalCheckSuccess, 100}}));
    EXPECT_EQ(server.RequestCount(), before) << "refused locally, not sent";

    StoreReady();
    // StoreAnswers does not report free_gem, so this shows that a free product needs no store
    // record to be claimed.
    ChargeManager::Instance->Purchase("free_gem", std::nullopt);
    UntilRequests(before + 1);
    const std::vector<Json> grants = Grants();
    ASSERT_EQ(grants.size(), 1u);
    // The free claim fills the same result map as a paid order but leaves the order's fields
    // empty, as there is no store order behind it and nothing to consume.
    EXPECT_EQ(grants[0]["originalJson"], "");
    EXPECT_EQ(grants[0]["signature"], "");
    EXPECT_EQ(grants[0]["charge_info"], Json(ChargeInfo{ChargeItemType::StoreItem, "ch_free", "free_gem"}));
    EXPECT_EQ(Bought("free_gem"), 1);
    EXPECT_EQ(AndroidHelper::CallCount("androidProductConsume"), 0u);
    EXPECT_FALSE(waitPanel->ActiveSelf());
}

TEST_F(ChargeServerTest, EachOrderCreditsItsOwnProductWhateverWasBoughtLast) {
    // After a restart the device still names gem_a as the last purchase started.
    h.Engine().GetSettings().SetString(ChargeManager::SkuKey, "gem_a");
    // StoreReady is not used here because it would answer the product query with no owned orders.
    // The owned order has to arrive in the first answer after the start.
    Manager();
    Native("androidInitCallback", Json{{"status", "1"}});
    const size_t before = server.RequestCount();
    StoreAnswers(Orders({Order("GPA.7", "gem_b")}));
    UntilRequests(before + 1);
    EXPECT_EQ(Bought("gem_b"), 1);
    EXPECT_EQ(Bought("gem_a"), 0);
    ASSERT_EQ(Grants().size(), 1u);
    EXPECT_EQ(Grants()[0]["charge_info"], Json(ChargeInfo{ChargeItemType::StoreItem, "ch_b", "gem_b"}));

    commands.Clear();
    // Two products in one callback must each get their own charge information, although gem_a is
    // still the last purchase stored.
    PaidAndAnswered({Order("GPA.8", "gem_a"), Order("GPA.9", "otp_sku")}, 2);
    const std::vector<Json> grants = Grants();
    ASSERT_EQ(grants.size(), 2u);
    EXPECT_EQ(grants[0]["charge_info"], Json(ChargeInfo{ChargeItemType::StoreItem, "ch_a", "gem_a"}));
    EXPECT_EQ(grants[1]["charge_info"], Json(ChargeInfo{ChargeItemType::OneTimePackage, "otp2", "otp_sku"}));
    // An order that names no product credits the last purchase started.
    commands.Clear();
    Json unnamed = Order("GPA.10", "gem_b");
    // Only the order record loses its product; the purchase JSON inside it still names gem_b. The
    // credit goes to gem_a, so the fallback goes by the record and the stored product, not by the
    // JSON.
    unnamed["sku"] = "";
    PaidAndAnswered({unnamed}, 1);
    ASSERT_EQ(Grants().size(), 1u);
    EXPECT_EQ(Grants()[0]["charge_info"]["sku_id"], "gem_a");
}

TEST_F(ChargeServerTest, AGrantWithoutReadableRewardsIsStillCountedSettledAndConsumed) {
    StoreReady();
    struct Case {
        const char* what;
        Json reply;
        bool logged;
    };
    // Missing rewards are accepted silently, while unreadable ones are logged as an error. In the
    // last case the gems alone would be readable, but the unknown hero keeps the whole reward from
    // being granted, so the gem total stays the same.
    const std::vector<Case> cases = {
        {"no rewards", Json::object(), false},
        {"rewards of the wrong kind", Json{{"yield_result", 5}}, true},
        {"a hero of no design", Json{{"yield_result", Gems}, {"heroes", {{"i1", "h_unknown"}}}}, true},
    };
    int order = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        // Clear leaves the captured log alone, so without this an error from the previous case
        // would still be found.
        log.Clear();
        const int64_t gems = user->GetGem();
        server.Reply("google_charge", c.reply);
        PaidAndAnswered({Order("GPA." + std::to_string(order++), "gem_a")}, 1);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "cannot be read and are not granted"), c.logged);
        EXPECT_EQ(user->GetGem(), gems) << "nothing granted";
        // order was already raised when the order id was built, so order - 1 is the number of
        // purchases so far: 1, 2 and 3 over the three cases.
        EXPECT_EQ(Bought("gem_a"), order - 1);
        EXPECT_EQ(AndroidHelper::CallCount("androidProductConsume"), 1u);
        ASSERT_EQ(Grants().size(), 1u);
        EXPECT_EQ(Grants()[0]["charge_info"], Json(ChargeInfo{ChargeItemType::StoreItem, "ch_a", "gem_a"}));
    }
}

}  // namespace charge_server_test
