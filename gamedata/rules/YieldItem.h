#pragma once
// Reward items: one kind each (an amount on an attribute address, a hero, a troop, an equipment piece, an
// avatar, a share of an attribute's gap to its maximum, an action, a pool draw, pass time, battle pass points,
// a cycle package discount, a season event loot, alliance mission points). JSON entries are [_, _, [tag,
// arguments]]; the binary form is a union whose keys are in gamedata/readers/RuleValueLayouts.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/RulePlayer.h"
#include "gamedata/rules/UnifiedAttr.h"

struct YieldItemType {
    static constexpr std::string_view UnifiedAttr = "u";
    static constexpr std::string_view Hero = "h";
    static constexpr std::string_view Troop = "t";
    static constexpr std::string_view Equipment = "e";
    static constexpr std::string_view Action = "a";
    static constexpr std::string_view PlayerAvatar = "pa";
    static constexpr std::string_view AttrPercentage = "ap";
    static constexpr std::string_view Pool = "p";
    static constexpr std::string_view Pass = "ps";
    static constexpr std::string_view BattlePassPoint = "bpp";
    static constexpr std::string_view CyclePackageDiscount = "cpd";
    static constexpr std::string_view SeasonEventSpecialLoot = "sepl";
    static constexpr std::string_view AllianceMissionPoint = "amp";
};

// Reward check codes: the storage is full, or an item stack would reach its limit.
namespace YieldCheckCode {
inline constexpr int32_t FoodFull = 701;
inline constexpr int32_t IronFull = 702;
inline constexpr int32_t RecruitsFull = 703;
inline constexpr int32_t ItemStackFull = 704;
}  // namespace YieldCheckCode

class YieldItem {
public:
    virtual ~YieldItem() = default;

    std::optional<std::string> Type;
    int32_t Value = 0;
    std::optional<std::string> Id;  // not stored; rebuilt after decoding where the kind has one
    int32_t Order = 0;              // not stored

    // An unknown tag is an ArgumentException "not implements YieldItem: " + tag.
    static std::shared_ptr<YieldItem> Create(const nlohmann::ordered_json& entry);
    static PlayerResourceEnum GetResourceTypeByUnifiedAttrName(std::string_view attrName);

    void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}

    virtual int64_t GetValue(BaseModelObject*) const { return Value; }
    virtual bool IsMultipliable() const { return false; }
    virtual void Init(const nlohmann::ordered_json&) {}
    virtual void Gain(BaseModelObject*, ChannelType, const RuleContext*, int64_t) const {}
    virtual int32_t Check(BaseModelObject*, const RuleContext*) const { return 0; }

    // A shallow copy: an attribute reward's copy shares its address.
    std::shared_ptr<YieldItem> Copy() const { return Clone(); }
    // A copy whose Value is times x Value, wrapped to 32 bits.
    std::shared_ptr<YieldItem> Multiply(int32_t times) const;

protected:
    explicit YieldItem(std::string_view type) : Type(std::string(type)) {}
    virtual std::shared_ptr<YieldItem> Clone() const = 0;
    // Element 1 of element 2 of a JSON entry: the argument array.
    static const nlohmann::ordered_json& ArgumentsOf(const nlohmann::ordered_json& entry);
};

// The shallow copy of each kind.
template <class Derived>
class YieldItemKind : public YieldItem {
protected:
    using YieldItem::YieldItem;
    std::shared_ptr<YieldItem> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

class YieldItemUnifiedAttr : public YieldItemKind<YieldItemUnifiedAttr> {
public:
    YieldItemUnifiedAttr() : YieldItemKind(YieldItemType::UnifiedAttr) {}
    std::shared_ptr<::UnifiedAttr> UnifiedAttr;

    void OnAfterDeserialize() override;
    bool IsMultipliable() const override;
    void Init(const nlohmann::ordered_json& entry) override;
    void Gain(BaseModelObject* user, ChannelType channelType, const RuleContext* context, int64_t time) const override;
    int32_t Check(BaseModelObject* user, const RuleContext* context) const override;
    // Sets the address and the id built from it.
    void SetAttr(std::shared_ptr<::UnifiedAttr> attr);
};

// Hero, troop and equipment rewards: granted by the server with their instance ids.
template <class Derived>
class YieldItemWithBaseId : public YieldItemKind<Derived> {
public:
    std::optional<std::string> BaseId;

