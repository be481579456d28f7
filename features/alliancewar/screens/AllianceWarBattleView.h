#pragma once
// The war battle screen "AllianceWarBattleView": opened once the player holds the lock on an enemy war team, it
// shows that defender with its remaining HP and scores beside the player's attack team and the stage buffs,
// lets the player auto-fill or edit the attack team, and on the fight button runs the start into the battle:
// the preloads, the fight-begin command, the own march on the war map, the transition cloud and the battle
// HUD. Leaving it unfought releases the lock.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/GvgFightCommands.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class EquipmentData;
class GvgTeamData;
class HeroData;
class TroopData;
class PlayerInfoHeroAndTroopItemCard;
class FloatTarget;
enum class FloatViewAlignmentType : int32_t;
namespace engine {
class Animator;
class CanvasGroup;
class Template;
}  // namespace engine

class AllianceWarBattleModelView : public ModelViewBase {
public:
    static constexpr int TeamSize = 5;
    static constexpr const char* DefaultStageId = "901";

    std::vector<std::shared_ptr<HeroData>> MyTeamHeroData;
    std::vector<std::shared_ptr<TroopData>> MyTeamTroopData;
    std::vector<std::shared_ptr<EquipmentData>> MyTeamEquipmentData;
    bool MyEquipmentLock = false;
    int32_t MyTeamPower = 0;
    bool ShowBuff = false;
    std::string StageSkillId;
    std::vector<std::string> StageSkillIds;
    bool IsSuperAlliance = false;
    std::map<std::string, int32_t, std::less<>> HeroMaxHp;
    std::vector<std::string> HeroBaseIdList;
    std::shared_ptr<GvgFightBeginCommand::ResponseData> ResponseData;
    bool CanFight = false;
    int32_t GvgEnergyNumber = 0;
    std::string StageId;
    std::string BattleViewId;
    std::shared_ptr<::GvgTeamData> GvgTeamData;
    std::string TargetId;
    std::string BattleBgTop;
    // The fight-begin command was refused since the last send.
    bool FightRefused = false;

    void SetData(std::string targetId);
    bool DataReady() const override { return !TargetId.empty(); }
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

    void SendFightSend();
    void SendUnlockCommand();
    bool AutoEditAttackTeam();
    // The defender's values at a position "0" to "4"; 0 or null when the position holds no hero.
    int32_t GetHeroHpByTeamIndex(int i) const;
    int32_t GetHeroMaxHpByTeamIndex(int i) const;
    std::shared_ptr<HeroData> GetHeroDataByTeamIndex(int i) const;
    std::shared_ptr<TroopData> GetTroopDataByTeamIndex(int i) const;
    std::string HeroIdAt(int i) const;
    bool GetPlayerEquipSlotsLock() const { return false; }

private:
    std::vector<std::shared_ptr<void>> _subscriptions;
};

class AllianceWarBattleView : public AbstractUiViewBase<AllianceWarBattleModelView> {
public:
    static constexpr const char* Name = "AllianceWarBattleView";
    static constexpr const char* CloudPath = "Common/Prefabs/TransitionCloud";
    static constexpr const char* BattleUiPageName = "BattleUiPage";
    static constexpr const char* EditTeamPageName = "EditTeamPage";

    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Text> RemainBloodScoreText;
    engine::Ref<engine::Text> RemainKilledScoreText;
    engine::Ref<engine::Text> EnemyPowerText;
    engine::Ref<engine::Text> MyPowerText;
    engine::Ref<engine::Text> EnergyText;
    engine::Ref<engine::Button> AttackButton;
    engine::Ref<engine::Button> AudioEditTeamButton;
    engine::Ref<engine::Button> CloseButton;
    engine::NodeRef EnemyTeamContent;
    engine::NodeRef MyTeamContent;
    engine::Ref<engine::CanvasGroup> Content;
    engine::NodeRef Mask;
    engine::NodeRef CloudContent;
    engine::NodeRef BuffPanel;
    engine::Ref<engine::Image> BuffIcon;
    engine::Ref<engine::Text> BuffNameText;
    engine::Ref<::FloatTarget> BuffFloatTarget;
    engine::NodeRef SuperBuffPanel;
    engine::Ref<engine::Image> SuperBuffIcon;
    engine::Ref<engine::Text> SuperBuffNameText;
    engine::Ref<::FloatTarget> SuperBuffFloatTarget;
    engine::AssetRef HpGreenSprite;
    engine::AssetRef HpRedSprite;
    engine::Color FightButtonGreen{0, 1, 0, 1};
    engine::Color FightButtonRed{1, 0, 0, 1};
    std::vector<engine::Ref<engine::Text>> HeroHpText;
    std::vector<engine::Ref<engine::Image>> HeroHpSlider;
    std::vector<engine::Ref<engine::Image>> HeroHpFill;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    bool DontCloseSceneCamera() const override { return true; }
    void SetData(const std::any& param) override;
    std::function<void()> BeClosedByEscapeBtnEvent() override;
    void CloseMethod() override;

    void OnFightButtonClick();
    void AudioEditTeamButtonClick();
    void EditTeam(int32_t position);
    // Releases the lock, then closes.
    void CloseView();
    void BuffClickDownEvent(FloatViewAlignmentType alignment, float disX, float disY);
    void BuffSuperClickDownEvent(FloatViewAlignmentType alignment, float disX, float disY);

    bool FightRunning() const { return _fightRoutine.IsRunning(); }
    engine::Node* Cloud() const { return _cloud.Get(); }

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void LoadCloud();
    void ShowCloud();
    void CloseCloud();
    void SetMask(bool mask);
    void RefreshHpBars();
    void FillCards(const engine::Template* card);
    void ShowSkillFloat(const std::string& skillId, engine::Node* anchor, FloatViewAlignmentType alignment, float disX,
                        float disY);
    // Gives the screen back after a refused fight begin: the lock stays for another try or a release.
    void EndRefusedStart();
    engine::Routine StartFightRoutine();

    engine::NodeRef _cloud;
    engine::Ref<engine::Animator> _cloudAnimator;
    bool _cloudLoading = false;
    std::vector<engine::NodeRef> _enemyCards;
    std::vector<engine::NodeRef> _myCards;
    engine::RoutineHandle _fightRoutine;
    std::vector<std::shared_ptr<void>> _clicks;
};
