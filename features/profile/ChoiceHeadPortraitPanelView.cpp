/*
 * Lets the player try on avatar parts, one page per kind of part, and save or discard the result.
 * A pick is provisional: it is written into the shared UserData and previewed, while _savedAvatar
 * keeps the value to compare with and to return to. SetData must therefore take that copy before
 * any pick is made. Finishing replays the last pick as a server command and moves _savedAvatar
 * forward; closing with the two values still different asks the player what to do. The model
 * supplies the ids of the current page, and the view turns them into cards once that page's card
 * template is available.
 */
#include "features/profile/ChoiceHeadPortraitPanelView.h"

#include <memory>

#include "base/TextSplit.h"
#include "features/profile/UserChangeAvatarCommand.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Layout.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/MallViewIps.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

// Fetched anew on each use and may be null, so callers check it. The returned shared_ptr keeps the
// object alive while they work with it.
std::shared_ptr<UserData> AvatarOwner() { return UserDataUpdateManager::UserDataInstance; }

}  // namespace

void ChoiceHeadPortraitPanelModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // With None as the page, LayoutPage lays out nothing until a page is chosen again.
    CurrentPageType = PageType::None;
}

void ChoiceHeadPortraitPanelModelView::UpdateInternalData() {
    const std::shared_ptr<UserData> user = AvatarOwner();
    // The page's value less one is the index of its avatar list, so page value 2 asks for list 1.
    // SelectPage applies the same offset the other way round.
    HeadPortraitList = user ? user->GetAvatars(static_cast<int32_t>(CurrentPageType) - 1) : std::vector<std::string>{};
    // The player state's clock may lag the server's by up to a tick; a card whose countdown has just ended leaves
    // at once rather than staying until the next recompute.
    if (!user || !user->LimitedTimeAvatars) return;
    const int64_t now = ShowTimeText::ClientTime();
    std::erase_if(HeadPortraitList, [&](const std::string& id) {
        // An id without an entry has no time limit and stays. The limit itself counts as expired:
        // with an expiry of 1000 the card is kept at 999 and removed at 1000.
        const int64_t* expiry = user->LimitedTimeAvatars->get(id);
        return expiry && *expiry <= now;
    });
}

void ChoiceHeadPortraitPanelModelView::Refresh() {
    if (DataReady()) InvokeDataChangeEvent();
}

// Fills Avatar with the full avatar string that GetSettingAvatar gives for the id, and tells the
// caller whether to go on. Without a user or a result, Avatar keeps its old value. A negative type
// also returns false, though Avatar has been replaced by then.
bool ChoiceHeadPortraitPanelModelView::Build(int32_t type, const std::string& id) {
    const std::shared_ptr<UserData> user = AvatarOwner();
    const std::optional<std::string> avatar = user ? user->GetSettingAvatar(id) : std::nullopt;
    if (!avatar) return false;
    Avatar = *avatar;
    return type >= 0;
}

// The saving variant: it sends the command with the avatar Build has just composed, then updates
// the current id. A false result from Build means that nothing is sent.
void ChoiceHeadPortraitPanelModelView::ChangeImage(int32_t type, const std::string& id) {
    if (!Build(type, id)) return;
    std::make_shared<UserChangeAvatarCommand>(UserDataUpdateManager::Time, AvatarOwner(), Avatar)->Execute();
    const std::vector<std::string_view> parts = base::SplitText(Avatar, '-');
    // The avatar is a list of parts joined by '-', and type is the position of the part. For
    // "a-b-c" type 1 makes "b" the current id, while type 3 is past the end and leaves the id as
    // it was. The parts are views into Avatar, hence the copy into a string.
    if (static_cast<size_t>(type) < parts.size()) SetCurrentId(std::string(parts[static_cast<size_t>(type)]));
}

// Same steps as ChangeImage but without the command, so it suits a pick that may still be
// discarded.
void ChoiceHeadPortraitPanelModelView::TempChangeImage(int32_t type, const std::string& id) {
    if (!Build(type, id)) return;
    const std::vector<std::string_view> parts = base::SplitText(Avatar, '-');
    if (static_cast<size_t>(type) < parts.size()) SetCurrentId(std::string(parts[static_cast<size_t>(type)]));
}

