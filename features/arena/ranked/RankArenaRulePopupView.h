#pragma once
// The arena rule pop-up "RankArenaRulePopupView" (parameter: ViewParam) with two tabs: for the ranked arena its
// rules and the season rewards of each tier, for the tournament its normal rules and the season's special
// rule. A tournament pop-up closes itself when the tournament season ends.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/ButtonBindings.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class QelToggleButton;
class SeasonRewardConfig;
class SpecialRuleInfoItem;
namespace engine {
class CanvasGroup;
}

class RankArenaRulePopupModelView : public ModelViewBase {
public:
    enum class UseType : int32_t { RankArena = 1, Tournament = 2 };

    UseType UseTypeEnum = UseType::RankArena;
    std::string ArenaId;
    std::vector<std::shared_ptr<SeasonRewardConfig>> RewardList;
    int32_t HighestRankLimit = 0;
    // RankScoreMin of the first reward entry's tier; 0 without an entry or its tier.
    int32_t HighestRankScore = 0;
    int64_t FightEndTime = 0;
    int64_t DailyFightTimes = 0;
    std::string TournamentNormalRuleStr;
    std::string TournamentSpecialRuleStr;
    std::string TitleTextStr;
    Event<> TournamentEndEvent;

    void SetData(const std::string& arenaId, UseType useType);
    bool DataReady() const override { return _dataReady; }
    void UpdateInternalData() override;
    void ClearData() override;
    void Activate() override;
    void Deactivate() override;

private:
    bool _dataReady = false;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class RankArenaRulePopupView : public AbstractUiViewBase<RankArenaRulePopupModelView> {
public:
    static constexpr const char* Name = "RankArenaRulePopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* RewardItemTemplate = "RankRewardItem";
    // The fight end as the ranked rule text writes it, at UTC + 8.
    static constexpr const char* FightEndFormat = "MM/dd/yyyy HH:mm";

    struct ViewParam {
        std::string RankArenaId;
        bool ShowRule = true;
        RankArenaRulePopupModelView::UseType UseTypeEnum = RankArenaRulePopupModelView::UseType::RankArena;
    };

    engine::Ref<::QelToggleButton> RuleButton;
    engine::Ref<::QelToggleButton> RewardButton;
    engine::Ref<engine::CanvasGroup> RulePanel;
    engine::Ref<engine::CanvasGroup> RewardPanel;
    engine::Ref<engine::CanvasGroup> TournamentSpecialRulePanel;
    engine::Ref<engine::LoopGridView> LoopGrid;
    engine::Ref<engine::Text> RuleText;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> SpecialRuleText;
    engine::NodeRef TournamentSpecialRuleContent;
    engine::Ref<::SpecialRuleInfoItem> TournamentSpecialRule;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A ViewParam; anything else is ignored.
    void SetData(const std::any& param) override;

    void ShowRuleTab();
    void ShowOtherTab();

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Node* GetItemByRowColumn(engine::LoopGridView& grid, int index, int row, int column);

    bool _showRule = true;
    std::vector<engine::Ref<::SpecialRuleInfoItem>> _specialRuleRows;
    Event<>::Subscription _tournamentEndSubscription;
};
