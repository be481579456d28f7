/*
 * Draws the toad tab, its level cards, the record pop-up and the HUD button from the player state
 * and the GdsToad design. ToadView fills its list with ToadUnLockItem and ToadLockItem cards and
 * redraws when ToadRefreshAction fires; a reachable card's clicks lead to a claim command or a
 * purchase. Cards are addressed by a zero-based index into ToadPacks, while ToadPackLevel and the
 * level sent with a claim count from one. Templates and countdowns can finish later, so their
 * callbacks hold a Ref and look the object up again before touching it.
 */
#include "features/welfare/toad/ToadViews.h"

#include <algorithm>
#include <memory>

#include "features/shop/billing/ChargeManager.h"
#include "features/welfare/hub/WelfareHudView.h"
#include "features/welfare/toad/ToadCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "net/MarkCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Layout.h"
#include "player/OfferRules.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/WharfViewIps.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace {

const GdsToad* ToadDesign() { return offer_rules::OptionalSetting(&GdsManager::GdsToad); }

const ToadPack* PackAt(int32_t index) {
    const GdsToad* toad = ToadDesign();
    // The negative test has to come before the cast, which would turn -1 into a huge size. Callers
    // get null for an index outside the list and must test for it.
    if (!toad || index < 0 || static_cast<size_t>(index) >= toad->ToadPacks.size()) return nullptr;
    return toad->ToadPacks[static_cast<size_t>(index)].get();
}

std::string PackName(int32_t index) {
    const ToadPack* pack = PackAt(index);
    return pack ? I18N::GetString(pack->DisplayName) : std::string();
}

const GdsSku* Product(const std::optional<std::string>& sku) {
    // Null covers both a pack without a product and a product id the dictionary does not hold;
    // callers then leave out the product's items.
    if (!sku) return nullptr;
    const auto it = GdsManager::IdSkuDictionary.find(*sku);
    return it == GdsManager::IdSkuDictionary.end() ? nullptr : it->second.get();
}

std::string PriceOf(const std::string& sku) {
    return ChargeManager::Instance ? ChargeManager::Instance->GetSkuDetail(sku).GetPriceStr()
                                   : SkuDetail().GetPriceStr();
}

void ShowNode(const engine::NodeRef& node, bool show) { Utility::SetActive(node, show); }

template <class T>
void ShowComponent(const engine::Ref<T>& component, bool show) {
    if (T* held = component.Get()) held->GetNode()->SetActive(show);
}

// Loads a card template once into the class's field; the callback gets it (null when it did not load).
void CachedTemplate(const engine::Template*& field, const char* path,
                    std::function<void(const engine::Template*)> callback) {
    // field is captured by reference and written when the load ends, perhaps after this call has
    // returned, so it must be a static field and not a member of a card.
    Utility::GetTemplateFieldAsync<engine::Template>(
        field, path, [&field, callback = std::move(callback)](const engine::Template* loaded) {
            field = loaded;
            if (callback) callback(loaded);
        });
}

// Fills a card list under parent from the template, reusing the cards it holds.
template <class Card>
void FillCards(std::vector<engine::Ref<Card>>& cards, const std::vector<int32_t>& indexes, const engine::Template& card,
               engine::Node* parent) {
    // A template without its card, or a page without its content node, shows no cards rather than failing.
    if (!parent || !card.Root() || !card.Root()->GetComponent<Card>()) {
        engine::Log::Error("the card template " + card.Name() + " has no " + Card::TypeName + " or no place");
        return;
    }
    // indexes and card are handed on by address and reference and not copied, so both must stay
    // alive for the whole call. The lambda makes a new card from the template and gives null when
    // no node comes back.
    Utility::RefreshItemList<Card, int32_t>(cards, &indexes, nullptr, &Card::ProcessItemCard, parent,
                                            [&card]() -> Card* {
                                                engine::Node* node = ViewHelper::InstantiateTemplate(card, nullptr);
                                                return node ? node->GetComponent<Card>() : nullptr;
                                            });
}

// Gives a reference to the shared pointer itself, so it follows a change of user. Callbacks that
// run later call it again, since the user may have been replaced or cleared by then.
const std::shared_ptr<UserData>& ToadUser() { return UserDataUpdateManager::UserDataInstance; }

}  // namespace

// ---- A reachable level.

void ToadUnLockItem::ItemTemplateAsync(std::function<void(const engine::Template*)> callback) {
    CachedTemplate(itemTemplate, TemplatePath, std::move(callback));
}

void ToadUnLockItem::SetData(int32_t cardIndex) {
    index = cardIndex;
    GetNode()->SetName(std::string(NodePrefix) + std::to_string(index));
    RefreshView();
}

