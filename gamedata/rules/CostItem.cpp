/*
 * Builds cost items from [tag, arguments] JSON entries and answers, for each kind, whether a
 * player meets it, how much it asks for and how that amount is taken or given back. Create picks
 * the class by tag and passes the arguments to its Init, which fills the fields and sets the Id
 * used to match items when costs are summed. Many kinds then compare GetValue, read from the
 * player, with GetRequireValue or with the bounds in BetweenRequireValue; others put their
 * question to the player object directly. Scaling works on a copy, so items of shared design
 * records stay unchanged.
 */
#include "gamedata/rules/CostItem.h"

#include <algorithm>
#include <cmath>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/rules/RuleDesignLookup.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/JsonRows.h"

using json_rows::At;
using json_rows::Int32;
using json_rows::Int64;
using json_rows::Text;
using Json = nlohmann::ordered_json;

namespace {

// A new kind needs a line here, or Create rejects its tag with an exception. Two stage tags lead
// to the same class.
std::shared_ptr<CostItem> MakeCostKind(std::string_view tag) {
    if (tag == CostItemType::Consume) return std::make_shared<CostItemConsume>();
    if (tag == CostItemType::Between) return std::make_shared<CostItemBetween>();
    if (tag == CostItemType::Duration) return std::make_shared<CostItemDuration>();
    if (tag == CostItemType::AttrPercentage) return std::make_shared<CostItemAttrPercentage>();
    if (tag == CostItemType::Include) return std::make_shared<CostItemInclude>();
    if (tag == CostItemType::CheckBeginEndTime) return std::make_shared<CostItemBeginEndTime>();
    if (tag == CostItemType::Mission) return std::make_shared<CostItemMission>();
    if (tag == CostItemType::UnlockStage || tag == CostItemType::StageClear) return std::make_shared<CostItemStage>();
    if (tag == CostItemType::FirstStage) return std::make_shared<CostItemFirstFinishStage>();
    if (tag == CostItemType::DefeatMonster) return std::make_shared<CostItemDefeatMonster>();
    if (tag == CostItemType::BoughtPackage) return std::make_shared<CostItemBoughtPackage>();
    if (tag == CostItemType::NoGetOtp) return std::make_shared<CostItemNotReceivePackage>();
    if (tag == CostItemType::OwnEquipment) return std::make_shared<CostItemOwnEquipment>();
    if (tag == CostItemType::SkuBuyTimes) return std::make_shared<CostItemSkuBuyTimes>();
    if (tag == CostItemType::FriendInviteStatus) return std::make_shared<CostItemFriendInvite>();
    if (tag == CostItemType::Label) return std::make_shared<CostItemLabel>();
    if (tag == CostItemType::SummonTimes) return std::make_shared<CostSummonTimes>();
    return nullptr;
}

// Gives null for a null item as well as for another kind. The pointer is only borrowed and lives
// as long as the item.
const CostItemWithUnifiedAttr* AttrKind(const std::shared_ptr<CostItem>& item) {
    return dynamic_cast<const CostItemWithUnifiedAttr*>(item.get());
}

bool HasElement(const Json& args, size_t index) { return args.is_array() && args.size() > index; }

std::vector<std::string> TextList(const Json& value) {
    std::vector<std::string> list;
    for (const auto& element : json_rows::Array(value)) list.push_back(Text(element));
    return list;
}

// Converts ASCII letters only and does not depend on the locale, so mode names compare the same on
// every device.
std::string LowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// [stage id] or [stage id, mode]: a numeric id is also the required value.
void InitStage(const Json& args, std::optional<std::string>& stageId, std::optional<std::string>& stageMode,
               int64_t& requireValue) {
    stageId = Text(At(args, 0));
    // The first name of the mode enumeration stands in when the entry gives no mode.
    stageMode = std::string(EnumNames<GdsEnumStageMode>::Items[0].second);
    // A stage id of "1203" sets the required value to 1203; an id that is not a number leaves it
    // as it was.
    if (auto number = base::TryParseInt32(*stageId)) requireValue = *number;
    if (args.size() > 1) stageMode = Text(args[1]);
}

}  // namespace

std::shared_ptr<CostItem> CostItem::Create(const Json& entry) {
    std::string tag = Text(At(entry, 0));
    auto item = MakeCostKind(tag);
    if (!item) throw ArgumentException("not implements CostItem:" + tag);
    // Init is virtual and so runs after construction, once the concrete type is complete; callers
    // receive an item that is already filled.
    item->Init(json_rows::Array(At(entry, 1)));
    return item;
}

