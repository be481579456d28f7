/*
 * Defines one class per trigger kind and the list that holds a record's conditions. Each kind
 * derives from TriggerEventKind with itself as the template argument, so the shared check can
 * compare tags, cast the event to the same class and call that class's Accepts without another
 * virtual method. Most kinds take their standard constructors and declarations from a macro, while
 * the two stage mode fights share a template instead. PlayerTriggerEvent keeps the items beside a
 * list of their tags, and the two lists have to stay in step.
 */
#pragma once
// Player trigger events. The same classes serve as design items (the conditions a record reacts to) and as
// event items (the facts that game code builds and broadcasts under the item's tag); matching is always asked
// of the design item. JSON items are [tag, {arguments}]; the binary union keys are in
// gamedata/readers/RuleConditionLayouts.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/rules/EquipmentPartType.h"
#include "gamedata/store/GdsSharedEnums.h"

// These strings are the link between data and code: JSON items carry them as their first element,
// the constructors store them in Type, and matching compares them. Changing one without changing
// the data makes its JSON items unreadable.
struct TriggerEventType {
    static constexpr std::string_view SceneChange = "scene";
    static constexpr std::string_view GetHero = "get_hero";
    static constexpr std::string_view PlayerLevelUp = "player_level";
    static constexpr std::string_view Charge = "charge";
    static constexpr std::string_view EquipmentEnhance = "equipment_enhance";
    static constexpr std::string_view ArenaFight = "arena_fight";
    static constexpr std::string_view TitanFight = "titan_fight";
    static constexpr std::string_view PveFight = "pve_fight";
    static constexpr std::string_view QuestFight = "quest_fight";
    static constexpr std::string_view ChallengeEventFight = "ce_fight";
    static constexpr std::string_view ChallengeBattleFight = "cb_fight";
    static constexpr std::string_view TrainTowerFight = "tt_fight";
    static constexpr std::string_view RomanceFight = "romance_fight";
    static constexpr std::string_view BuildingLevelUp = "building_level_up";
    static constexpr std::string_view OpenOtp = "open_otp";
    static constexpr std::string_view Login = "login";
    static constexpr std::string_view StartGuide = "start_guide";
    static constexpr std::string_view JoinAlliance = "join_alliance";
    static constexpr std::string_view PurchaseCheckOut = "purchase_check_out";
    static constexpr std::string_view Purchase = "purchase";
    static constexpr std::string_view Evaluate = "evaluate";
    static constexpr std::string_view RetentionDay = "retention_day";
};

// The keys of ExtraInfo, the tracking parameters that raising code attaches.
struct ExtraTriggerEventKey {
    // None of the Accepts methods reads ExtraInfo, so values stored under these keys have no
    // influence on whether an event matches.
    static constexpr std::string_view PlayerLevel = "level";
    static constexpr std::string_view ChargePrice = "price";
    static constexpr std::string_view ChargeSku = "sku";
    static constexpr std::string_view ChargeCurrency = "currency";
    static constexpr std::string_view ChargeRevenue = "revenue";
};

// The JSON argument "scene" holds these numbers and is cast directly, so renumbering changes what
// existing data means.
enum class SceneEnum : int32_t { City = 0, Map = 1, Battle = 2, Quest = 3, Loading = 4, Gve = 5, GVG = 6 };
// The JSON argument "channel" is an array of these numbers.
enum class GetHeroChannel : int32_t { Train = 0, Charge = 1, Summon = 2, Fragment = 3 };

// Common base through which lists hold the kinds and matching is called. The virtual methods also
// make the class polymorphic, which the dynamic_cast in TriggerEventKind requires. The constructor
// is protected, so only derived kinds create the base part.
class BaseTriggerEventItem {
public:
    virtual ~BaseTriggerEventItem() = default;

    // Filled by raising code only; never stored.
    OrderedMap<std::string, nlohmann::ordered_json> ExtraInfo;
    // The tag, set by the constructors but open to later assignment. Matching compares this value
    // and not only the class, so an object whose tag was changed no longer meets events of its
    // original kind.
    std::optional<std::string> Type;

