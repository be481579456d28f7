/*
 * Routes the replies and failures of store purchases, offers, funds, gem deals and shops. A
 * purchase reply is parsed into rewards and charge information, the item type selects the event to
 * raise, and the rewards are then shown at once or handed to the force pop-up manager. Offer
 * replies use the same reward readers, but log unreadable rewards and carry on.
 * RegisterPurchaseRespondRoutes ties these functions to the wire names; most reactions wait for a
 * later point of the frame, and those marked atOnce run inside the failure itself.
 */
#include "ui/respond/PurchaseRespondReactions.h"

#include <exception>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/NumberParse.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/messenger/NewMessenger.h"
#include "foundation/messenger/NewMessengerManager.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/PlatformAsync.h"
#include "net/records/ChargeInfo.h"
#include "platform/engine/Log.h"
#include "player/records/OfferRecords.h"
#include "ui/dialogues/ChargeMaskView.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/framework/UiManager.h"
#include "ui/params/SharePackRewardIps.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiHelpShift.h"

namespace {

using RespondRows::ErrorText;
using RespondRows::HideCommonMask;
using RespondRows::ShowRewards;
using RespondRows::Tip;
using RespondRows::Text;
using RespondRows::Raise;

using V = ViewRespondListener;
using Json = nlohmann::ordered_json;



// A screen opened through the UI manager with its parameter.
void OpenScreen(const std::string& name, std::any param) {
    // The parameter travels in a std::any, which is read back by exact type, so callers must wrap
    // precisely the pointer type that the screen expects.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(name, param);
    else
        engine::Log::Error("PurchaseRespondReactions: no UI manager; " + name + " is not opened");
}

// The JSON object the change information holds; null for anything else.
std::shared_ptr<Json> Object(const std::any& argument) {
    std::shared_ptr<Json> json = RespondArgs::Record<Json>(argument);
    return json && json->is_object() ? json : nullptr;
}
// The failure code of an argument; an argument without a code counts as 0.
int32_t Code(const std::any& argument) { return RespondArgs::Code(argument).value_or(0); }

// The rewards of a reply object's member "yield_result": the JSON text of the rewards, or the array itself.
// Throws for a missing or unreadable member.
std::shared_ptr<YieldResult> ReadYieldResult(const Json& holder) {
    // Checked on its own for a clear message: find on a JSON value that is no object simply
    // returns end and would be reported as a missing member.
    if (!holder.is_object()) throw std::invalid_argument("the reward holder is no object");
    const auto it = holder.find("yield_result");
    if (it == holder.end()) throw std::invalid_argument("\"yield_result\" is missing");
    // A text is used unquoted as it stands, while an array has to be serialised. The text "[]" and
    // the array [] therefore give the same input, and null, a number or an object is refused
    // below.
    if (it->is_string()) return std::make_shared<YieldResult>(it->get_ref<const std::string&>());
    if (it->is_array()) return std::make_shared<YieldResult>(it->dump());
    throw std::invalid_argument("\"yield_result\" is neither a text nor an array");
}

// The rewards an offer reply names under "yield": their own JSON form (the array or its text) or an object
// holding it under "yield_result". Throws for anything else.
std::shared_ptr<YieldResult> ReadRewards(const Json& entry) {
    // The direct forms are tried first. An object such as {"yield_result": []} goes on to
    // ReadYieldResult, which also throws for a number or null.
    if (entry.is_string()) return std::make_shared<YieldResult>(entry.get_ref<const std::string&>());
    if (entry.is_array()) return std::make_shared<YieldResult>(entry.dump());
    return ReadYieldResult(entry);
}

// The well-formed parts of a purchase reply object.
struct Purchase {
    // Never null in a Purchase that ReadPurchase returns.
    std::shared_ptr<YieldResult> Rewards;
    ChargeInfo Charge;
};
// Reads both parts or nothing: if the charge information is missing, rewards that were already
// read are discarded too. The exceptions of the helpers and of the JSON library end here, so the
// caller only has to test the optional.
std::optional<Purchase> ReadPurchase(const Json& reply) {
    Purchase purchase;
    try {
        const auto yield = reply.find("yield");
        if (yield == reply.end()) throw std::invalid_argument("\"yield\" is missing");
        purchase.Rewards = ReadYieldResult(*yield);
        const auto charge = reply.find("charge_info");
        if (charge == reply.end()) throw std::invalid_argument("\"charge_info\" is missing");
        record_json::ReadChecked(*charge, purchase.Charge);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("PlatformChargeSuccess: the purchase reply is unreadable, its rewards are "
                                       "not shown: ") +
                           error.what());
        return std::nullopt;
    }
    return purchase;
}

