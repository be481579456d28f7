/*
 * Turns JSON trigger items into typed objects and decides whether a design item accepts an event.
 * Reading goes from the PlayerTriggerEvent constructor to Create, which finds the tag in the Kinds
 * table and calls the matching Make; the kind's constructor then runs its ReadJson, which pulls
 * values through the Arg helpers. Matching goes from CheckTriggerEvent through each item's tag and
 * class check to the kind's Accepts. In an Accepts method the object itself is the design item and
 * the parameter is the event, so the two sides cannot be swapped.
 */
#include "gamedata/rules/PlayerTriggerEvent.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;

namespace {

// The argument object of a JSON item; a missing key is an ArgumentException.
const Json& Arg(const Json& array, const char* key) {
    // Element 0 is the tag, so the arguments are looked up in element 1.
    const Json& object = json_rows::At(array, 1);
    // The check has to come before the lookup: operator[] on a const JSON object requires the key
    // to exist and does not insert or throw for a missing one.
    if (!object.is_object() || !object.contains(key))
        throw ArgumentException(std::string("a trigger item lacks \"") + key + "\": " + array.dump());
    return object[key];
}

int32_t IntArg(const Json& array, const char* key) { return json_rows::Int32(Arg(array, key)); }
// Flags are integers: true exactly when 1.
bool FlagArg(const Json& array, const char* key) { return json_rows::Int64(Arg(array, key)) == 1; }
// Stricter than FlagArg: the value has to be a JSON true or false, so a 1 throws here. The login
// kind uses this form, while the fight kinds use integer flags.
bool BoolArg(const Json& array, const char* key) {
    const Json& value = Arg(array, key);
    if (!value.is_boolean()) throw ArgumentException(std::string("a trigger item expects a boolean \"") + key + "\"");
    return value.get<bool>();
}
// A JSON null becomes an empty optional, but the key itself still has to be present, because Arg
// throws for a missing one.
std::optional<std::string> TextArg(const Json& array, const char* key) {
    const Json& value = Arg(array, key);
    if (value.is_null()) return std::nullopt;
    return json_rows::Text(value);
}
// A null difficulty is handed to the mapping as an empty string; a missing key throws in TextArg.
GdsEnumStageMode ModeArg(const Json& array, const char* key) {
    return StageModeToEnum::StageModeToEnumFund(TextArg(array, key).value_or(""));
}

// Gives the kinds' constructors one common signature, so that plain function pointers to them fit
// in the Kinds table. The constructor called is the one that takes JSON and runs ReadJson.
template <class Kind>
std::shared_ptr<BaseTriggerEventItem> Make(const Json& array) {
    return std::make_shared<Kind>(array);
}

// One tag and the function that builds its class.
struct KindRow {
    std::string_view Tag;
    std::shared_ptr<BaseTriggerEventItem> (*Build)(const Json&);
};

// Create can build only the kinds listed here. A new kind needs a tag in TriggerEventType, a class
// and a row; without the row its JSON items end in the exception in Create.
constexpr KindRow Kinds[] = {
    {TriggerEventType::SceneChange, &Make<SceneChangeTriggerEventItem>},
    {TriggerEventType::GetHero, &Make<GetHeroTriggerEventItem>},
    {TriggerEventType::PlayerLevelUp, &Make<PlayerLevelUpTriggerEventItem>},
    {TriggerEventType::Charge, &Make<ChargeTriggerEventItem>},
    {TriggerEventType::EquipmentEnhance, &Make<EquipmentEnhanceTriggerEventItem>},
    {TriggerEventType::ArenaFight, &Make<ArenaFightTriggerEventItem>},
    {TriggerEventType::TitanFight, &Make<TitanFightTriggerEventItem>},
    {TriggerEventType::PveFight, &Make<PveFightTriggerEventItem>},
    {TriggerEventType::QuestFight, &Make<QuestFightTriggerEventItem>},
    {TriggerEventType::ChallengeEventFight, &Make<CeFightTriggerEventItem>},
    {TriggerEventType::ChallengeBattleFight, &Make<CbFightTriggerEventItem>},
    {TriggerEventType::TrainTowerFight, &Make<TrainTowerFightTriggerEventItem>},
    {TriggerEventType::RomanceFight, &Make<RomanceFightTriggerEventItem>},
    {TriggerEventType::BuildingLevelUp, &Make<BuildingLevelUpTriggerEventItem>},
    {TriggerEventType::OpenOtp, &Make<OpenOneTimePackageTriggerEventItem>},
    {TriggerEventType::Login, &Make<LoginTriggerEventItem>},
    {TriggerEventType::StartGuide, &Make<StartGuideTriggerEventItem>},
    {TriggerEventType::JoinAlliance, &Make<JoinAllianceTriggerEventItem>},
    {TriggerEventType::PurchaseCheckOut, &Make<PurchaseCheckOutTriggerEventItem>},
    {TriggerEventType::Purchase, &Make<PurchaseTriggerEventItem>},
    {TriggerEventType::Evaluate, &Make<EvaluateTriggerEventItem>},
    {TriggerEventType::RetentionDay, &Make<RetentionDayCheckTriggerEventItem>},
};

// Without a named product the design item accepts any.
bool SkuMatches(const std::optional<std::string>& item, const std::optional<std::string>& event) {
    // Only the design side has the wildcard. A design item naming "a" refuses an event without a
    // product, since a filled optional never equals an empty one.
    return !item || item->empty() || item == event;
}

// The purchase kinds may name no product at all.
std::optional<std::string> OptionalSku(const Json& array) {
    // Unlike Arg, this accepts a second element that is not an object or lacks "sku", and reports
    // no product. A "sku" that is present but null ends the same way through TextArg.
    const Json& object = json_rows::At(array, 1);
    if (!object.is_object() || !object.contains("sku")) return std::nullopt;
    return TextArg(array, "sku");
}

}  // namespace

