/*
 * Draws the gem deal shop page, its cards and the deal entry on the HUD. The page asks the player
 * data for the sets to show, loads a card template for each and hands the set to the card, which
 * in turn loads the deal's art and fills its texts once that arrives. A card's buttons open
 * GemDealDetailView, where the purchase is made. Since loads finish later and in no fixed order,
 * the page, the cards and the HUD entry each carry a counter that tells current loads from
 * outdated ones. Showing the page also clears the hold and red point flags that drive the HUD
 * entry and the red point count.
 */
#include "features/shop/gemdeal/GemDealPage.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "features/shop/gemdeal/GemDealCommands.h"
#include "features/shop/gemdeal/GemDealDetailView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/shop/GdsGemDeal.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/MallViewIps.h"
#include "ui/widgets/EffectClip.h"
#include "ui/widgets/I18NText.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/TextColorSetGray.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace gem_deal {

// The clock for the remaining times and the flag commands here, so the page, cards and HUD entry
// measure against the same time.
int64_t Now() { return UserDataUpdateManager::Time; }

// The latest HUD entry rebuild of each container, by its node's instance id.
std::unordered_map<uint64_t, uint64_t>& HudGenerations() {
    // Looking up a new container creates its counter at 0, so its first rebuild is number 1.
    static std::unordered_map<uint64_t, uint64_t> generations;
    return generations;
}

// Null when the tables lack the deal; callers test for it before using the record.
const GdsGemDeal* Deal(const std::string& id) { return OptionalRecord(GdsManager::IdGemDealDictionary, id); }

// Reads only the first resource of the price. A missing price, a missing list and an empty list
// all count as 0, which ArtLoaded shows as free while purchases are left.
int32_t FirstPrice(const GdsGemDeal& deal) {
    if (!deal.Price || !deal.Price->CostResourceList || deal.Price->CostResourceList->empty()) return 0;
    return deal.Price->CostResourceList->front().ResourceNumber;
}

// The node comes from the pool and may have been used elsewhere, so its position and scale are put
// back to neutral. Without a pool nothing is placed and the result is null.
engine::Node* Place(const engine::Template& source, engine::Node* parent) {
    engine::ObjectPool* pool = ViewHelper::Pool();
    engine::Node* node = pool ? pool->Take(source, parent) : nullptr;
    if (!node) return nullptr;
    node->Rect().SetLocalPosition({0, 0, 0});
    node->Rect().localScale = {1, 1, 1};
    return node;
}

}  // namespace gem_deal

// ---- The card -----------------------------------------------------------------------------------------------

void GemDealItem::OnCreate() {
    // Both buttons open the same pop-up; the card itself never sends a purchase.
    Utility::AddButtonClickListener(BuyButton, [this] { DetailButtonClick(); });
    Utility::AddButtonClickListener(DetailButton, [this] { DetailButtonClick(); });
}

void GemDealItem::SetData(const GemDealSet& set, engine::Node* scrollArea) {
    _scrollArea = engine::NodeRef(scrollArea);
    // The card keeps its own copy, because the set may be swapped below and is read again by later
    // clicks and callbacks.
    _set = set;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (user && _set.GemDealId == SoldOutDeal && user->GetGemDealSetCanBuy(_set.GemDealSetId, SoldOutDeal) == 0) {
        // The sold-out deal gives its place to set "600"; without a record of that set the card keeps its own.
        if (const GemDealSet* replacement = user->GemDealSets ? user->GemDealSets->get(SoldOutReplacementSet) : nullptr)
            _set = *replacement;
    }
    // Looked up after the possible swap, so the art, texts, price and time all belong to the set
    // the card ends up with.
    const GdsGemDeal* deal = gem_deal::Deal(_set.GemDealId);
    if (engine::Node* content = ImageContent.Get()) Utility::DestroyAllChildren(*content);
    _seconds = _set.GetGemDealRemain(gem_deal::Now());
    if (!deal) return;
    // A card can be given new data while earlier art is still loading. If the first call is
    // request 1 and the second is request 2, the art of request 1 no longer matches and is
    // ignored.
    const uint64_t request = ++_request;
    AssetBundleManager::LoadAsync<engine::Template>(
        deal->ImageTemplates,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<GemDealItem>(this), request](const std::string&, const engine::Template* art) {
                GemDealItem* card = self.Get();
                if (card && art && card->_request == request) card->ArtLoaded(*art);
            }),
        this);
    // The clip area is set right away and does not wait for the art, as it depends only on the
    // scroll area's rectangle.
    if (::EffectClip* clip = EffectClip.Get())
        if (engine::Node* area = _scrollArea.Get()) clip->Refresh(area->Rect());
}

