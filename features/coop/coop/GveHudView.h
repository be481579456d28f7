#pragma once
// The co-op map's HUD "GveHudView", laid over the map scene: the alliance's score with its bar and the season's
// score milestones, the sliding panel with the two latest battle notes (the full broadcast behind it), and the
// buttons to the hero resurrection, the exchange shop, the members ranking, the rules and back to the alliance
// hall (the back key too).

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/coop/coop/GveData.h"
#include "features/coop/coop/GveModelViews.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IView.h"

class GveScoreItem;
class GveSimpleRecordItemCard;

struct GveHudViewIps : UiViewParam {
    std::string GveId;
    std::string GveSeasonId;

    GveHudViewIps() = default;
    GveHudViewIps(std::string gveId, std::string gveSeasonId)
        : GveId(std::move(gveId)), GveSeasonId(std::move(gveSeasonId)) {}
    std::string ToViewDataLog() override { return GveId + "-" + GveSeasonId; }
};

// The two latest battle notes of the map in a panel that slides open and shut; a tap on it opens the full
// broadcast. Whether it is open is one choice for every HUD for the whole run of the program.
class GveBattleMessagePanel : public engine::Component {
public:
    static constexpr const char* RecordPopupName = "GveSimpleRecordPopupView";
    static constexpr double SlideSeconds = 0.75;

    engine::Ref<engine::Button> OpenButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> Button;
    engine::NodeRef OpenPos;
    engine::NodeRef ClosePos;
    engine::NodeRef Content;
    engine::Ref<GveSimpleRecordItemCard> Templates;

    // Open at program start; kept across HUDs, battles and soft reloads.
    static inline bool _open = true;

    void RefreshView(const std::string& gveId);
    void ButtonClick();
    void OpenButtonClick();
    void CloseButtonClick();

    const std::vector<SimpleRecord>& DataList() const { return _dataList; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowButtons();
    // The panel's world x moves to that of the marker.
    void SlideTo(const engine::NodeRef& marker);

    std::string _gveId;
    std::vector<SimpleRecord> _dataList;
    std::vector<engine::Ref<GveSimpleRecordItemCard>> _list;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
};

class GveHudView : public AbstractUiViewBase<GveHudModelView> {
public:
    static constexpr const char* Name = "GveHudView";
    static constexpr const char* ResurrectionViewName = "ResurrectionHeroView";
    static constexpr const char* ExchangeShopViewName = "ContentAExchangeShopView";
    static constexpr const char* RankingViewName = "GveRankingView";
    static constexpr const char* IntroduceViewName = "GveIntroducePopupView";
    static constexpr const char* AllianceViewName = "AllianceView";

    engine::Ref<engine::Button> ResurrectionButton;
    engine::Ref<engine::Button> ExchangeShopButton;
    engine::Ref<engine::Button> RankButton;
    engine::Ref<engine::Button> ReturnToCityButton;
    engine::Ref<engine::Button> IntroduceButton;
    engine::Ref<engine::Text> CurrentNumberText;
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<::GveScoreItem> GveScoreItem;
    engine::NodeRef GveScoreItemContent;
    engine::Ref<::GveBattleMessagePanel> GveBattleMessagePanel;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // The map stays visible under the HUD.
    bool DontCloseSceneCamera() const override { return true; }
    // A GveHudViewIps names the map and season; anything else is ignored.
    void SetData(const std::any& param) override;
    // The back key leaves for the alliance hall.
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    void ResurrectionButtonClick();
    void ExchangeShopButtonClick();
    void RankButtonClick();
    void ReturnToCityButtonClick();
    void IntroduceButtonClick();

    // The bar's fill: the score over the maximum, within [0, 1]; without a maximum full for any score and
    // empty without one.
    static float ScoreProgress(int32_t currentScore, int32_t maxScore);

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::vector<engine::Ref<::GveScoreItem>> _items;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
};
