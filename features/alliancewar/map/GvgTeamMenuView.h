#pragma once
// The war map's team menu as the camera sees it: the live menu follows the selected city.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"

class GvgTeamMenuView : public engine::Component {
public:
    // Places the live menu at a world position; nothing without one.
    static void SetPosition(engine::Vector3 worldPosition);
    static GvgTeamMenuView* Instance() { return _instance.Get(); }
    static void ResetStaticFields() { _instance = nullptr; }
    static void RegisterType();

protected:
    void OnEnable() override { _instance = this; }
    void OnDisable() override {
        if (_instance.Get() == this) _instance = nullptr;
    }

private:
    static inline engine::Ref<GvgTeamMenuView> _instance;
};
