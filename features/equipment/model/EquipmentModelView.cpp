/*
 * Works out which equipment piece is on show and derives every displayed number, list and cost
 * from it. The setters store one of three sources; UpdateInternalData picks the winner, clears the
 * losers and fills GdsEquipment and MyselfEquipmentData, which the getters then read, so it has to
 * run before they give values for a new source. ShownPiece separates a real piece from a design
 * preview, for which Level, EvolveNumber and Power fall back to the design's maximum. The lock
 * choice, held in _enchantingAttrDict with its count in LockNumber, is shared by the refining
 * list, the refining cost and CanRefining until Deactivate drops it.
 */
#include "features/equipment/model/EquipmentModelView.h"

#include <algorithm>
#include <unordered_set>

#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

// The index is 64 bits wide so that a caller can pass level + 1 without overflow. Negative and
// past-the-end indexes read 0: with {0, 10, 20, 30, 40, 50}, index 5 gives 50 and index 6 gives 0.
int32_t ValueAt(const std::vector<int32_t>& values, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(values.size()) ? values[static_cast<size_t>(index)] : 0;
}

// A function static, so that HeroWearSuitInfoList can bind a reference to it in the same
// expression as the pieces' own sets, without copying a set.
const std::unordered_set<std::string>& NoPieces() {
    static const std::unordered_set<std::string> none;
    return none;
}

}  // namespace

void EquipmentModelView::SetId(std::string id) { SetValue(_id, std::move(id), true); }

void EquipmentModelView::SetEquipmentData(std::shared_ptr<::EquipmentData> data) {
    SetValue(_otherPlayerEquipmentData, std::move(data), true);
}

void EquipmentModelView::SetBaseId(std::string baseId) { SetValue(_baseId, std::move(baseId), true); }

// One source is enough, and an id counts even if the player no longer holds that piece. Getters
// must therefore still cope with a null piece and design.
bool EquipmentModelView::DataReady() const {
    return !_id.empty() || !_baseId.empty() || _otherPlayerEquipmentData != nullptr;
}

void EquipmentModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    // The lower-ranked sources are cleared, not just ignored, because later getters test _id and
    // _baseId to tell the modes apart. The early return matters too, as the end of the method
    // drops the other player's piece.
    if (_otherPlayerEquipmentData) {
        _id.clear();
        _baseId.clear();
        GdsEquipment = OptionalRecord(GdsManager::IdEquipmentDictionary, _otherPlayerEquipmentData->BaseId);
        MyselfEquipmentData = nullptr;
        return;
    }
    if (_id.empty()) {
        if (_baseId.empty()) return;
        GdsEquipment = OptionalRecord(GdsManager::IdEquipmentDictionary, _baseId);
        MyselfEquipmentData = nullptr;
    } else {
        _baseId.clear();
        std::shared_ptr<::UserData> user = UserData();
        // The piece is looked up again on each update, so one that has left the player's equipment
        // turns null here and takes its design with it. The id itself stays set, which keeps the
        // model from falling back to a preview.
        MyselfEquipmentData = user ? user->GetEquipment(_id) : nullptr;
        GdsEquipment = MyselfEquipmentData
                           ? OptionalRecord(GdsManager::IdEquipmentDictionary, MyselfEquipmentData->BaseId)
                           : nullptr;
    }
    _otherPlayerEquipmentData = nullptr;
}

void EquipmentModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // LockNumber counts the locked entries of this dictionary, so the two are reset together. This
    // happens before the early return below, so a kept piece still starts with nothing locked.
    _enchantingAttrDict.clear();
    LockNumber = 0;
    if (DontClearDataWhenClosed) return;
    GdsEquipment = nullptr;
    _id.clear();
    MyselfEquipmentData = nullptr;
    _otherPlayerEquipmentData = nullptr;
    _baseId.clear();
}

std::shared_ptr<::UserData> EquipmentModelView::UserData() const { return UserDataUpdateManager::UserDataInstance; }

int64_t EquipmentModelView::Time() const { return UserDataUpdateManager::Time; }

const ::GdsEquipmentSetting* EquipmentModelView::GdsEquipmentSetting() const {
    return GdsManager::GdsEquipmentSetting();
}

::EquipmentData* EquipmentModelView::ShownPiece() const {
    if (_otherPlayerEquipmentData) return _otherPlayerEquipmentData.get();
    return MyselfEquipmentData.get();
}

bool EquipmentModelView::IsLock() const { return MyselfEquipmentData && MyselfEquipmentData->LockStatus; }

std::string EquipmentModelView::HeroId() const { return MyselfEquipmentData ? MyselfEquipmentData->HeroId : ""; }

bool EquipmentModelView::IsNew() const { return MyselfEquipmentData && MyselfEquipmentData->Flag == -1; }

