/*
 * Pages through the activity log, using the id of the last record received as the cursor for the
 * next request. Enabling resets the paging state and subscribes; Refresh then asks for the first
 * page, and ScrollRectChange asks for more at the bottom of the list. Replies arrive through a
 * ViewRespondListener event in ShowRecentActivityItem, which adds the cards and moves the cursor.
 * Each card reports back through RecentActivityItemView::FinishLoad, after which the list is laid
 * out and the waiting indicator hidden. Two flags, _haveSentCommand and _haveShowAllThings, keep
 * scrolling from sending requests that overlap or run past the end.
 */
#include "features/profile/RecentActivityView.h"

#include "features/profile/RecentActivityItemView.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Layout.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

void RecentActivityView::PreparePreLoadResources() {
    AddPreloadTemplate(RecentActivityItemView::TemplatePath);
    // Takes the unit the line above has just added, so no other preload may come between the two.
    _recentActivityItemResourceUnit = PreloadResourceUnits.back();
}

// The screen starts from an empty log at every enabling: count, cursor and end flag are reset
// before the events that change them are subscribed.
void RecentActivityView::BeforeBaseOnEnable() {
    _num = 0;
    _haveShowAllThings = false;
    _lastId.clear();
    PlinthUtils::Utility::SetActive(NoThingsHaveShow, false);
    const engine::Ref<RecentActivityView> self(this);
    if (::FloatTarget* target = DetailFloatTarget.Get())
        target->ClickDownEvent = [self](FloatViewAlignmentType alignment, float x, float y) {
            if (RecentActivityView* view = self.Get()) view->DetailFloat(alignment, x, y);
        };
    if (engine::ScrollRect* scroll = ScrollRectTran.Get())
        scrollToken_ = scroll->onValueChanged.Add([self](engine::Vector2 position) {
            if (RecentActivityView* view = self.Get()) view->ScrollRectChange(position);
        });
    pageSubscription_ = ViewRespondListener::GetRecentActivitySuccess.Subscribe(
        [self](const std::vector<RecentActivityItemData>& records) {
            if (RecentActivityView* view = self.Get()) view->ShowRecentActivityItem(records);
        });
    finishSubscription_ = RecentActivityItemView::FinishLoad.Subscribe([self] {
        if (RecentActivityView* view = self.Get()) view->FinishLoad();
    });
    _haveSentCommand = false;
    // Scrolling requests nothing until Refresh sets this flag, so the first page comes before any
    // further one.
    _finishPreload = false;
}

void RecentActivityView::BeforeBaseOnDisable() {
    if (::FloatTarget* target = DetailFloatTarget.Get()) target->ClickDownEvent = nullptr;
    // Clear drops all listeners of the scroll event, so the token needs no removal of its own and
    // is just set back to 0.
    if (engine::ScrollRect* scroll = ScrollRectTran.Get()) scroll->onValueChanged.Clear();
    scrollToken_ = 0;
    pageSubscription_.Reset();
    finishSubscription_.Reset();
    // Cards of all pages hang under this node, while _recentActivityItemViews holds only those of
    // the latest page. Destroying the children is therefore what empties the whole list.
    if (engine::Node* content = ItemContent.Get()) PlinthUtils::Utility::DestroyAllChildren(*content);
    _recentActivityItemViews.clear();
    _recentActivityItemId.clear();
}

void RecentActivityView::Refresh() {
    _finishPreload = true;
    SentCommand();
}

// An empty id asks for the first page; otherwise the id is that of the last record already shown.
// The waiting indicator stays up until the cards are laid out or the end of the log is found.
void RecentActivityView::Request(const std::string& recordId) {
    std::make_shared<RecentActivityCommand>(recordId, UserDataUpdateManager::Time,
                                            UserDataUpdateManager::UserDataInstance)
        ->Execute();
    _haveSentCommand = true;
    PlinthUtils::Utility::SetActive(WaitReturn, true);
}

void RecentActivityView::SentCommand() { Request(""); }