// -1 stands for an open bound and is also the answer when there is no range or an empty one.
int64_t CostItem::Lower() const {
    return BetweenRequireValue && !BetweenRequireValue->empty() ? (*BetweenRequireValue)[0] : -1;
}

// A list with a single entry has a lower bound only, so the upper one counts as open.
int64_t CostItem::Upper() const {
    return BetweenRequireValue && BetweenRequireValue->size() > 1 ? (*BetweenRequireValue)[1] : -1;
}

// Both ends are inclusive: {10, 20} admits 10 and 20, {10, -1} admits 10 and above, and {-1, -1}
// admits everything.
bool CostItem::InRange(int64_t value) const {
    const int64_t lower = Lower();
    const int64_t upper = Upper();
    return (lower == -1 || value >= lower) && (upper == -1 || value <= upper);
}

// Reduces a range to one number, lower bound first: {5, 20} gives 5, {-1, 20} gives 20, and {-1,
// -1} falls back to RequireValue. A bound of 0 counts as set.
int64_t CostItem::GetRequireValue(BaseModelObject*) const {
    if (!BetweenRequireValue) return RequireValue;
    if (Lower() >= 0) return Lower();
    if (Upper() >= 0) return Upper();
    return RequireValue;
}

std::shared_ptr<CostItem> CostItem::MultiplyF(double times) const {
    auto copy = Copy();
    if (!copy->IsMultipliable()) return copy;
    if (copy->BetweenRequireValue) {
        // The open marker must not be scaled: with a factor of 2 it would turn into -2 and be
        // taken for a real bound.
        for (int64_t& bound : *copy->BetweenRequireValue)
            if (bound != -1) bound = base::ToInt64(std::floor(static_cast<double>(bound) * times));
    }
    // Keeps a positive price from rounding down to free: 3 * 0.25 is 0.75, which floors to 0 and
    // is raised to 1, while a price of 0 stays 0. Bounds have no such minimum, so a bound of 3
    // becomes 0 with the same factor.
    double minimum = RequireValue > 0 ? 1.0 : 0.0;
    copy->RequireValue = base::ToInt64(std::max(std::floor(static_cast<double>(RequireValue) * times), minimum));
    return copy;
}

// The first match wins and further items of the same resource are not added. Ask for a real
// resource: None would match the first attribute item whose name is not a resource. A result of 0
// can mean either no such item or a requirement of 0.
int64_t CostItem::GetRequireValueByPlayerResourceEnum(const std::vector<std::shared_ptr<CostItem>>& costItems,
                                                      PlayerResourceEnum resource) {
    for (const auto& item : costItems) {
        const auto* attrKind = AttrKind(item);
        if (!attrKind || !attrKind->Attr) continue;
        if (ObjectAttrType::AttrNameToEnum(attrKind->Attr->AttrName.value_or("")) == resource)
            return item->GetRequireValue(nullptr);
    }
    return 0;
}

// Like the search above, this returns the first match instead of a sum, narrowed to 32 bits.
int32_t CostItem::GetRequireValueByItemId(const std::vector<std::shared_ptr<CostItem>>& costItems,
                                          std::string_view itemId) {
    for (const auto& item : costItems) {
        const auto* attrKind = AttrKind(item);
        const auto* address = attrKind ? dynamic_cast<const UnifiedAttrItem*>(attrKind->Attr.get()) : nullptr;
        if (address && address->Id == itemId) return static_cast<int32_t>(item->GetRequireValue(nullptr));
    }
    return 0;
}

// Attribute kinds.

void CostItemWithUnifiedAttr::SetAttrData(const Json& args) {
    auto attr = UnifiedAttr::Create(args);
    // Fails while loading, because an item without an address would read every player's value as
    // 0.
    if (!attr) throw ArgumentException("unknown attribute address: " + Text(At(args, 0)));
    SetAttr(std::move(attr));
}

// Replace the address through this method, so that the Id is rebuilt along with it.
void CostItemWithUnifiedAttr::SetAttr(std::shared_ptr<UnifiedAttr> attr) {
    Attr = std::move(attr);
    OnAfterDeserialize();
}

void CostItemWithUnifiedAttr::OnAfterDeserialize() {
    // Joins type and address key with a dash, or uses the type alone when there is no address. It
    // has to run again whenever either part changes.
    Id = Attr ? Type.value_or("") + "-" + Attr->UnifiedKey.value_or("") : Type.value_or("");
}