    void OnAfterDeserialize() override { this->Id = this->Type.value_or("") + "-" + BaseId.value_or(""); }
    void Init(const nlohmann::ordered_json& entry) override;
    void Init(std::string baseId, int32_t number) {
        BaseId = std::move(baseId);
        this->Value = number;
        OnAfterDeserialize();
    }

protected:
    using YieldItemKind<Derived>::YieldItemKind;
};

class YieldItemHero : public YieldItemWithBaseId<YieldItemHero> {
public:
    YieldItemHero() : YieldItemWithBaseId(YieldItemType::Hero) {}
};

class YieldItemTroop : public YieldItemWithBaseId<YieldItemTroop> {
public:
    YieldItemTroop() : YieldItemWithBaseId(YieldItemType::Troop) {}
};

class YieldItemEquipment : public YieldItemWithBaseId<YieldItemEquipment> {
public:
    YieldItemEquipment() : YieldItemWithBaseId(YieldItemType::Equipment) {}
};

class YieldItemPlayerAvatar : public YieldItemKind<YieldItemPlayerAvatar> {
public:
    YieldItemPlayerAvatar() : YieldItemKind(YieldItemType::PlayerAvatar) {}
    std::optional<std::string> _baseId;

    void OnAfterDeserialize() override { Id = Type.value_or("") + "-" + _baseId.value_or(""); }
    void Init(const nlohmann::ordered_json& entry) override;
    void Gain(BaseModelObject* user, ChannelType, const RuleContext*, int64_t) const override;
};

class YieldItemAttrPercentage : public YieldItemKind<YieldItemAttrPercentage> {
public:
    YieldItemAttrPercentage() : YieldItemKind(YieldItemType::AttrPercentage) {}
    std::optional<std::string> CheckAttrName;
    std::optional<std::string> _maxAttrName;

    void OnAfterDeserialize() override;
    // The share (Value in ten-thousandths) of the gap to the maximum; -1 when obj is not the player.
    int64_t GetValue(BaseModelObject* obj) const override;
    bool IsMultipliable() const override;
    void Init(const nlohmann::ordered_json& entry) override;
    void Gain(BaseModelObject* user, ChannelType channelType, const RuleContext* context, int64_t time) const override;
    int32_t Check(BaseModelObject* user, const RuleContext* context) const override;
};

class YieldItemAction : public YieldItemKind<YieldItemAction> {
public:
    YieldItemAction() : YieldItemKind(YieldItemType::Action) {}
    std::optional<std::string> _action;

    void OnAfterDeserialize() override { Id = Type.value_or("") + "-" + _action.value_or(""); }
    void Init(const nlohmann::ordered_json& entry) override;
};

// A summon pool draw, decided by the server.
class YieldItemPool : public YieldItemKind<YieldItemPool> {
public:
    YieldItemPool() : YieldItemKind(YieldItemType::Pool) {}
    void Init(const nlohmann::ordered_json& entry) override;
};

class YieldItemPass : public YieldItemKind<YieldItemPass> {
public:
    YieldItemPass() : YieldItemKind(YieldItemType::Pass) {}
    std::optional<std::string> PassId;
    int32_t Duration = 0;  // seconds

    void Init(const nlohmann::ordered_json& entry) override;
    void Gain(BaseModelObject* user, ChannelType, const RuleContext*, int64_t) const override;
};

class YieldItemBattlePassPoint : public YieldItemKind<YieldItemBattlePassPoint> {
public:
    YieldItemBattlePassPoint() : YieldItemKind(YieldItemType::BattlePassPoint) {}
    std::optional<std::string> BattlePassPointId;
    int32_t Point = 0;

    void Init(const nlohmann::ordered_json& entry) override;
};

// Applied by the player state's reward intake; it has no binary form.
class YieldItemCyclePackageDiscount : public YieldItemKind<YieldItemCyclePackageDiscount> {
public:
    YieldItemCyclePackageDiscount() : YieldItemKind(YieldItemType::CyclePackageDiscount) {}
    std::optional<std::string> CyclePackageId;
    int32_t Amount = 0;

    void Init(const nlohmann::ordered_json& entry) override;
};

class YieldItemSeasonEventSpecialLoot : public YieldItemKind<YieldItemSeasonEventSpecialLoot> {
public:
    YieldItemSeasonEventSpecialLoot() : YieldItemKind(YieldItemType::SeasonEventSpecialLoot) {}
    std::optional<std::string> SeasonEventId;

    void Init(const nlohmann::ordered_json& entry) override;
};

class YieldItemAllianceMissionPoint : public YieldItemKind<YieldItemAllianceMissionPoint> {
public:
    YieldItemAllianceMissionPoint() : YieldItemKind(YieldItemType::AllianceMissionPoint) {}
    std::optional<std::string> AllianceMissionPointId;
    int32_t Point = 0;

    // Both fields come from argument 0: its text and its number.
    void Init(const nlohmann::ordered_json& entry) override;
};
