/*
 * Shows an exchange shop, with an optional linked shop on a second tab. SetData and SelectPage
 * clear _fetched and set the model's id; the Refresh that follows calls GetShopItem to send the
 * fetch command, and the reply reaches RefreshItem through a static event and becomes sorted slots
 * and pooled cards. A paid refresh goes from RefreshTaskButtonClick through a dialogue to
 * RefreshTaskCommand, which sends the same command with a price. The countdown closes the page or
 * fetches the next cycle. The time of the next change is kept in the settings per player and shop,
 * and the tabs' red points are judged by it.
 */
#include "features/shop/exchange/ExchangeShopView.h"

#include <algorithm>
#include <utility>

#include "base/NumberParse.h"
#include "features/shop/exchange/ExchangeShopCommands.h"
#include "features/shop/exchange/ExchangeShopItemView.h"
#include "features/shop/exchange/ExchangeShopWidgets.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/shop/GdsExchangeShop.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "platform/engine/pool/ObjectPool.h"
#include "player/UserData.h"
#include "player/records/OfferRecords.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/EventViewIps.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace exchange_page {

int64_t Now() { return UserDataUpdateManager::Time; }

const GdsExchangeShop* Shop(const std::string& id) {
    return id.empty() ? nullptr : OptionalRecord(GdsManager::IdExchangeShopItemDictionary, id);
}

// The gems a paid refresh costs: the number of the price's first resource entry.
int32_t GemNumber(const Cost& price) {
    if (!price.CostResourceList || price.CostResourceList->empty()) return 0;
    return price.CostResourceList->front().ResourceNumber;
}

// One command serves both kinds of fetch: bySelf false without a price for the plain one, true
// with the price for one the player pays for. The goods come back through an event, not as a
// result.
void Fetch(const std::string& shopId, bool bySelf, std::shared_ptr<Cost> price) {
    std::make_shared<ExchangeShopRefreshCommand>(Now(), UserDataUpdateManager::UserDataInstance, shopId, bySelf,
                                                 std::move(price))
        ->Execute();
}

}  // namespace exchange_page

// Returns 0 for a time never stored, for text that is no number and when there are no settings.
// The key is built exactly as in SetNextRefreshTime; changing one side alone would lose the stored
// times.
int64_t ExchangeShopView::StoredNextRefreshTime(const std::string& playerId, const std::string& shopId) {
    const engine::Settings* settings = engine::Engine::CurrentSettings();
    if (!settings) return 0;
    return base::TryParseInt64(settings->GetString(std::string(NextRefreshKey) + playerId + shopId, "0")).value_or(0);
}

void ExchangeShopView::SetData(const std::any& shopId) {
    // The pointer form of any_cast gives null instead of throwing, so an argument of another type
    // leaves the page as it is.
    const std::string* id = std::any_cast<std::string>(&shopId);
    if (!id) return;
    _tabs = {*id};
    if (const GdsExchangeShop* shop = exchange_page::Shop(*id)) {
        const std::string linked = shop->GetConnectExchangeShopId(exchange_page::Now());
        // Without tab buttons a linked shop could not be reached, so it is not listed. The shop
        // given is tab 0 and the linked one tab 1, matched with the buttons and red points by
        // index.
        if (!linked.empty() && !TabSelectButton.empty()) {
            MarkSelected(0);
            _tabs.push_back(linked);
        }
    }
    // Cleared before SetId, since the change that SetId announces leads to Refresh, which fetches
    // only while this is false.
    _fetched = false;
    ModelView().SetId(*id);
}

std::vector<ExchangeShopItemView*> ExchangeShopView::Cards() const {
    std::vector<ExchangeShopItemView*> cards;
    for (const auto& card : _cards)
        if (card.Get()) cards.push_back(card.Get());
    return cards;
}

void ExchangeShopView::OnCreate() {
    ViewBase::OnCreate();
    _createDayStart = Foundation::Utility::GetZeroOnThatDay(exchange_page::Now());
}

void ExchangeShopView::PreparePreLoadResources() {
    const std::string& path = ModelView().ExchangeShopItemPath;
    if (path.empty()) return;
    // The unit is kept while the path stays the same and replaced only when the shop uses another
    // card.
    if (!_cardTemplate || _cardTemplate->ResourcePath != path)
        _cardTemplate = std::make_shared<TemplateUnit>(path, this, AssetBundleManager::UnloadEnum::WithDelegator);
    PreloadResourceUnits.push_back(_cardTemplate);
}

