// The purchase, offer, shop, pass and daily reward rows through the real command pipeline and the loopback game
// server, with the response listener enabled on the harness, test screens and the dialogue built in code on the
// UI manager, the native bridge stand-in and a recorder on the trigger-event bus.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "foundation/messenger/NewMessenger.h"
#include "foundation/messenger/NewMessengerManager.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/LoginManager.h"
#include "net/PlatformAsync.h"
#include "net/records/ChargeInfo.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Widgets.h"
#include "platform/native/AndroidHelper.h"
#include "player/records/OfferRecords.h"
#include "player/records/SummonRecords.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/ChargeMaskView.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/forcepopup/ChargePopupInfo.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/SharePackRewardIps.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/PassRespondReactions.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace purchase_respond_reactions_test {

namespace {

using respond_test::Json;
using respond_test::Kind;
using Names = std::vector<std::string>;
using platform::AndroidHelper;
using V = ViewRespondListener;

// The support test expects this exact text in the native call and then requires that no log line
// contains it, so it has to stay distinctive enough not to turn up in other output.
constexpr const char* DeviceId = "device-7f3a";
// One bought item, and a yield of gem points alone.
const Json Gems = Json::parse(R"([["u", ["p-gem", 50]]])");
const Json GemPoints = Json::parse(R"([["u", ["p-gem_point", 30]]])");

// The two wrappers give the command different payload types. JsonInfo hands over a parsed JSON
// value, so JsonInfo("sku_1") is a JSON string, while Rewards hands over a YieldResult built from
// the dumped text. The reactions tell these apart, so a case must pick the wrapper that matches
// its command.
CommandChangeInfo JsonInfo(Json value) { return CommandChangeInfo(std::make_shared<Json>(std::move(value))); }
CommandChangeInfo Rewards(const Json& items) { return CommandChangeInfo(std::make_shared<YieldResult>(items.dump())); }

// A purchase reply object as the purchase commands build it.
Json PurchaseReply(ChargeItemType type, const std::string& id, const std::string& sku, const Json& items = Gems) {
    ChargeInfo charge{type, id, sku};
    // The rewards travel as text inside the JSON: items is dumped to a string under yield_result.
    // A test that wants damaged rewards can therefore put broken text there while the outer object
    // stays readable.
    return Json{{"originalJson", "{}"},
                {"signature", "sig"},
                {"yield", {{"yield_result", items.dump()}}},
                {"charge_info", charge}};
}

// Fixture that records every observable effect of a reaction in plain string lists, so a test can
// compare a whole list by equality. An extra event, a missing one or a wrong order then fails just
// like a wrong value. Commands are driven through Reply, Local, ServerFails and LocalCheckFails,
// and the effects are read from events, pushes, charges and tips and through Opened() and
// MaskShown().
class PurchaseRespondTest : public respond_test::RespondServerFixture {
protected:
    // Built on the harness h of the base fixture, which exists by then because base classes are
    // constructed before members.
    testsupport::UiFixture ui{h};
    testsupport::LogCapture log;
    // Points into the UI node tree and is looked up in SetUp; the fixture does not own the node.
    engine::Node* mask = nullptr;
    Names events;   // the listener's events, in the order raised
    Names pushes;   // forced pop-up entries pushed, by kind
    Names charges;  // "charge" and "open_otp" posts on the trigger-event bus
    // Texts of the notice tips in the order shown; the flag that comes with each tip is not
    // recorded.
    Names tips;
    // Tokens of the two bus subscriptions, kept as long as the fixture lives. TearDown resets the
    // messenger as a whole instead of releasing them one by one.
    std::vector<EventToken> busTokens;

    // The order matters: static state is reset first, then the dialogue types and respond rows are
    // registered, then the screens and recorders are put in place, and the listener component
    // comes last. A command sent by a test then meets a complete table and recorders that are
    // already listening.
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The native bridge, the routes and the listener's fields are static and outlive a test,
        // so they are brought to a known state here as well as in TearDown.
        AndroidHelper::Reset();
        RespondRoutes::Clear();
        V::ResetStaticFields();
        RegisterUiDialogueTypes();
        RegisterPurchaseRespondRoutes();
        RegisterPassRespondRoutes();
        for (const char* name : {"CommonReceivePopupView", "SharePackRewardPopupView"}) ui.AddScreenTemplate(name);
        ui.AddBuiltinScreenTemplate("PreloadErrorDialogue");
        // The template is stored under the path that the screen registry gives for CommonDialogue,
        // so the test follows the registry instead of repeating the path. The assertion ends SetUp
        // before a null entry is dereferenced.
        const ScreenEntry* dialogue = ScreenRegistry::Find("CommonDialogue");
        ASSERT_NE(dialogue, nullptr);
        h.Content().Put(std::string(dialogue->path),
                        dialoguetest::DialogueTemplate("CommonDialogue", "CommonDialogue"));
        // The mask node is a sibling of the Base layer, so the lookup goes through the layer's
        // parent.
        mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        // The UI manager is given an image on this very node. That is why the tests can read
        // whether the mask is shown from the node's own active flag.
        ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        // Each key translates to itself with a "T:" prefix, so error_705 becomes "T:error_705". An
        // expected text with the prefix proves that the reaction went through the dictionary and
        // did not show the bare key.
        for (const char* key : {"common_dialogue_title", "ui_contact_us", "ui_title", "error_705", "error_31717"})
            I18N::Dictionary()[key] = std::string("T:") + key;
        // This entry has a placeholder for the error code: with code 705 the shown text is
        // "purchase failed (705)".
        I18N::Dictionary()["ui_purchase_failed_info"] = "purchase failed ({0})";

