/*
 * Builds the list of tabs from the template's fixed tabs, the player's data and the design tables,
 * then draws one button per tab and shows the page of the selected one. An opening runs through
 * WharfView::SetData, which rebuilds the model's list, discards the old pages if that list
 * changed, picks an index and has the view redrawn. A tap goes from the tab button to the hub and
 * on to the model, whose index decides which button is current and which page is active. The slot
 * list, the page nodes and the page templates are matched by position, so they have to be rebuilt
 * together.
 */
#include "features/welfare/hub/WharfView.h"

#include <algorithm>

#include "features/shop/fund/FundHudButtons.h"
#include "features/shop/fund/FundView.h"
#include "features/shop/pass/PassView.h"
#include "features/tasks/BattlePassMissionView.h"
#include "features/welfare/battlepass/BattlePassShowView.h"
#include "features/welfare/battlepass/BattlePassView.h"
#include "features/welfare/toad/ToadViews.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ResourceUnit.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"

namespace {

using PlinthUtils::Utility;

// The text becomes part of the button's node name, as in "WharfTab_BattlePass_s1". Null leaves the
// switch and shares the final return with values outside the enum.
const char* KindName(WharfItemType type) {
    switch (type) {
        case WharfItemType::Pass:
            return "Pass";
        case WharfItemType::Fund:
            return "Fund";
        case WharfItemType::Toad:
            return "Toad";
        case WharfItemType::BattlePass:
            return "BattlePass";
        case WharfItemType::Null:
            break;
    }
    return "Null";
}

// The open seasons' tabs, ordered by id as text ("10" before "9"). A season counts once its record is filled,
// from its start to the end of its display, when its design row offers it in this build.
std::vector<WharfViewInfo> BattlePassTabs(UserData& user, int64_t now) {
    std::vector<WharfViewInfo> tabs;
    if (!user.BattlePassDataDic) return tabs;
    const std::string package = Utility::GetPackageName();
    for (const auto& [id, pass] : *user.BattlePassDataDic) {
        // Both bounds are strict: a season from 500 with its display ending at 5000 has a tab from
        // 501 to 4999.
        if (!(pass.StartTime < now && now < pass.ViewEndTime) || !user.AdjustBattlePassPackage(package, id)) continue;
        // A season without a design row gets an empty label here rather than a null access.
        const GdsBattlePass* row = OptionalRecord(GdsManager::IdBattlePassDictionary, id);
        tabs.push_back({WharfItemType::BattlePass, id, row ? row->BpDisplayName : std::string(),
                        WharfModelView::BattlePassOrder, WharfModelView::BattlePassPagePath});
    }
    // Every season tab has the same Order, so this text order is what the stable sort in SetData
    // later keeps among them.
    std::sort(tabs.begin(), tabs.end(),
              [](const WharfViewInfo& a, const WharfViewInfo& b) { return a.ViewId < b.ViewId; });
    return tabs;
}

// The funds shown in tabs that the player can see, in the table's order.
std::vector<WharfViewInfo> FundTabs(UserData& user, int64_t now) {
    std::vector<WharfViewInfo> tabs;
    const auto& table = GdsManager::IdFundDictionary;
    if (!table) return tabs;
    for (const std::string& id : table->Keys()) {
        const GdsFund* fund = OptionalRecord(table, id);
        // An invisible fund is left out altogether, so a jump to its id finds no tab and selects
        // -1.
        if (!fund || !fund->ShowInTab || user.GetFundStatus(now, id) == FundStatus::Invisible) continue;
        tabs.push_back({WharfItemType::Fund, id, fund->DisplayName, fund->Order, fund->StylePath});
    }
    return tabs;
}

}  // namespace

// The quoted names are the keys under which a template's tab settings are stored; renaming one
// here without the templates would lose that value.
void WharfViewInfo::Describe(engine::RecordDescription<WharfViewInfo>& d) {
    d.Field("WharfItemType", &WharfViewInfo::WharfItemType);
    d.Field("ViewId", &WharfViewInfo::ViewId);
    d.Field("TopButtonName", &WharfViewInfo::TopButtonName);
    d.Field("Order", &WharfViewInfo::Order);
    d.Field("ViewPath", &WharfViewInfo::ViewPath);
}

// ---- The model view.