void ExchangeShopView::OnEnable() {
    ViewBase::OnEnable();
    using V = ViewRespondListener;
    if (!_successToken)
        _successToken =
            V::ExchangeShopEventSuccess.Add([this](const nlohmann::ordered_json& map) { ExchangeSuccess(map); });
    if (!_refreshSuccessToken)
        _refreshSuccessToken = V::ExchangeShopRefreshEventSuccess.Add(
            [this](const std::shared_ptr<ExchangeShopData>& record) { RefreshItem(record); });
    if (!_refreshFailToken)
        _refreshFailToken =
            V::ExchangeShopRefreshEventFail.Add([this](const std::string& text) { ExchangeFail(text); });
    if (!_closeToken) _closeToken = Utility::AddButtonClickListener(CloseButton, [this] { CloseBtnClick(); });
    if (!_scheduleToken)
        _scheduleToken = Utility::AddButtonClickListener(ScheduleTaskButton, [this] { GotoScheduleTask(); });
    if (!_refreshToken)
        _refreshToken = Utility::AddButtonClickListener(RefreshTaskButton, [this] { RefreshTaskButtonClick(); });
    if (::FloatTarget* target = RefreshTimes.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { RefreshTimesDetail(a, x, y); };
    _tabTokens.clear();
    // Tokens are stored in the order of the buttons, which OnDisable relies on to pair them again.
    // i is captured by value, as each listener must keep its own tab.
    for (size_t i = 0; i < TabSelectButton.size(); ++i)
        _tabTokens.push_back(Utility::AddButtonClickListener(TabSelectButton[i], [this, i] { SelectPage(i); }));
}

void ExchangeShopView::OnDisable() {
    using V = ViewRespondListener;
    if (_successToken) V::ExchangeShopEventSuccess.Remove(_successToken);
    if (_refreshSuccessToken) V::ExchangeShopRefreshEventSuccess.Remove(_refreshSuccessToken);
    if (_refreshFailToken) V::ExchangeShopRefreshEventFail.Remove(_refreshFailToken);
    if (_closeToken) Utility::RemoveButtonClickListener(CloseButton, _closeToken);
    if (_scheduleToken) Utility::RemoveButtonClickListener(ScheduleTaskButton, _scheduleToken);
    if (_refreshToken) Utility::RemoveButtonClickListener(RefreshTaskButton, _refreshToken);
    _successToken = _refreshSuccessToken = _refreshFailToken = _closeToken = _scheduleToken = _refreshToken = 0;
    if (::FloatTarget* target = RefreshTimes.Get()) target->ClickDownEvent = nullptr;
    for (size_t i = 0; i < _tabTokens.size() && i < TabSelectButton.size(); ++i)
        Utility::RemoveButtonClickListener(TabSelectButton[i], _tabTokens[i]);
    _tabTokens.clear();
    // Stores the time while the model still holds the shop, so that red points shown later have a
    // value to compare.
    SetNextRefreshTime();
    ViewBase::OnDisable();
}

void ExchangeShopView::OnUpdate() {
    // The server day changed while the page is open: the goods are fetched once.
    if (_dayChanged || !ModelView().DataReady()) return;
    if (exchange_page::Now() <= _createDayStart + Foundation::Utility::SecondsPerDay) return;
    _dayChanged = true;
    // Sent without GetShopItem, so the present cards stay visible until RefreshItem replaces them.
    exchange_page::Fetch(ModelView().Id(), false, nullptr);
}

void ExchangeShopView::Refresh() {
    ExchangeShopModelView& model = ModelView();
    // 1. The goods, once after SetData, a tab switch or a refresh.
    if (!_fetched) {
        // Set before the fetch, so that another Refresh while the reply is awaited does not clear
        // the cards and send the command again.
        _fetched = true;
        GetShopItem();
    }
    // 2.-4. Event button, name and currencies.
    if (ScheduleTaskButton.Get())
        Utility::SetNodeShow(engine::NodeRef(ScheduleTaskButton->GetNode()), !model.ScheduleTaskId.empty());
    Utility::SetTextContent(ExchangeShopDisplayName, model.ExchangeShopDisplayName);
    RefreshItemList<::OwnShowItemView, std::pair<std::string, int32_t>>(
        _ownItems, &model.UseItemIconNumList, OwnShowItemView.Get(), &::OwnShowItemView::ProcessItemCard,
        OwnShowItemContent.Get());
    // 5. The countdown.
    RefreshTime();
    // 6.-7. The refresh controls.
    if (RefreshTaskButton.Get())
        Utility::SetNodeShow(engine::NodeRef(RefreshTaskButton->GetNode()), model.ManualRefresh);
    Utility::SetNodeShow(CountDownContent, model.ShowRefreshTime);
    Utility::SetNodeShow(AdInfoContent, model.ShowAdInfo);
    SetRefreshText();
}

// The former goods vanish at once and WaitNode fills the gap; RefreshItem hides it when the reply
// arrives.
void ExchangeShopView::GetShopItem() {
    ClearCards();
    exchange_page::Fetch(ModelView().Id(), false, nullptr);
    Utility::SetNodeShow(WaitNode, true);
}

// Mirrors the two ways in which RefreshItem obtains a card: with a pool the nodes are returned for
// reuse, without one they are destroyed. Both lists are emptied together, so that no slot is left
// without its card.
void ExchangeShopView::ClearCards() {
    engine::ObjectPool* pool = ViewHelper::Pool();
    for (const auto& card : _cards)
        if (ExchangeShopItemView* view = card.Get()) {
            if (pool)
                pool->Return(view->GetNode());
            else
                GetEngine()->Destroy(view->GetNode());
        }
    _cards.clear();
    _slots.clear();
}

void ExchangeShopView::RefreshTime() {
    ::ShowTimeText* countdown = ShowTimeText.Get();
    if (!countdown) return;
    const ExchangeShopModelView& model = ModelView();
    const int64_t now = exchange_page::Now();
    // A refreshing shop whose cycle is below a second counts down to its window's end like a time-limited one;
    // reaching it closes the page through ReachDurationTime.
    const std::optional<int64_t> next = model.NextChangeTime(now);
    if (!next) {
        countdown->SetTime(0, false, nullptr, false);
        return;
    }
    const engine::Ref<ExchangeShopView> self(this);
    const bool limited = model.IsLimit;
    // SetTime gets the seconds left, not the moment: a change at 1900 seen at 1750 gives 150.
    countdown->SetTime(
        *next - now, true,
        [self, limited] {
            ExchangeShopView* page = self.Get();
            if (!page) return;
            if (limited)
                page->CloseBtnClick();
            else
                page->ReachDurationTime();
        },
        false);
}

// Runs at the end of a cycle. Outside the window the page closes; inside it the goods are fetched
// and the countdown starts again. At the exact end of a cycle NextChangeTime already gives the end
// of the next one, so the new countdown lasts a full cycle and not 0 seconds.
void ExchangeShopView::ReachDurationTime() {
    const ExchangeShopModelView& model = ModelView();
    const int64_t now = exchange_page::Now();
    if (now >= model.EndTime || model.StartTime >= now) {
        CloseBtnClick();
        return;
    }
    GetShopItem();
    RefreshTime();
}

// Handles the replies to plain and paid fetches alike. A record without an Order gives a page
// without cards but still updates the number of refreshes, the stored time and the red points.
void ExchangeShopView::RefreshItem(const std::shared_ptr<ExchangeShopData>& record) {
    if (!record) return;
    ExchangeShopModelView& model = ModelView();
    // 1.-2. The slots in slot order.
    ClearCards();
    if (record->Order)
        for (const auto& [index, item] : *record->Order) _slots.push_back({model.Id(), index, item});
    // The place on the page follows the slot index, whatever order the record lists the slots in;
    // equal indexes keep the record's order.
    std::ranges::stable_sort(_slots, {}, &ExchangeShopSlot::Index);
    // 3. One card per slot from the preloaded template, through the pool.
    const engine::Template* card = _cardTemplate && _cardTemplate->Loaded ? _cardTemplate->Resource : nullptr;
    engine::Node* content = ItemContent.Get();
    if (card && content) {
        engine::ObjectPool* pool = ViewHelper::Pool();
        RefreshItemList<ExchangeShopItemView, ExchangeShopSlot>(
            _cards, &_slots, nullptr, &ExchangeShopItemView::ProcessItemCard, content,
            [pool, card, content, this]() -> ExchangeShopItemView* {
                // A node without the card component gives null, which ProcessItemCard accepts.
                engine::Node* node = pool ? pool->Take(*card, content) : GetEngine()->Instantiate(*card, content);
                return node ? node->GetComponent<ExchangeShopItemView>() : nullptr;
            });
    } else if (!_slots.empty()) {
        engine::Log::Error("ExchangeShopView: the goods card template of " + model.Id() + " is not loaded");
    }
    // 4.-5.
    Utility::SetNodeShow(WaitNode, false);
    // This gives no notice, so the text about the refreshes left has to be renewed by the call at
    // the end.
    model.SetRefreshTimes(record->RefreshTimes);
    // Must come before SetRedPoint, which reads the stored time back; the other way round the
    // points would be judged by the former time.
    SetNextRefreshTime();
    SetRedPoint();
    SetRefreshText();
}

// Stores the moment itself, not the seconds left, so it keeps its meaning while the page is
// closed. When there is no next change, the time stored before stays. A model without an id is
// refused, as the key would name no shop.
void ExchangeShopView::SetNextRefreshTime() {
    const ExchangeShopModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    engine::Settings* settings = engine::Engine::CurrentSettings();
    if (!user || !settings || !model.DataReady()) return;
    const std::optional<int64_t> next = model.NextChangeTime(exchange_page::Now());
    if (!next) return;
    settings->SetString(std::string(NextRefreshKey) + user->Id + model.Id(), std::to_string(*next));
    settings->Save();
}

void ExchangeShopView::SetRedPoint() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    for (size_t i = 0; i < _tabs.size() && i < RedPointTip.size(); ++i)
        if (RedPointTip[i].Get())
            Utility::SetNodeShow(
                RedPointTip[i],
                UserData::GetExchangeShopRedNum(exchange_page::Now(), StoredNextRefreshTime(user->Id, _tabs[i])) > 0);
}