// Redraws the whole card from index and the player state. A card is redrawn for other levels and
// statuses, so each branch must also undo what another branch showed; a panel or button left out
// would keep its old look. Without a user or pack the card stays as it was.
void ToadUnLockItem::RefreshView() {
    const std::shared_ptr<UserData>& user = ToadUser();
    const ToadPack* pack = PackAt(index);
    if (!user || !pack) return;
    const int64_t now = UserDataUpdateManager::Time;
    // 1.
    const bool current = index == user->ToadPackLevel - 1;
    if (current && user->ToadStatus == ToadStatus::OpeningFull) {
        // 2.
        const ToadPackage* package = user->ToadPackage.get();
        const bool taken = package && package->GetRewardState;
        if (engine::Image* fill = FillImage.Get()) fill->SetFillAmount(1);
        // Only a full current level can be bought, so this is the one branch that turns CostButton
        // on.
        Utility::SetInteractable(CostButton, true);
        ShowNode(ProcessNumberPanel, false);
        ShowNode(RewardMask, taken);
        Utility::SetInteractable(GetAwardButton, !taken);
        ShowNode(CountdownPanel, true);
        if (::ShowTimeText* countdown = Countdown.Get()) {
            const engine::Ref<ToadUnLockItem> self(this);
            // SetTime takes the time left, not the end. EndTime 1000 at now 940 gives 60, and an
            // end already past or a missing package gives 0 instead of a negative value.
            countdown->SetTime(
                std::max<int64_t>(0, (package ? package->EndTime : 0) - now), true,
                [self] {
                    if (ToadUnLockItem* card = self.Get()) card->ToadExpire();
                },
                false);
        }
        Utility::SetTextContent(PriceText, pack->Sku ? PriceOf(*pack->Sku) : std::string());
    } else if (current) {
        // 3. A level that needs no coins is full.
        const int32_t shown = std::min(user->ToadCoin, pack->ToadCoin);
        // The casts keep the fraction, so 30 of 120 gives 0.25 where integer division would give
        // 0. The test for a need above zero avoids a division by zero.
        if (engine::Image* fill = FillImage.Get())
            fill->SetFillAmount(pack->ToadCoin > 0 ? static_cast<float>(shown) / static_cast<float>(pack->ToadCoin)
                                                   : 1.0f);
        Utility::SetTextContent(CurrentToadGemText, std::to_string(shown));
        Utility::SetTextContent(NeedToadGemText, std::to_string(pack->ToadCoin));
        ShowNode(ProcessNumberPanel, true);
        Utility::SetInteractable(CostButton, false);
        Utility::SetInteractable(GetAwardButton, false);
        ShowNode(RewardMask, false);
        ShowNode(CountdownPanel, false);
        Utility::SetTextContent(PriceText, "");
    }
    if (current) {
        // 4.
        ShowComponent(TipText, false);
        ShowNode(ProcessPanel, true);
    } else {
        // 5.
        Utility::SetInteractable(CostButton, false);
        Utility::SetInteractable(GetAwardButton, false);
        ShowNode(ProcessPanel, false);
        ShowNode(RewardMask, false);
        ShowNode(CountdownPanel, false);
        ShowComponent(TipText, true);
        // The tip names the level before this one, so the card at index 3 shows the name of the
        // pack at index 2; index 0 has none before it and falls back to its own name.
        Utility::SetTextContent(TipText, I18N::GetString(HigherLevelText, {PackName(std::max(0, index - 1))}));
        Utility::SetTextContent(PriceText, "");
    }
    // 6.
    float height = BaseHeight;
    // Adds one ItemHeight for each item of the product: a base of 100 with three items of 40 asks
    // for 220. A pack without a known product keeps the base, and MinHeight is the floor in both
    // cases.
    if (const GdsSku* product = Product(pack->Sku)) {
        if (::UiYield* list = SkuUiYield.Get()) list->Init(product->OutputMerge, false);
        if (product->OutputMerge)
            height += ItemHeight * static_cast<float>(product->OutputMerge->GetYieldItems().size());
    }
    if (auto* layout = GetNode()->GetComponent<engine::LayoutElement>())
        layout->preferredHeight = std::max(height, MinHeight);
    // 7.
    if (::UiYield* list = RewardUiYield.Get()) list->Init(pack->ToadCoinRewards, false);
    Utility::SetTextContent(TitleText, I18N::GetString(pack->DisplayName));
}

