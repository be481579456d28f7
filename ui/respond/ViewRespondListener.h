#pragma once
// The scene component that turns command results into screen reactions: it hears every command's success and
// failure, routes them by wire name through the routing tables (RespondRoutes), sends unrouted failures to the
// common error processing, and keeps the error window that turns a burst of server errors into a reload. The
// screens hear the reactions through the static events below, in their declaration order.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "net/CommandChangeInfo.h"
#include "net/records/PushBroadcastData.h"
#include "platform/engine/Component.h"

class AllianceData;
class ChatInfo;
class Yield;
class YieldResult;
struct AllianceMissionRankingInfos;
struct ArenaCommonResponseData;
struct ArmsRaceDataRanking;
struct DrawResult;
struct EnhanceCommandReturn;
struct EquipmentEvolveRespond;
struct EventDrawRecordsData;
struct ExchangeShopData;
struct GetArenaTargetInfoResponseData;
struct HeroLevelUpOrAscendParam;
struct LuckyLootReturn;
struct QuestionTowerInfo;
struct RankingInfo;
struct ReadEventDrawRecordData;
struct RecentActivityItemData;
struct SearchData;
struct ShowPlayerInfoReturnDataUserData;
struct SummonDataReturn;
struct ThrowDiceData;

class ViewRespondListener : public engine::Component {
public:
    using Kind = AbstractCommand::CommandExecuteEnum;

    // Counted errors in the current window; past 4 the window stops and failures are ignored until the soft
    // reload.
    static inline int32_t _errorReloadTime = 0;
    // Tested by the one-time package's reaction; nothing here sets it.
    static inline bool InAuto = false;
    // The error window's length, seconds of game time (a scene value).
    float _clearErrorInterval = 10;
    // Game time gathered since the window last restarted.
    float _accumulateTime = 0;

    // The codes the common processing treats apart.
    static constexpr int32_t NotEnoughGemsCode = 103;
    static constexpr int32_t TipOnlyCodes[] = {31717, 30030};
    // Fight-end failures that are counted like any server error instead of ending in the reload dialogue.
    static constexpr int32_t FightEndCommonCodes[] = {10098, 1752};
    // The counted errors a window takes before the fifth opens the too-many-errors dialogue.
    static constexpr int32_t ErrorsBeforeDialogue = 4;

