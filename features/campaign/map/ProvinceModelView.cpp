/*
 * Derives what one province of the map shows from the player's progress, the chosen difficulty and
 * the map's focus. Focus and difficulty changes reach it as events while it is active and lead to
 * a new UpdateInternalData. That method first fills in the Easy state, then clears and rebuilds
 * the flags for a harder difficulty, so the point where it returns decides what stays visible. The
 * focus is static and shared: focusing one province takes the labels off the others too.
 */
#include "features/campaign/map/ProvinceModelView.h"

#include <algorithm>

#include "battle/flow/PveFightCommand.h"
#include "features/campaign/commands/CollectProvinceStarRewardCommand.h"
#include "features/campaign/commands/SaveSeasonDifficultyCommand.h"
#include "features/campaign/map/PlotModelView.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/rules/StageValueRecords.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/respond/AnyDataChangeListener.h"

void ProvinceModelView::SetData(int32_t season, int32_t province) {
    Season = season;
    Province = province;
    InvokeDataChangeEvent();
}

void ProvinceModelView::Activate() {
    ModelViewBase::Activate();
    focusSubscription_ = FocusedIndexChangedEvent.Subscribe([this] { InvokeDataChangeEvent(); });
    successSubscription_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            // Only the local change of a difficulty choice counts; its reply changes nothing more.
            if (kind != AbstractCommand::CommandExecuteEnum::LocalCheckSuccess) return;
            if (command.Name() != SaveSeasonDifficultyCommand::Command) return;
            InvokeDataChangeEvent();
            // Raised only while no province is focused, and after this model has announced its own
            // change.
            if (!HasProvinceFocused()) OnSelectDifficultyChanged.Invoke();
        });
}

void ProvinceModelView::Deactivate() {
    ModelViewBase::Deactivate();
    focusSubscription_.Reset();
    successSubscription_.Reset();
}

void ProvinceModelView::SetFocusIndex(int32_t season, int32_t province) {
    // Both halves are stored before the event, because its listeners read them as a pair through
    // HasProvinceFocused.
    FocusedSeasonIndex = season;
    FocusedProvinceIndex = province;
    FocusedIndexChangedEvent.Invoke();
}

std::string ProvinceModelView::ProvinceId() const {
    const GdsSeason* season = campaign_tables::FindSeason(std::to_string(Season));
    // Positions count from 1: in a season of 5 provinces, 5 reads index 4 and 6 gives the empty
    // id. Without the lower bound, 0 would wrap to a huge index.
    if (!season || Province < 1 || static_cast<size_t>(Province) > season->Provinces.size()) return {};
    return season->Provinces[static_cast<size_t>(Province) - 1];
}

::PvePlotOpenEnum ProvinceModelView::ProvinceState(const std::string& provinceId, GdsEnumStageMode mode) const {
    const std::shared_ptr<::UserData>& user = UserDataUpdateManager::UserDataInstance;
    ::PvePlotOpenEnum state = PveFightCommand::GetPvePlotOpenEnum(user.get(), Season, Province, mode);
    // The province command answers InProgress for the furthest province even when its last stage is won.
    if (state == ::PvePlotOpenEnum::InProgress && user &&
        UserData::FinishCurrentProvince(*user, provinceId, false, mode))
        state = ::PvePlotOpenEnum::Complete;
    // Locked and Complete pass through unchanged, and so does InProgress when there is no player
    // data.
    return state;
}

