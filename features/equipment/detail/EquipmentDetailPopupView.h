#pragma once
// "EquipmentDetailPopupView": one piece of equipment with its name, part, stars, level, power, base attributes,
// enchant lines and suit. For the player's own piece (NormalMode) it offers lock, enhance or evolve, refine,
// decompose, take off and replace; another player's piece (ObserveMode) and a design preview (DisplayMode) are
// read only. While it shows a piece the hero detail page must not page to another hero: it raises
// ControlHeroDetailSliderEvent with false when it receives valid data and with true when it is disabled.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/equipment/model/EquipmentModelView.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class EquipmentAttrItem;
class EquipmentBuffEntryItem;
class EquipmentEnchantingEntryItem;
class EquipmentInfoItem;
class EquipmentSuitNameItem;
class HeroSimpleInfoShow;
struct EnchantingEntryLine;
struct EquipmentDetailPopupViewIps;

class EquipmentDetailPopupView : public AbstractUiViewBase<EquipmentModelView> {
public:
    static constexpr const char* Name = "EquipmentDetailPopupView";

    engine::Ref<::EquipmentInfoItem> EquipmentInfoItem;
    engine::Ref<engine::Text> DisplayNameText;
    engine::Ref<engine::Text> PowerText;
    engine::Ref<engine::Text> PartsInfoText;
    engine::Ref<engine::Text> SuitNameText;
    engine::Ref<engine::Image> LockImage;
    engine::NodeRef NotEnchantTip;
    engine::NodeRef SuitPanel;
    engine::Ref<::HeroSimpleInfoShow> HeroSimpleInfoShow;
    engine::Ref<EquipmentAttrItem> EquipmentAttrItemTemplate;
    engine::Ref<EquipmentEnchantingEntryItem> EquipmentEnchantingEntryItemTemplate;
    engine::Ref<EquipmentBuffEntryItem> EquipmentBuffEntryItemTemplate;
    engine::Ref<EquipmentSuitNameItem> EquipmentSuitNameItemTemplate;
    engine::NodeRef BaseAttrContent;
    engine::NodeRef EnchantingAttrContent;
    engine::NodeRef SuitAttrContent;
    engine::NodeRef SuitNameContent;
    engine::Ref<engine::Button> RefiningButton;
    engine::Ref<engine::Button> EnhanceButton;
    engine::Ref<engine::Button> EvolveButton;
    engine::Ref<engine::Button> LockButton;
    engine::Ref<engine::Button> UnWieldButton;
    engine::Ref<engine::Button> ReplaceButton;
    engine::Ref<engine::Button> DecomposeButton;
    engine::NodeRef ConfirmButton;

    static inline Event<bool> ControlHeroDetailSliderEvent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // An EquipmentDetailPopupViewIps feeds the model by its mode; anything else closes the pop-up. An unknown
    // mode is an argument-out-of-range error.
    void SetData(const std::any& param) override;

    // The enchant rows of the own piece: one per step that grants lines, with the next line's unlock level.
    static std::vector<EnchantingEntryLine> GetEnchantingEntryLines(EquipmentModelView& model);

    void RefiningButtonClick();
    void EnhanceEvolveButtonClick();
    void LockButtonClick();
    void UnWieldButtonClick();
    void ReplaceButtonClick();
    void DecomposeButtonClick();
    // Closes the hero detail page and the hero list page when they are open and shown, then the pop-up.
    void GoToOtherView();
    void UpdateLockIcon();

    const std::vector<engine::Ref<EquipmentEnchantingEntryItem>>& EnchantingItems() const { return _enchantingItems; }

    static void ResetStaticFields() { ControlHeroDetailSliderEvent.Clear(); }

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    bool IsNormalMode() const;
    void RefreshButtons();
    void FillEnchantRows(bool readOnly, std::vector<RefiningEntryAttrData> entries);

    std::vector<engine::Ref<EquipmentAttrItem>> _baseAttrItems;
    std::vector<engine::Ref<EquipmentEnchantingEntryItem>> _enchantingItems;
    std::vector<engine::Ref<EquipmentBuffEntryItem>> _suitAttrItems;
    std::vector<engine::Ref<EquipmentSuitNameItem>> _suitNameItems;
    std::shared_ptr<EquipmentDetailPopupViewIps> _param;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttonTokens;
    Event<const std::string&>::Subscription _wearSubscription;
    Event<>::Subscription _lockSubscription;
    Event<>::Subscription _decomposeSubscription;
    Event<>::Subscription _enchantSubscription;
    // A decompose refused locally or by the server takes the waiting mask down again.
    AbstractCommand::CommandExecuteFailEvent::Subscription _decomposeFailSubscription;
};
