#include "features/equipment/screens/HeroEquipmentFloatView.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "features/equipment/widgets/EquipmentAttrItem.h"
#include "features/equipment/widgets/EquipmentBuffEntryItem.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/params/EquipmentParams.h"

using PlinthUtils::Utility;
using Pieces = std::vector<std::shared_ptr<EquipmentData>>;

namespace {

const GdsEquipment* Design(const EquipmentData& piece) {
    return OptionalRecord(GdsManager::IdEquipmentDictionary, piece.BaseId);
}

const GdsEquipmentSuit* SuitOf(const GdsEquipment* design) {
    if (!design || design->GetSuitId().empty()) return nullptr;
    return OptionalRecord(GdsManager::IdEquipmentSuitDictionary, design->GetSuitId());
}

// The suit's effect lines for that many pieces worn, in the suit's order.
std::vector<SuitEntryAttrData> SuitLines(const GdsEquipmentSuit& suit, const std::string& suitId, int32_t worn) {
    std::vector<SuitEntryAttrData> lines;
    for (const auto& [pieces, effect] : suit.PartsEffectDict) {
        if (!effect) continue;
        for (const std::string& buffId : effect->PartsEffectList)
            lines.push_back({suitId, pieces, buffId, worn >= pieces});
    }
    return lines;
}

int32_t LevelConditionOf(const GdsEquipment& design, int64_t step) {
    if (step < 0 || step >= static_cast<int64_t>(design.BreakThroughs.size())) return 0;
    const auto& record = design.BreakThroughs[static_cast<size_t>(step)];
    return record ? record->LevelCondition : 0;
}

int32_t EffectCountOf(const GdsEquipment& design, int64_t step) {
    if (step < 0 || step >= static_cast<int64_t>(design.BreakThroughs.size())) return 0;
    const auto& record = design.BreakThroughs[static_cast<size_t>(step)];
    return record ? record->EquipmentEffectCount : 0;
}

}  // namespace

void HeroEquipmentFloatView::SetData(const std::any& param) {
    std::shared_ptr<HeroEquipmentFloatViewIps> ips = UiViewParam::ParamAs<HeroEquipmentFloatViewIps>(param);
    if (!ips) {
        engine::Log::Error("HeroEquipmentFloatView: opened without an equipment float parameter; closing");
        CloseMethod();
        return;
    }
    // The one-piece modes read the first piece: a list without one is no parameter for them.
    const bool hasPiece = !ips->EquipmentInfos.empty() && ips->EquipmentInfos.front();
    auto closeWithoutPiece = [this] {
        engine::Log::Error("HeroEquipmentFloatView: opened for one piece without a piece; closing");
        CloseMethod();
    };
    switch (ips->ShowType) {
        case EquipmentFloatShowType::AttributeMax:
            if (!hasPiece) return closeWithoutPiece();
            AttributeMaxRefreshView(ips->EquipmentInfos.front());
            return;
        case EquipmentFloatShowType::AttributeNormal:
            if (!hasPiece) return closeWithoutPiece();
            AttributeNormalRefreshView(ips->EquipmentInfos.front(), ips->HeroId);
            return;
        case EquipmentFloatShowType::AttributeSummary:
            AttributeSummaryRefreshView(ips->EquipmentInfos);
            return;
    }
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "ShowType");
}

void HeroEquipmentFloatView::AttributeSummaryRefreshView(const Pieces& pieces) {
    Utility::SetTextContent(TitleText, I18N::GetString("ui_hero_equip_float_title"));
    _equipmentInfos.clear();
    for (const auto& piece : pieces)
        if (piece) _equipmentInfos.push_back(piece);
    _equipmentBaseAttrInfos = GetEquipmentBaseAttr(_equipmentInfos);
    std::stable_sort(_equipmentBaseAttrInfos.begin(), _equipmentBaseAttrInfos.end(),
                     [](const EquipmentBaseAttrInfo& a, const EquipmentBaseAttrInfo& b) {
                         return a.EquipmentBuffId < b.EquipmentBuffId;
                     });
    _enchantList = GetRefiningEntryAttrDataSummary(_equipmentInfos);
    _suitInfos = GetSuitEntryAttrDataSummary(_equipmentInfos);
    FillBaseAttr();
    Utility::SetActive(NoEquipmentBuffEntryTip, _enchantList.empty());
    Utility::SetActive(EnchantingAttrContent, true);
    FillEnchants();
    FillSuits();
    Utility::SetTextContent(EquipmentPowerText, GetPower(_equipmentInfos, _suitInfos));
    Utility::SetActive(OwnedNumberPanel, false);
}

void HeroEquipmentFloatView::AttributeNormalRefreshView(const std::shared_ptr<EquipmentData>& piece,
                                                        const std::string& heroId) {
    Utility::SetTextContent(TitleText, I18N::GetString("ui_hero_equip_float_title"));
    OnePieceRefreshView(piece, false, heroId);
    Utility::SetActive(OwnedNumberPanel, false);
}

