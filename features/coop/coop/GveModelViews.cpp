/*
 * Builds what the co-op page, the map's HUD and the season list show, out of the held player
 * state, the alliance mirror and the design tables. SetData stores the ids and announces a change,
 * Activate subscribes to events that announce it again, and UpdateInternalData then recomputes the
 * public fields. The event handlers ignore the stage ids they are given, so a push for one stage
 * refreshes the whole view. Subscriptions are held as tokens where 0 means none, and they end on
 * deactivation or destruction.
 */
#include "features/coop/coop/GveModelViews.h"

#include <charconv>
#include <memory>
#include <utility>

#include "features/alliance/model/AllianceData.h"
#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/respond/ModelViewRespondListener.h"

namespace {

// The default season of a map: the mirror's when there is one, else as for an alliance that cleared nothing.
std::string DefaultSeasonOf(const AllianceData* alliance, const std::string& gveId) {
    // Stands in for a missing alliance. Both arms of the conditional are const lvalues, so the
    // mirror is used in place and not copied.
    static const AllianceData none;
    return (alliance ? *alliance : none).GetDefaultSeasonId(gveId);
}

// Zeroing the token makes a second call do nothing, which lets Activate, Deactivate and the
// destructor all unsubscribe without tracking who came first.
void Drop(EventToken& token, Event<const std::vector<std::string>&>& event) {
    if (token != 0) event.Remove(token);
    token = 0;
}

void Drop(EventToken& token, Event<>& event) {
    if (token != 0) event.Remove(token);
    token = 0;
}

}  // namespace

// ---- GveModelView ----

bool GveModelView::MayChooseSeason(const AllianceData& alliance, const std::string& playerId) {
    // Held in a local because from_chars works on pointers into the text. The whole text must be a
    // number: "3" passes, while "3a" stops before the end, and an empty or overflowing text fails
    // too. Each failure means no permission.
    const std::string position = alliance.GetMemberPos(playerId);
    int32_t value = 0;
    const char* end = position.data() + position.size();
    const auto [at, error] = std::from_chars(position.data(), end, value);
    if (position.empty() || error != std::errc() || at != end) return false;
    return AllianceData::GetAlliancePermission(value, GdsSetting::AlliancePermission::GveSetting);
}

GveModelView::~GveModelView() { Unsubscribe(); }

void GveModelView::SetData(std::string gveId) {
    GveId = std::move(gveId);
    InvokeDataChangeEvent();
}

void GveModelView::Activate() {
    ModelViewBase::Activate();
    // A second Activate without a Deactivate would otherwise overwrite the tokens, and the earlier
    // handlers could no longer be removed.
    Unsubscribe();
    using Listener = ModelViewRespondListener;
    // The handlers capture this without owning it, so they must be removed before the view dies;
    // the destructor sees to that.
    buyToken_ = Listener::GveBuyEnergySuccess.Add([this] { RefreshData(); });
    pushToken_ = Listener::GvePushStageDataEvent.Add([this](const std::vector<std::string>& ids) { PushData(ids); });
    choiceToken_ = Listener::SelectionGveMapSuccess.Add([this] { RefreshData(); });
}

void GveModelView::Deactivate() {
    ModelViewBase::Deactivate();
    Unsubscribe();
}

void GveModelView::Unsubscribe() {
    Drop(buyToken_, ModelViewRespondListener::GveBuyEnergySuccess);
    Drop(pushToken_, ModelViewRespondListener::GvePushStageDataEvent);
    Drop(choiceToken_, ModelViewRespondListener::SelectionGveMapSuccess);
}

void GveModelView::UpdateInternalData() {
    // These local shared pointers keep both objects alive for the whole update, since record and
    // map below point into them.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    // The server clock the page's countdowns run on: a countdown that ends at the fight's start redraws the
    // page at a second that is already the fight's (the holder's time lags by up to a tick).
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const GvePlayerData* record = user ? user->GetGvePlayerData(GveId) : nullptr;
    const ::GveData* map = alliance ? alliance->FindGve(GveId) : nullptr;
    // A copy, so the view's data stays intact when the mirror changes later.
    GveData = map ? *map : ::GveData();
    GveDataStatus = alliance ? alliance->GetGveStatus(now, GveId) : ::GveDataStatus::Lock;
    // Provisional: it survives when the window is open, the fight has not begun and no branch
    // below sets another status.
    GveStatus = ::GveStatus::HaveNotChoose;
    GdsGveSetting = OptionalRecord(GdsManager::IdGveSettingDictionary, GveId);
    UnlockAlliancePower = GdsGveSetting ? GdsGveSetting->AlliancePower : 0;
    UnlockTitanStar = GdsGveSetting ? GdsGveSetting->AllianceTitanStar : 0;

    if (alliance && !alliance->CheckGveUnlock(GveId)) {
        // A locked map keeps the season it showed.
        GveStatus = ::GveStatus::Lock;
    } else if (!map) {
        // No alliance, or a snapshot without the map: nothing is open.
        GveStatus = ::GveStatus::NotOpen;
        SeasonId.clear();
    } else {
        // With view start 100, fight 200 to 300, view end 400 and NextTime 1000: second 150 keeps
        // HaveNotChoose, 250 is Fighting, 300 is already Settlement, and 50 or 400 is NotOpen. The
        // starts are inclusive and the ends exclusive.
        if (map->FightStartTime <= now && now < map->ViewEndTime) {
            GveStatus = now >= map->FightEndTime ? ::GveStatus::Settlement : ::GveStatus::Fighting;
        } else if (now < map->NextTime) {
            // The window was ended (its times moved to NextTime), is over, or has not begun.
            if (map->ViewStartTime == map->NextTime || now >= map->ViewEndTime || now < map->ViewStartTime)
                GveStatus = ::GveStatus::NotOpen;
        }
        // Must follow the time checks, because a manual choice matters just while the status is
        // still HaveNotChoose; a running fight keeps its own status.
        if (GveStatus == ::GveStatus::HaveNotChoose && map->ManualChoice) {
            GveStatus = ::GveStatus::ReadyToChoose;
            SeasonId = map->ChoiceGveSeasonId;
        } else if (GveStatus == ::GveStatus::NotOpen) {
            // Drops the season of the past window so that the default is taken below.
            SeasonId.clear();
        } else {
            SeasonId = map->ChoiceGveSeasonId;
        }
    }
    // Reached with an empty id when the map is closed, when a locked map showed no season yet, or
    // when the map's own choice is empty.
    if (SeasonId.empty()) SeasonId = DefaultSeasonOf(alliance.get(), GveId);
    CanChoice = alliance && user && MayChooseSeason(*alliance, user->Id);
    // Looked up after the season id is final; earlier it would fetch the record of the season
    // shown before.
    GdsGveSeason = OptionalRecord(GdsManager::IdGveSeasonDictionary, SeasonId);
    ViewStartTime = GveData.ViewStartTime;
    ViewEndTime = GveData.ViewEndTime;
    FightStartTime = GveData.FightStartTime;
    FightEndTime = GveData.FightEndTime;
    // Without a player record for this map there is no animation, even during a fight.
    PlayAnimation = record && !record->GveStartCutScene && GveStatus == ::GveStatus::Fighting;
}

