#pragma once
// The steps the battle tells the tutorial on the message "tutorial_step_event". This is the one definition of
// the tutorial's step events: the tutorial feature completes it here with its own steps rather than declaring
// an enum of its own, because the message's listeners are matched by the argument's type and a second enum
// would never hear the battle's broadcasts.

#include <cstdint>

enum class TutorialStepEventEnum : int32_t {
    PlayerTurn = 1,
    ManaFull = 2,
    HeroAttackOver = 3,
    BattleEnd = 33,
    WaveBegin = 34,
    UpgradePopClose = 63,
    // The campaign map.
    SeasonMapOpen = 8,
    ProvinceOpen = 9,
    // The stage preview.
    StagePreviewOpen = 10,
    // The stage win page.
    StageWinPageOpen = 50,
    StageWinPageClose = 51,
    // The hero roster.
    HeroRosterOpen = 13,
    HeroCardOpen = 14,
    ExitHeroRoster = 49,
    // The city.
    BaseOpen = 4,
    CameraMoved = 17,
    ConstructionOpen = 18,
    StartBuilding = 19,
    UpgradeOpen = 20,
    UpgradeConfirm = 21,
    SkipOrNot = 53,
    ResCollectOver = 25,
    ConstructionComplete = 47,
    // The camp and the forge.
    TrainConfirm = 23,
    ItemCollect = 28,
    ItemConfirm = 29,
    TrainingCampOpen = 22,
    TrainingCampClose = 55,
    StartTraining = 52,
    TrainingComplete = 54,
    CraftComplete = 56,
    // The team editor's team groups.
    HeroEmptyBgSelected = 37,
    // The team editor page and its item panel.
    EditTeamOpen = 11,
    EditTeamConfirm = 43,
    EditItemPageOpen = 44,
    EditItemConfirm = 45,
    EditItemEquipped = 46,
    // The team editor's hero panel.
    SelectHeroOpen = 12,
    HeroSelected = 36,
    HeroSlotSelected = 38,
    // The received-heroes screen.
    RewardOpen = 7,
    HeroConfirm = 35,
    // The hero level-up page and the growth result screen.
    LevelUpOpen = 15,
    LeveledUpOpen = 16,
    LevelUpConfirm = 41,
    HeroUpgradeAnimStop = 58,
    // The troop level-up result.
    TroopLevelUp = 42,
    // The summon pool page: shown, and its close steps.
    SummonConfirm = 6,
    SummonShowClosed = 39,
    // The summon screen: an entry has refreshed, and the screen closed.
    SummonOpen = 5,
    SummonViewClosed = 40,
};

// The message name the tutorial listens on.
inline constexpr const char* TutorialStepEventName = "tutorial_step_event";
