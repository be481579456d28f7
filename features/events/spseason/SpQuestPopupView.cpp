/*
 * Places a set's announcement body inside the pop-up frame and ties the lifetimes of the two
 * together. The frame keeps the set id, loads the body template asynchronously and, once the body
 * is in place, hands it the id. The body then records the show and starts the countdown. Closing
 * goes the other way: the body raises a static event to which frames are subscribed only while
 * enabled.
 */
#include "features/events/spseason/SpQuestPopupView.h"

#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

// ---- the body ----

void SpQuestPopupItemView::SetData(const std::string& setId) {
    // The marks are written before the countdown starts, because a set that has already ended can
    // close the frame from within this call.
    _spQuest = setId;
    const int64_t now = UserDataUpdateManager::Time;
    ForcePopupMarks::SetText(PopupTimeKey + setId, std::to_string(now));
    const std::string timesKey = PopupTimesKey + setId;
    ForcePopupMarks::SetInt(timesKey, ForcePopupMarks::GetInt(timesKey) + 1);
    const GdsSPQuestSets* set = OptionalRecord(GdsManager::IdSPQuestSetsDictionary, setId);
    // An unknown set counts from 0: the frame closes at once.
    const int64_t left = set ? set->EndTime - now : 0;
    // With an EndTime of 5000 and a current time of 4940 the countdown starts at 60. Without the
    // widget nothing counts down, so only a set with no time left closes the frame here. The
    // leading :: is needed because the member of the same name hides the type.
    if (::ShowTimeText* time = ShowTimeText.Get())
        time->SetTime(
            left, true, [] { CloseSpQuestPopupEvent.Invoke(); }, false);
    else if (left <= 0)
        CloseSpQuestPopupEvent.Invoke();
}

void SpQuestPopupItemView::OnEnable() {
    _close = Utility::AddButtonClickListener(CloseButton, [] { CloseSpQuestPopupEvent.Invoke(); });
    // The close event is raised before PveListView opens. The lambda captures nothing, so the
    // second step does not depend on this body.
    _goNow = Utility::AddButtonClickListener(GoNowButton, [] {
        CloseSpQuestPopupEvent.Invoke();
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi("PveListView");
    });
}

// Uses the tokens kept by OnEnable, so each enable is matched by one removal; 0 marks no listener.
void SpQuestPopupItemView::OnDisable() {
    Utility::RemoveButtonClickListener(CloseButton, _close);
    Utility::RemoveButtonClickListener(GoNowButton, _goNow);
    _close = _goNow = 0;
}

void SpQuestPopupItemView::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<SpQuestPopupItemView>(TypeName, engine::PhaseNone);
    engine::AddField(type, "GoNowButton", &SpQuestPopupItemView::GoNowButton);
    engine::AddField(type, "CloseButton", &SpQuestPopupItemView::CloseButton);
    engine::AddField(type, "ShowTimeText", &SpQuestPopupItemView::ShowTimeText);
}

// ---- the frame ----

void SpQuestPopupView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for any other type instead of throwing. The
    // parameter must hold a std::string: a const char* is ignored and the earlier id stays.
    const std::string* id = std::any_cast<std::string>(&param);
    if (!id) return;
    _questId = *id;
    ModelView().SetData();
}

void SpQuestPopupView::Refresh() {
    // The old body goes before any check, so an empty id or an unknown set leaves the frame
    // without a body.
    if (SpQuestPopupItemView* old = _popupItem.Get()) GetEngine()->DestroyImmediate(old->GetNode());
    _popupItem = {};
    // No set yet: the frame was enabled again before its new open parameter arrived.
    if (_questId.empty()) return;
    // Only the newest refresh places a body: an earlier load still in flight would count a second show.
    const int32_t generation = ++_generation;
    const GdsSPQuestSets* set = OptionalRecord(GdsManager::IdSPQuestSetsDictionary, _questId);
    if (!set) {
        engine::Log::Error("SpQuestPopupView: no special quest set " + _questId + " in the tables");
        return;
    }
    AssetBundleManager::LoadAsync<engine::Template>(
        set->PopupTemplate,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<SpQuestPopupView>(this), generation](const std::string& address,
                                                                     const engine::Template* loaded) {
                SpQuestPopupView* view = self.Get();
                // Drops a load that a later refresh has overtaken: if refresh 2 starts while load
                // 1 is running, load 1 returns with generation 1 against 2 and places nothing. The
                // weak reference covers a view destroyed in the meantime.
                if (!view || view->_generation != generation) return;
                if (!loaded) {
                    engine::Log::Error("SpQuestPopupView: the body " + address + " did not load");
                    return;
                }
                engine::Node* node = view->GetEngine()->Instantiate(*loaded, view->GetNode());
                node->SetActive(true);
                auto* body = node->GetComponent<SpQuestPopupItemView>();
                if (!body) {
                    engine::Log::Error("SpQuestPopupView: the body " + address + " carries no SpQuestPopupItemView");
                    // The node is already under the frame at this point, so it must be removed or
                    // it would stay there untracked.
                    view->GetEngine()->DestroyImmediate(node);
                    return;
                }
                // Kept before the body gets its data, so the next refresh can find and destroy it.
                view->_popupItem = engine::Ref<SpQuestPopupItemView>(body);
                if (engine::Node* content = view->Content.Get()) node->SetParent(content, false);
                engine::RectTransform& rect = node->Rect();
                // Anchors from (0, 0) to (1, 1) with zero offsets stretch the body over its whole
                // parent, which is why the move under Content comes first.
                rect.anchorMin = engine::Vector2{0, 0};
                rect.anchorMax = engine::Vector2{1, 1};
                rect.SetOffsetMin(engine::Vector2{0, 0});
                rect.SetOffsetMax(engine::Vector2{0, 0});
                rect.SetLocalPosition(engine::Vector3{0, 0, 0});
                rect.localScale = engine::Vector3{1, 1, 1};
                // Comes last because it counts the show and may close the frame at once. A load
                // that failed above therefore counts no show.
                body->SetData(view->_questId);
            }),
        this);
}

void SpQuestPopupView::OnEnable() {
    AbstractUiViewBase::OnEnable();
    _close = SpQuestPopupItemView::CloseSpQuestPopupEvent.Subscribe([this] { CloseMethod(); });
}

void SpQuestPopupView::OnDisable() {
    // Forgotten, so showing the frame again refreshes once, with its new set, and counts one show.
    _questId.clear();
    // The handler captures this view, so the subscription must end with the enabled period.
    _close.Reset();
    AbstractUiViewBase::OnDisable();
}

// The body type is registered first, even when the frame itself is already known.
void SpQuestPopupView::Register() {
    SpQuestPopupItemView::Register();
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<SpQuestPopupView>(Name);
    engine::AddField(type, "Content", &SpQuestPopupView::Content);
}