    // An unknown tag is an ArgumentException "not implements BaseTriggerEventItem: " + tag.
    static std::shared_ptr<BaseTriggerEventItem> Create(const nlohmann::ordered_json& array);

    // Whether this design item accepts the event item: equal tags, then the kind's own conditions.
    virtual bool CheckTriggerEventItem(const BaseTriggerEventItem& eventItem) const;

protected:
    // Copies the characters, so the item does not depend on the lifetime of the view it was given.
    explicit BaseTriggerEventItem(std::string_view type) : Type(std::string(type)) {}
};

// The kind's constructors: without arguments (tag only), from a JSON item, and from the facts.
template <class Derived>
class TriggerEventKind : public BaseTriggerEventItem {
public:
    bool CheckTriggerEventItem(const BaseTriggerEventItem& eventItem) const override {
        // Tags first: objects of the same class with different tags do not match, and a mismatch
        // ends the check before the cast.
        if (!BaseTriggerEventItem::CheckTriggerEventItem(eventItem)) return false;
        // A decoded item may carry a tag that does not belong to its class: such an event matches nothing.
        const auto* event = dynamic_cast<const Derived*>(&eventItem);
        // The static_cast holds because each kind names itself as Derived; passing another class
        // there would make it invalid. Accepts has to be accessible from this template, which is
        // why the kinds declare it public.
        return event && static_cast<const Derived*>(this)->Accepts(*event);
    }

protected:
    using BaseTriggerEventItem::BaseTriggerEventItem;
};

// Expands inside a kind's public section. The JSON constructor delegates to the default one, so
// the tag and the member defaults are in place before ReadJson overwrites them. It does not look
// at the tag in the array: choosing the right class is the task of Create. A class using the macro
// has to define ReadJson and Accepts itself.
#define PL_TRIGGER_KIND_CTORS(Class, Tag)                                              \
    Class() : TriggerEventKind(TriggerEventType::Tag) {}                               \
    explicit Class(const nlohmann::ordered_json& array) : Class() { ReadJson(array); } \
    void ReadJson(const nlohmann::ordered_json& array);                                \
    bool Accepts(const Class& event) const;

// The member has the same name as its type and hides it inside the class, so the type has to be
// written with a leading :: here. Other kinds below with such members do the same.
class SceneChangeTriggerEventItem : public TriggerEventKind<SceneChangeTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(SceneChangeTriggerEventItem, SceneChange)
    explicit SceneChangeTriggerEventItem(::SceneEnum sceneEnum) : SceneChangeTriggerEventItem() { SceneEnum = sceneEnum; }
    ::SceneEnum SceneEnum = ::SceneEnum::City;
};

// The design and event sides use different channel fields: a design item lists the channels it
// admits, while an event names the one that happened.
class GetHeroTriggerEventItem : public TriggerEventKind<GetHeroTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(GetHeroTriggerEventItem, GetHero)
    GetHeroTriggerEventItem(GetHeroChannel channel, ::ElementEnum element, ::RealmEnum realm, int32_t star)
        : GetHeroTriggerEventItem() {
        GetHeroChannelEnum = channel;
        ElementEnum = element;
        RealmEnum = realm;
        Star = star;
    }
    // Event side only. ReadJson leaves it at Train, so on a design item that value says nothing.
    GetHeroChannel GetHeroChannelEnum = GetHeroChannel::Train;
    // Design side only. The constructor from facts leaves it empty, so an object built that way
    // accepts no event if it is asked as a design item.
    std::vector<GetHeroChannel> GetHeroChannelEnums;
    ::ElementEnum ElementEnum = ::ElementEnum::None;
    ::RealmEnum RealmEnum = ::RealmEnum::RealmNone;
    // Compared for equality, so 0 is an ordinary value here and not a wildcard.
    int32_t Star = 0;
    // RealmNone on the design item admits every realm.
    bool CheckRealmEnum(::RealmEnum realm) const { return RealmEnum == ::RealmEnum::RealmNone || RealmEnum == realm; }
};

