#pragma once
// Cost items: one rule each of a price or a condition. The attribute kinds take or demand an amount through
// an attribute address ("c" consumes, "b" demands a range); "t" carries a duration; "ap" takes a share of a
// resource gap. JSON entries are [tag, arguments]; the binary union keys are in
// gamedata/readers/RuleValueLayouts.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/RulePlayer.h"
#include "gamedata/rules/UnifiedAttr.h"

struct CostItemType {
    static constexpr std::string_view Between = "b";
    static constexpr std::string_view Consume = "c";
    static constexpr std::string_view Duration = "t";
    static constexpr std::string_view CheckBeginEndTime = "be";
    static constexpr std::string_view AttrPercentage = "ap";
    static constexpr std::string_view Mission = "m";
    static constexpr std::string_view DefeatMonster = "dm";
    static constexpr std::string_view UnlockStage = "us";
    static constexpr std::string_view BoughtPackage = "bp";
    static constexpr std::string_view StageClear = "sc";
    static constexpr std::string_view FirstStage = "fs";
    static constexpr std::string_view NoGetOtp = "nrp";
    static constexpr std::string_view OwnEquipment = "oe";
    static constexpr std::string_view SkuBuyTimes = "sbt";
    static constexpr std::string_view FriendInviteStatus = "fis";
    static constexpr std::string_view Label = "l";
    static constexpr std::string_view SummonTimes = "st";
    static constexpr std::string_view Include = "i";
};

class CostItem {
public:
    virtual ~CostItem() = default;

    std::optional<std::string> Type;
    int64_t RequireValue = 0;
    // [lower, upper]; -1 on a side means no bound where the kind says so.
    std::optional<std::vector<int64_t>> BetweenRequireValue;
    std::string Id;  // not stored; built from the tag and the arguments

    // An unknown tag is an ArgumentException "not implements CostItem:" + tag.
    static std::shared_ptr<CostItem> Create(const nlohmann::ordered_json& entry);
    static int64_t GetRequireValueByPlayerResourceEnum(const std::vector<std::shared_ptr<CostItem>>& costItems,
                                                       PlayerResourceEnum resource);
    static int32_t GetRequireValueByItemId(const std::vector<std::shared_ptr<CostItem>>& costItems,
                                           std::string_view itemId);

    void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() { Id = Type.value_or(""); }

    // The amount Check compares against: RequireValue, or the lower (else upper) bound of a range.
    virtual int64_t GetRequireValue(BaseModelObject* obj) const;
    virtual bool IsConsumable() const = 0;
    virtual std::shared_ptr<CostItem> Multiply(int32_t times) const = 0;
    virtual bool IsMultipliable() const { return IsConsumable(); }
    virtual void Init(const nlohmann::ordered_json& args) = 0;
    virtual bool Check(BaseModelObject* user, const RuleContext* context) const = 0;
    virtual void Consume(BaseModelObject*, const RuleContext*, int64_t) const {}
    virtual void ReverseConsume(BaseModelObject*, const RuleContext*, int64_t) const {}
    virtual int64_t GetValue(BaseModelObject* user, const RuleContext* context) const = 0;

    // Field by field; the range pair is copied, referenced objects are shared.
    std::shared_ptr<CostItem> Copy() const { return Clone(); }
    // Bounds floor(bound x times) unless -1; RequireValue floor(RequireValue x times), never below 1 when it
    // was positive; in double precision.
    std::shared_ptr<CostItem> MultiplyF(double times) const;

    // The bounds of the range pair; -1 (no bound) when absent.
    int64_t Lower() const;
    int64_t Upper() const;
    // Lower <= value <= Upper, -1 leaving a side open: the test of every range condition.
    bool InRange(int64_t value) const;

protected:
    CostItem() = default;
    explicit CostItem(std::string_view type) : Type(std::string(type)) {}
    virtual std::shared_ptr<CostItem> Clone() const = 0;
};

// The copy of each kind.
template <class Derived, class Base = CostItem>
class CostItemKind : public Base {
protected:
    using Base::Base;
    std::shared_ptr<CostItem> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

// The base of the attribute kinds.
class CostItemWithUnifiedAttr : public CostItem {
public:
    std::shared_ptr<UnifiedAttr> Attr;

    const std::shared_ptr<UnifiedAttr>& GetAttr() const { return Attr; }
    // Builds the address from args[0]; an unknown kind is an ArgumentException.
    void SetAttrData(const nlohmann::ordered_json& args);
    void SetAttr(std::shared_ptr<UnifiedAttr> attr);
    void AddValue(BaseModelObject* user, const RuleContext* context, int64_t value, int64_t time) const;

