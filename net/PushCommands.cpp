/*
 * Applies server pushes to the loaded player and fills the change information that listeners
 * receive. Commands that change the player return early when none is loaded, leaving the
 * information reset. Results are handed on through shared pointers, either to fresh values, to the
 * push object itself or to maps inside the player.
 */
#include "net/PushCommands.h"

#include "base/Wrapping.h"
#include "net/records/PushBroadcastData.h"
#include "net/records/RecordJson.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// The push object's member, or null when it is absent.
const Json* Member(const Json& push, std::string_view key) {
    // Lets callers treat a push that is not an object like one without the member. The pointer
    // refers into the push object and is valid only while that lives unchanged.
    if (!push.is_object()) return nullptr;
    auto it = push.find(key);
    return it == push.end() ? nullptr : &*it;
}

}  // namespace

PushObjectCommand::PushObjectCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject)
    : AbstractUserCommand(time, std::move(data)), _pushObject(std::make_shared<Json>(std::move(pushObject))) {}

void PushBroadcastCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const Json* broadcast = Member(*_pushObject, "broadcast");
    if (!broadcast || !broadcast->is_object()) return;
    changeInfo.Set(std::make_shared<PushBroadcastData>(PushBroadcastData::Read(*broadcast)));
}

void PushDiffCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    const Json& push = *_pushObject;
    if (const Json* questSets = Member(push, "quest_sets"); questSets && questSets->is_object()) {
        for (const auto& [id, value] : questSets->items()) {
            PlayerQuestSet questSet;
            record_json::AtPath("quest_sets." + id, [&] { record_json::ReadChecked(value, questSet); });
            user->AddQuestSet(&questSet);
        }
        // Runs once, after all pushed sets have been added, and is skipped when the push has no
        // "quest_sets" object.
        user->InitQuestSetData();
    }
    const Json* reason = Member(push, "reason");
    // The integer check comes first, so a reason sent as the text "2" grants nothing.
    if (reason && reason->is_number_integer() && reason->get<int64_t>() == GrantReason) {
        if (const Json* equipments = Member(push, "equipments"); equipments && !equipments->is_null()) {
            Dict<std::shared_ptr<EquipmentData>> pieces;
            record_json::AtPath("equipments", [&] { record_json::ReadChecked(*equipments, pieces); });
            for (const auto& [id, piece] : pieces) {
                if (!piece) continue;
                // The map key stands in for an id the piece itself lacks: an entry "e7" without an
                // id is added as "e7".
                if (piece->Id.empty()) piece->Id = id;
                user->AddEquipment(piece);
            }
        }
        if (const Json* rewards = Member(push, "yield_result"); rewards && rewards->is_array()) {
            // The array is wrapped again under its own name, so the gain is built from an object
            // holding the reward and nothing else of the push.
            const CommonRewardsGain gain(Json{{"yield_result", *rewards}});
            gain.GainRewards(*user, ChannelType::Android);
        }
    }
    // This pointer shares ownership of the player but points at its QuestSets. Nothing is copied:
    // the player stays alive while the information is held, and later changes to the sets show
    // through it.
    changeInfo.Set(std::shared_ptr<std::optional<Dict<PlayerQuestSet>>>(user, &user->QuestSets));
}

void PushFeedBackCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) { changeInfo.Set(_pushObject); }

void PushLeaveAllianceCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // An absent or null time stays 0 and overwrites an earlier block time.
    int64_t blockTime = 0;
    if (const Json* value = Member(*_pushObject, "wanted_titan_block_time"); value && !value->is_null())
        record_json::AtPath("wanted_titan_block_time", [&] { record_json::ReadChecked(*value, blockTime); });
    user->WantedTitanBlockTimes = blockTime;
    changeInfo.Set(std::make_shared<int64_t>(blockTime));
}

void PushNewBattleLogCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    user->UnreadBattleLogNum = base::WrapAdd(user->UnreadBattleLogNum, 1);
    // The cache is emptied but kept present; the change information stays reset, so listeners must
    // read the count from the player.
    if (user->CachedBattleLogs) user->CachedBattleLogs->clear();
}

void PushWantedCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (const Json* wanteds = Member(*_pushObject, "wanteds"); wanteds && !wanteds->is_null()) {
        Dict<int32_t> counts;
        record_json::AtPath("wanteds", [&] { record_json::ReadChecked(*wanteds, counts); });
        if (user->WantedDictionary)
            for (const auto& [id, count] : counts)
                if (WantedData* wanted = user->WantedDictionary->get(id)) wanted->Num = count;
    }
    changeInfo.Set(std::shared_ptr<std::optional<Dict<WantedData>>>(user, &user->WantedDictionary));
}