// The same field holds the reached level on an event and the required one on a design item.
class PlayerLevelUpTriggerEventItem : public TriggerEventKind<PlayerLevelUpTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(PlayerLevelUpTriggerEventItem, PlayerLevelUp)
    explicit PlayerLevelUpTriggerEventItem(int32_t level) : PlayerLevelUpTriggerEventItem() { Level = level; }
    int32_t Level = 0;  // -1 on a design item: any level
};

// The kinds that carry one product id: "charge" always compares it; the two purchase kinds accept any
// product when the design item names none.
class ChargeTriggerEventItem : public TriggerEventKind<ChargeTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(ChargeTriggerEventItem, Charge)
    explicit ChargeTriggerEventItem(std::optional<std::string> sku) : ChargeTriggerEventItem() { Sku = std::move(sku); }
    // Empty when the JSON value is null; the key itself is required for this kind, unlike for the
    // purchase kinds.
    std::optional<std::string> Sku;
};

// Both fields have to agree, so a design item covers one part with one result; accepting both
// results takes two items in the list.
class EquipmentEnhanceTriggerEventItem : public TriggerEventKind<EquipmentEnhanceTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(EquipmentEnhanceTriggerEventItem, EquipmentEnhance)
    EquipmentEnhanceTriggerEventItem(::EquipmentPartType part, bool result) : EquipmentEnhanceTriggerEventItem() {
        EquipmentPartType = part;
        Result = result;
    }
    ::EquipmentPartType EquipmentPartType = ::EquipmentPartType::Null;
    bool Result = false;
};

// Result has no wildcard either: the default false accepts only events whose result is false.
class ArenaFightTriggerEventItem : public TriggerEventKind<ArenaFightTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(ArenaFightTriggerEventItem, ArenaFight)
    explicit ArenaFightTriggerEventItem(bool result) : ArenaFightTriggerEventItem() { Result = result; }
    bool Result = false;
};

// Damage is the amount dealt on an event. With the default of 0 a design item accepts all damage
// that is not negative.
class TitanFightTriggerEventItem : public TriggerEventKind<TitanFightTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(TitanFightTriggerEventItem, TitanFight)
    explicit TitanFightTriggerEventItem(int32_t damage) : TitanFightTriggerEventItem() { Damage = damage; }
    int32_t Damage = 0;  // the least damage on a design item
};

// The fights of a stage mode ("pve_fight", "romance_fight"): without AppointStage only the results must
// agree; with it also the stage mode and the stage id.
template <class Derived>
class StageModeFightTriggerEventItem : public TriggerEventKind<Derived> {
public:
    // Counts only when AppointStage is set; otherwise this default is never compared.
    GdsEnumStageMode StageMode = GdsEnumStageMode::Easy;
    bool Result = false;
    std::optional<std::string> StageId;
    // Read from the design item alone. The constructor from facts leaves it false, and the event's
    // own value is ignored.
    bool AppointStage = false;

    // Take a design item with Easy, result true and stage "s1". Without AppointStage a true result
    // on "s2" passes; with it, only a true result on "s1" in Easy does.
    bool Accepts(const Derived& e) const {
        if (!AppointStage) return e.Result == Result;
        return e.StageMode == StageMode && e.Result == Result && e.StageId == StageId;
    }

protected:
    using TriggerEventKind<Derived>::TriggerEventKind;
    // For the derived kinds, which pass their own tag. The base receives just the tag, and the
    // fields are assigned afterwards.
    StageModeFightTriggerEventItem(std::string_view tag, GdsEnumStageMode stageMode, bool result, std::string stageId)
        : TriggerEventKind<Derived>(tag) {
        StageMode = stageMode;
        Result = result;
        StageId = std::move(stageId);
    }
    // "difficulty", "result", "stage_id", "appoint_stage".
    void ReadJson(const nlohmann::ordered_json& array);
};

