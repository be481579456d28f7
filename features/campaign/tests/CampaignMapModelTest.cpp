// The province, plot and cloud models of the campaign map over design rows and players built in the test,
// their focus and selection statics, and their answer to a local difficulty change.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/campaign/commands/GetStageModeUnlockYieldCommand.h"
#include "features/campaign/commands/SaveSeasonDifficultyCommand.h"
#include "features/campaign/map/CloudShadowModelView.h"
#include "features/campaign/tests/CampaignFixture.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/campaign/GdsStage.h"

namespace {

using namespace campaign_test;
using Open = PvePlotOpenEnum;

// Every stage of p1 won in Easy and Hard: 3 + 3 + 1 Hard stars.
constexpr const char* kP1Won = R"("stages": {
    "s1": {"id": "s1", "stars": {"easy": 7, "hard": 7}, "defaulted": 1},
    "s2": {"id": "s2", "stars": {"easy": 7, "hard": 7}, "defaulted": 1},
    "s3": {"id": "s3", "stars": {"easy": 1, "hard": 1}, "defaulted": 1}})";

// What a province view would draw, flattened so that one comparison checks a whole case. The order
// of the fields is a contract: the test rows and the helper Province fill them by position, and
// since neighbours share a type, two swapped values would still compile.
struct Shown {
    Open state;
    Mode mode;
    int32_t gained;
    int32_t total;
    bool bubble;
    bool mask;
    bool info;
    bool label;
    bool focus;
    // The defaulted comparison takes in a new field by itself; the stream operator below has to be
    // extended by hand.
    bool operator==(const Shown&) const = default;
};
// GoogleTest finds this operator through the namespace of Shown and prints it when a comparison
// fails. Without it a failing row would appear as raw bytes. The two enums are printed as their
// numbers.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{state " << static_cast<int>(s.state) << ", mode " << static_cast<int>(s.mode) << ", stars "
               << s.gained << "/" << s.total << ", bubble " << s.bubble << ", mask " << s.mask << ", info " << s.info
               << ", label " << s.label << ", focus " << s.focus << "}";
}

// Runs the models without views or a server: a test sets the running player, gives a model its
// position and calls UpdateInternalData itself.
class CampaignMapModelTest : public CampaignFixture {
protected:
    // The base class only adds the design rows, so they are loaded here, after it. The flag comes
    // last because the base SetUp resets it to false, and while it is false UpdateInternalData
    // leaves a model at its defaults.
    void SetUp() override {
        CampaignFixture::SetUp();
        data.Load();
        AnyDataChangeListener::EnterGameBefore = true;
    }

    // Hides the fixture's row builder of the same name inside this class. A new model is made for
    // each call, so nothing computed for one case can show in the next, and SetData has to come
    // first because the update reads the position. The model is never activated: the update works
    // without listening to events.
    static Shown Province(int32_t province) {
        ProvinceModelView model;
        model.SetData(1, province);
        model.UpdateInternalData();
        return {model.PvePlotOpenEnum,          model.CurSelectedMode,        model.GainStarCount,
                model.TotalStarCount,           model.CanShowBubble,          model.ShowMask,
                model.ShowUnlockedProvinceInfo, model.ShowLockedProvinceInfo, model.CanFocus};
    }
    // Needs Player to have run, since it writes into user. The emplace throws away any earlier
    // setting, so season "1" ends up with the Hard entry alone. The entry names p3 first and the
    // given province second; the clock of 1000 set by Player decides which of the two bounds the
    // map.
    void FarthestInHard(const std::string& province) {
        user->MainLineTimeSetting.emplace();
        (*user->MainLineTimeSetting)["1"].insert_or_assign(Mode::Hard, DifficultyConfig{"p3", province, 500});
    }
};

