/*
 * Turns JSON rules into constraint items and tests a hero, troop, item or star number against
 * them. Constraint's constructor hands each entry to ConstraintItem::Create, which picks a class
 * by the tag at index 0 and lets Init read the argument object at index 1. Constraint::Check then
 * runs the items in order and stops at the first failure, reporting that item's reason and value.
 */
#include "gamedata/rules/Constraint.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "gamedata/rules/RuleDesignLookup.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;

namespace {

// The object returned has not read its arguments yet; Create must call Init before it is used.
// Null marks an unknown tag.
std::shared_ptr<ConstraintItem> MakeConstraintKind(std::string_view tag) {
    if (tag == ConstraintType::HeroStar) return std::make_shared<HeroStarConstraintItem>();
    if (tag == ConstraintType::HeroElement) return std::make_shared<HeroElementConstraintItem>();
    if (tag == ConstraintType::HeroRealm) return std::make_shared<HeroRealmConstraintItem>();
    if (tag == ConstraintType::TroopStar) return std::make_shared<TroopStarConstraintItem>();
    if (tag == ConstraintType::TroopElement) return std::make_shared<TroopElementConstraintItem>();
    if (tag == ConstraintType::TroopRealm) return std::make_shared<TroopRealmConstraintItem>();
    if (tag == ConstraintType::ItemStar) return std::make_shared<ItemStarConstraintItem>();
    if (tag == ConstraintType::ItemType) return std::make_shared<ItemTypeConstraintItem>();
    return nullptr;
}

// The value under key of the entry's argument object; a missing key is an ArgumentException.
const Json& Argument(const Json& entry, const char* key) {
    const Json& object = json_rows::At(entry, 1);
    if (!object.is_object() || !object.contains(key))
        throw ArgumentException(std::string("a constraint lacks \"") + key + "\": " + entry.dump());
    // The reference points into entry, so it is valid only while entry lives. The contains test
    // must come first: operator[] on a const object requires the key to exist.
    return object[key];
}

template <class E>
std::vector<E> EnumList(const Json& value) {
    // Numbers are cast without a range check, so a value that matches no enumerator stays in the
    // list.
    std::vector<E> list;
    for (const auto& element : json_rows::Array(value)) list.push_back(static_cast<E>(json_rows::Int32(element)));
    return list;
}

template <class E>
std::vector<int32_t> Numbers(const std::vector<E>& list) {
    std::vector<int32_t> numbers;
    for (E e : list) numbers.push_back(static_cast<int32_t>(e));
    return numbers;
}

// Zero means passed. Constraint::Check recognises a failure by a result other than zero.
int32_t Result(bool fails) { return fails ? ConstraintItem::Failed : 0; }

// The star of a unit record or a star number; none for anything else.
template <class Record>
std::optional<int32_t> UnitStar(const ConstraintTarget& obj, RuleUnitDesign (*design)(std::string_view)) {
    // A record needs a design lookup by BaseId, whereas a plain number is already the star.
    if (const auto* record = std::get_if<Record>(&obj)) return design(record->BaseId).Star;
    if (const auto* star = std::get_if<int32_t>(&obj)) return *star;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<ConstraintItem> ConstraintItem::Create(const Json& entry) {
    std::string tag = json_rows::Text(json_rows::At(entry, 0));
    auto item = MakeConstraintKind(tag);
    // An unknown tag stops loading, so a rule is not silently dropped.
    if (!item) throw ArgumentException("not implements ConstraintItem: " + tag);
    item->Init(entry);
    return item;
}

int32_t HeroStarConstraintItem::Check(const ConstraintTarget& obj) const {
    auto star = UnitStar<ConstraintHero>(obj, &RuleDesignLookup::GetHeroDesign);
    // The limit is inclusive: with _star 4, a 4-star hero passes and a 5-star hero fails. A target
    // without a star fails too.
    return Result(!star || *star > _star);
}
void HeroStarConstraintItem::Init(const Json& entry) { _star = json_rows::Int32(Argument(entry, "star")); }

int32_t TroopStarConstraintItem::Check(const ConstraintTarget& obj) const {
    auto star = UnitStar<ConstraintTroop>(obj, &RuleDesignLookup::GetTroopDesign);
    return Result(!star || *star > _star);
}
void TroopStarConstraintItem::Init(const Json& entry) { _star = json_rows::Int32(Argument(entry, "star")); }

int32_t ItemStarConstraintItem::Check(const ConstraintTarget& obj) const {
    // Unlike the hero and troop star checks, this one does not accept a bare star number.
    const auto* item = std::get_if<ConstraintItemId>(&obj);
    return Result(!item || RuleDesignLookup::GetItemDesign(item->ItemId).Star > _star);
}
void ItemStarConstraintItem::Init(const Json& entry) { _star = json_rows::Int32(Argument(entry, "star")); }

int32_t HeroElementConstraintItem::Check(const ConstraintTarget& obj) const {
    const auto* hero = std::get_if<ConstraintHero>(&obj);
    if (!hero) return Failed;
    auto element = static_cast<ElementEnum>(RuleDesignLookup::GetHeroDesign(hero->BaseId).Element);
    // The list names what is allowed, so an empty list refuses each hero.
    return Result(std::find(_elements.begin(), _elements.end(), element) == _elements.end());
}
ConstraintValue HeroElementConstraintItem::GetValue() const { return Numbers(_elements); }
void HeroElementConstraintItem::Init(const Json& entry) { _elements = EnumList<ElementEnum>(Argument(entry, "element")); }

int32_t HeroRealmConstraintItem::Check(const ConstraintTarget& obj) const {
    const auto* hero = std::get_if<ConstraintHero>(&obj);
    if (!hero) return Failed;
    auto realm = static_cast<RealmEnum>(RuleDesignLookup::GetHeroDesign(hero->BaseId).Realm);
    return Result(std::find(Realms.begin(), Realms.end(), realm) == Realms.end());
}
ConstraintValue HeroRealmConstraintItem::GetValue() const { return Numbers(Realms); }
void HeroRealmConstraintItem::Init(const Json& entry) { Realms = EnumList<RealmEnum>(Argument(entry, "realm")); }

int32_t TroopElementConstraintItem::Check(const ConstraintTarget& obj) const {
    const auto* troop = std::get_if<ConstraintTroop>(&obj);
    return Result(!troop || static_cast<ElementEnum>(RuleDesignLookup::GetTroopDesign(troop->BaseId).Element) == _element);
}
void TroopElementConstraintItem::Init(const Json& entry) {
    _element = static_cast<ElementEnum>(json_rows::Int32(Argument(entry, "element")));
}

int32_t ItemTypeConstraintItem::Check(const ConstraintTarget& obj) const {
    const auto* item = std::get_if<ConstraintItemId>(&obj);
    return Result(!item || RuleDesignLookup::GetItemDesign(item->ItemId).Type == _itemType);
}
void ItemTypeConstraintItem::Init(const Json& entry) { _itemType = json_rows::Int32(Argument(entry, "type")); }

ConstraintValue TroopRealmConstraintItem::GetValue() const {
    throw InvalidOperationException("The method or operation is not implemented.");
}

// Items starts as an empty list, not as unset, so null JSON gives a constraint that lets
// everything pass.
Constraint::Constraint(const Json& array) : Items(std::vector<std::shared_ptr<ConstraintItem>>{}) {
    if (array.is_null()) return;
    for (const auto& entry : json_rows::Array(array)) Items->push_back(ConstraintItem::Create(json_rows::Array(entry)));
}

int32_t Constraint::Check(const ConstraintTarget& obj, ConstraintReasonEnum& reason, ConstraintValue& value) const {
    if (Items) {
        for (const auto& item : *Items) {
            if (!item) continue;
            int32_t result = item->Check(obj);
            if (result != 0) {
                // Reason and value come from the same item, so when several would fail, the
                // earliest in the list is the one reported.
                reason = item->GetConstraintReason();
                value = item->GetValue();
                return result;
            }
        }
    }
    // Clears both outputs on success so that a caller reusing its variables does not see an
    // earlier failure.
    reason = ConstraintReasonEnum::None;
    value = std::monostate{};
    return 0;
}

// Joins the lists of rules, not the sets of accepted targets, so the result is stricter: with star
// limits 4 and 3 combined, a 4-star hero fails.
void Constraint::UnionWith(const Constraint* other) {
    if (!other || !other->Items) return;
    if (!Items) Items.emplace();
    // The pointers are copied, so both constraints share the same item objects. Duplicates are
    // kept, and this constraint's own items are still checked first.
    Items->insert(Items->end(), other->Items->begin(), other->Items->end());
}
