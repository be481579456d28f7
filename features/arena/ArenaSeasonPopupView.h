#pragma once
// The arenas' season announcement pop-up: its go button opens the arena list and closes the pop-up. Each
// announcement derives from it under its own screen name (`Derived::Name`) and so its own template.

#include <string>

#include "foundation/ui/ButtonBindings.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

template <class Derived>
class ArenaSeasonPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* ArenaListName = "ArenaListView";

    engine::Ref<engine::Button> GoToButton;

    std::string ViewName() const override { return Derived::Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Derived::Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Derived::Name, Layer); }

    static void Register() {
        auto& type = RegisterScreenType<Derived>(Derived::Name);
        engine::AddField(type, "GoToButton", &ArenaSeasonPopupView::GoToButton);
    }

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override {
        _buttons.Bind(GoToButton, [this] {
            if (UiManager* manager = UiManager::Instance()) manager->ShowUi(ArenaListName);
            CloseMethod();
        });
    }
    void BeforeBaseOnDisable() override { _buttons.Clear(); }

private:
    ButtonBindings _buttons;
};
