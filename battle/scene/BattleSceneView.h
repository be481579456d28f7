#pragma once
// The battle scene's component. Each time the scene becomes active it starts a live battle from the fight data
// the mode screen hands over, the tutorial battle, or a replay of a stored battle log; it resets the battle map,
// builds the set-up command and hands it to the gate view. Its replay state is static: which replay is on
// screen and where its log came from, read by the presentation queue, the battle page and the result screens.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/ChallengeBattleFightCommands.h"
#include "battle/flow/GveFightCommands.h"
#include "battle/flow/GvgFightCommands.h"
#include "battle/model/fight/FightRuleConfig.h"
#include "battle/model/fight/FightType.h"
#include "net/AbstractCommand.h"
#include "net/CommandChangeInfo.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Clickable;
class GdsBattleView;
class HeroInfo;
class ItemInfo;
class TroopInfo;
class UserData;
namespace engine {
class Animator;
class Renderer;
class SpriteRenderer;
}  // namespace engine

class BattleSceneView : public engine::Component {
public:
    // ---- Static state (cleared by ResetStaticFields).
    // Address of a developer battle-simulator document; empty in normal play.
    static inline std::string BattleLogUrl;
    // JSON text of the battle log being replayed; empty when none is.
    static inline std::string ReplayBattleLog;
    // Raised with false on every disabling, and when a replay has reset its map.
    static inline Event<bool> EnableEvent;
    // Result screens raise it with the log JSON and a quit action; bound to ReplayBattle while enabled.
    static inline Event<const std::string&, const std::function<void()>&> ReplayBattleEvent;
    // From the moment a replay has reset its map and applied its set-up until the replay is left.
    static inline bool BattleReplayResourceReady = false;
    // A logged battle is being replayed (set together with BattleReplayResourceReady).
    static inline bool InBattleReplay = false;
    // Raised when a replay is left, before the quit action.
    static inline Event<> BeforeQuitFromBattleReplayEvent;
    // The quit action given with the replay; raised when the replay is left, then cleared.
    static inline Event<> QuitFromReplayEvent;
    // stage id, fight type, begin reply, battle view id; bound to SetFightData from the second enabling on.
    static inline Event<const std::string&, FightType, const CommandChangeInfo&, const std::string&> SetFightDataAction;

    // ---- Scene references.
    engine::NodeRef Top;
    // Parent of the minions' attack slashes.
    engine::NodeRef AttackEffectLayer;
    engine::Ref<engine::Renderer> BottomRenderer;
    engine::Ref<engine::SpriteRenderer> PawnBoardSpriteRenderer;
    engine::Ref<::Clickable> MonsterClickable;
    std::vector<engine::NodeRef> ArenaDeadEnemyCircleContents;
    engine::Ref<engine::Animator> CameraAnimator;

    // The battle on the board is played live: neither a replay log address nor a replay log text is set.
    static bool IsBattleLogUrlNullOrEmpty() { return BattleLogUrl.empty() && ReplayBattleLog.empty(); }
    // The player data of the running client.
    static std::shared_ptr<::UserData> UserData();

    // Keeps the fight data; the begin reply only when it is of the type the fight type names.
    void SetFightData(const std::string& stageId, FightType fightType, const CommandChangeInfo& response,
                      const std::string& battleViewId);
    // Starts a replay of the log; the quit action runs when the replay is left.
    void ReplayBattle(const std::string& logJson, const std::function<void()>& quitAction);
    // Leaves a replay.
    static void QuitFromBattleReplay();
    // Replays a logged revive.
    static void ReviveProcess();

    // The three start routines.
    engine::Routine StartBattle();
    engine::Routine StartTutorialBattle();
    engine::Routine StartLogBattleRoutine();
    // Loads what a replay of the log needs.
    static engine::Routine LoadBattleAllResourceRoutine(BattleLog battleLog);
    // Resets the battle map to the battle view's top and bottom.
    engine::Routine ResetBattleScene(const GdsBattleView* battleView);
    // The alliance-war team substitution: the (slot key, hero id) pairs that fight; none without a team.
    std::optional<std::vector<std::pair<std::string, std::string>>> GvgEmptyTeamJudge();

    // ---- Scene reactions.
    void ShakeCamera(const std::string& triggerName);
    void RootClick(::Clickable* clickable);
    void OnRoundOver() { _canDoRoundOperate = true; }
    void GenerateArenaDeadEnemyCircles();
    void EnemyDead(int32_t index);
    // Destroys the map top shown and forgets it.
    void ClearTopInstance();

    static void ResetStaticFields();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct BeginData;
    // The seed, enemies and mode values of the fight type; none, with the reason, when the begin reply (or
    // the player record) the type reads is missing.
    std::optional<BeginData> TakeBeginData(std::string& error) const;
    SpecialRuleConfig ChallengeSpecialRule(const std::string& challengeBattleId) const;
    // The 5 hero, 5 troop and 4 item slots of the in-battle team.
    void FillTeamSlots(std::vector<std::shared_ptr<HeroInfo>>& heroes, std::vector<std::shared_ptr<TroopInfo>>& troops,
                       std::vector<std::shared_ptr<ItemInfo>>& items);
    // Owner of the map assets of a reset.
    engine::Object* MapAssetOwner();

    // Lifecycle: the first enabling and disabling happen while the scenes load at start-up.
    bool _firstLoadOnEnable = true;
    bool _firstLoadOnDisable = true;
    engine::NodeRef _topInstance;
    std::optional<std::string> _stageId;
    std::string _battleViewId;
    std::string _gveId;
    FightType _fightType = FightType::None;
    std::shared_ptr<ArenaFightBeginResponseData> _arenaFightBeginResponseData;
    std::shared_ptr<ChallengeBattleFightBeginResponseData> _challengeBattleFightBeginResponseData;
    std::shared_ptr<CommonFightBeginResponseData> _trainTowerFightBeginResponseData;
    std::shared_ptr<CommonFightBeginResponseData> _eventTowerFightBeginResponseData;
    std::shared_ptr<GveFightBeginCommand::ResponseData> _gveFightBeginResponseData;
    std::shared_ptr<GvgFightBeginCommand::ResponseData> _gvgFightBeginResponseData;
    engine::RoutineHandle _startFightRoutine;
    // The replay may apply the next board command.
    bool _canDoRoundOperate = false;
    std::optional<std::vector<engine::NodeRef>> _arenaEnemyDeadCircleList;
    // The handlers bound while enabled; dropping one unbinds it.
    std::vector<std::shared_ptr<void>> _subscriptions;
    std::vector<std::shared_ptr<void>> _laterSubscriptions;
};
