#pragma once
// The confirmation pop-up every alliance confirmation uses: title, description, an optional item image and
// count, and a confirm button that runs the confirmation's action and may close the pop-up. Close buttons
// run nothing.

#include <any>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/AllianceParams.h"

class AllianceErrorPopUpModelView : public ModelViewBase {
public:
    std::shared_ptr<::InfoList> InfoData;

    // Always announces, so opening the same content again redraws it.
    void SetInfoData(std::shared_ptr<::InfoList> info) { SetValue(InfoData, std::move(info), true); }
    bool DataReady() const override { return InfoData != nullptr; }
    void ClearData() override { InfoData.reset(); }
};

class AllianceErrorPopupView : public AbstractUiViewBase<AllianceErrorPopUpModelView> {
public:
    static constexpr const char* Name = "AllianceErrorPopupView";
    // The image path that stands for the gem icon.
    static constexpr const char* GemImagePath = "p-gem";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Text> ItemNumText;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Text> ConfirmText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;

    void Confirm();

    static void RegisterType();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken _confirmToken = 0;
};
