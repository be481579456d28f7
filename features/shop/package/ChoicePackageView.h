#pragma once
// The choice package pop-up "ChoicePackageView" (Popup layer): the package's own content template, stretched
// over the view, shows the unit offers of an unbought package (each buys through the store after the server's
// consent) or the interval rewards of the bought unit with their countdowns and collect buttons. A forced
// pop-up counts itself with the server once when it is set up. The content goes back to the object pool when
// the view closes.
//
// ChoicePackageUnitView is the bought-unit panel (the design names it after the unit's reward record, which
// keeps that name); its reward panels are UnitPanelSetting components.
//
// A template with fewer offer slots, unit panels or reward panels than the design has units or rewards shows
// those it has places for and logs the rest once per refresh.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

namespace engine {
class Template;
}
class ShowTimeText;
class UiYield;

class UnitPanelSetting : public engine::Component {
public:
    static constexpr const char* TypeName = "UnitPanelSetting";

    engine::Ref<::UiYield> UiYield;
    engine::NodeRef TipText;  // shown once the reward is collected
    engine::Ref<engine::Button> Button;
    engine::NodeRef MaskPanel;  // over a collected reward
    engine::Ref<::ShowTimeText> ShowTimeText;

    static void RegisterType();
};

class ChoicePackageUnitView : public engine::Component {
public:
    static constexpr const char* TypeName = "ChoicePackageUnitView";

    std::vector<engine::Ref<UnitPanelSetting>> UnitPanelSettings;

    void SetData(const std::string& packageId, const std::string& unitId);
    void Refresh();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Collect(size_t index);

    std::string _packageId;
    std::string _unitId;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttonTokens;
};

class ChoicePackageUnitShow : public engine::Component {
public:
    static constexpr const char* TypeName = "ChoicePackageUnitShow";

    std::vector<engine::Ref<::UiYield>> UiYield;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> PriceText;

    void SetData(const std::string& packageId, const std::string& unitId);
    // The mask, then the server's consent for this unit's product.
    void ButtonClick();
    const std::string& UnitId() const { return _unitId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Consent(const std::string& sku);

    std::string _packageId;
    std::string _unitId;
    std::string _sku;
    EventToken _buttonToken = 0;
    EventToken _consentToken = 0;
};

class ChoicePackageItem : public engine::Component {
public:
    static constexpr const char* TypeName = "ChoicePackageItem";

    std::vector<engine::Ref<engine::Button>> CloseButtons;
    engine::NodeRef TimePanel;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef ChoiceUnitPanel;
    std::vector<engine::Ref<ChoicePackageUnitShow>> ChoicePackageUnitShows;
    engine::NodeRef GetRewardUnit;
    std::vector<engine::Ref<ChoicePackageUnitView>> ChoicePackageUnits;

    void SetData(const std::string& packageId, std::function<void()> closeButtonClick);
    void Refresh();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Close();
    void OptionSuccess(const std::string& packageId);

    std::function<void()> _closeButtonClick;
    std::string _packageId;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _closeTokens;
    EventToken _optionToken = 0;
};

class ChoicePackageModelView : public ModelViewBase {
public:
    std::string Id;
    std::string StylePath;

    // Raises the change only for another package.
    void SetId(const std::string& id) { SetValue(Id, id); }
    bool DataReady() const override { return !Id.empty(); }
    void UpdateInternalData() override;
    // A view taken again from the screen cache starts empty.
    void Deactivate() override;
};

class ChoicePackageView : public AbstractUiViewBase<ChoicePackageModelView> {
public:
    static constexpr const char* Name = "ChoicePackageView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Accepts only a ChoicePackageViewIps.
    void SetData(const std::any& param) override;
    void CloseMethod() override;
    // The content instance, or null while it loads.
    engine::Node* Content() const { return _content.Get(); }

    static void Register();

protected:
    void Refresh() override;

private:
    void ContentLoaded(uint64_t request, const engine::Template& style);

    const engine::Template* _template = nullptr;
    engine::NodeRef _content;
    uint64_t _request = 0;
};
