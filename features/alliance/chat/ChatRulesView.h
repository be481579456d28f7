/*
 * Supplies the pop-up's name, path and layer to the screen framework and registers the type under
 * that same name; the refresh is empty because nothing on the screen depends on data passed in.
 */
#pragma once
// The chat rules pop-up "ChatRulesView": its content is fixed in its template.

#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class ChatRulesViewModelView : public ModelViewBase {};

class ChatRulesView : public AbstractUiViewBase<ChatRulesViewModelView> {
public:
    static constexpr const char* Name = "ChatRulesView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    static void RegisterType() { RegisterScreenType<ChatRulesView>(Name); }

protected:
    void Refresh() override {}
};
