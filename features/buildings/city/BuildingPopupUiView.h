#pragma once
// The menu over the selected building: its name and level and one button per building function. A menu
// shown afresh pops its buttons in one after another; a pressed button raises one static event that the
// city's dispatcher turns into a screen or a command.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/buildings/model/BuildingPopupModelView.h"
#include "gamedata/settings/GdsBuilding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "ui/framework/IGuideHandler.h"
#include "ui/framework/ViewBase.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class BuildingPopupButton : public engine::Component {
public:
    static constexpr const char* SpriteRoot = "BuildingUI/Sprites/BuildingMenu/";

    // (function, building tile id, gem number).
    static inline Event<GdsEnumBuildingFunction, const std::string&, int32_t> ClickEvent;
    static void ResetStaticFields() { ClickEvent.Clear(); }

    engine::Ref<engine::Text> Label;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Button> Button;
    engine::NodeRef NumberBadge;
    engine::Ref<engine::Text> NumberText;

    void SetData(GdsEnumBuildingFunction function, const std::string& buildingId, int32_t gemNumber);
    void ButtonClick();
    // The function's icon; Build has none (the callback gets an empty sprite at once).
    static void GetBuildingPopupButtonSpriteAsync(GdsEnumBuildingFunction function,
                                                  std::function<void(const engine::AssetRef&)> callback,
                                                  engine::Object* owner);

    GdsEnumBuildingFunction Function() const { return _function; }
    const std::string& BuildingId() const { return _buildingId; }
    int32_t GemNumber() const { return _gemNumber; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GdsEnumBuildingFunction _function = GdsEnumBuildingFunction::Upgrade;
    std::string _buildingId;
    int32_t _gemNumber = 0;
    // The number label's format from the template's text: "{0}" stands for the number.
    std::string _numberFormat;
    uint64_t iconRequest_ = 0;
    EventToken clickToken_ = 0;
};

class BuildingPopupUiView : public ViewBase<BuildingPopupModelView>, public IGuideHandler {
public:
    // The entrance of a menu shown afresh: each button waits its index times ButtonDelay, grows to
    // OvershootScale in OvershootTime and settles at 1 in SettleTime.
    static constexpr double ButtonDelay = 0.1;
    static constexpr float OvershootScale = 1.2f;
    static constexpr double OvershootTime = 0.15;
    static constexpr double SettleTime = 0.05;

    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<BuildingPopupButton> ButtonTemplate;
    engine::NodeRef ButtonParent;
    engine::NodeRef Shadow;
    std::vector<UserDataChangeTypeEnum> UserDataCommandTypeEnums;

    std::map<GdsEnumBuildingFunction, BuildingPopupButton*> PopupButtons;

    void SetData(const std::string& position, bool afterBuild, bool isShow);
    void ProcessBuildingPopupButton(BuildingPopupButton* button, GdsEnumBuildingFunction function);
    void BuildingPopUpBtnClick(GdsEnumBuildingFunction, const std::string&, int32_t) {}
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) override;

    const std::vector<engine::Ref<BuildingPopupButton>>& Buttons() const { return _buttons; }
    size_t RunningTweenCount() const { return _tweens.size(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override;

private:
    bool _isShow = false;
    int32_t _buttonCounter = 0;
    std::vector<GdsEnumBuildingFunction> _functions;
    std::vector<engine::Ref<BuildingPopupButton>> _buttons;
    std::set<engine::TweenPtr> _tweens;
    Event<GdsEnumBuildingFunction, const std::string&, int32_t>::Subscription clickSubscription_;
};
