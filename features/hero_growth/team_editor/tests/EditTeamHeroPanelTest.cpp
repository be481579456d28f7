// The team editor's hero panel on a panel built in code: five top slots (each tagged as a drop target, with a
// draggable card and an add button), a grid of hero cards and the top interface layer, over a signed-in
// player whose teams the editor has copied. Taps and drags go through the raycaster as a person's would.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/hero_growth/team_editor/EditTeamHeroPanelView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamTopHeroSlot.h"
#include "features/hero_growth/team_editor/TeamEditorRegistration.h"
#include "features/hero_growth/team_editor/tests/TeamEditorTestParts.h"
#include "features/heroes/cards/HeroCardRegistration.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTag.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/HeroCardTemplate.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using Json = nlohmann::ordered_json;
using Mode = EditTeamPageModeEnum;
using E = EditTeamPageModelView;

constexpr int kRed = 3, kBlue = 4, kYellow = 1;

Json Hero(const std::string& baseId, int32_t level, Json extra = Json::object()) {
    Json hero{{"base_id", baseId}, {"level", level}, {"ascension_level", 1}, {"skill_level", 1}, {"grow_star", 50}};
    hero.update(extra);
    return hero;
}

Json Troop(const std::string& baseId, int32_t level) { return Json{{"base_id", baseId}, {"level", level}}; }

// A team of (position, hero, troop) entries.
Json Team(const std::string& id, const std::vector<std::vector<std::string>>& slots) {
    Json heroes = Json::object(), troops = Json::object();
    for (const auto& slot : slots) {
        heroes[slot[0]] = slot[1];
        troops[slot[0]] = slot[2];
    }
    return Json{{"id", id}, {"name", ""}, {"heroes", heroes}, {"troops", troops}};
}

class EditTeamHeroPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        RegisterFoundationComponentTypes();
        RegisterHeroCards();
        EditTeamHeroPanelView::RegisterType();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        testsupport::AddHeroCardArt(h);
        testsupport::LoadLanguage(
            {"hero_level_n=Lv.{0}\nui_team_cost_full=Cost full\nui_team_select_skill_card=No skill cards\n"
             "ui_team=Team"});
        tipSubscription_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { events.push_back("Tip " + text); });
        Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName, [this](TutorialStepEventEnum step) {
            events.push_back("Step " + std::to_string(static_cast<int32_t>(step)));
        });

        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.AddHeroDisplayBasics();
        for (auto [id, element, type] :
             {std::tuple{"redA", kRed, "0"}, std::tuple{"redB", kRed, "0"}, std::tuple{"redC", kRed, "0"},
              std::tuple{"blue", kBlue, "0"}, std::tuple{"yellow", kYellow, "0"}, std::tuple{"skill", kRed, "2"}}) {
            Json row = testsupport::PlayerDesignData::HeroRow(id, 5, type, element);
            row["avatar"] = "Avatars/hero";
            data.Add("Hero", row);
        }
        // The basic troops' design ids are their elements' numbers.
        for (auto [id, star, element] : {std::tuple{"3", 4, kRed}, std::tuple{"r2", 2, kRed}, std::tuple{"r3", 3, kRed},
                                         std::tuple{"r4", 4, kRed}, std::tuple{"b3", 3, kBlue}})
            data.Add("Troop", testsupport::PlayerDesignData::TroopRow(id, star, element));
        data.Add("ChallengeEvent", Json::parse(R"({"id": "troops3", "name": "e", "event_position": 0, "op_area": [],
            "challenge_modes": [{"province": "p1", "ranking_reward": [], "hero_constraint": [],
                                 "troop_constraint": [["ts", {"star": 3}]], "item_constraint": []}]})"));
        data.Load();
        BuildPanel();
    }

    void TearDown() override {
        Messenger::ResetStaticFields();
        HeroCardView::ResetStaticFields();
        EditTeamTopHeroSlot::ResetStaticFields();
        HeroCompareUtils::ResetStaticFields();
        E::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
    }

    // The default player: redB with the strong in-team troop at "0" of team "0", redC at "0" of team "1";
    // free Red troops of 2, 3 and 4 stars and the basic Red troop, one Blue troop.
    static Json DefaultTroops() {
        return Json{{"inTeam", Troop("r3", 9)}, {"r3strong", Troop("r3", 5)}, {"r3weak", Troop("r3", 1)},
                    {"r2", Troop("r2", 1)},     {"r4", Troop("r4", 2)},       {"basic", Troop("3", 1)},
                    {"b3", Troop("b3", 1)},     {"other", Troop("r3", 1)}};
    }
    static Json DefaultTeams() {
        return Json{{"0", Team("0", {{"0", "redB", "inTeam"}})}, {"1", Team("1", {{"0", "redC", "other"}})}};
    }

    // Signs the player in and opens the editor on team "0" in the mode, with the position selected.
    void Open(const std::string& pos, Json troops = DefaultTroops(), Json teams = DefaultTeams(),
              Mode mode = Mode::Default, int32_t maxTeamCost = 100) {
        Json heroes{{"redA", Hero("redA", 9)},
                    {"redB", Hero("redB", 3)},
                    {"redC", Hero("redC", 2)},
                    {"blue", Hero("blue", 1)},
                    {"yellow", Hero("yellow", 1)},
                    {"skill", Hero("skill", 1)},
                    {"spA", Hero("redA", 1, {{"switch_id", "spB"}, {"is_show", true}})},
                    {"spB", Hero("redA", 1, {{"switch_id", "spA"}, {"is_show", false}})}};
        for (auto it = heroes.begin(); it != heroes.end(); ++it) (*it)["id"] = it.key();
        for (auto it = troops.begin(); it != troops.end(); ++it) (*it)["id"] = it.key();
        // The challenge-event editor edits the special team "0" of its first mode: the same team.
        Json player{{"heroes", heroes},
                    {"troops", troops},
                    {"teams", teams},
                    {"special_teams", Json{{"0", Json{{"0", teams["0"]}}}}}};
        user = UserData::GetUserDataFromJson(player.dump());
        user->MaxTeamCost = maxTeamCost;
        for (const auto& hero : user->GetAllHeroes()) hero->RefreshPower();
        for (const auto& troop : user->GetAllTroops()) troop->RefreshPower();
        UserDataUpdateManager::UserDataInstance = user;
        savedTeams = *user->Teams;

        E::EditTeamPageModeEnum = mode;
        E::ChallengeEventId = "troops3";
        E::SetCurrentSelectTeam("0");
        E::CurrentSelectPos = pos;
        panelNode->SetActive(true);
        panel->SetData("0");
        h.StepFrames(4);
    }

    void BuildPanel() {
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        engine::Node* canvas = h.Engine().CreateScene("Editor")->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panelNode = canvas->CreateChild("Panel");
        panelNode->SetActive(false);
        panelNode->Rect().sizeDelta = {1080, 1920};
        panel = panelNode->AddComponent<EditTeamHeroPanelView>();
        panel->ChangeHeroAction = [this] { events.push_back("ChangeHero"); };
        team_editor_test::BuildHeroPanelParts(*panel, 700, {1080, 1200}, -300);

        // Dragged cards are lifted here, above the panel.
        canvas->CreateChild("TopWorldUiRoot")->Rect().sizeDelta = {1080, 1920};
        h.Step();
    }

    engine::LoopGridView& Grid() { return *panel->HeroLoopGrid.Get(); }
    // The grid's card of the hero; fails the test when none is shown.
    HeroCardView* GridCard(const std::string& id) {
        for (const auto& [index, cell] : Grid().ShownItems()) {
            auto* card = cell->GetComponent<HeroCardView>();
            if (card && card->Id() == id) return card;
        }
        ADD_FAILURE() << "no grid card shows " << id;
        return nullptr;
    }
    void TapGridCard(const std::string& id) {
        if (HeroCardView* card = GridCard(id)) h.TapAt(engine::RectTransformUtility::ScreenCentre(*card->GetNode()));
        h.StepFrames(2);
    }
    // The path of a slot's card, which takes the name of the hero it shows.
    std::string SlotCard(int pos) { return panel->HeroSlots[static_cast<size_t>(pos)]->Card()->GetNode()->Path(); }
    engine::Vector2 SlotCentre(int pos) { return h.ScreenCentre("Canvas/Panel/Slot" + std::to_string(pos)); }
    void DragSlot(int from, engine::Vector2 to) {
        h.Drag(SlotCard(from), SlotCentre(from), to);
        h.StepFrames(2);
    }

    // The working copy's team "0" as (position, hero, troop) entries, by position.
    std::vector<std::vector<std::string>> Slots(const std::string& teamId = "0") {
        std::vector<std::vector<std::string>> slots;
        const TeamData& team = E::Teams()->at(teamId);
        for (const char* pos : {"0", "1", "2", "3", "4"})
            if (const std::string* hero = team.Heroes.get(pos)) {
                const std::string* troop = team.Troops.get(pos);
                slots.push_back({pos, *hero, troop ? *troop : "-"});
            }
        return slots;
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    Dict<TeamData> savedTeams;
    engine::Node* panelNode = nullptr;
    EditTeamHeroPanelView* panel = nullptr;
    std::vector<std::string> events;

private:
    Event<const std::string&, bool>::Subscription tipSubscription_;
};

