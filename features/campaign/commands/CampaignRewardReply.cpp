/*
 * Checks the reward part of a reply and books it on a player. Read either returns a complete
 * YieldResult or throws FormatException, so a caller that reads first and then calls Gain never
 * books part of a malformed reply.
 */
#include "features/campaign/commands/CampaignRewardReply.h"

#include <exception>
#include <string>

#include "base/Exceptions.h"
#include "gamedata/rules/RulePlayer.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsItem.h"
#include "player/UserData.h"

namespace {

// The design item an item-count reward adds to; none for every other kind.
const UnifiedAttrItem* ItemAddress(const YieldItem& item) {
    const auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(&item);
    // Either cast gives null for another kind of reward, which exempts it from the table check in
    // Read.
    return attr ? dynamic_cast<const UnifiedAttrItem*>(attr->UnifiedAttr.get()) : nullptr;
}

}  // namespace

std::shared_ptr<YieldResult> CampaignRewardReply::Read(const nlohmann::ordered_json* reply) {
    if (!reply || !reply->is_object()) throw FormatException("the reply is no object");
    auto it = reply->find("yield_result");
    if (it == reply->end()) throw FormatException("the reply has no \"yield_result\"");
    if (!it->is_array()) throw FormatException("\"yield_result\" is not an array");
    std::shared_ptr<YieldResult> result;
    try {
        // YieldResult is built from JSON text, so the array is serialised again; whatever it
        // throws becomes a FormatException, leaving callers one type to handle.
        result = std::make_shared<YieldResult>(it->dump());
    } catch (const std::exception& e) {
        throw FormatException(std::string("\"yield_result\" holds an element that is no reward item: ") + e.what());
    }
    for (const std::shared_ptr<YieldItem>& item : result->Items) {
        const UnifiedAttrItem* address = item ? ItemAddress(*item) : nullptr;
        // With no item table loaded, a reply that names an item is rejected too.
        if (address && (!GdsManager::IdItemDictionary || !GdsManager::IdItemDictionary->Item(address->Id)))
            throw FormatException("\"yield_result\" names the item \"" + address->Id + "\", which the tables lack");
    }
    return result;
}

void CampaignRewardReply::Gain(UserData* user, const YieldResult& result) {
    if (user) result.Gain(user, ChannelType::Android, nullptr, 0);
}
