#pragma once
// The battle HUD page "BattleUiPage", laid over the battle scene for the whole of a fight: the heroes'
// portraits, the battle items, the wave counter and banner, the countdown, the total damage of boss fights,
// the loot counters, the stage and lord skills, the special-rule and tier-break panels and the replay
// controls, over BattleUiModelView. Its static events connect the board, the unit views and the scene.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/model/fight/FightType.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "battle/presentation/BattleUiModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "ui/framework/AbstractUiViewBase.h"

class BattleSpecialRuleItem;
class BattleUnitModelViewObject;
class FixedNativeBugToggle;
class HeroView;
class ItemView;
class LordSkillButton;
class MillisecondsStopWatch;
class StageSkillButton;
class WaveBossInfoView;
class GdsItem;
namespace engine {
class Animator;
}

class BattleUiView : public AbstractUiViewBase<BattleUiModelView> {
public:
    // ---- Statics shared with the board, the unit views and the scene ----
    // Sets the registered mask node active or inactive; nothing while no page has registered one.
    static void ShowMask(bool show);
    // The page's input mask node (held weakly).
    static void SetMaskNode(engine::Node* maskNode) { _maskNode = maskNode; }
    // A long press on a unit asks for its information float (the unit's mirror).
    static inline Event<const std::shared_ptr<BattleUnitModelViewObject>&> ShowBattleUnitInfoAction;
    // Hides the unit information float.
    static inline Event<> HideBattleUnitInfoAction;
    // Raising it switches auto-fight on.
    static inline Event<> AiToggleIsOn;

    // The move hint on one pawn (board column and row), and its withdrawal.
    static inline Event<int32_t, int32_t> StartHintEvent;
    static inline Event<> StopHintEvent;
    // Raised when the player chooses to fight on (the revive of the give-up page); the page turns auto-fight
    // off on it while it is shown.
    static inline Event<> ContinueFight;
    // The battle has been decided and its result is being processed.
    static inline Event<> BattleFinishEvent;

    // The phase (normalised time) from which every burning enemy bar plays its fire animation, so that all
    // of them run in step.
    static inline float ManaHpNormalizedTime = 0;
    // Mirror of the auto-fight toggle, read by the board, the item event and the idle-reload watcher.
    static inline bool IsAutoFighting = false;

    static void ResetStaticFields();

    // ---- The page ----
    static constexpr const char* Name = "BattleUiPage";
    // The float's template, at the screen registry's address for "BattleUnitFloatView".
    static constexpr const char* BattleUnitFloatPath = "BattleCommon/Templates/BattleUnitFloat";
    static constexpr const char* BattleUnitFloatName = "BattleUnitFloatView";
    static constexpr const char* TenSecondsCountDownImgPath =
        "BattleImageCharacter/International/Sprites/BattleOnlyNumCombo";
    // The animator trigger of the cast-skill banner.
    static constexpr const char* Show = "Show";

    // Template-bound widgets.
    engine::Ref<engine::Button> QuitButton;
    engine::Ref<engine::Text> FoodIronDropNumberText;
    engine::Ref<engine::Text> TreasureBoxNumberText;
    engine::Ref<engine::Text> CountDownTimeText;
    engine::Ref<engine::Text> TotalDamageText;
    engine::Ref<::WaveBossInfoView> WaveBossInfoView;
    engine::NodeRef HeroContent;
    engine::NodeRef ItemContent;
    engine::Ref<FixedNativeBugToggle> AiToggle;
    engine::Ref<FixedNativeBugToggle> SpeedUpToggle;
    engine::Ref<engine::Text> SpeedUpRateText;
    engine::Ref<engine::Button> CancelSelectItemBtn;
    engine::Ref<engine::Button> ItemUseButton;
    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Text> ItemDesc;
    engine::Ref<engine::Text> ItemUseText;
    engine::Ref<engine::Image> ItemIcon;
    engine::NodeRef MaskNodeField;
    std::vector<engine::Ref<ItemView>> BattleItems;
    engine::Ref<engine::Button> ElementInfoBtn;
    engine::Ref<engine::Button> LootInfoBtn;
    engine::Ref<engine::Text> CurrentWave;
    engine::NodeRef AutoFightEffect;
    engine::NodeRef SpeedUpEffect;
    engine::NodeRef LeftTopObject;
    engine::NodeRef EnemyInfoPoint;
    engine::NodeRef HeroInfoPoint;
    engine::Ref<engine::Animator> CastSkillAnimator;
    engine::Ref<engine::Text> CastSkillText;
    engine::NodeRef WaveInfoObject;
    engine::Color TimelessColor{1, 0, 0, 1};
    engine::Ref<engine::Image> TenSecondsCountDownImg;
    engine::NodeRef TenSecondsCountDownContent;
    engine::NodeRef StageSkillIconPanel;
    engine::Ref<StageSkillButton> StageSkillBtnTemplate;
    engine::NodeRef StageSkillProgressPanel;
    engine::NodeRef TierBreakContent;
    engine::Ref<engine::Text> TierBreakWaveText;
    engine::Ref<engine::Text> TierBreakEffectText;
    engine::Ref<LordSkillButton> LordSkill;
    engine::Ref<MillisecondsStopWatch> StopWatch;
    engine::NodeRef SpecialRule;
    engine::Ref<engine::Text> SpecialRuleText;
    engine::NodeRef TopLeftSpecialRule;
    engine::Ref<BattleSpecialRuleItem> SpecialElement;
    engine::Ref<BattleSpecialRuleItem> SpecialRealm;
    engine::Ref<engine::Button> SpecialPawnInfoButton;
    engine::Ref<engine::Button> BattleReplaySpeedUpBtn;
    engine::Ref<engine::Image> BattleReplaySpeedImg;
    std::vector<engine::AssetRef> BattleReplaySpeedSprites;
    engine::Ref<engine::Button> QuitFromBattleReplayBtn;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;