// Does without the macro because ReadJson and Accepts come from the template; only the
// constructors are written out, to supply the tag.
class PveFightTriggerEventItem : public StageModeFightTriggerEventItem<PveFightTriggerEventItem> {
public:
    PveFightTriggerEventItem() : StageModeFightTriggerEventItem(TriggerEventType::PveFight) {}
    explicit PveFightTriggerEventItem(const nlohmann::ordered_json& array) : PveFightTriggerEventItem() { ReadJson(array); }
    PveFightTriggerEventItem(GdsEnumStageMode stageMode, bool result, std::string stageId)
        : StageModeFightTriggerEventItem(TriggerEventType::PveFight, stageMode, result, std::move(stageId)) {}
};

// Has the same fields and rules as the pve kind, but its tag and class both differ, so neither
// kind accepts the other's events.
class RomanceFightTriggerEventItem : public StageModeFightTriggerEventItem<RomanceFightTriggerEventItem> {
public:
    RomanceFightTriggerEventItem() : StageModeFightTriggerEventItem(TriggerEventType::RomanceFight) {}
    explicit RomanceFightTriggerEventItem(const nlohmann::ordered_json& array) : RomanceFightTriggerEventItem() {
        ReadJson(array);
    }
    RomanceFightTriggerEventItem(GdsEnumStageMode stageMode, bool result, std::string stageId)
        : StageModeFightTriggerEventItem(TriggerEventType::RomanceFight, stageMode, result, std::move(stageId)) {}
};

// Follows the pattern of the stage mode fights without a stage mode, so a stage is identified by
// its id alone.
class QuestFightTriggerEventItem : public TriggerEventKind<QuestFightTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(QuestFightTriggerEventItem, QuestFight)
    QuestFightTriggerEventItem(std::string stageId, bool result) : QuestFightTriggerEventItem() {
        StageId = std::move(stageId);
        Result = result;
    }
    std::optional<std::string> StageId;
    bool Result = false;
    // Decides whether StageId is compared; the result is compared in either case.
    bool AppointStage = false;
};

// Matches by the same rule as the quest fight, but its constructor takes the result first and the
// stage second.
class CeFightTriggerEventItem : public TriggerEventKind<CeFightTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(CeFightTriggerEventItem, ChallengeEventFight)
    CeFightTriggerEventItem(bool result, std::string stageId) : CeFightTriggerEventItem() {
        Result = result;
        StageId = std::move(stageId);
    }
    bool Result = false;
    std::optional<std::string> StageId;
    bool AppointStage = false;
};

// A stage is named by two numbers instead of an id. The constructor takes them as neighbouring
// integers, so swapped arguments would still compile: cbLevel comes first.
class CbFightTriggerEventItem : public TriggerEventKind<CbFightTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(CbFightTriggerEventItem, ChallengeBattleFight)
    CbFightTriggerEventItem(int32_t cbLevel, int32_t stageLevel, bool result) : CbFightTriggerEventItem() {
        CbLevel = cbLevel;
        StageLevel = stageLevel;
        Result = result;
    }
    int32_t CbLevel = 0;
    int32_t StageLevel = 0;
    bool Result = false;
    bool AppointStage = false;
};

// The level takes the place of a stage id and is compared only when AppointStage is set on the
// design item.
class TrainTowerFightTriggerEventItem : public TriggerEventKind<TrainTowerFightTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(TrainTowerFightTriggerEventItem, TrainTowerFight)
    TrainTowerFightTriggerEventItem(int32_t level, bool result) : TrainTowerFightTriggerEventItem() {
        Level = level;
        Result = result;
    }
    int32_t Level = 0;
    bool Result = false;
    bool AppointStage = false;
};

// Has no flag to relax it: building and level both have to agree on each check.
class BuildingLevelUpTriggerEventItem : public TriggerEventKind<BuildingLevelUpTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(BuildingLevelUpTriggerEventItem, BuildingLevelUp)
    BuildingLevelUpTriggerEventItem(std::string buildingId, int32_t targetLevel) : BuildingLevelUpTriggerEventItem() {
        BuildingId = std::move(buildingId);
        TargetLevel = targetLevel;
    }
    std::optional<std::string> BuildingId;
    int32_t TargetLevel = 0;
};

