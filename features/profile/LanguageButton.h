#pragma once
// One button of the language list: shows the language's own name and, pressed, tells the server the old and the
// new game language, switches the client's language and hides the language screen. The button template is
// loaded once and kept until the soft reload.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

class LanguageItem;

class LanguageButton : public engine::Component {
public:
    static constexpr const char* TemplatesPath = "PlayerInfo/Templates/LanguageButton";
    // The buttons are named with this prefix and the language's number.
    static constexpr const char* NodeNamePrefix = "LanguageButton";

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> CountryText;

    // Hands the button template to the callback: at once once loaded, else after loading it.
    static void ItemTemplateAsync(std::function<void(const engine::Template*)> callback);
    static void ProcessItemCard(LanguageButton* button, const LanguageItem& item);
    // (NickName, IconPath) of the language; of the current one without a number. A number that the language
    // table lacks gives two empty texts (logged).
    static std::pair<std::string, std::string> GetLanguageData(std::optional<int32_t> language = std::nullopt);

    void SetData(const LanguageItem& item);
    void ButtonClick();
    int32_t LanguageType() const { return _languageType; }

    static void ResetStaticFields();
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t _languageType = 0;
    EventToken clickToken_ = 0;

    static inline const engine::Template* _itemTemplate = nullptr;
};