void ToadUnLockItem::ClaimClick() {
    ViewHelper::ShowCommonMask(true);
    // The request counts levels from one, so the card with index 2 claims level 3.
    std::make_shared<ClaimToadRewardsCommand>(UserDataUpdateManager::Time, ToadUser(), index + 1)->Execute();
}

void ToadUnLockItem::CostClick() {
    const ToadPack* pack = PackAt(index);
    if (pack && pack->Sku && ChargeManager::Instance)
        ChargeManager::Instance->Purchase(*pack->Sku, std::to_string(index));
}

// Runs when the countdown of the current card ends. The card is hidden at once and the mask goes
// up; the card sends no command itself but hands the current time to the player state through
// CheckToadExpire.
void ToadUnLockItem::ToadExpire() {
    GetNode()->SetActive(false);
    ViewHelper::ShowCommonMask(true);
    if (const std::shared_ptr<UserData>& user = ToadUser()) user->CheckToadExpire(UserDataUpdateManager::Time);
}

void ToadUnLockItem::OnEnable() {
    // The listeners hold a raw this, so OnDisable has to take them off again. It needs the tokens
    // for that, and a second enable without a disable between would overwrite them.
    _claimToken = Utility::AddButtonClickListener(GetAwardButton, [this] { ClaimClick(); });
    _costToken = Utility::AddButtonClickListener(CostButton, [this] { CostClick(); });
    if (::FloatTarget* target = FloatTarget.Get()) {
        // Holds the target instead of the card. The float window may call back later with its
        // view, so the target is looked up again there and nothing is filled in when it has gone.
        const engine::Ref<::FloatTarget> at(target);
        target->ClickDownEvent = [at](FloatViewAlignmentType alignment, float disX, float disY) {
            ViewHelper::ShowNormalFloatWindow(FloatViewType::Resource, [at, alignment, disX, disY](FloatView* view) {
                if (::FloatTarget* held = at.Get())
                    view->ResourceSetData(held->GetNode(), PlayerResourceEnum::ToadCoin, alignment, disX, disY);
            });
        };
    }
}

void ToadUnLockItem::OnDisable() {
    Utility::RemoveButtonClickListener(GetAwardButton, _claimToken);
    Utility::RemoveButtonClickListener(CostButton, _costToken);
    _claimToken = _costToken = 0;
    if (::FloatTarget* target = FloatTarget.Get()) target->ClickDownEvent = nullptr;
}

void ToadUnLockItem::RegisterType() {
    using V = ToadUnLockItem;
    auto& registry = engine::ComponentRegistry::Instance();
    // Registering is done once; a repeated call finds the name and returns before adding any field
    // twice.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "TitleText", &V::TitleText);
    engine::AddField(type, "SkuUiYield", &V::SkuUiYield);
    engine::AddField(type, "RewardUiYield", &V::RewardUiYield);
    engine::AddField(type, "RewardMask", &V::RewardMask);
    engine::AddField(type, "GetAwardButton", &V::GetAwardButton);
    engine::AddField(type, "PriceText", &V::PriceText);
    engine::AddField(type, "CostButton", &V::CostButton);
    engine::AddField(type, "CurrentToadGemText", &V::CurrentToadGemText);
    engine::AddField(type, "NeedToadGemText", &V::NeedToadGemText);
    engine::AddField(type, "FillImage", &V::FillImage);
    engine::AddField(type, "ProcessNumberPanel", &V::ProcessNumberPanel);
    engine::AddField(type, "ProcessPanel", &V::ProcessPanel);
    engine::AddField(type, "FloatTarget", &V::FloatTarget);
    engine::AddField(type, "TipText", &V::TipText);
    engine::AddField(type, "Countdown", &V::Countdown);
    engine::AddField(type, "CountdownPanel", &V::CountdownPanel);
    engine::AddField(type, "BaseHeight", &V::BaseHeight);
    engine::AddField(type, "ItemHeight", &V::ItemHeight);
    engine::AddField(type, "MinHeight", &V::MinHeight);
}

// ---- A locked level.

void ToadLockItem::ItemTemplateAsync(std::function<void(const engine::Template*)> callback) {
    CachedTemplate(itemTemplate, TemplatePath, std::move(callback));
}

void ToadLockItem::SetData(int32_t cardIndex) {
    index = cardIndex;
    Utility::SetTextContent(TitleText, PackName(index));
}

void ToadLockItem::RegisterType() {
    using V = ToadLockItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "TitleText", &V::TitleText);
}

// ---- The toad tab.