        // The events are static members of the listener, so the handlers are added only after
        // ResetStaticFields has run above.
        RecordEvents();
        // Only charge entries are noted here. An entry of another kind pushed through this action
        // leaves no trace in pushes, so an empty list proves just that no charge popup and none of
        // the two kinds below was queued.
        ForcePopUpManager::PushPopInfoAction.Add([this](ForcePopUpManager::PopInfoPtr info) {
            if (dynamic_cast<ChargePopupInfo*>(info.get())) pushes.push_back("ChargePopupInfo");
        });
        // The kinds the rows queue by name note their arguments and build nothing.
        ForcePopupKinds::Clear();
        // The flag shows up as a suffix only when it is true: ("pass_2", true) is recorded as
        // "PassPopupInfo pass_2 renew", and with false the text ends after the id.
        ForcePopupKinds::Add<std::string, bool>("PassPopupInfo", [this](std::string id, bool renew) {
            pushes.push_back("PassPopupInfo " + id + (renew ? " renew" : ""));
            return std::shared_ptr<AbstractPopInfo>();
        });
        ForcePopupKinds::Add<std::string, bool>("OneTimePackagePopInfo", [this](std::string id, bool forced) {
            pushes.push_back("OneTimePackagePopInfo " + id + (forced ? " forced" : ""));
            return std::shared_ptr<AbstractPopInfo>();
        });
        // The cast is unchecked and relies on posts under this event type carrying a
        // ChargeTriggerEventItem. A post without a sku is recorded as "charge none", so it cannot
        // be mistaken for no post at all.
        busTokens.push_back(NewMessenger::AddListener(std::string(TriggerEventType::Charge), [this](const auto& item) {
            charges.push_back("charge " + static_cast<const ChargeTriggerEventItem&>(item).Sku.value_or("none"));
        }));
        busTokens.push_back(NewMessenger::AddListener(std::string(TriggerEventType::OpenOtp), [this](const auto& item) {
            charges.push_back("open_otp " +
                              static_cast<const OpenOneTimePackageTriggerEventItem&>(item).PackageId.value_or("none"));
        }));
        CommonNoticeTip::ShowNoticeTipAction.Add([this](const std::string& text, bool) { tips.push_back(text); });

        // The component is created after all recorders are subscribed, so nothing it does from its
        // first frame on goes unrecorded.
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // The tests run as if the player were already in the game; the one about purchases before
        // entering sets this to false again in its body.
        AnyDataChangeListener::EnterGameBefore = true;
        h.Step();
    }
    // Most handlers added in SetUp capture this fixture, and they sit in static events that
    // outlive it. They have to be dropped here, or the next test would call into a destroyed
    // object.
    void TearDown() override {
        V::ResetStaticFields();
        RespondRoutes::Clear();
        ForcePopUpManager::PushPopInfoAction.Clear();
        ForcePopupKinds::Clear();
        NewMessenger::ResetStaticFields();
        NewMessengerManager::ResetStaticFields();
        // The package table is global too. Packages left behind by one test would change how the
        // next one handles the same ids.
        GdsManager::IdOneTimePackageDictionary.clear();
        CommonNoticeTip::ShowNoticeTipAction.Clear();
        AnyDataChangeListener::ResetStaticFields();
        RespondFeatureHooks::OtpChargeCheckPackageId = nullptr;
        // Drops the analytics hook of the toad test, which refers to a local vector of that test.
        StartupHooks::Clear();
        I18N::Dictionary().clear();
        AndroidHelper::Reset();
        // The base fixture was set up first and is taken down last, after everything built on top
        // of it has been cleared.
        RespondServerFixture::TearDown();
    }

