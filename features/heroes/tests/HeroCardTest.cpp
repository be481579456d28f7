// The hero card bound in a recycling grid: team tips, masks and the clicks they block, the team editor's
// in-team mark and constraints, stars and labels, the special-rule boost, the SP pop-up, rebinding after an SP
// switch, the drag of the top slots and the preload protocol.

#include <memory>
#include <string>
#include <vector>

#include "features/hero_growth/EditTeamPageModelView.h"
#include "features/hero_growth/TeamEditorEvents.h"
#include "features/heroes/cards/HeroCardViewHelper.h"
#include "features/heroes/tests/HeroCardFixture.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/ui/DragItem.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/anim/Animator.h"
#include "player/HeroData.h"
#include "testsupport/StageRows.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using Json = nlohmann::ordered_json;
using Mode = EditTeamPageModeEnum;

// Builds one hero record at level 3 with first ascension and skill levels. The last digit of
// growStar is the growth step a card prints: 53 gives "+3" and 50 gives none. Entries in extra are
// merged last, so they add fields such as is_lock or replace the defaults.
Json Hero(const std::string& id, const std::string& baseId, int32_t growStar, Json extra = Json::object()) {
    Json hero{{"id", id},         {"base_id", baseId},    {"level", 3}, {"ascension_level", 1},
              {"skill_level", 1}, {"grow_star", growStar}};
    hero.update(extra);
    return hero;
}

// Slots are an object keyed by position, not an array: {"fiveTeams", "twoTeams"} becomes {"0":
// "fiveTeams", "1": "twoTeams"}.
Json Team(const std::string& id, std::vector<std::string> heroes) {
    Json slots = Json::object();
    for (size_t i = 0; i < heroes.size(); ++i) slots[std::to_string(i)] = heroes[i];
    return Json{{"id", id}, {"heroes", slots}};
}

// Gives the tests one shared roster in which each hero id names the trait it is there for, such as
// its teams, lock, realm or growth. Expected texts throughout the tests depend on these records,
// so a changed team, star or element here changes results further down.
class HeroCardTest : public HeroCardFixture {
protected:
    // The order matters: the base SetUp comes first, then the extra design rows, then LoadData,
    // and only then SignIn, since the heroes refer to designs by base_id.
    void SetUp() override {
        HeroCardFixture::SetUp();
        // These four share star 5 and element 2 and differ in realm alone: 1, 5, 6 and 0. The
        // common designs fill in realm 2.
        Design("wei5", 5, "0", 2, 1);
        Design("han5", 5, "0", 2, 5);
        Design("xian5", 5, "0", 2, 6);
        Design("none5", 5, "0", 2, 0);
        // The two challenge events differ in their hero constraint: "stars" admits heroes up to
        // star 4, "reds" admits element 3 only.
        data.Add("ChallengeEvent", Json::parse(R"({"id": "stars", "name": "e", "event_position": 0, "op_area": [],
            "challenge_modes": [{"province": "p1", "ranking_reward": [], "hero_constraint": [["hs", {"star": 4}]],
                                 "troop_constraint": [], "item_constraint": []}]})"));
        data.Add("ChallengeEvent", Json::parse(R"({"id": "reds", "name": "e", "event_position": 0, "op_area": [],
            "challenge_modes": [{"province": "p1", "ranking_reward": [], "hero_constraint": [["he", {"element": [3]}]],
                                 "troop_constraint": [], "item_constraint": []}]})"));
        // Carries the same star 4 constraint as the "stars" event, but as a special rule, which
        // the tournament case reaches through the user's TournamentSpecialRuleId.
        data.Add("SpecialRule", Json{{"id", "fours"},
                                     {"name", "fours"},
                                     {"display_name", ""},
                                     {"desc", ""},
                                     {"stage_buff", ""},
                                     {"constraint_hero", Json::parse(R"([["hs", {"star": 4}]])")},
                                     {"constrain_troop", Json::array()}});
        // The battle favours element 2 and realm 1. Of the heroes tested with it, "wei" matches
        // both, "free" only the element and "red" neither.
        Json battle = testsupport::ChallengeBattleRow("cb", Json::array());
        battle["special_element"] = Json::array({2});
        battle["special_realm"] = Json::array({1});
        data.Add("ChallengeBattle", battle);
        LoadData();

        // fiveTeams stands in the normal teams 0 to 4, twoTeams in 2 and 5, defender in an arena team only.
        Json teams = Json::object();
        // Team 2 is left out of this loop because it also holds twoTeams and is written on its own
        // below.
        for (const char* key : {"0", "1", "3", "4"}) teams[key] = Team(key, {"fiveTeams"});
        teams["2"] = Team("2", {"fiveTeams", "twoTeams"});
        teams["5"] = Team("5", {"twoTeams"});
        SignIn(Json{{"fiveTeams", Hero("fiveTeams", "h5", 50)},
                    {"twoTeams", Hero("twoTeams", "h5", 50)},
                    {"defender", Hero("defender", "h5", 50)},
                    {"locked", Hero("locked", "h5", 50, {{"is_lock", true}})},
                    {"free", Hero("free", "h5", 53)},
                    {"unseen", Hero("unseen", "h4", 40, {{"flag", -1}})},
                    {"two", Hero("two", "h2", 23)},
                    {"xp", Hero("xp", "xp4", 0)},
                    {"switched", Hero("switched", "h4", 41, {{"switch_id", "free"}})},
                    {"red", Hero("red", "red5", 50)},
                    {"wei", Hero("wei", "wei5", 50)},
                    {"han", Hero("han", "han5", 50)},
                    {"xian", Hero("xian", "xian5", 50)},
                    {"realmless", Hero("realmless", "none5", 50)}},
               Json{{"teams", teams}, {"arena_teams", Json{{"d", Team("d", {"defender"})}}}});
    }
};

