#pragma once
// The war page of the alliance hall: the unlock state, the war power and statement, the war chest with its
// progress and opening sequence, the phase tip, the sign-up or war-map button, the defence team, the sign-up
// list and super match buttons and the battle information. The hall shows its node; the page recomputes on
// the war results while shown. Its opening of the chest pop-up closes that pop-up again through
// CloseTreasureChestOpenAnimationEvent once the chest animation has run.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/alliancewar/screens/AllianceGvgModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class FloatTarget;
class GvgBattleInfo;
class YieldResult;
enum class FloatViewAlignmentType : int32_t;

class AllianceGvgView : public ViewBase<AllianceGvgModelView> {
public:
    static constexpr float WaitTreasureChestEffectTime = 2.0f;
    static constexpr const char* LastIntoGvgBattleFieldTimeKey = "LastIntoGvgBattleFieldTime";
    static constexpr const char* EditTeamPageName = "EditTeamPage";
    static constexpr const char* IntroduceViewName = "GVGIntroducePopupView";
    static constexpr const char* UnlockedPopupName = "GVGUnlockedPopup";
    static constexpr const char* SignUpListViewName = "AllianceWarSignUpListPopupView";
    static constexpr const char* SuperMatchViewName = "AllianceWarSuperMatchPopupView";
    static constexpr const char* ChestOpenViewName = "AllianceTreasureChestOpenPopView";
    // More defence heroes than this sign up at once; fewer open the defence-team editor first.
    static constexpr int32_t SignUpHeroCount = 4;

    // The defence-team editor on the player's defence war team.
    static void OpenDefenceEditor(bool autoSignUp, std::optional<int32_t> selectPos = std::nullopt);
    // The heroes of the player's defence war team; 0 without that team.
    static size_t DefenceHeroCount();

    // The close operations of the open chest-opening pop-ups; raised by the war hall.
    static inline Event<> CloseTreasureChestOpenAnimationEvent;

    engine::NodeRef PanelContent;
    engine::NodeRef WaitMask;
    engine::Ref<engine::Text> AnnouncementText;
    engine::Ref<engine::Text> PlayerBoxProgressText;
    engine::Ref<engine::Image> BoxProgressFillImage;
    engine::Ref<engine::Button> GetTreasureChestRewardButton;
    engine::Ref<FloatTarget> TreasureChestFloatTarget;
    engine::Ref<FloatTarget> TreasureChestFloatTargetJoinWar;
    engine::NodeRef WarPowerPanel;
    engine::Ref<engine::Text> WarPowerText;
    engine::Ref<engine::Button> CheckSignUpListButton;
    engine::NodeRef AllianceLockPanel;
    engine::Ref<engine::Text> AllianceLockText;
    engine::NodeRef AllianceUnlockPanel;
    engine::Ref<::GvgBattleInfo> GvgBattleInfo;
    engine::Ref<engine::Button> WarButton;
    engine::Ref<engine::Button> RuleButton;
    engine::Ref<engine::Button> EditTeamButton;
    engine::Ref<engine::Button> SignUpButton;
    engine::Ref<engine::Text> SignUpButtonText;
    engine::NodeRef PlayerLockSettingPanel;
    engine::Ref<engine::Text> PlayerLockSettingText;
    engine::NodeRef PlayerUnlockSettingPanel;
    engine::Ref<engine::Text> SignUpTipText;
    engine::NodeRef ShowRedPoint;
    engine::Ref<engine::Button> SuperAllianceButtonInBattle;
    engine::NodeRef SuperAllianceNotButton;

    bool HaveFinishBoxAnimation = false;

    // The tip key and its {0} for the model view's state (an empty key while either unlock is missing).
    struct PhaseTip {
        std::string Key;
        std::optional<int32_t> Value;
    };
    static PhaseTip GetPhaseTip(const AllianceGvgModelView& model);

    void SignUpClick();
    void WarClick();
    void EditTeamClick();
    void TreasureChestClick();
    void RuleClick();
    void SignUpListClick();
    void SuperAllianceClick();
    void ShowChestDescription(FloatViewAlignmentType alignment, float disX, float disY);
    // The page's entry into the war map once the scene data has arrived; the war-map scene fills it (a slot:
    // the soft reload keeps it).
    static inline std::function<void(AllianceGvgView&)> EnterGvgSceneSlot;

    static void ResetStaticFields() { CloseTreasureChestOpenAnimationEvent.Clear(); }
    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshChest();
    void RefreshBottomButtons();
    void ShowReward();
    void OnSignUpReply(bool signUp);
    void OnClaimReply(const std::shared_ptr<YieldResult>& result);
    // The chest claim was refused or answered without a reward.
    void OnClaimWithoutReward();
    void OnSceneData();
    void HideMask();
    engine::Routine ChestRoutine();
    engine::Routine UnlockPopupRoutine();

    std::shared_ptr<YieldResult> _yieldResult;
    // The claim of the running chest sequence ended without a reward.
    bool _claimWithoutReward = false;
    bool _maskShown = false;
    bool _unlockPopupPending = false;
    bool _waitingSceneData = false;
    std::vector<std::shared_ptr<void>> _subscriptions;
};