using SlotList = std::vector<std::vector<std::string>>;

TEST_F(EditTeamHeroPanelTest, ARedHeroTappedInTheGridTakesTheSelectedPositionWithTheStrongestFreeRedTroop) {
    Open("1");
    // The first grid cell tells the tutorial that the list is open.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Step 12"}));
    EXPECT_EQ(panel->TeamPosText->text, "1");

    TapGridCard("redA");
    EXPECT_EQ(Take(), (std::vector<std::string>{"ChangeHero", "Step 36"}));
    // "inTeam" is stronger but already in the team; the 4-star troop beats the 3-star ones.
    EXPECT_EQ(Slots(), (SlotList{{"0", "redB", "inTeam"}, {"1", "redA", "r4"}}));
    EXPECT_EQ(E::CurrentSelectPos, "2");
    EXPECT_EQ(E::CurrentSelectHeroId(), std::nullopt);
    EXPECT_EQ(panel->TeamCostText->text, std::to_string(panel->ModelView().TeamCost) + "/100");
    // Only the editor's copy changed.
    EXPECT_EQ(*user->Teams, savedTeams);

    // The top slot shows the hero with its team cost.
    h.StepFrames(2);
    EditTeamTopHeroSlot* slot = panel->HeroSlots[1].Get();
    ASSERT_TRUE(slot->GetHeroMVO());
    EXPECT_EQ(slot->GetHeroMVO()->HeroId, "redA");
    EXPECT_EQ(slot->HeroTeamCostText->text, std::to_string(slot->GetHeroMVO()->TeamCost));
    EXPECT_FALSE(slot->AddHeroBtn->GetNode()->ActiveSelf());
    EXPECT_TRUE(panel->HeroSlots[2]->SelectImg->ActiveSelf());
}

TEST_F(EditTeamHeroPanelTest, TheAutomaticTroopFollowsTheStarLimitTheVisibleOrderAndTheElement) {
    struct Case {
        const char* name;
        Json troops;
        Mode mode;
        const char* pos;
        const char* hero;
        std::string troop;  // empty: the first of the tied troops in the visible order
    };
    const Case cases[] = {
        {"a 3-star limit passes over the stronger 4-star troop", DefaultTroops(), Mode::ChallengeEventTeam, "1", "redA",
         "r3strong"},
        {"with only 4-star troops the basic troop is used",
         Json{{"inTeam", Troop("r3", 9)}, {"r4", Troop("r4", 2)}, {"basic", Troop("3", 1)}}, Mode::ChallengeEventTeam,
         "1", "redA", "basic"},
        {"of equal troops the earlier one wins",
         Json{{"inTeam", Troop("r3", 9)}, {"tieA", Troop("r3", 4)}, {"tieB", Troop("r3", 4)}, {"weak", Troop("r2", 1)}},
         Mode::Default, "1", "redA", ""},
        {"a hero of the same element keeps the troop", DefaultTroops(), Mode::Default, "0", "redA", "inTeam"},
        {"a hero of another element gets its own", DefaultTroops(), Mode::Default, "0", "blue", "b3"},
        {"no troop of the element leaves the troop empty", Json{{"inTeam", Troop("r3", 9)}}, Mode::Default, "1", "blue",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.pos, c.troops, DefaultTeams(), c.mode);
        TapGridCard(c.hero);
        std::string expected = c.troop;
        if (std::string(c.name).starts_with("of equal"))
            for (const auto& troop : user->GetVisibleTroops())
                if (troop->Id == "tieA" || troop->Id == "tieB") {
                    expected = troop->Id;
                    break;
                }
        ASSERT_EQ(Slots().size(), c.pos == std::string("0") ? 1u : 2u);
        EXPECT_EQ(Slots()[c.pos == std::string("0") ? 0 : 1], (std::vector<std::string>{c.pos, c.hero, expected}));
        panelNode->SetActive(false);
        E::ResetTeamData();
    }
}

