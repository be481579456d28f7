/*
 * Turns JSON reward entries into item objects and applies the kinds that take effect on the
 * client. Create picks the class from the entry's tag, and that class's Init then reads its own
 * arguments and sets the id if the kind has one. Gain later writes to the player or to the
 * attribute address, while Check answers with 0 or a code. Kinds without their own Gain or Check
 * inherit base versions that do nothing and return 0. Arithmetic on amounts goes through wrapping
 * helpers, because plain signed overflow is undefined in C++.
 */
#include "gamedata/rules/YieldItem.h"

#include <utility>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/rules/RuleDesignLookup.h"
#include "gamedata/store/JsonRows.h"

using json_rows::At;
using json_rows::Int32;
using json_rows::Text;
using Json = nlohmann::ordered_json;

namespace {

template <class Kind>
std::shared_ptr<YieldItem> Make() {
    return std::make_shared<Kind>();
}

// Tags are compared whole, so "p", "pa", "ps" and "ap" cannot be taken for one another and the
// order of the tests is free. A new kind needs a line here, or Create refuses its entries.
std::shared_ptr<YieldItem> MakeYieldKind(std::string_view tag) {
    if (tag == YieldItemType::UnifiedAttr) return Make<YieldItemUnifiedAttr>();
    if (tag == YieldItemType::Hero) return Make<YieldItemHero>();
    if (tag == YieldItemType::Troop) return Make<YieldItemTroop>();
    if (tag == YieldItemType::Equipment) return Make<YieldItemEquipment>();
    if (tag == YieldItemType::Action) return Make<YieldItemAction>();
    if (tag == YieldItemType::PlayerAvatar) return Make<YieldItemPlayerAvatar>();
    if (tag == YieldItemType::AttrPercentage) return Make<YieldItemAttrPercentage>();
    if (tag == YieldItemType::Pool) return Make<YieldItemPool>();
    if (tag == YieldItemType::Pass) return Make<YieldItemPass>();
    if (tag == YieldItemType::BattlePassPoint) return Make<YieldItemBattlePassPoint>();
    if (tag == YieldItemType::CyclePackageDiscount) return Make<YieldItemCyclePackageDiscount>();
    if (tag == YieldItemType::SeasonEventSpecialLoot) return Make<YieldItemSeasonEventSpecialLoot>();
    if (tag == YieldItemType::AllianceMissionPoint) return Make<YieldItemAllianceMissionPoint>();
    return nullptr;
}

}  // namespace

// Example: [0, 0, ["h", ["h1", 2]]] has the tag "h" and gives a YieldItemHero with BaseId "h1",
// Value 2 and Id "h-h1". Elements 0 and 1 are not read.
std::shared_ptr<YieldItem> YieldItem::Create(const Json& entry) {
    std::string tag = Text(At(At(entry, 2), 0));
    auto item = MakeYieldKind(tag);
    // An unknown tag ends here, so a caller gets a filled item or an exception, not null.
    if (!item) throw ArgumentException("not implements YieldItem: " + tag);
    item->Init(entry);
    return item;
}

// Hands back a reference, so callers may use the result only while entry is alive.
const Json& YieldItem::ArgumentsOf(const Json& entry) { return json_rows::Array(At(At(entry, 2), 1)); }

// Works on a copy because the original may belong to a shared design record. Only Value is scaled,
// and IsMultipliable is not consulted, so the caller has to ask it first.
std::shared_ptr<YieldItem> YieldItem::Multiply(int32_t times) const {
    auto copy = Copy();
    copy->Value = base::WrapMul(times, Value);
    return copy;
}

// An exact, case-sensitive search. Both gve names give GveEnergy, so a resource cannot always be
// turned back into one name; an unlisted name gives None.
PlayerResourceEnum YieldItem::GetResourceTypeByUnifiedAttrName(std::string_view attrName) {
    static constexpr std::pair<std::string_view, PlayerResourceEnum> table[] = {
        {"food", PlayerResourceEnum::Food},
        {"iron", PlayerResourceEnum::Iron},
        {"gem", PlayerResourceEnum::Gem},
        {"recruits", PlayerResourceEnum::Recruits},
        {"world_energy", PlayerResourceEnum::WorldEnergy},
        {"jade", PlayerResourceEnum::Jade},
        {"titan_energy", PlayerResourceEnum::TitanEnergy},
        {"arena_energy", PlayerResourceEnum::ArenaEnergy},
        {"exp", PlayerResourceEnum::Exp},
        {"toad_coin", PlayerResourceEnum::ToadCoin},
        {"challenge_battle_energy", PlayerResourceEnum::ChallengeBattleEnergy},
        {"train_tower_ticket", PlayerResourceEnum::TrainTowerTicket},
        {"active_gve_energy", PlayerResourceEnum::GveEnergy},
        {"normal_gve_energy", PlayerResourceEnum::GveEnergy},
        {"alliance_war_ticket", PlayerResourceEnum::GvgEnergy},
        {"tournament_fight_times", PlayerResourceEnum::TournamentFightTimes},
        {"rank_arena_fight_times", PlayerResourceEnum::RankArenaFightTimes},
        {"kingdom_open_age", PlayerResourceEnum::KingdomOpenAge},
    };
    for (const auto& [name, resource] : table)
        if (name == attrName) return resource;
    return PlayerResourceEnum::None;
}