    // Subscribes one recorder per listener event. An event without data is noted by its name, and
    // one with a text or number by its name, a space and the value, for example "CreateOtpEvent
    // otp_1" or "BuyGemDealFailEvent 705".
    void RecordEvents() {
        // The inner handler captures the name by value, because it runs long after this function
        // and its parameters are gone.
        auto plain = [this](Event<>& event, std::string name) { event.Add([this, name] { events.push_back(name); }); };
        auto text = [this](Event<const std::string&>& event, std::string name) {
            event.Add([this, name](const std::string& value) { events.push_back(name + " " + value); });
        };
        auto number = [this](Event<int32_t>& event, std::string name) {
            event.Add([this, name](int32_t value) { events.push_back(name + " " + std::to_string(value)); });
        };
        plain(V::PlatformChargeSuccessEvent, "PlatformChargeSuccessEvent");
        plain(V::ChargeFailEvent, "ChargeFailEvent");
        plain(V::OtpBuySuccessEvent, "OtpBuySuccessEvent");
        text(V::FundChargeSuccessEvent, "FundChargeSuccessEvent");
        text(V::ChoicePackageOptionSuccess, "ChoicePackageOptionSuccess");
        plain(V::CyclePackageCharge, "CyclePackageCharge");
        text(V::OneTimePackageChargeSuccessEvent, "OneTimePackageChargeSuccessEvent");
        text(V::OneTimePackageChargeFailEvent, "OneTimePackageChargeFailEvent");
        text(V::CreateOtpEvent, "CreateOtpEvent");
        text(V::PackageExpireEvent, "PackageExpireEvent");
        text(V::PackageSellOutEvent, "PackageSellOutEvent");
        text(V::ChoiceOpenSuccess, "ChoiceOpenSuccess");
        text(V::ChoicePackageCheckSuccess, "ChoicePackageCheckSuccess");
        text(V::CyclePackageCheckSuccess, "CyclePackageCheckSuccess");
        text(V::FundCheckSuccessEvent, "FundCheckSuccessEvent");
        plain(V::GetFundTaskRewardEvent, "GetFundTaskRewardEvent");
        number(V::GetCurrentPeopleNumEvent, "GetCurrentPeopleNumEvent");
        plain(V::CollectKingdomFundRewardSuccessEvent, "CollectKingdomFundRewardSuccessEvent");
        plain(V::BuyGemDealSuccessEvent, "BuyGemDealSuccessEvent");
        number(V::BuyGemDealFailEvent, "BuyGemDealFailEvent");
        // The reply is noted as its dumped JSON, so the test compares the content that was handed
        // on and not merely that the event fired.
        V::ExchangeShopEventSuccess.Add(
            [this](const Json& reply) { events.push_back("ExchangeShopEventSuccess " + reply.dump()); });
        V::ExchangeShopRefreshEventSuccess.Add(
            [this](const std::shared_ptr<ExchangeShopData>&) { events.push_back("ExchangeShopRefreshEventSuccess"); });
        text(V::ExchangeShopRefreshEventFail, "ExchangeShopRefreshEventFail");
        // A null yield counts as 0 items. The single bought item of Gems gives
        // "GetHighBattlePassSuccess 1 items".
        V::GetHighBattlePassSuccess.Add([this](const std::shared_ptr<Yield>& yield) {
            events.push_back("GetHighBattlePassSuccess " + std::to_string(yield ? yield->Items.size() : 0) + " items");
        });
        plain(V::GainBattlePassLevelEventSuccess, "GainBattlePassLevelEventSuccess");
        plain(V::CollectBattlePassRewardSuccess, "CollectBattlePassRewardSuccess");
        plain(V::CollectBattlePassTaskEventSuccess, "CollectBattlePassTaskEventSuccess");
        plain(V::RefreshBattlePassTaskEventSuccess, "RefreshBattlePassTaskEventSuccess");
        plain(V::PushTaskEventSuccess, "PushTaskEventSuccess");
        plain(V::PassRefreshAction, "PassRefreshAction");
        plain(V::ToadRefreshAction, "ToadRefreshAction");
        plain(V::CollectSignRewardSuccess, "CollectSignRewardSuccess");
        plain(V::RefreshSignEventSuccess, "RefreshSignEventSuccess");
        plain(V::LoginRewardSuccessEvent, "LoginRewardSuccessEvent");
        plain(V::ClaimOnlineRewardSuccess, "ClaimOnlineRewardSuccess");
        plain(V::ShowOnlineTreasureSuccess, "ShowOnlineTreasureSuccess");
    }

    // A sent command answered with the given reply data.
    void Reply(const std::string& name, CommandChangeInfo info) {
        // The data is put on the command before it is sent, so a test can pass a payload of any
        // type without having to phrase it as a server reply.
        auto command = Wire(name);
        command->replyInfo = std::move(info);
        Send(command);
    }
    // An automatic command (or a push) whose local check hands over the data.
    void Local(const std::string& name, CommandChangeInfo info) {
        // The command is executed directly instead of going through Send, so the frames that its
        // follow-up work needs are stepped here.
        auto command = Wire(name, true);
        command->localInfo = std::move(info);
        command->Execute();
        h.StepFrames(2);
    }
    // The loopback server answers this command name with the given status, so the failure takes
    // the full way through sending and reply. LocalCheckFails below uses the same code without
    // sending, which lets a test compare the two failure paths.
    void ServerFails(const std::string& name, int32_t code) {
        server.Reply(name, Json{{"status", code}});
        Send(Wire(name));
    }
    void LocalCheckFails(const std::string& name, int32_t code) {
        auto command = Wire(name);
        // The result code is set before execution, which makes the command count as refused by its
        // own check.
        command->resultCode = code;
        command->Execute();
        h.StepFrames(2);
    }

    // Steps two frames first so that a requested screen can reach the stack. The result follows
    // the order of the list below, not the order of opening, and a screen that is not in the list
    // goes unnoticed.
    Names Opened() {
        h.StepFrames(2);
        Names open;
        for (const char* name :
             {"CommonReceivePopupView", "SharePackRewardPopupView", "CommonDialogue", "PreloadErrorDialogue"})
            if (ui.Manager().CheckUiExistInStack(name)) open.push_back(name);
        return open;
    }
    // Gives each table case an empty screen stack and empty records. The views are closed and the
    // frames stepped before the lists are cleared, so anything recorded while closing is dropped
    // too. The package table, the mask and static flags such as InAuto and EnterGameBefore keep
    // their values.
    void Reset() {
        ui.Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
        events.clear();
        pushes.clear();
        charges.clear();
        tips.clear();
        log.Clear();
    }
    // Called before a case runs, so that a hidden mask afterwards can only come from the reaction.
    void ShowMask() { mask->SetActive(true); }
    bool MaskShown() const { return mask->ActiveSelf(); }
    // Puts a minimal package into the global table, replacing an entry with the same id. Its popup
    // trigger is the "login" event, which is the name the trigger test looks up on the messenger.
    void AddPackage(const std::string& id, PackageType type) {
        auto record = std::make_shared<GdsOneTimePackage>();
        record->Id = id;
        record->PackageType = type;
        record->PopupTriggerEvent = std::make_shared<PlayerTriggerEvent>();
        record->PopupTriggerEvent->EventTypes = {"login"};
        GdsManager::IdOneTimePackageDictionary.insert_or_assign(id, record);
    }
};