void ChoiceHeadPortraitPanelView::SetData(const std::any& param) {
    // The pointer form of any_cast yields null for a parameter of another type instead of
    // throwing; the call then changes nothing.
    const PageType* page = std::any_cast<PageType>(&param);
    if (!page) return;
    const std::shared_ptr<UserData> user = AvatarOwner();
    // The reference for this opening: CloseMethod compares the player's avatar with it, and
    // ReturnAvatar puts it back.
    _savedAvatar = user ? user->Avatar : std::string();
    // A pick of an earlier opening is not saved by this one.
    _lastId.reset();
    ModelView().Avatar = _savedAvatar;
    ModelView().SetCurrentPageType(*page);
    // The holders must stand in the order of the PageType values, as the page's value less one
    // picks the entry. Value 3 takes the ornaments holder; an index outside 0 to 2 rebuilds
    // nothing.
    const engine::NodeRef* holders[] = {&ItemCardContentHeadPortrait, &ItemCardContentBg, &ItemCardContentOrnaments};
    const int32_t index = static_cast<int32_t>(*page) - 1;
    if (index >= 0 && index < 3)
        if (engine::Node* holder = holders[index]->Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*holder);
}

void ChoiceHeadPortraitPanelView::BeforeBaseOnEnable() {
    // The listeners below are stored in buttons and in static card events, which can outlast this
    // view, so they check a Ref before calling it.
    const engine::Ref<ChoiceHeadPortraitPanelView> self(this);
    auto bind = [this, self](const engine::Ref<engine::Button>& button,
                             std::function<void(ChoiceHeadPortraitPanelView&)> f) {
        engine::Button* b = button.Get();
        if (!b) return;
        // Button and token are stored as a pair so that disabling can remove exactly this
        // listener. A button that is not set was skipped above and has no entry.
        buttonTokens_.emplace_back(button, b->onClick.AddListener([self, f] {
            if (ChoiceHeadPortraitPanelView* view = self.Get()) f(*view);
        }));
    };
    // The index is captured by value, so each button keeps its own: the first calls SelectPage(0),
    // the second SelectPage(1).
    for (size_t i = 0; i < PageSignButtons.size(); ++i)
        bind(PageSignButtons[i], [i](ChoiceHeadPortraitPanelView& v) { v.SelectPage(static_cast<int32_t>(i)); });
    bind(GetMoreAvatarButton, [](ChoiceHeadPortraitPanelView& v) { v.GetMoreAvatarButtonClick(); });
    bind(FinishButton, [](ChoiceHeadPortraitPanelView& v) { v.FinishButtonClick(); });
    auto pick = [self](int32_t type, const std::string& id) {
        if (ChoiceHeadPortraitPanelView* view = self.Get()) view->ChangeImage(type, id);
    };
    auto expired = [self] {
        if (ChoiceHeadPortraitPanelView* view = self.Get()) view->RefreshLimitedAvatar();
    };
    // The events belong to the card classes, not to single cards, so one handler per class covers
    // all its cards. The order portrait, frame, pin matters, because BeforeBaseOnDisable removes
    // the tokens by position.
    clickTokens_ = {HeadPortraitItemView::ButtonClickEvent.Add(pick), ChooseFrameItemView::ButtonClickEvent.Add(pick),
                    ChoosePinItemView::ButtonClickEvent.Add(pick)};
    expiryTokens_ = {HeadPortraitItemView::LimitedAvatarRefresh.Add(expired),
                     ChooseFrameItemView::LimitedAvatarRefresh.Add(expired),
                     ChoosePinItemView::LimitedAvatarRefresh.Add(expired)};
}

void ChoiceHeadPortraitPanelView::BeforeBaseOnDisable() {
    for (auto& [button, token] : buttonTokens_)
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(token);
    buttonTokens_.clear();
    // Guards the fixed positions below: when disabling runs without a preceding enable, or twice,
    // the list is empty and nothing is indexed.
    if (clickTokens_.size() == 3) {
        HeadPortraitItemView::ButtonClickEvent.Remove(clickTokens_[0]);
        ChooseFrameItemView::ButtonClickEvent.Remove(clickTokens_[1]);
        ChoosePinItemView::ButtonClickEvent.Remove(clickTokens_[2]);
    }
    if (expiryTokens_.size() == 3) {
        HeadPortraitItemView::LimitedAvatarRefresh.Remove(expiryTokens_[0]);
        ChooseFrameItemView::LimitedAvatarRefresh.Remove(expiryTokens_[1]);
        ChoosePinItemView::LimitedAvatarRefresh.Remove(expiryTokens_[2]);
    }
    clickTokens_.clear();
    expiryTokens_.clear();
}

