/*
 * Plays the lucky draw commands on plates held in memory, one for each draw id. The handlers share
 * one state through a shared pointer and lock it while they read or change it. A draw fills cells
 * and may add a rare record, a refresh empties the cells, and each reply that shows a plate builds
 * its JSON from the stored counters and cells. The state is keyed by draw id alone, so players
 * asking for the same draw share its plate.
 */
#include "testsupport/LuckyDrawAnswers.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/records/events/GdsJackPot.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// One draw's state as the server keeps it.
struct Plate {
    // The cells won since the last refresh; the counters below outlive a refresh.
    std::set<int32_t> won;
    int32_t selfRefreshes = 0;
    int32_t gemRefreshes = 0;
    int32_t singles = 0;
    int32_t tens = 0;
};

struct Plates {
    // Guards both the plates and the rare records. A Plate reference taken from the map is used
    // only while this is held.
    std::mutex lock;
    std::map<std::string, Plate> byDraw;
    // The rare prizes drawn on this server, newest first, before the sample's two of other players.
    std::vector<Json> rareRecords;
};

// A missing parameter, or one that is not text, reads as empty text instead of throwing.
std::string Text(const GameServer::Request& request, const char* key) {
    const auto it = request.parameters.find(key);
    return it != request.parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Cells 0 and 1 won become {"0": true, "1": true} in "gain_items". The caller holds the lock,
// since the plate is shared.
Json StateOf(const std::string& id, const Plate& plate) {
    Json gained = Json::object();
    for (int32_t cell : plate.won) gained[std::to_string(cell)] = true;
    Json times = Json::object();
    // A kind of draw not made yet has no key in "draw_times", so a new plate sends an empty
    // object.
    if (plate.singles > 0) times["1"] = plate.singles;
    if (plate.tens > 0) times["10"] = plate.tens;
    return Json{{"base_id", id},
                {"bot_id", LuckyDrawAnswers::JackPotId},
                {"is_refresh", false},
                {"last_refresh_time", 0},
                {"gain_items", gained},
                {"self_refresh_times", plate.selfRefreshes},
                {"use_gem_self_refresh_times", plate.gemRefreshes},
                {"system_refresh_times", 0},
                {"lucky_times", 0},
                {"lucky_discount", 100},
                {"lucky_ten_discount", 100},
                {"lucky_ten_times", 0},
                {"draw_times", times}};
}

// The item name and the count suit the two sample records; a draw's own record overwrites both.
Json RareRecord(const std::string& nickname, int64_t time) {
    return Json{{"time", time},
                {"nickname", nickname},
                {"display_name", "item_lucky_ticket_name"},
                {"count", 5},
                {"is_rare", true}};
}

}  // namespace

void LuckyDrawAnswers::Serve(GameServer& server) {
    // The handlers own the state together, so it lives on after Serve returns.
    auto plates = std::make_shared<Plates>();
    server.Reply("show_event_draw", [plates](const GameServer::Request& r) {
        const std::string id = Text(r, "id");
        std::lock_guard guard(plates->lock);
        Json records(plates->rareRecords);
        for (const Json& sample : {RareRecord("Aster", 1735689600), RareRecord("Birch", 1735693200)})
            records.push_back(sample);
        // Asking for a draw id not seen before makes its empty plate.
        return Json{{"event_draw", StateOf(id, plates->byDraw[id])},
                    {"records", std::move(records)},
                    {"next_refresh_time", 0},
                    {"remain_charge_times", 0}};
    });
    // A draw that wins one of the plate's key cells is a rare prize: the server records it and pushes the
    // record to every open connection after the reply, as it does another player's.
    server.Reply("draw", [plates, &server](const GameServer::Request& r) {
        const std::string id = Text(r, "draw_id");
        // Only 10 is a ten-fold draw; any other value is played and counted as a single one.
        const auto times = r.parameters.value("times", 1);
        // Without the plate's design in the loaded tables no cell counts as a key cell, and the
        // draw goes on without rare records.
        const GdsJackPot* plateDesign = OptionalRecord(GdsManager::IdJackPotDictionary, JackPotId);
        std::lock_guard guard(plates->lock);
        Plate& plate = plates->byDraw[id];
        (times == 10 ? plate.tens : plate.singles) += 1;
        Json indexes = Json::array();
        Json yield = Json::array();
        // Stops at the end of the plate or at the number of prizes asked for, whichever comes
        // first. With cells 0 to 2 won, a ten-fold draw wins cells 3 to 7, five prizes, and adds
        // one to the ten-fold count.
        for (int32_t cell = 0; cell < Cells && static_cast<int32_t>(indexes.size()) < (times == 10 ? 10 : 1); ++cell)
            if (plate.won.insert(cell).second) {
                indexes.push_back(cell);
                yield.push_back(Json::array({"u", Json::array({"p-food", PrizeFood})}));
                if (plateDesign &&
                    std::ranges::find(plateDesign->KeyItemIndex, cell) != plateDesign->KeyItemIndex.end()) {
                    Json record = RareRecord(RequestPlayer(r), RequestNumber(r, "time"));
                    record["display_name"] = "attr_food";
                    record["count"] = PrizeFood;
                    // The list takes a copy here, before the record is moved into the push below.
                    plates->rareRecords.insert(plates->rareRecords.begin(), record);
                    server.Push("push_event_draw_record", Json{{"event_draw_record", std::move(record)}});
                }
            }
        return Json{{"yield_result", yield}, {"heroes", nullptr},  {"troops", nullptr},
                    {"equipments", nullptr}, {"indexes", indexes}, {"event_draw", StateOf(id, plate)}};
    });
    server.Reply("refresh_event_draw", [plates](const GameServer::Request& r) {
        const std::string id = Text(r, "draw_id");
        std::lock_guard guard(plates->lock);
        Plate& plate = plates->byDraw[id];
        // Only the cells are cleared, so the next draw starts again at cell 0 while the draw
        // counts go on.
        plate.won.clear();
        if (r.parameters.value("is_self", false)) {
            ++plate.selfRefreshes;
            // A manual refresh without an item counts as a gem refresh as well; one paid with an
            // item raises only the first counter.
            if (!r.parameters.value("use_item", false)) ++plate.gemRefreshes;
        }
        return Json{{"event_draw", StateOf(id, plate)}};
    });
}

}  // namespace testsupport
