#pragma once
// The command-result notices of the co-op stages, the alliance war, the event tower and the special teams,
// and the reactions that raise them. The reactions are reactions of the response routing's rows: each takes the
// posted argument, the command's change information, checks its type and does nothing for another. Several first
// execute an automatic command that brings the local mirror up to date, so that subscribers read the updated mirror. An
// event is raised only while it has subscribers.
//
// The commands are built through the command catalogue by wire name with these typed arguments (the server
// clock first; the player state as its Data root, the alliance mirror as itself):
//   "set_stage_map_auto"                            (int64_t, shared_ptr<AllianceData>, playerId, mapId, seasonId)
//   "auto_push_gve"                                 (int64_t, shared_ptr<Data>, shared_ptr<PushGveData>)
//   "auto_gve_end"                                  (int64_t, shared_ptr<Data>, mapId, GveDataStatus)
//   "refresh_gve_end"                               (int64_t, shared_ptr<Data>)                  sent
//   "claim_alliance_war_final_reward_auto"          (int64_t, shared_ptr<AllianceData>)
//   "claim_alliance_war_super_treasure_reward_auto" (int64_t, shared_ptr<AllianceData>)
//   "alliance_war_settlement_update_auto"           (int64_t, shared_ptr<AllianceData>, int32_t score, int32_t degree)
//   "AllianceWarUserDataAutoRefreshCommand"         (int64_t, shared_ptr<Data>, shared_ptr<WarScheduleTime>)
//   "get_alliance_war_info"                         (int64_t, shared_ptr<AllianceData>)          sent
// Texts are std::string. A name without a builder, or a command built without a data root, is logged as an
// error and skipped; the reaction goes on.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "net/CommandChangeInfo.h"
#include "net/records/GveTimeAutoAllianceCommandBack.h"

class Yield;
class YieldResult;
// Records that the reactions only pass on; their features define them.
class EventTowerRewardResponseData;
class GetGveStageRecordCommandParam;
class TeamStatusChange;
class LeaderBoardAllianceBriefInfo;

class ModelViewRespondListener {
public:
    // Wire names of the commands the reactions execute.
    static constexpr std::string_view SetStageMapAutoName = "set_stage_map_auto";
    static constexpr std::string_view AutoPushGveName = "auto_push_gve";
    static constexpr std::string_view AutoGveEndName = "auto_gve_end";
    static constexpr std::string_view RefreshGveEndName = "refresh_gve_end";
    static constexpr std::string_view ClaimFinalRewardAutoName = "claim_alliance_war_final_reward_auto";
    static constexpr std::string_view ClaimSuperRewardAutoName = "claim_alliance_war_super_treasure_reward_auto";
    static constexpr std::string_view SettlementUpdateAutoName = "alliance_war_settlement_update_auto";
    static constexpr std::string_view UserDataAutoRefreshName = "AllianceWarUserDataAutoRefreshCommand";
    static constexpr std::string_view GetAllianceWarInfoName = "get_alliance_war_info";

    // ---- Events, in declaration order.
    static inline Event<const std::shared_ptr<EventTowerRewardResponseData>&> ClaimEventTowerRewardEvent;
    static inline Event<> GetGveMapEvent;
    static inline Event<const GveTimeAutoAllianceCommandBack&> GveStatusAutoChangeEvent;
    static inline Event<> ResurrectionGveHeroEvent;
    static inline Event<> SelectionGveMapSuccess;
    static inline Event<> GveBuyEnergySuccess;
    // The locked co-op stage's id.
    static inline Event<const std::string&> GveStageLockCommandReturn;
    // The co-op stage whose fight ended; raised by the fight-end reply of the co-op fight.
    static inline Event<const std::string&> GveFightEndEvent;
    // The stages whose state a co-op push changed.
    static inline Event<const std::vector<std::string>&> GvePushStageDataEvent;
    static inline Event<const std::shared_ptr<Yield>&> GetProvinceRewardSuccess;
    static inline Event<const std::shared_ptr<Yield>&> GetFinalRewardSuccess;
    static inline Event<const std::shared_ptr<Yield>&> GetScoreRewardSuccess;
    static inline Event<const std::shared_ptr<GetGveStageRecordCommandParam>&> GetGveStageRecordSuccess;
    // The revived co-op stage's id.
    static inline Event<const std::string&> GveStageReviveEvent;
    static inline Event<> GetGvgInfoEvent;
    static inline Event<bool> AllianceWarLockSuccessEvent;
    static inline Event<> GetGvgSceneDataEvent;
    static inline Event<const std::shared_ptr<YieldResult>&> ClaimAllianceWarRewardEvent;
    static inline Event<const std::vector<TeamStatusChange>&> PushAllianceWarPlayerEvent;
    static inline Event<bool> AllianceWarSettingChangeEvent;
    static inline Event<bool> AllianceWarPlayerSignUpEvent;
    static inline Event<> SetSpecialTeamEvent;
    static inline Event<> PushAllianceWarForcePopupEvent;
    static inline Event<> AllianceWarAutoRefreshEvent;
    static inline Event<const std::shared_ptr<YieldResult>&> ClaimAllianceWarSuperRewardEvent;
    static inline Event<const std::vector<LeaderBoardAllianceBriefInfo>&> GetSuperAllianceRankingSuccessEvent;

