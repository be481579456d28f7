/*
 * Turns a fight record's team text into typed data in two cached steps: ShowTeamObject parses the
 * whole text, and Read takes one member out of that object and converts it for the four getters at
 * the end.
 */
#include "features/coop/coop/GveStageRecordData.h"

#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"

const nlohmann::ordered_json& GveStageRecordData::ShowTeamObject() const {
    // ShowTeam must be filled before the first getter call: the parsed object is kept, so a later
    // change to the text is not seen.
    if (!showTeam_) {
        // With false as the last argument the parser returns a discarded value instead of
        // throwing; the object test below catches it together with arrays and plain values.
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(ShowTeam, nullptr, false);
        if (!parsed.is_object()) {
            engine::Log::Error("GveStageRecordData: the show team of record \"" + RecordId +
                               "\" is no JSON object; the team is empty");
            parsed = nlohmann::ordered_json::object();
        }
        showTeam_ = std::move(parsed);
    }
    return *showTeam_;
}

std::string GveStageRecordData::GetShowTeamStr(std::string_view key) const {
    const nlohmann::ordered_json& team = ShowTeamObject();
    auto it = team.find(key);
    if (it == team.end()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

template <class T>
const T& GveStageRecordData::Read(std::optional<T>& cache, const char* key) const {
    if (cache) return *cache;
    // The default value is stored before anything can fail, so a missing or unreadable member
    // counts as read: later calls return it at once and log nothing more.
    cache.emplace();
    const nlohmann::ordered_json& team = ShowTeamObject();
    auto it = team.find(key);
    if (it == team.end() || it->is_null()) return *cache;
    // A member may come as its JSON text as well as the value itself.
    const nlohmann::ordered_json value =
        it->is_string() ? nlohmann::ordered_json::parse(it->get<std::string>(), nullptr, false) : *it;
    // Filling a local first means that a throw halfway leaves the cached default whole, not partly
    // filled.
    try {
        T read{};
        record_json::AtPath(key, [&] { record_json::ReadChecked(value, read); });
        *cache = std::move(read);
    } catch (const record_json::JsonReadError& e) {
        engine::Log::Error("GveStageRecordData: \"" + std::string(key) + "\" of record \"" + RecordId +
                           "\" does not read: " + e.what());
    }
    return *cache;
}

const TeamData& GveStageRecordData::TeamData() const { return Read(team_, "teams"); }
const Dict<std::shared_ptr<HeroData>>& GveStageRecordData::HeroDict() const { return Read(heroes_, "heroes"); }
const Dict<std::shared_ptr<TroopData>>& GveStageRecordData::TroopDict() const { return Read(troops_, "troops"); }
const Dict<std::shared_ptr<EquipmentData>>& GveStageRecordData::EquipmentDict() const {
    return Read(equipments_, "equipments");
}
