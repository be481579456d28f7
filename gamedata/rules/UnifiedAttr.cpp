/*
 * Parses attribute addresses made of a kind, a dash and a name or id, and reads or changes the
 * value they stand for. Create picks the class by kind and lets Init fill in the rest; reads and
 * changes then find their model object through GetTarget or go to the RulePlayer operations.
 * Player attributes, items and spare heroes have their own ways of changing, because wallets,
 * energies and held records need more than an attribute write. Where no object or player is found,
 * a read gives 0 and a change does nothing.
 */
#include "gamedata/rules/UnifiedAttr.h"

#include <algorithm>
#include <cctype>

#include "base/EnumNames.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "gamedata/rules/RuleDesignLookup.h"
#include "gamedata/store/JsonRows.h"

namespace {

// The 32-bit amount of a signed 64-bit change, wrapped as the server narrows it.
int32_t Narrow(int64_t value) { return static_cast<int32_t>(value); }

// An unknown kind gives null, which Create hands on to its caller.
std::shared_ptr<UnifiedAttr> MakeAttrKind(std::string_view tag) {
    if (tag == UnifiedAttrKey::Player) return std::make_shared<UnifiedAttrUserData>();
    if (tag == UnifiedAttrKey::Item) return std::make_shared<UnifiedAttrItem>();
    if (tag == UnifiedAttrKey::BattleUnit) return std::make_shared<UnifiedAttrBattleUnit>();
    if (tag == UnifiedAttrKey::HeroAttr) return std::make_shared<UnifiedAttrHeroData>();
    if (tag == UnifiedAttrKey::Hero) return std::make_shared<UnifiedAttrHero>();
    if (tag == UnifiedAttrKey::Equipment) return std::make_shared<UnifiedAttrEquipment>();
    return nullptr;
}

// The id-holding kinds address "num" of their object and key every address of the kind alike.
void InitCountKind(UnifiedAttr& attr, std::string& id, const std::vector<std::string>& args) {
    // Only the first argument becomes the id, so an id in an address parsed by Create can hold no
    // dash.
    id = args.empty() ? std::string() : args[0];
    attr.AttrName = "num";
    attr.UnifiedKey = attr.Type.value_or("") + "-num";
}

}  // namespace

// A text without a dash throws, but an unknown kind returns null, so callers must test the result.
// The part before the first dash is the kind and the rest is split at every dash: after the kind,
// "a-b" gives the arguments "a" and "b".
std::shared_ptr<UnifiedAttr> UnifiedAttr::Create(std::string_view text) {
    size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        throw ArgumentException("an attribute address needs a \"-\" after its kind: " + std::string(text), "str");
    auto attr = MakeAttrKind(text.substr(0, dash));
    if (!attr) return nullptr;
    std::vector<std::string> args;
    std::string_view rest = text.substr(dash + 1);
    // The piece is stored before the end is tested, so an address ending in its dash still yields
    // one empty argument. When no dash is left, substr with npos takes the whole remainder.
    while (true) {
        size_t next = rest.find('-');
        args.emplace_back(rest.substr(0, next));
        if (next == std::string_view::npos) break;
        rest.remove_prefix(next + 1);
    }
    attr->Init(args);
    return attr;
}

// Only element 0 is the address; further elements are not looked at here.
std::shared_ptr<UnifiedAttr> UnifiedAttr::Create(const nlohmann::ordered_json& array) {
    return Create(json_rows::Text(json_rows::At(array, 0)));
}

// UnifiedKey is derived from Type and AttrName, so this must run once both are filled in. Without
// a name the key is left alone.
void UnifiedAttr::OnAfterDeserialize() {
    if (AttrName) UnifiedKey = Type.value_or("") + "-" + *AttrName;
}

void UnifiedAttr::Init(const std::vector<std::string>& args) {
    // The named kinds; the id kinds override.
    AttrName = args.empty() ? std::string() : args[0];
    UnifiedKey = Type.value_or("") + "-" + *AttrName;
}

