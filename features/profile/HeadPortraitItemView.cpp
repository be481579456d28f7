/*
 * Turns a part id into what an avatar card shows, and paints it. The model looks the id up in the
 * avatar table and compares it with two avatar texts, the live one in the user data and the one
 * handed in through SetAvatar; such a text holds its parts separated by dashes, and a record's
 * Type is the index of its part. The card's Refresh then paints icon, countdown and tips from the
 * model, leaving the steps of one kind to RefreshKind. Sprites and templates arrive through
 * callbacks, which hold a Ref to the card and check it first, since the card may be gone by then.
 */
#include "features/profile/HeadPortraitItemView.h"

#include <memory>
#include <vector>

#include "base/TextSplit.h"
#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

// Part `slot` of an avatar text; empty when the text has none there.
std::string AvatarSlot(const std::string& avatar, int32_t slot) {
    // The pieces are views into the avatar text, so the result is copied into a string of its own.
    // For "101-7-3", slot 1 gives "7"; for "101", slot 1 is past the end and gives an empty text,
    // as does a negative slot.
    const std::vector<std::string_view> parts = base::SplitText(avatar, '-');
    return slot >= 0 && static_cast<size_t>(slot) < parts.size() && !avatar.empty()
               ? std::string(parts[static_cast<size_t>(slot)])
               : std::string();
}

// A node that the template leaves unset is skipped, so a card kind may lack any of the tips.
void ShowNode(const engine::NodeRef& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

}  // namespace

// Without an id DataReady is false, so the model counts as not ready until SetId gives it a part
// again. The avatar from SetAvatar is kept.
void HeadPortraitItemModelView::Deactivate() {
    ModelViewBase::Deactivate();
    Id.clear();
}

void HeadPortraitItemModelView::UpdateInternalData() {
    // An id the table lacks gives a null record: the texts become empty and Type falls back to 0,
    // so the card is then handled as a portrait.
    const GdsPlayerAvatar* record = OptionalRecord(GdsManager::IdPlayerAvatarDictionary, Id);
    // Holding the shared pointer keeps the user data alive while the expiry pointer below looks
    // into its map.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    IconPath = record ? record->IconPath : std::string();
    IconTemplatePath = record ? record->AvatarTemplate : std::string();
    Type = record ? record->Type : 0;
    DisplayName = record ? record->DisplayName : std::string();
    const std::string current = user ? user->Avatar : std::string();
    // Portraits are drawn inside the frame in use, a frame picked a moment ago included.
    BgPath = PlayerAvatarUi::TransparentSprite;
    // Only portraits (Type 0) look for a frame, which is part 1 of the live avatar. With "101-7-3"
    // the background is the icon of record "7"; if that record or its icon path is missing, the
    // transparent sprite set above stays.
    if (Type == 0) {
        const GdsPlayerAvatar* frame = OptionalRecord(GdsManager::IdPlayerAvatarDictionary, AvatarSlot(current, 1));
        if (frame && !frame->IconPath.empty()) BgPath = frame->IconPath;
    }
    // Zero stands for a part without a time limit; Refresh relies on this to hide the countdown.
    const int64_t* expiry = user && user->LimitedTimeAvatars ? user->LimitedTimeAvatars->get(Id) : nullptr;
    LimitedTime = expiry ? *expiry : 0;
    // The pick is judged against the live avatar, the use against the one from SetAvatar, so the
    // two can differ. With "101-7-3" live and "101-5-3" handed in, card "7" of Type 1 is selected
    // while card "5" is in use.
    IsSelect = AvatarSlot(current, Type) == Id;
    const std::string using_ = AvatarSlot(_avatar, Type);
    IsUsing = !using_.empty() && using_ == Id;
}

void AvatarPartCardView::OnEnable() {
    ViewBase::OnEnable();
    if (engine::Button* button = Button.Get())
        clickToken_ = button->onClick.AddListener([self = engine::Ref<AvatarPartCardView>(this)] {
            // Type and id are read at the tap and not when the listener is added, so a card given
            // another part reports the new one.
            if (AvatarPartCardView* card = self.Get()) card->RaiseClick(card->ModelView().Type, card->ModelView().Id);
        });
}