// The tip is built from the player's saved teams, and a hero who stands only in the arena defence
// gets a flag and a name instead of team numbers.
TEST_F(HeroCardTest, TeamTipsListTheFirstFourNormalTeamsThenTheArenaDefence) {
    Bind({"fiveTeams", "twoTeams", "defender", "free"}, HeroCardType::InHeroCardListPage);
    struct Case {
        const char* id;
        bool tip, arenaFlag;
        std::string text;
    };
    // Team numbers are the team ids plus one. twoTeams stands in "2" and "5", which gives "3 6 "
    // with its trailing space; fiveTeams stands in "0" to "4", so four numbers are printed and the
    // fifth becomes "...".
    const Case cases[] = {
        {"fiveTeams", true, false, "Team 1 2 3 4 ..."},
        {"twoTeams", true, false, "Team 3 6 "},
        {"defender", true, true, "Defence"},
        {"free", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HeroCardView* card = Card(c.id);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->TeamTip->ActiveSelf(), c.tip);
        EXPECT_EQ(card->ArenaDefenceTeamFlag->ActiveSelf(), c.arenaFlag);
        EXPECT_EQ(card->TeamTipText->text, c.text);
    }

    // A team display's card keeps the text but shows no tip: membership shows only on the roster lists.
    Bind({"fiveTeams"}, HeroCardType::InTeamItemView);
    EXPECT_FALSE(Card("fiveTeams")->TeamTip->ActiveSelf());
    EXPECT_EQ(Card("fiveTeams")->TeamTipText->text, "Team 1 2 3 4 ...");
}

// Masking depends on the list as well as the hero: the same locked and teamed heroes that are
// blocked on the level-up and break-down lists are plain, clickable cards on the hero list.
TEST_F(HeroCardTest, LevelUpAndBreakDownListsMaskTeamedAndLockedHeroesAndIgnoreTheirTaps) {
    struct Case {
        HeroCardType type;
        const char* id;
        bool masked;
        std::string maskText;
        std::vector<std::string> tap;
    };
    // An ignored tap leaves the record empty: not even the button sound is heard.
    const std::vector<std::string> silent;
    // defender is in no normal team, yet its place in the arena defence is enough to mask it.
    const Case cases[] = {
        {HeroCardType::InLevelUpPage, "locked", true, "Locked", silent},
        {HeroCardType::InLevelUpPage, "twoTeams", true, "In a team", silent},
        {HeroCardType::InLevelUpPage, "defender", true, "In a team", silent},
        {HeroCardType::InLevelUpPage, "free", false, "", {"sound", "Click free"}},
        {HeroCardType::InBreakDownPage, "locked", true, "Locked", silent},
        {HeroCardType::InBreakDownPage, "fiveTeams", true, "In a team", silent},
        {HeroCardType::InHeroCardListPage, "locked", false, "", {"sound", "Click locked"}},
        {HeroCardType::InHeroCardListPage, "twoTeams", false, "", {"sound", "Click twoTeams"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " on type " + std::to_string(static_cast<int>(c.type)));
        Bind({c.id}, c.type);
        HeroCardView* card = Card(c.id);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->MaskObject->ActiveSelf(), c.masked);
        // An unmasked card keeps whatever text its cell last showed.
        if (c.masked) {
            EXPECT_EQ(card->MaskText->text, c.maskText);
        }
        // Drops whatever was recorded up to now, so that the comparison sees the tap alone.
        Take();
        TapCard(c.id);
        EXPECT_EQ(Take(), c.tap);
    }
}