    // ---- Reactions that only raise their event with the change information as the event's argument (a
    // record as itself, an id as its text, a flag unboxed).
    static void ClaimEventTowerRewardSuccess(const std::any& changeInfo);
    static void ResurrectionGveHeroSuccess(const std::any& changeInfo);
    static void GetGveMapSuccess(const std::any& changeInfo);
    static void BuyGveEnergySuccess(const std::any& changeInfo);
    static void GveStageLockInfoBack(const std::any& changeInfo);
    static void GetGveProvinceRewardSuccess(const std::any& changeInfo);
    static void GetGveScoreRewardSuccess(const std::any& changeInfo);
    static void GetGveFinalRewardSuccess(const std::any& changeInfo);
    static void GetGveRecordSuccess(const std::any& changeInfo);
    static void GveStageReviveSuccess(const std::any& changeInfo);
    static void AllianceWarLockSuccess(const std::any& changeInfo);
    static void GetGvgSceneDataSuccess(const std::any& changeInfo);
    static void PushAllianceWarPlayerSuccess(const std::any& changeInfo);
    static void AllianceWarSettingChangeSuccess(const std::any& changeInfo);
    static void GetGvgInfoEventSuccess(const std::any& changeInfo);
    static void AllianceWarPlayerSignUpSuccess(const std::any& changeInfo);
    static void SetSpecialTeamSuccess(const std::any& changeInfo);

    // ---- Reactions with work of their own.
    // The "set_gve_map" reply, a pair of texts (map id, season id): "set_stage_map_auto", then
    // SelectionGveMapSuccess.
    static void SetGveMapSuccess(const std::any& changeInfo);
    // A PushGveData: "auto_push_gve", then GvePushStageDataEvent with its stage ids.
    static void PushGveStageData(const std::any& changeInfo);
    // A GveTimeAutoAllianceCommandBack: "auto_gve_end", and "refresh_gve_end" for NotOpened, then
    // GveStatusAutoChangeEvent with the same map and status.
    static void GveEndEventCommand(const std::any& changeInfo);
    // "claim_alliance_war_final_reward_auto", then ClaimAllianceWarRewardEvent with the YieldResult.
    static void ClaimAllianceWarRewardSuccess(const std::any& changeInfo);
    // "claim_alliance_war_super_treasure_reward_auto", then ClaimAllianceWarSuperRewardEvent with the YieldResult.
    static void ClaimAllianceWarSuperRewardSuccess(const std::any& changeInfo);
    // Raises its event only for a list of LeaderBoardAllianceBriefInfo.
    static void GetSuperAllianceRankingSuccess(const std::any& changeInfo);
    // AllianceWarAutoRefreshEvent first, then the player's war data refresh for the schedule entry of the
    // server clock.
    static void AllianceWarAutoRefreshSuccess(const std::any& changeInfo);
    // Sends "get_alliance_war_info"; raises nothing.
    static void PushAllianceWarMatchResultEvent(const std::any& changeInfo);
    // An alliance-war ForcePop: sends "get_alliance_war_info", writes the war part's chest score and participation
    // through "alliance_war_settlement_update_auto" when it has one, then PushAllianceWarForcePopupEvent. Any
    // other type changes nothing.
    static void PushForcePopSuccess(const std::any& changeInfo);

    // Drops the subscribers of every event.
    static void ResetStaticFields();
};