void AvatarPartCardView::OnDisable() {
    // The token is nonzero only while a listener is held; clearing it below keeps a second disable
    // from removing it again.
    if (engine::Button* button = Button.Get(); button && clickToken_) button->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
    ViewBase::OnDisable();
}

void AvatarPartCardView::Refresh() {
    const HeadPortraitItemModelView& model = ModelView();
    // Reset before the countdown is set up, so that the new countdown can report its own end.
    _expiryReported = false;
    if (model.IconTemplatePath.empty()) {
        if (engine::Image* icon = IconImage.Get()) icon->GetNode()->SetActive(true);
        const engine::Ref<AvatarPartCardView> self(this);
        GetSpriteUtil::GetSpriteAsync(
            model.IconPath,
            [self](const engine::AssetRef& sprite, engine::Object*) {
                if (AvatarPartCardView* card = self.Get())
                    if (engine::Image* icon = card->IconImage.Get()) icon->sprite = sprite;
            },
            this);
    } else {
        // The old animation goes before the load starts, so the previous part is not seen while
        // the new template is on its way. The still icon is hidden for the same reason.
        if (engine::Node* old = _animated.Get()) old->GetEngine()->Destroy(old);
        _animated = nullptr;
        if (engine::Image* icon = IconImage.Get()) icon->GetNode()->SetActive(false);
        const engine::Ref<AvatarPartCardView> self(this);
        // The path is copied because the model may hold another one when the load completes; the
        // callback compares the two.
        const std::string path = model.IconTemplatePath;
        AssetBundleManager::LoadAsync<engine::Template>(
            path,
            AssetBundleManager::LoadComplete<engine::Template>(
                [self, path](const std::string&, const engine::Template* source) {
                    AvatarPartCardView* card = self.Get();
                    // A later refresh may have asked for another part.
                    if (!source || !card || card->ModelView().IconTemplatePath != path) return;
                    engine::Node* parent = card->IconContent.Get();
                    if (!parent) return;
                    // Two refreshes for the same path both pass the check above, so the second
                    // load to complete has to replace the instance made by the first.
                    if (engine::Node* old = card->_animated.Get()) old->GetEngine()->Destroy(old);
                    card->_animated = card->GetEngine()->Instantiate(*source, parent);
                }),
            this, AssetBundleManager::UnloadEnum::WithDelegator);
    }
    const int64_t now = ShowTimeText::ClientTime();
    // With an expiry of 1000 and a clock of 940 the part is limited and the countdown gets 60. At
    // 1000 it no longer counts as limited, but the countdown is still set, with 0 left. From 1001
    // on both are hidden.
    const bool limited = model.LimitedTime > now;
    ShowNode(LimitedAvatar, limited);
    if (::ShowTimeText* countdown = LimitedTime.Get()) {
        countdown->GetNode()->SetActive(model.LimitedTime >= now && model.LimitedTime != 0);
        if (model.LimitedTime != 0 && model.LimitedTime >= now) {
            const engine::Ref<AvatarPartCardView> self(this);
            countdown->SetTime(
                model.LimitedTime - now, true,
                [self] {
                    if (AvatarPartCardView* card = self.Get()) card->ExpireAvatar();
                },
                false);
        }
    }
    // The kind is told whether the limit still runs, so it need not read the clock again and
    // cannot disagree with the LimitedAvatar mark.
    RefreshKind(limited);
    ShowNode(SelectedTip, model.IsSelect);
    ShowNode(UsingTip, model.IsUsing);
}

void AvatarPartCardView::ExpireAvatar() {
    if (_expiryReported) return;
    // Set before the event goes out: a handler may refresh this card, which clears the flag for
    // the next countdown, and setting it afterwards would undo that.
    _expiryReported = true;
    RaiseExpiry();
}

