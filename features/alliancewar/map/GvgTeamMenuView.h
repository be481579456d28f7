#pragma once
// The war map's team menu beside the selected city: the team's power and war energy, an enemy's remaining
// scores, and the information, attack and edit-team buttons. The menu shows once the camera has reached the
// city; the attack button locks the target on the alliance server and the lock reply opens the war battle.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class GvgButton;
class GvgTeamData;
class GvgTeamView;
enum class AllianceWarStatus : int32_t;

// Holds nothing: every value reads the selected team and the alliance mirror at the server time.
class GvgTeamMenuModelView : public ModelViewBase {
public:
    static const std::shared_ptr<GvgTeamData>& CurrentGvgTeamData();
    static std::optional<std::string> PlayerId();
    static int32_t Power();
    static int32_t Energy();
    static int32_t KillScore();
    static int32_t RemainScore();
    static ::AllianceWarStatus AllianceWarStatus();
    // The local player is in the war's signed-up list.
    static bool IsSignUp();
    static bool ShowAttack();
    static bool ShowEditTeam();
    // False when this client is too old to fight the selected team's player.
    static bool ClientVersionCheck();
    static std::string TargetVersionCheck();

    // Whether this client may fight a player of that client version. An unreadable version does not block
    // the fight; it is logged.
    static bool CheckClientVersion(const std::string& targetVersion);
};

class GvgTeamMenuView : public ViewBase<GvgTeamMenuModelView> {
public:
    static constexpr const char* PlayerInfoViewName = "GVGPlayerInfoPopupView";
    static constexpr const char* ClientNotMatchViewName = "ClientNotMatchDialog";
    static constexpr const char* BattleViewName = "AllianceWarBattleView";

    engine::NodeRef Root;
    engine::Ref<engine::TextMesh> PowerText;
    engine::Ref<engine::TextMesh> EnergyText;
    engine::Ref<GvgButton> AttackButton;
    engine::Ref<GvgButton> InfoButton;
    engine::Ref<GvgButton> EditTeamButton;
    engine::NodeRef ButtonsRootTransform;
    float ButtonsRootPositionNormalY = 0;
    float ButtonsRootPositionAttackY = 0;
    engine::NodeRef EnergyRootTransform;
    engine::Vector3 EnergyPositionNormal;
    engine::Vector3 EnergyPositionAttack;
    engine::NodeRef ScoreRoot;
    engine::Ref<engine::TextMesh> KillScoreText;
    engine::Ref<engine::TextMesh> RemainScoreText;
    engine::NodeRef OwnSelect;
    engine::NodeRef MyselfSelect;
    engine::NodeRef EnemySelect;
    engine::NodeRef OwnEnergyBackground;
    engine::NodeRef EnemyEnergyBackground;
    engine::NodeRef WarningTip;

    // Places the live menu at a world position; nothing without one.
    static void SetPosition(engine::Vector3 worldPosition);
    static GvgTeamMenuView* Instance() { return _instance.Get(); }
    static void ResetStaticFields() { _instance = nullptr; }
    static void RegisterType();

    void InfoButtonClick();
    void AttackButtonClick();
    void EditTeamButtonClick();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Refresh() override;

private:
    void FocusChangeEvent(GvgTeamView* focused);
    void AllianceWarLockSuccess(bool lockBySelf);
    engine::Routine DelayShowUiRoutine();
    engine::Routine LockSuccessRoutine(bool lockBySelf);
    void RequestRefresh() { ModelView().InvokeDataChangeEvent(); }

    static inline engine::Ref<GvgTeamMenuView> _instance;
    engine::RoutineHandle _delayShowUiRoutine;
    EventToken focusToken_ = 0;
    EventToken teamToken_ = 0;
    EventToken refreshToken_ = 0;
    EventToken lockToken_ = 0;
    EventToken infoToken_ = 0;
    EventToken attackToken_ = 0;
    EventToken editToken_ = 0;
};
