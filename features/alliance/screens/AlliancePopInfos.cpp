/*
 * Defines the alliance pop-up entries, all set for the city scene, and registers them by class
 * name. Most constructors just pass a pop-up type and view name to ScreenPopInfo, while the
 * accepted-application entry overrides DoPop and shows a common dialogue itself. The settlement
 * entry also holds the record that its screen receives.
 */
#include "features/alliance/screens/AlliancePopInfos.h"

#include "foundation/I18N.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"

namespace {
using Type = GdsEnumForcedPopupType;
}

AllianceMissionPopInfo::AllianceMissionPopInfo() : ScreenPopInfo(Type::GveStart, SceneEnum::City, 0, ViewName) {}

AlliancePopupInfo::AlliancePopupInfo(std::string allianceName)
    : ScreenPopInfo(Type::BindAccountReminder, SceneEnum::City, 0, ViewName), _allianceName(std::move(allianceName)) {}

// The callback is moved into the last closure, which passes on the dialogue's node, so it must not
// be used here after the call below.
void AlliancePopupInfo::DoPop(PopCallback callback) {
    // The facade opens nothing without a UI manager and would then never call back.
    if (!UiManager::Instance()) {
        if (callback) callback(nullptr);
        return;
    }
    ViewHelper::ShowCommonDialogue(
        I18N::GetString("error_popup_title"), I18N::GetString("alliance_application_accepted_info", {_allianceName}),
        I18N::GetString("ui_go_alliance"), std::nullopt, true,
        [] {
            ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView,
                                         AllianceViewPageType::MembersPanel);
        },
        nullptr,
        [callback = std::move(callback)](engine::Node* node) {
            if (callback) callback(node);
        });
}

AllianceUnlockPopupInfo::AllianceUnlockPopupInfo() : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 0, ViewName) {}

AllianceWarPopInfo::AllianceWarPopInfo() : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 0, ViewName) {}

// The record is moved into a shared pointer, so copying the std::any made by ScreenParam shares
// one record instead of duplicating it.
AllianceWarSettlementPopInfo::AllianceWarSettlementPopInfo(ForcePop forcePop)
    : ScreenPopInfo(Type::RewardShow, SceneEnum::City, 0, ViewName),
      _forcePop(std::make_shared<ForcePop>(std::move(forcePop))) {}

// The types after each class match its constructor parameters, so both must change together.
void RegisterAlliancePopupKinds() {
    ForcePopupKinds::AddKind<AllianceMissionPopInfo>("AllianceMissionPopInfo");
    ForcePopupKinds::AddKind<AlliancePopupInfo, std::string>("AlliancePopupInfo");
    ForcePopupKinds::AddKind<AllianceUnlockPopupInfo>("AllianceUnlockPopupInfo");
    ForcePopupKinds::AddKind<AllianceWarPopInfo>("AllianceWarPopInfo");
    ForcePopupKinds::AddKind<AllianceWarSettlementPopInfo, ForcePop>("AllianceWarSettlementPopInfo");
}
