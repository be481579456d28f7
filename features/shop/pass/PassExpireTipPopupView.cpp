/*
 * Shows the expiry tip in two stages: the screen takes a pass id and a renew flag, loads the
 * template named in the pass's row, and fills itself with a copy once the load completes. The item
 * on that copy writes the texts and hands closing back to the screen through a callback. The
 * screen owns the copy: it destroys the old one before each fill and again on closing.
 */
#include "features/shop/pass/PassExpireTipPopupView.h"

#include <memory>
#include <utility>

#include "features/shop/pass/PassShop.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/shop/GdsSku.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/params/ForcePopupParams.h"

using PlinthUtils::Utility;

// ---- Content ---------------------------------------------------------------------------------------------------

void PassExpireTipPopupItem::SetData(const std::string& passId, bool isRenew, std::function<void()> closeMethod) {
    // The id and flag are kept for the log entry that Jump writes later.
    _passId = passId;
    _isRenew = isRenew;
    _closeMethod = std::move(closeMethod);
    // All four texts hang on the same flag: true picks the "expire soon" keys and the extend
    // button, false the "expired" keys and the offer button.
    Utility::SetTextContent(TitleText, I18N::GetString(isRenew ? "pass_expire_soon_title" : "pass_expired_title"));
    Utility::SetTextContent(TipTopText, I18N::GetString(isRenew ? "pass_expire_soon_info" : "pass_expired_info"));
    Utility::SetTextContent(TipBottomText,
                            I18N::GetString(isRenew ? "pass_expire_soon_notice" : "pass_expired_notice"));
    Utility::SetTextContent(ButtonText, I18N::GetString(isRenew ? "ui_pass_extend" : "pass_ad_popup_button"));
}

void PassExpireTipPopupItem::Jump() {
    pass_shop::OpenPassTab();
    // The logged value joins id and flag, so pass "a" with renew set gives "a-True".
    StartupHooks::CustomEventDataLog(JumpEvent, _passId + (_isRenew ? "-True" : "-False"));
    // Closing comes last because the callback destroys the node this item sits on; the id and flag
    // must be read before it.
    Close();
}

void PassExpireTipPopupItem::Close() {
    // The callback is empty until SetData has run, and a click before that does nothing.
    if (_closeMethod) _closeMethod();
}

void PassExpireTipPopupItem::OnEnable() {
    // Tokens are stored in the order of CloseButtons, and OnDisable pairs them again by index, so
    // the list must not be reordered while the item is enabled.
    for (const auto& button : CloseButtons)
        _closeTokens.push_back(Utility::AddButtonClickListener(button, [this] { Close(); }));
    _jumpToken = Utility::AddButtonClickListener(JumpToViewButton, [this] { Jump(); });
}

void PassExpireTipPopupItem::OnDisable() {
    // The loop stops at the shorter list, so a change in the number of buttons cannot read past
    // either end.
    for (size_t i = 0; i < _closeTokens.size() && i < CloseButtons.size(); ++i)
        Utility::RemoveButtonClickListener(CloseButtons[i], _closeTokens[i]);
    _closeTokens.clear();
    Utility::RemoveButtonClickListener(JumpToViewButton, _jumpToken);
    _jumpToken = 0;
}

void PassExpireTipPopupItem::RegisterType() {
    using V = PassExpireTipPopupItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("PassExpireTipPopupItem")) return;
    auto& type = registry.Register<V>("PassExpireTipPopupItem", engine::PhaseNone);
    engine::AddField(type, "CloseButtons", &V::CloseButtons);
    engine::AddField(type, "JumpToViewButton", &V::JumpToViewButton);
    engine::AddField(type, "TitleText", &V::TitleText);
    engine::AddField(type, "TipTopText", &V::TipTopText);
    engine::AddField(type, "TipBottomText", &V::TipBottomText);
    engine::AddField(type, "ButtonText", &V::ButtonText);
}

// ---- Screen ------------------------------------------------------------------------------------------------------

void PassExpireTipPopupView::SetData(const std::any& param) {
    std::shared_ptr<PassExpirePopupViewIps> ips = UiViewParam::ParamAs<PassExpirePopupViewIps>(param);
    if (!ips) return;
    _passId = ips->PassId;
    _isRenew = ips->IsRenew;
    Show();
}

void PassExpireTipPopupView::Show() {
    if (_passId.empty()) return;
    const GdsPass* pass = pass_shop::Row(_passId);
    // An id missing from the pass table, or a row without a template address, starts no load.
    if (!pass || pass->ExpirePopup.empty()) return;
    AssetBundleManager::LoadAsync<engine::Template>(
        pass->ExpirePopup,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<PassExpireTipPopupView>(this), passId = _passId](const std::string&,
                                                                                 const engine::Template* loaded) {
                // A tip reopened for another pass meanwhile fills itself with that pass's load.
                if (PassExpireTipPopupView* view = self.Get(); view && loaded && view->_passId == passId)
                    view->Fill(loaded);
            }),
        this);
}

void PassExpireTipPopupView::Fill(const engine::Template* content) {
    _template = content;
    // Two loads for the same pass both reach this point, so the earlier copy is removed first and
    // only one remains.
    DestroyContent();
    engine::Node* node = pass_shop::FillWith(*content, GetNode());
    if (!node) return;
    _content = node;
    // The callback holds the view by plain pointer, which relies on the content living under the
    // view's node and not outliving it.
    if (PassExpireTipPopupItem* item = node->GetComponent<PassExpireTipPopupItem>())
        item->SetData(_passId, _isRenew, [this] { CloseMethod(); });
}

void PassExpireTipPopupView::DestroyContent() {
    // The reference may already be empty, on a first fill or after closing, and then there is
    // nothing to destroy.
    if (engine::Node* content = _content.Get()) GetEngine()->Destroy(content);
    _content = nullptr;
}

void PassExpireTipPopupView::CloseMethod() {
    _template = nullptr;
    DestroyContent();
    UiViewComponent::CloseMethod();
}

void PassExpireTipPopupView::Register() {
    RegisterScreenType<PassExpireTipPopupView>(Name);
    // The item type is registered along with the screen because Fill looks it up on the loaded
    // template's copy.
    PassExpireTipPopupItem::RegisterType();
}
