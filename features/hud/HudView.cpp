#include "features/hud/HudView.h"

#include "features/hud/AllianceHudView.h"
#include "features/hud/EnergyView.h"
#include "features/hud/HudDropList.h"
#include "features/hud/HudInfoViews.h"
#include "features/hud/LoginRewardHudView.h"
#include "features/hud/MapStarProgressPanel.h"
#include "features/hud/PackageHudView.h"
#include "features/hud/PlayerResourceView.h"
#include "features/hud/SeasonDifficultySelectedPanel.h"
#include "features/hud/SeasonOneClearPopup.h"
#include "features/hud/StarProgressFloatView.h"
#include "features/hud/SummonHudView.h"

#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/VersionCheckLoadingItem.h"
#include "ui/facade/JumpTargets.h"
#include "ui/facade/ViewHelper.h"

void HudView::BeforeBaseOnEnable() {
    updateNoticeToken_ =
        PlinthUtils::Utility::AddButtonClickListener(UpdateNoticeButton, [this] { UpdateNoticeButtonClick(); });
    ModesOnEnable();
}

void HudView::BeforeBaseOnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(UpdateNoticeButton, updateNoticeToken_);
    updateNoticeToken_ = 0;
    ModesOnDisable();
}

void HudView::OnStart() {
    AbstractUiViewBase<HudModelView>::OnStart();
    UpdateNoticeCheck(VersionCheckLoadingItem::IsLatest);
}

void HudView::UpdateNoticeCheck(bool isLatest) {
    if (engine::Button* button = UpdateNoticeButton.Get()) button->GetNode()->SetActive(!isLatest);
}

void HudView::UpdateNoticeButtonClick() {
    ViewHelper::ShowCommonDialogue("ui_update_notice", "ui_update_notice_info", "ui_update", std::nullopt, true, [] {
        if (engine::Engine* engine = engine::Engine::Current())
            engine->GetApplication().OpenAddress(GameConfig::UpdateAddress);
    });
}

void HudView::StoreButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    ViewHelper::ShowStorePage(MallPage::CyclePackage);
}

void HudView::Register() {
    auto& type = RegisterScreenType<HudView>("HudView");
    engine::AddField(type, "UpdateNoticeButton", &HudView::UpdateNoticeButton);
    RegisterModeFields(type);
}

void HudView::ResetStaticFields() {
    HudModeChangeEvent.Clear();
    TitanFocusEvent.Clear();
    CloseMapGlow.Clear();
    ResetModeStaticFields();
}

void RegisterHudTypes() {
    HudView::Register();
    StaticResetRegistry::Add("HudView", &HudView::ResetStaticFields);
    EnergyView::RegisterType();
    PlayerResourceView::RegisterType();
    HudDropList::RegisterType();
    MapStarProgressPanel::RegisterType();
    StarProgressFloatView::RegisterType();
    SeasonDifficultySelectedPanel::RegisterType();
    SeasonOneClearPopup::RegisterType();
    RegisterHudInfoTypes();
    LoginRewardHudView::RegisterType();
    SummonHudView::RegisterType();
    PackageHudView::RegisterType();
    AllianceHudView::RegisterType();
    // The deep links' alliance target.
    JumpTargets::AllianceButtonClick = &AllianceHudView::AllianceButtonClick;
    RegisterHudModeHooks();
}
