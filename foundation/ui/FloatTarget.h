#pragma once
// Makes an interface element a source of float tips: a press on the element followed by the release of the
// primary pointer (anywhere), with the element where it was at the press, is a tap. A tap with the simple
// setting shows the normal (or wide) tip with the element's own title and description keys through
// ShowSimpleFloatTip, which the screen layer fills; without it, it calls ClickDownEvent with the element's
// alignment and distances for the screen that fills the tip itself.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"

// On which side of the tapped element a float tip goes.
enum class FloatViewAlignmentType : int32_t {
    TopLeft = 0,
    TopMiddle = 1,
    TopRight = 2,
    MiddleLeft = 3,
    Middle = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomMiddle = 7,
    BottomRight = 8,
};

class FloatTarget : public engine::Component, public engine::IPointerDownHandler {
public:
    using ClickDownAction = std::function<void(::FloatViewAlignmentType, float, float)>;
    // (element, wide panel, title, description, alignment, x distance, y distance); nothing shows while empty.
    using SimpleTipAction = std::function<void(engine::Node& element, bool isFat, const std::string& title,
                                               const std::string& desc, ::FloatViewAlignmentType, float, float)>;

    ::FloatViewAlignmentType FloatViewAlignmentType = ::FloatViewAlignmentType::TopMiddle;
    float DisX = 0;
    float DisY = 0;
    bool UsedSimpleSetting = false;
    // Text keys of the simple tip; an empty key gives an empty line.
    std::string TitleI18N;
    std::string DescI18N;
    // The simple tip uses the wide panel.
    bool IsFat = false;

    // The one handler of a tap without the simple setting (assigned, not stacked); nothing while empty.
    ClickDownAction ClickDownEvent;

    // Filled by the screen layer at start-up; the soft reload keeps it.
    static inline SimpleTipAction ShowSimpleFloatTip;

    void OnPointerDown(const engine::PointerEvent& e) override;

protected:
    void OnUpdate() override;
    void OnDisable() override { pressed_ = false; }

private:
    void Tap();

    bool pressed_ = false;
    engine::Vector3 pressPosition_;
};