void HeroEquipmentFloatView::AttributeMaxRefreshView(const std::shared_ptr<EquipmentData>& piece) {
    Utility::SetTextContent(TitleText, I18N::GetString("ui_equipment_yielditem_title"));
    OnePieceRefreshView(piece, true, {});
    Utility::SetActive(OwnedNumberPanel, true);
    int32_t owned = 0;
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance; user && user->Equipments)
        for (const auto& [id, held] : *user->Equipments)
            if (held && held->BaseId == piece->BaseId) ++owned;
    Utility::SetTextContent(OwnedNumberText, owned);
}

void HeroEquipmentFloatView::OnePieceRefreshView(const std::shared_ptr<EquipmentData>& piece, bool maxMode,
                                                 const std::string& heroId) {
    _equipmentInfos = {piece};
    _equipmentBaseAttrInfos = GetEquipmentBaseAttr(_equipmentInfos);
    _enchantList = GetRefiningEntryAttrData(*piece);
    _suitInfos = GetSuitEntryAttrDataByOne(*piece, maxMode, heroId);
    FillBaseAttr();
    Utility::SetActive(EnchantingAttrContent, !_enchantList.empty());
    if (!_enchantList.empty()) FillEnchants();
    FillSuits();
    Utility::SetTextContent(EquipmentPowerText, GetPower(_equipmentInfos, _suitInfos));
}

void HeroEquipmentFloatView::FillBaseAttr() {
    if (!EquipmentAttrItemTemplate.Get()) return;
    Utility::RefreshItemList<EquipmentAttrItem, EquipmentBaseAttrInfo>(
        _equipmentAttrItems, &_equipmentBaseAttrInfos, EquipmentAttrItemTemplate.Get(),
        &EquipmentAttrItem::ProgressItem, BaseAttrContent.Get() ? BaseAttrContent.Get() : GetNode());
}

void HeroEquipmentFloatView::FillEnchants() {
    if (!EquipmentBuffEntryItemTemplate.Get()) return;
    using Fill = void (*)(EquipmentBuffEntryItem*, const RefiningEntryAttrData&);
    Utility::RefreshItemList<EquipmentBuffEntryItem, RefiningEntryAttrData>(
        _equipmentBuffEntryItems, &_enchantList, EquipmentBuffEntryItemTemplate.Get(),
        static_cast<Fill>(&EquipmentBuffEntryItem::ProgressItem),
        EnchantingAttrContent.Get() ? EnchantingAttrContent.Get() : GetNode());
}

void HeroEquipmentFloatView::FillSuits() {
    Utility::SetActive(SuitAttrContent, !_suitInfos.empty());
    if (_suitInfos.empty() || !SuitInfoItemTemplate.Get()) return;
    Utility::RefreshItemList<SuitInfoItem, SuitInfo>(_suitInfoItems, &_suitInfos, SuitInfoItemTemplate.Get(),
                                                     &SuitInfoItem::ProgressItem,
                                                     SuitAttrContent.Get() ? SuitAttrContent.Get() : GetNode());
}

std::vector<EquipmentBaseAttrInfo> HeroEquipmentFloatView::GetEquipmentBaseAttr(const Pieces& pieces) {
    std::vector<EquipmentBaseAttrInfo> list;
    std::vector<std::string> keys;
    for (const auto& piece : pieces) {
        const GdsEquipment* design = piece ? Design(*piece) : nullptr;
        if (!design) continue;
        for (const auto& attr : design->EquipAttr) {
            if (!attr || !attr->Attr || !attr->Attr->UnifiedKey) continue;
            const std::string& key = *attr->Attr->UnifiedKey;
            const auto& values = attr->AscentAttrPreferValue;
            // A level beyond the value list adds nothing rather than reading past it.
            const int32_t value = piece->Level >= 0 && static_cast<size_t>(piece->Level) < values.size()
                                      ? values[static_cast<size_t>(piece->Level)]
                                      : 0;
            const auto seen = std::find(keys.begin(), keys.end(), key);
            if (seen != keys.end()) {
                list[static_cast<size_t>(seen - keys.begin())].CurrentValue += value;
                continue;
            }
            keys.push_back(key);
            EquipmentBaseAttrInfo info;
            const auto type = GdsEquipmentBuff::GdsEquipmentBuffType.find(key);
            if (type != GdsEquipmentBuff::GdsEquipmentBuffType.end()) info.EquipmentBuffId = type->second;
            info.CurrentValue = value;
            list.push_back(std::move(info));
        }
    }
    return list;
}