void ToadView::BeforeBaseOnEnable() {
    // 1.
    _introduceToken = Utility::AddButtonClickListener(IntroduceButton, [] {
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(ToadRecordPopupView::Name);
    });
    _moveToken = Utility::AddButtonClickListener(MoveToButton, [this] {
        if (engine::Node* content = Content.Get()) {
            engine::Vector3 at = content->Rect().LocalPosition();
            at.y = MoveToY;
            engine::TweenLocalMove(*content, at, MoveToSeconds);
        }
    });
    _unlockToken = Utility::AddButtonClickListener(UnlockToButton, [this] {
        // RefreshView fills sku while the status is OpeningFull. It is empty for a pack without a
        // product, and the click then does nothing.
        if (!sku.empty() && ChargeManager::Instance) ChargeManager::Instance->Purchase(sku, "0");
    });
    // 2.
    _refreshToken = ViewRespondListener::ToadRefreshAction.Add([this] { RefreshView(); });
    RefreshView();
    // 3.
    const std::shared_ptr<UserData>& user = ToadUser();
    // Opening the tab counts as seeing the hint. The command goes out only while IsHint is set, so
    // once the flag is off, opening the tab again sends nothing.
    if (user && user->ToadStatus == ToadStatus::OpeningFull && user->ToadPackage && user->ToadPackage->IsHint)
        std::make_shared<ChangeHintCommand>(UserDataUpdateManager::Time, user, SingleHintType::Toad, false)->Execute();
}

void ToadView::BeforeBaseOnDisable() {
    ViewRespondListener::ToadRefreshAction.Remove(_refreshToken);
    Utility::RemoveButtonClickListener(IntroduceButton, _introduceToken);
    Utility::RemoveButtonClickListener(MoveToButton, _moveToken);
    Utility::RemoveButtonClickListener(UnlockToButton, _unlockToken);
    _refreshToken = _introduceToken = _moveToken = _unlockToken = 0;
}

void ToadView::RefreshView() {
    const std::shared_ptr<UserData>& user = ToadUser();
    if (!user) return;
    // 1. The reachable cards first, then the locked ones, each once its template is at hand.
    const engine::Ref<ToadView> self(this);
    // The two loads are nested, not started side by side, because both lists go under the same
    // Content and the locked cards could otherwise be placed first. It also means that without the
    // first template no locked cards are drawn.
    ToadUnLockItem::ItemTemplateAsync([self](const engine::Template* unlocked) {
        ToadView* view = self.Get();
        const std::shared_ptr<UserData>& player = ToadUser();
        if (!view || !player || !unlocked) return;
        FillCards(view->toadUnLockItems, player->GetToadItem(true), *unlocked, view->Content.Get());
        ToadLockItem::ItemTemplateAsync([self](const engine::Template* locked) {
            ToadView* page = self.Get();
            const std::shared_ptr<UserData>& holder = ToadUser();
            if (!page || !holder || !locked) return;
            FillCards(page->toadLockItems, holder->GetToadItem(false), *locked, page->Content.Get());
        });
    });
    // 2.
    const int32_t current = std::max(0, user->ToadPackLevel - 1);
    // Only the two opening statuses are drawn. In any other, such as Null or Creating, the panels
    // and buttons below keep the look they already had.
    if (user->ToadStatus == ToadStatus::OpeningNotFull) {
        ShowNode(NoticePanel, false);
        ShowNode(CountdownPanel, false);
        ShowComponent(MoveToButton, true);
        Utility::SetTextContent(MoveToText, std::string(LevelPrefix) + std::to_string(user->ToadPackLevel));
        ShowComponent(UnlockToButton, false);
    } else if (user->ToadStatus == ToadStatus::OpeningFull) {
        ShowComponent(MoveToButton, false);
        ShowComponent(UnlockToButton, true);
        ShowNode(NoticePanel, true);
        Utility::SetTextContent(NoticeText, I18N::GetString(CurrentLevelText, {PackName(current)}));
        const ToadPack* pack = PackAt(current);
        sku = pack && pack->Sku ? *pack->Sku : std::string();
        Utility::SetTextContent(UnlockToText, PriceOf(sku));
        ShowNode(CountdownPanel, true);
        if (::ShowTimeText* countdown = Countdown.Get()) {
            const int64_t end = user->ToadPackage ? user->ToadPackage->EndTime : 0;
            countdown->SetTime(
                std::max<int64_t>(0, end - UserDataUpdateManager::Time), true,
                [self] {
                    // The tab only hides its panel when time runs out; the expiry itself is
                    // started elsewhere, for example by the current card in
                    // ToadUnLockItem::ToadExpire.
                    if (ToadView* view = self.Get()) ShowNode(view->CountdownPanel, false);
                },
                false);
        }
    }
}

