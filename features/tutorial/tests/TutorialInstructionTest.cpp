// Reading tutorial scripts: step objects with their defaults, the script names of the step events, the debug
// text of a step, the script document, and the step events' values that every screen broadcasts.

#include "features/tutorial/TutorialInstruction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "features/tutorial/Tutorial.h"

namespace tutorial_instruction_test {

namespace {

using Json = nlohmann::json;
using E = TutorialStepEventEnum;

// Every step event in value order.
const std::vector<std::string> kEventNames = {"None",
                                              "PlayerTurn",
                                              "ManaFull",
                                              "HeroAttackOver",
                                              "BaseOpen",
                                              "SummonOpen",
                                              "SummonConfirm",
                                              "RewardOpen",
                                              "SeasonMapOpen",
                                              "ProvinceOpen",
                                              "StagePreviewOpen",
                                              "EditTeamOpen",
                                              "SelectHeroOpen",
                                              "HeroRosterOpen",
                                              "HeroCardOpen",
                                              "LevelUpOpen",
                                              "LeveledUpOpen",
                                              "CameraMoved",
                                              "ConstructionOpen",
                                              "StartBuilding",
                                              "UpgradeOpen",
                                              "UpgradeConfirm",
                                              "TrainingCampOpen",
                                              "TrainConfirm",
                                              "HeroCollect",
                                              "ResCollectOver",
                                              "ForgeOpen",
                                              "ForgeConfirm",
                                              "ItemCollect",
                                              "ItemConfirm",
                                              "BattleItemsOpen",
                                              "AscensionOpen",
                                              "HeroAscended",
                                              "BattleEnd",
                                              "WaveBegin",
                                              "HeroConfirm",
                                              "HeroSelected",
                                              "HeroEmptyBgSelected",
                                              "HeroSlotSelected",
                                              "SummonShowClosed",
                                              "SummonViewClosed",
                                              "LevelUpConfirm",
                                              "TroopLevelUp",
                                              "EditTeamConfirm",
                                              "EditItemPageOpen",
                                              "EditItemConfirm",
                                              "EditItemEquipped",
                                              "ConstructionComplete",
                                              "ExitHeroAscend",
                                              "ExitHeroRoster",
                                              "StageWinPageOpen",
                                              "StageWinPageClose",
                                              "StartTraining",
                                              "SkipOrNot",
                                              "TrainingComplete",
                                              "TrainingCampClose",
                                              "CraftComplete",
                                              "StoryLineClose",
                                              "HeroUpgradeAnimStop",
                                              "EnterNameClose",
                                              "LoginRewardViewOpen",
                                              "LoginRewardFirstDayClicked",
                                              "HistoryViewOpen",
                                              "UpgradePopClose",
                                              "ArenaOpen",
                                              "InviteButtonShow",
                                              "InvitePopupOpen",
                                              "FoldButtonShow",
                                              "StoreButtonEnable",
                                              "StorePageOpen",
                                              "HudOpen",
                                              "PlayerLevelUpOpen",
                                              "EquipmentListOpen",
                                              "EquipmentListClose",
                                              "EquipmentPanelOpen",
                                              "EquipmentDetailOpen",
                                              "EquipmentEnhanceOpen",
                                              "EquipmentEnhanceSuccess",
                                              "PveListViewOpen",
                                              "TrainTowerOpen",
                                              "GvgUnlockedPopOpen",
                                              "GvgUnlockedPopClose",
                                              "EditTeamPageClose"};

// Event values are plain numbers that the name table is indexed by, so order matters as much as
// spelling. The test pins both sides: the position of each name in TutorialStepEventNames, and the
// number behind a list of enumerators. An event inserted in the middle, say after ManaFull, would
// move HeroAttackOver from 3 to 4 and fail here; one appended at the end shifts nothing but still
// needs its name added to the list above and the count raised.
TEST(TutorialStepEvents, EveryValueInOrderWithTheValuesTheScreensBroadcast) {
    // None takes index 0 and EditTeamPageClose index 82, which makes 83 names. The count is
    // written out so that a change in the number of events has to be made here on purpose.
    ASSERT_EQ(kEventNames.size(), 83u);
    // ASSERT rather than EXPECT, because the loop below indexes both tables with the same i. With
    // unequal sizes it could read past the end of the shorter one, so the test has to stop here.
    ASSERT_EQ(TutorialStepEventNames.size(), kEventNames.size());
    // The index is streamed into the message, so a failure reports the event value whose name
    // differs.
    for (size_t i = 0; i < kEventNames.size(); ++i) EXPECT_EQ(TutorialStepEventNames[i], kEventNames[i]) << i;
    // The name comparison sees only strings and would still pass if two enumerators were swapped
    // in the enum alone. These pairs tie the enumerators themselves to their numbers. The list is
    // selective: 24, 26, 27 and 64 to 81, for instance, are not in it, so for those only the
    // position of the name is checked here.
    const std::pair<E, int32_t> landed[] = {{E::PlayerTurn, 1},
                                            {E::ManaFull, 2},
                                            {E::HeroAttackOver, 3},
                                            {E::BaseOpen, 4},
                                            {E::SummonOpen, 5},
                                            {E::SummonConfirm, 6},
                                            {E::RewardOpen, 7},
                                            {E::SeasonMapOpen, 8},
                                            {E::ProvinceOpen, 9},
                                            {E::StagePreviewOpen, 10},
                                            {E::EditTeamOpen, 11},
                                            {E::SelectHeroOpen, 12},
                                            {E::HeroRosterOpen, 13},
                                            {E::HeroCardOpen, 14},
                                            {E::LevelUpOpen, 15},
                                            {E::LeveledUpOpen, 16},
                                            {E::CameraMoved, 17},
                                            {E::ConstructionOpen, 18},
                                            {E::StartBuilding, 19},
                                            {E::UpgradeOpen, 20},
                                            {E::UpgradeConfirm, 21},
                                            {E::TrainingCampOpen, 22},
                                            {E::TrainConfirm, 23},
                                            {E::ResCollectOver, 25},
                                            {E::ItemCollect, 28},
                                            {E::ItemConfirm, 29},
                                            {E::BattleEnd, 33},
                                            {E::WaveBegin, 34},
                                            {E::HeroConfirm, 35},
                                            {E::HeroSelected, 36},
                                            {E::HeroEmptyBgSelected, 37},
                                            {E::HeroSlotSelected, 38},
                                            {E::SummonShowClosed, 39},
                                            {E::SummonViewClosed, 40},
                                            {E::LevelUpConfirm, 41},
                                            {E::TroopLevelUp, 42},
                                            {E::EditTeamConfirm, 43},
                                            {E::EditItemPageOpen, 44},
                                            {E::EditItemConfirm, 45},
                                            {E::EditItemEquipped, 46},
                                            {E::ConstructionComplete, 47},
                                            {E::ExitHeroRoster, 49},
                                            {E::StageWinPageOpen, 50},
                                            {E::StageWinPageClose, 51},
                                            {E::StartTraining, 52},
                                            {E::SkipOrNot, 53},
                                            {E::TrainingComplete, 54},
                                            {E::TrainingCampClose, 55},
                                            {E::CraftComplete, 56},
                                            {E::StoryLineClose, 57},
                                            {E::HeroUpgradeAnimStop, 58},
                                            {E::EnterNameClose, 59},
                                            {E::UpgradePopClose, 63},
                                            {E::EditTeamPageClose, 82}};
    // The cast goes through int32_t so that a mismatch prints as two numbers; the streamed value
    // then identifies the pair.
    for (const auto& [event, value] : landed) EXPECT_EQ(static_cast<int32_t>(event), value) << value;
}

// GetEventEnum turns the event text of a script into an enum value, and its spellings are not
// always those of the name table. The loop derives the regular spelling for each event and lists
// the exceptions by value; the table after it covers the irregular spellings and the texts that
// must match nothing.
TEST(TutorialStepEvents, ScriptNamesAreTheLowerCasedNamesSaveFourMisspellingsAndNoneForTroopLevelUp) {
    // Every regular value under its lower-cased name.
    for (size_t value = 1; value < kEventNames.size(); ++value) {
        // The loop starts at 1 because value 0 is None, whose spellings are checked in the table
        // below. The copy is needed since the next line changes the first letter in place.
        std::string name = kEventNames[value];
        // Only the first letter changes, so PlayerTurn becomes playerTurn with its inner capital
        // kept. The arithmetic holds for A to Z only, which suits the list because each name in it
        // starts with a capital.
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        // Five values must not be found under their regular spelling. For 25, 27, 80 and 81 the
        // script uses a different text, checked below: resCollectOver gives None while
        // resColloctOver gives ResCollectOver. Value 42, TroopLevelUp, is expected to give None in
        // both its lower-cased and its capitalised form. The numbers are positions in kEventNames,
        // so they must move with it if the order ever changes.
        const E expected =
            value == 42 || value == 25 || value == 27 || value == 80 || value == 81 ? E::None : static_cast<E>(value);
        EXPECT_EQ(TutorialInstruction::GetEventEnum(name), expected) << name;
    }
    // The first four rows are the irregular spellings that scripts have to use; correcting one in
    // the lookup would make it fail here. The remaining rows show that matching is exact: an
    // enum-style capital, an all-lower-case name, a leading space and the empty text each give
    // None.
    const std::pair<const char*, E> cases[] = {
        {"resColloctOver", E::ResCollectOver},
        {"forgeComfirm", E::ForgeConfirm},
        {"gvgUnlockPopOpen", E::GvgUnlockedPopOpen},
        {"gvgUnlockPopClose", E::GvgUnlockedPopClose},
        {"PlayerTurn", E::None},
        {"WaveBegin", E::None},
        {"playerturn", E::None},
        {"TroopLevelUp", E::None},
        {"none", E::None},
        {"None", E::None},
        {" playerTurn", E::None},
        {"", E::None},
    };
    // An unknown name gives None instead of an exception, so from the result alone a mistyped
    // event cannot be told from an absent one.
    for (const auto& [name, expected] : cases) EXPECT_EQ(TutorialInstruction::GetEventEnum(name), expected) << name;
}

// One row per script step: the JSON goes in, and the debug text and the touch delay are what must
// come out.
struct StepCase {
    // Raw JSON text, parsed afresh by the test. It may span several lines, since JSON ignores
    // white space between tokens.
    const char* step;
    // The fields read, in the debug text's form.
    const char* text;
    // Held apart from the text because ToString does not print the touch delay. A value of -1
    // means the key was absent or of the wrong kind, which leaves 0 usable as a real delay.
    int32_t touchDelay;
};

// The debug text of an empty step: every default.
constexpr const char* kDefaults =
    "Id: , BarState: None, Word: , StepEventEnum: None, PosNodePath: , TargetObjectType: None, PawnDir: None, "
    "AnimState: -1, AnimType: None, ArrowRotation: Down, DramaId: , EnterName: false, OpenNotification: false, "
    "DispatchTouch: false, CameraCenteredPlain: , IsDelayed: false, DelayTime: 0, NextGuide: , LoadBattle: , "
    "LoadScene: None, IsTransparent: false, IsForced: None, ScrollItemIndex: -1, TableGridViewItemRow: -1, "
    "TableGridViewItemCol: -1, SubNodeName: , DefaultBoard: , ListKey: , JumpStepEventEnum: None, JumpDelta: 0, "
    "Music: , MoveToIndex: false, CloseLayerViews: ";

// Rows run from the empty step to the full one. The third row shows that isForced has three
// states: a missing key or a text such as "yes" stays None, false becomes UnForce and true becomes
// Force. In the full row the same number means different things per field: 3 is Down for barState,
// Left for arrowRotation and Battle for loadScene, while pawnDir reaches its own Down with 2. New
// rows belong at the end, because the test below picks the full step by its index, 3.
const StepCase kSteps[] = {
    {"{}", kDefaults, -1},
    // Values of the wrong JSON kind read as the defaults.
    {R"({"id": 7, "barState": "2", "posNodeType": 1.5, "isForced": "yes", "delayTime": "3", "event": 1,
         "enterName": 1, "touchDelayTime": "4"})",
     kDefaults, -1},
    {R"({"isForced": false})",
     "Id: , BarState: None, Word: , StepEventEnum: None, PosNodePath: , TargetObjectType: None, PawnDir: None, "
     "AnimState: -1, AnimType: None, ArrowRotation: Down, DramaId: , EnterName: false, OpenNotification: false, "
     "DispatchTouch: false, CameraCenteredPlain: , IsDelayed: false, DelayTime: 0, NextGuide: , LoadBattle: , "
     "LoadScene: None, IsTransparent: false, IsForced: UnForce, ScrollItemIndex: -1, TableGridViewItemRow: -1, "
     "TableGridViewItemCol: -1, SubNodeName: , DefaultBoard: , ListKey: , JumpStepEventEnum: None, JumpDelta: 0, "
     "Music: , MoveToIndex: false, CloseLayerViews: ",
     -1},
    // Every key; the touch delay and the character picture are left out of the text.
    {R"({"id": "s1", "barState": 3, "word": "w_1", "event": "forgeComfirm", "posNodePath": "Hud/Build",
         "posNodeType": 6, "pawnDir": 2, "animState": 4, "arrowRotation": 3, "animType": 1, "drama": "d1",
         "enterName": true, "openNotification": true, "dispatch_touch": true, "cameraCenteredPlain": "plain_2",
         "isDelayed": true, "delayTime": 1.5, "nextGuide": "12", "loadBattle": "st_1", "loadScene": 3,
         "isTransparent": true, "isForced": true, "scrollItemIndex": 2, "tableGridViewItemRow": 4,
         "tableGridViewItemCol": 1, "subNodeName": "Icon", "defaultBoard": "board_3", "listKey": "heroes",
         "jumpEvent": "waveBegin", "jumpDelta": 3, "music": "m_1", "moveToIndex": true,
         "closeLayerViews": "popup,dialog", "touchDelayTime": 2, "npc_image": "npc/a"})",
     "Id: s1, BarState: Down, Word: w_1, StepEventEnum: ForgeConfirm, PosNodePath: Hud/Build, "
     "TargetObjectType: TableGridViewItem, PawnDir: Down, AnimState: 4, AnimType: Finger, ArrowRotation: Left, "
     "DramaId: d1, EnterName: true, OpenNotification: true, DispatchTouch: true, CameraCenteredPlain: plain_2, "
     "IsDelayed: true, DelayTime: 1.5, NextGuide: 12, LoadBattle: st_1, LoadScene: Battle, IsTransparent: true, "
     "IsForced: Force, ScrollItemIndex: 2, TableGridViewItemRow: 4, TableGridViewItemCol: 1, SubNodeName: Icon, "
     "DefaultBoard: board_3, ListKey: heroes, JumpStepEventEnum: WaveBegin, JumpDelta: 3, Music: m_1, "
     "MoveToIndex: true, CloseLayerViews: popup,dialog",
     2},
};

