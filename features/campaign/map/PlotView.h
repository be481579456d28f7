#pragma once
// A stage plot of a focused province: its kind and open-state look, its number and, in a harder difficulty, its
// star counter. A counted tap plays the stage's begin story once and then opens the stage preview.

#include <cstdint>

#include "base/Event.h"
#include "features/campaign/map/PlotModelView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class Clickable;

class PlotView : public ViewBase<PlotModelView> {
public:
    static constexpr const char* StageBeginMessage = "storyLine_stage_begin";
    static constexpr const char* StageDetailPage = "StageDetailPage";

    engine::Ref<engine::AdvancedText> NumberText;
    engine::Color CompleteTextColor;
    engine::Color NowTextColor;
    engine::NodeRef NormalNode;
    engine::NodeRef EliteNode;
    engine::NodeRef PveNormalLocked;
    engine::NodeRef PveNormalNow;
    engine::NodeRef PveNormalCompleted;
    engine::NodeRef PveEliteLocked;
    engine::NodeRef PveEliteNow;
    engine::NodeRef PveEliteCompleted;
    engine::Ref<::Clickable> Clickable;
    engine::NodeRef NumberNormalBg;
    engine::NodeRef NumberFullBg;
    engine::Ref<engine::TextMesh> NormalStarText;
    engine::Ref<engine::TextMesh> FullStarText;

    void SetData(int32_t season, int32_t province, int32_t stage, ::PlotEnum plotEnum);
    void OnClickEvent(::Clickable* clicked);
    // Selects the stage and opens the stage preview; the deep links call it once the camera has moved.
    void OnPlotViewClick();
    void CloseMapStageGlow();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override;

private:
    Event<>::Subscription glowSubscription_;
    Event<::Clickable*>::Subscription clickSubscription_;
};
