#include "ui/widgets/UiSocialWidget.h"

#include "net/PlatformAsync.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

void UiSocialWidget::OnEnable() {
    if (engine::Button* button = SocialButton.Get()) clickToken_ = button->onClick.AddListener([this] { OnClick(); });
}

void UiSocialWidget::OnDisable() {
    if (engine::Button* button = SocialButton.Get(); button && clickToken_) button->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
}

void UiSocialWidget::OnClick() {
    switch (SocialType) {
        case SocialEnum::Cafe:
            PlatformAsync::ShowSocialHome();
            break;
        case SocialEnum::Facebook:
            if (engine::Engine* engine = engine::Engine::Current()) engine->GetApplication().OpenAddress(DomainUrl);
            break;
    }
}
