/*
 * Reads reply members tolerantly, logging what is absent and returning an empty value instead of
 * throwing, and moves worn equipment between two heroes. The move updates the player's wear index,
 * the pieces and the heroes' own lists together.
 */
#include "features/heroes/commands/RosterReply.h"

#include "platform/engine/Log.h"
#include "player/HeroData.h"
#include "player/UserData.h"

namespace {

void Warn(std::string_view command, const std::string& what) {
    engine::Log::Warning(std::string(command) + ": " + what);
}

}  // namespace

std::optional<std::string> RosterReply::Text(std::string_view command, const nlohmann::ordered_json* reply,
                                             std::string_view key) {
    if (reply && reply->is_object()) {
        auto it = reply->find(key);
        if (it != reply->end() && it->is_string()) return it->get<std::string>();
    }
    Warn(command, "the reply has no text \"" + std::string(key) + "\"");
    return std::nullopt;
}

std::shared_ptr<HeroData> RosterReply::Hero(std::string_view command, const UserData& user, const std::string& id,
                                            std::string_view key) {
    std::shared_ptr<HeroData> hero = user.GetSharedHeroDataByGuid(id);
    if (!hero) Warn(command, "the reply's \"" + std::string(key) + "\" names \"" + id + "\", a hero not owned");
    return hero;
}

void RosterReply::WarnMissing(std::string_view command, const nlohmann::ordered_json* reply,
                              std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        // The order matters: contains guards at, which throws on an absent key. A null reply logs
        // every key.
        const bool present = reply && reply->is_object() && reply->contains(key) && !reply->at(key).is_null();
        if (!present) Warn(command, "the reply has no \"" + std::string(key) + "\"");
    }
}

void RosterReply::HandOverEquipment(UserData& user, HeroData& from, HeroData& to) {
    auto entry = user.HeroEquipmentInfoDict.find(from.Id);
    // Without an index entry nothing changes, not even the list of from.
    if (entry == user.HeroEquipmentInfoDict.end()) return;
    // The content is moved out before the erase, which destroys the entry.
    auto worn = std::move(entry->second);
    user.HeroEquipmentInfoDict.erase(entry);
    // Ids with no matching piece are passed over but stay in the moved entry.
    for (const auto& [part, pieceId] : worn)
        if (std::shared_ptr<EquipmentData> piece = user.GetEquipment(pieceId)) piece->HeroId = to.Id;
    // Replaces whatever entry to already had.
    user.HeroEquipmentInfoDict.insert_or_assign(to.Id, std::move(worn));
    from.EquipmentInfos.clear();
    // Covers pieces that are in the list of to but not in the moved entry.
    for (const auto& piece : to.EquipmentInfos)
        if (piece) piece->HeroId = to.Id;
}