// ---- GveHudModelView ----

GveHudModelView::~GveHudModelView() { Unsubscribe(); }

void GveHudModelView::SetData(std::string gveId, std::string seasonId) {
    // Both ids are set before the announcement because DataReady requires both.
    GveId = std::move(gveId);
    SeasonId = std::move(seasonId);
    InvokeDataChangeEvent();
}

std::vector<GveScoreReward> GveHudModelView::GetGveScoreRewardList(const std::string& gveId,
                                                                   const std::string& seasonId) {
    // With MaxScore 1000 and ranks 100, 400 and 1000 the proportions are 0.1, 0.3 and 0.6: steps,
    // not running totals, so they add up to the last rank over MaxScore.
    std::vector<GveScoreReward> list;
    const ::GdsGveSeason* season = OptionalRecord(GdsManager::IdGveSeasonDictionary, seasonId);
    if (!season) return list;
    int32_t previous = 0;
    for (size_t i = 0; i < season->Rewards.size(); ++i) {
        // A skipped entry leaves previous alone, so the next step spans the gap, and Index still
        // counts it, so Index remains the position in the season's Rewards.
        if (!season->Rewards[i]) continue;
        const int32_t rank = season->Rewards[i]->Rank;
        const float proportion =
            season->MaxScore > 0 ? static_cast<float>(rank - previous) / static_cast<float>(season->MaxScore) : 0.0f;
        list.push_back({gveId, seasonId, rank, proportion, static_cast<int32_t>(i)});
        previous = rank;
    }
    return list;
}

void GveHudModelView::Activate() {
    ModelViewBase::Activate();
    Unsubscribe();
    pushToken_ = ModelViewRespondListener::GvePushStageDataEvent.Add(
        [this](const std::vector<std::string>& ids) { RefreshGveStageStatus(ids); });
}

void GveHudModelView::Deactivate() {
    ModelViewBase::Deactivate();
    Unsubscribe();
}

void GveHudModelView::Unsubscribe() { Drop(pushToken_, ModelViewRespondListener::GvePushStageDataEvent); }

void GveHudModelView::UpdateInternalData() {
    // Alliance, season and setting are looked up independently; a missing one resets just its own
    // fields to 0 or empty.
    GveScoreRewardStatusList = GetGveScoreRewardList(GveId, SeasonId);
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    CurrentScore = alliance ? alliance->GetGveTotalScore(GveId) : 0;
    const ::GdsGveSeason* season = OptionalRecord(GdsManager::IdGveSeasonDictionary, SeasonId);
    MaxScore = season ? season->MaxScore : 0;
    const ::GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, GveId);
    ExchangeShopId = setting ? setting->ExchangeShop : std::string();
}

// ---- GveMapSelectionPopupModelView ----

GveMapSelectionPopupModelView::~GveMapSelectionPopupModelView() { Unsubscribe(); }

void GveMapSelectionPopupModelView::SetData(std::string gveId) {
    GveId = std::move(gveId);
    InvokeDataChangeEvent();
}

void GveMapSelectionPopupModelView::Activate() {
    ModelViewBase::Activate();
    Unsubscribe();
    pushToken_ = ModelViewRespondListener::GvePushStageDataEvent.Add(
        [this](const std::vector<std::string>& ids) { PushData(ids); });
}

void GveMapSelectionPopupModelView::Deactivate() {
    ModelViewBase::Deactivate();
    Unsubscribe();
}

void GveMapSelectionPopupModelView::Unsubscribe() { Drop(pushToken_, ModelViewRespondListener::GvePushStageDataEvent); }

void GveMapSelectionPopupModelView::UpdateInternalData() {
    // Built aside and moved in at the end, so an unknown map replaces the old rows with an empty
    // list. Chapters A (s1, s2) and B (s3) give the rows A, s1, s2, B, s3.
    std::vector<MapSelectionItemData> list;
    const ::GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, GveId);
    if (setting)
        for (const auto& chapter : setting->GdsGveChapter) {
            if (!chapter) continue;
            list.push_back({true, chapter->DisplayName});
            for (const std::string& season : chapter->GveSeasonIds) list.push_back({false, season});
        }
    MapSelectionItemDataList = std::move(list);
}
