#pragma once
// The last loading step: loads the game scenes beside each other (City, Map, Battle, Gve, GVG, each awaited),
// tells the tutorial that loading has ended, raises the game-entered notice, switches to the City and opens
// the HUD.

#include <array>
#include <string>

#include "gamedata/rules/PlayerTriggerEvent.h"
#include "startup/loading/LoadingItemBase.h"

class SceneLoadingItem : public LoadingItemBase {
public:
    static constexpr std::array<::SceneEnum, 5> GameScenes = {::SceneEnum::City, ::SceneEnum::Map, ::SceneEnum::Battle,
                                                              ::SceneEnum::Gve, ::SceneEnum::GVG};
    static constexpr const char* LoadingEndTrigger = "loadingEnd";
    static constexpr const char* HudViewName = "Hud";

    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;
};