void RecentActivityView::ScrollRectChange(engine::Vector2) {
    engine::ScrollRect* scroll = ScrollRectTran.Get();
    // A normalized position of 0 is the bottom of the list and 1 the top, so anything above 0
    // means there are still cards to scroll to.
    if (!_finishPreload || !scroll || scroll->VerticalNormalizedPosition() > 0 || _haveShowAllThings ||
        _haveSentCommand)
        return;
    // Marked first: moving the list back to the bottom raises another change.
    _haveSentCommand = true;
    Request(_lastId);
    scroll->SetVerticalNormalizedPosition(0);
}

// Adds one page. If the cursor is empty and records a and b arrive, last becomes b, two cards are
// added and the next request carries b. If that reply is empty, last is still b, which equals the
// cursor and ends the paging.
void RecentActivityView::ShowRecentActivityItem(const std::vector<RecentActivityItemData>& records) {
    // The earlier cards stay in the scene and only their references are dropped. With those kept,
    // the refresh below would fill them with the new page where it should add cards after them.
    _recentActivityItemViews.clear();
    _recentActivityItemId.clear();
    std::string last = _lastId;
    for (const RecentActivityItemData& record : records) {
        _recentActivityItemId.push_back(record);
        last = record.Id;
    }
    // Counts records over all pages since the screen was enabled, so an empty later page does not
    // bring up the nothing-to-show node.
    _num += static_cast<int32_t>(records.size());
    if (last == _lastId) {
        // An empty page, or one that ends on the record already last: the end of the log.
        _haveShowAllThings = true;
        // Left set so that scrolling sends no further request. No card is made on this path and so
        // no FinishLoad follows, which is why the indicator is hidden here.
        _haveSentCommand = true;
        PlinthUtils::Utility::SetActive(WaitReturn, false);
    } else {
        _lastId = last;
        // The cursor has moved, so the next scroll to the bottom may ask again.
        _haveSentCommand = false;
        engine::Node* parent = ItemContent.Get();
        const engine::Template* source =
            _recentActivityItemResourceUnit ? _recentActivityItemResourceUnit->Resource : nullptr;
        if (parent && source)
            RefreshItemList<RecentActivityItemView, RecentActivityItemData>(
                _recentActivityItemViews, &_recentActivityItemId, nullptr,
                &RecentActivityItemView::RefreshRecentActivityItem, parent,
                [parent, source]() -> RecentActivityItemView* {
                    engine::Node* copy = parent->GetEngine()->Instantiate(*source, parent);
                    return copy ? copy->GetComponent<RecentActivityItemView>() : nullptr;
                });
    }
    PlinthUtils::Utility::SetActive(NoThingsHaveShow, _num < 1);
}

void RecentActivityView::FinishLoad() { StartRoutine(RefreshContent()); }

// Waits one frame before rebuilding the list's layout, then hides the indicator. It is started
// once per FinishLoad, so several may run for one page; repeating the work changes nothing.
engine::Routine RecentActivityView::RefreshContent() {
    co_await engine::NextFrame{};
    if (engine::ScrollRect* scroll = ScrollRectTran.Get())
        if (engine::Node* content = scroll->content.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    PlinthUtils::Utility::SetActive(WaitReturn, false);
}

void RecentActivityView::DetailFloat(FloatViewAlignmentType alignment, float disX, float disY) {
    // Kept as a node reference and looked up again when the window's callback runs, since the
    // target may be gone by then.
    const engine::NodeRef target(DetailFloatTarget.Get() ? DetailFloatTarget.Get()->GetNode() : nullptr);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(target.Get(), "", "", alignment, disX, disY);
    });
}

void RecentActivityView::CloseMethod() {
    // Pending layout routines are stopped before the base class closes the screen, so none resumes
    // on a closing view.
    StopAllRoutines();
    AbstractUiViewBase<RecentActivityModelView>::CloseMethod();
}

void RecentActivityView::Register() {
    using engine::AddField;
    using V = RecentActivityView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "DetailFloatTarget", &V::DetailFloatTarget);
    AddField(type, "ScrollRectTran", &V::ScrollRectTran);
    AddField(type, "NoThingsHaveShow", &V::NoThingsHaveShow);
    AddField(type, "ItemContent", &V::ItemContent);
    AddField(type, "WaitReturn", &V::WaitReturn);
}
