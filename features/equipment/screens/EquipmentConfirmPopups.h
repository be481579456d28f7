#pragma once
// The confirmations that stand between the player and "hero_equip" when a rare piece moves: the take-off
// confirmation with its cost, the swap confirmation (a take-off confirmation that also shows the piece worn now
// and the one replacing it, with their wearers) and the once-per-device notice for wearing a rare piece.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class Cost;
class EquipmentInfoItem;
struct WearRareEquipmentIps;

class TakeOffEquipmentCheckPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "TakeOffEquipmentCheckPopupView";

    engine::Ref<engine::Text> DescText;  // optional
    engine::Ref<engine::Button> CostButton;
    engine::Ref<engine::Text> HaveNumberNumberText;  // optional
    engine::Ref<engine::Text> ResourceNumberText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(ViewName()); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }
    // A TakeOffViewIps with at least one piece; anything else closes the pop-up.
    void SetData(const std::any& param) override;
    // Sends the wear when the player can pay the take-off, else tells the shortage.
    void CostButtonClick();

    const std::shared_ptr<Cost>& TakeOffCost() const { return _cost; }

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;
    // The cost and texts for the pieces and the hero who is to wear them (empty: a take-off).
    void Fill(const std::vector<std::string>& equipmentIds, const std::string& heroId);

    std::vector<std::string> _equipmentIds;
    std::shared_ptr<Cost> _cost;
    std::string _heroId;

private:
    EventToken _costToken = 0;
    // The template's description, shown again when the first piece is not worn: a reused pop-up must not keep
    // the wearer of an earlier opening.
    std::optional<std::string> _templateDesc;
};

class SwapEquipmentPopupView : public TakeOffEquipmentCheckPopupView {
public:
    static constexpr const char* Name = "SwapEquipmentPopupView";

    engine::Ref<EquipmentInfoItem> EquipmentInfoItemBefore;
    engine::Ref<EquipmentInfoItem> EquipmentInfoItemAfter;
    engine::NodeRef HeroAfterPanel;
    engine::Ref<engine::Text> HeroBeforeText;
    engine::Ref<engine::Text> HeroAfterText;

    std::string ViewName() const override { return Name; }
    // A SwapEquipmentIps; anything else is ignored.
    void SetData(const std::any& param) override;
};

class WearRareEquipmentPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "WearRareEquipmentPopupView";

    engine::Ref<engine::Text> DescText;
    engine::Ref<engine::Button> WearButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A WearRareEquipmentIps; anything else is ignored.
    void SetData(const std::any& param) override;
    // Sends the wear and closes.
    void ButtonClick();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    std::shared_ptr<WearRareEquipmentIps> _viewIps;
    EventToken _wearToken = 0;
};
