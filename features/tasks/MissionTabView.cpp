/*
 * Shows the mission screen's tab buttons and the page of the selected tab. SetData passes the
 * default tabs and the opening parameter to the model, which settles the selected index; Refresh
 * then rebinds the buttons, hides the pages and starts a routine that shows the selected page a
 * frame later. A page is created when its tab is first shown, from a template shared by path, and
 * stays in a slot parallel to the model's tab list until the tab count changes or the screen is
 * disabled.
 */
#include "features/tasks/MissionTabView.h"

#include "features/arena/ranked/RankArenaMissionItemView.h"
#include "features/tasks/ActivityTaskView.h"
#include "features/tasks/BattlePassMissionView.h"
#include "features/tasks/MainMissionView.h"
#include "features/welfare/battlepass/BattlePassShowView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/RedPointButton.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"

namespace {

using PlinthUtils::Utility;

const char* KindName(MissionItemType type) {
    switch (type) {
        case MissionItemType::MainTask:
            return "MainTask";
        case MissionItemType::ActivityTask:
            return "ActivityTask";
        case MissionItemType::BattlePassShow:
            return "BattlePassShow";
        default:
            return "Null";
    }
}

// The red point's count of a tab's kind; none for a kind without one.
std::optional<int32_t> RedCount(const MissionTabData& tab) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return std::nullopt;
    switch (tab.MissionItemType) {
        case MissionItemType::BattlePassShow:
            return user->GetBattlePassTaskRed(tab.ViewId) + user->GetBattlePassRewardRed(tab.ViewId);
        case MissionItemType::ActivityTask:
            // Activity task "1" adds a second count to its own: 2 and 3 make 5 there, while
            // another id would show just the 2.
            return user->GetActiveTaskRed(tab.ViewId) + (tab.ViewId == "1" ? user->GetActiveTaskMultiRed() : 0);
        case MissionItemType::MainTask:
            return static_cast<int32_t>(user->GetTaskDictionary(TaskState::Unclaimed).size());
        default:
            return std::nullopt;
    }
}

}  // namespace

// ---- A tab button.

void MissionTab::SetData(MissionTabView* view, const MissionTabData& tab) {
    _view = view;
    _tab = tab;
    const bool selected = view && view->GetIsCurrentSelectView(tab);
    // The selected tab's button is locked, so a click can only ask for a different tab.
    if (engine::Button* button = Button.Get()) button->interactable = !selected;
    GetNode()->SetName(std::string("MissionTab_") + KindName(tab.MissionItemType) + "_" + tab.ViewId);
    if (engine::Text* label = Label.Get()) label->text = I18N::GetString(tab.TopButtonName);
    ::RedPointButton* red = RedPointButton.Get();
    if (!red) return;
    // The selected tab hides its red point and returns before any count is taken; the point comes
    // back through Refresh once another tab is selected and the button is bound again.
    if (selected) {
        Utility::SetActive(red->RedPoint, false);
        return;
    }
    if (const std::optional<int32_t> count = RedCount(tab)) red->Refresh(*count, false);
}

void MissionTab::OnEnable() {
    // The token guards against a second listener, which would make one click count twice.
    if (Button.Get() && !clickToken_) clickToken_ = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void MissionTab::OnDisable() {
    if (clickToken_) Utility::RemoveButtonClickListener(Button, clickToken_);
    // Zero marks the listener as gone, which lets the next OnEnable add it again.
    clickToken_ = 0;
}

void MissionTab::ButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    // The view is held by a reference that may have gone empty, hence the test before the click is
    // passed on.
    if (MissionTabView* view = _view.Get()) view->ButtonClick(_tab);
}

// ---- The screen.

void MissionTabView::SetData(const std::any& param) { ModelView().SetData(WharfViewSettings, param); }

void MissionTabView::CloseMethod() {
    // Setting the index back to -1 makes the model not ready until SetData selects a tab again.
    ModelView().ResetViewIndex();
    AbstractUiViewBase<MissionTabModelView>::CloseMethod();
}

bool MissionTabView::GetIsCurrentSelectView(const MissionTabData& tab) {
    const MissionTabData* selected = ModelView().Selected();
    // Compares whole tabs rather than kinds, because several battle pass tabs share one kind and
    // differ by ViewId.
    return selected && *selected == tab;
}

