#pragma once
// The alliance titan on the campaign map: the slot node that holds the titan's marker is published here for
// the HUD and the map camera; none while no titan is shown.

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

class TitanPositionOnMapView {
public:
    static inline engine::NodeRef CurTitanTransform;

    static void ResetStaticFields() { CurTitanTransform = nullptr; }
};