// ---- Store purchases.

TEST_F(PurchaseRespondTest, APurchaseReplyThatIsNoReadableObjectRaisesOnlyTheSuccessEvent) {
    struct Case {
        const char* what;
        CommandChangeInfo info;
        bool logged;
    };
    // Each of these variants starts from a complete reply and spoils exactly one part, so a
    // failing case points at the part that was not checked.
    Json noYield = PurchaseReply(ChargeItemType::StoreItem, "s1", "sku_1");
    noYield.erase("yield");
    Json noChargeInfo = PurchaseReply(ChargeItemType::StoreItem, "s1", "sku_1");
    noChargeInfo.erase("charge_info");
    Json noYieldResult = PurchaseReply(ChargeItemType::StoreItem, "s1", "sku_1");
    noYieldResult["yield"] = Json::object();
    Json brokenRewards = PurchaseReply(ChargeItemType::StoreItem, "s1", "sku_1");
    // The outer reply stays valid JSON; only the reward text inside it is cut off and cannot be
    // parsed.
    brokenRewards["yield"]["yield_result"] = "[1,";
    Json unknownType = PurchaseReply(ChargeItemType::StoreItem, "s1", "sku_1");
    unknownType["charge_info"]["charge_item_type"] = "Gold";
    Json textChargeInfo = PurchaseReply(ChargeItemType::StoreItem, "s1", "sku_1");
    textChargeInfo["charge_info"] = "StoreItem";
    // The first three payloads are not JSON objects and are passed over in silence. The others are
    // objects with a missing or unreadable part, and these must leave an error in the log.
    const Case cases[] = {
        {"an array", JsonInfo(Json::array({1, 2})), false},
        {"a text", JsonInfo("sku_1"), false},
        {"a yield", Rewards(Gems), false},
        {"no yield", JsonInfo(noYield), true},
        {"no charge info", JsonInfo(noChargeInfo), true},
        {"no yield result", JsonInfo(noYieldResult), true},
        {"unreadable rewards", JsonInfo(brokenRewards), true},
        {"an unknown offer kind", JsonInfo(unknownType), true},
        {"a charge info that is text", JsonInfo(textChargeInfo), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Reply("google_charge", c.info);
        // The success event comes even for an unreadable reply, so it does not depend on the
        // contents. Everything that needs the contents, the rewards and the charge post, must stay
        // out.
        EXPECT_EQ(events, Names{"PlatformChargeSuccessEvent"});
        EXPECT_EQ(Opened(), Names{});
        EXPECT_EQ(charges, Names{});
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "the purchase reply is unreadable"), c.logged);
    }
    // A reply without data does not reach the reaction.
    Reset();
    // The empty info stands for a success that brings no data; in that case not even the success
    // event is raised.
    Reply("claim_free_sku", {});
    EXPECT_EQ(events, Names{});
}

TEST_F(PurchaseRespondTest, InTheGameEachOfferKindRaisesItsEventShowsItsRewardsAndPostsTheCharge) {
    // The two packages differ only in their type, and that type decides between the common receive
    // popup and the share popup.
    AddPackage("otp_plain", PackageType::OneTimePackage);
    AddPackage("otp_share", PackageType::SharePackage);
    struct Case {
        const char* command;
        ChargeItemType type;
        const char* id;
        Names raised;  // after PlatformChargeSuccessEvent
        Names opened;
    };
    const Names receive{"CommonReceivePopupView"};
    const Case cases[] = {
        {"google_charge", ChargeItemType::UnKnow, "", {}, receive},
        {"google_charge", ChargeItemType::StoreItem, "gem_1", {}, receive},
        {"google_charge", ChargeItemType::AchievementPackage, "ach_1", {}, receive},
        {"claim_free_sku", ChargeItemType::StoreItem, "gem_1", {}, receive},
        {"google_charge", ChargeItemType::Pass, "pass_1", {"PassRefreshAction"}, receive},
        {"google_charge", ChargeItemType::Toad, "toad_1", {"ToadRefreshAction"}, receive},
        {"google_charge", ChargeItemType::Fund, "fund_1", {"FundChargeSuccessEvent fund_1"}, receive},
        {"google_charge", ChargeItemType::ChoicePackage, "cp_1", {"ChoicePackageOptionSuccess cp_1"}, receive},
        {"google_charge", ChargeItemType::CyclePackage, "cy_1", {"CyclePackageCharge"}, receive},
        // The package's own reaction shows the rewards; the general list does not show them again.
        {"google_charge", ChargeItemType::OneTimePackage, "otp_plain", {"OtpBuySuccessEvent"}, receive},
        {"google_charge",
         ChargeItemType::OneTimePackage,
         "otp_share",
         {"OtpBuySuccessEvent"},
         {"SharePackRewardPopupView"}},
        {"google_charge", ChargeItemType::BattlePass, "bp_1", {"GetHighBattlePassSuccess 1 items"}, {}},
    };
    // Each kind is checked for the exact event list, the screens opened and the charge post. The
    // battle pass is the one kind that opens no screen here: its rewards go out with its event
    // instead.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(static_cast<int>(c.type)) + " " + c.id);
        Reset();
        Reply(c.command, JsonInfo(PurchaseReply(c.type, c.id, "sku_9")));
        // The platform event is expected ahead of the event of the offer kind, since the lists are
        // compared in order.
        Names raised{"PlatformChargeSuccessEvent"};
        raised.insert(raised.end(), c.raised.begin(), c.raised.end());
        EXPECT_EQ(events, raised);
        EXPECT_EQ(Opened(), c.opened);
        // Once the game is entered the rewards are shown directly, so no popup may be queued.
        EXPECT_EQ(pushes, Names{});
        EXPECT_EQ(charges, Names{"charge sku_9"});
    }
    // The share package's pop-up holds the rewards and the package.
    auto* share = ui.Screen("SharePackRewardPopupView");
    ASSERT_NE(share, nullptr);
    auto record = UiViewParam::ParamAs<SharePackRewardIps>(share->LastParam);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->PackageId, "otp_share");
    ASSERT_NE(record->Reward, nullptr);
    ASSERT_EQ(record->Reward->Items.size(), 1u);
    // The id is joined from the two levels of Gems: the group "u" and the entry "p-gem" give
    // "u-p-gem", and the number next to it gives the value 50.
    EXPECT_EQ(record->Reward->Items[0]->Id, "u-p-gem");
    EXPECT_EQ(record->Reward->Items[0]->Value, 50);
}

