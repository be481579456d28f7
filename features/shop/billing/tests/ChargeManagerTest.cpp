// The store purchase bridge as far as a purchase starts: the store's initialisation and product report, the
// refusals before the store is asked, and the store call of a purchase, heard on the native helper stand-in
// and on the events the purchase mask listens to.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "features/shop/billing/ChargeManager.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChargeManagerEvents.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Settings.h"
#include "platform/native/AndroidHelper.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Strings = std::vector<std::string>;

// The fixed server time of the tests; a ban end of Now + 90 therefore leaves exactly 90 seconds.
constexpr int64_t Now = 100000;

// Sets up a package name, two products, a player and a fixed time, and records in heard, in order,
// what the mask's events announce. The manager is built only on the first call of Manager(), so a
// test can still change the setup before the store is initialised.
class ChargeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::AndroidHelper::Reset();
        // Store ids are built from this name, so charge_gem_5 becomes pawnline.test.charge_gem_5
        // in every native call checked below.
        PlatformAsync::packageName = "pawnline.test";
        testsupport::PlayerDesignData::AddSku("charge_gem_5", false);
        testsupport::PlayerDesignData::AddSku("charge_gem_9", false);
        user = UserData::GetUserDataFromJson(R"({"id": "p1"})");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Now;
        // Known texts make the refusal messages predictable; {0} takes the formatted remaining
        // time of a ban that ends.
        I18N::Dictionary()["ban_charge_info_0"] = "banned";
        I18N::Dictionary()["ban_charge_info_1"] = "banned for {0}";
        // The three events without an argument share one listener, which tells them apart by the
        // captured address.
        for (Event<>* event : {&ChargeManagerEvents::PurchaseMaskAction, &ChargeManagerEvents::NoStoreResponseAction,
                               &ChargeManagerEvents::BanChargeEvent})
            event->Add([this, event] {
                heard.push_back(event == &ChargeManagerEvents::PurchaseMaskAction      ? "mask"
                                : event == &ChargeManagerEvents::NoStoreResponseAction ? "no store response"
                                                                                       : "ban");
            });
        // This event carries the message, and the text itself is recorded, so a refused purchase
        // shows both the wording and its place before "ban".
        ChargeManagerEvents::ChargeBanErrorEvent.Add([this](const std::string& text) { heard.push_back(text); });
    }
    // What is cleared here is static and would reach the next test. A kept manager would skip the
    // initialisation call that the first test expects, and the listeners capture this fixture, so
    // they must go before it is destroyed.
    void TearDown() override {
        ChargeManager::Instance.reset();
        ChargeManagerEvents::ResetStaticFields();
        PlatformAsync::NativeCallbacks.clear();
        PlatformAsync::packageName.clear();
        GdsManager::IdSkuDictionary.clear();
        UserDataUpdateManager::ResetStaticFields();
        I18N::Dictionary().clear();
        StartupHooks::Clear();
        platform::AndroidHelper::Reset();
    }
    GoogleChargeManager& Manager() {
        if (!ChargeManager::Instance) ChargeManager::CreateChargeManager("p1", "");
        // The cast to a reference throws if the kept manager is of another kind, so a wrong type
        // fails the test at once.
        return dynamic_cast<GoogleChargeManager&>(*ChargeManager::Instance);
    }
    // Plays the native side by calling the registered callback directly. The manager must have
    // been built first, since at() throws for a name that is not registered.
    void Callback(const std::string& name, const std::string& data) { PlatformAsync::NativeCallbacks.at(name)(data); }
    // The store reports charge_gem_5 only.
    void StoreReports() {
        // Building the manager registers the callbacks used next. No initialisation answer is
        // sent, so the purchases that follow are expected to work from the product report alone.
        Manager();
        Callback("androidProductDetails", R"({"status": 15, "details": {"pawnline.test.charge_gem_5":
            {"price": "$4.99", "title": "Gems", "description": "A pile"}}})");
        // Drops the calls made while building the manager, so that a test sees only those it
        // causes itself.
        platform::AndroidHelper::ClearCalls();
    }
    // Each call becomes its method, a space and its argument, for example "androidPurchase {...}";
    // a call without an argument keeps the trailing space.
    Strings Calls() {
        Strings calls;
        for (const auto& call : platform::AndroidHelper::Calls())
            // The channel and the device facts the analytics records read are queries, not store calls.
            if (call.method != "getChannel" && call.method != "getUniquePsuedoID" && call.method != "getSystemInfo")
                calls.push_back(call.method + " " + call.argument.value_or(""));
        return calls;
    }

    testsupport::EngineHarness h;
    std::shared_ptr<UserData> user;
    Strings heard;
};