// The sign gives the direction: negative amounts take from the player and positive ones give.
// Without an address nothing happens.
void CostItemWithUnifiedAttr::AddValue(BaseModelObject* user, const RuleContext* context, int64_t value,
                                       int64_t time) const {
    if (Attr) Attr->Add(user, value, context, time);
}

// Whole-number scaling needs no rounding and sets no minimum, so a factor of 0 makes the price 0.
// A range of {2, -1} times 3 becomes {6, -1}, with the open end kept.
std::shared_ptr<CostItem> CostItemWithUnifiedAttr::Multiply(int32_t times) const {
    auto copy = Copy();
    if (!copy->IsMultipliable()) return copy;
    if (copy->BetweenRequireValue) {
        for (int64_t& bound : *copy->BetweenRequireValue)
            if (bound != -1) bound = base::WrapMul(bound, static_cast<int64_t>(times));
    }
    copy->RequireValue = base::WrapMul(copy->RequireValue, static_cast<int64_t>(times));
    return copy;
}

bool CostItemWithUnifiedAttr::Check(BaseModelObject* user, const RuleContext* context) const {
    // Having exactly the required amount is enough: 50 of 50 passes.
    return GetValue(user, context) >= GetRequireValue(user);
}

int64_t CostItemWithUnifiedAttr::GetValue(BaseModelObject* user, const RuleContext* context) const {
    return Attr ? Attr->GetValue(user, context) : 0;
}

void CostItemConsume::Init(const Json& args) {
    if (args.is_null()) return;
    CostItemWithUnifiedAttr::Init(args);
    // The amount is read as a 32-bit number although the field holds 64 bits; sums and products
    // may grow beyond that range later.
    RequireValue = Int32(At(args, 1));
}

// Taking is adding the negated amount, so a price of 30 reaches the address as -30. ReverseConsume
// passes +30 to the same address and thereby cancels it.
void CostItemConsume::Consume(BaseModelObject* user, const RuleContext* context, int64_t time) const {
    AddValue(user, context, base::WrapNeg(RequireValue), time);
}

void CostItemConsume::ReverseConsume(BaseModelObject* user, const RuleContext* context, int64_t time) const {
    AddValue(user, context, RequireValue, time);
}

void CostItemBetween::Init(const Json& args) {
    if (args.is_null()) return;
    CostItemWithUnifiedAttr::Init(args);
    // Both bounds are stored, lower first, because Lower and Upper find them by position; -1 in
    // either place leaves that side open.
    BetweenRequireValue = std::vector<int64_t>{Int64(At(args, 1)), Int64(At(args, 2))};
}

// The inherited check would compare with a single number and ask for at least 20 on a range of
// {-1, 20}; here 20 is the most allowed.
bool CostItemBetween::Check(BaseModelObject* user, const RuleContext* context) const {
    return InRange(GetValue(user, context));
}

// Duration.

void CostItemDuration::OnAfterDeserialize() { Id = Type.value_or("") + "-" + std::to_string(RequireValue); }

void CostItemDuration::Init(const Json& args) {
    RequireValue = Int32(At(args, 0));
    // The Id contains the duration, so it has to be built after RequireValue is read.
    OnAfterDeserialize();
}

// Share of a resource gap.

void CostItemAttrPercentage::OnAfterDeserialize() {
    // Every parameter goes into the Id, so two shares that differ only in percentage or rate are
    // kept apart when costs are summed.
    Id = Type.value_or("") + "-" + CheckAttrName.value_or("") + "-" + MaxAttrName.value_or("") + "-" +
         std::to_string(Percent) + "-" + std::to_string(Rate) + "-" + ConsumeAttrName.value_or("");
}

void CostItemAttrPercentage::Init(const Json& args) {
    if (args.is_null()) return;
    CheckAttrName = Text(At(args, 0));
    MaxAttrName = Text(At(args, 1));
    Percent = Int32(At(args, 2));
    Rate = Int32(At(args, 3));
    ConsumeAttrName = Text(At(args, 4));
    OnAfterDeserialize();
}

// The amount is the gap between the two attributes times both factors, each in ten-thousandths.
// With a maximum of 1000, a current value of 400, Percent 5000 and Rate 100, the gap of 600 gives
// 300 and then 3. Without a player there is no gap to measure, and -1 is returned.
int64_t CostItemAttrPercentage::GetRequireValue(BaseModelObject* obj) const {
    RulePlayer* player = AsRulePlayer(obj);
    if (!player) return -1;
    float checked = static_cast<float>(player->Item(CheckAttrName.value_or("")));
    float max = static_cast<float>(player->Item(MaxAttrName.value_or("")));
    float share = (max - checked) * (static_cast<float>(Percent) / 10000.0f) * static_cast<float>(Rate) / 10000.0f;
    int32_t amount = base::ToInt32(share);
    // A full or overfull attribute has a gap of zero or less but still costs 1.
    return amount < 1 ? 1 : amount;
}