void ProvinceModelView::UpdateInternalData() {
    // While this flag is false the fields keep their earlier values.
    if (!AnyDataChangeListener::EnterGameBefore) return;
    // Focus on any province, not just this one, makes this false, and with it the mask, both
    // labels and CanFocus.
    const bool free = !HasProvinceFocused();
    NumberIndex = std::to_string(Province);
    Name = GetProvinceName(Season, Province);
    CanShowBubble = false;
    const std::string provinceId = ProvinceId();

    PvePlotOpenEnum = ProvinceState(provinceId, GdsEnumStageMode::Easy);
    const bool locked = PvePlotOpenEnum == ::PvePlotOpenEnum::Locked;
    ShowMask = locked && free;
    CanFocus = !locked && free;
    ShowUnlockedProvinceInfo = !locked && free;
    ShowLockedProvinceInfo = locked && free;

    // The name before :: is looked up as a type, so the call reaches the class although the member
    // on the left has the same name.
    GdsProvince = GdsProvince::GetGdsProvince(Season, Province);
    CurSelectedMode = GdsEnumStageMode::Easy;
    CanShowBubble = false;

    const std::shared_ptr<::UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::string seasonId = std::to_string(Season);
    const GdsEnumStageMode* chosen =
        user && user->SelectedSeasonDifficulty ? user->SelectedSeasonDifficulty->get(seasonId) : nullptr;
    // With no chosen difficulty the Easy flags set above are the final ones.
    if (!chosen) return;
    const GdsEnumStageMode mode = *chosen;
    if (mode != GdsEnumStageMode::Easy) {
        // A province shows nothing in a harder difficulty unless its star data below shows it.
        ShowLockedProvinceInfo = false;
        ShowMask = false;
        ShowUnlockedProvinceInfo = false;
        CanFocus = false;
    }

    if (std::optional<std::string> furthest = UserDataUpdateManager::GetSeasonFurthestProvince(seasonId, mode)) {
        if (const GdsSeason* season = campaign_tables::FindSeason(seasonId)) {
            auto at = std::find(season->Provinces.begin(), season->Provinces.end(), *furthest);
            // Provinces past the furthest one stop here: with the furthest at index 2, which is
            // province 3, province 4 returns and province 3 goes on. In a harder difficulty the
            // flags were just cleared, so province 4 shows nothing.
            if (at != season->Provinces.end() && (at - season->Provinces.begin()) + 1 < Province) return;
        }
    }

    if (!GdsProvince || !GdsProvince->StarReward) return;
    const auto* rewards = GdsProvince->StarReward->get(mode);
    // No reward list for the mode ends it the same way: Easy flags stay, those of a harder
    // difficulty remain cleared.
    if (!rewards) return;

    CurDifficultyPlotOpenEnum = ProvinceState(provinceId, mode);
    CurSelectedMode = mode;
    // A province locked in the chosen difficulty cannot be focused, even when it is open in Easy.
    if (CurDifficultyPlotOpenEnum == ::PvePlotOpenEnum::Locked) {
        GainStarCount = 0;
        ShowUnlockedProvinceInfo = false;
        ShowLockedProvinceInfo = free;
        ShowMask = free;
        CanFocus = false;
    } else {
        GainStarCount = GetGainStarCount(provinceId, mode);
        ShowLockedProvinceInfo = false;
        ShowUnlockedProvinceInfo = free;
        ShowMask = false;
        CanFocus = free;
    }
    TotalStarCount = GetStarCount(provinceId, mode);
    CanShowBubble = CanCollectStarReward(mode, *rewards);
}

std::string ProvinceModelView::GetProvinceName(int32_t season, int32_t province) {
    const ::GdsProvince* record = GdsProvince::GetGdsProvince(season, province);
    return record ? I18N::GetString(record->DisplayName) : std::string();
}

int32_t ProvinceModelView::GetGainStarCount(std::string_view provinceId, GdsEnumStageMode mode) {
    const ::GdsProvince* province = campaign_tables::FindProvince(provinceId);
    if (!province) return 0;
    int32_t sum = 0;
    // A stage without a player record adds 0, so an unplayed province still gives a valid sum.
    for (const std::string& stage : province->Stages) sum += PlotModelView::GetGainStarCount(stage, mode);
    return sum;
}

int32_t ProvinceModelView::GetStarCount(std::string_view provinceId, GdsEnumStageMode mode) {
    const ::GdsProvince* province = campaign_tables::FindProvince(provinceId);
    if (!province) return 0;
    int32_t sum = 0;
    for (const std::string& stage : province->Stages) sum += PlotModelView::GetStarCount(stage, mode);
    return sum;
}

bool ProvinceModelView::CanCollectStarReward(GdsEnumStageMode mode,
                                             const std::vector<std::shared_ptr<StarReward>>& rewards) const {
    if (!GdsProvince) return false;
    const int32_t gained = GetGainStarCount(GdsProvince->Id, mode);
    // Reached chests by their bits; a position past the 32-bit mask can never be marked, so it is left out.
    std::vector<int32_t> bits;
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Each chest is compared with the province's whole star count: with 12 stars and chests at
        // 5, 10 and 15, the first two pass.
        if (!rewards[i] || rewards[i]->StarCount > gained) continue;
        if (std::optional<int32_t> bit = CollectProvinceStarRewardCommand::ChestBit(static_cast<int32_t>(i)))
            bits.push_back(*bit);
    }
    if (bits.empty()) return false;
    const std::shared_ptr<::UserData>& user = UserDataUpdateManager::UserDataInstance;
    const StageProvince* record = user && user->StageProvinces ? user->StageProvinces->get(GdsProvince->Id) : nullptr;
    const int32_t* mask = record && record->GainedStars ? record->GainedStars->get(mode) : nullptr;
    // No mask means that no chest is marked as collected, so the reached ones are all open to
    // collect.
    if (!mask) return true;
    // One clear bit is enough: with the first of two reached chests marked and the second not, the
    // answer is true.
    return std::any_of(bits.begin(), bits.end(), [&](int32_t bit) { return (*mask & bit) == 0; });
}

void ProvinceModelView::ResetStaticFields() {
    // The listeners go first and the indices are written directly, not through SetFocusIndex, so
    // the reset raises no event.
    FocusedIndexChangedEvent.Clear();
    FocusedSeasonIndex = -1;
    FocusedProvinceIndex = -1;
}
