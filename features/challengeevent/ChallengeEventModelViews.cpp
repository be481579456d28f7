/*
 * Fills the model views for the event screen, the stage result, the ranking popup and the rewards
 * popup. The event screen and the ranking work by query: SetData drops the old reply and executes
 * a command, the handler subscribed in Activate stores the reply and raises the change event, and
 * UpdateInternalData copies it into the fields. Activate therefore has to run before the reply
 * arrives. The stage result reads the static fight settlement instead, and the rewards popup needs
 * only the design tables. ModeProvince is the shared way from a mode index to its province.
 */
#include "features/challengeevent/ChallengeEventModelViews.h"

#include <utility>

#include "battle/flow/FightSettlement.h"
#include "battle/flow/PveDropCommand.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"

namespace {

// Null when no player is loaded, the player has no event map or the id is not held. The pointer is
// borrowed from the player's data; use it within the current update and do not store it.
const PlayerChallengeEvent* HeldChallengeEventRecord(const std::string& id) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user && user->ChallengeEvents ? user->ChallengeEvents->get(id) : nullptr;
}

}  // namespace

// A negative score means there is none; 0 is a real score here and prints as "0".
std::string ChallengeEventScoreText(int32_t score) { return score < 0 ? "-" : std::to_string(score); }

// Ranks count from zero, so rank 0 prints as "1" and -1 as a dash. Widening to 64 bits before
// adding keeps the largest int32_t from overflowing.
std::string ChallengeEventRankText(int32_t rank) { return rank < 0 ? "-" : std::to_string(int64_t{rank} + 1); }

// ---- Event screen ----------------------------------------------------------------------------------------------

bool ChallengeEventModelView::EventEnd() const { return EndTime < Foundation::Utility::GetServerTimeStamp(); }

// BeginTime is filled by UpdateInternalData, so the answer is meaningful only after a reply has
// been processed. At exactly BeginTime the fight counts as begun.
bool ChallengeEventModelView::EventFightNotBegin() const {
    return Foundation::Utility::GetServerTimeStamp() < BeginTime;
}

void ChallengeEventModelView::SetData(const std::string& challengeEventId, int32_t modesIndex) {
    ChallengeEventId = challengeEventId;
    ModesIndex = modesIndex;
    // Without this, an update before the new reply would combine the previous event's score and
    // rank with the new id.
    ResponseData.reset();
    auto command = std::make_shared<GetChallengeEventSelfInfoCommand>(Foundation::Utility::GetServerTimeStamp(),
                                                                      UserDataUpdateManager::UserDataInstance,
                                                                      challengeEventId, modesIndex);
    command->Execute();
}

void ChallengeEventModelView::Activate() {
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            // ExecuteSuccessEvent is static and reports other commands and other stages of
            // execution too; only the response to the self-info query may pass.
            if (kind != AbstractCommand::CommandExecuteEnum::Response ||
                command.Name() != std::string(GetChallengeEventSelfInfoCommand::WireName))
                return;
            const auto reply = info.As<SelfInfo>();
            if (!reply) return;
            // Stored before the change event is raised, so that whoever reacts to it already finds
            // the new reply.
            ResponseData = *reply;
            InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void ChallengeEventModelView::Deactivate() {
    success_.Reset();
    ModelViewBase::Deactivate();
}

// Null for an index outside the modes, an empty mode entry or a province id without a record. With
// two modes, 0 and 1 are looked up while -1 and 2 give null.
const GdsProvince* ChallengeEventModelView::ModeProvince(const GdsChallengeEvent& design, int32_t modesIndex) {
    if (modesIndex < 0 || static_cast<size_t>(modesIndex) >= design.ChallengeModes.size()) return nullptr;
    const std::shared_ptr<ChallengeModes>& mode = design.ChallengeModes[static_cast<size_t>(modesIndex)];
    return mode ? OptionalRecord(GdsManager::IdProvinceDictionary, mode->Province) : nullptr;
}

void ChallengeEventModelView::UpdateInternalData() {
    // Cleared before the reply check, so that waiting for a reply is not taken for a missing
    // event. While waiting, the other fields keep their last values.
    RecordMissing = false;
    if (!ResponseData) return;
    const PlayerChallengeEvent* record = HeldChallengeEventRecord(ChallengeEventId);
    const GdsChallengeEvent* design = OptionalRecord(GdsManager::IdChallengeEventDictionary, ChallengeEventId);
    // The player may no longer hold the event, for instance after the finish command erased it.
    // Only the rows are emptied; the name, times and scores stay as they were.
    if (!record || !design) {
        RecordMissing = true;
        StageInfos.clear();
        return;
    }
    DisplayName = I18N::GetString(design->DisplayName);
    EndTime = record->FightEndTime;
    BeginTime = record->FightBeginTime;
    MyScore = ResponseData->Score;
    MyRank = ResponseData->Rank;
    RefreshStageInfoList(*record, *design);
    const GdsProvince* province = ModeProvince(*design, ModesIndex);
    CurrentFinishYield = province ? province->FirstFinishYieldProvince : nullptr;
    BannerTemplatePath = design->MainBannerTemplate;
}

// Builds one row per stage in the province's order, which is also the order of unlocking. With
// stages A, B and C and only A cleared, A becomes FightOver, B CanFight and C Locked.
void ChallengeEventModelView::RefreshStageInfoList(const PlayerChallengeEvent& record,
                                                   const GdsChallengeEvent& design) {
    // Emptied and refilled in place, so that the rows' storage is kept.
    StageInfos.clear();
    const GdsProvince* province = ModeProvince(design, ModesIndex);
    if (!province) return;
    StageInfos.reserve(province->Stages.size());
    for (size_t i = 0; i < province->Stages.size(); ++i) {
        ChallengeEventStageInfo& row = StageInfos.emplace_back();
        row.StageId = province->Stages[i];
        row.Index = static_cast<int32_t>(i);
        if (const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, row.StageId)) {
            // Only the first item of the first cost group is shown; if either level is empty, the
            // row keeps its default CostItem.
            if (!stage->FightCost.empty() && !stage->FightCost.front().empty())
                row.CostItem = stage->FightCost.front().front();
            row.ReflectElement = stage->ReflectIcon;
        }
        const int32_t* score = record.ScorePerStage ? record.ScorePerStage->get(row.StageId) : nullptr;
        // A missing score and a stored 0 both become -1, the value ChallengeEventScoreText turns
        // into a dash.
        row.StageScore = score && *score != 0 ? *score : -1;
        // Looks at the status just computed for the row before, so one unfinished stage locks all
        // later ones, even a later one recorded as cleared. The rows must be built in ascending
        // order for this.
        if (i > 0 && StageInfos[i - 1].Status != ChallengeEventStageInfo::StageStatus::FightOver) {
            row.Status = ChallengeEventStageInfo::StageStatus::Locked;
            continue;
        }
        const Stage* cleared = record.Stages ? record.Stages->get(row.StageId) : nullptr;
        // A stage entry alone is not enough: its state must differ from None to count as cleared.
        row.Status = cleared && cleared->Defaulted != StageStateEnum::None
                         ? ChallengeEventStageInfo::StageStatus::FightOver
                         : ChallengeEventStageInfo::StageStatus::CanFight;
    }
}

