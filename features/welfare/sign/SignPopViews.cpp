/*
 * Places a sign-in's pop-up page and keeps its HUD entry up to date. The pop-up screen takes an
 * id, loads the template the design names and hands the id to the SignView inside the new page.
 * The HUD entry combines the design with the player's record to show a countdown and red point,
 * and asks its list to remove it once it no longer applies. RegisterSignScreens connects both to
 * the screen registry and the event hub.
 */
#include "features/welfare/sign/SignPopViews.h"

#include "features/events/hub/EventEntryHudView.h"
#include "features/events/hub/EventView.h"
#include "features/welfare/sign/SignCommands.h"
#include "features/welfare/sign/SignItemView.h"
#include "features/welfare/sign/SignView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/events/GdsSign.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using PlinthUtils::Utility;

const GdsSign* Design(const std::string& id) { return OptionalRecord(GdsManager::IdSignDictionary, id); }

// Points into the player's live dictionary, so use the result at once and do not keep it: the next
// stored reply overwrites the record in place. Null means no player, no dictionary or no entry.
const SignData* PlayerSign(const std::string& id) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->SignDictionary) return nullptr;
    auto it = user->SignDictionary->find(id);
    return it == user->SignDictionary->end() ? nullptr : &it->second;
}

// A design with the flag set but a duration of 0 does not count as ending altogether here.
bool EndsAltogether(const GdsSign* design) { return design && design->EndAltogether && design->Duration > 0; }

}  // namespace

// ---- The pop-up screen.

void ContentSignView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact, so a string literal held as const char* is ignored as well.
    const std::string* id = std::any_cast<std::string>(&param);
    if (!id) return;
    _id = *id;
    LoadItem();
}

void ContentSignView::LoadItem() {
    // One load per showing: the flag is set before the asynchronous load starts, so a second call
    // meanwhile does not start another, and it is cleared when the screen is disabled.
    if (_loaded) return;
    if (engine::Node* old = _page.Get()) ViewHelper::Despawn(old);
    _page = engine::NodeRef();
    const GdsSign* design = Design(_id);
    if (!design || design->PopupTemplatePath.empty()) return;
    _loaded = true;
    AssetBundleManager::LoadAsync<engine::Template>(
        design->PopupTemplatePath,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<ContentSignView>(this), id = _id](const std::string&, const engine::Template* loaded) {
                ContentSignView* view = self.Get();
                // The load can finish late, so the result is dropped when the screen is gone, a
                // page is already placed or the id has changed since the request.
                if (!view || !loaded || view->_page.Get() || view->_id != id) return;
                engine::Node* page = ViewHelper::InstantiateTemplate(*loaded, view->Content.Get());
                if (!page) return;
                page->Rect().SetLocalPosition(engine::Vector3{});
                page->Rect().localScale = {1, 1, 1};
                view->_page = page;
                if (auto* sign = page->GetComponentInChildren<SignView>(true)) sign->SetData(id);
            }),
        this);
}

void ContentSignView::BeforeBaseOnEnable() {
    // The event is static and is raised by the page's own close button, so the listener has to go
    // again on disable or it would close this screen on behalf of a later page.
    closeToken_ = SignView::ClosePopUpEvent.Add([this] { CloseMethod(); });
}

void ContentSignView::BeforeBaseOnDisable() {
    SignView::ClosePopUpEvent.Remove(closeToken_);
    closeToken_ = 0;
    _loaded = false;
}

void ContentSignView::CloseMethod() {
    // The page was spawned by LoadItem and is not part of the screen, so it is despawned here,
    // before the base closes the screen itself.
    if (engine::Node* page = _page.Get()) ViewHelper::Despawn(page);
    _page = engine::NodeRef();
    AbstractUiViewBase<ModelViewBase>::CloseMethod();
}

void ContentSignView::RegisterType() {
    using engine::AddField;
    using V = ContentSignView;
    if (engine::ComponentRegistry::Instance().Find(V::Name)) return;
    auto& type = RegisterScreenType<V>(V::Name);
    AddField(type, "Content", &V::Content);
}

// ---- The HUD entry.

void SignEntryView::SetData(const std::string& signId, EventEntryHudView& list) {
    // The id and the list must be set first: RefreshRed and ScheduledExpire below read both, and
    // may ask the list to remove this entry.
    _scheduledTaskId = signId;
    _eventEntryHudView = engine::Ref<EventEntryHudView>(&list);
    Utility::SetActive(ShowTimeNode, false);
    if (EndsAltogether(Design(signId))) CountToEnd();
    RefreshRed();
    ScheduledExpire();
}

