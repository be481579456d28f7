/*
 * Shows an advert for one pass, built from a template that the pass row names. SetData stores the
 * parameter, PreparePreLoadResources picks the pass and queues its template, and Refresh turns the
 * loaded template into a node and fills the item on it. Refresh relies on _pass, so the
 * preparation has to run first. The item reports the player's choice through a feedback command
 * and closes the screen through the callback it was given.
 */
#include "features/shop/pass/PassAdPopupView.h"

#include <utility>

#include "features/profile/FeedBackChoiceCommand.h"
#include "features/shop/pass/PassShop.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/PassData.h"
#include "player/UserData.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

// ---- Content ---------------------------------------------------------------------------------------------------

void PassAdPopupItem::SetData(const std::string& passId, const std::shared_ptr<FeedbackParam>& data,
                              std::function<void()> closeMethod) {
    _passId = passId;
    // Without feedback data the id is cleared, so one left from an earlier fill can't be answered
    // again.
    _feedbackId = data ? std::optional<std::string>(data->FeedbackId) : std::nullopt;
    _closeMethod = std::move(closeMethod);
    Utility::SetTextContent(PriceText, pass_shop::PriceText(pass_shop::Row(passId)));
}

void PassAdPopupItem::Answer(bool accept) {
    // With no feedback id no command is sent, yet Buy and Close still carry on with their own
    // work.
    if (!_feedbackId || _feedbackId->empty()) return;
    std::make_shared<FeedBackChoiceCommand>(Foundation::Utility::GetServerTimeStamp(),
                                            UserDataUpdateManager::UserDataInstance, accept, *_feedbackId)
        ->Execute();
}

void PassAdPopupItem::Buy() {
    Answer(true);
    pass_shop::Buy(pass_shop::Row(_passId), std::nullopt);
}

void PassAdPopupItem::Close() {
    Answer(false);
    if (_closeMethod) _closeMethod();
}

void PassAdPopupItem::OnEnable() {
    // Tokens are stored in button order, because OnDisable pairs them with the buttons by index.
    for (const auto& button : CloseButtons)
        _closeTokens.push_back(Utility::AddButtonClickListener(button, [this] { Close(); }));
    _costToken = Utility::AddButtonClickListener(CostButton, [this] { Buy(); });
    // The event is static and the handler captures this, so the listener has to be removed in
    // OnDisable or it could call into an item that is gone.
    _chargeToken = ViewRespondListener::PlatformChargeSuccessEvent.Add([this] { Close(); });
}

void PassAdPopupItem::OnDisable() {
    for (size_t i = 0; i < _closeTokens.size() && i < CloseButtons.size(); ++i)
        Utility::RemoveButtonClickListener(CloseButtons[i], _closeTokens[i]);
    _closeTokens.clear();
    Utility::RemoveButtonClickListener(CostButton, _costToken);
    _costToken = 0;
    ViewRespondListener::PlatformChargeSuccessEvent.Remove(_chargeToken);
    _chargeToken = 0;
}

void PassAdPopupItem::RegisterType() {
    using V = PassAdPopupItem;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second registration returns here, so Register can be called repeatedly without adding the
    // type or its fields twice.
    if (registry.Find("PassAdPopupItem")) return;
    auto& type = registry.Register<V>("PassAdPopupItem", engine::PhaseNone);
    engine::AddField(type, "CloseButtons", &V::CloseButtons);
    engine::AddField(type, "PriceText", &V::PriceText);
    engine::AddField(type, "CostButton", &V::CostButton);
}

// ---- Screen ------------------------------------------------------------------------------------------------------

void PassAdPopupView::SetData(const std::any& param) {
    std::shared_ptr<PassAdPopupViewIps> ips = UiViewParam::ParamAs<PassAdPopupViewIps>(param);
    if (!ips) return;
    _param = std::move(ips);
    // A screen shown again may have prepared for its last parameter already: the pass is chosen afresh.
    ClearPreloadResources();
    ModelView().ForceInvokeDataChangeEvent();
}

const GdsPass* PassAdPopupView::ChoosePass(const PassAdPopupViewIps& param) {
    // A pass named by the parameter wins even if it is already active; an empty or unknown id
    // falls through to the search.
    if (param.PassId && !param.PassId->empty())
        if (const GdsPass* named = pass_shop::Row(*param.PassId)) return named;
    const GdsPass* chosen = nullptr;
    if (!GdsManager::IdPassDictionary) return chosen;
    for (const auto& [id, row] : *GdsManager::IdPassDictionary) {
        const PassData* record = pass_shop::Record(id);
        // A pass the user has no record of still counts as a candidate; only a missing row or an
        // active record rules it out.
        if (!row || (record && record->IsActive)) continue;
        // The lowest Order wins, and the strict comparison keeps the first one met on a tie: with
        // orders 5, 2, 2 the result is the first 2. If every pass is ruled out the result is null.
        if (!chosen || row->Order < chosen->Order) chosen = row;
    }
    return chosen;
}

void PassAdPopupView::PreparePreLoadResources() {
    _pass = _param ? ChoosePass(*_param) : nullptr;
    // A null pass queues nothing, and Refresh then closes the screen. A pass with an empty AdPopup
    // also queues nothing, but there the screen stays open.
    if (_pass && !_pass->AdPopup.empty()) AddPreloadTemplate(_pass->AdPopup);
}

void PassAdPopupView::DestroyContent() {
    // When no content exists only the reset runs, so Refresh and CloseMethod can both call this
    // without checking.
    if (engine::Node* content = _content.Get()) GetEngine()->Destroy(content);
    _content = nullptr;
}

void PassAdPopupView::Refresh() {
    if (!_param) return;
    if (!_pass) {
        CloseMethod();
        return;
    }
    // Old content goes first, so repeated refreshes replace the advert instead of stacking copies.
    DestroyContent();
    const engine::Template* content = nullptr;
    for (const auto& unit : AllLoadResourceUnit)
        if (unit && unit->Loaded && unit->ResourcePath == _pass->AdPopup) content = unit->Resource;
    // The template may not be loaded yet; _pass is kept, so a later Refresh can still build the
    // content.
    if (!content) return;
    engine::Node* node = pass_shop::FillWith(*content, GetNode());
    if (!node) return;
    _content = node;
    // The callback holds a plain this, so the item must not outlive the screen; CloseMethod
    // destroys the content before the base class closes.
    if (PassAdPopupItem* item = node->GetComponent<PassAdPopupItem>())
        item->SetData(_pass->Id, _param->FeedBackInfo, [this] { CloseMethod(); });
}

void PassAdPopupView::CloseMethod() {
    DestroyContent();
    UiViewComponent::CloseMethod();
}

void PassAdPopupView::Register() {
    RegisterScreenType<PassAdPopupView>(Name);
    PassAdPopupItem::RegisterType();
}