TEST_F(ChargeManagerTest, TheStoreIsInitialisedForThePlayerAndQueriedForEveryProductOnceItAnswers) {
    GoogleChargeManager& manager = Manager();
    EXPECT_EQ(Calls(), Strings{R"(androidInitPurchase {"publicKey":"","userId":"p1"})"});
    // One record for each product added in SetUp, present before any report; an empty realSku
    // marks it as unreported.
    EXPECT_EQ(manager.skuDetails.size(), 2u);
    EXPECT_TRUE(manager.GetSkuDetail("charge_gem_5").realSku.empty()) << "not reported yet";

    platform::AndroidHelper::ClearCalls();
    // The status comes as text here and as a number in the product report. This one must neither
    // mark the manager as initialised nor cause a query.
    Callback("androidInitCallback", R"({"status": "3"})");
    EXPECT_FALSE(manager.IsInited());
    EXPECT_TRUE(Calls().empty());
    Callback("androidInitCallback", R"({"status": "1"})");
    EXPECT_TRUE(manager.IsInited());
    // An assertion that stops the test, because the next line reads the first call.
    ASSERT_EQ(Calls().size(), 1u);
    const Json query = Json::parse(platform::AndroidHelper::Calls()[0].argument.value_or("{}"));
    Strings ids = query.at("skuList").get<Strings>();
    // The order of the ids in the query is not part of what is checked.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (Strings{"pawnline.test.charge_gem_5", "pawnline.test.charge_gem_9"}));

    // A second query waits for the first answer.
    manager.CheckAndSubmitPurchasedTransactions();
    EXPECT_EQ(Calls().size(), 1u);
    Callback("androidProductDetails", R"({"status": 15, "details": {"pawnline.test.charge_gem_5":
        {"price": "$4.99", "title": "Gems", "description": "A pile"}}})");
    const SkuDetail detail = manager.GetSkuDetail("charge_gem_5");
    EXPECT_EQ(detail.priceStr, "$4.99");
    EXPECT_EQ(detail.realSku, "pawnline.test.charge_gem_5");
    EXPECT_NE(detail.gdsBase, nullptr);
    manager.CheckAndSubmitPurchasedTransactions();
    // The calls were not cleared in between, so the count goes from 1 to 2 only if the report let
    // a new query start.
    EXPECT_EQ(Calls().size(), 2u) << "the answer ended the running query";
    ChargeManager::CreateChargeManager("p2", "");
    EXPECT_EQ(&Manager(), &manager) << "a later login keeps the manager";
    EXPECT_EQ(manager.id, "p2");
}

TEST_F(ChargeManagerTest, APurchaseStartsAtTheStoreUnlessTheProductIsUnreportedOrTheChargeBanned) {
    // banEnd is the end time put into the player's ban dictionary: no value means no entry, 0 a
    // ban without end. heard lists the expected events in order, and bought says whether the store
    // is called.
    struct Case {
        const char* name;
        const char* sku;
        std::optional<int64_t> banEnd;
        Strings heard;
        bool bought;
    };
    // The last case sets the boundary: an end equal to the current time no longer bans, while Now
    // + 90 does and names the 90 seconds left.
    const std::vector<Case> cases = {
        {"reported product", "charge_gem_5", std::nullopt, {"mask"}, true},
        {"product the store has not reported", "charge_gem_9", std::nullopt, {"no store response"}, false},
        {"product outside the table", "charge_gem_7", std::nullopt, {"no store response"}, false},
        {"ban without end", "charge_gem_5", 0, {"banned", "ban"}, false},
        {"ban ending later",
         "charge_gem_5",
         Now + 90,
         {"banned for " + Foundation::Utility::SecondsFormat(90, 3), "ban"},
         false},
        {"ban that has ended", "charge_gem_5", Now, {"mask"}, true},
    };
    // One report serves all cases, as they share the manager; the ban, the events heard and the
    // calls are cleared for each case instead.
    StoreReports();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->BanDictionary->clear();
        if (c.banEnd) user->BanDictionary->insert_or_assign(BanType::BanCharge, *c.banEnd);
        heard.clear();
        platform::AndroidHelper::ClearCalls();
        ChargeManager::Instance->Purchase(c.sku, std::nullopt);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(Calls(), c.bought ? Strings{std::string("androidPurchase ") +
                                              R"({"sku":"pawnline.test.charge_gem_5","number":"1","extraData":""})"}
                                    : Strings{});
    }
    // Each purchase that started was for charge_gem_5, so the manager and the device setting both
    // end on it.
    EXPECT_EQ(Manager().CurrentSkuId(), "charge_gem_5");
    EXPECT_EQ(h.Engine().GetSettings().GetString(ChargeManager::SkuKey), "charge_gem_5");
}

