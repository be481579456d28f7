/*
 * Parses weighted rewards and drop groups, and derives from them what the tournament shows. The
 * display's constructor sums the weights by type key, item and amount, and the description later
 * turns these sums into percentages without going back to the groups. The random sample takes the
 * other path: it reads the groups themselves and leaves the sums alone.
 */
#include "gamedata/rules/WeightedRewards.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "base/CompositeFormat.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "gamedata/rules/RuleDesignLookup.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;

namespace {

// A reward entry in the factory's form: two leading zeros, then the description.
std::shared_ptr<YieldItem> RewardOf(const Json& description) {
    return YieldItem::Create(Json::array({0, 0, description}));
}

// Gives null when the reward is null, is of another kind or addresses something other than an
// item, since dynamic_cast passes null through; the caller needs only one test.
const UnifiedAttrItem* ItemAddress(const std::shared_ptr<YieldItem>& reward) {
    const auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(reward.get());
    return attr ? dynamic_cast<const UnifiedAttrItem*>(attr->UnifiedAttr.get()) : nullptr;
}

constexpr std::string_view Line = "{0}: <color=#4C99CB>{1}%</color>";
constexpr std::string_view AmountLine = "x{0}: <color=#4C99CB>{1}%</color>";
constexpr std::string_view StarLine = "{0}*: <color=#4C99CB>{1}%</color>";

}  // namespace

YieldWithWeight::YieldWithWeight(const Json& array) {
    // The factory reads the description at position 2 of [0, 0, description, weight]; the caller's array is
    // left as it is.
    Item = RewardOf(json_rows::At(array, 0));
    Weight = json_rows::Int32(json_rows::At(array, 1));
}

YieldItemList::YieldItemList(const Json& array) {
    for (const auto& entry : json_rows::Array(array)) {
        auto reward = RewardOf(json_rows::At(entry, 0));
        // A null reward is stored as well, so that rewards and weights stay aligned by index.
        YieldItems.push_back(reward);
        YieldItemWeight.push_back(json_rows::Int32(json_rows::At(entry, 1)));
        if (reward && reward->Value == 0) MayEmpty = true;
    }
}

TournamentRewardDisplay::TournamentRewardDisplay(const Json& array) {
    int32_t empties = 0;
    for (const auto& groupJson : json_rows::Array(array)) {
        auto group = std::make_shared<YieldItemList>(json_rows::KeyAt(groupJson, "yield_item"));
        std::string typeKey = json_rows::TextAt(groupJson, "type_key");
        // A repeated type key only raises its count. The weights come from its first group alone,
        // so the percentages describe one draw, not the sum of all draws.
        if (int32_t* times = DropTypeTimesDic.get(typeKey)) {
            ++*times;
        } else {
            DropTypeTimesDic.emplace(typeKey, 1);
            auto layer = std::make_shared<DropInfoLayer1>();
            int32_t total = 0;
            for (size_t i = 0; i < group->YieldItems.size(); ++i) {
                const UnifiedAttrItem* address = ItemAddress(group->YieldItems[i]);
                if (!address)
                    throw ArgumentException("a drop group of \"" + typeKey + "\" holds a reward that is no item");
                int32_t weight = group->YieldItemWeight[i];
                // Entries with the same item and amount share one sum: weights 20 and 30 for
                // amount 5 are kept as 50.
                auto& amounts = layer->Dic[address->Id];
                if (!amounts) amounts = std::make_shared<DropInfoLayer2>();
                // Design weights are summed as 32-bit values; a table that overflows them wraps.
                int32_t& amountWeight = amounts->Dic[group->YieldItems[i]->Value];
                amountWeight = base::WrapAdd(amountWeight, weight);
                total = base::WrapAdd(total, weight);
            }
            DropTypeItemsDic.emplace(typeKey, layer);
            DropTypeTotalWeightDic.emplace(typeKey, total);
        }
        // Counted for every group, repeated type keys included, and read before the move below
        // leaves the pointer null.
        if (group->MayEmpty) ++empties;
        YieldList.push_back(std::move(group));
    }
    // Each group yields at most one reward, and one with a zero amount may yield none: three
    // groups, one of them with such an entry, give 3 and 2.
    MaxDropCount = static_cast<int32_t>(YieldList.size());
    MinDropCount = MaxDropCount - empties;
}

