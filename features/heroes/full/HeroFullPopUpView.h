#pragma once
// The pop-up "HeroFullPopUpView": the hero holding limit is reached. Before a fight it offers to raise the
// limit or to fight anyway, with a switch for the reminder; at the camp's collection it offers the shop or the
// hero list.

#include <any>
#include <functional>
#include <string>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/params/HeroParams.h"

class FixedNativeBugToggle;

class HeroFullPopUpView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    using HeroFullType = HeroFullPopupType;
    using HeroFullPopupViewParam = ::HeroFullPopupViewParam;

    static constexpr const char* Name = "HeroFullPopUpView";
    // The setting that asks for this pop-up before fights at the cap.
    static constexpr const char* PopupSetting = "popup";
    // The special shop item that raises the holding limit.
    static constexpr const char* HeroCapItemId = "302";
    static constexpr const char* ItemDetailsView = "NormalItemDetailsView";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> ContentsText;
    engine::Ref<engine::Button> Button0;
    engine::Ref<engine::Text> ButtonText0;
    engine::Ref<engine::Button> Button1;
    engine::Ref<engine::Text> ButtonText1;
    engine::NodeRef TipPanel;
    engine::Ref<FixedNativeBugToggle> TipPopupToggle;
    engine::Ref<engine::Image> ButtonImage;
    engine::Ref<engine::Text> ButtonNumberText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A HeroFullPopupViewParam sets the kind (and for Fight the continue action); anything else is ignored.
    void SetData(const std::any& param) override;

    void Button0Click();
    void Button1Click();
    void TipPopupSetting(bool isOn);

    HeroFullType Kind() const { return _heroFullType; }

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    HeroFullType _heroFullType = HeroFullType::Fight;
    std::function<void()> _continueBattle;
    EventToken button0Token_ = 0;
    EventToken button1Token_ = 0;
    EventToken toggleToken_ = 0;
};