// Null covers a missing context, a kind without TargetKey, an absent entry and an entry holding
// null. The context's shared_ptr keeps ownership, so the pointer must not outlive that entry.
BaseModelObject* UnifiedAttr::ContextTarget(const RuleContext* context) const {
    if (!context || !TargetKey) return nullptr;
    auto it = context->find(*TargetKey);
    return it == context->end() ? nullptr : it->second.get();
}

// An object in the context wins over the user; the user stands in for the Player kind alone.
BaseModelObject* UnifiedAttr::GetTarget(BaseModelObject* user, const RuleContext* context) const {
    if (BaseModelObject* target = ContextTarget(context)) return target;
    return Type == UnifiedAttrKey::Player ? user : nullptr;
}

int64_t UnifiedAttr::GetValue(BaseModelObject* user, const RuleContext* context) const {
    BaseModelObject* target = GetTarget(user, context);
    return target ? ValueOf(*target) : 0;
}

void UnifiedAttr::Add(BaseModelObject* user, int64_t value, const RuleContext* context, int64_t) const {
    if (BaseModelObject* target = GetTarget(user, context)) AddTo(*target, value);
}

int64_t UnifiedAttr::ValueOf(BaseModelObject& target) const { return target.Item(NameView()); }

// Applies no maximum, unlike the player attributes' Add. The sum goes through WrapAdd because
// plain signed overflow is undefined in C++.
void UnifiedAttr::AddTo(BaseModelObject& target, int64_t value) const {
    const std::string_view name = NameView();
    target.SetItem(name, base::WrapAdd(target.Item(name), value));
}

void UnifiedAttr::Clear(BaseModelObject* user, const RuleContext* context) const {
    if (BaseModelObject* target = GetTarget(user, context)) target->SetItem(Name(), 0);
}

std::string UnifiedAttr::GetIconPath() const { return std::string(IconFolder) + Name(); }

std::string UnifiedAttr::GetLabel() const { return I18N::GetString("attr_" + Name()); }

// The limit of "food" is the attribute "max_food". A limit of 0 or less means unlimited and is
// returned as -1, as is a missing target.
int64_t UnifiedAttr::GetMaxValue(BaseModelObject* target, std::string_view attrName) {
    if (!target) return -1;
    int64_t max = target->Item("max_" + std::string(attrName));
    return max >= 1 ? max : -1;
}

// Returns 0 when a grant may go ahead, otherwise the code of the full storage. With max_food at
// 500, food at 499 gives 0 and food at 500 gives 701. The attributes are read under the name
// exactly as passed; only the choice of code is lenient about spelling.
int32_t UnifiedAttr::IsReachMaxValue(BaseModelObject* target, std::string_view attrName) {
    // Without a target nothing can be full.
    if (!target) return 0;
    int64_t max = GetMaxValue(target, attrName);
    if (max < 1) return 0;
    if (target->Item(attrName) < max) return 0;
    // Only the three storages have a "full" code; every other name, resource or not, may be granted. The name
    // is matched ignoring case and underscores ("Food", "FOOD" and "fo_od" are the food storage).
    switch (
        base::FindEnumIgnoreCaseWithoutUnderscores<PlayerResourceEnum>(attrName).value_or(PlayerResourceEnum::None)) {
        case PlayerResourceEnum::Food:
            return 701;
        case PlayerResourceEnum::Iron:
            return 702;
        case PlayerResourceEnum::Recruits:
            return 703;
        default:
            return 0;
    }
}

// Player attributes.

BaseModelObject* UnifiedAttrUserData::GetTarget(BaseModelObject* user, const RuleContext* context) const {
    return UnifiedAttr::GetTarget(user, context);
}

