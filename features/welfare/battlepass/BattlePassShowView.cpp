/*
 * Shows one battle pass season in a container that switches between a reward-track page and a
 * tasks page, and leads players to it from a HUD badge button and a pop-up. SetData and the tab
 * clicks change the model and raise its change event; Refresh then hides the page instances and
 * shows one slot, loading its template when the slot is empty. The slots are shared by showing,
 * loading and releasing, and are emptied on a new SetData and on disable. The pop-up runs apart
 * from this: it loads the season's template into its content area and closes on a static event
 * that the loaded content raises.
 */
#include "features/welfare/battlepass/BattlePassShowView.h"

#include "features/tasks/BattlePassMissionView.h"
#include "features/welfare/battlepass/BattlePassRules.h"
#include "features/welfare/battlepass/BattlePassSeasonCommands.h"
#include "features/welfare/battlepass/BattlePassView.h"
#include "features/welfare/hub/WharfView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/QelToggleButton.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/params/WharfViewIps.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using PlinthUtils::Utility;

// These values index both _pages and PagePaths, so they must keep the order of PagePaths; changing
// one alone would load the wrong template into a slot.
constexpr size_t TrackSlot = 0;
constexpr size_t MissionSlot = 1;
constexpr size_t EndedSlot = 2;

// Null stands for no user, no dictionary or no entry, so callers test the result. They use the raw
// pointer within one call and do not store it, because a reply replaces the record.
const BattlePassData* Record(const std::shared_ptr<UserData>& user, const std::string& id) {
    return user && user->BattlePassDataDic ? user->BattlePassDataDic->get(id) : nullptr;
}

// The HUD entry and the pop-up both come through here; without a UiManager the click does nothing.
void OpenWharf(const std::string& battlePassId) {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(WharfViewIps::ViewName, std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(
                                                    WharfItemType::BattlePass, battlePassId)));
}

}  // namespace

// ---- The container.

BattlePassShowModelView::BattlePassShowModelView() : Userdata(UserDataUpdateManager::UserDataInstance) {}

// Both fields are set before the one event, so a listener never sees the new season paired with
// the old page type.
void BattlePassShowModelView::SetData(const std::string& battlePassId, ::BattlePassShowPageType type) {
    BattlePassId = battlePassId;
    BattlePassShowPageType = type;
    InvokeDataChangeEvent();
}

// Keeps the season and changes the page. The tab handlers call it only for a tab that is not yet
// selected.
void BattlePassShowModelView::SetType(::BattlePassShowPageType type) {
    BattlePassShowPageType = type;
    InvokeDataChangeEvent();
}

void BattlePassShowModelView::UpdateInternalData() {
    const BattlePassData* d = Record(Userdata, BattlePassId);
    // A creation not yet answered leaves an entry without its times: keep the last value.
    if (!d || d->ViewEndTime == 0) return;
    // Both comparisons are strict: with EndTime 1000 and ViewEndTime 1500, times 1001 to 1499 give
    // true, while 1000 and 1500 themselves give false.
    const int64_t now = UserDataUpdateManager::Time;
    ShowMissionEnd = d->EndTime < now && now < d->ViewEndTime;
}

// The old instances go before the model changes, so a Refresh for the new season finds empty slots
// and loads its page anew.
void BattlePassShowView::SetData(const std::string& battlePassId, BattlePassShowPageType type) {
    ReleasePages();
    ModelView().SetData(battlePassId, type);
}

// The events below are static and outlive this view, while their handlers capture this; each token
// is kept so that OnDisable can take its handler off again.
void BattlePassShowView::OnEnable() {
    ViewBase<BattlePassShowModelView>::OnEnable();
    // Collecting a task reward asks the server for the season once more. After ResetData the id is
    // empty and nothing is sent.
    collectToken_ = ViewRespondListener::CollectBattlePassTaskEventSuccess.Add([this] {
        const std::string& id = ModelView().BattlePassId;
        if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance; user && !id.empty())
            std::make_shared<RefreshBattlePassTaskCommand>(UserDataUpdateManager::Time, user, id)->Execute();
    });
    // The task refresh recounts the reward-track badge alone, without a full Refresh that would
    // hide and show the pages. The open tab shows 0.
    refreshToken_ = ViewRespondListener::RefreshBattlePassTaskEventSuccess.Add([this] {
        const BattlePassShowModelView& model = ModelView();
        const bool current = model.BattlePassShowPageType == BattlePassShowPageType::BattlePassView;
        if (QelToggleButton* tab = BattlePassViewButton.Get())
            tab->SetRedPoint(
                current || !model.Userdata ? 0 : model.Userdata->GetBattlePassRewardRed(model.BattlePassId), true);
    });
    if (QelToggleButton* tab = BattlePassViewButton.Get())
        tab->ToggleClickEvent = [this] {
            // A click on the open tab stops here; otherwise it would raise the change event and
            // show the same page again.
            if (ModelView().BattlePassShowPageType != BattlePassShowPageType::BattlePassView)
                ModelView().SetType(BattlePassShowPageType::BattlePassView);
        };
    if (QelToggleButton* tab = BattlePassMissionButton.Get())
        tab->ToggleClickEvent = [this] {
            if (ModelView().BattlePassShowPageType != BattlePassShowPageType::BattlePassMission)
                ModelView().SetType(BattlePassShowPageType::BattlePassMission);
        };
    // Clearing the id makes DataReady false and also stops the collect handler above from sending
    // requests.
    closeToken_ = WharfView::CloseBattlePassView.Add([this] { ModelView().ResetData(); });
}

