#pragma once
// Replaces the children of Content with the template of the game language (DefaultPath for a language no
// setting names), on activation and on a language change.

#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Object.h"
#include "platform/engine/SystemLanguage.h"

struct LoadTemplatesSetting {
    engine::SystemLanguage Language = engine::SystemLanguage::English;
    std::string TemplatesPath;

    static void Describe(engine::RecordDescription<LoadTemplatesSetting>& d) {
        d.Field("Language", &LoadTemplatesSetting::Language)
            .Field("TemplatesPath", &LoadTemplatesSetting::TemplatesPath);
    }
};

class LoadTemplatesByLanguage : public engine::Component {
public:
    // Template data.
    std::string DefaultPath;
    std::vector<LoadTemplatesSetting> Settings;
    engine::NodeRef Content;
    // Loads from the built-in resources at once instead of through the catalogue.
    bool UseResourcesLoad = false;

    // Empties Content, then (once the language table is loaded) adds the language's template. A catalogue load
    // still under way when this runs again is not cancelled: its instance is added when it arrives.
    void RefreshContent();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<>::Subscription _languageChanged;
};