void ExchangeShopView::SelectPage(size_t tab) {
    // A tab button beyond the shops listed selects nothing.
    if (tab >= _tabs.size()) return;
    // Before SetId, because the key and the time both come from the model, which must still hold
    // the shop being left.
    SetNextRefreshTime();
    _fetched = false;
    ModelView().SetId(_tabs[tab]);
    if (tab < RedPointTip.size()) Utility::SetNodeShow(RedPointTip[tab], false);
    MarkSelected(tab);
}

void ExchangeShopView::MarkSelected(size_t tab) {
    for (size_t i = 0; i < TabSelectButton.size(); ++i) {
        engine::Button* button = TabSelectButton[i].Get();
        if (!button) continue;
        if (auto* image = button->GetNode()->GetComponent<engine::Image>())
            image->color = i == tab ? SelectColor : NormalColor;
    }
}

// With a limit of 5 and 2 refreshes used the text gets 3. Without a daily limit an empty text is
// written, which also clears what the former tab showed.
void ExchangeShopView::SetRefreshText() {
    const std::optional<int32_t> left = ModelView().RefreshesLeft();
    Utility::SetTextContent(RefreshTextTip,
                            left ? I18N::GetString("how_much_refresh_left_today", {*left}) : std::string());
}

void ExchangeShopView::RefreshTimesDetail(FloatViewAlignmentType alignment, float dx, float dy) {
    const ExchangeShopModelView& model = ModelView();
    const std::optional<int32_t> left = model.RefreshesLeft();
    const std::string text = left ? I18N::GetString(model.DescInfo, {*left}) : I18N::GetString(model.DescInfo);
    const engine::NodeRef at(RefreshTimes.Get() ? RefreshTimes->GetNode() : GetNode());
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [at, text, alignment, dx, dy](FloatView* view) {
        view->NormalSetData(at.Get(), std::string(), text, alignment, dx, dy);
    });
}