// Runs when the art has arrived, so the deal and the user are fetched again instead of being
// carried over from SetData. The rest of the card is filled here too, which means that texts,
// buttons and countdown change only together with the art.
void GemDealItem::ArtLoaded(const engine::Template& art) {
    const GdsGemDeal* deal = gem_deal::Deal(_set.GemDealId);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!deal || !user) return;
    const int64_t seconds = _seconds;
    if (engine::Node* content = ImageContent.Get()) gem_deal::Place(art, content);
    if (::UiYield* goods = UiYield.Get()) goods->Init(deal->YieldItemTemplate, false, nullptr, true);
    Utility::SetTextContent(NameText, I18N::GetString(deal->Title));
    const int32_t left = user->GetGemDealSetCanBuy(_set.GemDealSetId, _set.GemDealId);
    SetGray(left == 0);
    // The node name carries the deal id, so a deal "7" has a button named "BuyBtn7".
    if (engine::Button* buy = BuyButton.Get()) buy->GetNode()->SetName("BuyBtn" + _set.GemDealId);
    SetButtons(left > 0);
    const int32_t price = gem_deal::FirstPrice(*deal);
    // Sold out is tested before free. With none left, even a deal costing 0 reads as sold out;
    // with 2 left it reads as free at price 0 and as "300" at price 300.
    Utility::SetTextContent(PriceText, left < 1     ? I18N::GetString("gemdeal_sold_out")
                                       : price == 0 ? I18N::GetString("ui_free")
                                                    : std::to_string(price));
    Utility::SetTextContent(StockText, std::to_string(left));
    Utility::SetTextContent(GuarateeText, I18N::GetString(deal->GuaranteeInfo, {deal->GetAtLeastNumber()}));
    // Has to follow SetGray and SetButtons above, because it overrides them: a deal with 2
    // purchases left but 0 seconds to go must still end up gray and locked.
    if (seconds < 1) TimeOver();
    if (::ShowTimeText* countdown = ShowTimeText.Get())
        countdown->SetTime(
            seconds, true,
            [self = engine::Ref<GemDealItem>(this)] {
                if (GemDealItem* card = self.Get()) card->TimeOver();
            },
            false);
}

void GemDealItem::SetButtons(bool on) {
    Utility::SetInteractable(BuyButton, on);
    Utility::SetInteractable(DetailButton, on);
}

// The remaining time is worked out anew at the click, so the pop-up's countdown starts from the
// current time and not from the value stored when the card was filled.
void GemDealItem::DetailButtonClick() {
    auto param = std::make_shared<GemDealDetailIpsViewParam>();
    param->GemDealSetId = _set.GemDealSetId;
    param->GemDealId = _set.GemDealId;
    param->RemainTime = _set.GetGemDealRemain(gem_deal::Now());
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(GemDealDetailView::Name, std::shared_ptr<UiViewParam>(std::move(param)));
}

// Locks and grays the card but leaves its price and stock texts as they are.
void GemDealItem::TimeOver() {
    SetButtons(false);
    SetGray(true);
}

void GemDealItem::SetGray(bool gray) {
    // The effect is reserved for the replacement set: a card of any other set keeps it off, and
    // the replacement set's card loses it when gray.
    if (::EffectClip* clip = EffectClip.Get())
        clip->GetNode()->SetActive(_set.GemDealSetId == SoldOutReplacementSet && !gray);
    const ::UiYield* goods = UiYield.Get();
    ShopCardList::SetGray(*GetNode(), goods ? goods->GetNode() : nullptr, gray);
}

// Reads the remaining count from the player data, so the purchase must be recorded there first.
// BuyGemDealCommand does this at the start of its reply handling, before it raises its success
// event. With 3 left before the purchase, the stock text becomes "2" and the buttons stay on; the
// art is not loaded again.
void GemDealItem::BuySuccess() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsGemDeal* deal = gem_deal::Deal(_set.GemDealId);
    if (!user || !deal) return;
    const int32_t left = user->GetGemDealSetCanBuy(_set.GemDealSetId, _set.GemDealId);
    SetButtons(left > 0);
    if (left == 0) SetGray(true);
    Utility::SetTextContent(StockText, std::to_string(left));
    Utility::SetTextContent(
        PriceText, left < 1 ? I18N::GetString("gemdeal_sold_out") : std::to_string(gem_deal::FirstPrice(*deal)));
}