int64_t UnifiedAttrUserData::GetValue(BaseModelObject* user, const RuleContext* context) const {
    BaseModelObject* target = GetTarget(user, context);
    if (!target) return 0;
    // Wallet totals come from the player behind the user, even when the context supplied the
    // target.
    if (AttrName == "gem" || AttrName == "jade") {
        RulePlayer* player = AsRulePlayer(user);
        if (!player) return 0;
        return AttrName == "gem" ? player->GetGem() : player->GetJade();
    }
    return target->Item(Name());
}

// The special names are handled first and each returns, so the capped write at the end serves only
// the remaining attributes.
void UnifiedAttrUserData::Add(BaseModelObject* user, int64_t value, const RuleContext* context, int64_t time) const {
    BaseModelObject* target = GetTarget(user, context);
    if (!target) return;
    int64_t current = GetValue(user, context);
    const std::string name = Name();
    RulePlayer* player = AsRulePlayer(user);
    if (name == "gem" || name == "jade") {
        // Zero must leave here, or it would fall into the spend branch below.
        if (!player || value == 0) return;
        bool gem = name == "gem";
        if (value >= 1) {
            gem ? player->AddGem(Narrow(value), ChannelType::Free) : player->AddJade(Narrow(value), ChannelType::Free);
        } else {
            // The spend operations take a positive number, so a change of -5 becomes a spend of 5.
            int32_t amount = Narrow(base::WrapNeg(value));
            gem ? player->ConsumeGem(amount, PlatformType::Android)
                : player->ConsumeJade(amount, PlatformType::Android);
        }
        return;
    }
    // Experience goes through AddExp so that level gains and rewards follow; writing the attribute
    // would skip them.
    if (name == "exp") {
        if (player) player->AddExp(Narrow(value));
        return;
    }
    // These two are replaced, not increased: a value of 2 on a current 5 leaves 2.
    if (name == "extra_free_daily_summon_times" || name == "extra_build_slot") {
        target->SetItem(name, value);
        return;
    }
    // The setters take the new total, not the change, and also raise the event and update the
    // recovery timer. 30 with a change of 20 passes 50; 10 with a change of -25 passes -15, which
    // the setter turns into 0.
    if (RulePlayer::IsEnergyName(name)) {
        if (player)
            player->SetEnergyByName(name, time, Narrow(base::WrapAdd(current, static_cast<int64_t>(Narrow(value)))));
        return;
    }
    // The limit is read from the user, while the result is written to the target. With 90 held, a
    // change of 20 and a limit of 100, the result is 100; a limit of -1 leaves the sum uncapped.
    int64_t max = GetMaxValue(user, name);
    int64_t next = base::WrapAdd(current, value);
    if (max > 0) next = std::min(next, max);
    target->SetItem(name, next);
}

// Drops underscores and capitalises only the first letter: "world_energy" gives "AttrWorldenergy".
// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string UnifiedAttrUserData::GetIconPath() const {
    std::string file;
    for (char c : Name())
        if (c != '_') file += c;
    if (!file.empty()) file[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(file[0])));
    return std::string(IconFolder) + "Attr" + file;
}

// Item counts.

void UnifiedAttrItem::Init(const std::vector<std::string>& args) { InitCountKind(*this, Id, args); }

// Bypasses the parsing in Create, so the item id is taken whole, dashes included. Init still has
// to run, since it sets the "num" name and the key.
std::shared_ptr<UnifiedAttrItem> UnifiedAttrItem::ForItem(std::string_view itemId) {
    auto address = std::make_shared<UnifiedAttrItem>();
    address->Init({std::string(itemId)});
    return address;
}

// An item that is not held has no record, so its count reads as 0.
BaseModelObject* UnifiedAttrItem::GetTarget(BaseModelObject* user, const RuleContext*) const {
    RulePlayer* player = AsRulePlayer(user);
    return player ? player->GetItemByItemId(Id) : nullptr;
}