// Undoes OnEnable in full before the base class runs, and zeroes the tokens so that none is left
// pointing at a removed handler.
void BattlePassShowView::OnDisable() {
    ViewRespondListener::CollectBattlePassTaskEventSuccess.Remove(collectToken_);
    ViewRespondListener::RefreshBattlePassTaskEventSuccess.Remove(refreshToken_);
    WharfView::CloseBattlePassView.Remove(closeToken_);
    collectToken_ = refreshToken_ = closeToken_ = 0;
    if (QelToggleButton* tab = BattlePassViewButton.Get()) tab->ToggleClickEvent = nullptr;
    if (QelToggleButton* tab = BattlePassMissionButton.Get()) tab->ToggleClickEvent = nullptr;
    ReleasePages();
    ViewBase<BattlePassShowModelView>::OnDisable();
}

// The ref is cleared even when its node is already gone, so each slot reads as empty afterwards
// and ShowPage loads a new instance.
void BattlePassShowView::ReleasePages() {
    for (engine::NodeRef& page : _pages) {
        if (engine::Node* node = page.Get()) node->GetEngine()->Destroy(node);
        page = engine::NodeRef();
    }
}

// Hiding all the instances first means a tab change needs no knowledge of which page was shown
// before.
void BattlePassShowView::Refresh() {
    for (engine::NodeRef& page : _pages)
        if (engine::Node* node = page.Get()) node->SetActive(false);
    const BattlePassShowModelView& model = ModelView();
    const bool track = model.BattlePassShowPageType == BattlePassShowPageType::BattlePassView;
    const bool mission = model.BattlePassShowPageType == BattlePassShowPageType::BattlePassMission;
    const UserData* user = model.Userdata.get();
    if (QelToggleButton* tab = BattlePassViewButton.Get()) {
        tab->SetSelected(track);
        // A badge counts only while its tab is closed: with the track open its own badge is 0, and
        // the tasks tab shows its count.
        tab->SetRedPoint(track || !user ? 0 : user->GetBattlePassRewardRed(model.BattlePassId), true);
    }
    if (QelToggleButton* tab = BattlePassMissionButton.Get()) {
        tab->SetSelected(mission);
        tab->SetRedPoint(mission || !user ? 0 : user->GetBattlePassTaskRed(model.BattlePassId), true);
    }
    // The tasks tab has two pages. Between EndTime and ViewEndTime ShowMissionEnd is true and slot
    // 2, the ended page, takes the place of slot 1.
    if (track)
        ShowPage(TrackSlot);
    else if (mission)
        ShowPage(model.ShowMissionEnd ? EndedSlot : MissionSlot);
}

// Each slot holds a different view type, so the slot decides which component is looked up; an
// empty slot or a page without that component is skipped.
void BattlePassShowView::GivePageItsSeason(size_t slot) {
    engine::Node* page = _pages[slot].Get();
    if (!page) return;
    const std::string& id = ModelView().BattlePassId;
    if (slot == TrackSlot) {
        // The track view takes a std::any and accepts nothing but a std::string in it, so the id
        // must be wrapped as that exact type.
        if (auto* view = page->GetComponentInChildren<BattlePassView>(true)) view->SetData(std::any(id));
    } else if (slot == MissionSlot) {
        if (auto* view = page->GetComponentInChildren<BattlePassMissionView>(true)) view->SetData(id);
    } else if (auto* view = page->GetComponentInChildren<BattlePassMissionEndedView>(true)) {
        view->SetData(id);
    }
}