std::shared_ptr<BaseTriggerEventItem> BaseTriggerEventItem::Create(const Json& array) {
    std::string tag = json_rows::Text(json_rows::At(array, 0));
    // A linear search over a short table; tags are compared exactly, including case.
    for (const auto& row : Kinds)
        if (row.Tag == tag) return row.Build(array);
    throw ArgumentException("not implements BaseTriggerEventItem: " + tag);
}

// Compares only the tags. TriggerEventKind calls this first and then adds the class check and the
// kind's conditions.
bool BaseTriggerEventItem::CheckTriggerEventItem(const BaseTriggerEventItem& eventItem) const {
    return Type == eventItem.Type;
}

// JSON arguments and matching, kind by kind.

void SceneChangeTriggerEventItem::ReadJson(const Json& a) { SceneEnum = static_cast<::SceneEnum>(IntArg(a, "scene")); }
bool SceneChangeTriggerEventItem::Accepts(const SceneChangeTriggerEventItem& e) const { return e.SceneEnum == SceneEnum; }

// Fills the list of admitted channels, not the single channel that an event carries. It appends,
// so it relies on running once on a fresh object, as the constructor does.
void GetHeroTriggerEventItem::ReadJson(const Json& a) {
    for (const auto& channel : json_rows::Array(Arg(a, "channel")))
        GetHeroChannelEnums.push_back(static_cast<GetHeroChannel>(json_rows::Int32(channel)));
    ElementEnum = static_cast<::ElementEnum>(IntArg(a, "element"));
    RealmEnum = static_cast<::RealmEnum>(IntArg(a, "realm"));
    Star = IntArg(a, "star");
}
// With channels [0, 2] on the design item, a Summon event (2) passes and a Charge event (1) does
// not; an empty list admits no event. Element and star have to be equal, and only the realm has a
// wildcard.
bool GetHeroTriggerEventItem::Accepts(const GetHeroTriggerEventItem& e) const {
    bool channel = std::find(GetHeroChannelEnums.begin(), GetHeroChannelEnums.end(), e.GetHeroChannelEnum) !=
                   GetHeroChannelEnums.end();
    return channel && e.ElementEnum == ElementEnum && CheckRealmEnum(e.RealmEnum) && e.Star == Star;
}