void ToadView::RegisterType() {
    using V = ToadView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "NoticePanel", &V::NoticePanel);
    engine::AddField(type, "NoticeText", &V::NoticeText);
    engine::AddField(type, "IntroduceButton", &V::IntroduceButton);
    engine::AddField(type, "CountdownPanel", &V::CountdownPanel);
    engine::AddField(type, "Countdown", &V::Countdown);
    engine::AddField(type, "MoveToButton", &V::MoveToButton);
    engine::AddField(type, "MoveToText", &V::MoveToText);
    engine::AddField(type, "MoveToY", &V::MoveToY);
    engine::AddField(type, "UnlockToButton", &V::UnlockToButton);
    engine::AddField(type, "UnlockToText", &V::UnlockToText);
    engine::AddField(type, "Content", &V::Content);
}

// ---- The record pop-up.

void ToadRecordItem::ItemTemplateAsync(std::function<void(const engine::Template*)> callback) {
    CachedTemplate(itemTemplate, TemplatePath, std::move(callback));
}

void ToadRecordItem::SetData(int32_t cardIndex) {
    index = cardIndex;
    Utility::SetTextContent(TitleText, PackName(index));
    const ToadPack* pack = PackAt(index);
    if (const GdsSku* product = pack ? Product(pack->Sku) : nullptr)
        if (::UiYield* list = SkuUiYield.Get()) list->Init(product->OutputMerge, false);
}

void ToadRecordItem::RegisterType() {
    using V = ToadRecordItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "TitleText", &V::TitleText);
    engine::AddField(type, "SkuUiYield", &V::SkuUiYield);
}

void ToadRecordPopupView::Refresh() {
    const std::shared_ptr<UserData>& user = ToadUser();
    const std::vector<int32_t> rows = user ? user->GetToadItem() : std::vector<int32_t>{};
    ShowNode(NotGetRewardRecord, rows.empty());
    const engine::Ref<ToadRecordPopupView> self(this);
    // rows is captured by value because the template may arrive after this method has returned and
    // its local list is gone.
    ToadRecordItem::ItemTemplateAsync([self, rows](const engine::Template* row) {
        ToadRecordPopupView* view = self.Get();
        if (view && row) FillCards(view->items, rows, *row, view->Content.Get());
    });
}

void ToadRecordPopupView::RegisterType() {
    using V = ToadRecordPopupView;
    if (engine::ComponentRegistry::Instance().Find(TypeName)) return;
    auto& type = RegisterScreenType<V>(TypeName);
    engine::AddField(type, "Content", &V::Content);
    engine::AddField(type, "NotGetRewardRecord", &V::NotGetRewardRecord);
}

// ---- The HUD entry.

void ToadHudButton::SetData(int64_t lastTime, ::WelfareHudView* hudView) {
    toadHudView = hudView;
    if (::ShowTimeText* countdown = ShowTimeText.Get()) {
        const engine::Ref<ToadHudButton> self(this);
        // lastTime goes to SetTime as it is, so the caller must pass the time left and not the end
        // time.
        countdown->SetTime(
            lastTime, true,
            [self] {
                if (ToadHudButton* button = self.Get()) button->ToadExpire();
            },
            false);
    }
    const std::shared_ptr<UserData>& user = ToadUser();
    // The red point gets 1 only while a full level still has its coin reward to claim; in every
    // other case, also without a user, it gets 0.
    const bool waiting =
        user && user->ToadStatus == ToadStatus::OpeningFull && user->ToadPackage && !user->ToadPackage->GetRewardState;
    if (::RedPointButton* red = RedPointButton.Get()) red->Refresh(waiting ? 1 : 0, false);
}

void ToadHudButton::ButtonClick() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(WharfViewIps::ViewName,
                        std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(WharfItemType::Toad)));
}

void ToadHudButton::ToadExpire() {
    // The button does not touch the player state; it passes the expiry on to the HUD view it was
    // given, if that still exists.
    if (::WelfareHudView* list = toadHudView.Get()) list->Expire();
}

void ToadHudButton::OnEnable() {
    // Zero stands for no listener, so enabling twice adds the click only once. OnDisable sets the
    // token back to zero; without that the next enable would add no listener and the button would
    // not answer.
    if (!_clickToken) _clickToken = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void ToadHudButton::OnDisable() {
    if (_clickToken) Utility::RemoveButtonClickListener(Button, _clickToken);
    _clickToken = 0;
}

void ToadHudButton::RegisterType() {
    using V = ToadHudButton;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "Button", &V::Button);
    engine::AddField(type, "RedPointButton", &V::RedPointButton);
    engine::AddField(type, "ShowTimeText", &V::ShowTimeText);
}