    // The tutorial's lookup: the node of the index-th hero view, or null outside the list.
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey = "");

    // Page parts, also run by the page refresh.
    void RefreshCountDownTime();
    void RefreshTierBreakInfo();
    void RefreshSpecialRule();
    void InitHero(const std::vector<int32_t>& heroIndices);
    void InitStageIcons();
    void InitLordSkill();

    // Handlers of the page's events and buttons.
    void ShowWaveInfoEvent(int32_t waveNumber, int32_t waveCount);
    void ShowCurrentWave();
    void MonsterDropItemsEvent(int32_t foodAndIron, int32_t treasureBoxes);
    void RefreshItem(const std::vector<int32_t>& positions);
    void RefreshLordSkill(const std::vector<int32_t>& turns);
    void WarriorHpChange(const std::string& guid, int32_t damage);
    void SelectItemChange();
    void UseItem();
    void CancelSelectItem();
    void ElementInfoBtnClick();
    void LootInfoBtnClick();
    void SpecialPawnInfoButtonClick();
    void ShowBattleUnitInfoEvent(const std::shared_ptr<BattleUnitModelViewObject>& unit);
    void HideBattleUnitInfoEvent();
    void ShowCastSkillInfo(const std::shared_ptr<BattleUnitModelViewObject>& unit);
    void BattleReplaySpeedUpBtnClick();
    void QuitFromBattleReplayBtnClick();
    void BeforeQuitFromBattleReplay();

    // Read-outs for the tests and the tutorial.
    const std::vector<engine::Ref<HeroView>>& HeroViews() const { return _heroViews; }
    int32_t TotalDamage() const { return _totalDamage; }
    int32_t SpeedRateIndex() const { return _speedRateIndex; }
    bool NeedUpdateTime() const { return _needUpdateTime; }
    engine::Node* BattleUnitFloat() const { return _battleUnitFloat.Get(); }

    static void RegisterType();

    // ---- Auto-fight, speed-up and the move hint (BattleUiViewAutoFight.cpp) ----
    // The toggles' change handlers.
    void AutoFightStatusChange(bool isOn);
    void SpeedUpStatusChange(bool isOn);
    // Auto-fight off (on ContinueFight) and on (on AiToggleIsOn).
    void CancelAutoFight();
    void ChangeAiToggleState();
    // The result is decided: the speed-up choice stored, both toggles off, the stopwatch and countdown stopped.
    void BattleFinish();
    // The stored speed-up choice's key: the player's id, the fight type's name and "BattleSpeedUp".
    static std::string SpeedUpKey();
    // The enumerator name of a fight type ("None" to "DailyQuest"); a number outside them as a number.
    static std::string FightTypeName(FightType type);
    bool CanDoRoundOperate() const { return _canDoRoundOperate; }
    bool HasPostHintEvent() const { return _hasPostHintEvent; }

    // ---- Fleeing and leaving a battle (BattleUiViewFlight.cpp) ----
    // The flee button and the back key: in a replay the button quits the replay (the key does nothing), else the
    // confirmation dialogue asks.
    void QuitButtonClick();
    void QuitByEsc();
    // The confirmed flee: the battle ended in the model, the end command sent, a busy board recorded, and the
    // return path run now or on the reply.
    void EscapeFromBattle();
    // The return path to the screen the fight came from.
    void FightFailedCommandReceived();
    // The return path's last step: music, the effects hidden, the page closed (not in Arena), suspension allowed.
    void DoSomethingAndClose();

    // One fight type's return path, in this order: the HUD's scene event raised, the HUD's mode set (before or
    // after the scene switch), the scene switched to, the screen opened (empty: none) and, once it has opened,
    // the scene switched to (or back to the last scene) and the page closed. With a battle-log address the rows
    // so marked switch to the map and close instead. The rows' conditions and parameters are in the code.
    struct FightReturnRule {
        FightType Type = FightType::None;
        std::optional<SceneEnum> HudChangeScene;
        std::optional<SceneEnum> HudSwitch;
        bool HudSwitchAfterScene = false;
        std::optional<SceneEnum> SceneBefore;
        std::string View;
        std::optional<SceneEnum> SceneAfterOpened;
        bool LastSceneAfterOpened = false;
        bool MapWithBattleLogUrl = false;
        bool operator==(const FightReturnRule&) const = default;
    };
    static const std::vector<FightReturnRule>& FightReturnRules();
    // The fight types whose flight waits behind the common mask for the "fight_failed" reply.
    static bool WaitsForFightFailedReply(FightType type);

