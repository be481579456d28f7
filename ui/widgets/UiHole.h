#pragma once
// A rectangular hole in a shaded frame: four strips around the hole rectangle (Center) cover the rest of the
// frame. Sizes are kept even so the strips meet the hole on whole units.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"

class UiHole : public engine::Component {
public:
    // Template data: the four strips, the hole and the whole frame (strips and hole are children of the frame).
    engine::NodeRef Left;
    engine::NodeRef Right;
    engine::NodeRef Top;
    engine::NodeRef Bottom;
    engine::NodeRef Center;
    engine::NodeRef Frame;

    // 0 stays 0; otherwise the value raised to a whole number and, when odd, increased by 1.
    static float EvenSize(float value);

    // The hole takes the rectangle's position and its even sizes; then the strips follow.
    void SetFrameAndHole(const engine::Rect& rect);
    // As above, then shows or hides the shading and the hole's own colour.
    void SetFrameAndHole(const engine::Rect& rect, bool isHideShadowBg);
    // The world point in the local space of the hole's parent.
    engine::Vector3 TransPointToCenterLocal(engine::Vector3 worldPosition) const;
    // Lays the strips around the hole and fits the hole's box collider to it.
    void Refresh();

protected:
    void OnCreate() override;

private:
    float _alpha = 1;             // the shading's alpha, from Top's image
    float _centerColorAlpha = 1;  // the hole's own alpha, from Center's image
};