// Compares two ways to a hero's details. The small button raises its own event and no Click, while
// on a player information card the tap on the card itself raises Click and opens the detail
// screen.
TEST_F(HeroCardTest, TheDetailButtonOfTheLevelUpListRaisesItsEventAndTheHeroListHasNone) {
    Bind({"free"}, HeroCardType::InLevelUpPage);
    EXPECT_TRUE(Card("free")->SmallDetailButton->GetNode()->ActiveSelf());
    // Tapping by path works because this is the first binding, so the cell's name still matches
    // its hero. The second half uses TapCard since the cell has been reused by then.
    h.Tap(CardPath("free") + "/Detail");
    h.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound", "ClickInLevelOrBreakDown free"}));

    // A team of another player's information opens the hero's details on a tap of the card.
    Bind({"free"}, HeroCardType::InPlayerInfo);
    TapCard("free");
    h.StepFrames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound", "Click free"}));
    EXPECT_TRUE(ui.Screen("HeroDetailPage"));
}

// In the team editor the mark and mask come from the working teams and the selected team, not only
// from the saved ones. The mask here is a sign only: unlike on the level-up list, the card under
// it stays clickable.
TEST_F(HeroCardTest, TheTeamEditorMarksHeroesOfTheSelectedWorkingTeamAndStillTakesTheirTaps) {
    // The working copy holds only the teams "7" and "8".
    Dict<TeamData>& working = *EditTeamPageModelView::Teams();
    // The working teams, the selected team and the selection list are all set before Bind, because
    // the checks read the cards straight after it with no further refresh.
    working.clear();
    working["7"].Heroes["0"] = "twoTeams";
    working["8"].Heroes["0"] = "free";
    EditTeamPageModelView::SetCurrentSelectTeam("7");
    auto selection = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"twoTeams", "free"});
    Bind({"twoTeams", "free", "locked"}, HeroCardType::InTeamEditPageList, selection);

    HeroCardView* inTeam = Card("twoTeams");
    // FakeTeam lists the working teams that hold the hero. twoTeams is in "7", the selected one,
    // and so is marked; free is in "8" and is not, although both are in the selection list.
    EXPECT_EQ(inTeam->FakeTeam, (std::vector<std::string>{"7"}));
    EXPECT_TRUE(inTeam->InTeamMark->ActiveSelf());
    EXPECT_TRUE(inTeam->MaskObject->ActiveSelf());
    EXPECT_FALSE(inTeam->SelectEffect->ActiveSelf()) << "the in-team mark replaces the selection effect";
    EXPECT_TRUE(inTeam->TeamTip->ActiveSelf());
    EXPECT_TRUE(inTeam->SmallDetailButton->GetNode()->ActiveSelf());

    HeroCardView* other = Card("free");
    EXPECT_EQ(other->FakeTeam, (std::vector<std::string>{"8"}));
    EXPECT_FALSE(other->InTeamMark->ActiveSelf());
    EXPECT_FALSE(other->MaskObject->ActiveSelf());
    EXPECT_TRUE(other->SelectEffect->ActiveSelf());
    // A lock masks only on the level-up and break-down lists.
    EXPECT_FALSE(Card("locked")->MaskObject->ActiveSelf());

    Take();
    h.Tap(CardPath("twoTeams"));
    h.Step();
    // The full click sequence is expected even though the card is masked.
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound", "Click twoTeams"}));
}

