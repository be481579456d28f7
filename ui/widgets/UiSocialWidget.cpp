/*
 * Opens a social page on click, choosing the native page or the browser by SocialType. The token
 * from enabling is what disabling uses to remove this handler; a SocialType outside the two cases
 * does nothing.
 */
#include "ui/widgets/UiSocialWidget.h"

#include "foundation/PlinthUtils.h"
#include "net/PlatformAsync.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

void UiSocialWidget::OnEnable() {
    clickToken_ = PlinthUtils::Utility::AddButtonClickListener(SocialButton, [this] { OnClick(); });
}

void UiSocialWidget::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(SocialButton, clickToken_);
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
