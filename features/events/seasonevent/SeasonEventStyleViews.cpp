/*
 * Draws the season event's hub pages, a standard one and one that lists SP heroes. The standard
 * page uses the same model type and content helpers as the pop-up body, but its buttons open their
 * screens directly instead of raising operation codes for a frame. Its click listeners live from
 * OnEnable to OnDisable and read the model at the press, so they follow the event currently set.
 * The SP-hero page gives its hero count to a list, which then asks for the banners by index.
 */
#include "features/events/seasonevent/SeasonEventStyleViews.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "features/events/seasonevent/SeasonEventPopupContent.h"
#include "features/events/seasonevent/SeasonEventPopupView.h"
#include "features/heroes/sp/SpTrainCraftCostView.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/params/EventViewIps.h"

using PlinthUtils::Utility;

namespace {

void OpenStyleView(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

}  // namespace

// ---- the standard page ----

void SeasonEventStyleView::Refresh() {
    const SeasonEventPopupItemModelView& model = ModelView();
    // The banner has a countdown and label of its own, filled here because the shared helper below
    // is not given these two fields by name.
    season_event_content::CountDown(CountDownBanner, model.LeftTime);
    Utility::SetTextContent(CountDownKeyTextBanner, model.CountDownTimeKeyText);
    season_event_content::ShowContent(*this, model);
}

void SeasonEventStyleView::OpenExchangeShop() {
    OpenStyleView("ContentAExchangeShopView", std::make_shared<ContentExchangeShopPara>(ModelView().ExchangeShopId));
}

// Follows the same rule as the pop-up body: in the pre-end phase the shop opens. Otherwise the
// page only asks for the surrounding event view to close, and does nothing when nobody listens.
void SeasonEventStyleView::EventClick() {
    if (ModelView().Status == EventStatus::InPreEnd)
        OpenExchangeShop();
    else if (!CloseEventViewEvent.Empty())
        CloseEventViewEvent.Invoke();
}

void SeasonEventStyleView::OnEnable() {
    ViewBase<SeasonEventPopupItemModelView>::OnEnable();
    const engine::Ref<SeasonEventStyleView> self(this);
    const auto bind = [this, &self](const engine::Ref<engine::Button>& button,
                                    std::function<void(SeasonEventStyleView&)> act) {
        // The Ref turns a late click on a destroyed page into nothing.
        const EventToken token = Utility::AddButtonClickListener(button, [self, act] {
            if (SeasonEventStyleView* page = self.Get()) act(*page);
        });
        if (token) _clicks.emplace_back(button, token);
    };
    // Keeps only the pointer to the name, so the name must outlive the listener; the string
    // literals passed below do.
    const auto open = [](const char* name) { return [name](SeasonEventStyleView&) { OpenStyleView(name); }; };
    bind(CloseBtn, [](SeasonEventStyleView&) {});
    bind(GotoNoticeBtn, [](SeasonEventStyleView& page) {
        // The frame reads both fields of this parameter; the kind selects the notice template over
        // the event one.
        auto param = std::make_shared<SeasonEventPopupView::ViewParam>();
        param->Id = page.ModelView().Id();
        param->EventEnum = EventEntryEnum::Notice;
        OpenStyleView(SeasonEventPopupView::Name, param);
    });
    bind(GotoExchangeShopBtn, [](SeasonEventStyleView& page) { page.OpenExchangeShop(); });
    bind(GotoEventBtn, [](SeasonEventStyleView& page) { page.EventClick(); });
    bind(GotoSummon, [](SeasonEventStyleView& page) {
        const std::optional<std::string>& summon = page.ModelView().Summon;
        OpenStyleView("SummonShowViewNew", summon ? std::any(*summon) : std::any());
    });
    bind(GotoBiography, open("BookView"));
    bind(GotoQuestButton, open("PveListView"));
    bind(GotoEventDrawButton, [](SeasonEventStyleView& page) {
        OpenStyleView(EventViewIps::ViewName,
                      std::make_shared<EventViewIps>(EventType::EventDraw, page.ModelView().EventDrawId));
    });
    bind(GotoEquipExchangeButton, open("EquipmentExchangeUpView"));
    bind(GotoArenaListViewButton, open("ArenaListView"));
}

void SeasonEventStyleView::OnDisable() {
    for (const auto& [button, token] : _clicks) Utility::RemoveButtonClickListener(button, token);
    // Without this, a later OnDisable would try to remove old tokens again.
    _clicks.clear();
    ViewBase<SeasonEventPopupItemModelView>::OnDisable();
}

void SeasonEventStyleView::ResetStaticFields() { CloseEventViewEvent.Clear(); }

void SeasonEventStyleView::RegisterType() {
    using engine::AddField;
    using T = SeasonEventStyleView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseEndOfFrame);
    season_event_content::AddContentFields<T>(type);
    AddField(type, "CountDownBanner", &T::CountDownBanner);
    AddField(type, "CountDownKeyTextBanner", &T::CountDownKeyTextBanner);
    AddField(type, "GotoArenaListViewButton", &T::GotoArenaListViewButton);
}

// ---- the SP-hero page ----

engine::Node* SeasonEventSpHeroStyleView::GetItemByIndex(engine::LoopListView& list, int32_t index) {
    const std::vector<std::string>& heroes = ModelView().SpHeroList;
    if (index < 0 || index >= static_cast<int32_t>(heroes.size())) return nullptr;
    engine::Node* item = list.NewListViewItem(BannerTemplate);
    if (!item) return nullptr;
    if (SpHeroBannerView* banner = item->GetComponentInChildren<SpHeroBannerView>(true))
        banner->SetData(heroes[static_cast<size_t>(index)]);
    return item;
}

// Passes only the count and a callback; heroes are looked up in the model when a row is asked for,
// so the names are not copied into the list.
void SeasonEventSpHeroStyleView::Refresh() {
    if (engine::LoopListView* list = LoopListView.Get())
        Utility::LoopListRefresh(
            *list, [this](engine::LoopListView& view, int index) { return GetItemByIndex(view, index); },
            static_cast<int32_t>(ModelView().SpHeroList.size()), false);
}

void SeasonEventSpHeroStyleView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<SeasonEventSpHeroStyleView>(TypeName, engine::PhaseEndOfFrame);
    engine::AddField(type, "LoopListView", &SeasonEventSpHeroStyleView::LoopListView);
}