// The attribute table decides. A name it does not know is not consumable, so Cost::Consume passes
// over the item.
bool CostItemAttrPercentage::IsConsumable() const {
    const ObjectAttrType* type = UserDataAttrTypes::Instance()[ConsumeAttrName.value_or("")];
    return type && type->Consumable;
}

int64_t CostItemAttrPercentage::GetValue(BaseModelObject* user, const RuleContext*) const {
    // Gems are read through GetGem, matching the separate route that Consume uses to take them.
    if (ConsumeAttrName == "gem") {
        RulePlayer* player = AsRulePlayer(user);
        return player ? player->GetGem() : 0;
    }
    return user ? user->Item(ConsumeAttrName.value_or("")) : 0;
}

bool CostItemAttrPercentage::Check(BaseModelObject* user, const RuleContext* context) const {
    return GetValue(user, context) >= GetRequireValue(user);
}

void CostItemAttrPercentage::Consume(BaseModelObject* user, const RuleContext*, int64_t) const {
    RulePlayer* player = AsRulePlayer(user);
    if (!player) return;
    // The amount is worked out afresh from the player's current state, so it can differ from one
    // shown earlier. It is fixed before anything is taken, since taking may change the very
    // attributes it is computed from.
    int64_t amount = GetRequireValue(user);
    const std::string name = ConsumeAttrName.value_or("");
    // Gems go through ConsumeGem; other attributes are read, reduced and written back without a
    // lower limit, so Check has to come first.
    if (name == "gem")
        player->ConsumeGem(static_cast<int32_t>(amount), PlatformType::Android);
    else
        player->SetItem(name, base::WrapSub(player->Item(name), amount));
}

// Include.

void CostItemInclude::Init(const Json& args) {
    if (args.is_null()) return;
    CostItemWithUnifiedAttr::Init(args);
    // Replaces the Id with the raw address text, because Check cuts the attribute kind from its
    // start. This has to follow the base Init.
    Id = Text(At(args, 0));
    IncludeValue = TextList(At(args, 1));
}

// Both paths throw: the item only carries data, and the code that knows the hero must compare
// IncludeValue itself. Cost::Check therefore throws too when it reaches such an item.
bool CostItemInclude::Check(BaseModelObject*, const RuleContext*) const {
    // Takes the text before the first dash, or the whole Id when it has none.
    std::string kind = Id.substr(0, Id.find('-'));
    if (kind == UnifiedAttrKey::HeroAttr) throw InvalidOperationException("need to do it by self");
    throw InvalidOperationException("not implements CostItem:" + kind);
}

int64_t CostItemInclude::GetValue(BaseModelObject*, const RuleContext*) const {
    throw InvalidOperationException("value is not type long");
}

// Time window.

void CostItemBeginEndTime::Init(const Json& args) {
    BetweenRequireValue = std::vector<int64_t>{Int64(At(args, 0)), Int64(At(args, 1))};
    OnAfterDeserialize();
}

bool CostItemBeginEndTime::Check(BaseModelObject* user, const RuleContext*) const {
    if (!user) return false;
    // Both ends are exclusive, unlike in InRange, and -1 is compared as a plain number rather than
    // as an open bound. The time is the player's last update time, not the device clock.
    return Lower() < user->UpdateTime && user->UpdateTime < Upper();
}

// Mission.

void CostItemMission::Init(const Json& args) {
    if (args.is_null()) return;
    _missionId = Text(At(args, 0));
    _missionState = Text(At(args, 1));
    OnAfterDeserialize();
}

bool CostItemMission::Check(BaseModelObject* user, const RuleContext*) const {
    RulePlayer* player = AsRulePlayer(user);
    int32_t state = base::ParseInt32(_missionState.value_or(""));
    // The state must be equal, not merely reached: if the item asks for 2, a mission in state 3
    // does not pass.
    return player && player->GetTaskState(_missionId.value_or("")) == state;
}

// Stages.

void CostItemStage::Init(const Json& args) {
    if (args.is_null()) return;
    InitStage(args, _stageId, _stageMode, RequireValue);
    OnAfterDeserialize();
}