void WharfModelView::SetData(const std::vector<WharfViewInfo>& fixedTabs) {
    // Replaces the former list, so repeated openings do not pile up tabs. The index is left as it
    // was and may point at another tab now, so the caller has to select again. Without player data
    // only the fixed tabs remain.
    WharfViewInfos = fixedTabs;
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance) {
        const int64_t now = UserDataUpdateManager::Time;
        // Holding the package is enough for the tab; its status matters only for the red point.
        if (user->ToadPackage)
            WharfViewInfos.push_back({WharfItemType::Toad, ToadViewId, ToadTabLabel, ToadOrder, ToadPagePath});
        // Funds are added before seasons, so a fund with order 4 stands in front of the season
        // tabs, which have order 4 too.
        for (auto* tabs : {&FundTabs, &BattlePassTabs}) {
            std::vector<WharfViewInfo> more = tabs(*user, now);
            WharfViewInfos.insert(WharfViewInfos.end(), more.begin(), more.end());
        }
    }
    // Has to be stable, since equal orders keep the sequence in which they were added. Fixed tabs
    // p1 (1) and x (9) with seasons "10" and "9" (4 each) give p1, 10, 9, x.
    std::stable_sort(WharfViewInfos.begin(), WharfViewInfos.end(),
                     [](const WharfViewInfo& a, const WharfViewInfo& b) { return a.Order < b.Order; });
}

void WharfModelView::JumpToView(::WharfItemType type, const std::string& viewId) {
    int32_t index = -1;
    if (type == ::WharfItemType::Null) {
        index = WharfViewInfos.empty() ? -1 : 0;
    } else {
        // With duplicates the first match wins, which after the sort is the one with the lowest
        // order.
        const auto it = std::find_if(WharfViewInfos.begin(), WharfViewInfos.end(), [&](const WharfViewInfo& tab) {
            return tab.WharfItemType == type && (viewId.empty() || tab.ViewId == viewId);
        });
        if (it != WharfViewInfos.end()) index = static_cast<int32_t>(it - WharfViewInfos.begin());
    }
    SetViewIndex(index);
}

void WharfModelView::ButtonClick(const WharfViewInfo& tab) {
    // The whole tab is compared, not just its id, so a click from a button whose tab has left the
    // list changes nothing.
    const auto it = std::find(WharfViewInfos.begin(), WharfViewInfos.end(), tab);
    if (it != WharfViewInfos.end()) SetViewIndex(static_cast<int32_t>(it - WharfViewInfos.begin()));
}

void WharfModelView::Deactivate() {
    // Written directly because SetViewIndex would announce the change. From -1, selecting the same
    // tab at the next opening counts as a change again.
    _viewIndex = -1;
    ModelViewBase::Deactivate();
}

// ---- A tab button.

::RedPointButton* WharfTab::RedPoint() {
    // The flag also remembers a failed search, so a button without the component is not searched
    // at every redraw. A component added after the first call is not noticed.
    if (!_redPointSearched) {
        _redPointSearched = true;
        _redPointButton = GetNode()->GetComponent<::RedPointButton>();
    }
    return _redPointButton.Get();
}

void WharfTab::SetData(const WharfViewInfo& tab) {
    // A copy, which ButtonClick hands to the hub later, independent of the model's list.
    _viewInfo = tab;
    ::WharfView* hub = WharfView.Get();
    const bool current = hub && hub->GetIsCurrentSelectView(tab);
    // Tapping the current tab would tell the battle pass pages to forget their season, while the
    // unchanged index would announce nothing that binds it again.
    if (engine::Button* button = Button.Get()) button->interactable = !current;
    GetNode()->SetName(std::string(NodePrefix) + KindName(tab.WharfItemType) + "_" + tab.ViewId);
    // All fund tabs carry one common label; a fund's own display name is not shown here.
    Utility::SetTextContent(ContentText,
                            I18N::GetString(tab.WharfItemType == WharfItemType::Fund ? FundLabel : tab.TopButtonName));
    ::RedPointButton* red = RedPoint();
    if (!red) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The point is cleared rather than left alone, because a button that showed a count a moment
    // ago may just have become the current one.
    if (current || !user) {
        red->Refresh(0, false);
        return;
    }
    const int64_t now = UserDataUpdateManager::Time;
    switch (tab.WharfItemType) {
        case WharfItemType::Toad:
            red->Refresh(
                user->ToadStatus == ToadStatus::OpeningFull && user->ToadPackage && !user->ToadPackage->GetRewardState
                    ? 1
                    : 0,
                false);
            break;
        case WharfItemType::Fund:
            // Rewards of this fund come first, as a number. The plain dot takes no fund id, so one
            // reached, unopened fund lights it on each fund tab that has no count of its own.
            if (const int32_t count = FundHudButton::RewardCount(*user, tab.ViewId, now); count > 0)
                red->Refresh(count, false);
            else
                red->ShowRedPoint(FundHudButton::AnyUnopenedBuyableFundReached(*user, now), false);
            break;
        case WharfItemType::BattlePass:
            // Two free rewards and one finished daily task give 3; with the paid track bought and
            // one paid reward ready, 4.
            red->Refresh(user->GetBattlePassRewardRed(tab.ViewId) + user->GetBattlePassTaskRed(tab.ViewId), false);
            break;
        case WharfItemType::Pass:
        case WharfItemType::Null:
            red->Refresh(0, false);
            break;
    }
}

