#pragma once
// The war map's HUD as the map sees it: the scene it returns to and the parameter it is opened with. The screen
// itself is registered as "GVGHudView".

#include <string>

#include "gamedata/rules/PlayerTriggerEvent.h"
#include "ui/framework/IView.h"

class GvgHudViewIps : public UiViewParam {
public:
    bool ShowTip = false;

    GvgHudViewIps() = default;
    explicit GvgHudViewIps(bool showTip) : ShowTip(showTip) {}
    std::string ToViewDataLog() override { return ShowTip ? "1" : "0"; }
};

class GvgHudView {
public:
    static constexpr const char* Name = "GVGHudView";
    // The scene the HUD returns to when the player leaves the war map.
    static inline ::SceneEnum LastScene = ::SceneEnum::City;
    static void ResetStaticFields() { LastScene = ::SceneEnum::City; }
};