TEST_F(PurchaseRespondTest, BeforeTheGameIsEnteredEveryKindQueuesTheChargePopup) {
    AddPackage("otp_plain", PackageType::OneTimePackage);
    // Has to come after SetUp, which sets the flag to true. TearDown resets the listener's static
    // fields.
    AnyDataChangeListener::EnterGameBefore = false;
    struct Case {
        ChargeItemType type;
        const char* id;
        Names opened;
    };
    const Case cases[] = {
        {ChargeItemType::StoreItem, "gem_1", {}},
        {ChargeItemType::Pass, "pass_1", {}},
        {ChargeItemType::BattlePass, "bp_1", {}},
        // A one-time package shows its own rewards at once as well.
        {ChargeItemType::OneTimePackage, "otp_plain", {"CommonReceivePopupView"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        Reply("google_charge", JsonInfo(PurchaseReply(c.type, c.id, "sku_3")));
        // The queued charge popup is expected for each kind, and the charge is still posted at
        // once and does not wait for the game to be entered.
        EXPECT_EQ(pushes, Names{"ChargePopupInfo"});
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_EQ(charges, Names{"charge sku_3"});
    }
}

TEST_F(PurchaseRespondTest, GemPointsAloneShowNothingForPurchasesButOpenTheReceivePopupForPrizeAndAccruedReward) {
    // A purchase that yields gem points alone opens no receive popup, but it is a real charge and
    // is still posted.
    Reply("google_charge", JsonInfo(PurchaseReply(ChargeItemType::StoreItem, "gem_1", "sku_1", GemPoints)));
    EXPECT_EQ(Opened(), Names{});
    EXPECT_EQ(charges, Names{"charge sku_1"});

    struct Case {
        const char* name;
        bool local;
    };
    for (const Case& c : {Case{"push_ad_prize", true}, Case{"claim_accrue_reward", false}}) {
        SCOPED_TRACE(c.name);
        Reset();
        // The pointer is kept so that the popup's parameter can be compared with it below.
        auto prize = std::make_shared<YieldResult>(GemPoints.dump());
        if (c.local)
            Local(c.name, CommandChangeInfo(prize));
        else
            Reply(c.name, CommandChangeInfo(prize));
        EXPECT_EQ(Opened(), Names{"CommonReceivePopupView"});
        // The cast needs the parameter to hold exactly a shared pointer to Yield and throws for
        // any other type, even one to YieldResult. The comparison is by pointer, so the popup must
        // have received the same object and not a copy.
        EXPECT_EQ(std::any_cast<std::shared_ptr<Yield>>(ui.Screen("CommonReceivePopupView")->LastParam), prize);
        // Other data opens nothing.
        Reset();
        if (c.local)
            Local(c.name, JsonInfo("prize"));
        else
            Reply(c.name, JsonInfo("prize"));
        EXPECT_EQ(Opened(), Names{});
    }
}

TEST_F(PurchaseRespondTest, AFailedPurchaseOffersTheSupportConversationWithoutLoggingItsContext) {
    // Together with the user id set next, this supplies the values that must come back in the
    // support context.
    AndroidHelper::SetAnswer("getUniquePsuedoID", DeviceId);
    h.Engine().GetSettings().SetString(LoginManager::UserIdKey, "p1");
    ServerFails("google_charge", 705);
    EXPECT_EQ(events, Names{"ChargeFailEvent"});
    // An assertion and not an expectation, because the lines below dereference nodes of the opened
    // dialogue.
    ASSERT_EQ(Opened(), Names{"CommonDialogue"});
    engine::Node* dialogue = ui.Layer(ScreenRegistry::Find("CommonDialogue")->layer)->Find("CommonDialogue");
    auto label = [&](const char* path) { return dialogue->Find(path)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(label("Title"), "T:common_dialogue_title");
    EXPECT_EQ(label("Contents"), "purchase failed (705)");
    EXPECT_EQ(label("Button/Label"), "T:ui_contact_us");
    EXPECT_TRUE(dialogue->Find("CloseBtn")->ActiveSelf());

    // Forgets the native calls made so far, so that the count below covers only what the tap on
    // the button causes.
    AndroidHelper::ClearCalls();
    h.Tap(std::string("UiCanvas/") + UiLayerName(ScreenRegistry::Find("CommonDialogue")->layer) +
          "/CommonDialogue/Button");
    h.StepFrames(2);
    std::vector<AndroidHelper::Call> support;
    for (const auto& call : AndroidHelper::Calls())
        if (call.method == PurchaseRespondReactions::SupportConversationMethod) support.push_back(call);
    ASSERT_EQ(support.size(), 1u);
    // A call without an argument is parsed as JSON null; reading a key from that throws, so the
    // test fails instead of passing on empty data.
    const Json context = Json::parse(support[0].argument.value_or("null"));
    EXPECT_EQ(context.at("text"), "");
    EXPECT_EQ(context.at("id"), "p1");
    EXPECT_EQ(context.at("deviceId"), DeviceId);
    // Neither the device id alone nor the whole context text may appear in the log, although both
    // were handed to the native side.
    EXPECT_FALSE(log.Contains(DeviceId));
    EXPECT_FALSE(log.Contains(support[0].argument.value_or("")));

    // A refused local check shows nothing and skips the common handling; a free sku's failure is a tip.
    Reset();
    // The code is the same as above but the purchase was refused before it was sent, so neither
    // the failure event nor the dialogue may follow.
    LocalCheckFails("google_charge", 705);
    EXPECT_EQ(events, Names{});
    EXPECT_EQ(Opened(), Names{});
    EXPECT_EQ(tips, Names{});
    // The free sku raises the same failure event as a paid purchase, but its text goes into a tip
    // and no support dialogue opens.
    ServerFails("claim_free_sku", 705);
    EXPECT_EQ(events, Names{"ChargeFailEvent"});
    EXPECT_EQ(tips, Names{"purchase failed (705)"});
    EXPECT_EQ(Opened(), Names{});
}

// ---- One-time packages.

TEST_F(PurchaseRespondTest, AnOpenedPackageSwapsItsTriggersAndPostsTheOpening) {
    AddPackage("otp_1", PackageType::OneTimePackage);
    Local("push_one_time_package", JsonInfo("otp_1"));
    EXPECT_EQ(events, Names{"CreateOtpEvent otp_1"});
    EXPECT_EQ(charges, Names{"open_otp otp_1"});
    // Opening the package must leave exactly one listener on its popup trigger, the "login" event
    // given by AddPackage, and the listener's info carries the package id.
    const std::vector<ListenerInfo> popup = NewMessenger::Listeners("login");
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_EQ(popup[0].Info, "otp_1");

    // The reply of the check opens it the same way; a package the table lacks is logged and still announced.
    Reset();
    Reply("check_show_otp", JsonInfo("otp_missing"));
    // The event and the bus post do not depend on the package being in the table; only the
    // triggers need its record.
    EXPECT_EQ(events, Names{"CreateOtpEvent otp_missing"});
    EXPECT_EQ(charges, Names{"open_otp otp_missing"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "otp_missing"));

    // While the listener runs automatically nothing happens.
    Reset();
    // Reset does not touch this flag, so it stays set until TearDown. The case therefore has to be
    // the last one in the test.
    V::InAuto = true;
    Local("push_one_time_package", JsonInfo("otp_1"));
    EXPECT_EQ(events, Names{});
    EXPECT_EQ(charges, Names{});
}

TEST_F(PurchaseRespondTest, ThePopupMarkQueuesThePackageOnlyWhenItHandsOverTheId) {
    // The id comes from the data of the local check, and the reaction passes true for the flag,
    // hence the "forced" suffix.
    Local("otp_popup_mark", JsonInfo("otp_1"));
    EXPECT_EQ(pushes, Names{"OneTimePackagePopInfo otp_1 forced"});
    Reset();
    Local("otp_popup_mark", {});
    EXPECT_EQ(pushes, Names{});
}

// ---- Offers, funds, gem deals and shops.

TEST_F(PurchaseRespondTest, OfferAndShopRowsRaiseTheirEventsAndHideTheMaskWhereTheyShould) {
    // The flag local chooses between Local and Reply, and maskHidden tells whether the row must
    // hide the input mask or must leave it shown.
    struct Case {
        const char* name;
        bool local;
        CommandChangeInfo info;
        Names raised;
        bool maskHidden;
        Names opened;
    };
    // The nested braces build the object {"item": "x1"}, because the inner pair starts with a
    // string. The same notation is used for the object payloads in the table.
    const Json exchanged = {{"item", "x1"}};
    // Some commands appear several times to pin down the payload shapes. For buy_otp_item the
    // rewards may sit under yield_result or directly under yield, and with the number 3 the event
    // still comes but no popup. For collect_fund, data that is no yield raises nothing and leaves
    // the mask alone.
    const Case cases[] = {
        {"check_package_status", false, JsonInfo("sku_1"), {"OneTimePackageChargeSuccessEvent sku_1"}, false, {}},
        {"otp_sell_out", true, JsonInfo("otp_1"), {"PackageSellOutEvent otp_1"}, false, {}},
        {"otp_expire", true, JsonInfo("otp_1"), {"PackageExpireEvent otp_1"}, false, {}},
        {"buy_otp_item",
         false,
         JsonInfo({{"yield", {{"yield_result", Gems}}}}),
         {"OtpBuySuccessEvent"},
         false,
         {"CommonReceivePopupView"}},
        {"buy_otp_item", false, JsonInfo({{"yield", 3}}), {"OtpBuySuccessEvent"}, false, {}},
        {"buy_otp_item", false, JsonInfo({{"yield", Gems}}), {"OtpBuySuccessEvent"}, false, {"CommonReceivePopupView"}},
        {"check_show_choice_package", false, JsonInfo("cp_1"), {"ChoiceOpenSuccess cp_1"}, false, {}},
        {"check_choice_package_status", false, JsonInfo("sku_2"), {"ChoicePackageCheckSuccess sku_2"}, true, {}},
        {"claim_choice_package_rewards",
         false,
         JsonInfo({{"package_id", "cp_1"}, {"yield", {{"yield_result", Gems.dump()}}}}),
         {"ChoicePackageOptionSuccess cp_1"},
         true,
         {"CommonReceivePopupView"}},
        {"check_cycle_package", false, JsonInfo("cy_1"), {"CyclePackageCheckSuccess cy_1"}, true, {}},
        {"check_fund_status", false, JsonInfo("fund_1"), {"FundCheckSuccessEvent fund_1"}, false, {}},
        {"collect_fund", false, Rewards(Gems), {"GetFundTaskRewardEvent"}, true, {"CommonReceivePopupView"}},
        {"collect_fund", false, JsonInfo("none"), {}, false, {}},
        {"get_fund_purchase_count", false, JsonInfo(42), {"GetCurrentPeopleNumEvent 42"}, false, {}},
        {"get_fund_purchase_count", false, JsonInfo("many"), {}, false, {}},
        {"collect_kingdom_fund_reward",
         false,
         Rewards(Gems),
         {"CollectKingdomFundRewardSuccessEvent"},
         true,
         {"CommonReceivePopupView"}},
        {"buy_gem_deal", false, Rewards(Gems), {"BuyGemDealSuccessEvent"}, false, {"CommonReceivePopupView"}},
        {"buy_shop_item", true, Rewards(Gems), {}, false, {"CommonReceivePopupView"}},
        {"exchange_item", false, JsonInfo(exchanged), {"ExchangeShopEventSuccess " + exchanged.dump()}, false, {}},
        {"exchange_item", false, JsonInfo("x1"), {}, false, {}},
        {"refresh_exchange_shop",
         false,
         CommandChangeInfo(std::make_shared<ExchangeShopData>()),
         {"ExchangeShopRefreshEventSuccess"},
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ShowMask();
        if (c.local)
            Local(c.name, c.info);
        else
            Reply(c.name, c.info);
        EXPECT_EQ(events, c.raised);
        // Checked in both directions: a row that hides the mask without being meant to fails as
        // well.
        EXPECT_EQ(MaskShown(), !c.maskHidden);
        EXPECT_EQ(Opened(), c.opened);
    }
}

TEST_F(PurchaseRespondTest, OfferFailuresRunTheirOwnReactions) {
    // The failure event must name a package, and a failed command brings no such data. The id is
    // taken from this hook, which is why "otp_7" is expected in both check_package_status cases.
    RespondFeatureHooks::OtpChargeCheckPackageId = [] { return std::string("otp_7"); };
    struct Case {
        const char* name;
        bool server;  // a server failure, else a refused local check
        Names raised;
        Names tipped;
        bool maskHidden;
    };
    // Where a command is listed with both failure paths, the pair shows whether the reaction runs
    // for refused local checks too. For check_package_status both give the same result, while
    // collect_fund and buy_gem_deal react only to the server's failure.
    const Case cases[] = {
        {"check_package_status", true, {"OneTimePackageChargeFailEvent otp_7"}, {"T:error_705"}, false},
        {"check_package_status", false, {"OneTimePackageChargeFailEvent otp_7"}, {"T:error_705"}, false},
        {"claim_choice_package_rewards", false, {}, {"T:error_705"}, true},
        {"check_choice_package_status", true, {}, {}, true},
        {"check_cycle_package", true, {}, {}, true},
        {"check_fund_status", false, {}, {}, true},
        {"collect_fund", true, {"GetFundTaskRewardEvent"}, {}, true},
        {"collect_fund", false, {}, {}, false},
        {"buy_gem_deal", true, {"BuyGemDealFailEvent 705"}, {}, false},
        {"buy_gem_deal", false, {}, {}, false},
        {"refresh_exchange_shop", true, {"ExchangeShopRefreshEventFail T:error_705"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.server ? " server" : " local"));
        Reset();
        ShowMask();
        if (c.server)
            ServerFails(c.name, 705);
        else
            LocalCheckFails(c.name, 705);
        EXPECT_EQ(events, c.raised);
        EXPECT_EQ(tips, c.tipped);
        EXPECT_EQ(MaskShown(), !c.maskHidden);
        EXPECT_EQ(Opened(), Names{});
    }
    // The exchange hides the mask and also gets the common handling (here a tip-only code).
    Reset();
    ShowMask();
    ServerFails("exchange_item", 31717);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(tips, Names{"T:error_31717"});
}

// ---- Battle pass, pass, toad and daily rewards.

TEST_F(PurchaseRespondTest, RewardRepliesShowTheRewardsAndTheClaimsOfPassAndSignInAlwaysHideTheMask) {
    struct Case {
        const char* name;
        CommandChangeInfo info;
        Names raised;
        bool maskHidden;
        Names opened;
    };
    const Names receive{"CommonReceivePopupView"};
    // Rows that look alike differ on purpose. Without rewards claim_battle_pass_reward still hides
    // the mask, while collect_pass_reward without a yield_result does nothing;
    // refresh_toad_package leaves the mask shown, while clear_toad_package hides it.
    const Case cases[] = {
        {"claim_battle_pass_reward", Rewards(Gems), {"CollectBattlePassRewardSuccess"}, true, receive},
        // Without a reward yield the mask still goes, so the player is not left behind the input blocker.
        {"claim_battle_pass_reward", {}, {}, true, {}},
        {"claim_battle_pass_reward", JsonInfo("none"), {}, true, {}},
        {"claim_daily_bonus_reward", Rewards(Gems), {"CollectSignRewardSuccess"}, true, receive},
        {"claim_daily_bonus_reward", {}, {}, true, {}},
        {"buy_battle_pass_level", {}, {"GainBattlePassLevelEventSuccess"}, true, {}},
        {"claim_battle_pass_task_reward", {}, {"CollectBattlePassTaskEventSuccess"}, true, {}},
        {"refresh_battle_pass_task", {}, {"RefreshBattlePassTaskEventSuccess"}, true, {}},
        {"collect_pass_reward", JsonInfo({{"yield_result", Gems.dump()}}), {"PassRefreshAction"}, true, receive},
        {"collect_pass_reward", JsonInfo({{"other", 1}}), {}, false, {}},
        {"refresh_toad_package", {}, {"ToadRefreshAction"}, false, {}},
        {"clear_toad_package", {}, {"ToadRefreshAction"}, true, {}},
        {"claim_toad_rewards", Rewards(Gems), {"ToadRefreshAction"}, true, receive},
        {"refresh_daily_bonus", {}, {"RefreshSignEventSuccess"}, true, {}},
        {"get_login_reward", Rewards(Gems), {"LoginRewardSuccessEvent"}, false, receive},
        {"claim_online_reward", Rewards(Gems), {"ClaimOnlineRewardSuccess"}, false, receive},
        {"claim_online_reward", JsonInfo("none"), {}, false, {}},
        {"show_online_treasure",
         CommandChangeInfo(std::make_shared<OnlineTreasureData>()),
         {"ShowOnlineTreasureSuccess"},
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ShowMask();
        Reply(c.name, c.info);
        EXPECT_EQ(events, c.raised);
        EXPECT_EQ(MaskShown(), !c.maskHidden);
        EXPECT_EQ(Opened(), c.opened);
    }
    // The toad bar's analytics entry follows its refresh.
    std::vector<std::string> logged;
    // Installed after the loop, so the refresh_toad_package case in the table does not add to the
    // list. The hook refers to a local vector and must not outlive the test; TearDown clears it.
    StartupHooks::DataLogUtilityCustomEventDataLog = [&](const std::string& name,
                                                         const std::optional<std::string>& value) {
        logged.push_back(name + "=" + value.value_or("(none)"));
    };
    Reply("refresh_toad_package", {});
    EXPECT_EQ(logged, Names{"toad_bar_show=(none)"}) << "the entry carries no value";
}

TEST_F(PurchaseRespondTest, PassChangeAndPassHintRunAtOnce) {
    // The automatic pass change: the event is raised inside the command's execution, before any frame.
    auto change = Wire("pass_change", true);
    // Executed without stepping frames, unlike in Local, because the point is that the event is
    // raised before Execute returns.
    change->Execute();
    EXPECT_EQ(events, Names{"PassRefreshAction"});

    Reset();
    auto hint = Wire("check_pass_hint");
    // This command hands over a pair of the pass id and the renew flag, and the reaction forwards
    // both to the queued popup kind.
    hint->replyInfo = CommandChangeInfo(std::make_shared<std::pair<std::string, bool>>("pass_2", true));
    Send(hint);
    EXPECT_EQ(pushes, Names{"PassPopupInfo pass_2 renew"});
    Reset();
    Reply("check_pass_hint", {});
    EXPECT_EQ(pushes, Names{});
    // Its failure is silent.
    ServerFails("check_pass_hint", 705);
    EXPECT_EQ(tips, Names{});
    EXPECT_EQ(Opened(), Names{});
}

TEST_F(PurchaseRespondTest, AFailedToadClaimOpensThePreloadErrorDialogueEvenForARefusedLocalCheck) {
    // Both failure paths must end in the same dialogue. Many other rows stay quiet when only the
    // local check refuses.
    for (bool server : {true, false}) {
        SCOPED_TRACE(server ? "server" : "local");
        Reset();
        ShowMask();
        if (server)
            ServerFails("claim_toad_rewards", 705);
        else
            LocalCheckFails("claim_toad_rewards", 705);
        EXPECT_FALSE(MaskShown());
        ASSERT_EQ(Opened(), Names{"PreloadErrorDialogue"});
        auto record = UiViewParam::ParamAs<CommonDialogueViewParam>(ui.Screen("PreloadErrorDialogue")->LastParam);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Title, "T:ui_title");
        EXPECT_EQ(record->Contents, "T:error_705");
        // The label has no "T:" prefix, so it is a fixed text and does not come from the
        // dictionary, unlike the title and the contents.
        EXPECT_EQ(record->Button0Contents, "OK");
        // An absent text, as opposed to an empty one, is expected for the second button.
        EXPECT_EQ(record->Button1Contents, std::nullopt);
        EXPECT_FALSE(record->ShowCloseBtn);
        EXPECT_FALSE(record->ShowFAQBtn);
        // The error text appears in the dialogue alone and must not be shown a second time as a
        // tip.
        EXPECT_EQ(tips, Names{});
    }
}

}  // namespace

}  // namespace purchase_respond_reactions_test