void ExchangeShopView::RefreshTaskButtonClick() {
    const ExchangeShopModelView& model = ModelView();
    // A ManualRefreshTimes of 0 means no limit, so only a positive one can refuse: with 3 allowed,
    // the third recorded refresh ends them for the day.
    if (model.ManualRefreshTimes > 0 && model.RefreshTimes() >= model.ManualRefreshTimes) {
        ViewHelper::ShowCommonDialogue(I18N::GetString("error_popup_title"), I18N::GetString("cannot_refresh_today"),
                                       I18N::GetString("ui_confirm"), std::nullopt, false);
        return;
    }
    const GdsExchangeShop* shop = exchange_page::Shop(model.Id());
    // The price depends on how many refreshes were already made, so it is looked up anew for each
    // one.
    const std::shared_ptr<Cost> price = shop ? shop->GetRefreshCost(model.RefreshTimes()) : nullptr;
    if (!price) {
        // A paid refresh needs a price of the day; a shop without any offers nothing to buy.
        engine::Log::Warning("ExchangeShopView: " + model.Id() + " offers a paid refresh but has no refresh price");
        return;
    }
    _fetched = false;
    const engine::Ref<ExchangeShopView> self(this);
    ViewHelper::ShowBuildingConfirmCostGemView(UseView::ExchangeShop, std::string(), WantedType::None,
                                               exchange_page::GemNumber(*price),
                                               [self](const std::any&) {
                                                   if (ExchangeShopView* page = self.Get()) page->RefreshTaskCommand();
                                               },
                                               {});
}

