#pragma once
// A tab or toggle button with selected and unselected looks, a red point with a number, a caption and a free
// tag. A click selects it and raises ToggleClickEvent; it never deselects: the owner of a group deselects the
// others in its handler.

#include <functional>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class QelToggleButton : public engine::Component {
public:
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Image> Bg;
    engine::AssetRef UnselectImg;
    engine::AssetRef SelectImg;
    engine::NodeRef RedPoint;
    engine::Ref<engine::Text> RedPointNumber;
    engine::Ref<engine::Text> ButtonText;  // optional
    engine::Color SelectTextColor;
    engine::Color UnselectTextColor;
    std::string Flag;
    std::function<void()> ToggleClickEvent;

    bool Selected() const { return selected_; }
    // Needs Bg (InvalidOperationException without).
    void SetSelected(bool selected);
    void SetRedPoint(int32_t num, bool showNumText);
    void SetButtonText(const std::string& buttonText);
    const std::string& GetFlag() const { return Flag; }
    void Click();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool selected_ = false;
    EventToken clickToken_{};
};
