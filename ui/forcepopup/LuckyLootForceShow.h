#pragma once
// The lucky-loot watcher: a screen component placed in a scene that, each time a screen is popped from a stack,
// opens the lucky-loot screen for every lucky-loot item just gained, once no Popup or Normal screen is stacked,
// and clears the item's flags through "popop_lucky_loot". Its screen name, template path and layer are set on
// the scene object; it draws nothing.

#include <string>

#include "base/Event.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class LuckyLootForceShow : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* TypeName = "LuckyLootForceShow";
    static constexpr const char* LuckyLootViewName = "BagUseLuckyLoot";

    // Set on the scene object.
    std::string ScreenName;
    std::string TemplatePath;
    UiLayerEnum Layer = UiLayerEnum::Base;

    std::string ViewName() const override { return ScreenName; }
    std::string ViewPath() const override { return TemplatePath; }
    UiLayerEnum ViewLayer() const override { return Layer; }

    // The reaction to a popped screen.
    void WindowClosed();

    static void Register();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    Event<>::Subscription _popped;
};