// Attribute rewards.

void YieldItemUnifiedAttr::SetAttr(std::shared_ptr<::UnifiedAttr> attr) {
    UnifiedAttr = std::move(attr);
    // The id is built from the address, so this must follow the assignment.
    OnAfterDeserialize();
}

// With the UnifiedKey "p-level" the id becomes "u-p-level".
void YieldItemUnifiedAttr::OnAfterDeserialize() {
    // Without an address the id is the tag alone, as for the cost items.
    Id = UnifiedAttr ? Type.value_or("") + "-" + UnifiedAttr->UnifiedKey.value_or("") : Type.value_or("");
}

void YieldItemUnifiedAttr::Init(const Json& entry) {
    if (entry.is_null()) return;
    const Json& args = ArgumentsOf(entry);
    auto attr = ::UnifiedAttr::Create(args);
    // Thrown before Value or the address is set, so a failed Init leaves the item as it was.
    if (!attr) throw ArgumentException("unknown attribute address: " + Text(At(args, 0)));
    Value = Int32(At(args, 1));
    SetAttr(std::move(attr));
}

// An item without an address counts as not multipliable.
bool YieldItemUnifiedAttr::IsMultipliable() const { return UnifiedAttr && UnifiedAttr->IsMutable(); }

void YieldItemUnifiedAttr::Gain(BaseModelObject* user, ChannelType, const RuleContext* context, int64_t time) const {
    if (UnifiedAttr) UnifiedAttr->Add(user, Value, context, time);
}

// Item counts are compared with their stack limit here; other addresses are left to the general
// maximum test.
int32_t YieldItemUnifiedAttr::Check(BaseModelObject* user, const RuleContext* context) const {
    if (!UnifiedAttr) return 0;
    if (const auto* item = dynamic_cast<const UnifiedAttrItem*>(UnifiedAttr.get())) {
        int32_t maxNum = RuleDesignLookup::GetItemMaxNum(item->Id);
        int64_t held = item->GetValue(user, nullptr);
        // The sum is made in 64 bits so that a large Value cannot overflow it. The limit itself is
        // already refused: with a limit of 100 and 90 held, 9 more gives 99 and passes, while 10
        // more gives ItemStackFull.
        return base::WrapAdd(held, static_cast<int64_t>(Value)) < maxNum ? 0 : YieldCheckCode::ItemStackFull;
    }
    // Value is not passed on, so this answer does not depend on the size of the reward.
    return ::UnifiedAttr::IsReachMaxValue(UnifiedAttr->GetTarget(user, context), UnifiedAttr->AttrName.value_or(""));
}

// Hero, troop and equipment rewards.

template <class Derived>
void YieldItemWithBaseId<Derived>::Init(const Json& entry) {
    if (entry.is_null()) return;
    // The base class depends on Derived, so the unqualified name would not be found; YieldItem::
    // is required.
    const Json& args = YieldItem::ArgumentsOf(entry);
    Init(Text(At(args, 0)), Int32(At(args, 1)));
}

// The JSON Init is defined in this source file, so these instantiations supply it to other files.
// Another Derived needs its own line, or linking fails.
template class YieldItemWithBaseId<YieldItemHero>;
template class YieldItemWithBaseId<YieldItemTroop>;
template class YieldItemWithBaseId<YieldItemEquipment>;

// Avatars.

void YieldItemPlayerAvatar::Init(const Json& entry) {
    if (entry.is_null()) return;
    _baseId = Text(At(ArgumentsOf(entry), 0));
    OnAfterDeserialize();
}

// An avatar has no amount, so Value is not used; a user that is not the player is ignored.
void YieldItemPlayerAvatar::Gain(BaseModelObject* user, ChannelType, const RuleContext*, int64_t) const {
    if (RulePlayer* player = AsRulePlayer(user)) player->AddPlayerAvatar(_baseId.value_or(""));
}

// Shares of the gap to a maximum.

void YieldItemAttrPercentage::OnAfterDeserialize() {
    Id = Type.value_or("") + "-" + CheckAttrName.value_or("") + "-" + _maxAttrName.value_or("");
}

