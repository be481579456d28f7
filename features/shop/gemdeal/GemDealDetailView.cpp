/*
 * Shows one gem deal in a pop-up and sends its purchase. SetData fills the texts, goods, button
 * and countdown at once, while the art arrives later from an asynchronous load. A successful press
 * of the cost button sends BuyGemDealCommand and swaps the button for the wait panel. The pop-up
 * then stays until the success or failure event of ViewRespondListener hides it. Those listeners
 * exist only between enable and disable.
 */
#include "features/shop/gemdeal/GemDealDetailView.h"

#include <memory>

#include "base/Exceptions.h"
#include "features/shop/ShopCardList.h"
#include "features/shop/gemdeal/GemDealCommands.h"
#include "features/summon/RateDetailView.h"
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
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/CostButton.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

void GemDealDetailView::SetData(const std::any& param) {
    const std::shared_ptr<GemDealDetailIpsViewParam> ips = UiViewParam::ParamAs<GemDealDetailIpsViewParam>(param);
    if (!ips) return;
    const GdsGemDeal* deal = OptionalRecord(GdsManager::IdGemDealDictionary, ips->GemDealId);
    // A parameter of another type or an unknown deal leaves before anything is touched, so the
    // pop-up keeps its earlier content and ids.
    if (!deal) return;
    // 1.
    if (::CostButton* buy = BuyButton.Get()) buy->GetNode()->SetActive(true);
    // Together with showing the buy button again, this undoes the waiting state that
    // BuyButtonClick leaves behind after a purchase.
    Utility::SetNodeShow(WaitPanel, false);
    _gemDealSetId = ips->GemDealSetId;
    _gemDealId = ips->GemDealId;
    // 2.
    int32_t price = 0;
    // The button shows only the first resource of the price. A missing price, an empty list or a
    // first amount of 0 gives a price of 0 in gems.
    PlayerResourceEnum currency = PlayerResourceEnum::Gem;
    if (deal->Price && deal->Price->CostResourceList && !deal->Price->CostResourceList->empty()) {
        price = deal->Price->CostResourceList->front().ResourceNumber;
        if (price != 0) currency = deal->Price->CostResourceList->front().ResourceType;
    }
    // 3.
    if (engine::Node* content = Content.Get()) Utility::DestroyAllChildren(*content);
    // Numbers this call so that only its own art is placed. If deal A is request 1 and deal B
    // follows as request 2 before A's art arrives, A's callback sees 1 against 2 and drops out;
    // otherwise both pictures would end up in Content.
    const uint64_t request = ++_request;
    AssetBundleManager::LoadAsync<engine::Template>(
        deal->ImageTemplates,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<GemDealDetailView>(this), request](const std::string&, const engine::Template* art) {
                GemDealDetailView* view = self.Get();
                engine::Node* content = view ? view->Content.Get() : nullptr;
                if (!content || !art || view->_request != request) return;
                engine::Node* node = view->GetEngine()->Instantiate(*art, content);
                node->Rect().SetLocalPosition({0, 0, 0});
                node->Rect().localScale = {1, 1, 1};
            }),
        this);
    // 4.
    if (engine::Button* detail = DetailButton.Get()) detail->GetNode()->SetActive(deal->ShowRateDesc);
    // 5.
    SetGray(false);
    if (::CostButton* buy = BuyButton.Get()) {
        buy->SetData(currency, price, I18N::GetString("btn_consume"));
        // The button outlives a single SetData call, so the listener of the previous call is
        // removed first. Without this, a second SetData would make one press send two purchases.
        if (_costToken) buy->CostAction.Remove(_costToken);
        _costToken = buy->CostAction.Add([this](CostResult result, int32_t number, PlayerResourceEnum resource) {
            BuyButtonClick(result, number, resource);
        });
    }
    // 6.
    if (::UiYield* goods = UiYield.Get()) goods->Init(deal->YieldItemTemplate, false, nullptr, true);
    Utility::SetTextContent(NameText, I18N::GetString(deal->Title));
    Utility::SetTextContent(GuarateeText, I18N::GetString(deal->GuaranteeInfo, {deal->GetAtLeastNumber()}));
    // The countdown starts from the seconds handed in by the opener. When it ends, the button
    // turns gray but the pop-up stays open. The callback holds a reference that is checked, since
    // the view may be gone by then.
    if (::ShowTimeText* countdown = ShowTimeText.Get())
        countdown->SetTime(
            ips->RemainTime, true,
            [self = engine::Ref<GemDealDetailView>(this)] {
                if (GemDealDetailView* view = self.Get()) view->TimeOver();
            },
            false);
    ModelView().SetData();
}