void GemDealItem::RegisterType() {
    using V = GemDealItem;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the type and returns, so the fields are not added twice.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(ImageContent);
    PL_FIELD(UiYield);
    PL_FIELD(ShowTimeText);
    PL_FIELD(PriceText);
    PL_FIELD(NameText);
    PL_FIELD(StockText);
    PL_FIELD(BuyButton);
    PL_FIELD(DetailButton);
    PL_FIELD(GuarateeText);
    PL_FIELD(EffectClip);
#undef PL_FIELD
}

// ---- The HUD entry ------------------------------------------------------------------------------------------

void GemDealHudEntry::OnEnable() {
    // The token guards against a second listener, which would make one click run ButtonClick
    // twice.
    if (!_clickToken) _clickToken = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void GemDealHudEntry::OnDisable() {
    // The handler is removed with its token, and the 0 lets OnEnable add it again.
    if (_clickToken) Utility::RemoveButtonClickListener(Button, _clickToken);
    _clickToken = 0;
}

void GemDealHudEntry::SetData(const std::string& gemDealId, int64_t seconds) {
    if (::I18NText* title = I18NText.Get()) {
        const GdsGemDeal* deal = gem_deal::Deal(gemDealId);
        title->Key = deal ? deal->Title : std::string();
        title->Refresh();
    }
    if (::ShowTimeText* countdown = ShowTimeText.Get())
        countdown->SetTime(
            seconds, true,
            [self = engine::Ref<GemDealHudEntry>(this)] {
                if (GemDealHudEntry* entry = self.Get()) entry->TimeOver();
            },
            false);
}

// Hides the container as well as removing the entry, so GemDealHudEntryShow has to activate the
// container when it places a new one. The parent is read first, while the node is still in the
// tree.
void GemDealHudEntry::TimeOver() {
    if (engine::Node* container = GetNode()->Parent()) container->SetActive(false);
    GetEngine()->Destroy(GetNode());
}

// A click uses up the entry: after opening the store page it goes the same way as one whose time
// ran out.
void GemDealHudEntry::ButtonClick() {
    ViewHelper::ShowStorePage(MallPage::GemDeal);
    TimeOver();
}

void GemDealHudEntry::RegisterType() {
    using V = GemDealHudEntry;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "Button", &V::Button);
    engine::AddField(type, "ShowTimeText", &V::ShowTimeText);
    engine::AddField(type, "I18NText", &V::I18NText);
}

// ---- The page -----------------------------------------------------------------------------------------------

std::vector<GemDealSet> GemDealPage::CheckGemDealSet() {
    // Without a user the list is empty, so the callers need no separate case for it.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->GetGemDealSetShow(gem_deal::Now()) : std::vector<GemDealSet>{};
}

// Begin comes before the empty check, so a new generation of cards starts even when there is no
// set left to show.
void GemDealPage::RefreshView() {
    const uint64_t generation = _cards.Begin();
    const std::vector<GemDealSet> sets = CheckGemDealSet();
    if (sets.empty()) return;
    for (size_t i = 0; i < sets.size(); ++i) {
        const GdsGemDeal* deal = gem_deal::Deal(sets[i].GemDealId);
        // The callback runs after this method has returned, so it carries its own copy of the set.
        // It also carries the position and the total, because cards may arrive in a different
        // order from the list.
        AssetBundleManager::LoadAsync<engine::Template>(
            deal ? deal->BackgroundTemplates : std::string(),
            AssetBundleManager::LoadComplete<engine::Template>(
                [self = engine::Ref<GemDealPage>(this), generation, i, total = sets.size(), set = sets[i]](
                    const std::string&, const engine::Template* card) {
                    GemDealPage* page = self.Get();
                    if (page && card) page->CardLoaded(generation, i, total, set, *card);
                }),
            this);
    }
    // Reached only when at least one set is shown; viewing the page is what clears the flags.
    GemDealPushCommand();
}

