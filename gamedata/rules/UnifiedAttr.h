#pragma once
// Attribute addresses: one numeric attribute of one model object (a player attribute, a held item count, a
// battle unit stat, a hero or equipment attribute, the spare heroes of one kind), written in design data as
// the kind tag, "-" and the arguments ("p-gem", "i-1001"). An address holds no target: every operation gets
// the player (or null) and a context map, and each kind finds its target there. Addresses are immutable once
// made and shared by the cost and reward items that hold them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/rules/AttrTypes.h"
#include "gamedata/rules/RulePlayer.h"

struct UnifiedAttrKey {
    static constexpr std::string_view Player = "p";
    static constexpr std::string_view Item = "i";
    static constexpr std::string_view BattleUnit = "b";
    static constexpr std::string_view HeroAttr = "ha";
    static constexpr std::string_view Hero = "h";
    static constexpr std::string_view Equipment = "eq";
};

class UnifiedAttr {
public:
    virtual ~UnifiedAttr() = default;

    std::optional<std::string> Type;
    std::optional<std::string> UnifiedKey;  // Type "-" AttrName
    std::optional<std::string> TargetKey;   // the context key of the target
    std::optional<std::string> AttrName;
    // AttrName, "" for none.
    std::string_view NameView() const { return AttrName ? std::string_view(*AttrName) : std::string_view(); }

    // Text form; none for an unknown tag; a text without "-" is an ArgumentException.
    static std::shared_ptr<UnifiedAttr> Create(std::string_view text);
    static std::shared_ptr<UnifiedAttr> Create(const std::string& text) { return Create(std::string_view(text)); }
    static std::shared_ptr<UnifiedAttr> Create(const char* text) { return Create(std::string_view(text)); }
    // JSON form inside cost and reward entries: element 0 is the address text.
    static std::shared_ptr<UnifiedAttr> Create(const nlohmann::ordered_json& array);

    void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize();

    virtual bool IsConsumable() const = 0;
    virtual bool IsMutable() const = 0;
    virtual int64_t GetValue(BaseModelObject* user, const RuleContext* context) const;
    virtual BaseModelObject* GetTarget(BaseModelObject* user, const RuleContext* context) const;
    virtual void Add(BaseModelObject* user, int64_t value, const RuleContext* context, int64_t time) const;
    virtual void Init(const std::vector<std::string>& args);
    virtual const BaseAttrTypes* GetAttrTypes() const { return nullptr; }
    virtual std::string GetIconPath() const;
    virtual std::string GetLabel() const;

    // Sets the target's attribute to 0; nothing without a target.
    void Clear(BaseModelObject* user, const RuleContext* context) const;
    // The attribute of a target already found (GetValue's and Add's step after GetTarget), for a caller that
    // holds the target itself: no context is made or searched.
    int64_t ValueOf(BaseModelObject& target) const;
    void AddTo(BaseModelObject& target, int64_t value) const;

    // The target's "max_" + attrName when it is at least 1, else -1.
    static int64_t GetMaxValue(BaseModelObject* target, std::string_view attrName);
    // 0 below the maximum; 701 food, 702 iron, 703 recruits when at or above a positive maximum.
    static int32_t IsReachMaxValue(BaseModelObject* target, std::string_view attrName);

    static constexpr std::string_view IconFolder = "Common/Sprites/CommonIconAttr/";

protected:
    UnifiedAttr(std::string_view type, std::optional<std::string> targetKey)
        : Type(std::string(type)), TargetKey(std::move(targetKey)) {}

    std::string Name() const { return AttrName.value_or(""); }
    // The context's object under TargetKey, or null.
    BaseModelObject* ContextTarget(const RuleContext* context) const;
};

class UnifiedAttrUserData : public UnifiedAttr {
public:
    UnifiedAttrUserData() : UnifiedAttr(UnifiedAttrKey::Player, "UserData") {}
    bool IsConsumable() const override { return true; }
    bool IsMutable() const override { return true; }
    int64_t GetValue(BaseModelObject* user, const RuleContext* context) const override;
    BaseModelObject* GetTarget(BaseModelObject* user, const RuleContext* context) const override;
    void Add(BaseModelObject* user, int64_t value, const RuleContext* context, int64_t time) const override;
    const BaseAttrTypes* GetAttrTypes() const override { return &UserDataAttrTypes::Instance(); }
    std::string GetIconPath() const override;
};

class UnifiedAttrItem : public UnifiedAttr {
public:
    UnifiedAttrItem() : UnifiedAttr(UnifiedAttrKey::Item, std::nullopt) {}
    // The count address of one design item (any id, "-" included).
    static std::shared_ptr<UnifiedAttrItem> ForItem(std::string_view itemId);
    std::string Id;  // the design item id
    bool IsConsumable() const override { return true; }
    bool IsMutable() const override { return true; }
    BaseModelObject* GetTarget(BaseModelObject* user, const RuleContext* context) const override;
    void Add(BaseModelObject* user, int64_t value, const RuleContext* context, int64_t time) const override;
    void Init(const std::vector<std::string>& args) override;
    std::string GetLabel() const override;
};

class UnifiedAttrBattleUnit : public UnifiedAttr {
public:
    UnifiedAttrBattleUnit() : UnifiedAttr(UnifiedAttrKey::BattleUnit, "BattleUnit") {}
    // Names missing from the list are neither consumable nor mutable.
    bool IsConsumable() const override;
    bool IsMutable() const override;
    const BaseAttrTypes* GetAttrTypes() const override { return &BattleUnitAttrTypes::Instance(); }
};

class UnifiedAttrHeroData : public UnifiedAttr {
public:
    UnifiedAttrHeroData() : UnifiedAttr(UnifiedAttrKey::HeroAttr, "HeroAttr") {}
    bool IsConsumable() const override { return false; }
    bool IsMutable() const override { return false; }
    BaseModelObject* GetTarget(BaseModelObject* user, const RuleContext* context) const override;
    void Add(BaseModelObject*, int64_t, const RuleContext*, int64_t) const override {}
    const BaseAttrTypes* GetAttrTypes() const override { return &HeroAttrTypes::Instance(); }
};

class UnifiedAttrHero : public UnifiedAttr {
public:
    UnifiedAttrHero() : UnifiedAttr(UnifiedAttrKey::Hero, "Hero") {}
    std::string Id;  // the hero base id
    bool IsConsumable() const override { return true; }
    bool IsMutable() const override { return false; }
    int64_t GetValue(BaseModelObject* user, const RuleContext* context) const override;
    BaseModelObject* GetTarget(BaseModelObject*, const RuleContext*) const override { return nullptr; }
    void Add(BaseModelObject* user, int64_t value, const RuleContext* context, int64_t time) const override;
    void Init(const std::vector<std::string>& args) override;

private:
    std::optional<std::vector<RuleHero>> Consumables(RulePlayer& player, const RuleContext* context) const;
};

class UnifiedAttrEquipment : public UnifiedAttr {
public:
    UnifiedAttrEquipment() : UnifiedAttr(UnifiedAttrKey::Equipment, "Equipment") {}
    bool IsConsumable() const override { return false; }
    bool IsMutable() const override { return false; }
    BaseModelObject* GetTarget(BaseModelObject* user, const RuleContext* context) const override;
    void Add(BaseModelObject*, int64_t, const RuleContext*, int64_t) const override {}
    const BaseAttrTypes* GetAttrTypes() const override { return &EquipmentAttrTypes::Instance(); }
};
