#pragma once
// Property constraints: which heroes, troops and items a special mode admits. Each item checks one property
// (an upper star bound, allowed elements or realms, an excluded element or item type) and answers 0 or 3
// with its reason. JSON entries are [tag, {key: value}]; the binary union keys are in
// gamedata/readers/RuleConditionLayouts.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/store/GdsSharedEnums.h"

struct ConstraintType {
    static constexpr std::string_view HeroStar = "hs";
    static constexpr std::string_view HeroElement = "he";
    static constexpr std::string_view HeroRealm = "hr";
    static constexpr std::string_view TroopStar = "ts";
    static constexpr std::string_view TroopElement = "te";
    static constexpr std::string_view TroopRealm = "tr";
    static constexpr std::string_view ItemStar = "is";
    static constexpr std::string_view ItemType = "it";
};

enum class ConstraintReasonEnum : int32_t { None = 0, Star = 1, Element = 2, Realm = 3, ItemType = 4 };

// What a constraint is asked about: a player's hero or troop (by its design id), a star number or an item id.
struct ConstraintHero {
    std::string BaseId;
};
struct ConstraintTroop {
    std::string BaseId;
};
struct ConstraintItemId {
    std::string ItemId;
};
using ConstraintTarget = std::variant<std::monostate, ConstraintHero, ConstraintTroop, int32_t, ConstraintItemId>;

// The limit of a failing item, for display: a number (a star or an enumeration value) or a list of them.
using ConstraintValue = std::variant<std::monostate, int32_t, std::vector<int32_t>>;

class ConstraintItem {
public:
    static constexpr int32_t Failed = 3;

    virtual ~ConstraintItem() = default;
    std::string Type;

    // An unknown tag is an ArgumentException "not implements ConstraintItem: " + tag.
    static std::shared_ptr<ConstraintItem> Create(const nlohmann::ordered_json& entry);

    // 0 when obj meets the item, 3 when it does not (or is of a kind the item does not accept).
    virtual int32_t Check(const ConstraintTarget& obj) const = 0;
    virtual ConstraintValue GetValue() const = 0;
    virtual ConstraintReasonEnum GetConstraintReason() const = 0;
    virtual void Init(const nlohmann::ordered_json& entry) = 0;

protected:
    explicit ConstraintItem(std::string_view type) : Type(type) {}
};

// Star upper bounds of heroes, troops (a record or a star number) and items (an item id).
class HeroStarConstraintItem : public ConstraintItem {
public:
    HeroStarConstraintItem() : ConstraintItem(ConstraintType::HeroStar) {}
    int32_t _star = 0;
    int32_t Check(const ConstraintTarget& obj) const override;
    ConstraintValue GetValue() const override { return _star; }
    ConstraintReasonEnum GetConstraintReason() const override { return ConstraintReasonEnum::Star; }
    void Init(const nlohmann::ordered_json& entry) override;
};

class TroopStarConstraintItem : public ConstraintItem {
public:
    TroopStarConstraintItem() : ConstraintItem(ConstraintType::TroopStar) {}
    int32_t _star = 0;
    int32_t Check(const ConstraintTarget& obj) const override;
    ConstraintValue GetValue() const override { return _star; }
    ConstraintReasonEnum GetConstraintReason() const override { return ConstraintReasonEnum::Star; }
    void Init(const nlohmann::ordered_json& entry) override;
};

class ItemStarConstraintItem : public ConstraintItem {
public:
    ItemStarConstraintItem() : ConstraintItem(ConstraintType::ItemStar) {}
    int32_t _star = 0;
    int32_t Check(const ConstraintTarget& obj) const override;
    ConstraintValue GetValue() const override { return _star; }
    ConstraintReasonEnum GetConstraintReason() const override { return ConstraintReasonEnum::Star; }
    void Init(const nlohmann::ordered_json& entry) override;
};

// Allowed hero elements and realms; an empty list admits no hero.
class HeroElementConstraintItem : public ConstraintItem {
public:
    HeroElementConstraintItem() : ConstraintItem(ConstraintType::HeroElement) {}
    std::vector<ElementEnum> _elements;
    int32_t Check(const ConstraintTarget& obj) const override;
    ConstraintValue GetValue() const override;
    ConstraintReasonEnum GetConstraintReason() const override { return ConstraintReasonEnum::Element; }
    void Init(const nlohmann::ordered_json& entry) override;
};

class HeroRealmConstraintItem : public ConstraintItem {
public:
    HeroRealmConstraintItem() : ConstraintItem(ConstraintType::HeroRealm) {}
    std::vector<RealmEnum> Realms;
    int32_t Check(const ConstraintTarget& obj) const override;
    ConstraintValue GetValue() const override;
    ConstraintReasonEnum GetConstraintReason() const override { return ConstraintReasonEnum::Realm; }
    void Init(const nlohmann::ordered_json& entry) override;
};

// An excluded troop element and an excluded item type.
class TroopElementConstraintItem : public ConstraintItem {
public:
    TroopElementConstraintItem() : ConstraintItem(ConstraintType::TroopElement) {}
    ElementEnum _element = ElementEnum::None;
    int32_t Check(const ConstraintTarget& obj) const override;
    ConstraintValue GetValue() const override { return static_cast<int32_t>(_element); }
    ConstraintReasonEnum GetConstraintReason() const override { return ConstraintReasonEnum::Element; }
    void Init(const nlohmann::ordered_json& entry) override;
};

class ItemTypeConstraintItem : public ConstraintItem {
public:
    ItemTypeConstraintItem() : ConstraintItem(ConstraintType::ItemType) {}
    int32_t _itemType = 0;  // GdsEnumItemType
    int32_t Check(const ConstraintTarget& obj) const override;
    ConstraintValue GetValue() const override { return _itemType; }
    ConstraintReasonEnum GetConstraintReason() const override { return ConstraintReasonEnum::ItemType; }
    void Init(const nlohmann::ordered_json& entry) override;
};

// Admits everything; it has no value to show.
class TroopRealmConstraintItem : public ConstraintItem {
public:
    TroopRealmConstraintItem() : ConstraintItem(ConstraintType::TroopRealm) {}
    int32_t Check(const ConstraintTarget&) const override { return 0; }
    // InvalidOperationException: the item never fails, so nothing asks for its value.
    ConstraintValue GetValue() const override;
    ConstraintReasonEnum GetConstraintReason() const override { return ConstraintReasonEnum::Realm; }
    void Init(const nlohmann::ordered_json&) override {}
};

class Constraint {
public:
    // For the binary reader: Items stays none until it is set.
    Constraint() = default;
    // Entries in order; none gives an empty list.
    explicit Constraint(const nlohmann::ordered_json& array);

    std::optional<std::vector<std::shared_ptr<ConstraintItem>>> Items;

    // The first failing item gives its result, reason and value; otherwise 0, None and no value.
    int32_t Check(const ConstraintTarget& obj, ConstraintReasonEnum& reason, ConstraintValue& value) const;
    // Appends the other constraint's items (the same objects).
    void UnionWith(const Constraint* other);
};