void WharfTab::ButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    if (::WharfView* hub = WharfView.Get()) hub->ButtonClick(_viewInfo);
}

void WharfTab::OnEnable() {
    // A non-zero token means the listener is in place, so enabling twice does not make one tap
    // count double. OnDisable sets it back to 0 so that the next enabling adds it again.
    if (!_clickToken) _clickToken = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void WharfTab::OnDisable() {
    if (_clickToken) Utility::RemoveButtonClickListener(Button, _clickToken);
    _clickToken = 0;
}

void WharfTab::RegisterType() {
    using V = WharfTab;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call ends here, so the type and its fields are registered once.
    if (registry.Find(V::TypeName)) return;
    auto& type = registry.Register<V>(V::TypeName, engine::PhaseNone);
    engine::AddField(type, "WharfView", &V::WharfView);
    engine::AddField(type, "Button", &V::Button);
    engine::AddField(type, "ContentText", &V::ContentText);
}

// ---- The hub.

void WharfView::SetData(const std::any& param) {
    WharfModelView& model = ModelView();
    model.SetData(WharfViewSettings);
    // Any difference counts, even a label or an order, because the pages are found by position and
    // a shifted list would show the wrong one.
    if (model.WharfViewInfos != _slotTabs) {
        // The nodes are destroyed before their references are overwritten; otherwise the old pages
        // would stay under the content node with nothing here pointing to them.
        for (engine::NodeRef& page : _viewList)
            if (engine::Node* node = page.Get()) node->GetEngine()->Destroy(node);
        _slotTabs = model.WharfViewInfos;
        _viewList.assign(_slotTabs.size(), engine::NodeRef());
        // The next pass loads the new list's page templates.
        _pageResource.clear();
        ClearPreloadResources();
    }
    if (auto ips = UiViewParam::ParamAs<WharfViewIps>(param)) {
        _viewIps = ips;
        model.JumpToView(ips->WharfItemType, ips->ViewId);
    } else if (param.type() == typeid(bool)) {
        // The list may have shrunk since the last close: History 1 with a single tab left opens
        // tab 0, and so does -1 from a close without a tab. Only the parameter's type is looked
        // at, so false acts like true.
        const bool known = History >= 0 && static_cast<size_t>(History) < model.WharfViewInfos.size();
        model.SetViewIndex(known ? History : 0);
    } else {
        _viewIps.reset();
        model.JumpToView(WharfItemType::Null, {});
    }
    // The tab row is drawn also when the index stays as it was; with no tab matched the model view announces
    // nothing, so the tabs are drawn and the pages hidden here.
    if (model.DataReady())
        model.InvokeDataChangeEvent();
    else
        Refresh();
}

void WharfView::PreparePreLoadResources() {
    _pageResource.clear();
    // The unit is read from the back right after it is added, so entry i belongs to tab i, as
    // LoadTabView expects. Seasons share one page path, yet each gets its own entry.
    for (const WharfViewInfo& tab : _slotTabs) {
        AddPreloadTemplate(tab.ViewPath);
        _pageResource.push_back(PreloadResourceUnits.back());
    }
}

bool WharfView::GetIsCurrentSelectView(const WharfViewInfo& tab) {
    const WharfModelView& model = ModelView();
    const int32_t index = model.ViewIndex();
    // With index -1 no tab is current, so all buttons can be pressed and may show their red
    // points.
    return index >= 0 && static_cast<size_t>(index) < model.WharfViewInfos.size() &&
           model.WharfViewInfos[static_cast<size_t>(index)] == tab;
}

void WharfView::Refresh() {
    const WharfModelView& model = ModelView();
    if (engine::Node* parent = TopButtonContent.Get(); parent && WharfTabButtonTemplate.Get())
        RefreshItemList<WharfTab, WharfViewInfo>(
            _topButtonItemList, &model.WharfViewInfos, WharfTabButtonTemplate.Get(),
            [this](WharfTab* item, const WharfViewInfo& tab) {
                // The hub has to be set before SetData, which asks it whether this tab is the
                // current one.
                item->WharfView = this;
                item->SetData(tab);
            },
            parent);
    // All pages are hidden first and at most one is shown again, which also covers index -1.
    // Hidden pages keep their nodes for the next visit.
    for (engine::NodeRef& page : _viewList)
        if (engine::Node* node = page.Get()) node->SetActive(false);
    const int32_t index = model.ViewIndex();
    // The upper bound also covers an empty tab list, for which a boolean opening still sets index
    // 0.
    if (index >= 0 && static_cast<size_t>(index) < _slotTabs.size()) LoadTabView(static_cast<size_t>(index));
}

// The index must lie within the slot list. If no page can be made, the slot stays empty and the
// next redraw tries again.
void WharfView::LoadTabView(size_t index) {
    const WharfViewInfo& tab = _slotTabs[index];
    engine::Node* page = _viewList[index].Get();
    if (!page) {
        const engine::Template* loaded =
            index < _pageResource.size() && _pageResource[index] ? _pageResource[index]->Resource : nullptr;
        engine::Node* parent = ViewContent.Get();
        // A page template that did not load shows no page rather than failing the hub.
        if (!loaded || !parent) return;
        page = ViewHelper::InstantiateTemplate(*loaded, nullptr);
        if (!page) return;
        Utility::SetParentAndInitialize(*page, parent, engine::Vector3{});
        // Anchors at opposite corners with zero offsets stretch the page over the whole content
        // area, whatever its size.
        page->Rect().anchorMin = {0, 0};
        page->Rect().anchorMax = {1, 1};
        page->Rect().SetOffsetMin({0, 0});
        page->Rect().SetOffsetMax({0, 0});
        _viewList[index] = page;
    }
    page->SetActive(true);
    // Bound each time the tab shows.
    switch (tab.WharfItemType) {
        case WharfItemType::Pass:
            if (auto* pass = page->GetComponentInChildren<PassView>(true)) pass->SetData(tab.ViewId);
            break;
        case WharfItemType::Fund:
            if (auto* fund = page->GetComponentInChildren<FundView>(true)) fund->SetData(tab.ViewId);
            break;
        case WharfItemType::Toad:
            if (auto* toad = page->GetComponentInChildren<ToadView>(true)) toad->SetData(std::any(tab.ViewId));
            break;
        case WharfItemType::BattlePass:
            // The kept page needs its season again, because the container forgets it when the hub
            // switches tabs or closes.
            if (auto* show = page->GetComponentInChildren<BattlePassShowView>(true))
                show->SetData(tab.ViewId, BattlePassShowPageType::BattlePassView);
            break;
        case WharfItemType::Null:
            break;
    }
}

void WharfView::ButtonClick(const WharfViewInfo& tab) {
    // Comes before the switch: selecting the tab leads to its page being bound, and a later notice
    // could wipe the season just given to it.
    CloseBattlePassView.Invoke();
    ModelView().ButtonClick(tab);
    StartupHooks::ViewDataLog("2", Name, WharfViewIps(tab.WharfItemType, tab.ViewId).ToViewDataLog(), 0.0);
}

void WharfView::CloseMethod() {
    // Read before closing, since a deactivated model has index -1 and the tab would be lost.
    History = ModelView().ViewIndex();
    CloseBattlePassView.Invoke();
    AbstractUiViewBase<WharfModelView>::CloseMethod();
}

void WharfView::BeforeBaseOnEnable() {
    // The handlers hold a reference that can turn null instead of the bare pointer, so a notice
    // arriving after the hub is gone does nothing.
    const engine::Ref<WharfView> self(this);
    _trackCloseToken = BattlePassView::CloseViewEvent.Add([self] {
        if (WharfView* hub = self.Get()) hub->CloseMethod();
    });
    // A battle pass mission card's go-to button leaves the hub.
    _missionCloseSubscription = BattlePassTaskItem::CloseWharfView.Subscribe([self] {
        if (WharfView* hub = self.Get()) hub->CloseMethod();
    });
    _dailyCloseSubscription = BattlePassDailyTaskItem::CloseMissionView.Subscribe([self] {
        if (WharfView* hub = self.Get()) hub->CloseMethod();
    });
}

// These events are static and outlive the hub. A handler left behind would close a hub that is
// already disabled, and the next enabling would add a second one.
void WharfView::BeforeBaseOnDisable() {
    BattlePassView::CloseViewEvent.Remove(_trackCloseToken);
    _missionCloseSubscription.Reset();
    _dailyCloseSubscription.Reset();
    _trackCloseToken = 0;
}

void WharfView::RegisterType() {
    using V = WharfView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "WharfViewSettings", &V::WharfViewSettings);
    engine::AddField(type, "ViewContent", &V::ViewContent);
    engine::AddField(type, "TopButtonContent", &V::TopButtonContent);
    engine::AddField(type, "WharfTabButtonTemplate", &V::WharfTabButtonTemplate);
    // The tab button's type is registered along with the hub, whose template field refers to it.
    WharfTab::RegisterType();
}