// This tests only that the design names a suit. Suit looks the record up, and its callers check
// that result for null as well.
bool EquipmentModelView::IsSuit() const { return GdsEquipment && !GdsEquipment->GetSuitId().empty(); }

const GdsEquipmentSuit* EquipmentModelView::Suit() const {
    return IsSuit() ? OptionalRecord(GdsManager::IdEquipmentSuitDictionary, GdsEquipment->GetSuitId()) : nullptr;
}

std::string EquipmentModelView::SuitName() const {
    const GdsEquipmentSuit* suit = Suit();
    return suit ? suit->DisplayName : std::string();
}

std::string EquipmentModelView::GetPartInfo() const {
    // Without a design the part number is 0, giving "equipment_part_0".
    const int32_t part = GdsEquipment ? static_cast<int32_t>(GdsEquipment->EquipmentPartType) : 0;
    return "equipment_part_" + std::to_string(part);
}

bool EquipmentModelView::IsBeUsed() const {
    const ::EquipmentData* piece = ShownPiece();
    return piece && piece->IsWear();
}

// Follows the piece's hero id to the player's hero, then that hero's design to its display name. A
// break anywhere in the chain gives an empty string, as does another player's piece, since
// MyselfEquipmentData is null in that mode.
std::string EquipmentModelView::BeUsedByHeroName() const {
    std::shared_ptr<::UserData> user = UserData();
    if (!MyselfEquipmentData || !user) return {};
    const HeroData* hero = user->GetHeroDataByGuid(MyselfEquipmentData->HeroId);
    const GdsHero* design = hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
    return design ? design->DisplayName : std::string();
}

int32_t EquipmentModelView::MaxEvolveNumber() const { return GdsEquipment ? GdsEquipment->GetMaxEvolveNumber() : 0; }

// A real piece computes its own power. A preview feeds the design's maximum level and evolve
// number into the settings: with level 10, 4 evolutions, 5 stars and the formula used in the
// tests, that is 100 + 20 + 500 = 620.
int32_t EquipmentModelView::Power() const {
    if (::EquipmentData* piece = ShownPiece()) return piece->GetEquipmentPower();
    const ::GdsEquipmentSetting* setting = GdsEquipmentSetting();
    if (_baseId.empty() || !GdsEquipment || !setting) return 0;
    // A preview counts 5 per evolution of the design.
    return setting->GetEquipmentPower(setting->GetEquipmentMaxLevel(GdsEquipment->Star), MaxEvolveNumber(),
                                      GdsEquipment->Star);
}

int32_t EquipmentModelView::Level() const {
    if (const ::EquipmentData* piece = ShownPiece()) return piece->Level;
    const ::GdsEquipmentSetting* setting = GdsEquipmentSetting();
    if (_baseId.empty() || !GdsEquipment || !setting) return 0;
    return setting->GetEquipmentMaxLevel(GdsEquipment->Star);
}

int32_t EquipmentModelView::EvolveNumber() const {
    // Another player's piece reports its number of enchant lines here, not its EvolveNum.
    // GetRefiningEntryAttrData relies on this value to decide which steps still lie ahead.
    if (_otherPlayerEquipmentData) return static_cast<int32_t>(_otherPlayerEquipmentData->EnchantCount());
    if (MyselfEquipmentData) return MyselfEquipmentData->EvolveNum;
    if (_baseId.empty()) return 0;
    return MaxEvolveNumber();
}

int32_t EquipmentModelView::NextPower() const {
    return MyselfEquipmentData ? MyselfEquipmentData->GetEquipmentNextPower() : 0;
}

std::vector<EquipmentBaseAttrInfo> EquipmentModelView::EquipmentBaseAttrList() const {
    std::vector<EquipmentBaseAttrInfo> list;
    if (!GdsEquipment) return list;
    // Held in 64 bits so that level + 1 below cannot overflow.
    const int64_t level = Level();
    for (const auto& attr : GdsEquipment->EquipAttr) {
        if (!attr) continue;
        EquipmentBaseAttrInfo info;
        // An attribute whose key is missing or matches no enchant kind keeps an empty
        // EquipmentBuffId but is still listed with its values.
        if (attr->Attr && attr->Attr->UnifiedKey) {
            auto type = GdsEquipmentBuff::GdsEquipmentBuffType.find(*attr->Attr->UnifiedKey);
            if (type != GdsEquipmentBuff::GdsEquipmentBuffType.end()) info.EquipmentBuffId = type->second;
        }
        // A value list shorter than the level reads 0 rather than past its end.
        info.CurrentValue = ValueAt(attr->AscentAttrPreferValue, level);
        info.NextValue = ValueAt(attr->AscentAttrPreferValue, level + 1);
        list.push_back(std::move(info));
    }
    return list;
}

