#pragma once
// The co-op page of the alliance hall: the state of the alliance's normal co-op map (locked, closed, waiting for
// the season choice, season booked, fighting, settlement) with its countdown, the members' contribution ranking
// and the buttons to book the season, revive heroes, open the exchange shop and the rules and enter the co-op
// map. Entering is the page's job: it fetches the stages, loads the season map and the HUD, hands the map to the
// scene's manager and switches scenes. The hall places the page's template under its co-op panel and binds it
// through SetData; the page is no screen of its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/coop/coop/CommonRankingItemView.h"
#include "features/coop/coop/GveModelViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class AllianceData;
class AllianceView;
class RedPointButton;
class ShowTimeText;
struct GveTimeAutoAllianceCommandBack;

class GveView : public ViewBase<GveModelView> {
public:
    // The page's template, placed under the hall's co-op panel.
    static constexpr const char* PagePath = "Alliance/Templates/GvePanel";
    // The season map template is this followed by the booked season.
    static constexpr const char* MapTemplatePrefix = "GVE/Prefabs/Map/GveMapView_";
    static constexpr const char* RulesIconPath = "Alliance/Sprites/GVESeasonIcon";
    static constexpr const char* HudViewName = "GveHudView";
    static constexpr const char* SelectionViewName = "GveMapSelectionPopupView";
    static constexpr const char* IntroduceViewName = "GveIntroducePopupView";
    static constexpr const char* ResurrectionViewName = "ResurrectionHeroView";
    static constexpr const char* ExchangeShopViewName = "ContentAExchangeShopView";
    static constexpr const char* RankingViewName = "GveRankingView";
    static constexpr const char* RecoveryViewName = "RecoveryGveEnergyCheckPopupView";
    static constexpr const char* HallViewName = "AllianceView";

    engine::Ref<engine::Button> GveIntroduceButton;
    engine::Ref<engine::Button> SelectSeasonButton;
    engine::Ref<engine::Button> SetHeroButton;
    engine::Ref<engine::Button> ExchangeButton;
    engine::Ref<engine::Button> RankXButton;
    engine::Ref<engine::Button> SubscribeButton;
    engine::Ref<engine::Button> FightButton;
    engine::Ref<RedPointButton> GveRedPointButton;
    engine::Ref<engine::Image> MidIconImage;
    engine::Ref<engine::Text> TitleText;
    engine::NodeRef DefaultDisplay;
    engine::NodeRef MidTipPanel;
    engine::Ref<engine::Text> LockTip;
    engine::NodeRef ClosedTip;
    engine::NodeRef UnlockTip;
    engine::NodeRef NoRankTip;
    engine::NodeRef SubscribePanel;
    engine::NodeRef WaitSelectionPanel;
    engine::NodeRef WaitOpenPanel;
    engine::Ref<::ShowTimeText> WaitFightShowTimeText;
    engine::NodeRef FightPanel;
    engine::NodeRef TimeDownObj;
    engine::Ref<engine::Text> TimeDownTitleText;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef Rank;
    engine::NodeRef Content;
    engine::Ref<CommonRankingItemView> CommonRankingItemViewTemplate;
    engine::Ref<CommonRankingItemView> MyRankingItem;

    // The hall shows the normal co-op: it passes the player's NormalGveId.
    void SetData(std::string gveId, AllianceView* allianceView);

    void RefreshStatus();
    void RefreshStageInfoView(const std::string& titleStr, bool available, bool isGray,
                              const std::string& stageViewPath);
    void RefreshTimeDownView(bool show, int64_t duration, const std::string& title, std::function<void()> endAction);
    void RefreshRankView(bool showRank);
    // The current members' scores, highest first, placed 1, 2, 3, ...
    std::vector<CommonRankingData> GetRankingData();
    // The row shown as the player's own: his row, or a score of 0 one place past the last.
    static CommonRankingData OwnRankingData(const std::vector<CommonRankingData>& rows);

    void SubscribeButtonClick();
    void FightButtonClick();
    void GveIntroduceButtonClick();
    void ResurrectionButtonClick();
    void ExchangeShopButtonClick();
    void RankDetailButtonClick();
    void RecoveryButtonClick();
    void FightStart();

    void WhenGetMapSuccess();
    void GveEnd(const GveTimeAutoAllianceCommandBack& info);
    void GetGveMapData(const std::shared_ptr<AllianceData>& obj);
    void WaitAllianceDataRefresh();

    const std::vector<engine::Ref<CommonRankingItemView>>& RankItems() const { return _list; }

    static void RegisterType();
    // Fills the hall's co-op page slot.
    static void InstallHallPage();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LoadResourceRoutine();
    std::string SeasonTitleIconPath();
    void ShowSeasonTitle();

    engine::Ref<AllianceView> _allianceView;
    std::vector<engine::Ref<CommonRankingItemView>> _list;
    bool _needShowStoryLine = false;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
    EventToken mapToken_ = 0;
    EventToken endToken_ = 0;
    EventToken allianceToken_ = 0;
};
