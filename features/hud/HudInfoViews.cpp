/*
 * Fills two small HUD panels, each split into a model that gathers values and a view that writes
 * them to widgets. The player panel's model copies from the user data and works out the experience
 * ratio, and its view draws nothing until that has happened once. The province panel reads the
 * focused indices from ProvinceModelView and looks up the record's texts. The two guide pages only
 * set their view name, path and layer, and one function at the end registers these types along
 * with two chat types.
 */
#include "features/hud/HudInfoViews.h"

#include <memory>
#include <span>

#include "features/campaign/map/ProvinceModelView.h"
#include "features/hud/ChatHudView.h"
#include "features/hud/SmallChatItemCard.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/widgets/PlayerAvatarUi.h"

// Without a player the method leaves the old values and Inited untouched, so a view that was
// filled once keeps showing its last data.
void UserInfoModelView::UpdateInternalDataIfUserDataReady() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    Name = user->Nickname;
    Level = user->Level;
    Avatar = user->Avatar;
    const GdsSetting* setting = GdsManager::GdsSetting();
    const std::vector<int32_t>* perLevel = setting && setting->Player ? &setting->Player->ExpPerLevel : nullptr;
    // The level is used directly as the index, so level 3 reads the fourth entry. With 150
    // experience and an entry of 600 the bar stands at 0.25. The ratio is not capped here:
    // experience above the entry gives more than 1. The test for 0 prevents a division by zero.
    if (perLevel && Level >= 0 && static_cast<size_t>(Level) < perLevel->size() &&
        (*perLevel)[static_cast<size_t>(Level)] != 0)
        ExpProgress = static_cast<float>(user->Exp) / static_cast<float>((*perLevel)[static_cast<size_t>(Level)]);
    else
        ExpProgress = 1.0f;  // a level past the list (or a zero entry) reads as a full bar
    // Set last, after all values are in place, because Refresh uses it as the sign that they can
    // be shown.
    Inited = true;
}

void UserInfoView::OnCreate() {
    ViewBase<UserInfoModelView>::OnCreate();
    // The kinds of change to listen for come from the component's template field and are handed
    // over once, at creation; later edits to the vector are not passed on here.
    ModelView().SetListenToUserDataCommandTypeEnumHashSet(
        std::span<const UserDataChangeTypeEnum>(UserDataCommandTypeEnums.data(), UserDataCommandTypeEnums.size()));
}

void UserInfoView::Refresh() {
    const UserInfoModelView& model = ModelView();
    // Keeps the default name and level from being drawn before player data has arrived.
    if (!model.Inited) return;
    PlinthUtils::Utility::SetTextContent(NameText, model.Name);
    PlinthUtils::Utility::SetSlider(ExpProgressSlider, model.ExpProgress);
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get()) avatar->SetPlayerAvatarData(model.Avatar, model.Level);
}

void UserInfoView::RegisterType() {
    using engine::AddField;
    using T = UserInfoView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("UserInfoView")) return;
    auto& type = registry.Register<T>("UserInfoView", engine::PhaseEndOfFrame);
    AddField(type, "UserDataCommandTypeEnums", &T::UserDataCommandTypeEnums);
    AddField(type, "NameText", &T::NameText);
    AddField(type, "ExpProgressSlider", &T::ExpProgressSlider);
    AddField(type, "PlayerAvatarUi", &T::PlayerAvatarUi);
}

void ProvinceInfoModelView::UpdateInternalData() {
    // The focus is held in static fields, read afresh at each update. Both texts come from the
    // same record, so number and name always belong together.
    const GdsProvince* province =
        GdsProvince::GetGdsProvince(ProvinceModelView::FocusedSeasonIndex, ProvinceModelView::FocusedProvinceIndex);
    ProvinceNumber = province ? I18N::GetString(province->Title) : std::string();
    ProvinceName = province ? I18N::GetString(province->DisplayName) : std::string();
}

void ProvinceInfoView::OnEnable() {
    ViewBase<ProvinceInfoModelView>::OnEnable();
    // The click sound plays each time the panel is enabled, not only the first time.
    StartupHooks::PlayBaseSound("NormalButtonClick");
}

// There is no readiness test as in UserInfoView: without a focused province the empty strings are
// written and clear the previous texts.
void ProvinceInfoView::Refresh() {
    const ProvinceInfoModelView& model = ModelView();
    PlinthUtils::Utility::SetTextContent(ProvinceNumberText, model.ProvinceNumber);
    PlinthUtils::Utility::SetTextContent(ProvinceNameText, model.ProvinceName);
}

void ProvinceInfoView::RegisterType() {
    using engine::AddField;
    using T = ProvinceInfoView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("ProvinceInfoView")) return;
    auto& type = registry.Register<T>("ProvinceInfoView", engine::PhaseEndOfFrame);
    AddField(type, "ProvinceNumberText", &T::ProvinceNumberText);
    AddField(type, "ProvinceNameText", &T::ProvinceNameText);
}

// The path and layer are looked up by Name, which lacks the "View" ending of the type name used at
// registration. The two strings are separate keys and must not be swapped.
OnlineTreasureGuideView::OnlineTreasureGuideView() {
    viewName = Name;
    viewPath = RegisteredViewPath(Name);
    viewLayer = RegisteredViewLayer(Name, UiLayerEnum::Popup);
}

WantedGuideView::WantedGuideView() {
    viewName = Name;
    viewPath = RegisteredViewPath(Name);
    viewLayer = RegisteredViewLayer(Name, UiLayerEnum::Popup);
}

void RegisterHudInfoTypes() {
    UserInfoView::RegisterType();
    ProvinceInfoView::RegisterType();
    auto& registry = engine::ComponentRegistry::Instance();
    // The screen types are tested here because they have no RegisterType of their own in which to
    // do it, unlike the two views above.
    if (!registry.Find("OnlineTreasureGuideView"))
        RegisterScreenType<OnlineTreasureGuideView>("OnlineTreasureGuideView");
    if (!registry.Find("WantedGuideView")) RegisterScreenType<WantedGuideView>("WantedGuideView");
    ChatHudView::RegisterType();
    SmallChatItemCard::RegisterType();
}