// Runs one hero at a time through the editor modes that limit who may join. A hero that breaks the
// constraint is masked and its tap is dropped, unlike a hero that is masked for already being in
// the team.
TEST_F(HeroCardTest, ModeConstraintsMaskTheTeamEditorsListWithTheStarLimitOrTheBareKey) {
    // One row sets all the static inputs the mode check reads, so no row inherits a mode, event or
    // arena from the row before it.
    struct Case {
        const char* what;
        Mode mode;
        std::string eventId;
        GdsEnumArenaType arena;
        const char* id;
        bool masked;
        std::string text;
    };
    // The tournament stores no reason, so its cases come first, on cells that have never held one.
    const Case cases[] = {
        {"tournament", Mode::TournamentTeam, "", GdsEnumArenaType::None, "free", true, "Up to {0} stars"},
        {"tournament arena's defence", Mode::ArenaDefenceTeam, "", GdsEnumArenaType::Tournament, "free", true,
         "Up to {0} stars"},
        {"another arena's defence", Mode::ArenaDefenceTeam, "", GdsEnumArenaType::Senior, "free", false, ""},
        {"challenge event over 4 stars", Mode::ChallengeEventTeam, "stars", GdsEnumArenaType::None, "free", true,
         "Up to 4 stars"},
        {"challenge event within 4 stars", Mode::ChallengeEventTeam, "stars", GdsEnumArenaType::None, "unseen", false,
         ""},
        {"challenge event of red heroes, a purple one", Mode::ChallengeEventTeam, "reds", GdsEnumArenaType::None,
         "free", true, "Up to {0} stars"},
        {"challenge event of red heroes, a red one", Mode::ChallengeEventTeam, "reds", GdsEnumArenaType::None, "red",
         false, ""},
    };
    // Set on the signed-in user before the loop; only the tournament mode and the tournament
    // arena's defence are expected to apply it.
    user->TournamentSpecialRuleId = "fours";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditTeamPageModelView::EditTeamPageModeEnum = c.mode;
        EditTeamPageModelView::ChallengeEventId = c.eventId;
        EditTeamPageModelView::ArenaType = c.arena;
        Bind({c.id}, HeroCardType::InTeamEditPageList);
        HeroCardView* card = Card(c.id);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->MaskObject->ActiveSelf(), c.masked);
        if (c.masked) {
            EXPECT_EQ(card->MaskText->text, c.text);
        }
        Take();
        TapCard(c.id);
        const std::vector<std::string> tap = {"sound", std::string("Click ") + c.id};
        EXPECT_EQ(Take(), c.masked ? std::vector<std::string>() : tap);
    }

    // The hero list ignores the editor's mode.
    Bind({"free"}, HeroCardType::InHeroCardListPage);
    // The last mode set in the loop is still active here, which is what makes this check
    // meaningful.
    EXPECT_FALSE(Card("free")->MaskObject->ActiveSelf());
}

// Covers four kinds of hero side by side: a five-star one, a low-star one, an experience hero and
// one with a switch_id. The last has a four-star design and yet gets the SP variant of the labels.
TEST_F(HeroCardTest, StarsGrowthStepAndQualityLabelsFollowTheKindOfHero) {
    struct Case {
        const char* id;
        int stars;
        bool grow;
        std::string growText;
        std::string top, bottom;  // sprite addresses; empty: the label is hidden
        std::vector<int> frame;
        bool xpMark;
    };
    // The growth text is the last digit of grow_star: 53 and 23 both give "+3" and 41 gives "+1".
    // The experience hero has 0, so its text is "+0" but the node that holds it is hidden. It
    // still shows four stars, which match its design.
    const Case cases[] = {
        {"free", 5, true, "+3", "Label/QualityTopSSREn", "Label/QualityBottomSSR", {3}, false},
        {"two", 2, true, "+3", "Label/QualityTopNormalEn", "", {0}, false},
        {"xp", 4, false, "+0", "Label/QualityTopDogExprEn", "", {5}, true},
        {"switched", 4, true, "+1", "Label/QualityTopSSRSPEn", "Label/QualityBottomSSRSP", {3}, false},
    };
    std::vector<std::string> ids;
    for (const Case& c : cases) ids.push_back(c.id);
    Bind(ids, HeroCardType::InHeroCardListPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HeroCardView* card = Card(c.id);
        ASSERT_TRUE(card);
        HeroCardViewHelper* labels = card->CardViewHelper.Get();
        EXPECT_EQ(static_cast<int>(Shown(card->StarLists).size()), c.stars);
        EXPECT_EQ(card->ShowGrowStarTimes->ActiveSelf(), c.grow);
        EXPECT_EQ(card->GrowStarTimes->text, c.growText);
        EXPECT_EQ(labels->QualityTopRoot->ActiveSelf(), !c.top.empty());
        // The sprite is compared only for a visible label, as nothing is expected of a hidden
        // one's picture.
        if (!c.top.empty()) {
            EXPECT_EQ(labels->QualityTopImg->sprite.address, c.top);
        }
        EXPECT_EQ(labels->QualityBottomRoot->ActiveSelf(), !c.bottom.empty());
        if (!c.bottom.empty()) {
            EXPECT_EQ(labels->QualityBottomImg->sprite.address, c.bottom);
        }
        // Comparing the whole list proves that exactly one quality frame is on, not just that the
        // right one is.
        EXPECT_EQ(Shown(labels->MaskQuality), c.frame);
        EXPECT_EQ(labels->NewImg->sprite.address, "Label/NewEn");
        EXPECT_EQ(card->IsXpHeroNode->ActiveSelf(), c.xpMark);
    }
}