// The rows that take a reward yield of the given family and do things with it.
template <class T, class F>
RespondReaction WhenRecord(F reaction) {
    // The returned lambda is not mutable, so the reaction is called as const and cannot change its
    // own captures. Data that is no T is dropped silently.
    return [reaction = std::move(reaction)](const std::any& argument) {
        if (std::shared_ptr<T> record = RespondArgs::Record<T>(argument)) reaction(record);
    };
}

}  // namespace

void PurchaseRespondReactions::PlatformChargeSuccess(const std::any& changeInfo) {
    // Raised before the reply is parsed, so subscribers hear of every successful charge, including
    // one whose contents turn out unreadable.
    Raise(V::PlatformChargeSuccessEvent);
    const std::shared_ptr<Json> reply = Object(changeInfo);
    if (!reply) return;
    std::optional<Purchase> purchase = ReadPurchase(*reply);
    // Nothing below can work without the charge information: no item event, no rewards and no
    // trigger broadcast.
    if (!purchase) return;
    // Converted to the base pointer once, since the package and battle pass branches and the
    // general display all work with a Yield.
    const std::shared_ptr<Yield> rewards = purchase->Rewards;
    const ChargeInfo& charge = purchase->Charge;
    // Each case raises the event of its own product line. The one-time package and the battle pass
    // also pass the rewards on, which is why the display after the switch leaves those two out.
    switch (charge.ChargeItemType) {
        case ChargeItemType::OneTimePackage:
            Raise(V::OtpBuySuccessEvent);
            // Shows the rewards itself, either in the share package's own screen or in the general
            // display.
            OtpChargeSuccess(charge.ChargeItemId, rewards);
            break;
        case ChargeItemType::Pass:
            Raise(V::PassRefreshAction);
            break;
        case ChargeItemType::Toad:
            Raise(V::ToadRefreshAction);
            break;
        case ChargeItemType::Fund:
            Raise(V::FundChargeSuccessEvent, charge.ChargeItemId);
            break;
        case ChargeItemType::ChoicePackage:
            Raise(V::ChoicePackageOptionSuccess, charge.ChargeItemId);
            break;
        case ChargeItemType::CyclePackage:
            Raise(V::CyclePackageCharge);
            break;
        case ChargeItemType::BattlePass:
            Raise(V::GetHighBattlePassSuccess, rewards);
            break;
        // Other item types have no event of their own; their rewards and the trigger broadcast
        // still follow.
        default:
            break;
    }
    // Once the game has been entered the rewards can be shown directly. Before that they are left
    // with the force pop-up manager.
    if (AnyDataChangeListener::EnterGameBefore) {
        // A one-time package and the paid battle pass line showed their rewards above.
        if (charge.ChargeItemType != ChargeItemType::OneTimePackage &&
            charge.ChargeItemType != ChargeItemType::BattlePass)
            ShowRewards(rewards);
    } else {
        ForcePopUpManager::ChargePopup(*purchase->Rewards);
    }
    // Comes last, after the item's event and the display of the rewards.
    NewMessenger::Broadcast(TriggerEventType::Charge, ChargeTriggerEventItem(std::optional<std::string>(charge.SkuId)));
}

void PurchaseRespondReactions::OtpChargeSuccess(const std::string& packageId, const std::shared_ptr<Yield>& rewards) {
    const std::shared_ptr<GdsOneTimePackage>* record = GdsManager::IdOneTimePackageDictionary.get(packageId);
    // Two ways to miss: the dictionary has no entry, or the entry holds a null pointer. Either way
    // the purchase has been made, so the rewards are still shown.
    if (!record || !*record) {
        engine::Log::Error("OtpChargeSuccess: no one-time package " + packageId + "; its rewards show as a purchase's");
        ShowRewards(rewards);
        return;
    }
    // A share package opens its own pop-up, which needs the package id besides the rewards. The
    // early return keeps the general display from showing them a second time.
    if ((*record)->PackageType == PackageType::SharePackage) {
        // Shadows the design record of the same name; inside this block the name means the screen
        // parameter.
        auto record = std::make_shared<SharePackRewardIps>();
        record->Reward = rewards;
        record->PackageId = packageId;
        // Wrapped as a pointer to the UiViewParam base, because std::any remembers the exact type
        // it was given and a SharePackRewardIps pointer would not be found under the base type.
        OpenScreen("SharePackRewardPopupView", std::shared_ptr<UiViewParam>(std::move(record)));
        return;
    }
    ShowRewards(rewards);
}

