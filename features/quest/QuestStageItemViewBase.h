#pragma once
// The look shared by the quest stage item and the special quest stage item: locked, in-progress and cleared
// looks, the path dots to the next stage, the element the stage is immune to, the world-energy cost coloured
// by what the player holds, the recommended power, the first-clear rewards and the stage skill buttons, with
// the float tips of the cost and the power. Each item's view supplies the stage values from its own model and
// what a tap on its button starts.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "net/CommandChangeInfo.h"
#include "net/records/ChallengeBattleStage.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class FloatTarget;
class GdsStage;
class PlotPathView;
class StageSkillButton;
class UiYield;
enum class FloatViewAlignmentType : int32_t;

class QuestStageItemViewBase : public ViewBaseComponent {
public:
    engine::Ref<engine::Text> FightCostText;
    engine::Ref<engine::Text> TeamPowerText;
    engine::Ref<::UiYield> RewardList;
    engine::Ref<engine::Text> StageIndexNumText;
    engine::Ref<engine::Text> StageTitleText;
    engine::NodeRef LockedObject;
    engine::NodeRef CurrentObject;
    engine::NodeRef PassedObject;
    engine::NodeRef CostListObject;
    engine::NodeRef PassedTextObject;
    engine::Ref<engine::Button> QuestStageButton;
    std::vector<engine::Ref<PlotPathView>> PlotPathList;
    engine::NodeRef PlatPathObject;
    engine::Color CheckOkColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color CheckFailedColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<FloatTarget> WorldEnergyFloatTarget;
    engine::Ref<FloatTarget> TeamPowerFloatTarget;
    engine::NodeRef SkillPanel;
    engine::Ref<engine::Image> ReflectIcon;

    // The team id handed to the team editor by the last tap.
    const std::string& TeamId() const { return _teamId; }
    const std::vector<engine::Ref<StageSkillButton>>& StageSkillButtons() const { return _stageSkillButtons; }

    // Starts the stage; only an in-progress stage reacts.
    virtual void OnButtonClick() = 0;

    // The template fields of the shared look, for the registration of each item type.
    static void AddLookFields(engine::ComponentType& type);

protected:
    // What the look is drawn from.
    struct StageLook {
        const GdsStage* Stage = nullptr;
        PvePlotOpenEnum State = PvePlotOpenEnum::Locked;
        bool IsLast = false;
        int32_t DotNum = 2;
    };
    virtual StageLook Look() = 0;

    void OnEnable() override;
    void OnDisable() override;
    // Draws the stage; without a stage record the placeholder content shows.
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ShowDefaultData() override;

    std::string _teamId;

private:
    void RefreshCostColor(const GdsStage& stage);
    void RefreshStageSkills(const GdsStage& stage);
    void OnAnyDataChange(UserDataChangeTypeEnum kind);
    void ShowCostTip(FloatViewAlignmentType alignment, float disX, float disY);
    void ShowPowerTip(FloatViewAlignmentType alignment, float disX, float disY);

    // The stage skill button of the preloaded template, taken on first use.
    StageSkillButton* _stageSkillButton = nullptr;
    const engine::Template* _stageSkillTemplate = nullptr;
    std::vector<engine::Ref<StageSkillButton>> _stageSkillButtons;
    EventToken _buttonToken = 0;
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription _dataChange;
};