bool CostItemStage::Check(BaseModelObject* user, const RuleContext*) const {
    RulePlayer* player = AsRulePlayer(user);
    if (!player) return false;
    const std::string id = _stageId.value_or("");
    // The design text may use capitals, while the star lookups below are given the mode in lower
    // case.
    const std::string mode = LowerCase(_stageMode.value_or(""));
    // Finished stages are tried first; the current run and the quest sets are consulted only when
    // the history has no stars in this mode.
    if (const RuleStage* history = player->GetHistoryStage(id); history && history->HasStars(mode)) return true;
    if (!mode.empty()) {
        const RuleStage* current = player->GetCurrentStage(id);
        if (current && current->GetDefaulted() != 0 && current->HasStars(mode)) return true;
    }
    // For quest sets the mode is not considered: a record in any of the three difficulties is
    // enough.
    for (const auto& questSet : player->GetQuestSetStages(id))
        if (questSet.Easy || questSet.Normal || questSet.Hard) return true;
    return false;
}

void CostItemFirstFinishStage::Init(const Json& args) {
    if (args.is_null()) return;
    InitStage(args, StageId, StageMode, RequireValue);
    OnAfterDeserialize();
}

bool CostItemFirstFinishStage::Check(BaseModelObject* user, const RuleContext*) const {
    RulePlayer* player = AsRulePlayer(user);
    if (!player) return false;
    const std::string id = StageId.value_or("");
    const RuleStage* stage = player->GetHistoryStage(id);
    // The current run is looked up only when there is no history record at all. A record with the
    // wrong count is not passed over for another source.
    if (!stage) stage = player->GetCurrentStage(id);
    if (!stage) {
        for (const auto& questSet : player->GetQuestSetStages(id)) {
            // Easy is preferred to Normal within a set, and the first set that has either one ends
            // the search.
            stage = questSet.Easy ? questSet.Easy : questSet.Normal;
            if (stage) break;
        }
    }
    // Holds only while the count is exactly 1: a stage fought twice fails, as does one with no
    // record.
    return stage && stage->GetFightTimes(LowerCase(StageMode.value_or(""))) == 1;
}

// Defeated monsters.

void CostItemDefeatMonster::Init(const Json& args) {
    if (args.is_null()) return;
    _monsterId = Text(At(args, 0));
    RequireValue = Int32(At(args, 1));
    OnAfterDeserialize();
}

bool CostItemDefeatMonster::Check(BaseModelObject* user, const RuleContext* context) const {
    return GetValue(user, context) >= GetRequireValue(user);
}

// Packages.

namespace {
// Shared by the two package kinds, which read the number in opposite ways. Without a player it is
// 0, so the bought condition fails and the not-received one holds.
int64_t BuyCount(BaseModelObject* user, const std::optional<std::string>& packageId) {
    RulePlayer* player = AsRulePlayer(user);
    return player ? player->GetOneTimePackageBuyCount(packageId.value_or("")) : 0;
}
}  // namespace

void CostItemBoughtPackage::Init(const Json& args) {
    if (args.is_null()) return;
    _packageId = Text(At(args, 0));
    // The entry holds only an id; one purchase meets the condition and further ones do not matter.
    RequireValue = 1;
    OnAfterDeserialize();
}

bool CostItemBoughtPackage::Check(BaseModelObject* user, const RuleContext* context) const {
    return GetValue(user, context) >= GetRequireValue(user);
}

int64_t CostItemBoughtPackage::GetValue(BaseModelObject* user, const RuleContext*) const {
    return BuyCount(user, _packageId);
}

void CostItemNotReceivePackage::Init(const Json& args) {
    if (args.is_null()) return;
    PackageId = Text(At(args, 0));
    // Zero together with the equality test in Check means that a single purchase already fails the
    // condition.
    RequireValue = 0;
    Id = Type.value_or("") + "-" + *PackageId;
}

bool CostItemNotReceivePackage::Check(BaseModelObject* user, const RuleContext* context) const {
    return GetValue(user, context) == GetRequireValue(user);
}

int64_t CostItemNotReceivePackage::GetValue(BaseModelObject* user, const RuleContext*) const {
    return BuyCount(user, PackageId);
}

// Equipment.

void CostItemOwnEquipment::Init(const Json& args) {
    if (args.is_null()) return;
    // A missing element leaves the id unset, and Check then matches no piece, not even one with an
    // empty id.
    BaseId = HasElement(args, 0) ? std::optional<std::string>(Text(args[0])) : std::nullopt;
    Id = Type.value_or("") + "-" + BaseId.value_or("");
}