    // The notices of the reactions, raised only when they have subscribers.
    static inline Event<> BindingSuccessEvent;
    static inline Event<int32_t> BindingFailEvent;
    static inline Event<> BindingChinaIdSuccessEvent;
    static inline Event<> BindingChinaIdFailEvent;
    static inline Event<> AllianceCreateSuccessEvent;
    static inline Event<const std::shared_ptr<AllianceData>&> AllianceInfoViewLoadingEvent;
    static inline Event<> AllianceViewLoadingEvent;
    static inline Event<> AllianceSetSuccessEvent;
    static inline Event<int32_t> AllianceSetFailEvent;
    static inline Event<const std::vector<std::shared_ptr<SearchData>>&> AllianceSearchLoadingEvent;
    static inline Event<const std::shared_ptr<ShowPlayerInfoReturnDataUserData>&> AllianceShowPlayerInfoEvent;
    static inline Event<> AllianceJoinLoadingEvent;
    static inline Event<> AllianceUserAppointEvent;
    static inline Event<bool> PushAllianceEvent;
    static inline Event<int32_t> AllianceCreateFailEvent;
    static inline Event<> TitanRefreshEvent;
    static inline Event<const std::string&> ShowAllianceFailEvent;
    static inline Event<const std::string&> JoinAllianceFailEvent;
    static inline Event<const std::string&> PushJoinAllianceEvent;
    static inline Event<> PublishingInformationSuccessEvent;
    static inline Event<int32_t> PublishingInformationFailEvent;
    static inline Event<> GetAllianceMissionInfoSuccessEvent;
    static inline Event<> ClaimAllianceDailyTaskCommandSuccessEvent;
    static inline Event<> RefreshAllianceTaskCommandSuccessEvent;
    static inline Event<> ClaimAllianceMissionBoxSuccessEvent;
    static inline Event<const std::shared_ptr<AllianceMissionRankingInfos>&> GetAllianceMissionRankingSuccessEvent;
    static inline Event<const std::shared_ptr<GetArenaTargetInfoResponseData>&> GetArenaPlayerDetailInfoEvent;
    static inline Event<const std::shared_ptr<ArenaCommonResponseData>&> GetRankArenaPlayerDetailInfoEvent;
    static inline Event<> GetArenaTargetInfoErrorEvent;
    static inline Event<> ClaimArmsRaceCommandSuccessEvent;
    static inline Event<const std::shared_ptr<ArmsRaceDataRanking>&> GetArmsRaceRankingInfoSuccessEvent;
    static inline Event<> RefreshArmsRaceSuccessSuccessEvent;
    static inline Event<> PushArmsRaceSuccessSuccessEvent;
    static inline Event<> BattleRaidSuccessEvent;
    static inline Event<> BattleFailReceiveEvent;
    static inline Event<> CollectBattlePassRewardSuccess;
    static inline Event<> GainBattlePassLevelEventSuccess;
    static inline Event<> CollectBattlePassTaskEventSuccess;
    static inline Event<> RefreshBattlePassTaskEventSuccess;
    static inline Event<const std::shared_ptr<Yield>&> GetHighBattlePassSuccess;
    static inline Event<> PushTaskEventSuccess;
    static inline Event<const PushBroadcastData&> GetPushBroadcastSuccess;
    static inline Event<> PlatformChargeSuccessEvent;
    static inline Event<> ChargeFailEvent;
    static inline Event<int32_t> AllianceApplicationEvent;
    static inline Event<const std::shared_ptr<ChatInfo>&> PushChatEvent;
    static inline Event<const std::vector<std::shared_ptr<ChatInfo>>&> GetMessageEvent;
    static inline Event<const std::string&> PlayerBlockEvent;
    static inline Event<const std::string&> JoinAllianceHandleEvent;
    static inline Event<> ChangeChatChannelEvent;
    static inline Event<const std::string&> ChoiceOpenSuccess;
    static inline Event<const std::string&> ChoicePackageOptionSuccess;
    static inline Event<const std::string&> ChoicePackageCheckSuccess;
    static inline Event<> CyclePackageCharge;
    static inline Event<const std::string&> CyclePackageCheckSuccess;
    static inline Event<const std::shared_ptr<EnhanceCommandReturn>&> EquipmentEnhanceEvent;
    static inline Event<const std::shared_ptr<EquipmentEvolveRespond>&> EquipmentEvolveEvent;
    static inline Event<const std::string&> EquipmentWearEvent;
    static inline Event<> EquipmentLockEvent;
    static inline Event<> EquipmentRefiningEvent;
    static inline Event<> EquipmentDecomposeSuccess;
    static inline Event<> EquipmentEnhanceLocalEvent;
    static inline Event<> EquipmentEnhanceSuccessEvent;
    static inline Event<const std::shared_ptr<DrawResult>&> DrawSuccessEvent;
    static inline Event<const std::vector<std::shared_ptr<EventDrawRecordsData>>&> EventDrawRecordsSuccess;
    static inline Event<const std::shared_ptr<EventDrawRecordsData>&> PushEventDrawRecordSuccessEvent;
    static inline Event<const std::string&> RefreshEventDrawSuccessEvent;
    static inline Event<const std::shared_ptr<ReadEventDrawRecordData>&> ReadEventDrawRecordsSuccessEvent;
    static inline Event<> GetFuDaiRewardSuccessEvent;
    static inline Event<> GetFuDaiPointRewardSuccessEvent;
    static inline Event<> GetFuDaiInfoSuccessEvent;
    static inline Event<> GetFundTaskRewardEvent;
    static inline Event<const std::string&> FundCheckSuccessEvent;
    static inline Event<const std::string&> FundChargeSuccessEvent;
    static inline Event<int32_t> GetCurrentPeopleNumEvent;
    static inline Event<> CollectKingdomFundRewardSuccessEvent;
    static inline Event<> BuyGemDealSuccessEvent;
    static inline Event<int32_t> BuyGemDealFailEvent;
    static inline Event<const std::string&> GetGiftCodeFailEvent;
    static inline Event<> GiftCodeSuccessEvent;
    static inline Event<const std::shared_ptr<HeroLevelUpOrAscendParam>&> HeroOperateEvent;
    static inline Event<const std::shared_ptr<Yield>&> HeroBreakDownEvent;
    static inline Event<> ActivateHeroSuccessEvent;
    static inline Event<> ClaimHandBookMissionSuccessEvent;
    static inline Event<> EvolveSpHeroSuccessEvent;
    static inline Event<const std::pair<std::string, std::string>&> SwitchSpHeroSuccessEvent;
    static inline Event<> ChooseSpSeasonSuccessEvent;
    static inline Event<> CreateHopscotchSuccessEvent;
    static inline Event<const std::shared_ptr<ThrowDiceData>&> ThrowDiceHopscotchSuccessEvent;
    static inline Event<> CollectHopscotchSuccessEvent;
    static inline Event<> HopscotchViewEvent;
    static inline Event<const std::shared_ptr<YieldResult>&> BuyActiveItemEvent;
    static inline Event<> RefreshTabButtonRed;
    static inline Event<const std::shared_ptr<ThrowDiceData>&> ThrowMultiDiceHopscotchSuccessEvent;
    static inline Event<const std::shared_ptr<Yield>&> BagItemUsedSuccessEvent;
    static inline Event<const std::shared_ptr<LuckyLootReturn>&> BagItemLuckyLootSuccess;
    static inline Event<const nlohmann::ordered_json&> ExchangeShopEventSuccess;
    static inline Event<const std::shared_ptr<ExchangeShopData>&> ExchangeShopRefreshEventSuccess;
    static inline Event<const std::string&> ExchangeShopRefreshEventFail;
    static inline Event<> LoginRewardSuccessEvent;
    static inline Event<> UpdateMail;
    static inline Event<> UpdateBattleLog;
    static inline Event<const std::string&> TaskFinishEvent;
    static inline Event<> GetNewGuideTaskEvent;
    static inline Event<> GetNewGuideProgressTaskEvent;
    static inline Event<> ClaimOnlineRewardSuccess;
    static inline Event<> ShowOnlineTreasureSuccess;
    static inline Event<const std::string&> OneTimePackageChargeSuccessEvent;
    static inline Event<const std::string&> OneTimePackageChargeFailEvent;
    static inline Event<> OtpBuySuccessEvent;
    static inline Event<const std::string&> CreateOtpEvent;
    static inline Event<const std::string&> PackageExpireEvent;
    static inline Event<const std::string&> PackageSellOutEvent;
    static inline Event<> PassRefreshAction;
    static inline Event<> ChangeNameSuccessEvent;
    static inline Event<const std::string&> ChangeNameFailEvent;
    static inline Event<const CommandChangeInfo&> PushNewQuestSetEvent;
    static inline Event<const CommandChangeInfo&> QuestCompleteEvent;
    static inline Event<const CommandChangeInfo&> DailyQuestRefreshedEvent;
    static inline Event<const std::shared_ptr<QuestionTowerInfo>&> GetQuestionTowerInfoEvent;
    static inline Event<const std::string&, const std::string&> GetQuestionTowerRewardEvent;
    static inline Event<> GetQuestionTowerProcessRewardEvent;
    static inline Event<> AdjustQuestionTowerProcessRewardEvent;
    static inline Event<> GetRankingListSuccessEvent;
    static inline Event<const std::shared_ptr<RankingInfo>&> GetRankingInfoSuccess;
    static inline Event<const std::shared_ptr<RankingInfo>&> GetRankRewardListSuccess;
    static inline Event<const std::shared_ptr<RankingInfo>&> GetShowCompleteSuccess;
    static inline Event<const std::string&, const std::string&> GetCollectRankingRewardSuccess;
    static inline Event<> GetPushRankHintSuccess;
    static inline Event<const std::vector<RecentActivityItemData>&> GetRecentActivitySuccess;
    static inline Event<const std::string&> CreateScheduledTask;
    static inline Event<const std::string&> ClearScheduledTask;
    static inline Event<const std::string&> RefreshScheduledTaskView;
    static inline Event<const std::string&, const std::string&> GetScheduledTaskMission;
    static inline Event<> CollectSignRewardSuccess;
    static inline Event<> RefreshSignEventSuccess;
    static inline Event<const std::shared_ptr<SummonDataReturn>&> SummonReturnEvent;
    static inline Event<> SummonFailEvent;
    static inline Event<> UseAmBoxSuccessEvent;
    static inline Event<const std::string&> UseAmBoxFailEvent;
    static inline Event<> SwitchServerSuccessEvent;
    static inline Event<> ToadRefreshAction;
    static inline Event<const CommandChangeInfo&> TroopLevelUpEvent;

