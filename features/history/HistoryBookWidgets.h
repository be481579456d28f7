#pragma once
// The widgets the history book places: a stage entry of a page, a chapter button of the time axis, and the
// swipe detector of the page area.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/history/HistoryStageItemModelView.h"
#include "features/tutorial/GestureUtil.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class StageSkillButton;
class UiLordSkill;

class HistoryStageItemView : public ViewBase<HistoryStageItemModelView> {
public:
    static constexpr const char* TypeName = "HistoryStageItemView";
    static constexpr const char* StoryKeyFormat = "s{0}p{1}s{2}";

    engine::NodeRef LockedPanel;
    engine::NodeRef InProgressPanel;
    engine::NodeRef PassedPanel;
    engine::Ref<engine::Text> GetAccount;
    engine::Ref<engine::Text> FullAccount;
    engine::Ref<engine::Image> RewardIcon;
    engine::Ref<engine::Button> StageButton;
    engine::NodeRef StageSkillRoot;
    engine::NodeRef LordSkillRoot;
    engine::Ref<engine::Text> StageTitle;
    engine::Color NormalColor;
    engine::Color AllPassedColor;

    // The entry of a stage (indexes from 0); the node is named after it.
    void SetData(const std::string& romanceId, int32_t province, int32_t stage);
    void OnStageClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshStageSkills();
    void RefreshLordSkills();

    std::vector<engine::Ref<StageSkillButton>> _stageSkills;
    std::vector<engine::Ref<UiLordSkill>> _lordSkills;
    EventToken clickToken_ = 0;
};

class HistoryBookTimeAxisButton : public engine::Component {
public:
    static constexpr const char* TypeName = "HistoryBookTimeAxisButton";

    engine::Ref<engine::Text> ButtonText;
    engine::Ref<engine::Text> CurRewardsCount;
    engine::Ref<engine::Text> TotalRewardsCount;
    engine::Ref<engine::Button> TimeAxisButton;
    // The image's look while its chapter is on the book's current paper.
    engine::AssetRef SelectedSprite;
    bool Selected = false;
    // Raised with the province index on a click.
    Event<int32_t> OnClickEvent;

    void SetData(const std::string& romanceId, int32_t provinceIndex);
    void Refresh();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _romanceId;
    int32_t _provinceIndex = 0;
    EventToken clickToken_ = 0;
};

// Reports a swipe on release: the direction of the larger-than-threshold offset, horizontal first.
class HistoryGestureUtil : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
public:
    static constexpr const char* TypeName = "HistoryGestureUtil";

    Event<DragDirection> OnFingerMove;
    float _moveDelta = 5.0f;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    static void RegisterType();

private:
    engine::Vector2 _pressPosition;
    bool _dragged = false;
};