// Blocks the press and changes the look together; the interactable flag is what actually stops a
// purchase.
void GemDealDetailView::SetGray(bool gray) {
    ::CostButton* buy = BuyButton.Get();
    if (!buy) return;
    Utility::SetInteractable(buy->BuyBtn, !gray);
    ShopCardList::SetGray(*buy->GetNode(), nullptr, gray);
}

// The cost button has already compared the price with what the player holds and reports the
// outcome here. On Failed, the number is passed on to the shortage screen.
void GemDealDetailView::BuyButtonClick(CostResult result, int32_t number, PlayerResourceEnum) {
    switch (result) {
        case CostResult::Failed:
            ViewHelper::ShowGemNotEnoughResourceView(number, nullptr);
            Hide();
            return;
        case CostResult::Success: {
            // The button disappears before the command is sent, so a second press cannot send
            // another purchase while the first is waiting for its reply.
            if (::CostButton* buy = BuyButton.Get()) buy->GetNode()->SetActive(false);
            Utility::SetNodeShow(WaitPanel, true);
            const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
            std::make_shared<BuyGemDealCommand>(UserDataUpdateManager::Time, user, _gemDealSetId, _gemDealId)
                ->Execute();
            return;
        }
    }
    // Both cases return, so this is reached only by a value outside them.
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "cost");
}

void GemDealDetailView::Hide() { GetNode()->SetActive(false); }

void GemDealDetailView::BuyGemDealSuccess() { Hide(); }

// The code becomes part of the text key, so code 12 looks up "error_12".
void GemDealDetailView::BuyGemDealFail(int32_t code) {
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("error_" + std::to_string(code)), false);
    Hide();
}

void GemDealDetailView::DetailButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    ::RateDetailView* rates = RateDetailView.Get();
    if (!rates) return;
    rates->GetNode()->SetActive(true);
    const auto [title, text] = GemDealInfo(_gemDealId);
    rates->SetContent(title, text);
}

// The odds panel is switched off first, so it does not stay active inside the closed pop-up and
// show up at the next opening.
void GemDealDetailView::CloseMethod() {
    if (::RateDetailView* rates = RateDetailView.Get())
        if (rates->GetNode()->ActiveSelf()) rates->GetNode()->SetActive(false);
    AbstractUiViewBase<CommonModelViewBase>::CloseMethod();
}

// The title is the same for each deal; only the text comes from the record.
std::pair<std::string, std::string> GemDealDetailView::GemDealInfo(const std::string& gemDealId) {
    const GdsGemDeal* deal = OptionalRecord(GdsManager::IdGemDealDictionary, gemDealId);
    return {I18N::GetString("ui_summon_gem_deal"), I18N::GetString(deal ? deal->RateDesc : std::string())};
}

void GemDealDetailView::BeforeBaseOnEnable() {
    using V = ViewRespondListener;
    // A token other than 0 means the listener is already in place, so enabling twice does not make
    // one event run its handler twice.
    if (!_successToken) _successToken = V::BuyGemDealSuccessEvent.Add([this] { BuyGemDealSuccess(); });
    if (!_failToken) _failToken = V::BuyGemDealFailEvent.Add([this](int32_t code) { BuyGemDealFail(code); });
    if (!_detailToken) _detailToken = Utility::AddButtonClickListener(DetailButton, [this] { DetailButtonClick(); });
}

// The two purchase events are static and outlive this view, and their handlers hold a plain this
// pointer, so they must be removed here. Setting the tokens back to 0 lets the next enable
// register again.
void GemDealDetailView::BeforeBaseOnDisable() {
    using V = ViewRespondListener;
    if (_successToken) V::BuyGemDealSuccessEvent.Remove(_successToken);
    if (_failToken) V::BuyGemDealFailEvent.Remove(_failToken);
    if (_detailToken) Utility::RemoveButtonClickListener(DetailButton, _detailToken);
    _successToken = _failToken = _detailToken = 0;
}

void GemDealDetailView::Register() {
    using V = GemDealDetailView;
    if (engine::ComponentRegistry::Instance().Find(TypeName)) return;
    auto& type = RegisterScreenType<V>(TypeName);
// The registered field name is the member's own spelling, so renaming a member also changes the
// name under which it is registered.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(BuyButton);
    PL_FIELD(WaitPanel);
    PL_FIELD(UiYield);
    PL_FIELD(ShowTimeText);
    PL_FIELD(DetailButton);
    PL_FIELD(NameText);
    PL_FIELD(GuarateeText);
    PL_FIELD(RateDetailView);
    PL_FIELD(Content);
#undef PL_FIELD
}