// Looks the price up again instead of taking it from the dialogue, so the number of refreshes at
// the moment of the answer decides. The command gets the whole price, while the check here uses
// only its gems.
void ExchangeShopView::RefreshTaskCommand() {
    _fetched = false;
    const ExchangeShopModelView& model = ModelView();
    const GdsExchangeShop* shop = exchange_page::Shop(model.Id());
    const std::shared_ptr<Cost> price = shop ? shop->GetRefreshCost(model.RefreshTimes()) : nullptr;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!price || !user) return;
    const int64_t gems = user->ChannelGem ? user->ChannelGem->Gem() : 0;
    const int32_t needed = exchange_page::GemNumber(*price);
    if (gems < needed) {
        // The view gets the shortfall: a price of 50 with 30 held gives 20.
        ViewHelper::ShowGemNotEnoughResourceView(needed - gems);
        return;
    }
    exchange_page::Fetch(model.Id(), true, price);
}

void ExchangeShopView::CloseBtnClick() { CloseEvent.Invoke(); }

void ExchangeShopView::GotoScheduleTask() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(EventViewIps::ViewName, std::shared_ptr<UiViewParam>(std::make_shared<EventViewIps>(
                                                    EventType::ScheduledTask, ModelView().ScheduleTaskId)));
}

// The cards handle the goods; the page recomputes because it shows the currencies held, which an
// exchange changes. While _fetched is set this sends no new fetch.
void ExchangeShopView::ExchangeSuccess(const nlohmann::ordered_json&) { ModelView().InvokeDataChangeEvent(); }

// In spite of its name it is attached to the event of a failed refresh. Answering the dialogue
// closes the page, and the Ref covers a page already gone by then.
void ExchangeShopView::ExchangeFail(const std::string& text) {
    const engine::Ref<ExchangeShopView> self(this);
    ViewHelper::ShowCommonDialogue(I18N::GetString("error_popup_title"), text, I18N::GetString("ui_claim"),
                                   std::nullopt, false, [self] {
                                       if (ExchangeShopView* page = self.Get()) page->CloseBtnClick();
                                   });
}

// TabSelectButton and RedPointTip are lists matched with _tabs by index, so their entries must be
// in the same order: the shop opened first, the linked one second.
void ExchangeShopView::RegisterType() {
    using engine::AddField;
    using V = ExchangeShopView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(TypeName);
    AddField(type, "ExchangeShopDisplayName", &V::ExchangeShopDisplayName);
    AddField(type, "ItemContent", &V::ItemContent);
    AddField(type, "WaitNode", &V::WaitNode);
    AddField(type, "ShowTimeText", &V::ShowTimeText);
    AddField(type, "CloseButton", &V::CloseButton);
    AddField(type, "OwnShowItemView", &V::OwnShowItemView);
    AddField(type, "OwnShowItemContent", &V::OwnShowItemContent);
    AddField(type, "ScheduleTaskButton", &V::ScheduleTaskButton);
    AddField(type, "RefreshTaskButton", &V::RefreshTaskButton);
    AddField(type, "TabSelectButton", &V::TabSelectButton);
    AddField(type, "RedPointTip", &V::RedPointTip);
    AddField(type, "RefreshTextTip", &V::RefreshTextTip);
    AddField(type, "CountDownContent", &V::CountDownContent);
    AddField(type, "AdInfoContent", &V::AdInfoContent);
    AddField(type, "RefreshTimes", &V::RefreshTimes);
    AddField(type, "NormalColor", &V::NormalColor);
    AddField(type, "SelectColor", &V::SelectColor);
}