// ---- Stage result ----------------------------------------------------------------------------------------------

void ChallengeEventStageResultModelView::Activate() {
    // The reply's own change information is ignored, since UpdateInternalData takes its numbers
    // from PveDropCommand::FightSettlement.
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            if (kind == AbstractCommand::CommandExecuteEnum::Response && command.Name() == "stage_fight")
                InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void ChallengeEventStageResultModelView::Deactivate() {
    success_.Reset();
    ModelViewBase::Deactivate();
}

void ChallengeEventStageResultModelView::UpdateInternalData() {
    // The cast gives null both for no settlement and for one of another fight type. In those cases
    // the method leaves every field alone, including ReceiveData.
    const auto* settlement = dynamic_cast<const ChallengeEventFightSettlement*>(PveDropCommand::FightSettlement.get());
    if (!settlement || settlement->ChallengeEventId.empty()) return;
    // The two rows are appended below, so a repeated update would double them without this.
    ExpFoodIronRecruitsList.clear();
    const GdsChallengeEvent* design =
        OptionalRecord(GdsManager::IdChallengeEventDictionary, CommonData::CurrentChallengeEventId);
    GdsStage = OptionalRecord(GdsManager::IdStageDictionary, settlement->StageId);
    StageId = settlement->StageId;
    // A missing design or stage record only blanks the names and the banner path; the scores come
    // from the settlement and are still filled.
    EventName = design ? I18N::GetString(design->DisplayName) : std::string();
    StageName = GdsStage ? I18N::GetString(GdsStage->DisplayName) : std::string();
    TotalScore = settlement->TotalScore();
    EnemyScore = settlement->ChallengeEventEnemyScore;
    RareEnemyBonusScore = settlement->ChallengeEventRareEnemyBonus;
    TimeScore = settlement->ChallengeEventTimeScore;
    MatchScore = settlement->ChallengeEventMatchScore;
    HealthScore = settlement->ChallengeEventHealthScore;
    RevivePunishmentScore = settlement->ChallengeEventContinuePenalty;

    // A copy holding the award's items: the settlement keeps its experience and recruits for the next reading.
    const std::shared_ptr<::YieldResult>& award = settlement->FightAward;
    // A fight without an award gets an empty result, so the code below can use YieldResult without
    // a null check.
    YieldResult = award ? std::make_shared<::YieldResult>(*award) : std::make_shared<::YieldResult>();
    std::shared_ptr<YieldItem> exp, recruits;
    const int64_t expAmount = YieldResult->GetYieldValueWithAttrEnum(PlayerResourceEnum::Exp, exp);
    const int64_t recruitsAmount = YieldResult->GetYieldValueWithAttrEnum(PlayerResourceEnum::Recruits, recruits);
    // Both rows are added whatever the amounts, so Exp is at index 0 and Recruits at index 1.
    ExpFoodIronRecruitsList.emplace_back(DropItemEnum::Exp, static_cast<int32_t>(expAmount), false);
    ExpFoodIronRecruitsList.emplace_back(DropItemEnum::Recruits, static_cast<int32_t>(recruitsAmount), false);
    // Experience and recruits now have rows of their own; taking them out of the copy keeps them
    // from being listed again among the items.
    YieldResult->RemoveYieldItem(exp);
    YieldResult->RemoveYieldItem(recruits);

    // ProvinceYield is static and is written only for a non-empty reward, so a later fight without
    // one leaves the earlier value until ResetStaticFields runs.
    if (award && settlement->EspeciallyReward && !settlement->EspeciallyReward->IsEmpty())
        ProvinceYield = settlement->EspeciallyReward;
    TopBannerImagePath = design ? design->ResultBannerImg : std::string();
    // Set last, once all the fields above belong to this settlement.
    ReceiveData = true;
}

// True only for the last stage of the mode's province, and only while the player has no stored key
// for this event. With stages s1, s2 and s3, only s3 can pass. The key is read here, not written,
// so asking twice gives the same answer until it is stored.
bool ChallengeEventStageResultModelView::CanShowDrama(const std::string& challengeEventId, int32_t modesIndex,
                                                      const std::string& stageId) {
    // The key is per player: without a loaded player there is nothing to ask.
    if (!PlayerPrefsUtil::UserId() || PlayerPrefsUtil::HasKey(END_DRAMA_KEY + challengeEventId)) return false;
    if (modesIndex < 0) return false;
    const GdsChallengeEvent* design = OptionalRecord(GdsManager::IdChallengeEventDictionary, challengeEventId);
    if (!design) return false;
    if (static_cast<size_t>(modesIndex) >= design->ChallengeModes.size()) return false;
    const GdsProvince* province = ChallengeEventModelView::ModeProvince(*design, modesIndex);
    if (!province || province->Stages.empty()) return false;
    return stageId == province->Stages.back();
}

void ChallengeEventStageResultModelView::ResetStaticFields() { ProvinceYield.reset(); }

// ---- Ranking -------------------------------------------------------------------------------------------------------

void ChallengeEventRankingPopupModelView::SetData(const std::string& challengeEventId, int32_t modesIndex) {
    ChallengeEventId = challengeEventId;
    ModesIndex = modesIndex;
    // Makes UpdateInternalData return early until the new board arrives, instead of copying the
    // one fetched for another event or mode.
    ResponseData.reset();
    std::make_shared<GetChallengeEventLeaderBoardCommand>(Foundation::Utility::GetServerTimeStamp(),
                                                          UserDataUpdateManager::UserDataInstance, challengeEventId,
                                                          modesIndex)
        ->Execute();
}

void ChallengeEventRankingPopupModelView::Activate() {
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            // The same filter as on the event screen, here for the leader-board query; the two
            // replies share one event and are told apart by the command name.
            if (kind != AbstractCommand::CommandExecuteEnum::Response ||
                command.Name() != std::string(GetChallengeEventLeaderBoardCommand::WireName))
                return;
            const auto reply = info.As<LeaderBoard>();
            if (!reply) return;
            ResponseData = *reply;
            InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void ChallengeEventRankingPopupModelView::Deactivate() {
    success_.Reset();
    // Unlike the event screen, the popup also forgets its reply on closing, so a later update
    // cannot refill the list from an old board.
    ResponseData.reset();
    ModelViewBase::Deactivate();
}

void ChallengeEventRankingPopupModelView::UpdateInternalData() {
    if (!ResponseData) return;
    MyScore = ResponseData->Score;
    MyRank = ResponseData->Rank;
    PlayerList = ResponseData->PlayerList;
}

// ---- Rewards -------------------------------------------------------------------------------------------------------

void ChallengeEventRewardsPopupModelView::SetData(const std::string& challengeEventId, int32_t modesIndex) {
    ChallengeEventId = challengeEventId;
    ModesIndex = modesIndex;
    // Nothing is asked of the server: the rewards come from the design tables, so the change can
    // be announced at once.
    InvokeDataChangeEvent();
}

void ChallengeEventRewardsPopupModelView::UpdateInternalData() {
    // Both are emptied first, so an unknown event or mode shows no rewards rather than those of
    // the previous one. A province without a first-finish yield leaves the ranking rewards empty
    // as well.
    FinishYield.reset();
    RankingRewards.clear();
    const GdsChallengeEvent* design = OptionalRecord(GdsManager::IdChallengeEventDictionary, ChallengeEventId);
    if (!design) return;
    if (const GdsProvince* province = ChallengeEventModelView::ModeProvince(*design, ModesIndex))
        FinishYield = province->FirstFinishYieldProvince;
    // ModeProvince has checked the index against the modes.
    if (FinishYield) RankingRewards = design->ChallengeModes[static_cast<size_t>(ModesIndex)]->RankingReward;
}

void ChallengeEventRewardsPopupModelView::Deactivate() {
    // SetData has to name the event again before the next showing.
    ChallengeEventId.clear();
    ModelViewBase::Deactivate();
}