protected:
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void Refresh() override;
    void OnUpdate() override;

    // Keeps a subscription until the page is disabled.
    template <class S>
    void Keep(S subscription) {
        _subscriptions.push_back(std::make_shared<S>(std::move(subscription)));
    }
    // Calls the member on the button's clicks until the page is disabled.
    void ListenClick(const engine::Ref<engine::Button>& button, void (BattleUiView::*handler)());
    // Guiding and, outside the Arena-like fights, the campaign stage that unlocks auto-fight is complete.
    bool AutoFightToggleAllowed() const;

    // ---- State shared with the auto-fight, speed-up, hint and flight parts ----
    bool _canDoRoundOperate = true;
    bool _hasPostHintEvent = false;
    std::optional<double> _userOperateStartTime;
    bool _speedUpFirstRefresh = true;
    bool _needUpdateTime = false;
    int32_t _lastUpdateTime = 0;
    float _updateController = 0;

    // The auto-fight, hint and flight part's enabling and disabling, and the first refresh's stored choice.
    void EnableAutoFightAndFlight();
    void DisableAutoFightAndFlight();
    void ApplyStoredSpeedUp();

private:
    static inline engine::NodeRef _maskNode;

    engine::Routine TryAutoFightRoutine();
    engine::Routine HintRoutine();
    bool AutoFightCanAct() const;
    bool PlayerSideIdle() const;
    void StoreSpeedUpChoice();
    void ListenToggle(const engine::Ref<FixedNativeBugToggle>& toggle, void (BattleUiView::*handler)(bool));
    void OpenThenClose(const std::string& view, std::any param = {}, std::optional<SceneEnum> sceneAfter = {});
    void BindFightFailedReply();
    engine::RoutineHandle _autoFightRoutine;
    engine::RoutineHandle _hintRoutine;
    // The flight has sent "fight_failed" and waits for its reply (or its failure).
    bool _waitingForFightFailed = false;

    void CheckTutorial();
    void LoadBattleUnitFloat();
    void SetCountDown(int32_t shownSeconds, bool shown);
    void ShowTenSecondsDigit();
    // The use button's rule for the selected item.
    void RefreshItemUse(const GdsItem& item);

    std::vector<int32_t> _speedRateList{1, 2, 4};
    int32_t _speedRateIndex = 0;
    std::vector<engine::Ref<HeroView>> _heroViews;
    engine::NodeRef _battleUnitFloat;
    IView* _battleUnitFloatView = nullptr;
    bool _battleUnitFloatLoading = false;
    std::vector<engine::Ref<StageSkillButton>> _stageSkillProgressList;
    engine::TweenPtr _updateNormalizedTimeTween;
    int32_t _totalDamage = 0;
    std::vector<std::shared_ptr<void>> _subscriptions;
    // Bumped on every enable and disable, so that a float that loads after the page went away is dropped.
    int32_t _enableGeneration = 0;
};