void PlayerLevelUpTriggerEventItem::ReadJson(const Json& a) { Level = IntArg(a, "level"); }
// A design level of 5 accepts only an event with level 5, not 6; -1 accepts both.
bool PlayerLevelUpTriggerEventItem::Accepts(const PlayerLevelUpTriggerEventItem& e) const {
    return Level == -1 || e.Level == Level;
}

void ChargeTriggerEventItem::ReadJson(const Json& a) { Sku = TextArg(a, "sku"); }
// Two empty optionals are equal, so a design item with a null product accepts just the events that
// carry none.
bool ChargeTriggerEventItem::Accepts(const ChargeTriggerEventItem& e) const { return e.Sku == Sku; }

void EquipmentEnhanceTriggerEventItem::ReadJson(const Json& a) {
    EquipmentPartType = static_cast<::EquipmentPartType>(IntArg(a, "parts"));
    Result = FlagArg(a, "result");
}
// Null (-1) is no wildcard for the part: it equals only an event whose part is Null as well.
bool EquipmentEnhanceTriggerEventItem::Accepts(const EquipmentEnhanceTriggerEventItem& e) const {
    return e.EquipmentPartType == EquipmentPartType && e.Result == Result;
}

void ArenaFightTriggerEventItem::ReadJson(const Json& a) { Result = FlagArg(a, "result"); }
bool ArenaFightTriggerEventItem::Accepts(const ArenaFightTriggerEventItem& e) const { return e.Result == Result; }

void TitanFightTriggerEventItem::ReadJson(const Json& a) { Damage = IntArg(a, "damage"); }
// A threshold, not an equality: a design damage of 1000 accepts 1000 and 1500 but refuses 999.
bool TitanFightTriggerEventItem::Accepts(const TitanFightTriggerEventItem& e) const { return e.Damage >= Damage; }

template <class Derived>
void StageModeFightTriggerEventItem<Derived>::ReadJson(const Json& a) {
    StageMode = ModeArg(a, "difficulty");
    Result = FlagArg(a, "result");
    // All four keys are required even when appoint_stage is 0 and the stage goes unused; stage_id
    // may then be null.
    StageId = TextArg(a, "stage_id");
    AppointStage = FlagArg(a, "appoint_stage");
}
// ReadJson is defined here and not in the header, so these instantiations provide it to the other
// translation units that use the two classes. Another kind built on this template needs its own
// line.
template class StageModeFightTriggerEventItem<PveFightTriggerEventItem>;
template class StageModeFightTriggerEventItem<RomanceFightTriggerEventItem>;

void QuestFightTriggerEventItem::ReadJson(const Json& a) {
    StageId = TextArg(a, "stage_id");
    Result = FlagArg(a, "result");
    AppointStage = FlagArg(a, "appoint_stage");
}
// With AppointStage set and stage "s1", a fight on "s2" is refused even if the results agree;
// without it the stage is ignored.
bool QuestFightTriggerEventItem::Accepts(const QuestFightTriggerEventItem& e) const {
    return e.Result == Result && (!AppointStage || e.StageId == StageId);
}

void CeFightTriggerEventItem::ReadJson(const Json& a) {
    Result = FlagArg(a, "result");
    StageId = TextArg(a, "stage_id");
    AppointStage = FlagArg(a, "appoint_stage");
}
bool CeFightTriggerEventItem::Accepts(const CeFightTriggerEventItem& e) const {
    return e.Result == Result && (!AppointStage || e.StageId == StageId);
}

void CbFightTriggerEventItem::ReadJson(const Json& a) {
    CbLevel = IntArg(a, "cb_level");
    StageLevel = IntArg(a, "stage_level");
    Result = FlagArg(a, "result");
    AppointStage = FlagArg(a, "appoint_stage");
}
// An appointed stage is identified by both levels together, so agreeing on just one of them is not
// enough.
bool CbFightTriggerEventItem::Accepts(const CbFightTriggerEventItem& e) const {
    return e.Result == Result && (!AppointStage || (e.CbLevel == CbLevel && e.StageLevel == StageLevel));
}

