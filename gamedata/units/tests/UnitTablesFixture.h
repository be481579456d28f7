#pragma once
// Loads small unit and equipment tables into the store from JSON rows, either as JSON or through their
// binary table form, and stands in a global settings record with just the hero and troop sections.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/TableWriter.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "testsupport/GameDataLoader.h"

namespace unit_tables {

using Json = nlohmann::ordered_json;
using testsupport::GameDataMode;
using Records = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// The binary record of a JSON row: the keyed form through the table writer, or a table's own form.
using Encoder = std::function<std::vector<uint8_t>(const Json& row)>;

template <class T>
std::vector<uint8_t> Keyed(const Json& row) {
    return TableWriter().Write(std::make_shared<T>(row)).Take();
}

class UnitTables : public ::testing::TestWithParam<GameDataMode> {
protected:
    void TearDown() override {
        loader_.reset();
        GdsAbstractFighter::ResetStaticFields();
        GdsEquipmentSetting::ResetStaticFields();
    }

    // name -> (rows keyed by id, encoder of one row)
    void Add(const std::string& name, const Json& rows, Encoder encode) { tables_[name] = {rows, std::move(encode)}; }

    void Load(GameDataMode mode) {
        for (const auto& [name, table] : tables_) {
            if (mode == GameDataMode::Json) {
                fetchers_.SetJson(name, table.first.dump());
                continue;
            }
            Records records;
            for (const auto& [id, row] : table.first.items()) records.emplace_back(id, table.second(row));
            fetchers_.SetRecords(name, records);
        }
        loader_ = std::make_unique<testsupport::GameDataLoader>(fetchers_);
        loader_->Load(mode);
        ASSERT_TRUE(loader_->Completed());
        // The loader's reset dropped the cached settings record; stand ours in.
        GdsManager::_gdsSetting = &setting_;
    }

    // Hero power coefficients by star and the troop power base by star.
    void SetProgression(OrderedMap<int32_t, std::string> power, Gds::StringIntMap maxAscension,
                        OrderedMap<std::string, std::optional<std::vector<int32_t>>> teamCost,
                        OrderedMap<int32_t, int32_t> troopPower = {}) {
        auto hero = std::make_shared<Gds::Hero>();
        for (const auto& [star, formula] : power)
            hero->Power->insert_or_assign(star, std::make_shared<PowerItem>(formula));
        hero->MaxAscension = std::move(maxAscension);
        hero->TeamCost = std::move(teamCost);
        auto troop = std::make_shared<Gds::Troop>();
        troop->_power = std::move(troopPower);
        setting_.Hero = hero;
        setting_.Troop = troop;
    }

    GdsSetting setting_;
    std::map<std::string, std::pair<Json, Encoder>> tables_;
    testsupport::TableFetchers fetchers_;
    std::unique_ptr<testsupport::GameDataLoader> loader_;
};

}  // namespace unit_tables