std::vector<HeroWearSuitInfo> EquipmentModelView::HeroWearSuitInfoList() const {
    std::vector<HeroWearSuitInfo> list;
    const GdsEquipmentSuit* suit = Suit();
    if (!suit) return list;
    // An own piece contributes its set only while a hero wears it. An unworn piece and a preview
    // use the empty set, so every suit member shows as not worn.
    const std::unordered_set<std::string>& worn =
        _otherPlayerEquipmentData                              ? _otherPlayerEquipmentData->SuitEquipmentInfos
        : MyselfEquipmentData && MyselfEquipmentData->IsWear() ? MyselfEquipmentData->SuitEquipmentInfos
                                                               : NoPieces();
    for (const std::string& member : suit->SuitPartEquipmentDict) {
        const ::GdsEquipment* design = OptionalRecord(GdsManager::IdEquipmentDictionary, member);
        // A member without a design record still gets a row, with an empty name, so the list keeps
        // one row per suit member.
        list.push_back({design ? design->DisplayName : std::string(), worn.contains(member)});
    }
    return list;
}

std::vector<SuitEntryAttrData> EquipmentModelView::GetSuitEntryAttrData() const {
    std::vector<SuitEntryAttrData> list;
    const GdsEquipmentSuit* suit = Suit();
    if (!suit) return list;
    // After UpdateInternalData at most one of the two conditions below holds, and a preview meets
    // neither, so its count stays 0. With 2 pieces counted, entries of threshold 2 apply and those
    // of threshold 4 do not.
    size_t wornCount = 0;
    if (_otherPlayerEquipmentData) wornCount = _otherPlayerEquipmentData->SuitEquipmentInfos.size();
    if (!_id.empty()) wornCount = MyselfEquipmentData ? MyselfEquipmentData->SuitEquipmentInfos.size() : 0;
    for (const auto& [parts, effect] : suit->PartsEffectDict) {
        if (!effect) continue;
        for (const std::string& buff : effect->PartsEffectList)
            list.push_back({"", parts, buff, static_cast<int64_t>(wornCount) >= parts});
    }
    // Stability keeps the enchants of one threshold in the order the suit record lists them.
    std::ranges::stable_sort(list, {}, &SuitEntryAttrData::UnLockWearNumber);
    return list;
}

// Not const, because showing another player's piece overwrites the lock state. Setting LockNumber
// to the full line count makes the toggle test false for each line, and the emptied dictionary
// makes each line read as unlocked.
std::vector<RefiningEntryAttrData> EquipmentModelView::GetRefiningEntryAttrData() {
    std::vector<RefiningEntryAttrData> list;
    if (!GdsEquipment) return list;
    const ::EquipmentData* source = nullptr;
    if (_otherPlayerEquipmentData) {
        source = _otherPlayerEquipmentData.get();
        // Another player's lines are all shown applied, without lock toggles.
        LockNumber = static_cast<int32_t>(source->EnchantCount());
        _enchantingAttrDict.clear();
    } else if (!_id.empty()) {
        source = MyselfEquipmentData.get();
    }
    // The toggle test below compares LockNumber with this count less one. Of three lines with one
    // locked, 1 < 2 still offers toggles on the free ones; with two locked, 2 < 2 fails and the
    // last free line loses its toggle, while locked lines keep theirs so they can be released.
    const int64_t lineCount = source ? static_cast<int64_t>(source->EnchantCount()) : 0;
    if (source && source->Enchants)
        for (const auto& [slot, line] : *source->Enchants) {
            RefiningEntryAttrData entry;
            entry.EntryIndex = slot;
            // Past the last step this is the star's maximum level, never a read past the steps.
            entry.UnLockLevel = GdsEquipment->BreakThroughLevelCondition(slot);
            entry.EquipmentBuffId = line.TypeId;
            entry.Percentage = line.Percentage;
            entry.IsApply = true;
            // A slot missing from the choice counts as unlocked, which covers the time before
            // FillEnchantingAttr has run.
            auto lock = _enchantingAttrDict.find(slot);
            entry.IsLock = lock != _enchantingAttrDict.end() && lock->second;
            // At least one line always stays unlocked.
            entry.IsShowLock = entry.IsLock || LockNumber < lineCount - 1;
            list.push_back(std::move(entry));
        }
    const int32_t evolved = EvolveNumber();
    const int32_t maxEvolve = MaxEvolveNumber();
    const auto& steps = GdsEquipment->BreakThroughs;
    // Steps run from the one after the current evolution up to, but not including, the maximum:
    // evolved 1 of 4 visits steps 2 and 3. Starting at 1 or higher keeps s - 1 a valid index. A
    // preview is already at its maximum and gets no placeholders.
    if (evolved < maxEvolve)
        for (int64_t s = std::max<int64_t>(int64_t{evolved} + 1, 1); s < maxEvolve; ++s) {
            if (s >= static_cast<int64_t>(steps.size()) || !steps[static_cast<size_t>(s)] ||
                !steps[static_cast<size_t>(s - 1)])
                break;
            const BreakThrough& step = *steps[static_cast<size_t>(s)];
            // EquipmentEffectCount is a running total, so the difference from the step before is
            // what this step adds: totals 1 and 2 give one placeholder. A difference of zero or
            // less adds none.
            const int64_t added = static_cast<int64_t>(step.EquipmentEffectCount) -
                                  steps[static_cast<size_t>(s - 1)]->EquipmentEffectCount;
            for (int64_t i = 0; i < added; ++i) {
                RefiningEntryAttrData placeholder;
                placeholder.EntryIndex = static_cast<int32_t>(list.size());
                placeholder.UnLockLevel = step.LevelCondition;
                list.push_back(std::move(placeholder));
            }
        }
    // Placeholders are numbered by list position, so one can share its index with a real line. A
    // line at slot 1 is followed by placeholders 1 and 2, and the stable sort keeps the real line
    // first.
    std::ranges::stable_sort(list, {}, &RefiningEntryAttrData::EntryIndex);
    return list;
}

