#pragma once
// The alliance hall "AllianceView": five pages behind tab buttons (members, titan, co-op, war, missions), the
// alliance-channel preview, the announcement, search, chat and invitation buttons, the page's energy display and
// the co-op, war and mission marks. Everything it draws is read from the alliance mirror, the chat mirror and
// the player state when it draws; the model view holds nothing.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/params/AllianceParams.h"

class AllianceMembersView;
class AllianceMissionMainView;
class RedPointButton;
class ShowTimeText;
class SmallChatItemCard;

class AllianceViewModelView : public ModelViewBase {};

class AllianceView : public AbstractUiViewBase<AllianceViewModelView> {
public:
    static constexpr const char* Name = "AllianceView";
    static constexpr int32_t ChatPreviewCount = 3;
    static constexpr const char* AnnouncementViewName = "AllianceAnnouncementPopupView";
    static constexpr const char* CreateViewName = "AllianceCreateView";
    static constexpr const char* SearchViewName = "AllianceSearchView";
    static constexpr const char* ChatViewName = "ChatView";
    static constexpr const char* InvitationViewName = "PublishingInformationEditingPopupView";

    // The titan and co-op pages bind themselves through these; empty until their features fill them.
    static inline std::function<void(AllianceView&, engine::Node* panel)> TitanPageSlot;
    static inline std::function<void(AllianceView&, engine::Node* panel, const std::string& gveId)> GvePageSlot;

    // Tab buttons in page order, with their label colours.
    std::vector<engine::Ref<engine::Button>> TabButtons;
    engine::Color TabNormalColor{1, 1, 1, 1};
    engine::Color TabSelectColor{1, 1, 1, 1};
    engine::Ref<AllianceMembersView> MembersPanel;
    engine::NodeRef TitanPanel;
    engine::NodeRef GvePanel;
    engine::NodeRef GvgPanel;
    engine::Ref<AllianceMissionMainView> MissionPanel;
    engine::Ref<engine::Button> AnnouncementButton;
    engine::Ref<engine::Button> SearchButton;
    engine::Ref<engine::Button> ChatButton;
    engine::Ref<engine::Button> InvitationButton;
    engine::Ref<ShowTimeText> InvitationCountDown;
    engine::NodeRef InvitationReady;
    engine::NodeRef TitanEnergy;
    engine::NodeRef GveEnergy;
    engine::NodeRef GvgEnergy;
    engine::Ref<RedPointButton> GveRedPoint;
    engine::NodeRef GvgRedMark;
    engine::NodeRef MissionRedMark;
    engine::NodeRef ChatPanel;
    engine::NodeRef ChatItemParent;
    engine::Ref<SmallChatItemCard> ChatItemTemplate;
    engine::NodeRef ChatWaitPanel;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // An AllianceViewIps opens the page; anything else only hides the pages.
    void SetData(const std::any& param) override;

    void SelectPage(int32_t index);
    // The mask over the hall while the own alliance is fetched again; the answer (or its refusal) redraws.
    void WaitForLoading();
    // Redraws the tabs, marks and the current page; a page outside 0 to 4 is an out-of-range argument error.
    void RefreshView();
    void RefreshChat();
    void RefreshGvgRed();
    void RefreshMissionRed();
    AllianceViewPageType Page() const { return _page; }

    // The leave, disband or transfer confirmation for the player's own record.
    static void Leave();
    static void SendLeave();

    void SearchClick();
    void AnnouncementClick();
    void ChatClick();
    void InvitationClick();

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void LoadingFinished();
    void LoadingFailed();
    void OnPushAlliance(bool kicked);
    void RefreshMembersPage();
    void ShowPanels(bool members, bool titan, bool gve, bool gvg, bool mission);

    AllianceViewPageType _page = AllianceViewPageType::MembersPanel;
    bool _waiting = false;
    std::vector<engine::Ref<SmallChatItemCard>> _chatItems;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttonTokens;
    std::vector<std::shared_ptr<void>> _subscriptions;
};
