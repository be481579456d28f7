/*
 * Keeps advertisement views inside the stored player's JSON and answers watches and chest claims
 * by changing them. AddAdViews seeds the records, and the handlers registered by Serve reach them
 * through the access hook, which hands a change the player, its views and a list of grants. The
 * change either refuses or updates the counts, and its answer becomes the reply. A successful
 * watch also sends a push that carries the prize.
 */
#include "testsupport/AdsAnswers.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "features/shop/ads/AdViewSettings.h"
#include "gamedata/records/shop/GdsAccrueReward.h"
#include "testsupport/BuildingAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The first settings row of the kind named by its record key (AdKindKey); null when the table holds none.
const GdsAdViewSetting* SettingOf(const std::string& kind) {
    // World_Energy is recognised here although AdViews makes no view for it, so a request for it
    // is refused unless the stored player already holds such a view.
    for (const AdViewTypeEnum known : {AdViewTypeEnum::Ad_Tower, AdViewTypeEnum::World_Energy, AdViewTypeEnum::Watch_Tower})
        if (AdKindKey(known) == kind) return FirstAdViewSetting(known);
    return nullptr;
}

// A missing or non-integer field counts as 0, which the handlers read as no views left or an empty
// chest count.
int64_t CountAt(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

Json AdsAnswers::AdViews(int64_t serverTime) {
    constexpr int64_t day = 86400;
    Json views = Json::object();
    for (const AdViewTypeEnum kind : {AdViewTypeEnum::Ad_Tower, AdViewTypeEnum::Watch_Tower}) {
        const std::string key = AdKindKey(kind);
        if (const GdsAdViewSetting* setting = FirstAdViewSetting(kind))
            views[key] = {{"show_flag", false},
                          {"last_watch_time", 0},
                          {"next_refresh_time", serverTime + day},
                          {"remain_times", setting->AdWatchTimesPurDay},
                          {"current_box_times", 0}};
    }
    return views;
}

// Existing records win: a player with 2 views left keeps those 2 and the old refresh time.
void AdsAnswers::AddAdViews(Json& player, int64_t serverTime) {
    Json& views = player["ad_views"];
    if (!views.is_object()) views = Json::object();
    // items() refers into its object, so the new views need a named local that outlives the loop
    // moving them out.
    Json made = AdViews(serverTime);
    for (auto& [kind, view] : made.items())
        if (!views.contains(kind)) views[kind] = std::move(view);
}

void AdsAnswers::Serve(GameServer& server, ViewsAccess access, CouponPay coupon) {
    // The counter sits behind a shared pointer because an atomic cannot be copied along with the
    // handler. It starts at 0 and is incremented before use, so the first token ends in 1.
    auto tokens = std::make_shared<std::atomic<int64_t>>(0);
    server.Reply("before_watch_ad", [&server, access, coupon, tokens](const GameServer::Request& r) {
        const std::string kind = RequestText(r, "ad_type");
        const GdsAdViewSetting* setting = SettingOf(kind);
        const bool watchTower = kind == AdKindKey(AdViewTypeEnum::Watch_Tower);
        const int64_t time = RequestNumber(r, "time");
        Json prize = Json::array();
        std::string tower;
        // The change fills prize and tower by reference, so it has to run before access returns;
        // the push below reads both.
        const Json answer = access(RequestText(r, "player_id"), [&](Json& player, Json& views, Json& grants) -> Json {
            // The lookup comes first because operator[] would insert a null record for an unknown
            // kind.
            Json* view = views.contains(kind) ? &views[kind] : nullptr;
            if (!setting || !view || CountAt(*view, "remain_times") < 1) return Json{{"status", RefusedStatus}};
            prize = ResourceEntries(setting->DisplayRewards.get());
            if (watchTower) {
                // The watch tower's view collects what the tower holds, times the row's resource ratio.
                const std::optional<BuildingAnswers::TowerHoldings> held =
                    BuildingAnswers::EmptyWatchTower(player, time);
                if (!held) return Json{{"status", RefusedStatus}};
                tower = held->id;
                const int64_t ratio = setting->ResourcesRatio;
                // With 50 food held and a ratio of 3 the prize gains 150 food; a resource that
                // comes to 0 adds no entry.
                for (const auto& [resource, amount] : {std::pair{"p-food", held->food}, {"p-iron", held->iron}})
                    if (amount * ratio > 0) prize.push_back(Json::array({"u", Json::array({resource, amount * ratio})}));
            }
            (*view)["remain_times"] = CountAt(*view, "remain_times") - 1;
            (*view)["current_box_times"] = CountAt(*view, "current_box_times") + 1;
            (*view)["last_watch_time"] = time;
            // Copied before the coupon is added, so the coupon's reward appears in the push but
            // not in these grants.
            grants = prize;
            return Json{{"token", TokenPrefix + std::to_string(++*tokens)}};
        });
        // A refusal leaves here, before the coupon hook is asked and before a prize is pushed.
        if (answer.value("status", 0) != 0) return answer;
        if (coupon)
            if (std::optional<Json> paid = coupon(RequestText(r, "player_id"), RequestNumber(r, "time")))
                prize.push_back(std::move(*paid));
        // Made while replying, the push goes out after the reply.
        server.Push("push_ad_prize",
                        Json{{"yield_result", prize.dump()}, {"building_id", tower}, {"ad_view_type", kind}});
        return answer;
    });
    server.Reply("claim_ad_box", [access](const GameServer::Request& r) {
        const std::string kind = RequestText(r, "ad_type");
        const GdsAdViewSetting* setting = SettingOf(kind);
        return access(RequestText(r, "player_id"), [&](Json&, Json& views, Json& grants) -> Json {
            Json* view = views.contains(kind) ? &views[kind] : nullptr;
            // The count is later set to 0, not lowered by the requirement: at 6 counted with 5
            // required, the sixth view does not carry over to the next chest.
            if (!setting || !view || CountAt(*view, "current_box_times") < setting->BoxRewardRequiredCount)
                return Json{{"status", RefusedStatus}};
            (*view)["current_box_times"] = 0;
            grants = ResourceEntries(setting->DisplayRewards.get());
            Json reply = Paid(grants.dump());
            reply["num"] = 0;
            return reply;
        });
    });
}

}  // namespace testsupport
