#pragma once
// The language screen "SettingLanguageView": one button per language in use, in the table's display order.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class LanguageButton;
class LanguageItem;

class SettingLanguageModelView : public ModelViewBase {
public:
    // The languages in use, by Order.
    std::vector<LanguageItem> Languages;

    void UpdateInternalData() override;
};

class SettingLanguageView : public AbstractUiViewBase<SettingLanguageModelView> {
public:
    static constexpr const char* Name = "SettingLanguageView";

    engine::NodeRef Content;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    const std::vector<engine::Ref<LanguageButton>>& LanguageButtons() const { return _languageButtons; }
    static void Register();

protected:
    void Refresh() override;

private:
    // Kept and reused while the screen lives.
    std::vector<engine::Ref<LanguageButton>> _languageButtons;
};
