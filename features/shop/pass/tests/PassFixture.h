#pragma once
// The time passes on the engine harness against the loopback game server: three passes in the design data
// ("gold" with the extra build slot, offered from battle; "food" and "iron" with the same order, "food" first
// in the table), a renewal window of three days, the server time on a manual clock from the begin B of the
// player's terms, and the pass commands, screens and component types registered.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/flow/tests/ScreenServerFixture.h"
#include "features/shop/pass/PassRegistration.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace pass_test {

using Json = nlohmann::ordered_json;
using fight_test::Success;
using testsupport::GameServer;

constexpr int64_t Day = 86400;
constexpr int64_t B = 1'800'000'000;  // the begin of the player's terms
constexpr int64_t ReminderCd = 3 * Day;

// Every pass's rewards come once a day.
inline Json PassRow(const std::string& id, const std::string& bonus, int32_t value, int32_t order) {
    Json row = testsupport::PlayerDesignData::PassRow(id, bonus, value);
    row["order"] = order;
    row["ad_popup"] = "Wharf/Prefabs/PassAd_" + id;
    row["expire_popup"] = "Wharf/Prefabs/PassExpire_" + id;
    row["city_pet_prefab"] = "City/Pets/" + id;
    return row;
}

inline Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
inline Json Ref(const std::string& path) { return {{"ref", path}}; }
inline Json Component(const std::string& type, Json fields = Json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}
// Labels take no taps, so a tap reaches the button it aims at.
inline Json Label(const std::string& name) {
    return Node(name, Json::array({Component("engine::Text", {{"raycastTarget", false}})}));
}
inline Json Countdown(const std::string& name) {
    return Node(name, {Component("engine::Text", {{"raycastTarget", false}}), Component("ShowTimeText")});
}
// Each button stands apart from the others, on a grid of 100 by 100 cells.
inline Json ButtonNode(const std::string& name) {
    static int placed = 0;
    const int n = placed++ % 54;
    Json node = Node(name, {Component("engine::Image"), Component("engine::Button")});
    node["rect"]["sizeDelta"] = {80, 80};
    node["rect"]["anchoredPosition"] = {-450 + 100 * (n % 9), -850 + 100 * (n / 9)};
    return node;
}
inline std::string Template(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }

class PassFixture : public fight_test::ScreenServerFixture {
protected:
    void SetUp() override {
        SetUpScreens(B);
        data.Add("Pass", PassRow("gold", "p-extra_build_slot", 1, 2));
        data.Add("Pass", PassRow("food", "p-max_food", 50, 1));
        data.Add("Pass", PassRow("iron", "p-max_iron", 5, 1));
        data.Add("ChannelSetting",
                 Json{{"id", "0"},
                      {"name", "channel"},
                      {"rare_pass", "gold"},
                      {"basic_pass", {{"basic_card_list", Json::array()}, {"expire_reminder_cd", ReminderCd}}}});
        RegisterPassCommands();
        RegisterPassScreens();
    }

    // The player at now holding the passes of the object {id: {"begin_time", "end_time", ...}}, initialised as
    // the load does (a record for every pass of the table, the running ones active).
    std::shared_ptr<UserData> Hold(const Json& passes, int64_t now) {
        SetNow(now);
        Json records = Json::object();
        for (auto it = passes.begin(); it != passes.end(); ++it) {
            records[it.key()] = it.value();
            records[it.key()]["id"] = it.key();
        }
        Player(R"("extra_build_slot": 0, "channel_gem": {"free": 0, "google": 0}, "passes": )" + records.dump(), now);
        user->InitPass();
        return user;
    }
    PassData& Pass(const std::string& id) { return **user->Passes->get(id); }
    size_t RequestCount(const std::string& name) const {
        size_t count = 0;
        for (const auto& request : server.Requests()) count += request.name == name;
        return count;
    }
    // The server's requests are a copy: the last of the name is kept by value.
    std::optional<GameServer::Request> LastRequest(const std::string& name) const {
        std::optional<GameServer::Request> last;
        for (const auto& request : server.Requests())
            if (request.name == name) last = request;
        return last;
    }
    static bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }
    void TapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*node));
    }
};

}  // namespace pass_test
