/*
 * Fills a confirmation pop-up from one shared InfoList and runs the action it carries. SetData
 * puts the content into the model view, Refresh draws it from there, and Confirm reads the same
 * content back when the button is clicked. The click listener exists only between the enable and
 * disable hooks.
 */
#include "features/alliance/screens/AllianceErrorPopupView.h"

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"

using PlinthUtils::Utility;

namespace {

// An empty text leaves the label as the template or the last confirmation left it.
void WriteUnlessEmpty(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (!text.empty()) Utility::SetTextContent(label, text);
}

}  // namespace

void AllianceErrorPopupView::SetData(const std::any& param) {
    // A parameter that holds no InfoList leaves the earlier content in place.
    if (std::shared_ptr<InfoList> info = UiViewParam::ParamAs<InfoList>(param)) ModelView().SetInfoData(info);
}

void AllianceErrorPopupView::Refresh() {
    const std::shared_ptr<InfoList> info = ModelView().InfoData;
    if (!info) return;
    WriteUnlessEmpty(TitleText, info->Title);
    WriteUnlessEmpty(DescriptionText, info->Description);
    WriteUnlessEmpty(ItemNumText, info->ItemNum);
    WriteUnlessEmpty(ConfirmText, info->ConfirmText);
    engine::Image* image = ItemImage.Get();
    if (!image) return;
    // The node is switched before the sprite request, so an empty path hides the image and loads
    // nothing.
    image->GetNode()->SetActive(!info->ImagePath.empty());
    if (info->ImagePath.empty()) return;
    // The sprite can arrive later, so the callback keeps its own copy of the image reference and
    // doesn't use the view.
    auto put = [target = ItemImage](const engine::AssetRef& sprite, engine::Object*) {
        Utility::SetImageSprite(target, sprite);
    };
    // "p-gem" is a marker, not a sprite path: it selects the icon by resource type, while other
    // values load as paths.
    if (info->ImagePath == GemImagePath)
        GetSpriteUtil::GetResourceIconByResourceTypeAsync(PlayerResourceEnum::Gem, put, image);
    else
        GetSpriteUtil::GetSpriteAsync(info->ImagePath, put, image);
}

void AllianceErrorPopupView::Confirm() {
    // The action may close or replace this pop-up; the content is held for the close that follows.
    const std::shared_ptr<InfoList> info = ModelView().InfoData;
    if (!info) return;
    if (info->BtnCallBack) info->BtnCallBack();
    // The flag is read after the action has run; when it is false the pop-up stays open.
    if (info->ClickTrueBtnIsClose) CloseMethod();
}

void AllianceErrorPopupView::AfterBaseOnEnable() {
    _confirmToken = Utility::AddButtonClickListener(ConfirmButton, [this] { Confirm(); });
}

void AllianceErrorPopupView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(ConfirmButton, _confirmToken);
    _confirmToken = 0;
}

void AllianceErrorPopupView::RegisterType() {
    using engine::AddField;
    using V = AllianceErrorPopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "DescriptionText", &V::DescriptionText);
    AddField(type, "ItemImage", &V::ItemImage);
    AddField(type, "ItemNumText", &V::ItemNumText);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
    AddField(type, "ConfirmText", &V::ConfirmText);
}