bool CostItemOwnEquipment::Check(BaseModelObject* user, const RuleContext*) const {
    RulePlayer* player = AsRulePlayer(user);
    if (!player) return false;
    for (const auto& piece : player->GetEquipments())
        if (BaseId && piece.BaseId == *BaseId && !piece.IsWear) return true;
    return false;
}

// Store product purchases.

void CostItemSkuBuyTimes::Init(const Json& args) {
    if (args.is_null()) return;
    Sku = Text(At(args, 0));
    Min = Int32(At(args, 1));
    Max = Int32(At(args, 2));
    Id = Type.value_or("") + "-" + *Sku;
}

bool CostItemSkuBuyTimes::Check(BaseModelObject* user, const RuleContext*) const {
    RulePlayer* player = AsRulePlayer(user);
    if (!player) return false;
    int32_t times = player->GetSkuBuyTimes(Sku.value_or(""));
    // Both limits are inclusive and neither can be left open: 1 to 3 admits one, two or three
    // purchases, and 0 to 0 admits only players who never bought the product.
    return Min <= times && times <= Max;
}

// Invitations.

void CostItemFriendInvite::Init(const Json& args) {
    // The whole argument array is kept as JSON text, not just its first element.
    TutorialId = args.dump();
    Id.clear();
}

bool CostItemFriendInvite::Check(BaseModelObject* user, const RuleContext*) const {
    RulePlayer* player = AsRulePlayer(user);
    if (!player) return false;
    const std::string packageName = player->GetPackageName();
    for (const auto& invite : RuleDesignLookup::GetFriendInvites()) {
        // The first invite record that lists the player's package decides the answer; later
        // records are not looked at.
        if (std::find(invite.PackageName.begin(), invite.PackageName.end(), packageName) == invite.PackageName.end())
            continue;
        if (!player->HasFriendInvite()) return true;
        // Once the player has an invite, the condition holds while at least one reward from either
        // list is unclaimed. With every reward claimed, or none listed, it fails.
        bool unclaimed = false;
        for (int32_t id : invite.FriendRewardIds) unclaimed = unclaimed || !player->HasFriendReward(id);
        for (int32_t id : invite.InvitorRewardIds) unclaimed = unclaimed || !player->HasInviterReward(id);
        return unclaimed;
    }
    return false;
}

// Labels.

void CostItemLabel::Init(const Json& args) {
    if (args.is_null()) return;
    Label = Text(At(args, 0));
    BetweenRequireValue = std::vector<int64_t>{Int64(At(args, 1)), Int64(At(args, 2))};
    Id = "l-" + *Label;
}

bool CostItemLabel::Check(BaseModelObject* user, const RuleContext* context) const {
    RulePlayer* player = AsRulePlayer(user);
    // GetValue returns 0 when there are no labels, and 0 could fall inside a range such as {0, 5}.
    // This test keeps a player without labels from passing that way.
    if (!player || !player->HasPlayerLabels()) return false;
    return InRange(GetValue(user, context));
}

int64_t CostItemLabel::GetValue(BaseModelObject* user, const RuleContext*) const {
    RulePlayer* player = AsRulePlayer(user);
    if (!player || !player->HasPlayerLabels()) return 0;
    // The raw label number is returned; InRange applies the limits, with -1 as an open end.
    return player->GetPlayerLabel(Label.value_or(""));
}

// Summons.

void CostSummonTimes::Init(const Json& args) {
    if (args.is_null()) return;
    Id = Type.value_or("") + "-summon_times";
    SummonIds = TextList(At(args, 0));
    Times = Int32(At(args, 1));
}

// The threshold is Times, not RequireValue, so GetRequireValue does not tell how many summons are
// needed.
bool CostSummonTimes::Check(BaseModelObject* user, const RuleContext* context) const {
    return GetValue(user, context) >= Times;
}

int64_t CostSummonTimes::GetValue(BaseModelObject* user, const RuleContext*) const {
    RulePlayer* player = AsRulePlayer(user);
    if (!player || !SummonIds) return 0;
    int64_t sum = 0;
    // Counts from all listed summons are pooled: 4 from one and 7 from another meet a threshold of
    // 10. An id listed twice is counted twice.
    for (const auto& id : *SummonIds) sum = base::WrapAdd(sum, static_cast<int64_t>(player->GetSummonTimes(id)));
    return sum;
}