// Each row is one player, an optional change to the statics or the player, and one province
// position. Rows that fall back to Mode::Easy with 0 of 0 stars show that a locked province
// reports no star data even when Hard is chosen.
TEST_F(CampaignMapModelTest, ProvincesShowTheirStateStarsAndChestsInTheChosenDifficulty) {
    // The looks that several rows share. A locked province in Easy has the mask and the label, an
    // open one has the info and can take the focus, and kNothing is open by state yet shows
    // nothing at all.
    constexpr Shown kLockedEasy{Open::Locked, Mode::Easy, 0, 0, false, true, false, true, false};
    constexpr Shown kOpenEasy{Open::InProgress, Mode::Easy, 0, 0, false, false, true, false, true};
    constexpr Shown kNothing{Open::InProgress, Mode::Easy, 0, 0, false, false, false, false, false};
    struct Case {
        const char* what;
        std::string members;
        std::function<void()> setup;
        int32_t province;
        Shown shown;
    };
    // The members are joined as bare JSON text, so every further part starts with its own comma.
    // With kP1Won the masks 7, 7 and 1 give 3 + 3 + 1 = 7 Hard stars, out of 3 stages times 3
    // conditions = 9.
    const std::string hard = std::string(kP1Won) + R"(, "selected_season_difficulty": {"1": "Hard"})";
    // Claimed chests are bits: 1 is chest 0 and 2 is chest 1. With 7 stars only the chest at 5 is
    // reached, so a mask of 1 removes the bubble, while a mask of 2 leaves chest 0 unclaimed and
    // keeps it. In p2 the total is 2 stages times 3 conditions = 6.
    const Case cases[] = {
        {"a new player's first province", "", nullptr, 1, kOpenEasy},
        {"a new player's second province", "", nullptr, 2, kLockedEasy},
        {"a new player's last province", "", nullptr, 3, kLockedEasy},
        {"a position past the season's list", "", nullptr, 9, kLockedEasy},
        {"Hard at a position past the season's list",
         hard,
         nullptr,
         9,
         {Open::Locked, Mode::Easy, 0, 0, false, false, false, false, false}},
        {"Easy chosen: no star data", R"("selected_season_difficulty": {"1": "Easy"})", nullptr, 1, kOpenEasy},
        {"Hard with 7 stars and the chest of 5 reached",
         hard,
         nullptr,
         1,
         {Open::Complete, Mode::Hard, 7, 9, true, false, true, false, true}},
        {"Hard with chest 0 claimed",
         hard + R"(, "stage_provinces": {"p1": {"gained_stars": {"Hard": 1}}})",
         nullptr,
         1,
         {Open::Complete, Mode::Hard, 7, 9, false, false, true, false, true}},
        {"Hard with only chest 1 claimed",
         hard + R"(, "stage_provinces": {"p1": {"gained_stars": {"Hard": 2}}})",
         nullptr,
         1,
         {Open::Complete, Mode::Hard, 7, 9, true, false, true, false, true}},
        {"Hard with a mask of another mode only",
         hard + R"(, "stage_provinces": {"p1": {"gained_stars": {"Titan": 1}}})",
         nullptr,
         1,
         {Open::Complete, Mode::Hard, 7, 9, true, false, true, false, true}},
        {"Hard in the next province, no chest reached",
         hard,
         nullptr,
         2,
         {Open::InProgress, Mode::Hard, 0, 6, false, false, true, false, true}},
        {"Hard past the furthest province open in Hard", hard, [&] { FarthestInHard("p1"); }, 2, kNothing},
        {"Hard within the furthest province open in Hard",
         hard,
         [&] { FarthestInHard("p1"); },
         1,
         {Open::Complete, Mode::Hard, 7, 9, true, false, true, false, true}},
        {"Hard before the setting's start: its current province bounds",
         hard,
         [&] {
             // The helper has to run first: it creates the entry that at() looks up, and at()
             // throws when the key is absent. With the start at 5000 and the clock at 1000 the
             // bound is p3 instead of p1, so p2 shows.
             FarthestInHard("p1");
             (*user->MainLineTimeSetting)["1"].at(Mode::Hard).StartTime = 5000;
         },
         2,
         {Open::InProgress, Mode::Hard, 0, 6, false, false, true, false, true}},
        {"Hard in a province without chests",
         hard,
         nullptr,
         3,
         {Open::Locked, Mode::Easy, 0, 0, false, false, false, false, false}},
        {"Normal without Normal chests, open in Easy", R"("selected_season_difficulty": {"1": "Normal"})", nullptr, 1,
         kNothing},
        {"Normal without Normal chests, locked in Easy",
         R"("selected_season_difficulty": {"1": "Normal"})",
         nullptr,
         2,
         {Open::Locked, Mode::Easy, 0, 0, false, false, false, false, false}},
        {"Hard, a province focused",
         hard,
         [] { ProvinceModelView::SetFocusIndex(1, 2); },
         1,
         {Open::Complete, Mode::Hard, 7, 9, true, false, false, false, false}},
        {"Hard, a province focused, the locked one",
         hard,
         [] { ProvinceModelView::SetFocusIndex(1, 1); },
         3,
         {Open::Locked, Mode::Easy, 0, 0, false, false, false, false, false}},
        {"Easy, a province focused",
         "",
         [] { ProvinceModelView::SetFocusIndex(1, 1); },
         2,
         {Open::Locked, Mode::Easy, 0, 0, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // The focus is static and outlives a case, so it is cleared before each one; otherwise a
        // row that calls SetFocusIndex would hide the info of the rows after it.
        ProvinceModelView::SetNotFocus();
        Player(c.members);
        // Runs after Player because FarthestInHard changes the player that was just created.
        if (c.setup) c.setup();
        EXPECT_EQ(Province(c.province), c.shown) << c.what;
    }
}

// Stars are counted as the set bits of a mask: 5 is 0b101 and gives 2 of 3. In Easy the mask 3
// still counts 2, but the total is 0 because the row "me" is built without conditions, and the
// counter stays hidden.
TEST_F(CampaignMapModelTest, APlotShowsItsStateAndItsStarsInTheChosenDifficulty) {
    struct Case {
        const char* what;
        std::string members;
        int32_t stage;
        Open state;
        bool number;
        bool star;
        int32_t gained;
        int32_t total;
    };
    const Case cases[] = {
        {"a new player's first stage", "", 1, Open::InProgress, true, false, 0, 0},
        {"a new player's second stage", "", 2, Open::Locked, false, false, 0, 0},
        {"mask 0b101 of three Hard conditions",
         R"("stages": {"s1": {"id": "s1", "stars": {"easy": 7, "hard": 5}, "defaulted": 1}},
            "selected_season_difficulty": {"1": "Hard"})",
         1, Open::Complete, true, true, 2, 3},
        {"mask 0b111", R"("stages": {"s1": {"id": "s1", "stars": {"easy": 7, "hard": 7}, "defaulted": 1}},
            "selected_season_difficulty": {"1": "Hard"})",
         1, Open::Complete, true, true, 3, 3},
        {"Easy chosen: counted, not shown",
         R"("stages": {"s1": {"id": "s1", "stars": {"easy": 3}, "defaulted": 1}},
            "selected_season_difficulty": {"1": "Easy"})",
         1, Open::Complete, true, false, 2, 0},
        {"a position past the list keeps its stars unset", R"("selected_season_difficulty": {"1": "Hard"})", 9,
         Open::Locked, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        Player(c.members);
        PlotModelView plot;
        // The arguments are season, province and stage, each counted from 1. Stage 9 lies past
        // p1's list of three, which must give a locked plot with zero stars rather than a failure.
        plot.SetData(1, 1, c.stage, PlotEnum::Elite);
        plot.UpdateInternalData();
        EXPECT_EQ(plot.PvePlotOpenEnum, c.state) << c.what;
        EXPECT_EQ(plot.ShowNumber, c.number) << c.what;
        EXPECT_EQ(plot.ShowStar, c.star) << c.what;
        EXPECT_EQ(plot.GainStars, c.gained) << c.what;
        EXPECT_EQ(plot.TotalStars, c.total) << c.what;
    }
    // Ids the tables lack count nothing.
    EXPECT_EQ(PlotModelView::GetGainStarCount("nowhere", Mode::Hard), 0);
    EXPECT_EQ(PlotModelView::GetStarCount("nowhere", Mode::Hard), 0);
    EXPECT_EQ(ProvinceModelView::GetGainStarCount("nowhere", Mode::Hard), 0);
    EXPECT_EQ(ProvinceModelView::GetStarCount("nowhere", Mode::Hard), 0);
    // Three stages with two Normal conditions each. The count comes from the stages, so it is 6
    // although p1 has no Normal chests.
    EXPECT_EQ(ProvinceModelView::GetStarCount("p1", Mode::Normal), 6);
}

