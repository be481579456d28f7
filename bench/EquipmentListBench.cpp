// The five equipment list builders over a player with 1,000 pieces, as the hero list's equipment tab rebuilds
// its grid on every sort change: pieces of every part and star, in three suits and none, at mixed levels, a
// fifth of them worn and a seventh locked. The counter gives lists built per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/equipment/model/EquipmentFilterManager.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

// Times one list builder per benchmark over the same bag of pieces. EquipmentBag writes the
// designs, loads them, and then installs a player whose pieces refer to those designs by id.
// BM_EquipmentList takes the builder as a template argument, so the registrations at the end share
// one loop. The bag is rebuilt for each run, outside the timed part, and its destructor clears the
// static state.
constexpr int kPieces = 1000;

struct EquipmentBag {
    EquipmentBag() {
        data.AddEquipmentBasics();  // the 5-star suit "s1" of four pieces
        // Each suit has four 4-star pieces, one per part. The equipment rows are given no suit
        // here; membership comes from the ids collected in suit_part.
        for (const char* suit : {"7", "10"}) {
            Json members = Json::array();
            for (int part = 1; part <= 4; ++part) {
                const std::string id = std::string("suit") + suit + "_" + std::to_string(part);
                members.push_back(id);
                data.Add("Equipment", testsupport::PlayerDesignData::EquipmentRow(id, part, 4));
            }
            data.Add("EquipmentSuit", Json{{"id", suit},
                                           {"name", std::string("suit ") + suit},
                                           {"display_name", suit},
                                           {"suit_star", 4},
                                           {"suit_part", members},
                                           {"parts_effect", Json::object()}});
        }
        // These four ids are not added here, so they have to match the rows that
        // AddEquipmentBasics supplies. With 8 suit pieces and 20 plain ones the list reaches 32
        // designs.
        std::vector<std::string> designs = {"w5", "h5a", "a5", "s5"};
        for (const char* suit : {"7", "10"})
            for (int part = 1; part <= 4; ++part)
                designs.push_back(std::string("suit") + suit + "_" + std::to_string(part));
        for (int star = 1; star <= 5; ++star)
            for (int part = 1; part <= 4; ++part) {
                // Plain pieces are listed in no suit_part above, which makes them the pieces
                // without a suit.
                designs.push_back("plain" + std::to_string(star) + "_" + std::to_string(part));
                data.Add("Equipment", testsupport::PlayerDesignData::EquipmentRow(designs.back(), part, star));
            }
        data.Load();

        Json pieces = Json::object();
        for (int i = 0; i < kPieces; ++i) {
            const std::string id = "e" + std::to_string(i);
            // 11 and 32 share no factor, so 32 pieces in a row use each design once, in mixed
            // order: piece 3 takes 33 % 32 = 1, which is h5a. A new design count should stay free
            // of the factor 11, or some designs would never be used.
            Json piece{
                {"id", id}, {"base_id", designs[static_cast<size_t>(i * 11) % designs.size()]}, {"level", i % 6}};
            // i % 40 is a multiple of 5 here, so the 200 worn pieces are spread over eight hero
            // ids, h0 to h35, with 25 each.
            if (i % 5 == 0) piece["hero_id"] = "h" + std::to_string(i % 40);
            // This is independent of being worn: every 35th piece, starting with e0, is both worn
            // and locked.
            if (i % 7 == 0) piece["lock"] = true;
            pieces[id] = piece;
        }
        UserDataUpdateManager::UserDataInstance =
            UserData::GetUserDataFromJson(Json{{"id", "bench"}, {"equipments", pieces}}.dump());
    }
    // The player goes first, then the static fields, all while the design data still exists,
    // because members are destroyed after this body.
    ~EquipmentBag() {
        UserDataUpdateManager::UserDataInstance.reset();
        EquipmentFilterManager::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
    }
    testsupport::PlayerDesignData data;
};

template <std::vector<std::string> (*Build)()>
void BM_EquipmentList(benchmark::State& state) {
    EquipmentBag bag;
    size_t cells = 0;
    for (auto _ : state) {
        // The list is created and destroyed inside the loop, so the time includes freeing its
        // strings.
        std::vector<std::string> list = Build();
        cells = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["lists_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Name replaces the long name made from the template argument, and the shared prefix lets one
// filter select all the builders.
BENCHMARK_TEMPLATE(BM_EquipmentList, &EquipmentFilterManager::GetEquipmentListSortedByPower)
    ->Name("BM_EquipmentList/Power")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EquipmentList, &EquipmentFilterManager::GetEquipmentListSortedByLevel)
    ->Name("BM_EquipmentList/Level")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EquipmentList, &EquipmentFilterManager::GetEquipmentListSortedByStar)
    ->Name("BM_EquipmentList/Star")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EquipmentList, &EquipmentFilterManager::GetEquipmentListSortedByPart)
    ->Name("BM_EquipmentList/Part")
    ->Unit(benchmark::kMillisecond);
// Despite its name this builder returns a flat vector of strings like the others, as the template
// parameter requires.
BENCHMARK_TEMPLATE(BM_EquipmentList, &EquipmentFilterManager::GetEquipmentDictSortedBySuit)
    ->Name("BM_EquipmentList/Suit")
    ->Unit(benchmark::kMillisecond);

}  // namespace