// An editor of several teams sorts its heroes by the editor's own teams; once those are freed the sort reads the
// player's saved teams, never the freed copy (the equipment lists sort by it after the editor closed).
TEST_F(EditTeamHeroPanelTest, TheEditorsTeamsFreedLeaveTheHeroSortOnThePlayersOwnTeams) {
    Open("0", DefaultTroops(), DefaultTeams(), Mode::ChallengeEventTeam);
    ASSERT_NE(E::Teams(), nullptr);
    ASSERT_EQ(HeroCompareUtils::HeroSortTeam, E::Teams()) << "the editor's teams sort its heroes";
    panelNode->SetActive(false);
    E::ResetTeamData();
    EXPECT_EQ(HeroCompareUtils::HeroSortTeam, &*user->Teams);
    const HeroData* inTeam = user->GetHeroDataByGuid("redB");
    const HeroData* free = user->GetHeroDataByGuid("blue");
    ASSERT_TRUE(inTeam && free);
    EXPECT_EQ(HeroCompareUtils::HeroCompareByTeam(*inTeam, *free), -1) << "a hero of a saved team comes first";
}

TEST_F(EditTeamHeroPanelTest, TheCostCountsTheReplacedHeroAndSkillCardsAreRefused) {
    // Two heroes and a limit of exactly their cost.
    const Json teams{{"0", Team("0", {{"0", "redB", "inTeam"}, {"2", "redC", "r3weak"}})}};
    Open("0", DefaultTroops(), teams);
    const int32_t full = panel->ModelView().TeamCost;
    ASSERT_GT(full, 0);
    panelNode->SetActive(false);
    E::ResetTeamData();
    Open("0", DefaultTroops(), teams, Mode::Default, full);
    Take();

    // A hero of equal cost at an occupied position fits.
    TapGridCard("redA");
    EXPECT_EQ(Slots(), (SlotList{{"0", "redA", "inTeam"}, {"2", "redC", "r3weak"}}));
    EXPECT_EQ(E::CurrentSelectPos, "1");
    Take();

    // At an empty position it would pass the limit.
    TapGridCard("blue");
    EXPECT_EQ(Take(), (std::vector<std::string>{"Tip Cost full"}));
    TapGridCard("skill");
    EXPECT_EQ(Take(), (std::vector<std::string>{"Tip No skill cards"}));
    EXPECT_EQ(Slots(), (SlotList{{"0", "redA", "inTeam"}, {"2", "redC", "r3weak"}}));
}

TEST_F(EditTeamHeroPanelTest, RemovingAHeroSelectsItsPositionForTheNextOne) {
    Open("1", DefaultTroops(),
         Json{{"0", Team("0", {{"0", "redB", "inTeam"}, {"2", "redC", "r3weak"}, {"3", "blue", "b3"}})}});
    Take();
    // A tap on a hero already in the team takes it out with its troop.
    TapGridCard("redC");
    EXPECT_EQ(Take(), (std::vector<std::string>{"ChangeHero", "Step 38"}));
    EXPECT_EQ(Slots(), (SlotList{{"0", "redB", "inTeam"}, {"3", "blue", "b3"}}));
    EXPECT_EQ(E::CurrentSelectPos, "2");

    // So does a tap on a top slot's card; its position is the next one filled.
    h.Tap(SlotCard(0));
    h.StepFrames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ChangeHero", "Step 38"}));
    EXPECT_EQ(E::CurrentSelectPos, "0");
    EXPECT_TRUE(panel->HeroSlots[0]->AddHeroBtn->GetNode()->ActiveSelf());
    TapGridCard("yellow");
    EXPECT_EQ(Slots(), (SlotList{{"0", "yellow", ""}, {"3", "blue", "b3"}}));

    // The add button of an empty slot selects it.
    h.Tap("Canvas/Panel/Slot4/Add");
    h.StepFrames(2);
    EXPECT_EQ(E::CurrentSelectPos, "4");
    EXPECT_TRUE(panel->HeroSlots[4]->SelectImg->ActiveSelf());
    EXPECT_FALSE(panel->HeroSlots[1]->SelectImg->ActiveSelf());
}