void PurchaseRespondReactions::PlatformChargeFail(const std::any& code) {
    // The event goes out before the dialogue opens, so screens that wait for the purchase can
    // react first. The code is formatted into the message, and the dialogue is given CallHelpShift
    // as its action.
    Raise(V::ChargeFailEvent);
    ViewHelper::ShowCommonDialogue(I18N::GetString("common_dialogue_title"),
                                   I18N::GetString("ui_purchase_failed_info", {Code(code)}),
                                   I18N::GetString("ui_contact_us"), std::nullopt, true, &CallHelpShift);
}

void PurchaseRespondReactions::CallHelpShift() {
    Json context = UiHelpShift::GetContext(std::string(), std::string());
    // Index access adds the member or overwrites the one that the context already has, so it is
    // set in either case before the object is serialised.
    context["text"] = "";
    PlatformAsync::CallNative(SupportConversationMethod, context.dump());
}

void PurchaseRespondReactions::OpenOneTimePackage(const std::string& packageId) {
    // In this state the opening has no effect at all: no event, no change of triggers and no
    // broadcast.
    if (V::InAuto) return;
    Raise(V::CreateOtpEvent, packageId);
    // A package the design table lacks has no triggers to swap; the opening is still announced.
    try {
        // Swaps the trigger that waits to create the package for the one that handles its pop-up.
        // If the removal throws, the new handler is not added.
        NewMessengerManager::RemoveCreateOneTimePackageHandler(packageId);
        NewMessengerManager::AddOtpPopupHandler(packageId);
    } catch (const std::exception& error) {
        engine::Log::Error("OpenOneTimePackage: the triggers of package " + packageId +
                           " stay as they are: " + error.what());
    }
    // Sent after the swap, so the handlers registered above are already in place when this trigger
    // is heard.
    NewMessenger::Broadcast(TriggerEventType::OpenOtp,
                            OpenOneTimePackageTriggerEventItem(std::optional<std::string>(packageId)));
}

