#pragma once
// The model view of the battle page: which parts of the interface the running fight shows, the two drop
// counters the page displays and the auto-fight flag. It also turns the running battle into its report
// (GetBattleLog), which the fight-end commands send and the presentation queue stashes before every event,
// and reports an abandoned fight, or one found in the battle stash at login, with its fight's end command.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "battle/model/fight/FightType.h"
#include "ui/framework/ModelViewBase.h"

class AbstractCommand;
class BattleLog;
class Data;

class BattleUiModelView : public ModelViewBase {
public:
    // The auto-fight toggle is on; set by the battle page, cleared by the soft reload.
    static inline bool IsAutoFight = false;

    // Food and iron, and treasure boxes, that the defeated monsters have dropped so far.
    int32_t FoodAndIronNumber() const { return _foodAndIronNumber; }
    void SetFoodAndIronNumber(int32_t value) { SetValue(_foodAndIronNumber, value); }
    int32_t TreasureBoxNumber() const { return _treasureBoxNumber; }
    void SetTreasureBoxNumber(int32_t value) { SetValue(_treasureBoxNumber, value); }

    // Both counters start at 0 each time the model view is enabled (treasure first).
    void Activate() override;

    // The running fight's type and the parts of the battle page it shows.
    static ::FightType FightType();
    static bool ShowLootInfo();
    static bool ShowWaveInfo();
    static bool ShowItemContent();
    static bool ShowTotalDamage();
    static bool ShowElementInfo();
    static bool ShowSpecialRule();
    // The fight's stage describes a pawn-change rule.
    static bool ShowPawnChangeRuleDisplay();

    // The report of the running battle, read at the moment of the call. A fight type without a report (Loot,
    // None, or a number above 17) is an ArgumentOutOfRangeException and builds nothing.
    static std::shared_ptr<BattleLog> GetBattleLog();
    // The campaign part of a report: the enemy waves the fight was built from and the gems its revivals cost.
    static void InjectCommonPveDataIntoBattleLog(BattleLog& battleLog);

    // Sends the end command of the log's fight type for a fight that did not end by itself; with no log, the
    // running battle's. loginProgress: the log comes from the battle stash at login, where a ranked-arena fight
    // is reported as failed. A fight type without a command is an ArgumentOutOfRangeException and sends nothing.
    static void SendFightFailedCommand(int64_t time, std::shared_ptr<BattleLog> battleLog, bool loginProgress);

    // The world boss's end command belongs to its feature: it registers the builder, typed by the time, the
    // player state and the report, under this name; until then an abandoned world boss fight is logged and
    // not reported.
    static constexpr std::string_view WorldBossFightEndName = "kingdom_boss_fight_end";
    using WorldBossFightEndBuilder = std::function<std::shared_ptr<AbstractCommand>(
        int64_t time, std::shared_ptr<Data> data, std::shared_ptr<BattleLog> battleLog)>;
    // Registers the builder in the command catalogue's typed builders; a second registration is an
    // InvalidOperationException.
    static void RegisterWorldBossFightEnd(WorldBossFightEndBuilder builder);

    static void ResetStaticFields();

private:
    int32_t _foodAndIronNumber = 0;
    int32_t _treasureBoxNumber = 0;
};