TEST_F(EditTeamHeroPanelTest, TheSelectionMovesToTheNextFreePositionAndWrapsOrEndsWhenTheTeamIsFull) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> filled;
        std::string next;
    };
    const Case cases[] = {
        {"on to 4", {{"0", "redB", "inTeam"}, {"1", "redC", "r2"}, {"2", "blue", "b3"}}, "4"},
        {"wrapping to 0", {{"1", "redC", "r2"}, {"2", "blue", "b3"}, {"4", "redB", "inTeam"}}, "0"},
        {"none when full",
         {{"0", "yellow", "basic"}, {"1", "redC", "r2"}, {"2", "blue", "b3"}, {"4", "redB", "inTeam"}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open("3", DefaultTroops(), Json{{"0", Team("0", c.filled)}});
        TapGridCard("redA");
        EXPECT_EQ(E::Teams()->at("0").Heroes.at("3"), "redA");
        EXPECT_EQ(E::CurrentSelectPos, c.next);
        panelNode->SetActive(false);
        E::ResetTeamData();
    }
    // A full team without a selected position takes no one in.
    Open("3", DefaultTroops(),
         Json{{"0", Team("0", {{"0", "yellow", "basic"},
                               {"1", "redC", "r2"},
                               {"2", "blue", "b3"},
                               {"3", "redA", "r3weak"},
                               {"4", "redB", "inTeam"}})}});
    E::CurrentSelectPos.clear();
    Take();
    TapGridCard("spA");
    EXPECT_EQ(Take(), std::vector<std::string>{});
    EXPECT_EQ(E::Teams()->at("0").Heroes.size(), 5u);
}

TEST_F(EditTeamHeroPanelTest, DraggingASlotsCardMovesOrSwapsHeroAndTroopAndOutsideLeavesTheTeam) {
    Open("", DefaultTroops(), Json{{"0", Team("0", {{"0", "redB", "inTeam"}, {"2", "blue", "b3"}})}});
    Take();

    DragSlot(0, SlotCentre(1));
    EXPECT_EQ(Slots(), (SlotList{{"1", "redB", "inTeam"}, {"2", "blue", "b3"}}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"ChangeHero"}));
    // The card is back in its slot, which now shows the add button.
    EXPECT_EQ(panel->HeroSlots[0]->Card()->GetNode()->Parent()->Name(), "Slot0");
    EXPECT_TRUE(panel->HeroSlots[0]->AddHeroBtn->GetNode()->ActiveSelf());

    DragSlot(1, SlotCentre(2));
    EXPECT_EQ(Slots(), (SlotList{{"1", "blue", "b3"}, {"2", "redB", "inTeam"}}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"ChangeHero"}));

    // Dropped on the grid below.
    DragSlot(2, {540, 400});
    EXPECT_EQ(Slots(), (SlotList{{"1", "blue", "b3"}, {"2", "redB", "inTeam"}}));
    EXPECT_EQ(Take(), std::vector<std::string>{});
    EXPECT_EQ(panel->HeroSlots[2]->Card()->GetNode()->Parent()->Name(), "Slot2");
}

TEST_F(EditTeamHeroPanelTest, AnSpSwitchPutsTheShownFormInEveryTeamOfTheCopy) {
    Open("", DefaultTroops(),
         Json{{"0", Team("0", {{"0", "redB", "inTeam"}, {"2", "spA", "r3weak"}})},
              {"1", Team("1", {{"3", "spA", "other"}})}});
    EXPECT_EQ(std::count(panel->HeroIdList().begin(), panel->HeroIdList().end(), "spB"), 0);
    Take();

    ViewRespondListener::SwitchSpHeroSuccessEvent.Invoke({"spA", "spB"});
    EXPECT_EQ(Take(), (std::vector<std::string>{"ChangeHero", "Step 36"}));
    EXPECT_EQ(Slots("0"), (SlotList{{"0", "redB", "inTeam"}, {"2", "spB", "r3weak"}}));
    EXPECT_EQ(Slots("1"), (SlotList{{"3", "spB", "other"}}));
    EXPECT_EQ(std::count(panel->HeroIdList().begin(), panel->HeroIdList().end(), "spB"), 1);
}

