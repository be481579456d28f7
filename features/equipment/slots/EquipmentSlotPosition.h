#pragma once
// One part's equipment slot of a hero: a lock while the equipment feature is locked, else the worn piece, else
// the empty part with its icon. A tap tells why the slot is locked, opens the worn piece's detail (own or
// observed) or, on an own hero's empty part, the wear pop-up.

#include <memory>
#include <string>

#include "base/Event.h"
#include "gamedata/rules/EquipmentPartType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EquipmentData;
class EquipmentInfoItem;

class EquipmentSlotPosition : public engine::Component {
public:
    engine::Ref<engine::Button> SlotButton;
    engine::NodeRef LockPanel;
    engine::NodeRef EmptyPanel;
    engine::Ref<engine::Image> PartIconImage;
    engine::NodeRef EquipmentPanel;
    engine::Ref<::EquipmentInfoItem> EquipmentInfoItem;

    void SetData(EquipmentPartType equipmentPartType, std::shared_ptr<EquipmentData> equipmentData,
                 const std::string& heroId, bool isMyself, bool isLock);
    void ButtonClick();

    EquipmentPartType PartType() const { return _equipmentPartType; }
    const std::shared_ptr<EquipmentData>& Equipment() const { return _equipmentData; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EquipmentPartType _equipmentPartType = EquipmentPartType::Null;
    std::shared_ptr<EquipmentData> _equipmentData;
    std::string _heroId;
    bool _isMyself = false;
    bool _isLock = false;
    EventToken _clickToken{};
};