void ChoiceHeadPortraitPanelView::Refresh() {
    const int32_t index = static_cast<int32_t>(ModelView().CurrentPageType) - 1;
    PlinthUtils::Utility::ButtonApplyToggle(PageSignButtons, index, NormalColor, SelectColor, true);
    // Hiding and showing the page clears its cards' ids; the layout below sets them again, so every card
    // recomputes.
    if (index >= 0 && static_cast<size_t>(index) < PageSignPanels.size())
        PlinthUtils::Utility::PanelGroupShow(PageSignPanels, index);
    LayoutPage();
    ShowPreview();
}

// Fills one page's holder with cards of its class. The card list and the holder are passed as
// pointers to members, not references, because the template may arrive after the view is gone;
// they are resolved only once the Ref has been checked.
template <class Card>
void ChoiceHeadPortraitPanelView::Layout(std::vector<engine::Ref<Card>> ChoiceHeadPortraitPanelView::*cards,
                                         engine::NodeRef ChoiceHeadPortraitPanelView::*parent) {
    const engine::Ref<ChoiceHeadPortraitPanelView> self(this);
    Card::ItemTemplateAsync([self, cards, parent](const engine::Template* source) {
        ChoiceHeadPortraitPanelView* view = self.Get();
        engine::Node* holder = view ? (view->*parent).Get() : nullptr;
        if (!source || !holder) return;
        // Cards are compared against the saved avatar, not against the provisional one in the
        // player state that the preview shows.
        const std::string avatar = view->_savedAvatar;
        ViewBaseComponent::RefreshItemList<Card, std::string>(
            view->*cards, &view->ModelView().HeadPortraitList, nullptr,
            [avatar](Card* card, const std::string& id) { Card::ProcessCard(card, id, avatar); }, holder,
            [holder, source]() -> Card* {
                // Called when another card is needed. The result is null if the copy cannot be
                // made or does not carry the Card component.
                engine::Node* copy = holder->GetEngine()->Instantiate(*source, holder);
                return copy ? copy->GetComponent<Card>() : nullptr;
            });
    });
}

// Each page has its own card class, card list and holder, so cards are not shared between pages. A
// new page needs a case here as well as a holder in SetData.
void ChoiceHeadPortraitPanelView::LayoutPage() {
    switch (ModelView().CurrentPageType) {
        case PageType::HeadPortrait:
            Layout<HeadPortraitItemView>(&ChoiceHeadPortraitPanelView::_portraitCards,
                                         &ChoiceHeadPortraitPanelView::ItemCardContentHeadPortrait);
            break;
        case PageType::Bg:
            Layout<ChooseFrameItemView>(&ChoiceHeadPortraitPanelView::_frameCards,
                                        &ChoiceHeadPortraitPanelView::ItemCardContentBg);
            break;
        case PageType::Ornaments:
            Layout<ChoosePinItemView>(&ChoiceHeadPortraitPanelView::_pinCards,
                                      &ChoiceHeadPortraitPanelView::ItemCardContentOrnaments);
            break;
        case PageType::None:
            break;
    }
}

void ChoiceHeadPortraitPanelView::ShowPreview() {
    const std::shared_ptr<UserData> user = AvatarOwner();
    // The leading :: names the class, since the member of the same name hides it in this scope.
    // The preview reads the player state and so shows a pick that has not been saved.
    if (::PlayerAvatarUi* preview = PlayerAvatarUi.Get(); preview && user)
        preview->SetPlayerAvatarData(user->Avatar, user->Level);
}

// Handles a click on a card of any of the three classes. Only the latest type and id are
// remembered, for FinishButtonClick to replay. The player state must be updated before
// ShowPreview, which reads the avatar from there.
void ChoiceHeadPortraitPanelView::ChangeImage(int32_t type, const std::string& id) {
    _lastType = type;
    _lastId = id;
    // The provisional avatar goes into the player state at once; the server hears of it only on saving.
    if (const std::shared_ptr<UserData> user = AvatarOwner())
        if (const std::optional<std::string> avatar = user->GetSettingAvatar(id)) user->Avatar = *avatar;
    ModelView().TempChangeImage(type, id);
    LayoutPage();
    ShowPreview();
    StartupHooks::PlayNormalButtonClick();
}