void BattlePassShowView::ShowPage(size_t slot) {
    if (engine::Node* page = _pages[slot].Get()) {
        // An existing page is given its season at each showing, since the season may have changed
        // while it was hidden. For the track page this also sends a new refresh request.
        GivePageItsSeason(slot);
        page->SetActive(true);
        return;
    }
    // The slot stays empty until the load completes, so a second Refresh in the meantime starts a
    // second load. The slot test in the callback keeps the first page to arrive.
    AssetBundleManager::LoadAsync<engine::Template>(
        PagePaths[slot],
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<BattlePassShowView>(this), slot](const std::string&, const engine::Template* loaded) {
                // The load can outlive the view, so the callback holds a Ref and reads the view
                // through it instead of capturing this.
                BattlePassShowView* view = self.Get();
                engine::Node* parent = view ? view->ViewContent.Get() : nullptr;
                // A page that arrives after another load filled its slot, or after the view went, is dropped.
                if (!view || !loaded || !parent || view->_pages[slot].Get()) return;
                engine::Node* page = ViewHelper::InstantiateTemplate(*loaded, nullptr);
                if (!page) return;
                // The slot is filled before GivePageItsSeason runs, because that method reads the
                // page from the slot.
                view->_pages[slot] = page;
                Utility::SetParentAndInitialize(*page, parent, engine::Vector3{});
                // Anchors from (0,0) to (1,1) with zero offsets stretch the page over the whole of
                // ViewContent, whatever its size. They relate to the parent, so the page is
                // attached first.
                page->Rect().anchorMin = {0, 0};
                page->Rect().anchorMax = {1, 1};
                page->Rect().SetOffsetMin({0, 0});
                page->Rect().SetOffsetMax({0, 0});
                page->SetActive(true);
                view->GivePageItsSeason(slot);
            }),
        this);
}

void BattlePassShowView::RegisterType() {
    using engine::AddField;
    using V = BattlePassShowView;
    auto& registry = engine::ComponentRegistry::Instance();
    // The pages first, each once: the mission page also registers its items' resets, which a list run again
    // after the resets were emptied needs.
    BattlePassView::RegisterType();
    BattlePassMissionView::RegisterType();
    BattlePassMissionEndedView::RegisterType();
    // Stands after the page registrations, so a repeated call still reaches them and skips just
    // this class's own entry.
    if (registry.Find(V::TypeName)) return;
    auto& type = registry.Register<V>(V::TypeName, engine::PhaseEndOfFrame);
    AddField(type, "BattlePassViewButton", &V::BattlePassViewButton);
    AddField(type, "BattlePassMissionButton", &V::BattlePassMissionButton);
    AddField(type, "ViewContent", &V::ViewContent);
}

// ---- The HUD entry.

void BattlePassHudButton::SetData(const std::string& battlePassId) {
    _battlePassId = battlePassId;
    // Season "s1" gives the node name "HudFuliBattlePassEntry_s1", which tells the entries of
    // several seasons apart.
    GetNode()->SetName(NodePrefix + battlePassId);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // This class counts the badge on SetData alone, so a later claim shows after the next SetData.
    // Without a user the count is 0.
    if (::RedPointButton* badge = RedPointButton.Get())
        badge->Refresh(user ? user->GetBattlePassRewardRed(battlePassId) : 0, false);
}

void BattlePassHudButton::OnEnable() {
    // The handler reads the id at click time, so SetData may come before or after enabling.
    if (engine::Button* button = Button.Get()) button->onClick.AddListener([this] { OpenWharf(_battlePassId); });
}

void BattlePassHudButton::OnDisable() {
    // This empties the button's whole listener list, so a listener that other code adds to it is
    // removed as well.
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
}

void BattlePassHudButton::RegisterType() {
    using engine::AddField;
    using V = BattlePassHudButton;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(V::TypeName)) return;
    auto& type = registry.Register<V>(V::TypeName, engine::PhaseNone);
    AddField(type, "Button", &V::Button);
    AddField(type, "RedPointButton", &V::RedPointButton);
}

// ---- The season pop-up.

void BattlePassPopView::SetData(const std::string& battlePassId) {
    _battlePassId = battlePassId;
    const BattlePassData* d = Record(UserDataUpdateManager::UserDataInstance, battlePassId);
    // Counts to the end of the active phase, not of the display, and never below zero: EndTime
    // 1000 at time 1200 gives 0 instead of -200.
    if (::ShowTimeText* countdown = ShowTimeText.Get(); countdown && d)
        countdown->SetTime(std::max<int64_t>(0, d->EndTime - UserDataUpdateManager::Time), true, nullptr, false);
}