// The state alone would prove nothing, because Locked is both the default and the right answer for
// p2 with a new player. The flags and the number tell the two apart: they stay empty until the
// game is entered, then the same model fills them on its next update.
TEST_F(CampaignMapModelTest, NothingIsComputedBeforeTheGameIsEntered) {
    Player();
    AnyDataChangeListener::EnterGameBefore = false;
    ProvinceModelView model;
    model.SetData(1, 2);
    model.UpdateInternalData();
    EXPECT_EQ(model.PvePlotOpenEnum, Open::Locked);
    EXPECT_FALSE(model.ShowMask || model.ShowLockedProvinceInfo || model.ShowUnlockedProvinceInfo || model.CanFocus);
    EXPECT_EQ(model.NumberIndex, "");
    AnyDataChangeListener::EnterGameBefore = true;
    model.UpdateInternalData();
    EXPECT_TRUE(model.ShowMask);
    EXPECT_EQ(model.NumberIndex, "2");
    EXPECT_EQ(model.Name, ProvinceModelView::GetProvinceName(1, 2));
    EXPECT_EQ(ProvinceModelView::GetProvinceName(1, 4), "") << "no province at that position";
}

// The events only announce that something changed; the values move when UpdateInternalData is
// called, which is why the test calls it after each focus change before reading the flags.
TEST_F(CampaignMapModelTest, TheFocusRecomputesTheProvincesAndTheCloud) {
    Player(kP1Won);
    ProvinceModelView first, second;
    first.SetData(1, 1);
    second.SetData(1, 2);
    CloudShadowModelView cloud;
    int firstChanges = 0, cloudChanges = 0;
    first.DataChangeEvent.Add([&] { ++firstChanges; });
    cloud.DataChangeEvent.Add([&] { ++cloudChanges; });
    first.Activate();
    second.Activate();
    cloud.Activate();
    cloud.UpdateInternalData();
    EXPECT_TRUE(cloud.Show);
    EXPECT_EQ(cloud.ShowIndex, 2) << "the next stage is the first of province 2";
    // Drops whatever activation and the first update counted, so that the numbers below belong to
    // the focus change alone.
    firstChanges = cloudChanges = 0;

    EXPECT_FALSE(ProvinceModelView::HasProvinceFocused());
    ProvinceModelView::SetFocusIndex(1, 2);
    EXPECT_EQ(firstChanges, 1);
    EXPECT_EQ(cloudChanges, 1);
    EXPECT_TRUE(ProvinceModelView::HasProvinceFocused());
    EXPECT_FALSE(first.Focused());
    EXPECT_TRUE(second.Focused());
    // The focused province and the other one are both stripped of info, label and mask while a
    // focus exists.
    for (ProvinceModelView* model : {&first, &second}) {
        model->UpdateInternalData();
        EXPECT_FALSE(model->CanFocus || model->ShowUnlockedProvinceInfo || model->ShowLockedProvinceInfo ||
                     model->ShowMask)
            << model->Province;
    }
    cloud.UpdateInternalData();
    EXPECT_FALSE(cloud.Show);

    // The cloud follows stage changes and reloads, not other kinds.
    cloudChanges = 0;
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::ResourceChange, CommandChangeInfo());
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::StageChange, CommandChangeInfo());
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::Reload, CommandChangeInfo());
    EXPECT_EQ(cloudChanges, 2);

    first.Deactivate();
    cloud.Deactivate();
    firstChanges = cloudChanges = 0;
    ProvinceModelView::SetNotFocus();
    EXPECT_EQ(firstChanges, 0) << "a disabled model no longer listens";
    EXPECT_EQ(cloudChanges, 0);
    EXPECT_FALSE(ProvinceModelView::HasProvinceFocused());
    second.Deactivate();

    // The cloud is inactive by now, yet a direct update still reads the new running player and
    // falls back to province 1.
    Player();
    cloud.UpdateInternalData();
    EXPECT_EQ(cloud.ShowIndex, 1) << "a new player's next stage is the first";
}

