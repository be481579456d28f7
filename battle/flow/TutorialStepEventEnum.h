#pragma once
// The moments feature screens report to the tutorial on the message "tutorial_step_event". This is the one
// definition of the tutorial's step events: every screen and the tutorial use it rather than an enum of their
// own, because the message's listeners are matched by the argument's type and a second enum would never hear
// the broadcasts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Each event with its value, in value order.
// clang-format off
#define PL_TUTORIAL_STEP_EVENTS(X) \
    X(None, 0) \
    X(PlayerTurn, 1) \
    X(ManaFull, 2) \
    X(HeroAttackOver, 3) \
    X(BaseOpen, 4) \
    X(SummonOpen, 5) \
    X(SummonConfirm, 6) \
    X(RewardOpen, 7) \
    X(SeasonMapOpen, 8) \
    X(ProvinceOpen, 9) \
    X(StagePreviewOpen, 10) \
    X(EditTeamOpen, 11) \
    X(SelectHeroOpen, 12) \
    X(HeroRosterOpen, 13) \
    X(HeroCardOpen, 14) \
    X(LevelUpOpen, 15) \
    X(LeveledUpOpen, 16) \
    X(CameraMoved, 17) \
    X(ConstructionOpen, 18) \
    X(StartBuilding, 19) \
    X(UpgradeOpen, 20) \
    X(UpgradeConfirm, 21) \
    X(TrainingCampOpen, 22) \
    X(TrainConfirm, 23) \
    X(HeroCollect, 24) \
    X(ResCollectOver, 25) \
    X(ForgeOpen, 26) \
    X(ForgeConfirm, 27) \
    X(ItemCollect, 28) \
    X(ItemConfirm, 29) \
    X(BattleItemsOpen, 30) \
    X(AscensionOpen, 31) \
    X(HeroAscended, 32) \
    X(BattleEnd, 33) \
    X(WaveBegin, 34) \
    X(HeroConfirm, 35) \
    X(HeroSelected, 36) \
    X(HeroEmptyBgSelected, 37) \
    X(HeroSlotSelected, 38) \
    X(SummonShowClosed, 39) \
    X(SummonViewClosed, 40) \
    X(LevelUpConfirm, 41) \
    X(TroopLevelUp, 42) \
    X(EditTeamConfirm, 43) \
    X(EditItemPageOpen, 44) \
    X(EditItemConfirm, 45) \
    X(EditItemEquipped, 46) \
    X(ConstructionComplete, 47) \
    X(ExitHeroAscend, 48) \
    X(ExitHeroRoster, 49) \
    X(StageWinPageOpen, 50) \
    X(StageWinPageClose, 51) \
    X(StartTraining, 52) \
    X(SkipOrNot, 53) \
    X(TrainingComplete, 54) \
    X(TrainingCampClose, 55) \
    X(CraftComplete, 56) \
    X(StoryLineClose, 57) \
    X(HeroUpgradeAnimStop, 58) \
    X(EnterNameClose, 59) \
    X(LoginRewardViewOpen, 60) \
    X(LoginRewardFirstDayClicked, 61) \
    X(HistoryViewOpen, 62) \
    X(UpgradePopClose, 63) \
    X(ArenaOpen, 64) \
    X(InviteButtonShow, 65) \
    X(InvitePopupOpen, 66) \
    X(FoldButtonShow, 67) \
    X(StoreButtonEnable, 68) \
    X(StorePageOpen, 69) \
    X(HudOpen, 70) \
    X(PlayerLevelUpOpen, 71) \
    X(EquipmentListOpen, 72) \
    X(EquipmentListClose, 73) \
    X(EquipmentPanelOpen, 74) \
    X(EquipmentDetailOpen, 75) \
    X(EquipmentEnhanceOpen, 76) \
    X(EquipmentEnhanceSuccess, 77) \
    X(PveListViewOpen, 78) \
    X(TrainTowerOpen, 79) \
    X(GvgUnlockedPopOpen, 80) \
    X(GvgUnlockedPopClose, 81) \
    X(EditTeamPageClose, 82)
// clang-format on

enum class TutorialStepEventEnum : int32_t {
#define PL_TUTORIAL_STEP_EVENT_VALUE(name, value) name = value,
    PL_TUTORIAL_STEP_EVENTS(PL_TUTORIAL_STEP_EVENT_VALUE)
#undef PL_TUTORIAL_STEP_EVENT_VALUE
};

// The events' names, indexed by value.
inline constexpr std::array TutorialStepEventNames = {
#define PL_TUTORIAL_STEP_EVENT_NAME(name, value) std::string_view(#name),
    PL_TUTORIAL_STEP_EVENTS(PL_TUTORIAL_STEP_EVENT_NAME)
#undef PL_TUTORIAL_STEP_EVENT_NAME
};
static_assert(TutorialStepEventNames.size() == 83);

// The message name the tutorial listens on.
inline constexpr const char* TutorialStepEventName = "tutorial_step_event";
