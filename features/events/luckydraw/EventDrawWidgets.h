#pragma once
// The lucky draw page's small parts: the marks of one plate cell (key prize, already won, the equipment
// piece's suit and its attribute tip) and one line of the rare-prize list.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EquipmentData;
struct EventDrawRecordsData;

class EventDrawItemView : public engine::Component {
public:
    static constexpr const char* TypeName = "EventDrawItemView";

    engine::NodeRef HaveOwnNode;
    engine::NodeRef KeyItem;
    engine::NodeRef SuitPanel;
    engine::Ref<engine::Text> SuitNameText;
    engine::Ref<engine::Button> EquipmentDesc;

    // Marks the cell at `index` of the jackpot's plate; an equipment cell also keeps its piece for the tip.
    void SetData(const std::string& drawId, const std::string& jackpotId, int32_t index, bool isEquipment);
    // Opens the attribute tip of an equipment cell's piece.
    void ShowEquipmentTip();

    const std::shared_ptr<EquipmentData>& Equipment() const { return _equipment; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<EquipmentData> _equipment;
    bool _isEquipment = false;
    EventToken _click = 0;
};

class SmallRecordItemView : public engine::Component {
public:
    static constexpr const char* TypeName = "SmallRecordItemView";

    engine::Ref<engine::Text> MessageContent;

    // Nickname, "获得了", the prize's name, "X" and the count, with no spaces.
    void SetData(const EventDrawRecordsData& record);
    static void ProcessItemCard(SmallRecordItemView& line, const EventDrawRecordsData& record) { line.SetData(record); }

    static void RegisterType();
};
