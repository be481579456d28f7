/*
 * Builds battle-pass seasons from JSON rows or binary records, and tells whether a season is
 * running. Both loading paths fill the task groups and register the two paid products with
 * GdsManager under the row's Id. The binary path needs its own formatter because the task groups
 * lie outside the keyed array, so reading and writing must take the two parts in the same order.
 */
#include "gamedata/records/events/GdsBattlePass.h"

#include "base/Exceptions.h"
#include "gamedata/readers/ReaderChain.h"
#include "gamedata/readers/RecordFormatter.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/store/ChargeItemType.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using json_rows::Int32;
using json_rows::Int64;
using json_rows::RequireArray;
using json_rows::Text;
using json_rows::ValueOrNull;

namespace {

// Reward entries [id, order, [tag, arguments...]] keep only their tag arrays.
std::shared_ptr<YieldResult> TagRewards(const Json& object, std::string_view key) {
    // Starts as an array so that an empty reward list gives the text [] and not null. Entries [7,
    // 1, ["item", 5]] and [8, 2, ["gem", 10]] become [["item",5],["gem",10]], which YieldResult
    // receives as one string.
    Json tags = Json::array();
    for (const Json& entry : RequireArray(object, key)) {
        // Elements past the third are accepted and ignored.
        if (!entry.is_array() || entry.size() < 3)
            throw InvalidOperationException("Expected a reward entry [id, order, item] in " + std::string(key) + ".");
        tags.push_back(entry[2]);
    }
    return std::make_shared<YieldResult>(tags.dump());
}

}  // namespace

BattlePassReward::BattlePassReward(const Json& object) {
    Rank = Int32(object, "rank");
    Experience = Int32(object, "experience");
    ImportantReward = Int32(object, "important_reward") == 1;
    FreeReward = TagRewards(object, "free_reward");
    CostReward = TagRewards(object, "cost_reward");
}

GdsBattlePass::GdsBattlePass(const Json& row) : GdsAbstractBase(row) {
    BattlePassId = Text(row, "id");
    UnlockCost = std::make_shared<Cost>(ValueOrNull(row, "unlock_cost"));
    SeasonTime = EventTimeSchedule(Require(row, "season_time"));
    BattlePassRewards = json_rows::ObjectEntries<BattlePassReward>(row, "bp_reward");
    for (const Json& group : RequireArray(row, "bp_mission")) {
        // Called for its check alone: a range loop over a JSON object would run through its values
        // without complaint.
        json_rows::ArrayOf(group, "bp_mission");
        auto& ids = BpMissionId.emplace_back();
        for (const Json& id : group) ids.push_back(ReadText(id));
    }
    PayLowReward = ReadText(Require(row, "pay_low_reward"));
    PayHighBpReward = ReadText(Require(row, "pay_high_reward"));
    BpDisplayName = Text(row, "bp_display_name");
    MissionDisplayName = Text(row, "mission_display_name");
    BpValue = Int32(row, "bp_value");
    // Registration needs the product texts, so it must come after both are read.
    GdsManager::AddSkuId(PayLowReward, ChargeItemType::BattlePass, Id);
    GdsManager::AddSkuId(PayHighBpReward, ChargeItemType::BattlePass, Id);
    PopupTemplate = Text(row, "popup_prefab");
    PopupDuration = Int64(row, "popup_duration");
    TimeInterval = Int64(row, "time_interval");
    HighRank = Int32(row, "high_rank");
    PackageName = json_rows::TextEntries(row, "package_name");
}

bool GdsBattlePass::InTimeLimits(int64_t currentTime, std::optional<std::string>& id, const EventTimeSchedule& schedule,
                                 const std::string& battlePassId) {
    // The fight end is not looked at: with a fight start of 100 and a view end of 300, times 101
    // to 299 count.
    if (schedule.FightTimeStart < currentTime && currentTime < schedule.ViewTimeEnd) {
        id = battlePassId;
        return true;
    }
    id.reset();
    return false;
}

std::shared_ptr<GdsBattlePass> GdsBattlePassFormatter::Deserialize(MessagePackReader& reader) {
    auto pass = RecordFormatter<GdsBattlePass>::Deserialize(reader);
    // A nil record has no task groups after it, so nothing more may be read from the reader here.
    if (!pass) return nullptr;
    pass->BpMissionId.clear();
    uint32_t groups = reader.ReadArrayHeader();
    for (uint32_t i = 0; i < groups; ++i) {
        auto& ids = pass->BpMissionId.emplace_back();
        ReadInto(reader, ids);
    }
    // The table form registers the tier products as the JSON form does, so a purchase settles as a battle pass.
    GdsManager::AddSkuId(pass->PayLowReward, ChargeItemType::BattlePass, pass->Id);
    GdsManager::AddSkuId(pass->PayHighBpReward, ChargeItemType::BattlePass, pass->Id);
    return pass;
}

void GdsBattlePassFormatter::Serialize(TableWriter& writer, const GdsBattlePass& pass) {
    writer.Keyed(pass).Write(pass.BpMissionId);
}