void TrainTowerFightTriggerEventItem::ReadJson(const Json& a) {
    Level = IntArg(a, "level");
    Result = FlagArg(a, "result");
    AppointStage = FlagArg(a, "appoint_stage");
}
bool TrainTowerFightTriggerEventItem::Accepts(const TrainTowerFightTriggerEventItem& e) const {
    return e.Result == Result && (!AppointStage || e.Level == Level);
}

void BuildingLevelUpTriggerEventItem::ReadJson(const Json& a) {
    BuildingId = TextArg(a, "building_id");
    TargetLevel = IntArg(a, "target_level");
}
// The level has to be exactly the target: a design item for level 5 refuses an event for level 6.
bool BuildingLevelUpTriggerEventItem::Accepts(const BuildingLevelUpTriggerEventItem& e) const {
    return e.BuildingId == BuildingId && e.TargetLevel == TargetLevel;
}

void OpenOneTimePackageTriggerEventItem::ReadJson(const Json& a) { PackageId = TextArg(a, "otp_id"); }
bool OpenOneTimePackageTriggerEventItem::Accepts(const OpenOneTimePackageTriggerEventItem& e) const {
    return e.PackageId == PackageId;
}

void LoginTriggerEventItem::ReadJson(const Json& a) {
    Register = BoolArg(a, "register");
    NotAppoint = BoolArg(a, "not_appoint");
}
// NotAppoint makes Register irrelevant, so both kinds of login pass.
bool LoginTriggerEventItem::Accepts(const LoginTriggerEventItem& e) const { return NotAppoint || e.Register == Register; }

// This kind and the next two read no arguments, so an item holding only its tag, such as
// ["evaluate"], is enough for them.
void StartGuideTriggerEventItem::ReadJson(const Json&) {}
bool StartGuideTriggerEventItem::Accepts(const StartGuideTriggerEventItem&) const { return true; }
void JoinAllianceTriggerEventItem::ReadJson(const Json&) {}
bool JoinAllianceTriggerEventItem::Accepts(const JoinAllianceTriggerEventItem&) const { return true; }
void EvaluateTriggerEventItem::ReadJson(const Json&) {}
bool EvaluateTriggerEventItem::Accepts(const EvaluateTriggerEventItem&) const { return true; }

void PurchaseCheckOutTriggerEventItem::ReadJson(const Json& a) { Sku = OptionalSku(a); }
bool PurchaseCheckOutTriggerEventItem::Accepts(const PurchaseCheckOutTriggerEventItem& e) const {
    return SkuMatches(Sku, e.Sku);
}
void PurchaseTriggerEventItem::ReadJson(const Json& a) { Sku = OptionalSku(a); }
bool PurchaseTriggerEventItem::Accepts(const PurchaseTriggerEventItem& e) const { return SkuMatches(Sku, e.Sku); }

void RetentionDayCheckTriggerEventItem::ReadJson(const Json& a) { Day = IntArg(a, "day"); }
bool RetentionDayCheckTriggerEventItem::Accepts(const RetentionDayCheckTriggerEventItem& e) const {
    return e.Day == Day;
}

// The trigger list.

PlayerTriggerEvent::PlayerTriggerEvent(const Json& array) {
    // Leaves both lists empty, so the resulting object accepts no event.
    if (array.is_null()) return;
    for (const auto& element : json_rows::Array(array)) AddItem(BaseTriggerEventItem::Create(json_rows::Array(element)));
}

void PlayerTriggerEvent::AddItem(std::shared_ptr<BaseTriggerEventItem> item) {
    if (!item) return;
    // Taken before the item is moved into the list below, after which the pointer is empty. An
    // item without a type is registered under an empty tag.
    std::string tag = item->Type.value_or("");
    // Items tagged login, charge, login give three Items but only two EventTypes, login and
    // charge.
    if (std::find(EventTypes.begin(), EventTypes.end(), tag) == EventTypes.end()) EventTypes.push_back(tag);
    Items.push_back(std::move(item));
}

bool PlayerTriggerEvent::CheckTriggerEvent(const BaseTriggerEventItem& eventItem) const {
    // One accepting item is enough. The null test matters because Items is public and can be
    // filled without AddItem, which drops null pointers.
    for (const auto& item : Items)
        if (item && item->CheckTriggerEventItem(eventItem)) return true;
    return false;
}
