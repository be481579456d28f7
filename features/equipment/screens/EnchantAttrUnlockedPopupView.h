#pragma once
// "EnchantAttrUnlockedPopupView": the enchant lines an evolution has just opened on a piece, with a button that
// goes on to the refining screen for it.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/equipment/model/EquipmentModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/params/ParamRecord.h"

class EquipmentRefiningEntryItem;

struct EnchantAttrUnlockedIps : ParamRecord {
    std::string EquipmentId;
    std::vector<RefiningEntryAttrData> RefiningEntryAttrInfos;
};

class EnchantAttrUnlockedPopupView : public AbstractUiViewBase<EquipmentModelView> {
public:
    static constexpr const char* Name = "EnchantAttrUnlockedPopupView";

    engine::NodeRef Content;
    engine::Ref<::EquipmentRefiningEntryItem> EquipmentRefiningEntryItem;
    engine::Ref<engine::Button> ToRefiningButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // An EnchantAttrUnlockedIps: one refining row per line; other parameters are ignored.
    void SetData(const std::any& param) override;
    // Opens the refining screen for the piece and closes.
    void ButtonClick();

    const std::vector<engine::Ref<::EquipmentRefiningEntryItem>>& Items() const { return _items; }

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    std::shared_ptr<EnchantAttrUnlockedIps> _viewIps;
    std::vector<engine::Ref<::EquipmentRefiningEntryItem>> _items;
    EventToken _buttonToken = 0;
};