// Checks the label against the realm number of the design: 1 gives Wei, 2 gives Shu, 5 and 6 both
// fall to Qun, and 0 hides the label.
TEST_F(HeroCardTest, TheRealmLabelNamesWeiShuWuAndQunForEveryOtherRealmAndHidesWithoutOne) {
    struct Case {
        const char* id;
        std::string label;  // empty: hidden
    };
    const Case cases[] = {
        {"wei", "Label/RealmWeiEn"}, {"free", "Label/RealmShuEn"},
        {"han", "Label/RealmQunEn"}, {"xian", "Label/RealmQunEn"},
        {"realmless", ""},
    };
    std::vector<std::string> ids;
    for (const Case& c : cases) ids.push_back(c.id);
    Bind(ids, HeroCardType::InHeroCardListPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Card's result is used unchecked here, so an id that fails to bind would crash the test
        // rather than only fail it.
        HeroCardViewHelper* labels = Card(c.id)->CardViewHelper.Get();
        EXPECT_EQ(labels->RealmRoot->ActiveSelf(), !c.label.empty());
        if (!c.label.empty()) {
            EXPECT_EQ(labels->RealmImg->sprite.address, c.label);
        }
    }
}

// Follows one hero through every visible part of the card. The purple art goes with element 2; the
// heroes of element 3 get the red set.
TEST_F(HeroCardTest, TheCardShowsTheHerosTextsArtStepsAndRedPoint) {
    Bind({"unseen", "free"}, HeroCardType::InHeroCardListPage);
    HeroCardView* card = Card("free");
    EXPECT_EQ(card->GetNode()->Name(), "HeroCardStandardfree");
    EXPECT_EQ(card->HeroNameText->text, "Five");
    EXPECT_EQ(card->LvlText->text, "Lv.3");
    // The number is compared with the model's own power, so the check does not depend on the
    // figures in the design tables.
    EXPECT_EQ(card->PowerNumText->text, std::to_string(card->HeroMVO()->Power));
    EXPECT_EQ(card->PortraitImage->sprite.address, "Avatars/hero");
    EXPECT_EQ(card->PortraitBgImage->sprite.address, "HeroBg/Purple");
    EXPECT_EQ(card->BorderImage0->sprite.address, "HeroFrame/Purple");
    EXPECT_EQ(card->BottomBg->sprite.address, "HeroBottom/Purple");
    // The record has ascension level 1, and only the first step is lit, out of the two the hero
    // can reach.
    EXPECT_EQ(Shown(card->Steps), (std::vector<int>{0}));
    EXPECT_EQ(Shown(card->MaxSteps), (std::vector<int>{0, 1}));
    EXPECT_FALSE(card->HeroRedPoint->ActiveSelf());
    EXPECT_FALSE(card->SmallDetailButton->GetNode()->ActiveSelf()) << "the template hides it; the list never shows it";
    // unseen carries flag -1 in its record and free has no flag, so only unseen gets the point.
    EXPECT_TRUE(Card("unseen")->HeroRedPoint->ActiveSelf());
    EXPECT_EQ(Card("unseen")->HeroRedPointText->text, "New");

    // Only the hero list shows the red point.
    Bind({"unseen"}, HeroCardType::InTeamEditPageList);
    EXPECT_FALSE(Card("unseen")->HeroRedPoint->ActiveSelf());
}

// The boost is a product of the user's element and realm values, and it is drawn only on the card
// types that belong to a team.
TEST_F(HeroCardTest, TheChallengeBattleBoostShowsOnTeamEditorCardsAndTeamDisplaysOnly) {
    EditTeamPageModelView::EditTeamPageModeEnum = Mode::ChallengeBattleTeam;
    user->ChallengeBattle = std::make_shared<ChallengeBattle>();
    // The id picks the battle row added in SetUp, which names the favoured element 2 and realm 1.
    // The user's side supplies the factors, 2 for the element and 3 for the realm.
    user->ChallengeBattle->ChallengeBattleId = "cb";
    user->ChallengeBattle->ElementValue = 2;
    user->ChallengeBattle->RealmValue = 3;
    struct Case {
        HeroCardType type;
        const char* id;
        std::string text;
    };
    // free matches the element only, so 2 x 1 = 2. wei matches both, so 2 x 3 = 6. red matches
    // neither, and a product of 1 is not printed.
    const Case cases[] = {
        {HeroCardType::InTeamEditPageList, "free", "2x"},  // the favoured element
        {HeroCardType::InTeamEditPageList, "wei", "6x"},   // element and realm
        {HeroCardType::InTeamEditPageList, "red", ""},     // neither: a boost of 1
        {HeroCardType::InTeamItemView, "free", "2x"},     {HeroCardType::InEditTeamTopHeroSlot, "free", "2x"},
        {HeroCardType::InHeroCardListPage, "free", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " on type " + std::to_string(static_cast<int>(c.type)));
        Bind({c.id}, c.type);
        EXPECT_EQ(Card(c.id)->SpecialRuleBoostText->text, c.text);
    }
}

