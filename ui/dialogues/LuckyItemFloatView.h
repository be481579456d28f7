#pragma once
// The lucky-item float: a box with a lucky item's name, description and the rewards it can give, placed beside
// the tapped icon and kept inside the screen. The box stays invisible while it is filled and laid out, until a
// placement has run, so it never shows at the wrong place.

#include <any>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/dialogues/LuckyItemFloatModelView.h"
#include "ui/framework/AbstractUiViewBase.h"

class UiYield;

class LuckyItemFloatView : public AbstractUiViewBase<LuckyItemFloatModelView> {
public:
    static constexpr const char* Name = "LuckyItemFloatView";

    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DescText;
    engine::NodeRef ItemContent;  // the box
    engine::NodeRef Screen;       // covers the screen: the area the box is kept in
    engine::Ref<engine::CanvasGroup> CanvasGroup;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    // Takes a LuckyItemFloatViewParam; any other parameter is ignored. An item the item table lacks is logged
    // once and the screen closes a frame later, having shown nothing.
    void SetData(const std::any& param) override;
    // Places the box's centre at (x, y) of the screen's rectangle, kept inside it (starts ChangePosition).
    void SetPosition(float x, float y);

    engine::Routine RefreshLayout();
    engine::Routine ChangePosition(float x, float y);

    // The anchor point in the screen's rectangle; meaningless while NoAnchor().
    engine::Vector2 AnchorPoint() const { return {_anchorX, _anchorY}; }
    bool NoAnchor() const { return _noAnchor; }

protected:
    void Refresh() override;

private:
    void SetAlpha(float alpha);
    void StartPlacement(engine::Routine routine);
    engine::Routine CloseNextFrame();

    float _anchorX = 0.0f;
    float _anchorY = 0.0f;
    float _width = 0.0f;
    float _height = 0.0f;
    bool _noAnchor = true;
    // The routines of the current parameter: layout and position, or the close of an unknown item.
    std::vector<engine::RoutineHandle> _placements;
};

// Registers the screen's component type with its template fields.
void RegisterLuckyItemFloatViewType();
