// The detail screen and the property lines, and the level badges over the buildings of the test city.

#include <gtest/gtest.h>

#include <limits>

#include "features/buildings/city/BuildingUpgradeLevelView.h"
#include "features/buildings/screens/tests/BuildingScreensFixture.h"
#include "features/buildings/widgets/BuildingViewUtil.h"

namespace screenstest {
namespace {

constexpr const char* Detail = BuildingDetailView::Name;

// Reads the open detail screen back as plain lines, so that a test can compare a whole screen with
// one expected list.
class BuildingDetailViewTest : public BuildingScreensFixture {
protected:
    // One property group as shown: its title, then the icon address, text and increase marker of
    // its first line. The defaulted comparison covers all four, and the stream operator lets a
    // failed check print them.
    struct Line {
        std::string title;
        std::string icon;
        std::string value;
        bool increase = false;
        bool operator==(const Line&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Line& l) {
            return out << "{" << l.title << ", " << l.icon << ", " << l.value << (l.increase ? ", +" : "") << "}";
        }
    };
    // Takes one line per group, in the order Groups gives them. An empty list also results when
    // the screen is not open, so a caller that expects no lines needs another check that it is.
    std::vector<Line> Lines() {
        std::vector<Line> lines;
        BuildingDetailView* view = Open<BuildingDetailView>(Detail);
        if (!view) return lines;
        for (BuildingPropertyItem* group : Groups(view)) {
            engine::Node* line = FirstLine(group);
            if (!line) {
                // A group without a line is recorded under a marker text, so the comparison fails
                // with a readable entry instead of a null access.
                lines.push_back({group->TitleText->text, "(no line)", "", false});
                continue;
            }
            lines.push_back({group->TitleText->text, line->Find("Icon")->GetComponent<engine::Image>()->sprite.address,
                             line->Find("Value")->GetComponent<engine::Text>()->text,
                             line->Find("Add")->ActiveSelf()});
        }
        return lines;
    }
};

TEST_F(BuildingDetailViewTest, EachKindShowsItsPropertyGroupsWithoutIncreases) {
    const std::string food = "Common/Sprites/CommonIconAttr/AttrFood";
    const std::string iron = "Common/Sprites/CommonIconAttr/AttrIron";
    // levelInWords marks the tiles whose screen has no property group and shows LevelDetail
    // instead; that check also proves the screen open when the line list is empty.
    struct Case {
        const char* tile;
        std::vector<Line> lines;
        bool levelInWords;
    };
    const std::vector<Case> cases = {
        // In the record's order: production, then capacity.
        {"2", {{"ui_production_per_hour", "BuildingUI/Sprites/BuildingMenu/FoodProduction", "360"}, {"ui_capacity", food, "100"}}, false},
        {"3", {{"ui_production_per_hour", "BuildingUI/Sprites/BuildingMenu/IronProduction", "360"}, {"ui_capacity", iron, "100"}}, false},
        // The capacity attribute and the MaxFood buff make one group, read from the buff by the kind.
        {"4", {{"ui_capacity", food, "200"}}, false},
        {"7", {{"ui_capacity", "Common/Sprites/CommonIconAttr/AttrRecruits", "10"}}, false},
        {"0", {}, true},
        {"6", {}, true},
    };
    NewPlayer({BuildingAt("4", B::FoodStorage, 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        ShowUi(Detail, std::string(c.tile));
        h.StepFrames(3);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(Shown(Detail, "LevelDetail"), c.levelInWords);
        // Each case closes the screen and lets frames pass, so the next one starts from a fresh
        // opening.
        ui->Manager().CloseUi(Detail);
        h.StepFrames(2);
    }
}

TEST_F(BuildingDetailViewTest, AFixedBuildingOnlyClosesAndAMovableOneEntersTheMovingMode) {
    NewPlayer();
    Strings moving;
    // The subscription object must live as long as the test listens, hence the local that is never
    // read.
    auto into = BuildingView::IntoMovingBuildingEvent.Subscribe([&](const std::string& id) { moving.push_back(id); });

    ShowUi(Detail, std::string("0"));
    EXPECT_EQ(TextAt(Detail, "Bottom/Label"), "ui_ok");
    // Drops what the opening recorded, so only the effects of the tap are looked at below.
    testsupport::LifecycleRecorder::Take();
    h.Tap(Path(Detail, "Bottom"));
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen(Detail));
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(moving.empty());
    EXPECT_FALSE(BuildingView::IsInMovingMode());

    // The same button now relocates: it closes the screen, opens the moving view and raises the
    // event once with the tile id.
    ShowUi(Detail, std::string("2"));
    EXPECT_EQ(TextAt(Detail, "Name"), "~building_name_3 level 1");
    EXPECT_EQ(TextAt(Detail, "Bottom/Label"), "ui_act_relocate");
    h.Tap(Path(Detail, "Bottom"));
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(Detail));
    EXPECT_EQ(Opened(), Strings{"MovingBuildingView"});
    EXPECT_EQ(moving, Strings{"2"});
    EXPECT_EQ(BuildingView::MovingModeSelectBuildingPos, std::optional<std::string>("2"));
}

// The lines as the upgrade screen reads them: the increase is the next level's value minus the current one,
// and a value list ending at the current level adds nothing.
TEST_F(BuildingDetailViewTest, ALineGainsTheNextLevelsValueOnlyWhenThereIsOne) {
    NewPlayer({BuildingAt("4", B::FoodStorage, 1)});
    struct Case {
        const char* tile;
        int32_t level;
        SmallPropertyEnum kind;
        SmallPropertyVo expected;
    };
    // At level 1 tile 2 produces 360 and level 2 gives 720, so the increase is 720 - 360 = 360;
    // tile 3 goes from 100 to 1000, an increase of 900. Production and BuildingCapacity are
    // general kinds that come back as the food or iron kind of the building, while the two buff
    // kinds come back unchanged.
    const std::vector<Case> cases = {
        {"2", 1, SmallPropertyEnum::Production, {SmallPropertyEnum::FoodProduction, 360, 360}},
        {"3", 1, SmallPropertyEnum::BuildingCapacity, {SmallPropertyEnum::BuildingIronCapacity, 100, 900}},
        {"2", 2, SmallPropertyEnum::BuildingCapacity, {SmallPropertyEnum::BuildingFoodCapacity, 1000, 0}},
        {"7", 1, SmallPropertyEnum::RecruitCapacity, {SmallPropertyEnum::RecruitCapacity, 10, 10}},
        {"7", 2, SmallPropertyEnum::RecruitCapacity, {SmallPropertyEnum::RecruitCapacity, 20, 0}},
        {"4", 1, SmallPropertyEnum::PlayerFoodCapacity, {SmallPropertyEnum::PlayerFoodCapacity, 200, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " level " + std::to_string(c.level));
        BuildingData& building = *user->Buildings->at(c.tile);
        // Writes the level straight into the player's data, so every case sets its own and none
        // depends on the case before it.
        building.Level = c.level;
        // Recruit and player food capacity come from the upgrade buff, the other kinds from the
        // extra attributes, and each source has its own reader.
        const bool buff = c.kind == SmallPropertyEnum::RecruitCapacity || c.kind == SmallPropertyEnum::PlayerFoodCapacity;
        const SmallPropertyVo vo = buff ? BuildingPropertyItem::GetSpVoForUpgradeBuff(c.kind, building, true)
                                        : BuildingPropertyItem::GetSpVoForExtraAttr(c.kind, building, true);
        EXPECT_EQ(vo.PropertyType, c.expected.PropertyType);
        EXPECT_EQ(vo.Number, c.expected.Number);
        EXPECT_EQ(vo.AddNumber, c.expected.AddNumber);
        const SmallPropertyVo plain = buff ? BuildingPropertyItem::GetSpVoForUpgradeBuff(c.kind, building, false)
                                           : BuildingPropertyItem::GetSpVoForExtraAttr(c.kind, building, false);
        EXPECT_EQ(plain.AddNumber, 0) << "no increase unless asked";
    }
}

TEST_F(BuildingDetailViewTest, LevelBadgesScaleWithTheCameraAndShowTheirKindsWordAndUpgradeMarker) {
    NewPlayer();
    OpenCity();
    h.StepFrames(2);
    // Needs the city open, since it goes through the building's view without a null check.
    const auto badge = [this](const std::string& id) { return View(id)->BuildingUpgradeLevelView.Get(); };
    const auto scale = [&](const std::string& id) { return badge(id)->GetNode()->Rect().localScale; };
    // The scale is the camera size divided by 9.5: size 10 gives about 1.05, 19 gives 2 and 9.5
    // gives 1.
    EXPECT_FLOAT_EQ(scale("2").x, 10.0f / 9.5f) << "the city camera starts at size 10";

    ASSERT_TRUE(Touch()->SetZoom(19.0f));
    for (float axis : {scale("2").x, scale("2").y, scale("2").z}) EXPECT_FLOAT_EQ(axis, 2.0f);
    ASSERT_TRUE(Touch()->SetZoom(9.5f));
    EXPECT_FLOAT_EQ(scale("4").x, 1.0f);
    // A notice without a size change leaves the badge as it is.
    badge("4")->GetNode()->Rect().localScale = {3.0f, 3.0f, 3.0f};
    // A badge that recomputed its scale here would return to 1, so the 3 proves it skipped the
    // work.
    engine::TouchInputController::CameraPositionOrSizeChanged.Invoke();
    EXPECT_FLOAT_EQ(scale("4").x, 3.0f);

    const auto text = [&](const std::string& id, const std::string& child) {
        return badge(id)->GetNode()->Find(child)->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(text("6", "Desc"), "ui_act_train");
    // Four children repeat the word and must be set along with Desc.
    for (const char* side : {"Left", "Right", "Up", "Down"}) EXPECT_EQ(text("6", std::string("Desc/") + side), "ui_act_train");
    EXPECT_EQ(text("2", "Desc"), "");
    EXPECT_EQ(text("2", "Number"), "1");
    // The farm's upgrade can start; the mine's needs stronghold level 2.
    EXPECT_TRUE(badge("2")->GetNode()->Find("CanUpgrade")->ActiveSelf());
    EXPECT_EQ(badge("2")->GetNode()->GetComponent<engine::Image>()->sprite.address, "BuildingUI/Sprites/LevelCanUp");
    EXPECT_FALSE(badge("3")->GetNode()->Find("CanUpgrade")->ActiveSelf());
    EXPECT_EQ(badge("3")->GetNode()->GetComponent<engine::Image>()->sprite.address, "BuildingUI/Sprites/LevelCommon");

    // Three of these kinds have a word; the others must give an empty text, not a key.
    for (const auto& [kind, word] : std::vector<std::pair<B, std::string>>{
             {B::TrainingCamp, "ui_act_train"}, {B::Forge, "ui_act_craft"}, {B::Barrack, "ui_act_troop"},
             {B::Farm, ""}, {B::Stronghold, ""}, {B::House, ""}})
        EXPECT_EQ(BuildingViewUtil::GetBuildingViewDescByBuildingType(kind), word);
}

}  // namespace
}  // namespace screenstest