bool EquipmentModelView::CanEnhance() const { return MyselfEquipmentData && MyselfEquipmentData->CanEnhance(); }

bool EquipmentModelView::CanEvolve() const { return MyselfEquipmentData && MyselfEquipmentData->CanEvolve(); }

// At least one line must be left free: with three lines, two locked pass and three do not. A piece
// without lines fails as well, since 0 < 0 is false.
bool EquipmentModelView::CanRefining() const {
    return MyselfEquipmentData && MyselfEquipmentData->CanRefining() &&
           static_cast<int64_t>(LockNumber) < static_cast<int64_t>(MyselfEquipmentData->EnchantCount());
}

std::shared_ptr<Cost> EquipmentModelView::GetEnhanceCost() const {
    return MyselfEquipmentData ? MyselfEquipmentData->GetEnhanceCost() : nullptr;
}

std::shared_ptr<Cost> EquipmentModelView::GetEvolveCost() const {
    if (!MyselfEquipmentData || !GdsEquipment) return nullptr;
    // The cost belongs to the step being entered, so evolution 1 reads step 2. With four steps,
    // evolution 3 asks for index 4, which is past the end and gives null.
    const int64_t next = static_cast<int64_t>(MyselfEquipmentData->EvolveNum) + 1;
    const auto& steps = GdsEquipment->BreakThroughs;
    if (next < 0 || next >= static_cast<int64_t>(steps.size()) || !steps[static_cast<size_t>(next)]) return nullptr;
    return steps[static_cast<size_t>(next)]->BreakThroughCost;
}

std::shared_ptr<Cost> EquipmentModelView::GetRefiningTypeCost() const {
    const ::GdsEquipmentSetting* setting = GdsEquipmentSetting();
    if (!MyselfEquipmentData || !GdsEquipment || !setting) return nullptr;
    auto it =
        setting->RefreshEnchantTypeCost.find(std::to_string(GdsEquipment->Star) + "_" + std::to_string(LockNumber));
    return it == setting->RefreshEnchantTypeCost.end() ? nullptr : it->second;
}

// Fills only an empty dictionary, so an existing choice is left as it is, even one with every slot
// unlocked.
void EquipmentModelView::FillEnchantingAttr() {
    if (!_enchantingAttrDict.empty() || !MyselfEquipmentData || !MyselfEquipmentData->Enchants) return;
    for (const auto& [slot, line] : *MyselfEquipmentData->Enchants) _enchantingAttrDict.insert_or_assign(slot, false);
}

void EquipmentModelView::LockEnchantingAttr(int32_t slot, bool locked) {
    // The other slots have to be entered first. A dictionary holding just this slot would no
    // longer count as empty, and GetNotLockAttr would then miss the remaining lines.
    FillEnchantingAttr();
    _enchantingAttrDict.insert_or_assign(slot, locked);
    // Recounted instead of adjusted by one, so locking the same slot twice does not count it
    // twice.
    LockNumber =
        static_cast<int32_t>(std::ranges::count_if(_enchantingAttrDict, [](const auto& e) { return e.second; }));
}

std::vector<int32_t> EquipmentModelView::GetNotLockAttr() {
    FillEnchantingAttr();
    std::vector<int32_t> slots;
    for (const auto& [slot, locked] : _enchantingAttrDict)
        if (!locked) slots.push_back(slot);
    return slots;
}
