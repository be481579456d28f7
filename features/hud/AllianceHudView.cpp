#include "features/hud/AllianceHudView.h"

#include <memory>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/widgets/UiEffectHelper.h"

bool AllianceHudView::AllianceUnlocked() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return false;
    const GdsSetting* setting = GdsManager::GdsSetting();
    const Cost* cost = setting && setting->Alliance ? setting->Alliance->UnLockCost.get() : nullptr;
    return !cost || cost->Check(user.get(), nullptr) == 0;
}

void AllianceHudView::RefreshView() {
    const bool unlocked = AllianceUnlocked();
    UiEffectHelper::SetImageGray(!unlocked, AllianceImage.Get());
    if (engine::Node* titan = TitanEnergyView.Get()) titan->SetActive(unlocked);
    if (!unlocked || !UserDataUpdateManager::AllianceInstance) {
        if (::RedPointButton* marks = AllianceRedPoint.Get()) marks->ShowRedPointAndShowSpecial(false, false);
    }
}

void AllianceHudView::AllianceButtonClick() {
    if (!AllianceUnlocked()) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_alliance_locked_info"), false);
        return;
    }
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user->AllianceId.empty()) {
        ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::MembersPanel);
        return;
    }
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("AllianceCreateView");
}

void AllianceHudView::OnEnable() {
    if (!_clickToken)
        _clickToken = PlinthUtils::Utility::AddButtonClickListener(AllianceButton, [] {
            StartupHooks::PlayBaseSound("NormalButtonClick");
            AllianceButtonClick();
        });
}

void AllianceHudView::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(AllianceButton, _clickToken);
    _clickToken = 0;
}

void AllianceHudView::RegisterType() {
    using engine::AddField;
    using T = AllianceHudView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("AllianceHudView")) return;
    auto& type = registry.Register<T>("AllianceHudView", engine::PhaseNone);
    AddField(type, "AllianceButton", &T::AllianceButton);
    AddField(type, "AllianceImage", &T::AllianceImage);
    AddField(type, "TitanEnergyView", &T::TitanEnergyView);
    AddField(type, "AllianceRedPoint", &T::AllianceRedPoint);
}
