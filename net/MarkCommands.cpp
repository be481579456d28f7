/*
 * Builds the wire requests of a few small commands that mark entries, hints or settings, and
 * repeats the effect of some of them on the player's local data. A request starts from the common
 * parameters, gains the command's own keys and is wrapped with its wire name. The local update
 * works through the shared UserData and leaves it alone when no user is there. The hint command
 * also has a check of its own that decides whether the change is allowed.
 */
#include "net/MarkCommands.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "net/records/BattleLog.h"
#include "player/UserData.h"

namespace {

// The ordered JSON type keeps insertion order, so the order of the assignments in a RequestData is
// the key order that goes out.
nlohmann::ordered_json WireRequest(std::string_view name, nlohmann::ordered_json parameters) {
    return nlohmann::ordered_json::array({std::string(name), std::move(parameters)});
}

// The held record of an id in an optional map of shared records; null when not held.
template <class Map>
auto Held(Map& map, const std::string& id) -> decltype(map->begin()->second.get()) {
    // The map itself may be absent, which counts as not held. The declared return type lets
    // nullptr and the record pointer share one function.
    if (!map) return nullptr;
    auto it = map->find(id);
    return it == map->end() ? nullptr : it->second.get();
}

}  // namespace

ChangeFlagCommand::ChangeFlagCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> ids,
                                     BagRedPointTypeEnum type, int32_t flag, bool all)
    : AbstractUserCommand(time, std::move(data)), _ids(std::move(ids)), _type(type), _flag(flag), _all(all) {}

nlohmann::ordered_json ChangeFlagCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["ids"] = _ids;
    parameters["flag"] = _flag;
    // The type travels as the decimal text of its enum number, while the flag stays a number and
    // "is_all" a boolean.
    parameters["type"] = std::to_string(static_cast<int32_t>(_type));
    parameters["is_all"] = _all;
    return WireRequest(WireName, std::move(parameters));
}

// Ids the player does not hold are skipped silently. Every case returns, so the throw at the end
// is reached only by a type without a case.
void ChangeFlagCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    switch (_type) {
        case BagRedPointTypeEnum::Item:
            for (const std::string& id : _ids)
                if (ItemData* item = Held(user->ItemDictionary, id)) item->flag = _flag;
            return;
        case BagRedPointTypeEnum::Troop:
            for (const std::string& id : _ids)
                if (TroopData* troop = Held(user->TroopDictionary, id)) troop->Flag = _flag;
            return;
        case BagRedPointTypeEnum::Hero:
            for (const std::string& id : _ids)
                if (HeroData* hero = Held(user->HeroDictionary, id)) hero->Flag = _flag;
            return;
        case BagRedPointTypeEnum::Equipment:
            for (const std::string& id : _ids)
                if (EquipmentData* piece = Held(user->Equipments, id)) piece->Flag = _flag;
            return;
        case BagRedPointTypeEnum::ArenaRecord:
            for (const std::string& id : _ids)
                if (ArenaRecord* record = Held(user->OriginalArenaRecords, id)) record->Flag = _flag;
            // Runs once after the loop, so it sees all the new flags together.
            user->RefreshArenaRecordsFlags();
            return;
        case BagRedPointTypeEnum::BattleReplayLog:
            // Only this type looks at _all locally: the ids are then ignored and the unread count
            // drops straight to zero.
            if (_all) {
                user->UnreadBattleLogNum = 0;
                if (user->CachedBattleLogs)
                    for (BattleReplayLog& log : *user->CachedBattleLogs) log.Flag = _flag;
                return;
            }
            for (const std::string& id : _ids) {
                if (user->CachedBattleLogs) {
                    auto& logs = *user->CachedBattleLogs;
                    auto it = std::find_if(logs.begin(), logs.end(), [&](const BattleReplayLog& l) { return l.Id == id; });
                    if (it != logs.end()) it->Flag = _flag;
                }
                // The count falls once per id, even when that log is not cached, and stops at
                // zero: 2 unread with three ids goes 1, 0, 0.
                user->UnreadBattleLogNum = std::max(0, base::WrapSub(user->UnreadBattleLogNum, 1));
            }
            return;
    }
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "type");
}

nlohmann::ordered_json ChangeHintCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["type"] = std::to_string(static_cast<int32_t>(_type));
    parameters["hint"] = _hint;
    return WireRequest(WireName, std::move(parameters));
}

int32_t ChangeHintCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    // The hint can only be switched off, and only while it is on: IsHint true with _hint false
    // gives 0, whereas asking for true, or a missing user or package, gives NotAllowed.
    const bool allowed = _type == SingleHintType::Toad && user && user->ToadPackage && user->ToadPackage->IsHint && !_hint;
    return allowed ? 0 : NotAllowed;
}

void ChangeHintCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (_type == SingleHintType::Toad && user && user->ToadPackage) user->ToadPackage->IsHint = _hint;
}

nlohmann::ordered_json BroadcastIsCloseCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["close"] = _close;
    return WireRequest(WireName, std::move(parameters));
}

void BroadcastIsCloseCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    if (std::shared_ptr<::UserData> user = UserData()) user->BroadcastIsClose = _close;
    // The requested value is reported even when there was no user to update.
    changeInfo.Set(std::make_shared<bool>(_close));
}

nlohmann::ordered_json ChangeLanguageCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["old_game_language"] = _oldLanguage;
    parameters["new_game_language"] = _newLanguage;
    return WireRequest(WireName, std::move(parameters));
}