// Take may give no node for this generation, and the card is then dropped. Otherwise the data is
// set before Arrived is told the card's position, the total and the Content node.
void GemDealPage::CardLoaded(uint64_t generation, size_t position, size_t total, const GemDealSet& set,
                             const engine::Template& card) {
    engine::Node* node = _cards.Take(generation, card, GetNode());
    if (!node) return;
    if (GemDealItem* item = node->GetComponent<GemDealItem>()) item->SetData(set, ScrollView.Get());
    _cards.Arrived(position, total, node, Content.Get());
}

void GemDealPage::GemDealPushCommand() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // Each flag has its own map, since a set can have one without the other. If set A has both
    // flags and set B only the red point, hold contains A and hint contains A and B.
    Dict<std::string> hold, hint;
    for (const GemDealSet& set : CheckGemDealSet()) {
        if (user->GetGemDealPushState(set.GemDealSetId)) hold.insert_or_assign(set.GemDealSetId, set.GemDealId);
        if (user->GetGemDealRedPoint(set.GemDealSetId)) hint.insert_or_assign(set.GemDealSetId, set.GemDealId);
    }
    // One command covers all sets of a flag, and an empty map sends nothing, so refreshing the
    // page again after the flags are cleared causes no further requests.
    if (!hold.empty()) std::make_shared<SetGemDealHoldCommand>(gem_deal::Now(), user, std::move(hold))->Execute();
    if (!hint.empty()) std::make_shared<GemDealRedPointCommand>(gem_deal::Now(), user, std::move(hint))->Execute();
}

// Puts at most one entry into the container, for the first shown set whose push state is on. If
// that set's deal is unknown or has no entry template, the method ends there and later sets are
// not tried.
void GemDealPage::GemDealHudEntryShow(engine::Node* container) {
    if (!container) return;
    // Clearing comes before the remaining checks, so an old entry disappears even when no set
    // qualifies for a new one.
    Utility::DestroyAllChildren(*container);
    // Only the latest rebuild of a container places its entry; an earlier load arriving later is dropped.
    const uint64_t generation = ++gem_deal::HudGenerations()[container->Id()];
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    for (const GemDealSet& set : CheckGemDealSet()) {
        if (!user->GetGemDealPushState(set.GemDealSetId)) continue;
        const GdsGemDeal* deal = gem_deal::Deal(set.GemDealId);
        if (!deal || deal->HudEntryTemplates.empty()) return;
        const int64_t seconds = set.GetGemDealRemain(gem_deal::Now());
        AssetBundleManager::LoadAsync<engine::Template>(
            deal->HudEntryTemplates,
            AssetBundleManager::LoadComplete<engine::Template>(
                [holder = engine::NodeRef(container), dealId = set.GemDealId, seconds, generation](
                    const std::string&, const engine::Template* entry) {
                    engine::Node* parent = holder.Get();
                    engine::Engine* engine = engine::Engine::Current();
                    // The container may be gone by the time the template arrives, or may have been
                    // rebuilt since. If this load belongs to rebuild 1 and the counter now stands
                    // at 2, the entry is dropped and the container keeps only the newer one.
                    if (!parent || !entry || !engine || gem_deal::HudGenerations()[parent->Id()] != generation) return;
                    // An entry that ran out hid the container; the new one shows it again.
                    parent->SetActive(true);
                    engine::Node* node = engine->Instantiate(*entry, parent, GemDealHudEntry::TypeName);
                    node->Rect().SetLocalPosition({0, 0, 0});
                    node->Rect().localScale = {1, 1, 1};
                    if (GemDealHudEntry* view = node->GetComponent<GemDealHudEntry>()) view->SetData(dealId, seconds);
                }),
            container);
        // Ends the loop after the first qualifying set, even though its load is still under way.
        return;
    }
}

// Counts sets, not purchases: three shown sets of which two have a red point give 2. Sets that are
// not currently shown do not count, and without a user the result is 0.
int32_t GemDealPage::GemDealRedPointNumber() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return 0;
    int32_t count = 0;
    for (const GemDealSet& set : CheckGemDealSet())
        if (user->GetGemDealRedPoint(set.GemDealSetId)) ++count;
    return count;
}

// Registers the page alone; the card and the HUD entry have their own RegisterType, and CardLoaded
// finds the card by its component type.
void GemDealPage::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<GemDealPage>(TypeName, engine::PhaseNone);
    engine::AddField(type, "Content", &GemDealPage::Content);
    engine::AddField(type, "ScrollView", &GemDealPage::ScrollView);
}