std::vector<RefiningEntryAttrData> HeroEquipmentFloatView::GetRefiningEntryAttrDataSummary(const Pieces& pieces) {
    std::vector<RefiningEntryAttrData> list;
    for (const auto& piece : pieces) {
        if (!piece || !piece->Enchants) continue;
        for (const auto& [slot, enchant] : *piece->Enchants) {
            const int32_t value = GdsEquipmentSetting::GetEquipmentBuffValue(enchant.TypeId, enchant.Percentage);
            auto seen = std::find_if(list.begin(), list.end(), [&](const RefiningEntryAttrData& entry) {
                return entry.EquipmentBuffId == enchant.TypeId;
            });
            if (seen != list.end()) {
                seen->CurrentValue += value;
                continue;
            }
            RefiningEntryAttrData entry;
            entry.EquipmentBuffId = enchant.TypeId;
            entry.CurrentValue = value;
            entry.UnLockLevel = -1;
            entry.IsApply = true;
            list.push_back(std::move(entry));
        }
    }
    return list;
}

std::vector<RefiningEntryAttrData> HeroEquipmentFloatView::GetRefiningEntryAttrData(const EquipmentData& piece) {
    std::vector<RefiningEntryAttrData> list;
    const GdsEquipment* design = Design(piece);
    if (!design) return list;
    if (piece.Enchants)
        for (const auto& [slot, enchant] : *piece.Enchants) {
            RefiningEntryAttrData entry;
            entry.EntryIndex = slot;
            entry.EquipmentBuffId = enchant.TypeId;
            entry.Percentage = enchant.Percentage;
            entry.UnLockLevel = LevelConditionOf(*design, static_cast<int64_t>(slot) + 1);
            entry.IsApply = true;
            list.push_back(std::move(entry));
        }
    const int32_t reachable = design->GetMaxEvolveNumber();
    for (int64_t step = static_cast<int64_t>(piece.EvolveNum) + 1; step < reachable; ++step) {
        const int32_t opened = EffectCountOf(*design, step) - EffectCountOf(*design, step - 1);
        for (int32_t i = 0; i < opened; ++i) {
            RefiningEntryAttrData entry;
            entry.UnLockLevel = LevelConditionOf(*design, step);
            entry.IsApply = false;
            list.push_back(std::move(entry));
        }
    }
    return list;
}

std::vector<SuitInfo> HeroEquipmentFloatView::GetSuitEntryAttrDataSummary(const Pieces& pieces) {
    std::vector<std::pair<std::string, int32_t>> counts;
    for (const auto& piece : pieces) {
        const GdsEquipment* design = piece ? Design(*piece) : nullptr;
        if (!design || design->GetSuitId().empty()) continue;
        const std::string& suitId = design->GetSuitId();
        auto seen = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == suitId; });
        if (seen == counts.end()) seen = counts.emplace(counts.end(), suitId, 0);
        if (piece->IsWear()) ++seen->second;
    }
    std::vector<SuitInfo> suits;
    for (const auto& [suitId, count] : counts) {
        const GdsEquipmentSuit* suit = OptionalRecord(GdsManager::IdEquipmentSuitDictionary, suitId);
        if (!suit) continue;
        suits.push_back({suitId, count, true, SuitLines(*suit, suitId, count)});
    }
    return suits;
}

std::vector<SuitInfo> HeroEquipmentFloatView::GetSuitEntryAttrDataByOne(const EquipmentData& piece, bool maxMode,
                                                                        const std::string& heroId) {
    const GdsEquipment* design = Design(piece);
    const GdsEquipmentSuit* suit = SuitOf(design);
    if (!suit) return {};
    const std::string& suitId = design->GetSuitId();
    int32_t count = 0;
    if (piece.IsWear())
        count = static_cast<int32_t>(piece.SuitEquipmentInfos.size());
    else if (!maxMode)
        count = GetMySuitWearNumber(suitId, heroId);
    return {SuitInfo{suitId, count, !heroId.empty() && !maxMode, SuitLines(*suit, suitId, count)}};
}

int32_t HeroEquipmentFloatView::GetMySuitWearNumber(const std::string& suitId, const std::string& heroId) {
    if (heroId.empty()) return 0;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::optional<WornEquipments> worn = user ? user->GetHeroEquippedEquipments(heroId) : std::nullopt;
    if (!worn) return 0;
    for (const auto& [part, piece] : *worn) {
        const GdsEquipment* design = piece ? Design(*piece) : nullptr;
        if (design && design->GetSuitId() == suitId) return static_cast<int32_t>(piece->SuitEquipmentInfos.size());
    }
    return 0;
}

int32_t HeroEquipmentFloatView::GetPower(const Pieces& pieces, const std::vector<SuitInfo>& suits) {
    int32_t equipmentPower = 0;
    for (const auto& piece : pieces)
        if (piece && Design(*piece)) equipmentPower += piece->GetEquipmentPower();
    int32_t suitStars = 0;
    for (const SuitInfo& info : suits) {
        const GdsEquipmentSuit* suit = OptionalRecord(GdsManager::IdEquipmentSuitDictionary, info.SuitId);
        if (!suit) continue;
        for (const SuitEntryAttrData& line : info.SuitEntryAttr)
            if (line.IsApply) suitStars += suit->Star;
    }
    const GdsEquipmentSetting* setting = GdsManager::GdsEquipmentSetting();
    return setting ? setting->GetApplyHeroEquipmentPower(equipmentPower, suitStars) : equipmentPower;
}