// The SP pop-up uses a mask of its own and leaves the ordinary one off. The tap is not swallowed,
// as the sound still plays, but the notice tip takes the place of the click and of the selection.
TEST_F(HeroCardTest, TheSpPopUpMasksAHeroThatCannotTrainAndTapsShowTheTipInstead) {
    Bind({"switched", "free"}, HeroCardType::InSpHero);
    EXPECT_TRUE(Card("switched")->SpMaskObject->ActiveSelf());
    EXPECT_FALSE(Card("switched")->MaskObject->ActiveSelf());
    h.Tap(CardPath("switched"));
    h.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound", "Tip Cannot become SP"}));
    EXPECT_FALSE(Card("switched")->SelectEffect->ActiveSelf());

    // Other lists never show the SP mask.
    Bind({"switched"}, HeroCardType::InHeroCardListPage);
    EXPECT_FALSE(Card("switched")->SpMaskObject->ActiveSelf());
}

// Selection travels through shared events that carry a hero id, and each card compares that id
// with its own. On the SP pop-up one event both selects the match and clears the others; the
// level-up page has separate events to select and cancel.
TEST_F(HeroCardTest, SpCardsSelectLikeRadioButtonsAndTheLevelUpPageSelectsById) {
    Bind({"free", "two"}, HeroCardType::InSpHero);
    HeroCardView::SpHeroClickEvent.Invoke("two");
    EXPECT_FALSE(Card("free")->SelectEffect->ActiveSelf());
    EXPECT_TRUE(Card("two")->SelectEffect->ActiveSelf());
    HeroCardView::SpHeroClickEvent.Invoke("free");
    EXPECT_TRUE(Card("free")->SelectEffect->ActiveSelf());
    EXPECT_FALSE(Card("two")->SelectEffect->ActiveSelf());

    Bind({"free", "two"}, HeroCardType::InLevelUpPage);
    LevelUpPageView::SelectHeroCardEvent.Invoke("two");
    EXPECT_TRUE(Card("two")->SelectEffect->ActiveSelf());
    LevelUpPageView::CancelSelectHeroCardEvent.Invoke("two");
    EXPECT_FALSE(Card("two")->SelectEffect->ActiveSelf());

    // Raising a card's auto-select event clicks it.
    Take();
    Card("free")->AutoSelectThisCardEvent.Invoke();
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound", "Click free"}));

    // A disabled card has left every event.
    HeroCardView* card = Card("free");
    card->GetNode()->SetActive(false);
    LevelUpPageView::SelectHeroCardEvent.Invoke("");
    HeroCardView::SpHeroClickEvent.Invoke("");
    card->AutoSelectThisCardEvent.Invoke();
    // The single entry comes from the fixture's own recorder, which shows that the event did fire;
    // the disabled card adds no sound and no click.
    EXPECT_EQ(Take(), (std::vector<std::string>{"SpHeroClick "}));
    EXPECT_EQ(card->Id(), "") << "the model view forgets its hero when disabled";
}

// The switch event carries the old id and then the new one. The card bound to the old id takes
// over the new hero by itself, with no new Bind, and the other card is left alone.
TEST_F(HeroCardTest, AfterAnSpSwitchTheCardOfTheOldIdRebindsToTheNewOne) {
    Bind({"two", "free"}, HeroCardType::InHeroCardListPage);
    // Kept as a pointer because, once the switch is done, no card answers to "two".
    HeroCardView* card = Card("two");
    ViewRespondListener::SwitchSpHeroSuccessEvent.Invoke({"two", "red"});
    h.StepFrames(3);
    EXPECT_EQ(card->Id(), "red");
    EXPECT_EQ(card->HeroNameText->text, "Red");
    EXPECT_EQ(card->BorderImage0->sprite.address, "HeroFrame/Red") << "the new hero's art is preloaded";
    EXPECT_EQ(Card("free")->HeroNameText->text, "Five");
}

// Separates two moments of a rebind: the id and node name change at once, while texts and art wait
// until the new portrait is there. The trigger history shows the same order, "Preparing" and then
// "Show".
TEST_F(HeroCardTest, ReusedCellsRebindAndShowTheNewHeroAfterThePreparingAnimation) {
    Bind({"free", "two"}, HeroCardType::InHeroCardListPage);
    // The same heroes in reverse order make both cells change hero once before the cells are
    // counted.
    Bind({"two", "free"}, HeroCardType::InHeroCardListPage);
    engine::Node* content = grid->GetNode()->Find("Content");
    const size_t cells = content->ChildCount();
    // The hold must come before Bind, which steps three frames and would otherwise let the
    // portrait load. Only red uses this picture, so the card of free is not held up.
    h.Hold("Avatars/red");
    Bind({"red", "free"}, HeroCardType::InHeroCardListPage);
    EXPECT_EQ(content->ChildCount(), cells) << "the grid reuses its recycled cells";
    HeroCardView* card = Card("red");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->GetNode()->Name(), "HeroCardStandardred");
    EXPECT_NE(card->HeroNameText->text, "Red") << "the last hero shows until the new portrait has loaded";
    EXPECT_FALSE(card->ShowGrowStarTimes->ActiveSelf());
    EXPECT_EQ(card->Animator->TriggerHistory().back(), "Preparing");
    h.Unhold("Avatars/red");
    h.StepFrames(3);
    EXPECT_EQ(card->HeroNameText->text, "Red");
    EXPECT_EQ(card->Animator->TriggerHistory().back(), "Show");
    EXPECT_FALSE(card->ShowGrowStarTimes->ActiveSelf()) << "red has grown no step";
    EXPECT_EQ(Card("free")->HeroNameText->text, "Five");
}

