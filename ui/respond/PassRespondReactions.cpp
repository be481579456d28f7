/*
 * Fills the routing tables for the passes, the toad package and the sign-in, login and online
 * rewards. Each success row names a command, a reaction to its local check and a reaction to its
 * reply, with an empty one where a phase needs nothing. Small factories build the common shapes,
 * such as rewards plus event plus mask, while the irregular replies have their own functions.
 * Results reach the screens through the static events of ViewRespondListener, and the common mask
 * raised by a screen is taken down here.
 */
#include "ui/respond/PassRespondReactions.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "gamedata/rules/Yield.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using RespondRows::HideCommonMask;
using RespondRows::ShowRewards;

using RespondRows::Raise;

using V = ViewRespondListener;
using Json = nlohmann::ordered_json;


// A reply that names an event to raise and hides the mask.
RespondReaction RaiseAndHide(const Event<>& event) {
    // The event is captured by reference and used when the reaction runs, long after registration.
    // Pass only events with static lifetime.
    return [&event](const std::any&) {
        Raise(event);
        HideCommonMask();
    };
}

// A reward reply: the rewards and the event when the data is a T. withMask hides the common mask on every
// reply, with or without rewards, since the screen raised it before sending and waits for it to go.
template <class T>
RespondReaction Rewards(const Event<>& event, bool withMask) {
    // Also holds the event by reference, so the same lifetime rule applies; withMask is copied.
    return [&event, withMask](const std::any& argument) {
        // A reply without a T shows nothing and raises nothing, so subscribers can take the event
        // as a sign that rewards arrived.
        if (std::shared_ptr<T> rewards = RespondArgs::Record<T>(argument)) {
            ShowRewards(rewards);
            Raise(event);
        }
        if (withMask) HideCommonMask();
    };
}

// Reads the rewards out of a JSON object reply and refreshes the pass screens.
void CollectPassReward(const std::any& argument) {
    const std::shared_ptr<Json> reply = RespondArgs::Record<Json>(argument);
    if (!reply || !reply->is_object()) return;
    const auto member = reply->find("yield_result");
    if (member == reply->end()) return;
    HideCommonMask();
    try {
        // A text member already is the JSON of the rewards and is taken as it is; dump would wrap
        // it in quotes and escape it. An array member is serialised first, so the text "[]" and
        // the array [] both reach YieldResult as [].
        ShowRewards(std::make_shared<YieldResult>(member->is_string() ? member->get<std::string>() : member->dump()));
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("collect_pass_reward: the rewards are unreadable: ") + error.what());
    }
    // Outside the try block on purpose: rewards that cannot be read are logged, and the pass
    // screens still refresh.
    Raise(V::PassRefreshAction);
}

}  // namespace

void PassRespondReactions::GetToadRewardFail(const std::any& code) {
    HideCommonMask();
    // The text key is built from the code: 7 looks up "error_7", and an argument without a code
    // looks up "error_0".
    ViewHelper::ShowPreloadErrorDialogue(
        I18N::GetString("ui_title"), I18N::GetString("error_" + std::to_string(RespondArgs::Code(code).value_or(0))),
        "OK", std::nullopt, false, nullptr, nullptr, false);
}

void RegisterPassRespondRoutes() {
    using S = SuccessReaction;
    // The second parameter is the local check's reaction, the third the reply's. Swapping them
    // compiles but runs the reaction in the wrong phase.
    auto add = [](std::string name, SuccessReaction local, SuccessReaction reply) {
        RespondRoutes::AddSuccess({std::move(name), std::move(local), std::move(reply)});
    };
    // A failure row without a reaction. It still claims the name, so the failure does not take the
    // common handling that unrouted names get.
    auto silent = [](std::string name) { RespondRoutes::AddFailure({std::move(name), FailureKinds::Any, nullptr}); };

    // ---- Battle pass.
    silent("create_battle_pass");
    add("buy_battle_pass_level", {}, S::Post([](const std::any&) {
            HideCommonMask();
            Raise(V::GainBattlePassLevelEventSuccess);
        }));
    add("claim_battle_pass_reward", {}, S::Post(Rewards<YieldResult>(V::CollectBattlePassRewardSuccess, true)));
    add("claim_battle_pass_task_reward", {}, S::Post(RaiseAndHide(V::CollectBattlePassTaskEventSuccess)));
    add("refresh_battle_pass_task", {}, S::Post(RaiseAndHide(V::RefreshBattlePassTaskEventSuccess)));
    // A push reacts in its local check, hence the empty reply slot.
    add("push_battle_pass_task_progress", S::Post([](const std::any&) { Raise(V::PushTaskEventSuccess); }), {});

    // ---- City pass.
    add("collect_pass_reward", {}, S::Post(&CollectPassReward));
    auto passChanged = [](const std::any&) { Raise(V::PassRefreshAction); };
    // Both phases raise the same refresh inside the dispatch, so one command can raise it twice;
    // subscribers must tolerate the repeat.
    add("pass_change", S::Now(passChanged), S::Now(passChanged));
    add("check_pass_hint", {},
        S::Now(
            [](const std::any& argument) {
                using Hint = std::pair<std::string, bool>;
                if (std::shared_ptr<Hint> hint = RespondArgs::Record<Hint>(argument))
                    ForcePopUpManager::PassNoticePopup(hint->first, hint->second);
            },
            true));
    silent("check_pass_hint");

    // ---- Toad package.
    add("create_toad_package", {}, S::Post([](const std::any&) {
            // The player state is looked up when the reaction runs, not at registration, when
            // there may be none yet.
            if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
                user->CheckToad(UserDataUpdateManager::Time);
        }));
    silent("create_toad_package");
    add("refresh_toad_package", {}, S::Post([](const std::any&) {
            Raise(V::ToadRefreshAction);
            StartupHooks::CustomEventDataLog("toad_bar_show", std::nullopt);
        }));
    silent("refresh_toad_package");
    add("clear_toad_package", {}, S::Post([](const std::any&) {
            HideCommonMask();
            Raise(V::ToadRefreshAction);
        }));
    silent("clear_toad_package");
    add("claim_toad_rewards", {},
        S::Post(
            [](const std::any& argument) {
                // The mask goes before the rewards are shown. The failure row below removes it on
                // the other path.
                HideCommonMask();
                ShowRewards(RespondArgs::Record<Yield>(argument));
                Raise(V::ToadRefreshAction);
            },
            true));
    RespondRoutes::AddFailure({"claim_toad_rewards", FailureKinds::Any, &PassRespondReactions::GetToadRewardFail});

    // ---- Sign-in, login and online rewards.
    silent("create_daily_bonus");
    add("claim_daily_bonus_reward", {}, S::Post(Rewards<YieldResult>(V::CollectSignRewardSuccess, true)));
    add("refresh_daily_bonus", {}, S::Post(RaiseAndHide(V::RefreshSignEventSuccess)));
    // The reward types differ by command: a Yield here, a YieldResult in the neighbouring rows. No
    // mask is touched in this row or the next.
    add("get_login_reward", {}, S::Post(Rewards<Yield>(V::LoginRewardSuccessEvent, false)));
    add("claim_online_reward", {}, S::Post(Rewards<YieldResult>(V::ClaimOnlineRewardSuccess, false)));
    add("show_online_treasure", {}, S::Post([](const std::any& argument) {
            // The data serves only as a type check; the event carries none of it.
            if (RespondArgs::Record<OnlineTreasureData>(argument)) Raise(V::ShowOnlineTreasureSuccess);
        }));
}