void ChoiceHeadPortraitPanelView::FinishButtonClick() {
    // Without a pick in this opening no command is sent, but FinishChoose is still raised and the
    // panel closes.
    if (_lastId) ModelView().ChangeImage(_lastType, *_lastId);
    FinishChoose.Invoke();
    const std::shared_ptr<UserData> user = AvatarOwner();
    // Has to precede CloseMethod, which would otherwise see a difference and ask about a change
    // just saved. If "a-b-c" became "a-x-c", both sides now read "a-x-c" and the panel closes
    // without a question.
    _savedAvatar = user ? user->Avatar : std::string();
    CloseMethod();
}

void ChoiceHeadPortraitPanelView::GetMoreAvatarButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    ViewHelper::ShowStorePage(MallPage::CyclePackage);
}

void ChoiceHeadPortraitPanelView::SelectPage(int32_t index) {
    StartupHooks::PlayNormalButtonClick();
    // Buttons count from 0 and pages from 1, so button 2 selects page value 3.
    ModelView().SetCurrentPageType(static_cast<PageType>(index + 1));
}

// Restoring the local value is enough to discard, because picks send no command.
void ChoiceHeadPortraitPanelView::ReturnAvatar() {
    if (const std::shared_ptr<UserData> user = AvatarOwner()) user->Avatar = _savedAvatar;
}

void ChoiceHeadPortraitPanelView::RefreshLimitedAvatar() { ModelView().Refresh(); }

// Closes first and asks afterwards, so the dialogue appears over an already closed panel. Choosing
// to save comes through here a second time by way of FinishButtonClick; the avatars are equal by
// then, which ends the round without another dialogue.
void ChoiceHeadPortraitPanelView::CloseMethod() {
    UiViewComponent::CloseMethod();
    const std::shared_ptr<UserData> user = AvatarOwner();
    if (!user || _savedAvatar == user->Avatar) return;
    const engine::Ref<ChoiceHeadPortraitPanelView> self(this);
    // The two callbacks follow the order of the button labels: discard first, then save.
    ViewHelper::ShowCommonDialogue(
        I18N::GetString("title_avatar_changed"), I18N::GetString("hint_avatar_changed"), I18N::GetString("ui_discard"),
        I18N::GetString("ui_save"), false,
        [self] {
            if (ChoiceHeadPortraitPanelView* view = self.Get()) view->ReturnAvatar();
        },
        [self] {
            if (ChoiceHeadPortraitPanelView* view = self.Get()) view->FinishButtonClick();
        });
}

// FinishChoose is static and keeps its handlers beyond any single view; Register hands this method
// to StaticResetRegistry so that they can be dropped on a reset.
void ChoiceHeadPortraitPanelView::ResetStaticFields() { FinishChoose.Clear(); }

void ChoiceHeadPortraitPanelView::Register() {
    using engine::AddField;
    HeadPortraitItemView::RegisterType();
    ChooseFrameItemView::RegisterType();
    ChoosePinItemView::RegisterType();
    auto& type = RegisterScreenType<ChoiceHeadPortraitPanelView>("ChoiceHeadPortraitPanelView");
    AddField(type, "PageSignButtons", &ChoiceHeadPortraitPanelView::PageSignButtons);
    AddField(type, "PageSignPanels", &ChoiceHeadPortraitPanelView::PageSignPanels);
    AddField(type, "NormalColor", &ChoiceHeadPortraitPanelView::NormalColor);
    AddField(type, "SelectColor", &ChoiceHeadPortraitPanelView::SelectColor);
    AddField(type, "ItemCardContentHeadPortrait", &ChoiceHeadPortraitPanelView::ItemCardContentHeadPortrait);
    AddField(type, "ItemCardContentBg", &ChoiceHeadPortraitPanelView::ItemCardContentBg);
    AddField(type, "ItemCardContentOrnaments", &ChoiceHeadPortraitPanelView::ItemCardContentOrnaments);
    AddField(type, "FinishButton", &ChoiceHeadPortraitPanelView::FinishButton);
    AddField(type, "GetMoreAvatarButton", &ChoiceHeadPortraitPanelView::GetMoreAvatarButton);
    AddField(type, "PlayerAvatarUi", &ChoiceHeadPortraitPanelView::PlayerAvatarUi);
    StaticResetRegistry::Add("ChoiceHeadPortraitPanelView", &ChoiceHeadPortraitPanelView::ResetStaticFields);
}