// The debug text is compared as a whole, so a renamed label, a changed order or a different number
// format fails the rows. The accessor checks after the loop cover what the text cannot show, such
// as the difference between an absent text and an empty one.
TEST(TutorialInstructionReading, EveryKeyWithItsDefaultAndTheDebugTextInTableOrder) {
    for (const StepCase& c : kSteps) {
        // Construction must succeed even for the row full of wrong kinds: a bad field falls back
        // to its default and does not reject the step.
        const TutorialInstruction step(Json::parse(c.step));
        // Numbers appear in short form, so a delay of 1.5 prints as 1.5 and the default as 0,
        // without trailing zeros.
        EXPECT_EQ(step.ToString(), c.text) << c.step;
        EXPECT_EQ(step.TouchDelayTime(), c.touchDelay) << c.step;
    }
    // An empty object is a valid step, and every value read from it below is a default.
    const TutorialInstruction empty(Json::object());
    EXPECT_EQ(empty.Id(), "");
    EXPECT_EQ(empty.BarState(), BarStateEnum::None);
    EXPECT_EQ(empty.StepEventEnum(), E::None);
    EXPECT_EQ(empty.TargetObjectType(), TargetObjectEnum::None);
    // None is -1 here and not 0, so a zero-initialised TargetObjectEnum would not mean "no
    // target". The debug text prints only the name and would not reveal a changed number.
    EXPECT_EQ(static_cast<int32_t>(empty.TargetObjectType()), -1);
    // For the scroll index and the grid row and column, -1 stands for "not set", so index 0 stays
    // distinct from a missing key.
    EXPECT_EQ(empty.ScrollItemIndex(), -1);
    EXPECT_EQ(empty.TableGridViewItemRow(), -1);
    EXPECT_EQ(empty.TableGridViewItemCol(), -1);
    EXPECT_FALSE(empty.IsDelayed());
    EXPECT_EQ(empty.DelayTime(), 0.0f);
    // The next guide and the battle to load are plain texts: a missing key reads as the empty
    // text, unlike the optional fields checked further down.
    EXPECT_EQ(empty.NextGuide(), "");
    EXPECT_EQ(empty.LoadBattle(), "");
    EXPECT_EQ(empty.LoadScene(), GameSceneEnum::None);
    EXPECT_EQ(empty.IsForced(), IsGuideForcedEnum::None);
    // ToString prints nothing after the label for an absent optional, which looks the same as an
    // empty text. Only the accessor can tell the two apart.
    EXPECT_EQ(empty.CameraCenteredPlain(), std::nullopt) << "nothing, not the empty text";
    EXPECT_EQ(empty.Music(), std::nullopt);
    EXPECT_EQ(empty.CloseLayerViews(), std::nullopt);
    EXPECT_EQ(empty.NpcImagePath(), std::nullopt);
    // The nested braces build the object {"isForced": false}, since nlohmann::json reads a list of
    // pairs that start with a string as an object. An explicit false becomes 2, so casting the
    // enum to bool would give true for an unforced step; compare it with the enumerators instead.
    EXPECT_EQ(static_cast<int32_t>(TutorialInstruction(Json{{"isForced", false}}).IsForced()), 2);

    // Index 3 is the row of kSteps that sets every key. Moving that row or adding one before it
    // would feed a different step to the checks below.
    const TutorialInstruction full(Json::parse(kSteps[3].step));
    // The picture path is left out of the debug text, so this accessor is the only check that
    // npc_image is read.
    EXPECT_EQ(full.NpcImagePath(), std::optional<std::string>("npc/a"));
    // jumpEvent and event are looked up by the same script names, and "waveBegin" and the
    // irregular "forgeComfirm" must land in separate fields.
    EXPECT_EQ(full.JumpStepEventEnum(), E::WaveBegin);
    EXPECT_EQ(full.StepEventEnum(), E::ForgeConfirm);
    // The setters need a non-const object, so they run on a copy of the full step. Starting from
    // set values matters: clearing closeLayerViews proves something only because it held
    // "popup,dialog" before.
    TutorialInstruction changed = full;
    changed.SetCloseLayerViews(std::nullopt);
    // Zero must be stored as given and not fall back to the -1 that marks an unset delay; the step
    // held 2 before.
    changed.SetTouchDelayTime(0);
    changed.SetNpcImagePath("npc/b");
    EXPECT_EQ(changed.CloseLayerViews(), std::nullopt);
    EXPECT_EQ(changed.TouchDelayTime(), 0);
    EXPECT_EQ(changed.NpcImagePath(), std::optional<std::string>("npc/b"));
}