void RegisterPurchaseRespondRoutes() {
    using S = SuccessReaction;
    // The second parameter reacts to the local check, the third to the reply; pushes below fill
    // the second and leave the third empty.
    auto add = [](std::string name, SuccessReaction local, SuccessReaction reply) {
        RespondRoutes::AddSuccess({std::move(name), std::move(local), std::move(reply)});
    };
    // With atOnce the reaction runs inside the failure; otherwise it waits for the end of the
    // frame. A null reaction still claims the name and so keeps the failure away from the common
    // handling.
    auto fail = [](std::string name, FailureKinds kinds, RespondReaction reaction, bool atOnce = false) {
        RespondRoutes::AddFailure({std::move(name), kinds, std::move(reaction), atOnce});
    };

    // ---- Store purchases and offers.
    add("google_charge", {}, S::Post(&PurchaseRespondReactions::PlatformChargeSuccess, true));
    fail("google_charge", FailureKinds::ServerOnly, &PurchaseRespondReactions::PlatformChargeFail);
    // Shares the purchase reaction, so this reply needs the same "yield" and "charge_info" members
    // as a paid one.
    add("claim_free_sku", {}, S::Post(&PurchaseRespondReactions::PlatformChargeSuccess, true));
    fail("claim_free_sku", FailureKinds::ServerOnly, [](const std::any& code) {
        // The same event as a failed purchase, but with a short tip instead of the dialogue that
        // offers contact.
        Raise(V::ChargeFailEvent);
        Tip(I18N::GetString("ui_purchase_failed_info", {Code(code)}));
    });

    add("check_package_status", {},
        S::Post(
            [](const std::any& info) {
                // The waiting mask is closed before the event, so a screen opened by a subscriber
                // is not covered by it.
                ViewHelper::ShowUi("WaitingMask", false);
                Raise(V::OneTimePackageChargeSuccessEvent, Text(info));
            },
            true));
    // The package id is read when the failure arrives; the rest waits for the frame's end like the others.
    fail(
        "check_package_status", FailureKinds::Any,
        [](const std::any& code) {
            // The hook may be unset, in which case the event below carries an empty id. Reading it
            // now matters because the package being checked could change before the frame ends.
            std::string packageId =
                RespondFeatureHooks::OtpChargeCheckPackageId ? RespondFeatureHooks::OtpChargeCheckPackageId() : "";
            // The id is moved into the closure, while the code travels as the action's argument;
            // the inner parameter hides the outer one of the same name.
            MainThreadDelegateAction::PushLateUpdateAction(
                [packageId = std::move(packageId)](const std::any& code) {
                    // Looked up when the action runs, since the view may have closed between the
                    // failure and the end of the frame.
                    if (ChargeMaskView* mask = ChargeMaskView::Instance.Get()) mask->CloseWaitPanel();
                    ViewHelper::ShowUi("WaitingMask", false);
                    Tip(ErrorText(Code(code)));
                    Raise(V::OneTimePackageChargeFailEvent, packageId);
                },
                code);
        },
        true);

    // Shared by two rows: the reply of "check_show_otp" and the local check of
    // "push_one_time_package". Both carry the package id as text.
    auto opened = [](const std::any& info) { PurchaseRespondReactions::OpenOneTimePackage(Text(info)); };
    add("check_show_otp", {}, S::Post(opened));
    fail("check_show_otp", FailureKinds::Any, nullptr);
    add("push_one_time_package", S::Post(opened, true), {});
    fail("check_otp_popup", FailureKinds::Any, nullptr);
    add("otp_popup_mark",
        S::Post([](const std::any& info) { ForcePopUpManager::CheckOneTimePackageRequirements(Text(info)); }, true),
        {});
    // Sell-out and expiry are handled in the local check and only pass the package id on to the
    // subscribers.
    add("otp_sell_out", S::Post([](const std::any& info) { Raise(V::PackageSellOutEvent, Text(info)); }), {});
    add("otp_expire", S::Post([](const std::any& info) { Raise(V::PackageExpireEvent, Text(info)); }), {});
    add("buy_otp_item", {},
        S::Post(
            [](const std::any& info) {
                const std::shared_ptr<Json> reply = Object(info);
                // Only an object counts as a reply; anything else shows no rewards and raises no
                // purchase event.
                if (!reply) return;
                // The rewards are optional here, unlike in a store purchase: a missing or
                // unreadable "yield" still leads to the event below.
                if (const auto yield = reply->find("yield"); yield != reply->end()) {
                    try {
                        ShowRewards(ReadRewards(*yield));
                    } catch (const std::exception& error) {
                        engine::Log::Error(std::string("buy_otp_item: the rewards are "
                                                       "unreadable: ") +
                                           error.what());
                    }
                }
                Raise(V::OtpBuySuccessEvent);
            },
            true));

    add("check_show_choice_package", {},
        S::Post([](const std::any& info) { Raise(V::ChoiceOpenSuccess, Text(info)); }, true));
    add("check_choice_package_status", {},
        S::Post(
            [](const std::any& info) {
                HideCommonMask();
                Raise(V::ChoicePackageCheckSuccess, Text(info));
            },
            true));
    // The counterpart of the success row: the mask has to go on either outcome, or the screen
    // would stay blocked.
    fail("check_choice_package_status", FailureKinds::Any, [](const std::any&) { HideCommonMask(); });
    add("claim_choice_package_rewards", {},
        S::Post(
            [](const std::any& info) {
                const std::shared_ptr<Json> reply = Object(info);
                if (!reply) return;
                HideCommonMask();
                const auto id = reply->find("package_id");
                std::string packageId;
                // The id may arrive as text or as a number: "1203" and 1203 both become 1203.
                // Calling dump on the text would keep its quotes, and no lookup by id would match.
                // A missing member leaves the id empty.
                if (id != reply->end()) packageId = id->is_string() ? id->get<std::string>() : id->dump();
                // Raised before the rewards are read, so unreadable rewards cannot keep the
                // package screen from updating.
                Raise(V::ChoicePackageOptionSuccess, packageId);
                if (const auto yield = reply->find("yield"); yield != reply->end()) {
                    try {
                        ShowRewards(ReadRewards(*yield));
                    } catch (const std::exception& error) {
                        engine::Log::Error(std::string("claim_choice_package_rewards: the rewards are unreadable: ") +
                                           error.what());
                    }
                }
            },
            true));
    // Handles failures of the claim: the mask goes first, then the tip shows the text that belongs
    // to the code.
    fail("claim_choice_package_rewards", FailureKinds::Any, [](const std::any& code) {
        HideCommonMask();
        Tip(ErrorText(Code(code)));
    });
    // Drops the mask before the event, and the failure row below drops it as well, so both
    // outcomes release the screen.
    add("check_cycle_package", {}, S::Post([](const std::any& info) {
            HideCommonMask();
            Raise(V::CyclePackageCheckSuccess, Text(info));
        }));
    fail("check_cycle_package", FailureKinds::Any, [](const std::any&) { HideCommonMask(); });

    // ---- Funds and gem deals.
    add("check_fund_status", {},
        S::Post([](const std::any& info) { Raise(V::FundCheckSuccessEvent, Text(info)); }, true));
    fail("check_fund_status", FailureKinds::Any, [](const std::any&) { HideCommonMask(); });
    // Hides the mask, shows the rewards and then refreshes, all only for a reply that holds a
    // YieldResult.
    add("collect_fund", {}, S::Post(WhenRecord<YieldResult>([](const std::shared_ptr<YieldResult>& rewards) {
            HideCommonMask();
            ShowRewards(rewards);
            Raise(V::GetFundTaskRewardEvent);
        })));
    fail(
        "collect_fund", FailureKinds::ServerOnly,
        [](const std::any&) {
            HideCommonMask();
            // The same event as on success, so fund screens refresh after a refused claim too.
            // Subscribers must not read it as proof that rewards were given.
            Raise(V::GetFundTaskRewardEvent);
        },
        true);
    add("get_fund_purchase_count", {}, S::Post([](const std::any& info) {
            const std::string text = Text(info);
            // The count arrives as text: "120" raises the event with 120, while "abc" is logged
            // and raises nothing, which leaves the screen's number as it was.
            if (std::optional<int32_t> count = base::TryParseInt32(text))
                Raise(V::GetCurrentPeopleNumEvent, *count);
            else
                engine::Log::Error("get_fund_purchase_count: the count \"" + text + "\" is no integer");
        }));
    // Follows the order of "collect_fund" but raises an event of its own, so the two kinds of fund
    // screen refresh separately.
    add("collect_kingdom_fund_reward", {},
        S::Post(WhenRecord<YieldResult>([](const std::shared_ptr<YieldResult>& rewards) {
            HideCommonMask();
            ShowRewards(rewards);
            Raise(V::CollectKingdomFundRewardSuccessEvent);
        })));
    add("buy_gem_deal", {}, S::Post(WhenRecord<YieldResult>([](const std::shared_ptr<YieldResult>& rewards) {
            // No mask is involved in this row; the rewards are shown before the event tells the
            // deal screen to update.
            ShowRewards(rewards);
            Raise(V::BuyGemDealSuccessEvent);
        })));
    // Hands the plain code to the subscribers and shows no text itself; a missing code arrives as
    // 0.
    fail("buy_gem_deal", FailureKinds::ServerOnly,
         [](const std::any& code) { Raise(V::BuyGemDealFailEvent, Code(code)); });

    // ---- Shops and reward pushes.
    add("buy_shop_item", S::Post(WhenRecord<Yield>(&ShowRewards), true), {});
    add("exchange_item", {}, S::Post([](const std::any& info) {
            // The event receives the reply object itself, not parsed rewards, so its subscribers
            // have to read the members they need.
            if (const std::shared_ptr<Json> reply = Object(info)) Raise(V::ExchangeShopEventSuccess, *reply);
        }));
    // Its own reaction and the common handling, which runs inside the failure as it does for unrouted names.
    fail(
        "exchange_item", FailureKinds::Any,
        [](const std::any& code) {
            // Only the mask waits for the end of the frame. The common handling below runs
            // immediately, which is why the row is registered with atOnce.
            MainThreadDelegateAction::PushLateUpdateAction([](const std::any&) { HideCommonMask(); }, std::any());
            V::CommonErrorProcess("exchange_item", V::Kind::Server, Code(code));
        },
        true);
    add("refresh_exchange_shop", {},
        S::Post(WhenRecord<ExchangeShopData>(
            [](const std::shared_ptr<ExchangeShopData>& shop) { Raise(V::ExchangeShopRefreshEventSuccess, shop); })));
    // Subscribers get the finished error text here, not the code, and can display it directly.
    fail("refresh_exchange_shop", FailureKinds::Any,
         [](const std::any& code) { Raise(V::ExchangeShopRefreshEventFail, ErrorText(Code(code))); });
    // Straight to the receive pop-up, so a yield of gem points alone shows too.
    auto receive =
        WhenRecord<Yield>([](const std::shared_ptr<Yield>& yield) { OpenScreen("CommonReceivePopupView", yield); });
    // The same reaction serves a reply here and a local check in the next row; each row keeps its
    // own copy of it.
    add("claim_accrue_reward", {}, S::Post(receive));
    add("push_ad_prize", S::Post(receive), {});
}
