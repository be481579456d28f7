#pragma once
// The soft reload: destroys every scene object (the tween runner's node excepted), puts the time scale back to
// 1, calls the static resets of the reset list in the list's order, unloads unreferenced assets and loads the
// start scene again, replacing all. The component sits in the start scene and names that scene; the name is
// kept across reloads.

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

class ReloadManager : public engine::Component {
public:
    // The classes whose static resets the reload calls, in this order. A class registers its reset under its
    // name with StaticResetRegistry; a name nothing registered is skipped. The model-view base comes last.
    static const std::array<std::string_view, 312>& ResetList();

    // Scene data: the scene the reload loads.
    std::string LoadSceneName;

    // The soft reload; main thread only. The scene load completes on a later frame.
    static void Reload();
    // The reset list alone. A reset that throws is logged with its class name and the others still run.
    static void ResetStaticFields();
    // The scene the next reload loads (taken from the start scene's component when it is created).
    static const std::string& SceneToLoad() { return _loadSceneName; }

protected:
    void OnCreate() override;

private:
    // Not on the reset list: it survives every reload.
    static inline std::string _loadSceneName;
};