// Execute runs through two success events here, the local check and the reply, and the model must
// answer just once.
TEST_F(CampaignMapModelTest, OnlyTheLocalDifficultyChangeWithNothingFocusedMovesTheCamera) {
    Player(R"("extra_difficulty": {"1": {"Hard": true}})");
    ProvinceModelView model;
    model.SetData(1, 1);
    int changes = 0, moves = 0;
    model.DataChangeEvent.Add([&] { ++changes; });
    model.OnSelectDifficultyChanged.Add([&] { ++moves; });
    model.Activate();
    // Only changes is cleared. The later check that moves is 1 therefore also shows that
    // activation moved no camera.
    changes = 0;

    // No server address: each command is answered at once by its local reply (LocalCheckSuccess, then Response).
    std::make_shared<SaveSeasonDifficultyCommand>(1000, user, "1", Mode::Hard)->Execute();
    ASSERT_NE(SuccessOf("save_season_difficulty", Kind::Response), nullptr);
    EXPECT_EQ(changes, 1) << "the reply adds no change";
    EXPECT_EQ(moves, 1);

    std::make_shared<GetStageModeUnlockYieldCommand>(1000, user, "1", Mode::Normal)->Execute();
    EXPECT_EQ(changes, 1) << "another command changes nothing here";

    ProvinceModelView::SetFocusIndex(1, 1);
    // Setting the focus raises a change of its own, so both counters restart after it.
    changes = moves = 0;
    std::make_shared<SaveSeasonDifficultyCommand>(1000, user, "1", Mode::Easy)->Execute();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(moves, 0) << "a focused province keeps the camera";

    model.Deactivate();
    std::make_shared<SaveSeasonDifficultyCommand>(1000, user, "1", Mode::Hard)->Execute();
    EXPECT_EQ(changes, 1);
}