TEST_F(ChargeManagerTest, PricesAreReadFromTheStoresTextWithThePointAsDecimalSeparator) {
    Strings errors;
    // Collects what price parsing reports, marking exceptions, so the test can tell a silent 0
    // from a reported one.
    StartupHooks::DataLogUtilityHandler = [&errors](const std::string& text, const std::string&, LogKind kind) {
        errors.push_back(text + (kind == LogKind::Exception ? " (exception)" : ""));
    };
    struct Case {
        const char* price;
        float value;
        const char* currency;
    };
    // In "$1,234.56" the point makes the comma a grouping one, giving 1234.56. Without a point,
    // "12,99 €" has two digits after the comma and reads as 12.99, while "1,299" has three and
    // reads as 1299.
    const Case cases[] = {
        {"$1,234.56", 1234.56f, ""}, {"12,99 €", 12.99f, ""},   {"1,299", 1299.0f, ""},
        {"US$4.99", 4.99f, "US"},    {"CHF 3.50", 3.5f, "CHF"}, {"0,5", 0.5f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        const SkuDetail detail("charge_gem_5", c.price, "Gems", "");
        EXPECT_FLOAT_EQ(detail.GetPriceWithoutCurrency(), c.value);
        EXPECT_EQ(detail.GetCurrency(), c.currency);
        EXPECT_EQ(detail.GetPriceStr(), c.price);
    }
    EXPECT_TRUE(errors.empty());
    // A product outside the table gives 0 before its text matters, so nothing is reported; the
    // unreadable texts below also give 0 but report one exception each.
    EXPECT_EQ(SkuDetail("charge_gem_7", "$4.99", "Gems", "").GetPriceWithoutCurrency(), 0.0f) << "no design row";
    EXPECT_TRUE(errors.empty());
    for (const char* unreadable : {"free", "1.2.3"}) {
        errors.clear();
        EXPECT_EQ(SkuDetail("charge_gem_5", unreadable, "Gems", "").GetPriceWithoutCurrency(), 0.0f) << unreadable;
        EXPECT_EQ(errors, Strings{"Input string was not in a correct format. price:" + std::string(unreadable) +
                                  " (exception)"});
    }
    I18N::Dictionary()["waiting_for_store"] = "Waiting for the store";
    // The manager is built here and has had no report, so the record's price text is empty and the
    // localised text takes its place.
    EXPECT_EQ(Manager().GetSkuDetail("charge_gem_5").GetPriceStr(), "Waiting for the store");
}

// Both conversions leave an id that already has the wanted form unchanged, so applying one twice
// does no harm.
TEST_F(ChargeManagerTest, ProductIdsGainAndLoseThePackageName) {
    EXPECT_EQ(ChargeManager::GeneralSkuToRealSku("charge_gem_5"), "pawnline.test.charge_gem_5");
    EXPECT_EQ(ChargeManager::GeneralSkuToRealSku("pawnline.test.charge_gem_5"), "pawnline.test.charge_gem_5");
    EXPECT_EQ(ChargeManager::RealSkuToGeneralSku("pawnline.test.charge_gem_5"), "charge_gem_5");
    EXPECT_EQ(ChargeManager::RealSkuToGeneralSku("charge_gem_5"), "charge_gem_5");
}

TEST_F(ChargeManagerTest, TheSoftReloadClearsTheMasksEventsButKeepsTheManager) {
    StoreReports();
    ChargeManager* kept = ChargeManager::Instance.get();
    ChargeManager::ResetStaticFields();
    // An unreported product would be heard as "no store response" if the fixture's listeners were
    // still attached.
    ChargeManager::Instance->Purchase("charge_gem_9", std::nullopt);
    EXPECT_TRUE(heard.empty()) << "nobody listens after the reset";
    EXPECT_EQ(ChargeManager::Instance.get(), kept);
}

}  // namespace
