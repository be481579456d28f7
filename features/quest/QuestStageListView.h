#pragma once
// The screen "QuestStageListView": the stages of the focused quest set's current quest as a path of stage
// items, one scroll view per level with toggles between the levels, the quest's title and a countdown. Each
// level's item template loads once per opening; the list centres on the level's stage once the appear
// animation has ended. Opening it plays the closing story of a cleared quest once; closing it returns to the
// PVE hub.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/quest/QuestStageListModelView.h"
#include "platform/engine/NameHash.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class QelToggleButton;
class QuestStageItemView;
class ShowTimeText;

namespace engine {
class Animator;
class ScrollRect;
}  // namespace engine

class QuestStageListView : public AbstractUiViewBase<QuestStageListModelView> {
public:
    static constexpr const char* Name = "QuestStageListView";
    static constexpr const char* PveListView = "PveListView";
    // The item template of a level whose first stage names none.
    static constexpr const char* DefaultItemTemplatePath = "Quest/Prefabs/QuestStageItem";
    static constexpr const char* ItemNamePrefix = "QuestStageItem";

    engine::Ref<engine::Text> QuestTitleText;
    engine::Ref<::ShowTimeText> TimeLeftText;
    engine::Ref<engine::ScrollRect> EasyScrollRect;
    engine::Ref<engine::ScrollRect> NormalScrollRect;
    engine::Ref<engine::ScrollRect> HardScrollRect;
    // Parents of the Normal and Hard items; the Easy items go under the Easy scroll view's content.
    engine::NodeRef NormalScrollContent;
    engine::NodeRef HardScrollContent;
    // A level with more stages than this scrolls.
    int32_t MinScrollCount = 8;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Animator> AppearAnimator;
    engine::NodeRef ToggleButtonPanel;
    engine::Ref<QelToggleButton> EasyButton;
    engine::Ref<QelToggleButton> NormalButton;
    engine::Ref<QelToggleButton> HardButton;
    engine::Ref<engine::Button> TolRuleInfoButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    // Plays the closing story of the focused quest once per player, set and quest, when the focused level is
    // cleared.
    static void ShowQuestCompleteDramaView();

    void OnCloseClick();
    void OnEasyButtonClick();
    void OnNormalButtonClick();
    void OnHardButtonClick();
    // Scrolls the shown level so that the item at the index sits at the scroll view's origin.
    engine::Routine MoveItemToCenterByIndex(int32_t index);
    void ProcessQuestStageItem(QuestStageItemView* item, const std::string& stageId);

    // The item views of a level (hidden surplus ones included).
    const std::vector<engine::Ref<QuestStageItemView>>& ItemsOf(QuestProvinceEnum level) const;
    bool IsScroll() const { return _isScroll; }
    bool IsAnimComplete() const { return _isAnimComplete; }

    static void Register();

protected:
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void Refresh() override;
    void OnUpdate() override;

private:
    static size_t Slot(QuestProvinceEnum level) { return static_cast<size_t>(level); }
    engine::ScrollRect* ScrollOf(QuestProvinceEnum level) const;
    engine::Node* ContentOf(QuestProvinceEnum level) const;
    void LoadItemTemplate(QuestProvinceEnum level);
    void OnToggle(QuestProvinceEnum level);

    std::array<std::vector<engine::Ref<QuestStageItemView>>, 3> items_;
    std::array<const engine::Template*, 3> templates_{};
    std::array<bool, 3> loading_{};
    // Counts openings and closings, so a template that arrives after its opening has closed is dropped.
    uint32_t opening_ = 0;
    bool _isScroll = false;
    bool _isAnimComplete = false;
    static constexpr int32_t PopupAppearHash = engine::NameHash("PopupAppear");
    EventToken closeToken_ = 0;
};
