/*
 * Fills in the marks of one lucky draw cell and the text of one prize line. A cell combines the
 * design rows of its draw and jackpot with the stored draw state, so SetData has to run again
 * after a reply replaces that state. For an equipment cell it also keeps the piece that
 * ShowEquipmentTip later hands to the tip window. The button listener lives between OnEnable and
 * OnDisable, and a click before a piece is kept does nothing.
 */
#include "features/events/luckydraw/EventDrawWidgets.h"

#include <algorithm>

#include "features/events/luckydraw/LuckyDrawCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/records/events/GdsJackPot.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/records/EventDraw.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EquipmentParams.h"

using PlinthUtils::Utility;

void EventDrawItemView::SetData(const std::string& drawId, const std::string& jackpotId, int32_t index,
                                bool isEquipment) {
    const GdsJackPot* jackpot = OptionalRecord(GdsManager::IdJackPotDictionary, jackpotId);
    const GdsEventDraw* design = OptionalRecord(GdsManager::IdEventDrawDictionary, drawId);
    // A cell is a key prize when its index is listed in KeyItemIndex: with {1}, cell 1 is marked
    // and cell 0 is not. An unknown jackpot has no key cells.
    const bool key = jackpot && std::ranges::find(jackpot->KeyItemIndex, index) != jackpot->KeyItemIndex.end();
    Utility::SetActive(KeyItem, key);

    // A draw without stored state, or a cell absent from GainItems, counts as not won. The map's
    // value decides too, so an entry of false is also not won.
    const std::shared_ptr<EventDraw> state = LuckyDraw::StoredState(drawId);
    bool won = false;
    if (state)
        if (auto it = state->GainItems.find(index); it != state->GainItems.end()) won = it->second;
    const bool turnPlate = design && design->ItemUnique == EventDrawType::TurnPlate;
    // On a turn plate only a won key cell shows the mark; other plates mark every won cell. With
    // key cell 1, a won cell 0 stays unmarked on a turn plate but is marked on a grid. A missing
    // design row is treated like a grid.
    Utility::SetActive(HaveOwnNode, won && (!turnPlate || key));

    _isEquipment = isEquipment;
    // Dropped before the early returns, so a cell that is filled again cannot open the tip of its
    // former piece.
    _equipment.reset();
    if (!isEquipment || !jackpot || index < 0 || static_cast<size_t>(index) >= jackpot->JackpotItem.size()) return;
    // Only the first item of the cell's yield names the piece. A null cell, an empty list or a
    // missing id gives an empty string, which ends in the warning below.
    const std::shared_ptr<Yield>& cell = jackpot->JackpotItem[static_cast<size_t>(index)];
    const std::string id =
        cell && !cell->Items.empty() && cell->Items.front() ? cell->Items.front()->Id.value_or("") : std::string();
    // The equipment table is keyed without the first two characters of the prize id, so a
    // five-character id is looked up by its last three. Ids of two characters or fewer are never
    // looked up.
    const GdsEquipment* row = id.size() > 2 ? OptionalRecord(GdsManager::IdEquipmentDictionary, id.substr(2)) : nullptr;
    if (!row) {
        engine::Log::Warning("EventDrawItemView: no equipment row for the prize " + id);
        return;
    }
    _equipment = std::make_shared<EquipmentData>(row->Id);
    // The piece is already kept here, so a cell without a suit panel still has its tip.
    if (!SuitPanel.Get()) return;
    const GdsEquipmentSuit* suit =
        row->GetSuitId().empty() ? nullptr : OptionalRecord(GdsManager::IdEquipmentSuitDictionary, row->GetSuitId());
    Utility::SetActive(SuitPanel, suit != nullptr);
    if (suit) Utility::SetTextContent(SuitNameText, I18N::GetString(suit->DisplayName));
}

void EventDrawItemView::ShowEquipmentTip() {
    if (!_isEquipment || !_equipment) return;
    auto param = std::make_shared<HeroEquipmentFloatViewIps>();
    param->ShowType = EquipmentFloatShowType::AttributeMax;
    param->EquipmentInfos = {_equipment};
    if (UiManager* ui = UiManager::Instance()) ui->ShowUi("HeroEquipmentFloatView", param);
}

void EventDrawItemView::OnEnable() {
    // The listener holds a Ref and resolves it at click time, so a click that finds the component
    // gone does nothing.
    _click = Utility::AddButtonClickListener(EquipmentDesc, [self = engine::Ref<EventDrawItemView>(this)] {
        if (EventDrawItemView* cell = self.Get()) cell->ShowEquipmentTip();
    });
}

// Removes the listener by the token OnEnable stored, then zeroes the token so a later disable does
// not reuse it.
void EventDrawItemView::OnDisable() {
    Utility::RemoveButtonClickListener(EquipmentDesc, _click);
    _click = 0;
}

void EventDrawItemView::RegisterType() {
    using engine::AddField;
    using T = EventDrawItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    // Registering the same name again is a no-op, so repeated calls are harmless to the field
    // list.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName);
    AddField(type, "HaveOwnNode", &T::HaveOwnNode);
    AddField(type, "KeyItem", &T::KeyItem);
    AddField(type, "SuitPanel", &T::SuitPanel);
    AddField(type, "SuitNameText", &T::SuitNameText);
    AddField(type, "EquipmentDesc", &T::EquipmentDesc);
}

void SmallRecordItemView::SetData(const EventDrawRecordsData& record) {
    // The display name is a text key and is translated here; the nickname is used as received.
    // Nickname "P1", a prize shown as "Key" and count 2 give "P1获得了KeyX2".
    Utility::SetTextContent(MessageContent, record.NickName + "获得了" + I18N::GetString(record.DisplayName) + "X" +
                                                std::to_string(record.Count));
}

void SmallRecordItemView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<SmallRecordItemView>(TypeName);
    engine::AddField(type, "MessageContent", &SmallRecordItemView::MessageContent);
}
