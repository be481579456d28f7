#pragma once
// The challenge battle's detail screen "ChallengeBattleDetailView": the stage in progress with its theme, tint
// and title, the season's rule and favoured element and realm, the challenge-battle team's five cards with their
// boosts, team power, the energy cost in the colour of what the player holds, and the fight button. The fight
// start is the screen's own: it preloads the battle, sends the begin and hands the reply to the battle scene.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/challengebattle/ChallengeBattleScreenParts.h"
#include "foundation/ui/FloatTarget.h"
#include "net/AbstractCommand.h"
#include "net/records/ChallengeBattleStage.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class ChallengeBattleFightBeginResponseData;
class ChallengeBattleHeroCardView;
class CommandChangeInfo;
class ShowTimeText;

class ChallengeBattleDetailModelView : public ModelViewBase {
public:
    static constexpr size_t TeamSlots = 5;
    static constexpr const char* TeamId = "0";

    std::string StageId;
    std::shared_ptr<ChallengeBattleStage> Stage;  // a copy of the held stage of StageId
    std::string BattleViewId;
    std::string BgColor;
    std::string TopImage;
    std::string BattleBgTop;  // the battle view's top background, preloaded by the fight start
    std::vector<std::string> EnemyIds;  // monster ids, then boss ids, empty ones left out
    int32_t EnergyCost = 0;
    std::string StageIndexName;
    std::string StageName;
    std::string ChallengeBattleId;
    int64_t LeftTime = 0;
    ElementEnum BuffedElement = ElementEnum::None;
    int32_t BuffedElementValue = 1;
    RealmEnum BuffedRealm = RealmEnum::RealmNone;
    int32_t BuffedRealmValue = 1;
    std::string BuffedAttrName;
    std::vector<std::optional<std::string>> HeroIds = std::vector<std::optional<std::string>>(TeamSlots);
    int32_t TeamPower = 0;
    std::shared_ptr<ChallengeBattleFightBeginResponseData> ResponseData;
    bool BeginFailed = false;  // the last begin was refused

    // Always announces, even for the same id.
    void SetStageId(std::string stageId);
    // Ready while the id names a stage of the held ladder.
    bool DataReady() const override;
    bool EnergyEnough() const;
    challenge_battle_ui::SeasonBuffs Buffs() const;
    // The base ids of team "0"'s heroes in slot order; empty without the team.
    std::vector<std::string> TeamHeroBaseIds() const;
    // Whether team "0" exists and holds a hero.
    bool TeamHasHero() const;

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    void ClearData() override { StageId.clear(); }

private:
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription _dataChange;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
    AbstractCommand::CommandExecuteFailEvent::Subscription _fail;
};

class ChallengeBattleDetailView : public AbstractUiViewBase<ChallengeBattleDetailModelView> {
public:
    static constexpr const char* Name = "ChallengeBattleDetailView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* EnoughColor = "#98FD79";
    static constexpr const char* NotEnoughColor = "#FF7D55";

    engine::Ref<engine::Image> TopImg;
    engine::Ref<engine::Text> StageName;
    engine::Ref<engine::Text> StageIndexText;
    engine::Ref<ShowTimeText> CountDownTime;
    std::vector<engine::Ref<engine::Image>> ColorChangeableBg;
    engine::Ref<engine::Image> BuffedElementIcon;
    engine::Ref<engine::Text> BuffedElementNum;
    engine::Ref<engine::Image> BuffedRealmIcon;
    engine::Ref<engine::Text> BuffedRealmNum;
    engine::Ref<engine::Text> TeamPowerText;
    engine::Ref<engine::Text> EnergyCostText;
    engine::Ref<engine::Text> ChallengeBattleCoinText;
    engine::Ref<engine::Text> SpecialRuleText;
    engine::Ref<engine::Text> ChallengeBattleLevelText;
    engine::NodeRef HeroCardContent;
    engine::Ref<engine::Button> EditTeamBtn;
    engine::Ref<engine::Button> FightBtn;
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<FloatTarget> RealmFloat;
    engine::Ref<FloatTarget> ElementFloat;
    engine::Ref<FloatTarget> CoinFloatTarget;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // The stage id as text.
    void SetData(const std::any& param) override;
    // Stops the fight start first and gives the back key back.
    void CloseMethod() override;

    void OnFightClick();
    void OnEditTeamClick();
    bool FightRunning() const { return _fightRoutine.IsRunning(); }
    const std::vector<engine::Ref<ChallengeBattleHeroCardView>>& HeroCards() const { return _cards; }

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Routine FightRoutine();
    void ShowCards(const engine::Template& cardTemplate);
    // Ends a fight start: the button and the back key back.
    void EndFight();

    engine::RoutineHandle _fightRoutine;
    std::vector<engine::Ref<ChallengeBattleHeroCardView>> _cards;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
};
