#pragma once
// A button that opens the game's social page: the native social home (Cafe) or DomainUrl in the device's
// browser (Facebook). Holds its click handler only while active.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

enum class SocialEnum : int32_t { Facebook = 0, Cafe = 1 };

class UiSocialWidget : public engine::Component {
public:
    SocialEnum SocialType = SocialEnum::Facebook;
    engine::Ref<engine::Button> SocialButton;
    std::string DomainUrl;

    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken clickToken_ = 0;
};
