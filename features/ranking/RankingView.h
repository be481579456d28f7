#pragma once
// The screen "RankingView": the overview of every leaderboard of the kingdom or the world, for players or
// alliances. Each page or sub-page change asks the server for the boards' leaders ("get_rank_list"); the reply
// lays out one row per board that the design table knows and the reply names a leader for.

#include <string>
#include <vector>

#include "base/Event.h"
#include "features/ranking/RankingListItemView.h"
#include "features/ranking/RankingModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class RedPointButton;

class RankingView : public AbstractUiViewBase<RankingModelView> {
public:
    static constexpr const char* Name = "RankingView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    // The feature switch of the world page.
    static constexpr const char* WorldFunctionKey = "3";

    engine::Color NormalColor{1, 1, 1, 1};
    engine::Color SelectColor{1, 1, 1, 1};
    std::vector<engine::Ref<engine::Button>> PageSignButtons;     // 0 kingdom, 1 world
    std::vector<engine::Ref<engine::Button>> SubPageSignButtons;  // 0 players, 1 alliances
    engine::NodeRef MembersContent;
    engine::NodeRef WaitPanel;
    engine::Ref<::RedPointButton> KingdomRed;
    engine::Ref<::RedPointButton> GlobalRed;
    engine::Ref<::RedPointButton> TopPlayerRed;
    engine::Ref<::RedPointButton> TopAllianceRed;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // Every opening: the world page hidden while its function is marked not started, then the kingdom players
    // and the first request.
    void SetData(const std::any& param) override;

    void SelectPage(int32_t index);
    void SelectSubPage(int32_t index);
    void ChangeType();
    // The rank type of the page and sub-page into the model, with the sub-page red points of the page.
    void GetRankType(RankingModelView::PageType page, RankingModelView::SubPageType subPage);
    // The handler of the list reply.
    void GetRankingList();

    const std::vector<engine::Ref<RankingListItemView>>& Rows() const { return _rows; }
    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::vector<engine::Ref<RankingListItemView>> _rows;
    std::vector<RankingListItemView::Pair> _playerPairs;
    std::vector<RankingListItemView::Pair> _alliancePairs;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _clicks;
    Event<>::Subscription _listReply;
};