// A tutorial document is stricter than a single step. Flags may be left out, but the root must be
// an object and steps must be an array of objects, otherwise the constructor throws
// ArgumentException.
TEST(TutorialScriptReading, TopLevelFlagsDefaultToFalseAndStepsAreRequired) {
    // The id is the second constructor argument and does not come from the JSON. The battle and
    // upgrade flags are left out here on purpose, to show that they read as false.
    const Tutorial plain(Json::parse(R"({"isForced": false, "steps": [{"id": "a"}, {"id": "b"}]})"), "10");
    EXPECT_EQ(plain.Id(), "10");
    EXPECT_FALSE(plain.IsForced());
    EXPECT_FALSE(plain.IsTutorialBattle());
    EXPECT_FALSE(plain.IsHideUpgrade());
    // ASSERT stops the test before Steps()[1] is read from a list that is too short.
    ASSERT_EQ(plain.Steps().size(), 2u);
    // Steps keep the order of the array, and the elements are reached through a pointer.
    EXPECT_EQ(plain.Steps()[1]->Id(), "b");

    // Sets all three flags, so that a reader returning false for everything would fail. The empty
    // steps array is accepted: the key must be there, but it may hold nothing.
    const Tutorial flagged(
        Json::parse(R"({"isForced": true, "isTutorialBattle": true, "isHideUpgrade": true, "steps": []})"), "11");
    EXPECT_TRUE(flagged.IsForced());
    EXPECT_TRUE(flagged.IsTutorialBattle());
    EXPECT_TRUE(flagged.IsHideUpgrade());
    EXPECT_TRUE(flagged.Steps().empty());

    // Each text is valid JSON, so the exception has to come from the Tutorial constructor and not
    // from the parser. In order: no steps key, steps as an object, a number among the steps, an
    // array as the root, and null. In [{}, 3] the first entry is a valid empty step, so one bad
    // entry rejects the whole document instead of being skipped.
    for (const char* broken :
         {R"({"isForced": true})", R"({"steps": {"id": "a"}})", R"({"steps": [{}, 3]})", R"([{"steps": []}])", "null"})
        EXPECT_THROW(Tutorial(Json::parse(broken), "12"), ArgumentException) << broken;
}

}  // namespace

}  // namespace tutorial_instruction_test
