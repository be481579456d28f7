#pragma once
// A button with a red point, a count on it capped at "99+", and a special mark that replaces the red point.
// Btn, Bg and Name are for the owning screen; the component drives the red point, the count and the mark.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class RedPointButton : public engine::Component {
public:
    engine::NodeRef RedPoint;
    engine::Ref<engine::Text> Num;
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Image> Bg;
    engine::Ref<engine::Text> Name;
    engine::NodeRef SpecialRedPoint;
    int32_t Number = 0;  // the last count given to Refresh

    void Refresh(int32_t count, bool showSpecial);
    void ShowRedPoint(bool isShow, bool showSpecial);
    void ShowRedPointAndShowSpecial(bool isShow, bool showSpecial);
};