void SignEntryView::CountToEnd() {
    Utility::SetActive(ShowTimeNode, true);
    const SignData* sign = PlayerSign(_scheduledTaskId);
    // The time left is the record's end minus the current time: an end of 5000 at time 4400 counts
    // 600 seconds. The callback holds a Ref instead of this, because the entry may be destroyed
    // before the countdown ends.
    if (::ShowTimeText* countdown = ShowTimeText.Get())
        countdown->SetTime((sign ? sign->EndTime : 0) - UserDataUpdateManager::Time, true,
                           [self = engine::Ref<SignEntryView>(this)] {
                               if (SignEntryView* entry = self.Get()) entry->ScheduledExpire();
                           },
                           false);
}

void SignEntryView::RefreshRed() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (::RedPointButton* red = RedPointButton.Get())
        red->Refresh(user ? user->GetSignRewardRed(_scheduledTaskId) : 0, false);
    // Besides the red point, each refresh looks at the entry's lifetime: a sign-in with a common
    // end restarts its countdown, which runs the expiry check at zero, and the others are checked
    // at once.
    if (!EndsAltogether(Design(_scheduledTaskId)))
        ScheduledExpire();
    else
        CountToEnd();
}

void SignEntryView::ScheduledExpire() {
    if (_scheduledTaskId.empty()) return;
    const GdsSign* design = Design(_scheduledTaskId);
    const SignData* sign = PlayerSign(_scheduledTaskId);
    const bool open = sign && sign->DailyBonusStatus == SignStatus::CanCollect;
    const bool altogether = EndsAltogether(design);
    // Designs without a common end always pass this part and stay only while their status is
    // CanCollect. With a common end a record is required: given an end of 1000, the entry stays at
    // time 1000 and goes at 1001, even if the status is still CanCollect.
    const bool beforeEnd = !(design && design->EndAltogether) || (sign && sign->EndTime >= UserDataUpdateManager::Time);
    if ((open || altogether) && beforeEnd) return;
    if (EventEntryHudView* list = _eventEntryHudView.Get())
        list->ClearEventDrawHudEntry(_scheduledTaskId, EventType::Sign);
}

void SignEntryView::OnEnable() {
    // The id is empty until SetData has run, so an enable before that has nothing to refresh;
    // later enables catch up on what changed while the entry was off.
    if (!_scheduledTaskId.empty()) RefreshRed();
    enterToken_ = Utility::AddButtonClickListener(EnterButton, [this] { EnterButtonClick(); });
}

void SignEntryView::OnDisable() {
    Utility::RemoveButtonClickListener(EnterButton, enterToken_);
    enterToken_ = 0;
}

void SignEntryView::RegisterType() {
    using engine::AddField;
    using V = SignEntryView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(V::TypeName)) return;
    auto& type = registry.Register<V>(V::TypeName, engine::PhaseNone);
    AddField(type, "EnterButton", &V::EnterButton);
    AddField(type, "ShowTimeText", &V::ShowTimeText);
    AddField(type, "RedPointButton", &V::RedPointButton);
    AddField(type, "ShowTimeNode", &V::ShowTimeNode);
}

void RegisterSignScreens() {
    SignView::RegisterType();  // with its day card
    ContentSignView::RegisterType();
    SignEntryView::RegisterType();
    // SignView's own reset is registered with the HUD, which listens to it; SignItemView's with the event hub.
    EventView::PageBinders[EventType::Sign] = [](engine::Node& page, const std::string& id, EventView&) {
        if (auto* sign = page.GetComponentInChildren<SignView>(true)) sign->SetData(id);
    };
    // The first function binds an entry to its id and list, the second refreshes it. The cast
    // leaves entry buttons of another type untouched.
    EventEntryHudView::EntryRows[EventType::Sign] =
        EventEntryHudView::EntryRow{[](EventEntryButton& entry, const std::string& id, EventEntryHudView& list) {
                                        if (auto* own = dynamic_cast<SignEntryView*>(&entry)) own->SetData(id, list);
                                    },
                                    [](EventEntryButton& entry, const std::string&) {
                                        if (auto* own = dynamic_cast<SignEntryView*>(&entry)) own->RefreshRed();
                                    }};
}
