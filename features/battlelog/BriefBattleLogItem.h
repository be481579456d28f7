#pragma once
// One saved battle log as a compact row: win or loss from the owner's side, who attacked, the fight kind,
// both teams rebuilt from the log, the opponent's name and how long ago it was fought. A click marks the log
// read and hands a replayable log on through ClickEvent; the cancel button drops a collected log.

#include <memory>
#include <vector>

#include "base/Event.h"
#include "features/battlelog/BattleLogTypeEnum.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class BriefHeroCardView;

class BriefBattleLogItem : public engine::Component {
public:
    static constexpr const char* CannotReplayText = "ui_battle_log_cannot_replay";

    engine::NodeRef WinMark;
    engine::NodeRef LoseMark;
    engine::Ref<engine::Text> OwnerName;
    std::vector<engine::Ref<BriefHeroCardView>> OwnerTeam;
    engine::NodeRef OwnerAttackFlag;
    engine::NodeRef OwnerDefenceFlag;
    engine::Ref<engine::Text> EnemyName;
    std::vector<engine::Ref<BriefHeroCardView>> EnemyTeam;
    engine::NodeRef EnemyAttackFlag;
    engine::NodeRef EnemyDefenceFlag;
    engine::Ref<engine::Text> TimeText;
    engine::NodeRef RedPoint;
    engine::Ref<engine::Button> ClickButton;
    engine::Ref<engine::Button> CancelCollectButton;
    engine::Ref<engine::Text> LogTypeText;

    // Raised with the log when a replayable row is clicked.
    static inline Event<const BattleReplayLog&> ClickEvent;

    // Fills the row from the log (kept as a copy) for the inbox list it stands in.
    void SetData(const BattleReplayLog& log, BattleLogTypeEnum listType);
    // Marks an unread log read ("change_flag"), then raises ClickEvent for a log that replays, else tells the
    // player that it cannot.
    void Click();
    // Drops the log from the collection through the callers' rule of "collect_battle_log".
    void CancelCollect();

    const BattleReplayLog* Log() const { return _log.get(); }
    bool OwnerIsAttacker() const { return _ownerIsAttacker; }

    static void ResetStaticFields() { ClickEvent.Clear(); }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<BattleReplayLog> _log;
    bool _ownerIsAttacker = false;
    EventToken clickToken_ = 0;
    EventToken cancelToken_ = 0;
};