// The base is abstract and has no registration of its own; each kind passes its type here. A field
// shared by all cards belongs in this list, one of a single kind in that kind's RegisterType.
void AvatarPartCardView::RegisterCardFields(engine::ComponentType& type) {
    using engine::AddField;
    AddField(type, "IconImage", &AvatarPartCardView::IconImage);
    AddField(type, "IconContent", &AvatarPartCardView::IconContent);
    AddField(type, "Button", &AvatarPartCardView::Button);
    AddField(type, "LimitedTime", &AvatarPartCardView::LimitedTime);
    AddField(type, "LimitedAvatar", &AvatarPartCardView::LimitedAvatar);
    AddField(type, "SelectedTip", &AvatarPartCardView::SelectedTip);
    AddField(type, "UsingTip", &AvatarPartCardView::UsingTip);
}

void HeadPortraitItemView::RefreshKind(bool) {
    engine::Image* background = BgImage.Get();
    if (!background) return;
    const HeadPortraitItemModelView& model = ModelView();
    // Frames and pins hide the background and return before any sprite is requested.
    background->GetNode()->SetActive(model.Type == 0);
    if (model.Type != 0) return;
    const engine::Ref<HeadPortraitItemView> self(this);
    GetSpriteUtil::GetSpriteAsync(
        model.BgPath,
        [self](const engine::AssetRef& sprite, engine::Object*) {
            if (HeadPortraitItemView* card = self.Get())
                if (engine::Image* image = card->BgImage.Get()) image->sprite = sprite;
        },
        this);
}

void ChooseFrameItemView::RefreshKind(bool limited) {
    const HeadPortraitItemModelView& model = ModelView();
    // The frame card marks a permanent frame where a limited one shows its countdown.
    if (engine::Node* tip = PermanentTip.Get()) tip->SetActive(!limited);
    // This tip follows the live avatar, like SelectedTip, and not the avatar from SetAvatar.
    if (engine::Node* tip = UseTip.Get()) tip->SetActive(model.IsSelect);
    // The record's DisplayName is a text key, not the text to show, so it goes through the
    // translation first.
    if (engine::Text* name = DisplayNameText.Get()) name->text = I18N::GetString(model.DisplayName);
}

void HeadPortraitItemView::RegisterType() {
    // Registered even when the type already is, so a list run again after the resets were emptied has it.
    StaticResetRegistry::Add("HeadPortraitItemView", &HeadPortraitItemView::ResetStaticFields);
    // The registry outlives a reset, so a type found here keeps the fields it already has and is
    // not registered twice.
    if (engine::ComponentRegistry::Instance().Find("HeadPortraitItemView")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<HeadPortraitItemView>("HeadPortraitItemView",
                                                                                      engine::PhaseEndOfFrame);
    RegisterCardFields(type);
    engine::AddField(type, "BgImage", &HeadPortraitItemView::BgImage);
}

void ChooseFrameItemView::RegisterType() {
    // Registered even when the type already is, so a list run again after the resets were emptied has it.
    StaticResetRegistry::Add("ChooseFrameItemView", &ChooseFrameItemView::ResetStaticFields);
    if (engine::ComponentRegistry::Instance().Find("ChooseFrameItemView")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<ChooseFrameItemView>("ChooseFrameItemView",
                                                                                     engine::PhaseEndOfFrame);
    RegisterCardFields(type);
    engine::AddField(type, "UseTip", &ChooseFrameItemView::UseTip);
    engine::AddField(type, "PermanentTip", &ChooseFrameItemView::PermanentTip);
    engine::AddField(type, "DisplayNameText", &ChooseFrameItemView::DisplayNameText);
}

void ChoosePinItemView::RegisterType() {
    // Registered even when the type already is, so a list run again after the resets were emptied has it.
    StaticResetRegistry::Add("ChoosePinItemView", &ChoosePinItemView::ResetStaticFields);
    if (engine::ComponentRegistry::Instance().Find("ChoosePinItemView")) return;
    auto& type =
        engine::ComponentRegistry::Instance().Register<ChoosePinItemView>("ChoosePinItemView", engine::PhaseEndOfFrame);
    // Pins add no fields and keep the empty RefreshKind of the base, so the shared steps are all
    // they show.
    RegisterCardFields(type);
}