    // The dispatch of every command's success and failure (class-level: no instance needed).
    static void SuccessEvent(AbstractCommand& command, Kind kind, const CommandChangeInfo& changeInfo);
    static void FailEvent(AbstractCommand& command, Kind kind, int32_t code);

    // The common error processing of a failure without a row of its own.
    static void CommonErrorProcess(const std::string& name, Kind kind, int32_t code);
    // The re-login's reply: the player state is rebuilt from it and the common mask goes.
    static void LoginCallBack(const std::string& replyText);
    // The fight-end commands' failure reaction, with the boxed code.
    static void FightEndError(const std::any& code);
    // A co-op province or score reward: the rewards' pop-up.
    static void GveProvinceRewardGetSuccess(const std::shared_ptr<Yield>& yield);
    // The player mirror's clock went backwards.
    static void DataNormalUpdateError();
    // The reactions to "push_kick" and "push_maintenance", with the push's change information.
    static void PushKick(const std::any& changeInfo);
    static void ReceivePushMaintenance(const std::any& changeInfo);

    // ---- Mail, tasks, rankings, arena lookups, profile and pushes (MailTaskRoutes.cpp, RankingProfileRoutes.cpp).
    // The close callback of the guide chapter's reward list: raises GetNewGuideProgressTaskEvent.
    static void GetNewGuideTask(const std::any& closeData);
    // "switch_register_or_login" reply (a SwitchServerStruct): the token into the login's protected store, the
    // id under the stored setting the login reads, then SwitchServerSuccessEvent. Another type does nothing.
    static void SwitchServerSuccess(const std::any& changeInfo);