// A top slot card raises drag events and lets raycasts through during the drag. Its remove button
// always raises the card's own event, but tells the editor only when the selected slot holds that
// card's hero.
TEST_F(HeroCardTest, OnlyTheEditorsTopSlotDragsAndItsRemoveButtonTellsTheEditor) {
    Bind({"free"}, HeroCardType::InEditTeamTopHeroSlot);
    HeroCardView* card = Card("free");
    std::vector<bool> blocking;
    auto record = [&](const char* name) {
        // The name is captured by value because it is a parameter of the outer lambda and is gone
        // once that returns. Each handler also notes whether the card blocks raycasts at that
        // moment.
        return [&, name](const engine::PointerEvent&) {
            events.push_back(name);
            blocking.push_back(card->CanvasGroup->blocksRaycasts);
        };
    };
    auto begin = card->DragBeginEvent.Subscribe(record("DragBegin"));
    auto move = card->DragEvent.Subscribe(record("Drag"));
    auto end = card->DragEndEvent.Subscribe(record("DragEnd"));
    const engine::Vector2 from = h.ScreenCentre(CardPath("free"));
    Take();
    h.Drag(CardPath("free"), from, {from.x + 200, from.y}, 2);
    h.Step();
    const std::vector<std::string> dragged = Take();
    // Guards the front and back reads and the subtraction of 2 below, which would wrap around on a
    // shorter list.
    ASSERT_GE(dragged.size(), 3u);
    EXPECT_EQ(dragged.front(), "DragBegin");
    EXPECT_EQ(dragged.back(), "DragEnd");
    // Everything between the first and last entry must be "Drag", so this also proves that the
    // drag was not taken as a click and made no sound.
    EXPECT_EQ(std::count(dragged.begin(), dragged.end(), "Drag"), static_cast<long>(dragged.size() - 2));
    EXPECT_FALSE(blocking.front()) << "the card lets hits through while it is dragged";
    EXPECT_TRUE(card->CanvasGroup->blocksRaycasts);

    int removed = 0;
    auto remove = card->RemoveBtnClickEvent.Subscribe([&] { ++removed; });
    // A static action that captures the fixture; the reset of EditTeamPageView in TearDown follows
    // each test.
    EditTeamPageView::SelectedHeroRemovedAction = [this] { events.push_back("SelectedHeroRemoved"); };
    // The selected slot of the working team "0" holds the hero.
    EditTeamPageModelView::SetCurrentSelectTeam("0");
    EditTeamPageModelView::CurrentSelectPos = "0";
    EditTeamPageModelView::Teams()->at("0").Heroes.insert_or_assign("0", "free");
    h.Tap(CardPath("free") + "/Remove");
    h.Step();
    // The slot now holds another hero while the card still shows free, so the second tap counts in
    // removed and plays the sound but does not reach the editor.
    EditTeamPageModelView::Teams()->at("0").Heroes.insert_or_assign("0", "two");
    h.Tap(CardPath("free") + "/Remove");
    h.Step();
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound", "SelectedHeroRemoved", "sound"}));

    // The editor's list cards do not drag.
    Bind({"free"}, HeroCardType::InTeamEditPageList);
    HeroCardView* listed = Card("free");
    EXPECT_FALSE(listed->DragItem->Enabled());
    auto listedBegin = listed->DragBeginEvent.Subscribe(record("DragBegin"));
    auto listedEnd = listed->DragEndEvent.Subscribe(record("DragEnd"));
    TapCard("free");
    // Calls the handlers directly, past the disabled drag forwarder, to show that the card itself
    // also refuses to drag on this list.
    listed->OnBeginDrag({});
    listed->OnEndDrag({});
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound", "Click free"}));
}

