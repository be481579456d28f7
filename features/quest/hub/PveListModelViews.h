#pragma once
// The models behind the PVE hub: the screen as a whole (world boss shown, dynamic quest-set entries), the
// fixed entries chosen by kind, and the challenge-battle, challenge-event and daily-quest entries. Each
// rebuilds its fields from the held player and the design tables when its view asks.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamedata/records/campaign/GdsQuestSet.h"
#include "net/AbstractCommand.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/TimeRelatedFunctionStatus.h"

enum class PveListItemEnum : int32_t {
    Quest = 0,
    ChallengeBattle = 1,
    TrailTower = 2,
    History = 3,
    WorldBoss = 4,
    EventTower = 5,
};

// One quest set's own entry on the hub.
struct DynamicEntryData {
    std::string TemplatePath;
    // "<template file name without folder and extension>_<quest set id>_<province index>"
    std::string PanelName;
    // The quest set id, handed to the entry view.
    std::string Data;
    QuestType Type = QuestType::Normal;

    // The bare file name of a template path: no folders, no extension.
    static std::string TemplateFileName(std::string_view path);
};

class PveListModelView : public ModelViewBase {
public:
    bool CanShowWorldBoss = false;
    bool WorldBossFeatureOpen = false;
    // Rebuilt on every update, TavernOfLegend sets first, otherwise in the player's order.
    std::vector<DynamicEntryData> DynamicQuestEntryList;

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    void OnExecuteSuccessEvent(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind);

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

class PveListItemModelView : public ModelViewBase {
public:
    TimeRelatedFunctionStatus FunctionStatus = TimeRelatedFunctionStatus::Locked;
    // Set by the entry view before the model view is enabled.
    PveListItemEnum ItemType = PveListItemEnum::Quest;
    bool IsOpened = false;
    bool HasData = false;
    std::vector<std::string> ActiveQuestNames;
    std::string ProgressText;
    std::string LockedInfoText;
    int64_t LeftTime = 0;
    std::string LeftTimeInfo;
    bool ShowRedPoint = false;
    std::string IconPath;
    std::string EventTowerId;

    // Per process: whether the entry's first update may still show its red point. Only the quest and history
    // entries consult and clear their slot; nothing sets a slot back.
    static inline std::map<PveListItemEnum, bool> ItemFirstShowDic = {
        {PveListItemEnum::Quest, true},           {PveListItemEnum::TrailTower, true}, {PveListItemEnum::History, true},
        {PveListItemEnum::ChallengeBattle, true}, {PveListItemEnum::WorldBoss, true},
    };

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    void OnExecuteSuccessEvent(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind);

private:
    void InitQuestState();
    void InitTrailTowerState();
    void InitBiographyState();
    void InitWorldBossState();
    void InitEventTower();

    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

class PveChallengeBattleItemModelView : public ModelViewBase {
public:
    int64_t LeftTime = 0;
    // 0 not available, 1 fighting, 2 results.
    int32_t Status = 0;
    std::string ProgressText;
    bool CanFight = false;
    bool IsLocked = false;

    // The challenge battle's phase at the server time: 1 from its fight begin to its fight end, 2 from there to
    // its view end, 0 otherwise or without one.
    static int32_t GetChallengeBattleStatus();
    // Announces a change (the countdown reached 0).
    void Refresh() { InvokeDataChangeEvent(); }

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind);

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

class PveChallengeEventItemModelView : public ModelViewBase {
public:
    bool HasData = false;
    bool HasPassedStage = false;
    std::string Name;
    int64_t ViewBeginTime = 0;
    int64_t FightBeginTime = 0;
    int64_t FightEndTime = 0;
    int64_t ViewEndTime = 0;
    std::string BeginDramaId;

    const std::string& Id() const { return id_; }
    // A non-empty id always announces a change, even when it is the same.
    void SetId(std::string id);

    bool CanFight() const;
    bool CanOpenView() const;
    bool DataReady() const override { return !id_.empty(); }
    void UpdateInternalData() override;

private:
    std::string id_;
};

class PveDailyQuestModelView : public ModelViewBase {
public:
    bool IsOpened = false;
    std::string LockedInfoText;
    bool ShowRedPoint = false;
    // Per process: only the first open update may show the red point.
    static inline bool FirstShow = true;

    void UpdateInternalData() override;
};
