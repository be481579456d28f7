#include "testsupport/PlayerDesignData.h"

#include <stdexcept>

#include "gamedata/store/GdsManager.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

PlayerDesignData::PlayerDesignData() {
    Setting.Player = std::make_shared<::Player>();
    // The load derives the plan lists of the forge and the training camp, so their records must be there.
    Add("Building", BuildingRowWithCraftItems("8", std::vector<std::vector<std::string>>(21)));
    Add("Building", BuildingRowWithCraftItems("9", std::vector<std::vector<std::string>>(28)));
}

PlayerDesignData::~PlayerDesignData() {
    loader_.reset();
    if (GdsManager::_gdsSetting == &Setting) GdsManager::_gdsSetting = nullptr;
    if (GdsManager::_gdsSoundSetting == &Sound) GdsManager::_gdsSoundSetting = nullptr;
}

void PlayerDesignData::Add(const std::string& table, const Json& row) {
    tables_[table][row.at("id").get<std::string>()] = row;
}

void PlayerDesignData::Load() {
    loader_.reset();
    for (const auto& [name, rows] : tables_) fetchers_.SetJson(name, rows.dump());
    loader_ = std::make_unique<GameDataLoader>(fetchers_);
    loader_->Load(GameDataMode::Json);
    if (!loader_->Completed()) throw std::runtime_error("the player tables did not finish loading");
    if (const std::string error = GdsManager::LoadErrorText(); !error.empty()) throw std::runtime_error(error);
    GdsManager::_gdsSetting = &Setting;
    GdsManager::_gdsSoundSetting = &Sound;
}

Json PlayerDesignData::GveRow(const std::string& id, const std::string& activeType, int32_t period, int32_t value) {
    return Json{{"id", id},
                {"name", id},
                {"get_duration", period},
                {"get_time", value},
                {"active_type", activeType},
                {"op_area", Json::array()},
                {"unlock_cost", Json::array()},
                {"daily_fights_price", Json::array()},
                {"chapter", Json::array()}};
}

Json PlayerDesignData::KingdomRow(const std::string& id, int32_t newPeriod, int32_t totalProtection) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", id},
                {"op_area", ""},
                {"arena_union_id", ""},
                {"province_open", Json::array()},
                {"kingdom_fund_prize", Json::object()},
                {"new_period", newPeriod},
                {"total_protection", totalProtection}};
}

Json PlayerDesignData::AvatarRow(const std::string& id, int32_t type, int64_t duration) {
    return Json{{"id", id}, {"name", id}, {"type", type}, {"duration", duration}};
}

Json PlayerDesignData::PassRow(const std::string& id, const std::string& bonusAttr, int32_t bonus) {
    return Json{{"id", id},
                {"name", id},
                {"sku", "sku_" + id},
                {"rewards_interval", 86400},
                {"bonus", Json::array({Json::array({0, Json::array({bonusAttr, Json::array({bonus})})})})}};
}

}  // namespace testsupport