std::vector<std::shared_ptr<YieldItem>> TournamentRewardDisplay::GetRandomDisplayList() const {
    std::vector<std::shared_ptr<YieldItem>> shown;
    for (const auto& group : YieldList) {
        // An empty group must be skipped here, because size() - 1 would wrap round to a huge upper
        // bound.
        if (!group || group->YieldItems.empty()) continue;
        std::uniform_int_distribution<size_t> pick(0, group->YieldItems.size() - 1);
        const auto& reward = group->YieldItems[pick(Foundation::Utility::Random())];
        if (reward && reward->Value != 0) shown.push_back(reward);
    }
    return shown;
}

int32_t TournamentRewardDisplay::Percentage(int32_t weight, int32_t total) {
    if (total == 0) return 0;
    // The weight becomes a float before the multiplication, so a large one cannot overflow as an
    // integer. Weight 1 of 8 is 12.5 and gives 12; 3 of 8 is 37.5 and gives 38.
    float share = static_cast<float>(weight) * 100.0f / static_cast<float>(total);
    return static_cast<int32_t>(std::nearbyint(share));  // the default rounding mode is half to even
}

// Chooses one of three layouts for each type key: tokens by item name, a single item by amount,
// and several items by star.
std::string TournamentRewardDisplay::GetDescription() const {
    std::string text;
    for (const auto& [typeKey, layer] : DropTypeItemsDic) {
        const int32_t* times = DropTypeTimesDic.get(typeKey);
        text += I18N::GetString(typeKey) + "(" +
                I18N::GetString("ui_tournament_reward_drop_times", {times ? *times : 0}) + ")\n";
        if (!layer) continue;
        const int32_t* totalWeight = DropTypeTotalWeightDic.get(typeKey);
        // Without a stored total the value is 0, for which Percentage returns 0 instead of
        // dividing.
        const int32_t total = totalWeight ? *totalWeight : 0;
        // Adds with the same wrapping as the constructor, so an item's sum agrees with the total
        // it is compared to.
        auto itemWeight = [](const DropInfoLayer2& amounts) {
            int32_t sum = 0;
            for (const auto& [amount, weight] : amounts.Dic) sum = base::WrapAdd(sum, weight);
            return sum;
        };
        if (typeKey == TokenType) {
            for (const auto& [itemId, amounts] : layer->Dic) {
                auto name = RuleDesignLookup::GetItemDisplayName(itemId);
                if (!name) throw KeyNotFoundException("not found data with Id:" + itemId);
                text += base::Format(Line, {I18N::GetString(*name), Percentage(itemWeight(*amounts), total)}) + "\n";
            }
        } else if (layer->Dic.size() == 1) {
            const auto& amounts = *layer->Dic.front().second;
            // The sum includes the weight of amount 0, although that amount gets no line. With
            // weights 30 for amount 0 and 70 for amount 5, the only line is x5 with 70%, and the
            // rest is the chance of nothing.
            const int32_t sum = itemWeight(amounts);
            for (const auto& [amount, weight] : amounts.Dic)
                if (amount != 0) text += base::Format(AmountLine, {amount, Percentage(weight, sum)}) + "\n";
        } else {
            // The descending key order lists the highest star first; items of equal star are
            // merged into one line, so weights 10 and 15 of a total of 100 show as 25%.
            std::map<int32_t, int32_t, std::greater<>> byStar;
            for (const auto& [itemId, amounts] : layer->Dic) {
                int32_t& starWeight = byStar[RuleDesignLookup::GetItemDesign(itemId).Star];
                starWeight = base::WrapAdd(starWeight, itemWeight(*amounts));
            }
            for (const auto& [star, weight] : byStar)
                text += base::Format(StarLine, {star, Percentage(weight, total)}) + "\n";
        }
    }
    return text;
}
