/*
 * Runs a small state machine for loading older messages: a pull moves it from None to WaitRelease,
 * letting go to WaitLoad, the answer to Loaded, and a countdown back to None. ChatViewQiv drives
 * it through OnDrag, OnEndDrag and LoadEnd, while OnUpdate handles only the countdown. Each change
 * of state goes through UpdateLoadingTip, which sets the row's look and height; the list takes up
 * a new height when SizeChanged or a refresh by the owner follows.
 */
#include "features/alliance/chat/LoadingMessageItem.h"

#include "features/alliance/chat/ChatViewQiv.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"

using PlinthUtils::Utility;

namespace {
// Compared with the content position, which is negative past the top: -120 counts as pulled, -100
// does not yet.
constexpr float PullThreshold = -100;
}

void LoadingMessageItem::SetData(engine::LoopListView* list) {
    _list = list;
    UpdateLoadingTip();
}

// Works in both directions, so moving back from -120 to -80 before letting go cancels the request.
// Drags during a load or the loaded tip are ignored, which prevents a second request.
void LoadingMessageItem::OnDrag(float contentY) {
    if (LoadingTipStatus != ::LoadingTipStatus::None && LoadingTipStatus != ::LoadingTipStatus::WaitRelease) return;
    const bool pulled = contentY < PullThreshold;
    if (pulled && LoadingTipStatus == ::LoadingTipStatus::None) {
        LoadingTipStatus = ::LoadingTipStatus::WaitRelease;
        PlaceRoot(LoadingTipItemHeight);
        UpdateLoadingTip();
    } else if (!pulled && LoadingTipStatus == ::LoadingTipStatus::WaitRelease) {
        LoadingTipStatus = ::LoadingTipStatus::None;
        PlaceRoot(0);
        UpdateLoadingTip();
    }
}

void LoadingMessageItem::OnEndDrag(ChatViewQiv& owner) {
    if (LoadingTipStatus != ::LoadingTipStatus::None && LoadingTipStatus != ::LoadingTipStatus::WaitRelease) return;
    // OnDrag changed the height without telling the list, so the new layout is made here, once the
    // finger is off.
    SizeChanged();
    if (LoadingTipStatus != ::LoadingTipStatus::WaitRelease) return;
    // Must be set before the owner is called: with NoMore the owner calls LoadEnd within this same
    // call, and LoadEnd accepts only WaitLoad.
    LoadingTipStatus = ::LoadingTipStatus::WaitLoad;
    UpdateLoadingTip();
    // Once the history is exhausted, a pull shows the final tip again without asking for a page.
    // Only Reset lifts this.
    if (NoMore)
        owner.OnDataSourceRefreshFinished(nullptr);
    else
        owner.GetMoreMessage();
}

// An answer that comes after Reset finds the state None and is dropped, so it cannot set NoMore
// for the list shown next.
void LoadingMessageItem::LoadEnd(bool noMore) {
    if (LoadingTipStatus != ::LoadingTipStatus::WaitLoad) return;
    NoMore = noMore;
    LoadingTipStatus = ::LoadingTipStatus::Loaded;
    UpdateLoadingTip();
    LoadFinish = true;
    _dataLoadedTipShowLeftTime = LoadedTipSeconds;
}

// Does not ask the list for a new layout, so the caller has to refresh it, as ChatViewQiv::Hide
// does through SetCount.
void LoadingMessageItem::Reset() {
    LoadingTipStatus = ::LoadingTipStatus::None;
    NoMore = false;
    LoadFinish = false;
    UpdateLoadingTip();
}

// Counts down by frame time and then collapses the row; the layout comes last so that the list
// sees the height 0 set by UpdateLoadingTip.
void LoadingMessageItem::OnUpdate() {
    if (!LoadFinish) return;
    _dataLoadedTipShowLeftTime -= static_cast<float>(GetEngine()->DeltaTime());
    if (_dataLoadedTipShowLeftTime > 0) return;
    LoadFinish = false;
    LoadingTipStatus = ::LoadingTipStatus::None;
    UpdateLoadingTip();
    PlaceRoot(-LoadingTipItemHeight);
    SizeChanged();
}

void LoadingMessageItem::UpdateLoadingTip() {
    float height = LoadingTipItemHeight;
    switch (LoadingTipStatus) {
        case ::LoadingTipStatus::None:
            Utility::SetActive(MRoot, false);
            height = 0;
            break;
        case ::LoadingTipStatus::WaitRelease:
        case ::LoadingTipStatus::WaitLoad:
            Utility::SetActive(MRoot, true);
            Utility::SetTextContent(TipText, I18N::GetString("ui_chat_loading"));
            Utility::SetActive(WaitingIcon, LoadingTipStatus == ::LoadingTipStatus::WaitLoad);
            break;
        case ::LoadingTipStatus::Loaded:
            Utility::SetActive(MRoot, true);
            // After a page that brought messages the text is empty, yet the row keeps its full
            // height until the countdown ends.
            Utility::SetTextContent(TipText, NoMore ? I18N::GetString("ui_chat_read_all") : std::string());
            Utility::SetActive(WaitingIcon, false);
            break;
        case ::LoadingTipStatus::WaitDrag:
            return;
    }
    GetNode()->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void LoadingMessageItem::PlaceRoot(float y) {
    if (engine::Node* root = MRoot.Get()) root->Rect().anchoredPosition.y = y;
}

// Does nothing until SetData has supplied the list.
void LoadingMessageItem::SizeChanged() {
    if (engine::LoopListView* list = _list.Get()) list->RefreshAllShownItem();
}

void LoadingMessageItem::RegisterType() {
    using T = LoadingMessageItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("LoadingMessageItem")) return;
    auto& type = registry.Register<T>("LoadingMessageItem", engine::PhaseUpdate);
    engine::AddField(type, "MRoot", &T::MRoot);
    engine::AddField(type, "TipText", &T::TipText);
    engine::AddField(type, "WaitingIcon", &T::WaitingIcon);
}