void BattlePassPopView::OnEnable() {
    // The hub opens first, because CloseItem makes the enclosing pop-up despawn the content this
    // component belongs to.
    entryToken_ = Utility::AddButtonClickListener(EntryEventButton, [this] {
        OpenWharf(_battlePassId);
        CloseItem.Invoke();
    });
    closeToken_ = Utility::AddButtonClickListener(CloseButton, [] { CloseItem.Invoke(); });
}

void BattlePassPopView::OnDisable() {
    Utility::RemoveButtonClickListener(EntryEventButton, entryToken_);
    Utility::RemoveButtonClickListener(CloseButton, closeToken_);
    entryToken_ = closeToken_ = 0;
}

void BattlePassPopView::RegisterType() {
    using engine::AddField;
    using V = BattlePassPopView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(V::TypeName)) return;
    auto& type = registry.Register<V>(V::TypeName, engine::PhaseNone);
    AddField(type, "EntryEventButton", &V::EntryEventButton);
    AddField(type, "ShowTimeText", &V::ShowTimeText);
    AddField(type, "CloseButton", &V::CloseButton);
}

void ContentABattlePassPopView::SetData(const std::any& param) {
    const std::shared_ptr<BattlePassViewIps> ips = UiViewParam::ParamAs<BattlePassViewIps>(param);
    if (!ips) return;
    _battlePassId = ips->Id;
    LoadContent();
}

// Runs its load once per showing: _loaded stays true from the arrival of the content until the
// screen is disabled.
void ContentABattlePassPopView::LoadContent() {
    if (_loaded) return;
    // A showing that ended without CloseMethod leaves its content behind; it is despawned here
    // before the next one loads.
    if (engine::Node* old = _content.Get()) ViewHelper::Despawn(old);
    _content = engine::NodeRef();
    const GdsBattlePass* row = battle_pass_rules::SeasonRow(_battlePassId);
    // A season without a static row or a pop-up template leaves the content area empty.
    if (!row || row->PopupTemplate.empty()) return;
    AssetBundleManager::LoadAsync<engine::Template>(
        row->PopupTemplate,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<ContentABattlePassPopView>(this)](const std::string&, const engine::Template* loaded) {
                ContentABattlePassPopView* view = self.Get();
                // As _loaded is set on arrival, two loads can overlap; the later one is dropped
                // here, as is one whose view has gone.
                if (!view || !loaded || view->_loaded) return;
                engine::Node* content = ViewHelper::InstantiateTemplate(*loaded, view->Content.Get());
                if (!content) return;
                // An instance taken from the pool may still carry an earlier position and scale,
                // so both are reset.
                content->Rect().SetLocalPosition(engine::Vector3{});
                content->Rect().localScale = {1, 1, 1};
                if (auto* pop = content->GetComponentInChildren<BattlePassPopView>(true))
                    pop->SetData(view->_battlePassId);
                view->_content = content;
                // Set last, so a template that fails to load or instantiate leaves the flag false
                // and another SetData tries again.
                view->_loaded = true;
            }),
        this);
}

void ContentABattlePassPopView::BeforeBaseOnEnable() {
    closeToken_ = BattlePassPopView::CloseItem.Add([this] { CloseMethod(); });
}

void ContentABattlePassPopView::BeforeBaseOnDisable() {
    BattlePassPopView::CloseItem.Remove(closeToken_);
    closeToken_ = 0;
    // Lets the next showing load again. The content node itself is released by CloseMethod or at
    // the start of LoadContent.
    _loaded = false;
}

void ContentABattlePassPopView::CloseMethod() {
    // The content goes back to the pool, so a later showing does not stack a second one under Content.
    if (engine::Node* content = _content.Get()) ViewHelper::Despawn(content);
    // Clearing the ref keeps LoadContent from despawning the same node a second time.
    _content = engine::NodeRef();
    AbstractUiViewBase<ModelViewBase>::CloseMethod();
}

void ContentABattlePassPopView::RegisterType() {
    using engine::AddField;
    using V = ContentABattlePassPopView;
    if (engine::ComponentRegistry::Instance().Find(V::Name)) return;
    auto& type = RegisterScreenType<V>(V::Name);
    AddField(type, "Content", &V::Content);
    // The season templates carry this component, so its type is registered together with the
    // screen that loads them.
    BattlePassPopView::RegisterType();
}
