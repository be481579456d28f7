#pragma once
// What one province of the campaign map shows: its open state in Easy and in the season's chosen difficulty,
// its star counts and chest bubble, and which of mask, info and locked label are shown and whether it can be
// focused. The map's focus (season and province of the focused province, -1 for none) lives here as statics.
// The model recomputes when its view is enabled, on focus changes and after a local difficulty change.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/AbstractCommand.h"
#include "net/records/ChallengeBattleStage.h"
#include "ui/framework/ModelViewBase.h"

class GdsProvince;
struct StarReward;

class ProvinceModelView : public ModelViewBase {
public:
    int32_t Season = 0;
    int32_t Province = 0;
    ::PvePlotOpenEnum PvePlotOpenEnum = ::PvePlotOpenEnum::Locked;
    ::PvePlotOpenEnum CurDifficultyPlotOpenEnum = ::PvePlotOpenEnum::Locked;
    GdsEnumStageMode CurSelectedMode = GdsEnumStageMode::Easy;
    std::string Name;
    std::string NumberIndex;
    int32_t GainStarCount = 0;
    int32_t TotalStarCount = 0;
    bool CanShowBubble = false;
    bool ShowMask = false;
    bool ShowUnlockedProvinceInfo = false;
    bool ShowLockedProvinceInfo = false;
    bool CanFocus = false;
    Event<> OnSelectDifficultyChanged;
    const ::GdsProvince* GdsProvince = nullptr;

    static inline int32_t FocusedSeasonIndex = -1;
    static inline int32_t FocusedProvinceIndex = -1;
    static inline Event<> FocusedIndexChangedEvent;

    void SetData(int32_t season, int32_t province);
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

    bool Focused() const { return Season == FocusedSeasonIndex && Province == FocusedProvinceIndex; }
    static bool HasProvinceFocused() { return FocusedSeasonIndex >= 0 && FocusedProvinceIndex >= 0; }
    static void SetFocusIndex(int32_t season, int32_t province);
    static void SetNotFocus() { SetFocusIndex(-1, -1); }

    // The localised display name of the province; empty when the season or position has no record.
    static std::string GetProvinceName(int32_t season, int32_t province);
    // Sums over the province's stages of the stars gained, and available, in the mode; 0 for an unknown id.
    static int32_t GetGainStarCount(std::string_view provinceId, GdsEnumStageMode mode);
    static int32_t GetStarCount(std::string_view provinceId, GdsEnumStageMode mode);
    // A chest of the list is reached by the province's gained stars and its bit is clear in the player's mask.
    bool CanCollectStarReward(GdsEnumStageMode mode, const std::vector<std::shared_ptr<StarReward>>& rewards) const;

    static void ResetStaticFields();

private:
    // The province id at position Province-1 of the season's list; empty outside the list.
    std::string ProvinceId() const;
    ::PvePlotOpenEnum ProvinceState(const std::string& provinceId, GdsEnumStageMode mode) const;

    Event<>::Subscription focusSubscription_;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription successSubscription_;
};