void MissionTabView::PreparePreLoadResources() {
    for (const MissionTabData& tab : ModelView().MissionTabDataList) {
        // One template serves all tabs with the same path: three battle passes add a single
        // preload, and each still gets a page of its own.
        if (tab.ViewPath.empty() || _pageTemplates.contains(tab.ViewPath)) continue;
        AddPreloadTemplate(tab.ViewPath);
        // Must directly follow AddPreloadTemplate, as back() is taken to be the unit just
        // appended. The map shares that unit, so its Loaded and Resource are seen here once they
        // are set.
        _pageTemplates.emplace(tab.ViewPath, PreloadResourceUnits.back());
    }
}

void MissionTabView::ClearPreloadResources() {
    AbstractUiViewBase<MissionTabModelView>::ClearPreloadResources();
    // Dropped together with the preload units, so that no path still leads to a released one.
    _pageTemplates.clear();
}

// A page template that cannot load counts as done without a template, so the screen still refreshes and only
// its tab has no page.
void MissionTabView::PageTemplateFailed(const std::string& address) {
    const auto found = _pageTemplates.find(address);
    // The failure event is raised for the whole loader, so addresses that belong to other screens
    // are ignored here. A unit already loaded keeps its template.
    if (found == _pageTemplates.end() || found->second->Loaded) return;
    found->second->Resource = nullptr;
    found->second->Loaded = true;
}

void MissionTabView::Refresh() {
    MissionTabModelView& model = ModelView();
    RefreshItemList<MissionTab, MissionTabData>(
        TabButtons, &model.MissionTabDataList, MissionTabButtonTemplate.Get(),
        [this](MissionTab* button, const MissionTabData& tab) { button->SetData(this, tab); }, ButtonParent.Get());
    // Slots are matched to tabs by position, so a new tab count drops the old pages and whatever
    // else sits under the parent, then starts with empty slots.
    if (_pages.size() != model.MissionTabDataList.size()) {
        ReleasePages();
        if (engine::Node* parent = PageParent.Get())
            while (parent->ChildCount() > 0) parent->GetEngine()->Destroy(parent->Child(0));
        _pages.assign(model.MissionTabDataList.size(), engine::NodeRef());
    }
    // Everything is hidden first; the routine below then turns on a single page, which keeps two
    // pages from showing together.
    for (engine::NodeRef& page : _pages)
        if (engine::Node* node = page.Get()) node->SetActive(false);
    StartRoutine(LoadTabNode());
}

engine::Routine MissionTabView::LoadTabNode() {
    co_await engine::NextFrame();
    // Read after the wait, so a selection made during that frame is the one shown.
    const int32_t index = ModelView().ViewIndex;
    if (engine::Node* page = LoadTabView(index)) page->SetActive(true);
}

engine::Node* MissionTabView::LoadTabView(int32_t index) {
    const MissionTabModelView& model = ModelView();
    if (index < 0 || index >= static_cast<int32_t>(model.MissionTabDataList.size()) ||
        static_cast<size_t>(index) >= _pages.size())
        return nullptr;
    // A copy, because the load callback below may run after the model's list has been rebuilt.
    const MissionTabData tab = model.MissionTabDataList[index];
    // A page built earlier is reused but bound again, so it receives its tab's data on every
    // showing.
    if (engine::Node* page = _pages[index].Get()) {
        BindPage(page, tab);
        return page;
    }
    const auto preloaded = _pageTemplates.find(tab.ViewPath);
    if (preloaded != _pageTemplates.end()) {
        const std::shared_ptr<TemplateUnit>& unit = preloaded->second;
        // Covers a template still loading as well as one marked done by PageTemplateFailed; in
        // both cases the tab has no page for now and no second load is started.
        if (!unit->Loaded || !unit->Resource) return nullptr;
        engine::Node* page = PlacePage(index, *unit->Resource);
        if (page) BindPage(page, tab);
        return page;
    }
    // A tab added after the preload (the screen given new data while open) loads its template now.
    AssetBundleManager::LoadAsync<engine::Template>(
        tab.ViewPath,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<MissionTabView>(this), index, tab](const std::string&, const engine::Template* loaded) {
                // The screen may be gone or have fewer tabs by the time the load ends. A filled
                // slot means an earlier load won: selecting the tab twice while it loads starts
                // two loads, and the second must not add another page.
                MissionTabView* view = self.Get();
                if (!view || !loaded || static_cast<size_t>(index) >= view->_pages.size() ||
                    view->_pages[index].Get())
                    return;
                const MissionTabData* current = view->ModelView().Selected();
                engine::Node* page = view->PlacePage(index, *loaded);
                if (!page) return;
                // Shown only while its tab is still the selected one.
                page->SetActive(current && *current == tab);
                view->BindPage(page, tab);
            }),
        this);
    return nullptr;
}

