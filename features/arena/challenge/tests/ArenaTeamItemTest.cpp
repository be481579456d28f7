// The arena team row and its hero cards inside the challenge screen: what a card shows for each kind of hero
// (ordinary with grow stars, skill card, special, unknown, empty), the equipment lock of the own row, and the
// taps of own and opponent cards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "features/arena/challenge/ArenaTeamItem.h"
#include "features/arena/challenge/tests/ArenaChallengeFixture.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Material.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/framework/IView.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/params/HeroParams.h"

namespace arena_challenge_test {
namespace {

struct StarCount {
    int frames = 0, lit = 0;
    bool operator==(const StarCount&) const = default;
};

StarCount Count(const std::vector<Common::Stars>& row) {
    StarCount counted;
    for (const Common::Stars& slot : row) {
        counted.frames += slot.Star->ActiveSelf() ? 1 : 0;
        counted.lit += slot.StarImage->ActiveSelf() ? 1 : 0;
    }
    return counted;
}

std::string LabelOf(ArenaTeamHeroCard& card) {
    return card.GrowStarBg->ActiveSelf() ? card.GrowStarTimes->text : std::string("(none)");
}

class ArenaTeamItemTest : public ArenaChallengeFixture {
protected:
    // The opponent's defence team "0": red (grow star 42), a skill card (grow star 43), a special hero, a hero
    // of no design record, an empty slot; then six stars and element 5 in place of the empty one when asked.
    std::shared_ptr<ArenaPlayerDetailInfo> Lineup(bool sixInLastSlot = false) {
        Json heroes = {
            {"0", {{"id", "oh1"}, {"base_id", "red"}, {"level", 7}, {"ascension_level", 2}, {"grow_star", 42}}},
            {"1", {{"id", "oh2"}, {"base_id", "card"}, {"level", 1}, {"grow_star", 43}}},
            {"2", {{"id", "oh3"}, {"base_id", "sp"}, {"level", 3}, {"ascension_level", 1}, {"grow_star", 50}}},
            {"3", {{"id", "oh4"}, {"base_id", "ghost"}, {"level", 9}, {"grow_star", 30}}}};
        if (sixInLastSlot) heroes["4"] = {{"id", "oh5"}, {"base_id", "six"}, {"level", 1}, {"grow_star", 61}};
        return Opponent("0", "Others", {{"teams", {{"0", {{"heroes", heroes}}}}}});
    }
};

TEST_F(ArenaTeamItemTest, EachOpponentCardShowsItsKindOfHero) {
    Player();
    Open(Junior(Lineup()));
    ASSERT_NE(view, nullptr);
    ArenaTeamHeroCard* red = EnemyCard(0);
    ArenaTeamHeroCard* card = EnemyCard(1);
    ArenaTeamHeroCard* sp = EnemyCard(2);
    ArenaTeamHeroCard* ghost = EnemyCard(3);
    ArenaTeamHeroCard* empty = EnemyCard(4);
    ASSERT_TRUE(red && card && sp && ghost && empty);

    // Ordinary, 5 stars, grow star 42: the frames of the 5-star ceiling (60), four lit and "+2" in the
    // element's colour.
    EXPECT_EQ(Count(red->Stars), (StarCount{6, 4}));
    EXPECT_EQ(LabelOf(*red), "+2");
    EXPECT_EQ(red->GrowStarBg->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(red->LevelText->text, "7");
    EXPECT_EQ(red->EquipmentPowerText->text, "510") << "only what the hero wears: level 1, 5 stars";
    EXPECT_TRUE(red->StarsContent->ActiveSelf());
    EXPECT_FALSE(red->SpStarsContent->ActiveSelf());
    // A skill card shows no grow-star label.
    EXPECT_EQ(LabelOf(*card), "(none)");
    // A special hero shows the special sets.
    EXPECT_EQ((std::vector<bool>{sp->SpStarsContent->ActiveSelf(), sp->SpAscensionsContent->ActiveSelf(),
                                 sp->StarsContent->ActiveSelf(), sp->AscensionsContent->ActiveSelf()}),
              (std::vector<bool>{true, true, false, false}));
    // A hero of no record: the default portrait, the grey frame, "??", no stars, not tappable.
    EXPECT_EQ(ghost->LevelText->text, "??");
    EXPECT_EQ(Count(ghost->Stars).frames, 0);
    ASSERT_NE(ghost->BorderImg->material, nullptr);
    EXPECT_EQ(ghost->BorderImg->material->name, "UiGray");
    EXPECT_FALSE(ghost->ClickBtn->interactable);
    // An empty slot.
    EXPECT_TRUE(empty->EmptyContent->ActiveSelf());
    EXPECT_FALSE(empty->InfoContent->ActiveSelf());
    EXPECT_FALSE(empty->EquipmentPanel->ActiveSelf());
    EXPECT_FALSE(empty->ClickBtn->interactable);
}

TEST_F(ArenaTeamItemTest, AStarTheCeilingsLackShowsTheDesignStarsAndAnElementWithoutColourKeepsTheTint) {
    Player();
    Open(Junior(Lineup(true)));
    ArenaTeamHeroCard* six = EnemyCard(4);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(Count(six->Stars), (StarCount{6, 6}));
    EXPECT_EQ(LabelOf(*six), "+1");
    EXPECT_EQ(six->GrowStarBg->GetComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(ArenaTeamItemTest, OnlyOpponentHeroesWithARecordOpenTheirDetailWhileEveryOwnCardOpensTheEditor) {
    Player();
    Open(Junior(Lineup()));
    for (size_t slot : {1u, 3u, 4u}) {
        h.Tap(EnemyCard(slot)->GetNode()->Path());
        h.StepFrames(2);
        EXPECT_FALSE(IsOpen("HeroDetailPage")) << slot;
    }
    h.Tap(EnemyCard(2)->GetNode()->Path());
    h.StepFrames(2);
    testsupport::TestScreen* detail = Screen("HeroDetailPage");
    ASSERT_NE(detail, nullptr);
    auto observe = UiViewParam::ParamAs<HeroDetailPageViewIps>(detail->LastParam);
    ASSERT_TRUE(observe);
    EXPECT_EQ(observe->ShowType, HeroDetailShowType::ObserveMode);
    ASSERT_TRUE(observe->ObserveHeroData);
    EXPECT_EQ(observe->ObserveHeroData->Id, "oh3");
    EXPECT_EQ(observe->ObserveHeroData->BaseId, "sp");
    EXPECT_EQ(observe->ObserveHeroData->GrowStar, 50);
    EXPECT_EQ(observe->ObserveHeroData->Level, 3);
    ui->Manager().CloseUi("HeroDetailPage");
    h.StepFrames(2);

    // The own row's empty third slot opens the editor on the shown team in the junior mode.
    ArenaTeamHeroCard* own = OwnCard(0, 2);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->EmptyContent->ActiveSelf());
    h.Tap(own->GetNode()->Path());
    h.StepFrames(2);
    testsupport::TestScreen* editor = Screen("EditTeamPage");
    ASSERT_NE(editor, nullptr);
    auto param = UiViewParam::ParamAs<EditTeamPageParam>(editor->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->Mode, EditTeamPageModeEnum::ArenaTeam);
    EXPECT_EQ(param->TeamId, "0");
    EXPECT_EQ(param->ArenaType, GdsEnumArenaType::None);
    EXPECT_EQ(param->SelectPos, 0);
}

TEST_F(ArenaTeamItemTest, TheOwnRowShowsTheLockUntilTheEquipmentSystemOpens) {
    struct Case {
        int32_t level;
        bool locked;
    };
    for (const Case& c : {Case{5, true}, Case{12, false}}) {
        SCOPED_TRACE(c.level);
        Player({{"level", c.level}});
        Open(Junior(Opponent()));
        ArenaTeamItem* row = Row(0);
        ASSERT_NE(row, nullptr);
        for (size_t slot = 0; slot < 2; ++slot) {
            ArenaTeamHeroCard* card = row->HeroCardList[slot].Get();
            EXPECT_EQ(card->EquipmentLock->ActiveSelf(), c.locked) << slot;
            EXPECT_EQ(card->EquipmentUnlock->ActiveSelf(), !c.locked) << slot;
        }
        view->CloseMethod();
        h.StepFrames(2);
    }
}

TEST_F(ArenaTeamItemTest, AnOwnRowOfAnotherKindThanTheThreeArenasIsRefused) {
    Player();
    Open(Junior(Opponent()));
    EXPECT_THROW(Row(0)->MyselfSetData("0", GdsEnumArenaType::Top), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace arena_challenge_test
