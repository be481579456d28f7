#pragma once
// The tournament's reward pop-up "TournamentRewardPopupView" (no parameter): the player's rank level, and one
// row per rank level of the settings that plays, draw after draw, what the level may drop, cell by cell
// (TournamentRewardDisplayItem). A tap on a row explains its drop chances. The pop-up closes when the season
// ends.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/FloatTarget.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class TournamentRewardDisplay;
class UiYieldItemWithCanvasGroup;
class YieldItem;

class TournamentRewardDisplayItem : public engine::Component {
public:
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> TitleText;
    engine::NodeRef InfoContent;
    engine::NodeRef EmptyContent;
    engine::NodeRef RewardContent;
    engine::Ref<UiYieldItemWithCanvasGroup> YieldItemTemplate;
    engine::Ref<::FloatTarget> FloatTarget;
    engine::NodeRef MyLevelMark;
    engine::Ref<engine::Button> InfoBtn;
    float CreateInterval = 0.2f;
    float Alpha0To1Interval = 1.0f;
    float StayInterval = 3.0f;
    float Alpha1To0Interval = 1.0f;
    float WholeCycleInterval = 3.0f;

    // The cells shown at most per draw before the pause grows shorter.
    static constexpr int32_t PaceCells = 12;
    // The scale a cell shrinks from while it fades in.
    static constexpr float StartScale = 1.3f;

    // Level -1 is the placeholder row. A real level shows its name and drop count and starts the display.
    void SetData(int32_t level, std::shared_ptr<TournamentRewardDisplay> display, int32_t myLevel);

    const std::vector<engine::Ref<UiYieldItemWithCanvasGroup>>& Cells() const { return _cells; }
    // The fade sequences (and shrink tweens) still running.
    size_t RunningTweenCount() const;
    bool DisplayRunning() const { return _routine.IsRunning(); }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine DisplayRoutine();
    // Stops the display, kills its tweens and makes every cell transparent; the cells stay for reuse.
    void StopDisplay();
    void StartDisplay();
    void ShowTip(FloatViewAlignmentType alignment, float disX, float disY);
    // A draw with at least one cell; none when the display can give only empty draws.
    std::vector<std::shared_ptr<YieldItem>> Draw() const;
    UiYieldItemWithCanvasGroup* Cell(size_t index);

    int32_t _level = -1;
    std::string _levelName;
    std::shared_ptr<TournamentRewardDisplay> _display;
    engine::RoutineHandle _routine;
    bool _startWhenShown = false;
    std::vector<engine::Ref<UiYieldItemWithCanvasGroup>> _cells;
    std::vector<engine::TweenPtr> _tweens;
};

class TournamentRewardModelView : public ModelViewBase {
public:
    // The rank level of the player's tournament rank; -1 without one.
    int32_t MyLevel() const;
    Event<> TournamentEndEvent;

    void Activate() override;
    void Deactivate() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class TournamentRewardPopupView : public AbstractUiViewBase<TournamentRewardModelView> {
public:
    static constexpr const char* Name = "TournamentRewardPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    engine::Ref<engine::Text> MyRewardText;
    engine::Ref<TournamentRewardDisplayItem> RewardTemplate;
    engine::NodeRef RewardContent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    const std::vector<engine::Ref<TournamentRewardDisplayItem>>& Rows() const { return _rows; }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::vector<engine::Ref<TournamentRewardDisplayItem>> _rows;
    Event<>::Subscription _endSubscription;
};