TEST_F(EditTeamHeroPanelTest, TheColourFilterAndTheStoredSort) {
    Open("1");
    // Every hero once, the switchable one in its shown form.
    EXPECT_EQ(panel->HeroIdList().size(), 7u);

    panel->ModelView().SetSelectMethod(HeroFilterColorType::Red);
    h.StepFrames(2);
    std::vector<std::string> reds = panel->HeroIdList();
    std::sort(reds.begin(), reds.end());
    // redB and redC stand in teams, and still show.
    EXPECT_EQ(reds, (std::vector<std::string>{"redA", "redB", "redC", "skill", "spA"}));
    panel->ModelView().SetSelectMethod(HeroFilterColorType::All);

    panel->ModelView().SetSortMethod(HeroOrTroopSortMethod::Element);
    h.StepFrames(2);
    EXPECT_EQ(panel->HeroIdList().front(), "yellow");
    // Hidden and shown again, the stored setting reads Element back as Power.
    panelNode->SetActive(false);
    panelNode->SetActive(true);
    h.StepFrames(2);
    EXPECT_EQ(panel->ModelView().SortMethodEnum, HeroOrTroopSortMethod::Power);
    EXPECT_EQ(panel->HeroIdList().front(), "redA");

    panel->ModelView().SetSortMethod(HeroOrTroopSortMethod::Star);
    panelNode->SetActive(false);
    panelNode->SetActive(true);
    EXPECT_EQ(panel->ModelView().SortMethodEnum, HeroOrTroopSortMethod::Star);
    EXPECT_EQ(h.Engine().GetSettings().GetInt("SortMethodEnum"), static_cast<int32_t>(HeroOrTroopSortMethod::Star));
}

TEST_F(EditTeamHeroPanelTest, TheTutorialsCellBelowTheFoldIsScrolledIntoViewBeforeItIsAnswered) {
    // One row of three cards in view; seven heroes fill three rows.
    Grid().GetNode()->Rect().sizeDelta = {1080, 400};
    Open("1");
    ASSERT_EQ(Grid().ColumnCount(), 3);
    ASSERT_EQ(panel->HeroIdList().size(), 7u);
    ASSERT_EQ(Grid().ShownItemByIndex(6), nullptr) << "row 2 lies below the fold";

    engine::Node* cell = panel->GetNodeByRowAndCol(2, 0, "");
    ASSERT_NE(cell, nullptr);
    auto* card = cell->GetComponent<HeroCardView>();
    ASSERT_NE(card, nullptr);
    const std::string id = card->Id();
    EXPECT_EQ(id, panel->HeroIdList()[6]);
    // The cell answered is on screen: the player's tap where the tutorial points reaches it.
    Take();
    h.TapAt(engine::RectTransformUtility::ScreenCentre(*cell));
    h.StepFrames(2);
    if (id == "skill")
        EXPECT_EQ(Take(), (std::vector<std::string>{"Tip No skill cards"}));
    else {
        const SlotList slots = Slots();
        ASSERT_EQ(slots.size(), 2u);
        EXPECT_EQ(slots[1][1], id) << "placed at the selected position";
    }

    EXPECT_EQ(panel->GetNodeByRowAndCol(2, 1, ""), nullptr) << "past the list";
    EXPECT_EQ(panel->GetNodeByRowAndCol(0, 3, ""), nullptr) << "past the columns";
    engine::Node* first = panel->GetNodeByRowAndCol(0, 0, "");
    ASSERT_NE(first, nullptr) << "and back up to the first row";
    EXPECT_EQ(first->GetComponent<HeroCardView>()->Id(), panel->HeroIdList()[0]);
}

TEST_F(EditTeamHeroPanelTest, TheSoftReloadClearsTheSlotsEvents) {
    StaticResetRegistry::Clear();
    RegisterTeamEditor();
    int raised = 0;
    auto a = EditTeamTopHeroSlot::AddHeroBtnClickAction.Subscribe([&](const std::string&) { ++raised; });
    auto b =
        EditTeamTopHeroSlot::SwitchHeroSlotAction.Subscribe([&](const std::string&, const std::string&) { ++raised; });
    const std::function<void()> reset = StaticResetRegistry::Find("EditTeamTopHeroSlot");
    ASSERT_TRUE(reset);
    reset();
    EditTeamTopHeroSlot::AddHeroBtnClickAction.Invoke("0");
    EditTeamTopHeroSlot::SwitchHeroSlotAction.Invoke("0", "1");
    EXPECT_EQ(raised, 0);
    StaticResetRegistry::Clear();
}

}  // namespace