TEST_F(CampaignMapModelTest, ThePlotSelectionReachesTheBattleAndTheSoftReloadClearsTheStatics) {
    Player();
    // SetUp has already registered the campaign. Emptying both registries before registering again
    // leaves the campaign's entries alone in them, so ResetAll further down exercises just those.
    StaticResetRegistry::Clear();
    CommandCatalogue::Clear();
    RegisterCampaign();
    PlotModelView plot;
    EXPECT_FALSE(plot.DataReady());
    plot.SetData(1, 2, 1, PlotEnum::Normal);
    EXPECT_TRUE(plot.DataReady());
    plot.Activate();
    plot.Deactivate();
    EXPECT_FALSE(plot.DataReady()) << "a pooled plot waits for its next data";

    ASSERT_TRUE(BattleFeatureHooks::CampaignMapSelection);
    EXPECT_EQ(BattleFeatureHooks::CampaignMapSelection(), std::nullopt) << "nothing selected yet";
    EXPECT_EQ(PlotModelView::SelectedGdsStage(), nullptr);
    // Deactivation dropped the readiness but not the position: the selection still reports 1, 2,
    // 1, and the first stage of p2 is s4.
    plot.Select();
    EXPECT_EQ(BattleFeatureHooks::CampaignMapSelection(), (SeasonProvinceStageInfo{1, 2, 1}));
    ASSERT_NE(PlotModelView::SelectedGdsStage(), nullptr);
    EXPECT_EQ(PlotModelView::SelectedGdsStage()->Id, "s4");

    ProvinceModelView::SetFocusIndex(1, 2);
    int changes = 0;
    ProvinceModelView::FocusedIndexChangedEvent.Add([&] { ++changes; });
    // Stands for the soft reload: the selection returns to 0, the focus to -1, and the listener
    // added above is gone.
    StaticResetRegistry::ResetAll();
    EXPECT_EQ(PlotModelView::SelectedSeason + PlotModelView::SelectedProvince + PlotModelView::SelectedStage, 0);
    EXPECT_EQ(ProvinceModelView::FocusedSeasonIndex, -1);
    EXPECT_EQ(ProvinceModelView::FocusedProvinceIndex, -1);
    ProvinceModelView::SetNotFocus();
    EXPECT_EQ(changes, 0) << "the focus event was emptied";
    // The registry is static too, so it is left empty for the tests that follow.
    StaticResetRegistry::Clear();
}

}  // namespace