// ShowView draws a hero record that is not in the player's roster. The card is first bound to a
// teamed hero so that there is a team text for ShowView to clear.
TEST_F(HeroCardTest, ShowViewDrawsAnotherPlayersHeroWithoutMarks) {
    Bind({"twoTeams"}, HeroCardType::InHeroCardListPage);
    HeroCardView* card = Card("twoTeams");
    auto other = std::make_shared<HeroData>();
    other->BaseId = "h5";
    other->Level = 7;
    other->AscensionLevel = 1;
    other->SkillLevel = 1;
    other->GrowStar = 53;
    card->ShowView(other);
    h.StepFrames(2);
    EXPECT_EQ(card->LvlText->text, "Lv.7");
    EXPECT_EQ(card->HeroNameText->text, "Five");
    // The expected power is computed from the design with the values of the record just shown, not
    // from the twoTeams record the card held before.
    EXPECT_EQ(card->PowerNumText->text, std::to_string(card->HeroMVO()->GdsHero->GetPower(1, 7, 1, 53)));
    EXPECT_FALSE(card->TeamTip->ActiveSelf());
    EXPECT_EQ(card->TeamTipText->text, "");
    EXPECT_EQ(card->GrowStarTimes->text, "+3");
    EXPECT_EQ(static_cast<int>(Shown(card->StarLists).size()), 5);
    EXPECT_EQ(card->PortraitBgImage->sprite.address, "HeroBg/Purple");

    // A design the tables lack leaves the card as it was.
    other->BaseId = "gone";
    // The level changes together with the id, so a card that still reads "Lv.7" shows that nothing
    // of this record was drawn.
    other->Level = 9;
    card->ShowView(other);
    EXPECT_EQ(card->LvlText->text, "Lv.7");
}

// Uses the model without a card: SetId names the hero and UpdateInternalData looks it up, leaving
// HeroMVO empty when the player has no such hero. CanNotLevelUp has to cope with that state and
// answers false.
TEST_F(HeroCardTest, TheModelLeavesAHeroThePlayerDoesNotHoldEmptyAndAnswersCanNotLevelUp) {
    HeroCardModelView model;
    model.SetId("nobody");
    model.UpdateInternalData();
    EXPECT_FALSE(model.HeroMVO);
    EXPECT_FALSE(model.CanNotLevelUp());

    model.SetId("free");
    model.UpdateInternalData();
    ASSERT_TRUE(model.HeroMVO);
    EXPECT_EQ(model.GrowTimes, 3);
    HeroMVOBase& hero = *model.HeroMVO;
    // The limits are written straight into the model's hero, so no design rows with these exact
    // caps are needed.
    struct Case {
        int32_t level, maxLevel, ascend, maxAscend, skill, maxSkill;
        bool canNot;
    };
    // Level 9 of 10 can rise. Level 10 of 10 at ascension 1 of 2 cannot. At full level and
    // ascension the skill decides: 1 of 5 still leaves something to raise, 5 of 5 does not.
    for (const Case& c : {Case{9, 10, 1, 2, 1, 5, false}, Case{10, 10, 1, 2, 1, 5, true},
                          Case{10, 10, 2, 2, 1, 5, false}, Case{10, 10, 2, 2, 5, 5, true}}) {
        hero.CurrentLevel = c.level;
        hero.MaxLevel = c.maxLevel;
        hero.Ascend = c.ascend;
        hero.MaxAscend = c.maxAscend;
        hero.SkillLevel = c.skill;
        hero.MaxSkillLevel = c.maxSkill;
        EXPECT_EQ(model.CanNotLevelUp(), c.canNot) << c.level << "/" << c.maxLevel << " " << c.ascend << " " << c.skill;
    }

    Bind({"nobody", "free"}, HeroCardType::InHeroCardListPage);
    // The card is found by its id even though it has no hero behind it, because the binding keeps
    // the id it was given.
    EXPECT_EQ(Card("nobody")->HeroNameText->text, "") << "a hero the player lacks leaves the template as it is";
}

// The static reset is fetched from the registry by name and run as a soft reload would, and it
// must remove handlers rather than call them.
TEST_F(HeroCardTest, TheSoftReloadClearsTheSharedClickEvents) {
    int clicks = 0;
    HeroCardView::ClickEvent.Add([&](HeroCardView*) { ++clicks; });
    std::function<void()> reset = StaticResetRegistry::Find("HeroCardView");
    // Calling an empty std::function throws, so a missing registration ends the test here.
    ASSERT_TRUE(reset);
    reset();
    // The fixture's recorder also subscribed to both events in SetUp and still holds its
    // subscriptions, so being empty means that those handlers are gone as well.
    EXPECT_TRUE(HeroCardView::ClickEvent.Empty());
    EXPECT_TRUE(HeroCardView::ClickInLevelOrBreakDownEvent.Empty());
    EXPECT_EQ(clicks, 0);
}

}  // namespace