class OpenOneTimePackageTriggerEventItem : public TriggerEventKind<OpenOneTimePackageTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(OpenOneTimePackageTriggerEventItem, OpenOtp)
    explicit OpenOneTimePackageTriggerEventItem(std::optional<std::string> packageId)
        : OpenOneTimePackageTriggerEventItem() {
        PackageId = std::move(packageId);
    }
    // Compared as an optional: an empty value on the design item matches only an empty one on the
    // event, not all packages.
    std::optional<std::string> PackageId;
};

class LoginTriggerEventItem : public TriggerEventKind<LoginTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(LoginTriggerEventItem, Login)
    explicit LoginTriggerEventItem(bool registered) : LoginTriggerEventItem() { Register = registered; }
    // On an event, the value given by the raising code; on a design item, the value required
    // unless NotAppoint is set.
    bool Register = false;
    // Design side only; the constructor from facts leaves it false.
    bool NotAppoint = false;
};

// Carries no facts, so equal tag and class are the whole condition.
class StartGuideTriggerEventItem : public TriggerEventKind<StartGuideTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(StartGuideTriggerEventItem, StartGuide)
};

class JoinAllianceTriggerEventItem : public TriggerEventKind<JoinAllianceTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(JoinAllianceTriggerEventItem, JoinAlliance)
};

// Shares the product rule with PurchaseTriggerEventItem but has its own tag, so a record that
// reacts to both needs an item for each.
class PurchaseCheckOutTriggerEventItem : public TriggerEventKind<PurchaseCheckOutTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(PurchaseCheckOutTriggerEventItem, PurchaseCheckOut)
    explicit PurchaseCheckOutTriggerEventItem(std::optional<std::string> sku) : PurchaseCheckOutTriggerEventItem() {
        Sku = std::move(sku);
    }
    // On a design item, empty and "" both mean no restriction; on an event, an empty value is
    // refused by a design item that names a product.
    std::optional<std::string> Sku;
};

class EvaluateTriggerEventItem : public TriggerEventKind<EvaluateTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(EvaluateTriggerEventItem, Evaluate)
};

class PurchaseTriggerEventItem : public TriggerEventKind<PurchaseTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(PurchaseTriggerEventItem, Purchase)
    explicit PurchaseTriggerEventItem(std::optional<std::string> sku) : PurchaseTriggerEventItem() {
        Sku = std::move(sku);
    }
    std::optional<std::string> Sku;
};

// Matches one exact day: a design item for day 3 refuses day 2 and day 4, so a range takes one
// item per day.
class RetentionDayCheckTriggerEventItem : public TriggerEventKind<RetentionDayCheckTriggerEventItem> {
public:
    PL_TRIGGER_KIND_CTORS(RetentionDayCheckTriggerEventItem, RetentionDay)
    explicit RetentionDayCheckTriggerEventItem(int32_t day) : RetentionDayCheckTriggerEventItem() { Day = day; }
    int32_t Day = 0;
};

#undef PL_TRIGGER_KIND_CTORS

// The conditions of one record, joined by "or". EventTypes serves to find the record for a tag,
// while the decision itself looks only at Items.
class PlayerTriggerEvent {
public:
    // For the binary reader, which sets both lists.
    PlayerTriggerEvent() = default;
    // Items in order from JSON items; null or empty gives two empty lists.
    explicit PlayerTriggerEvent(const nlohmann::ordered_json& array);

    // The pointers are shared, so copying this object copies the list but not the items: changing
    // an item through one copy shows in the other.
    std::vector<std::shared_ptr<BaseTriggerEventItem>> Items;
    // The distinct tags of Items in order of first appearance: the bus subscribes a record under each.
    std::vector<std::string> EventTypes;

    // Appends the item and adds its tag if it is new; null is ignored. Pushing to Items directly
    // leaves EventTypes unchanged, and a record with a tag missing there would not be subscribed
    // under it.
    void AddItem(std::shared_ptr<BaseTriggerEventItem> item);
    // Whether some item accepts the event item; an empty list accepts nothing.
    bool CheckTriggerEvent(const BaseTriggerEventItem& eventItem) const;
};