// The arguments are the attribute to raise, the attribute holding its maximum, and the share,
// where 2500 means a quarter.
void YieldItemAttrPercentage::Init(const Json& entry) {
    if (entry.is_null()) return;
    const Json& args = ArgumentsOf(entry);
    CheckAttrName = Text(At(args, 0));
    _maxAttrName = Text(At(args, 1));
    Value = Int32(At(args, 2));
    OnAfterDeserialize();
}

// Example: a maximum of 1000, a current value of 400 and Value 2500 give 600 * 2500 / 10000 = 150.
int64_t YieldItemAttrPercentage::GetValue(BaseModelObject* obj) const {
    RulePlayer* player = AsRulePlayer(obj);
    if (!player) return -1;
    int64_t difference =
        base::WrapSub(player->Item(_maxAttrName.value_or("")), player->Item(CheckAttrName.value_or("")));
    float gap = static_cast<float>(difference);
    // A player already above the maximum gets 0; without this the reward would take the excess
    // away.
    if (gap < 0.0f) gap = 0.0f;
    float amount = gap * static_cast<float>(Value) / 10000.0f;
    return base::ToInt64(amount);
}

bool YieldItemAttrPercentage::IsMultipliable() const {
    // A name outside the player's list has no flag: it is not multiplied.
    const ObjectAttrType* type = UserDataAttrTypes::Instance()[CheckAttrName.value_or("")];
    // The flag belongs to the attribute being raised, not to the one holding its maximum.
    return type && type->Yieldable;
}

void YieldItemAttrPercentage::Gain(BaseModelObject* user, ChannelType channelType, const RuleContext*,
                                   int64_t time) const {
    RulePlayer* player = AsRulePlayer(user);
    if (!player) return;
    // Worked out once before any write, since raising the attribute would shrink the gap it is
    // measured from.
    int64_t amount = GetValue(user);
    const std::string name = CheckAttrName.value_or("");
    if (name == "gem") {
        // AddGem takes the amount to add and the channel, while the two branches below pass the
        // new total.
        player->AddGem(static_cast<int32_t>(amount), channelType);
    } else if (RulePlayer::IsEnergyName(name)) {
        player->SetEnergyByName(name, time, static_cast<int32_t>(base::WrapAdd(player->Item(name), amount)));
    } else {
        player->SetItem(name, base::WrapAdd(player->Item(name), amount));
    }
}

// Tests the attribute being raised; the share is not worked out here.
int32_t YieldItemAttrPercentage::Check(BaseModelObject* user, const RuleContext*) const {
    return ::UnifiedAttr::IsReachMaxValue(user, CheckAttrName.value_or(""));
}

// Kinds that only carry their arguments.

void YieldItemAction::Init(const Json& entry) {
    if (entry.is_null()) return;
    _action = Text(At(ArgumentsOf(entry), 0));
    OnAfterDeserialize();
}

void YieldItemPool::Init(const Json& entry) {
    if (entry.is_null()) return;
    const Json& args = ArgumentsOf(entry);
    // This kind does not override OnAfterDeserialize, so the id is set directly, with the pool's
    // own tag as prefix.
    Id = "p-" + Text(At(args, 0));
    Value = Int32(At(args, 1));
}

// Duration holds the amount, so Value stays 0 and the inherited GetValue returns 0.
void YieldItemPass::Init(const Json& entry) {
    const Json& args = ArgumentsOf(entry);
    PassId = Text(At(args, 0));
    Duration = Int32(At(args, 1));
}

void YieldItemPass::Gain(BaseModelObject* user, ChannelType, const RuleContext*, int64_t) const {
    if (RulePlayer* player = AsRulePlayer(user)) player->AddPassTime(PassId.value_or(""), Duration);
}

// Point is only carried: the inherited Gain does nothing with it.
void YieldItemBattlePassPoint::Init(const Json& entry) {
    const Json& args = ArgumentsOf(entry);
    BattlePassPointId = Text(At(args, 0));
    Point = Int32(At(args, 1));
}

void YieldItemCyclePackageDiscount::Init(const Json& entry) {
    const Json& args = ArgumentsOf(entry);
    CyclePackageId = Text(At(args, 0));
    Amount = Int32(At(args, 1));
}

void YieldItemSeasonEventSpecialLoot::Init(const Json& entry) { SeasonEventId = Text(At(ArgumentsOf(entry), 0)); }

// One argument fills both fields: 25 gives the id "25" and Point 25.
void YieldItemAllianceMissionPoint::Init(const Json& entry) {
    const Json& points = At(ArgumentsOf(entry), 0);
    AllianceMissionPointId = Text(points);
    Point = Int32(points);
}