    // ---- Alliance war, co-op stages and world boss (WarCoopBossRoutes.cpp).
    // The local check of "world_boss_state_check": for a new period (the boolean true), an unlocked world boss
    // and a met requirement of its record, executes "kingdom_boss_challenge_info" with the new-boss flag.
    static void RequestNewWorldBossData(const std::any& changeInfo);

    // ---- Heroes, equipment, summoning and buildings (HeroEquipmentRoutes.cpp), each with the change
    // information; another type does nothing.
    // "hero_equip" local check (an EquipmentWearRespond): the power tip, then EquipmentWearEvent with the first
    // equipment id.
    static void EquipmentWear(const std::any& changeInfo);
    // "equipment_enhance" reply (an EnhanceCommandReturn): EquipmentEnhanceEvent, then "equipment_enhance" on
    // the trigger bus with the piece's part type and the success flag.
    static void EquipmentEnhance(const std::any& changeInfo);
    // "summon" reply (a SummonDataReturn): SummonReturnEvent, then one "get_hero" of channel Summon per new hero.
    static void SummonCallBack(const std::any& changeInfo);
    // "collect_building" reply (a BuildingCollectData): one "get_hero" of channel Train per trained hero.
    static void BuildingTrainHero(const std::any& changeInfo);
    // "building_work_complete" local check (building id, was an upgrade): "building_level_up" for an upgrade.
    static void BuildingLevelUp(const std::any& changeInfo);

    // ---- Alliance and chat (AllianceChatRoutes.cpp), each with the change information.
    // "create_alliance" and "join_alliance" reply: "join_alliance" on the trigger bus with the player's level,
    // then the alliance's JSON object merged into the mirror by "join_alliance_auto".
    static void InitAlliance(const std::any& changeInfo);
    // "push_join_alliance" local check (the alliance name): a fresh alliance mirror, PushJoinAllianceEvent or
    // the alliance notice pop-up, then "join_alliance" on the trigger bus.
    static void PushJoinAllianceSuccess(const std::any& changeInfo);
    // "leave_alliance" reply: the mirror cleared, the Alliance channel emptied, the chat moved to Kingdom and
    // read again.
    static void LeaveAllianceCallBack(const std::any& changeInfo);
    // "push_alliance" local check: the alliance mirror, or nothing when the player was removed.
    static void PushAlliance(const std::any& changeInfo);
    // "claim_alliance_daily_task" and "claim_alliance_super_task" reply: the yield granted and shown.
    static void ClaimAllianceDailyTaskCommandSuccess(const std::any& changeInfo);
    static void ClaimAllianceSuperTaskCommandSuccess(const std::any& changeInfo);
    // "read_chat" reply (a GetMessageInfo) of the player's current channel.
    static void GetMessageSuccess(const std::any& changeInfo);
    // "change_channel" local check (the channel) and "change_chat_room" local check (topic and language).
    static void ChangeChatChannelSuccess(const std::any& changeInfo);
    static void ChangeChatRoomSuccess(const std::any& changeInfo);
    // "send_chat" refused by its local check, with the boxed code: the chat ban dialogue, or the error tip.
    static void SendMessageFail(const std::any& code);

    static void ResetStaticFields();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void LoginSuccessListener();
    // The model-view events this listener hears, added last on enabling and removed with the others.
    void AddViewRespond();
    void RemoveViewRespond();
    // Advances the error window by one frame's scaled step.
    void AdvanceErrorWindow(float deltaTime);

    // Scoped, so a component destroyed without being disabled leaves no handler behind.
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
    AbstractCommand::CommandExecuteFailEvent::Subscription fail_;
    Event<>::Subscription normalUpdateError_;
    Event<>::Subscription loginSuccess_;
    Event<const std::shared_ptr<Yield>&>::Subscription provinceReward_;
    Event<const std::shared_ptr<Yield>&>::Subscription scoreReward_;
};