    void OnAfterDeserialize() override;
    bool IsConsumable() const override { return Attr && Attr->IsConsumable(); }
    std::shared_ptr<CostItem> Multiply(int32_t times) const override;
    void Init(const nlohmann::ordered_json& args) override { SetAttrData(args); }
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject* user, const RuleContext* context) const override;

protected:
    CostItemWithUnifiedAttr() = default;
    explicit CostItemWithUnifiedAttr(std::string_view type) : CostItem(type) {}
};

// Takes RequireValue of the addressed attribute.
class CostItemConsume : public CostItemKind<CostItemConsume, CostItemWithUnifiedAttr> {
public:
    CostItemConsume() : CostItemKind(CostItemType::Consume) {}
    void Init(const nlohmann::ordered_json& args) override;
    void Consume(BaseModelObject* user, const RuleContext* context, int64_t time) const override;
    void ReverseConsume(BaseModelObject* user, const RuleContext* context, int64_t time) const override;
};

// Demands lower <= value <= upper, -1 leaving a side open.
class CostItemBetween : public CostItemKind<CostItemBetween, CostItemWithUnifiedAttr> {
public:
    CostItemBetween() : CostItemKind(CostItemType::Between) {}
    void Init(const nlohmann::ordered_json& args) override;
    bool IsConsumable() const override { return false; }
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
};

// A duration in seconds (RequireValue); always met.
class CostItemDuration : public CostItemKind<CostItemDuration> {
public:
    CostItemDuration() : CostItemKind(CostItemType::Duration) {}
    void OnAfterDeserialize() override;
    bool IsConsumable() const override { return false; }
    std::shared_ptr<CostItem> Multiply(int32_t) const override { return Copy(); }
    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject*, const RuleContext*) const override { return true; }
    int64_t GetValue(BaseModelObject*, const RuleContext*) const override { return RequireValue; }
};

// Takes a share of the gap between a checked attribute and its maximum from a consumed attribute; Percent
// and Rate in ten-thousandths.
class CostItemAttrPercentage : public CostItemKind<CostItemAttrPercentage> {
public:
    CostItemAttrPercentage() : CostItemKind(CostItemType::AttrPercentage) {}
    std::optional<std::string> CheckAttrName;
    std::optional<std::string> MaxAttrName;
    std::optional<std::string> ConsumeAttrName;
    int32_t Percent = 0;
    int32_t Rate = 0;

    void OnAfterDeserialize() override;
    // -1 when obj is not the player; otherwise the share in single precision, at least 1.
    int64_t GetRequireValue(BaseModelObject* obj) const override;
    bool IsConsumable() const override;
    std::shared_ptr<CostItem> Multiply(int32_t) const override { return Copy(); }
    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    void Consume(BaseModelObject* user, const RuleContext* context, int64_t time) const override;
    int64_t GetValue(BaseModelObject* user, const RuleContext* context) const override;
};

// A value out of a list; the feature that uses it evaluates it ("ha" addresses), so Check and GetValue refuse.
class CostItemInclude : public CostItemKind<CostItemInclude, CostItemWithUnifiedAttr> {
public:
    CostItemInclude() : CostItemKind(CostItemType::Include) {}
    std::optional<std::vector<std::string>> IncludeValue;

    const std::optional<std::vector<std::string>>& GetListValue() const { return IncludeValue; }
    void Init(const nlohmann::ordered_json& args) override;
    bool IsConsumable() const override { return false; }
    // InvalidOperationException "need to do it by self" for "ha", else "not implements CostItem:" + kind.
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    // InvalidOperationException "value is not type long".
    int64_t GetValue(BaseModelObject* user, const RuleContext* context) const override;
};

// The kinds below only demand something; they are never consumed and never scaled (Multiply copies).
template <class Derived>
class CostCondition : public CostItemKind<Derived> {
public:
    bool IsConsumable() const override { return false; }
    std::shared_ptr<CostItem> Multiply(int32_t) const override { return this->Copy(); }

protected:
    using CostItemKind<Derived>::CostItemKind;
};

// A time window: begin < the player's last update time < end. Its Type is "b", its id "b-be-time".
class CostItemBeginEndTime : public CostCondition<CostItemBeginEndTime> {
public:
    CostItemBeginEndTime() : CostCondition(CostItemType::Between) {}
    void OnAfterDeserialize() override { Id = Type.value_or("") + "-be-time"; }
    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject*, const RuleContext*) const override { return Lower(); }
};

// A task in a given state.
class CostItemMission : public CostCondition<CostItemMission> {
public:
    CostItemMission() : CostCondition(CostItemType::Mission) {}
    std::optional<std::string> _missionId;
    std::optional<std::string> _missionState;

