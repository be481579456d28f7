#pragma once
// Two small view components of the HUD: the player's name, experience bar and avatar with level, and the
// number and name of the focused province on its title node; and the two instruction pages other screens
// open by name.

#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/dialogues/CommonInstructionsView.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UserDataModelView.h"
#include "ui/framework/ViewBase.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class PlayerAvatarUi;

class UserInfoModelView : public UserDataModelView {
public:
    std::string Name;
    int32_t Level = 0;
    float ExpProgress = 0.0f;
    std::string Avatar;
    bool Inited = false;

    // The experience of the level against the level's entry of the experience list; full past its end.
    void UpdateInternalDataIfUserDataReady() override;
};

class UserInfoView : public ViewBase<UserInfoModelView> {
public:
    std::vector<UserDataChangeTypeEnum> UserDataCommandTypeEnums;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Slider> ExpProgressSlider;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;

    static void RegisterType();

protected:
    void OnCreate() override;
    void Refresh() override;
};

class ProvinceInfoModelView : public ModelViewBase {
public:
    std::string ProvinceNumber;
    std::string ProvinceName;

    // The focused province's localised title and name; both empty without a focused province.
    void UpdateInternalData() override;
};

class ProvinceInfoView : public ViewBase<ProvinceInfoModelView> {
public:
    engine::Ref<engine::Text> ProvinceNumberText;
    engine::Ref<engine::Text> ProvinceNameText;

    static void RegisterType();

protected:
    void OnEnable() override;
    void Refresh() override;
};

class OnlineTreasureGuideView : public CommonInstructionsView {
public:
    static constexpr const char* Name = "OnlineTreasureGuide";
    OnlineTreasureGuideView();
};

class WantedGuideView : public CommonInstructionsView {
public:
    static constexpr const char* Name = "WantedGuide";
    WantedGuideView();
};

// The types above with their template fields.
void RegisterHudInfoTypes();
