/*
 * Holds what the opener passes in through SetData and derives the battle values from it in
 * UpdateInternalData, using the mirrored user and alliance data and the rule tables. Between
 * Activate and Deactivate it also listens to the success event shared by commands and keeps the
 * reply of a fight-begin command. ClearData drops the opponent, the reply and the stage, which
 * makes DataReady false until the next SetData brings an opponent.
 */
#include "features/arena/challenge/ArenaChallengeModelView.h"

#include <string_view>

#include "battle/flow/ArenaFightCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/ModeBattleRule.h"
#include "net/CommandChangeInfo.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "player/UserData.h"

// The change event comes last so that listeners find all five values already replaced.
void ArenaChallengeModelView::SetData(const ModelViewData& data) {
    PlayerDetailInfo = data.ArenaPlayerDetailInfo;
    ArenaType = data.ArenaType;
    WinLaurel = data.WinLaurel;
    LoseLaurel = data.LoseLaurel;
    ClientVersion = data.ClientVersion;
    InvokeDataChangeEvent();
}

void ArenaChallengeModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // An id without a rule record gives no stage, which clears the one held before in the ranked
    // and tournament cases.
    auto ruleStage = [](const std::string& ruleId) -> std::optional<std::string> {
        const GdsSpecialRule* rule = OptionalRecord(GdsManager::IdSpecialRuleDictionary, ruleId);
        if (!rule) return std::nullopt;
        return rule->Stage;
    };
    switch (ArenaType) {
        case GdsEnumArenaType::Junior:
            FightType = ::FightType::Arena;
            EnemyTeamKey = JuniorEnemyTeamKey;
            // The first laurel range that holds the player's laurels; the stage stays as it was without one.
            if (const GdsArenaSetting* setting = OptionalRecord(GdsManager::IdArenaSettingDictionary, "1");
                setting && user) {
                // The order of Stages matters: if the second and third ranges both held the
                // player's laurels, the second would win. Null entries are skipped.
                for (const auto& stage : setting->Stages)
                    if (stage && stage->InRange(user->Laurel)) {
                        StageId = stage->Stage;
                        break;
                    }
            }
            break;
        case GdsEnumArenaType::Senior:
            FightType = ::FightType::RankingArena;
            EnemyTeamKey = RankedEnemyTeamKey;
            StageId = user ? ruleStage(user->RankArenaSpecialRuleId) : std::nullopt;
            break;
        case GdsEnumArenaType::Tournament:
            FightType = ::FightType::Tournament;
            EnemyTeamKey = TournamentEnemyTeamKey;
            StageId = user ? ruleStage(user->TournamentSpecialRuleId) : std::nullopt;
            break;
        // Another kind keeps the fight type, team key and stage from before.
        default:
            break;
    }
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    MyAllianceName = alliance ? std::optional<std::string>(alliance->AllianceName) : std::nullopt;
}

// The stage must be reset here because the junior case keeps the old value when no range fits, so
// an earlier opening's stage could otherwise show up. The arena type, laurels and client version
// stay until SetData overwrites them.
void ArenaChallengeModelView::ClearData() {
    PlayerDetailInfo = nullptr;
    ResponseData = nullptr;
    // The next opening derives its own stage.
    StageId.reset();
}

// The handler captures this, so the subscription must not outlive the model. It is made before the
// base activation, so a reply arriving during that step is already caught.
void ArenaChallengeModelView::Activate() {
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
            const std::optional<std::string> name = command.Name();
            if (!name) return;
            // The view points into the local name, which lives until the handler returns.
            const std::string_view wire = *name;
            if (wire == ArenaFightBeginCommand::WireName || wire == RankArenaFightBeginCommand::WireName ||
                wire == TournamentFightBeginCommand::WireName)
                ResponseData = info.As<ArenaFightBeginResponseData>();
        });
    ModelViewBase::Activate();
}

// Listening ends before the base class shuts down, so a late reply no longer changes ResponseData.
void ArenaChallengeModelView::Deactivate() {
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}
