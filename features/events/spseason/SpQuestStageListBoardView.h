#pragma once
// The special quest board "SpQuestStageListBoardView": one page per difficulty (Easy, Normal) with a row per
// opened province of the season, a dot per province (open mark, the row in view), the countdown to the next
// province's opening and then to the set's end, and the end tip. Rows of provinces not yet open are not
// shown; a drag into them snaps back with a notice, and a released drag snaps to a row. RefreshSpQuestItemStatus
// tells every enabled stage item to recompute its state after a province opened.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/events/spseason/SpQuestStageListBoardModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class QelToggleButton;
class ShowTimeText;
class SpQuestStageItemView;

namespace engine {
class LoopListView;
template <typename R>
class RecordDescription;
}  // namespace engine

// One province dot of the board.
struct SpQuestStageListBoardTip {
    engine::NodeRef UnlockNode;  // shown when the province is open
    engine::NodeRef SelectNode;  // shown for the row in view

    static void Describe(engine::RecordDescription<SpQuestStageListBoardTip>& d);
};

class SpQuestStageListBoardView : public AbstractUiViewBase<SpQuestStageListBoardModelView> {
public:
    using PageType = SpQuestStageListBoardViewPageType;
    static constexpr const char* Name = "SpQuestStageListBoardView";
    // Snap speed of the list.
    static constexpr float MoveVec = 16800.0f;
    // Below this vertical speed a released drag snaps to the nearest row.
    static constexpr float SnapVelocity = 50.0f;
    static constexpr const char* ItemTemplateName = "QuestStageItemContent";
    static constexpr const char* NotUnlockedKey = "sp_quest_didnot_unlock";

    std::vector<engine::Ref<QelToggleButton>> PageSignButtons;
    engine::Ref<::ShowTimeText> ShowTimeText;
    std::vector<SpQuestStageListBoardTip> SpQuestStageListBoardTips;
    engine::Ref<engine::LoopListView> LoopListView;
    engine::NodeRef EndTip;
    engine::Ref<engine::Image> BannerImage;
    engine::Ref<engine::Text> DisPlayName;

    static inline Event<int32_t> RefreshSpQuestItemStatus;
    static void ResetStaticFields() { RefreshSpQuestItemStatus.Clear(); }

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A (set, season, page) triple; any other parameter is ignored.
    void SetData(const std::any& param) override;
    void SelectPage(int32_t index);
    void RefreshView();
    // The next province opened: the view, the list in place and every stage item.
    void AutoRefresh();
    void UpdateAllDots(int index);

    PageType Page() const { return _page; }
    int32_t CurrentUnlockIndex() const { return _currentUnlockIndex; }

    // Where a released drag snaps: the nearest row n, the scroll's vertical velocity v and the vertical position
    // y of row n's top-left corner in the viewport.
    static int SnapTarget(int n, float v, float y);

    static void Register();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Node* OnGetGridItem(engine::LoopListView& list, int index);
    int ListLength();
    void RefreshList();
    void OnEndDrag();
    void OnDraging();
    void EndQuest();

    PageType _page = PageType::Easy;
    int32_t _currentUnlockIndex = 0;
    std::vector<Event<>::Subscription> _drags;
    Event<int>::Subscription _snap;
};

// One province row: the stage items of the province, made from the season's stage item template, held hidden.
class SpQuestStageDifficultyView : public engine::Component {
public:
    static constexpr const char* TypeName = "SpQuestStageDifficultyView";

    engine::NodeRef Content;

    void SetData(const std::string& seasonId, int32_t provinceIndex, SpQuestStageListBoardViewPageType pageType,
                 int32_t currentIndex);
    const std::vector<engine::Ref<SpQuestStageItemView>>& Items() const { return _items; }
    int32_t ProvinceIndex() const { return _provinceIndex; }

    static void Register();

protected:
    void OnDisable() override;

private:
    void Fill(SpQuestStageItemView* item);

    std::vector<engine::Ref<SpQuestStageItemView>> _items;
    int32_t _provinceIndex = 0;
    std::string _seasonId;
    SpQuestStageListBoardViewPageType _pageType = SpQuestStageListBoardViewPageType::Easy;
    engine::Ref<SpQuestStageItemView> _spQuestStageItem;
    int32_t _generation = 0;
};