// Goes to the player instead of GetTarget, because a first grant has no record yet and AddItem
// creates it. A change of -3 becomes CostItem with 3.
void UnifiedAttrItem::Add(BaseModelObject* user, int64_t value, const RuleContext*, int64_t) const {
    RulePlayer* player = AsRulePlayer(user);
    if (!player) return;
    if (value < 0)
        player->CostItem(Id, Narrow(base::WrapNeg(value)));
    else
        player->AddItem(Id, Narrow(value));
}

// Empty both when the table lacks the item and when no display name lookup is installed.
std::string UnifiedAttrItem::GetLabel() const {
    auto displayName = RuleDesignLookup::GetItemDisplayName(Id);
    return displayName ? I18N::GetString(*displayName) : std::string();
}

// Battle unit stats.

bool UnifiedAttrBattleUnit::IsConsumable() const {
    // An unknown stat has no type entry and counts as not consumable.
    const ObjectAttrType* type = BattleUnitAttrTypes::Instance()[Name()];
    return type && type->Consumable;
}

bool UnifiedAttrBattleUnit::IsMutable() const {
    // Decided by Yieldable, a separate flag from the one IsConsumable reads.
    const ObjectAttrType* type = BattleUnitAttrTypes::Instance()[Name()];
    return type && type->Yieldable;
}

// Hero and equipment attributes: read only, from the context.

BaseModelObject* UnifiedAttrHeroData::GetTarget(BaseModelObject*, const RuleContext* context) const {
    // The user is ignored: without a hero in the context there is no target, and the user's own
    // attributes are never read instead.
    return ContextTarget(context);
}

BaseModelObject* UnifiedAttrEquipment::GetTarget(BaseModelObject*, const RuleContext* context) const {
    return ContextTarget(context);
}

// Spare heroes of one base id.

void UnifiedAttrHero::Init(const std::vector<std::string>& args) { InitCountKind(*this, Id, args); }

std::optional<std::vector<RuleHero>> UnifiedAttrHero::Consumables(RulePlayer& player,
                                                                  const RuleContext* context) const {
    // The hero being worked on is never its own material.
    std::string keyId;
    // Without a hero in the context keyId stays empty, so no particular hero is excluded.
    if (BaseModelObject* hero = ContextTarget(context)) keyId = hero->Id;
    return player.GetConsumableHeroDataListByBaseId(Id, keyId);
}

// The value is the number of heroes that may be spent right now, counted anew on each call, not a
// stored attribute.
int64_t UnifiedAttrHero::GetValue(BaseModelObject* user, const RuleContext* context) const {
    RulePlayer* player = AsRulePlayer(user);
    if (!player) return 0;
    auto heroes = Consumables(*player, context);
    return heroes ? static_cast<int64_t>(heroes->size()) : 0;
}

// Only spends have an effect: a positive change is ignored, and zero removes nobody.
void UnifiedAttrHero::Add(BaseModelObject* user, int64_t value, const RuleContext* context, int64_t) const {
    if (value > 0) return;
    RulePlayer* player = AsRulePlayer(user);
    if (!player) return;
    // Negating INT64_MIN overflows, so its magnitude is built in unsigned arithmetic.
    uint64_t count = value == INT64_MIN ? static_cast<uint64_t>(INT64_MAX) + 1 : static_cast<uint64_t>(-value);
    auto heroes = Consumables(*player, context);
    // All or nothing: a spend of 3 with 2 spare heroes removes none and reports nothing, so
    // callers should compare GetValue first.
    if (!heroes || heroes->size() < count) return;
    // The least developed heroes go first, and equal ones keep the player's order. From ascension
    // and level pairs (1,10), (0,50) and (0,20), a spend of 2 removes (0,20), then (0,50).
    std::stable_sort(heroes->begin(), heroes->end(),
                     [](const RuleHero& a, const RuleHero& b) { return RulePlayer::BreakCostHeroSort(a, b) < 0; });
    // The list is this function's own copy, so removing heroes from the player does not disturb
    // the loop or the ids it passes.
    for (uint64_t i = 0; i < count; ++i) player->RemoveHero((*heroes)[i].Id);
}
