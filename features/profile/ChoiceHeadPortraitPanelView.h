#pragma once
// The avatar panel "ChoicePanel": three pages of owned parts (portraits, frames, pins). A pick changes the
// player's avatar at once, without telling the server, so picks on different pages add up and the preview shows
// the result; saving sends the avatar with "set_avatar", and closing with unsaved picks asks whether to save or
// discard them.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/profile/HeadPortraitItemView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class PlayerAvatarUi;

class ChoiceHeadPortraitPanelModelView : public ModelViewBase {
public:
    // Page p lists the parts of slot p - 1.
    enum class PageType : int32_t { None = 0, HeadPortrait = 1, Bg = 2, Ornaments = 3 };

    std::vector<std::string> HeadPortraitList;
    PageType CurrentPageType = PageType::None;
    std::string CurrentId;
    // The avatar text the panel is building.
    std::string Avatar;

    bool DataReady() const override { return CurrentPageType != PageType::None; }
    void Deactivate() override;
    void UpdateInternalData() override;
    void SetCurrentPageType(PageType page) { SetValue(CurrentPageType, page); }
    void SetCurrentId(std::string id) { SetValue(CurrentId, std::move(id)); }
    // Recomputes and redraws, when a page is open.
    void Refresh();
    // The avatar with part `id` in its slot, sent with "set_avatar".
    void ChangeImage(int32_t type, const std::string& id);
    // The same, not sent.
    void TempChangeImage(int32_t type, const std::string& id);

private:
    // Builds the avatar; false when `id` is not a part record.
    bool Build(int32_t type, const std::string& id);
};

class ChoiceHeadPortraitPanelView : public AbstractUiViewBase<ChoiceHeadPortraitPanelModelView> {
public:
    using PageType = ChoiceHeadPortraitPanelModelView::PageType;
    static constexpr const char* Name = "ChoicePanel";

    std::vector<engine::Ref<engine::Button>> PageSignButtons;
    std::vector<engine::NodeRef> PageSignPanels;
    engine::Color NormalColor{1, 1, 1, 1};
    engine::Color SelectColor{1, 1, 1, 1};
    engine::NodeRef ItemCardContentHeadPortrait;
    engine::NodeRef ItemCardContentBg;
    engine::NodeRef ItemCardContentOrnaments;
    engine::Ref<engine::Button> FinishButton;
    engine::Ref<engine::Button> GetMoreAvatarButton;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;

    // Raised when the player saves (the profile redraws its avatar).
    static inline Event<> FinishChoose;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Takes a PageType; anything else is ignored. Forgets the last pick.
    void SetData(const std::any& param) override;
    // The screen's close, then the save-or-discard question when the avatar differs from the saved one.
    void CloseMethod() override;

    void ChangeImage(int32_t type, const std::string& id);
    void FinishButtonClick();
    void GetMoreAvatarButtonClick();
    void SelectPage(int32_t index);
    void ReturnAvatar();
    void RefreshLimitedAvatar();

    const std::string& SavedAvatar() const { return _savedAvatar; }
    std::vector<engine::Ref<HeadPortraitItemView>>& PortraitCards() { return _portraitCards; }
    std::vector<engine::Ref<ChooseFrameItemView>>& FrameCards() { return _frameCards; }
    std::vector<engine::Ref<ChoosePinItemView>>& PinCards() { return _pinCards; }

    static void Register();
    static void ResetStaticFields();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // Steps 2 and 3 of the refresh: the current page's cards and the preview.
    void LayoutPage();
    void ShowPreview();
    template <class Card>
    void Layout(std::vector<engine::Ref<Card>> ChoiceHeadPortraitPanelView::*cards,
                engine::NodeRef ChoiceHeadPortraitPanelView::*parent);

    std::vector<engine::Ref<HeadPortraitItemView>> _portraitCards;
    std::vector<engine::Ref<ChooseFrameItemView>> _frameCards;
    std::vector<engine::Ref<ChoosePinItemView>> _pinCards;
    int32_t _lastType = 0;
    std::optional<std::string> _lastId;
    std::string _savedAvatar;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> buttonTokens_;
    std::vector<EventToken> clickTokens_;
    std::vector<EventToken> expiryTokens_;
};
