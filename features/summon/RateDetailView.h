#pragma once
// The panel with a pool's rate text: a localised title and text (formatted with arguments when given), or
// both texts as they are.

#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class RateDetailView : public engine::Component {
public:
    static constexpr const char* TypeName = "RateDetailView";

    engine::Ref<engine::Button> CloseDetailButton;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> RatesDisplayText;

    void SetData(const std::string& titleKey, const std::string& textKey,
                 const std::optional<std::vector<std::string>>& args = std::nullopt);
    void SetContent(const std::string& title, const std::string& text);
    void CloseDetailButtonClick();

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken closeToken_ = 0;
};