    void OnAfterDeserialize() override { Id = Type.value_or("") + "-" + _missionId.value_or(""); }
    void Init(const nlohmann::ordered_json& args) override;
    // A state that is no decimal number is a FormatException.
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject*, const RuleContext*) const override { return 0; }
};

// A stage finished in a mode ("us" and "sc"; default mode "Easy"): through the history map, the current map
// or any quest set.
class CostItemStage : public CostCondition<CostItemStage> {
public:
    CostItemStage() : CostCondition(CostItemType::UnlockStage) {}
    std::optional<std::string> _stageId;
    std::optional<std::string> _stageMode = std::string("Easy");

    void OnAfterDeserialize() override { Id = Type.value_or("") + "-" + _stageId.value_or(""); }
    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject*, const RuleContext*) const override { return 0; }
};

// A stage fought exactly once in a mode; the first source that holds the stage answers.
class CostItemFirstFinishStage : public CostCondition<CostItemFirstFinishStage> {
public:
    CostItemFirstFinishStage() : CostCondition(CostItemType::FirstStage) {}
    std::optional<std::string> StageId;
    std::optional<std::string> StageMode = std::string("Easy");

    void OnAfterDeserialize() override { Id = Type.value_or("") + "-" + StageId.value_or(""); }
    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject*, const RuleContext*) const override { return 0; }
};

// Defeated monsters are not counted on the client: met only when the required count is 0 or less.
class CostItemDefeatMonster : public CostCondition<CostItemDefeatMonster> {
public:
    CostItemDefeatMonster() : CostCondition(CostItemType::DefeatMonster) {}
    std::optional<std::string> _monsterId;

    void OnAfterDeserialize() override { Id = Type.value_or("") + "-" + _monsterId.value_or(""); }
    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject*, const RuleContext*) const override { return 0; }
};

// A one-time package bought at least RequireValue (1) times.
class CostItemBoughtPackage : public CostCondition<CostItemBoughtPackage> {
public:
    CostItemBoughtPackage() : CostCondition(CostItemType::BoughtPackage) {}
    std::optional<std::string> _packageId;

    void OnAfterDeserialize() override { Id = Type.value_or("") + "-" + _packageId.value_or(""); }
    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject* user, const RuleContext* context) const override;
};

// A one-time package bought exactly RequireValue (0) times. JSON only.
class CostItemNotReceivePackage : public CostCondition<CostItemNotReceivePackage> {
public:
    CostItemNotReceivePackage() : CostCondition(CostItemType::NoGetOtp) {}
    std::optional<std::string> PackageId;

    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject* user, const RuleContext* context) const override;
};

// An equipment piece of a base id that no hero wears.
class CostItemOwnEquipment : public CostCondition<CostItemOwnEquipment> {
public:
    CostItemOwnEquipment() : CostCondition(CostItemType::OwnEquipment) {}
    std::optional<std::string> BaseId;

    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject*, const RuleContext*) const override { return 1; }
};

// Min <= how often a store product was bought <= Max.
class CostItemSkuBuyTimes : public CostCondition<CostItemSkuBuyTimes> {
public:
    CostItemSkuBuyTimes() : CostCondition(CostItemType::SkuBuyTimes) {}
    int32_t Min = 0;
    int32_t Max = 0;
    std::optional<std::string> Sku;

    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject*, const RuleContext*) const override { return 1; }
};

// Invitation rewards of the player's package that remain unclaimed.
class CostItemFriendInvite : public CostCondition<CostItemFriendInvite> {
public:
    CostItemFriendInvite() : CostCondition(CostItemType::FriendInviteStatus) {}
    std::optional<std::string> TutorialId;

    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject*, const RuleContext*) const override { return -1; }
};

// A player label in a range, -1 leaving a side open; fails while the player has no label map.
class CostItemLabel : public CostCondition<CostItemLabel> {
public:
    CostItemLabel() : CostCondition(CostItemType::Label) {}
    std::optional<std::string> Label;

    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject* user, const RuleContext* context) const override;
};

// At least Times summons summed over a list of pools.
class CostSummonTimes : public CostCondition<CostSummonTimes> {
public:
    CostSummonTimes() : CostCondition(CostItemType::SummonTimes) {}
    std::optional<std::vector<std::string>> SummonIds;
    int32_t Times = 0;

    void Init(const nlohmann::ordered_json& args) override;
    bool Check(BaseModelObject* user, const RuleContext* context) const override;
    int64_t GetValue(BaseModelObject* user, const RuleContext* context) const override;
};
