#pragma once
// The localised text of Key on the node's text component, refreshed on activation and whenever the game
// language changes.

#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"

class I18NText : public engine::Component {
public:
    // Template data.
    std::string Key;
    // A key the text table lacks shows nothing instead of "~" and the key.
    bool SetNullIsNotContainsKey = false;

    // While off, refreshes do nothing; on from the start and after the soft reload.
    static inline bool _showEffect = true;
    static void ResetStaticFields() { _showEffect = true; }

    // Writes the text to the first of the node's UI text, 3D text mesh, advanced UI text and advanced world text.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<>::Subscription _languageChanged;
};