engine::Node* MissionTabView::PlacePage(int32_t index, const engine::Template& pageTemplate) {
    engine::Node* parent = PageParent.Get();
    if (!parent) return nullptr;
    engine::Node* page = ViewHelper::InstantiateTemplate(pageTemplate, nullptr);
    if (!page) return nullptr;
    // Recorded at once, so later calls find this page and ReleasePages can destroy it.
    _pages[index] = page;
    Utility::SetParentAndInitialize(*page, parent, engine::Vector3{});
    // Anchors at opposite corners with zero offsets stretch the page over its whole parent,
    // whatever the parent's size.
    page->Rect().anchorMin = {0, 0};
    page->Rect().anchorMax = {1, 1};
    page->Rect().SetOffsetMin({0, 0});
    page->Rect().SetOffsetMax({0, 0});
    return page;
}

void MissionTabView::BindPage(engine::Node* page, const MissionTabData& tab) {
    // Each kind expects its own component on the page; a template without it is still shown, just
    // without data.
    switch (tab.MissionItemType) {
        case MissionItemType::BattlePassShow:
            if (auto* show = page->GetComponent<BattlePassShowView>())
                show->SetData(tab.ViewId, BattlePassShowPageType::BattlePassMission);
            break;
        case MissionItemType::ActivityTask:
            if (auto* activity = page->GetComponent<ActivityTaskView>()) activity->SetData(tab.ViewId);
            break;
        case MissionItemType::MainTask:
            if (auto* main = page->GetComponent<MainMissionView>()) main->SetData(MissionItemType::MainTask);
            break;
        default:
            break;
    }
}

void MissionTabView::BeforeBaseOnEnable() {
    // This event needs its token removed by hand in BeforeBaseOnDisable, unlike the subscriptions
    // below, which are reset there.
    if (!closeToken_) closeToken_ = RankArenaMissionItemView::CloseMissionEvent.Add([this] { CloseMethod(); });
    passCloseSubscription_ = BattlePassTaskItem::CloseMissionView.Subscribe([this] { CloseMethod(); });
    dailyCloseSubscription_ = BattlePassDailyTaskItem::CloseMissionView.Subscribe([this] { CloseMethod(); });
    // Scoped, so a screen destroyed while enabled leaves no handler behind on the loader's class-wide event.
    failedSubscription_ = AssetBundleManager::LoadFailedEvent.Subscribe(
        [this](const std::string& address) { PageTemplateFailed(address); });
}

void MissionTabView::BeforeBaseOnDisable() {
    if (closeToken_) RankArenaMissionItemView::CloseMissionEvent.Remove(closeToken_);
    passCloseSubscription_.Reset();
    dailyCloseSubscription_.Reset();
    failedSubscription_.Reset();
    closeToken_ = 0;
    // Pages do not outlive a disable; the slots stay, empty, and are filled again from the
    // templates when a tab is next shown.
    ReleasePages();
}

void MissionTabView::ReleasePages() {
    for (engine::NodeRef& page : _pages) {
        if (engine::Node* node = page.Get()) node->GetEngine()->Destroy(node);
        // Clears the slot so that LoadTabView builds a new page instead of reusing one that was
        // just destroyed.
        page = engine::NodeRef();
    }
}

// ---- Registration.

void MissionTab::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes a repeated call harmless, which matters because MissionTabView::RegisterType calls
    // this too.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<MissionTab>(TypeName, engine::PhaseNone);
    engine::AddField(type, "Button", &MissionTab::Button);
    engine::AddField(type, "Label", &MissionTab::Label);
    engine::AddField(type, "RedPointButton", &MissionTab::RedPointButton);
}

void MissionTabView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    using V = MissionTabView;
    auto& type = RegisterScreenType<V>(Name);
    using engine::AddField;
    AddField(type, "WharfViewSettings", &V::WharfViewSettings);
    AddField(type, "PageParent", &V::PageParent);
    AddField(type, "ButtonParent", &V::ButtonParent);
    AddField(type, "MissionTabButtonTemplate", &V::MissionTabButtonTemplate);
    // The button type is registered along with the screen, whose button template uses it.
    MissionTab::RegisterType();
}
