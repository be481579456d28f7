// The team editor's troop panel on the engine harness: five top troop slots and a recycling grid of troop
// cards on templates built in code, a fixture player whose team "0" holds the heroes "1" to "3" with the Red
// troops "1" and "2" and the Blue troop "5", driven by taps. Every change goes to the editor's working copy.

#include "features/hero_growth/team_editor/EditTeamTroopPanelView.h"
#include "features/hero_growth/team_editor/SwapHeroTroopView.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/HeroGrowthCommands.h"
#include "features/hero_growth/team_editor/EditTeamTopTroopSlot.h"
#include "features/heroes/HeroesRegistration.h"
#include "features/heroes/detail/TroopDetailPageView.h"
#include "features/heroes/cards/TroopCardView.h"
#include "foundation/I18N.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/anim/Animator.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TroopCardTemplate.h"
#include "testsupport/UiFixture.h"
#include "ui/cards/TeamEditorState.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace edit_team_troop_panel_test {

namespace {

using Json = nlohmann::ordered_json;
using E = EditTeamPageModelView;
using Mode = EditTeamPageModeEnum;
using testsupport::PlayerDesignData;

// Builds a troop panel from nodes in code, gives it a parsed player and checks what taps do to the
// list, the slots and the team. SetUp registers the widgets and fills the design data, then Open
// loads the player, sets the editor's static mode, team and position, calls Build and shows the
// panel. The tests tap nodes by path and read results back from the panel, from the editor's
// working copy through Copy and TroopAt, and from the two callbacks that fill changes and addedAt.
// Much of the state is static, so TearDown has to clear it before the next test.
constexpr const char* kPanel = "UiCanvas/Normal/Panel";

// Troop powers: star 3 counts 300 and star 2 counts 305, plus the level. Red "11" (3 stars), "12" (2 stars) and
// "14" (outside the bag), Blue "13". Team "0": heroes "1", "2", "3" at 0 to 2 with the troops "1" (310), "2"
// (305) and "5"; team "1" holds "3" (325); "8" (310, base 11), "7" (310, base 12) and "4" (308) stand in no team.
constexpr const char* kPlayer = R"({"id": "p1", "update_time": 1,
    "heroes": {"1": {"id": "1", "base_id": "hA", "level": 1, "ascension_level": 1}, "2": {"id": "2", "base_id": "hA", "level": 1, "ascension_level": 1},
               "3": {"id": "3", "base_id": "hA", "level": 1, "ascension_level": 1}},
    "troops": {"1": {"id": "1", "base_id": "11", "level": 10}, "2": {"id": "2", "base_id": "11", "level": 5},
               "3": {"id": "3", "base_id": "12", "level": 20}, "4": {"id": "4", "base_id": "11", "level": 8},
               "5": {"id": "5", "base_id": "13", "level": 1}, "6": {"id": "6", "base_id": "14", "level": 1},
               "7": {"id": "7", "base_id": "12", "level": 5}, "8": {"id": "8", "base_id": "11", "level": 10}},
    "teams": {"0": {"id": "0", "heroes": {"0": "1", "1": "2", "2": "3"}, "troops": {"0": "1", "1": "2", "2": "5"}},
              "1": {"id": "1", "heroes": {"0": "1"}, "troops": {"0": "3"}}}, %SPECIAL%})";
// Team "0" of every special kind the modes of the table below edit.
constexpr const char* kSpecialTeams = R"("special_teams": {
    "0": {"0": %TEAM%}, "1": {"0": %TEAM%}, "3": {"0": %TEAM%}, "4": {"0": %TEAM%}, "5": {"0": %TEAM%},
    "6": {"0": %TEAM%}})";
// Equal to the ordinary team "0" of the player, so the mode tests find the same troops at the same
// positions whichever set of teams a mode edits.
constexpr const char* kTeam0 = R"({"id": "0", "heroes": {"0": "1", "1": "2", "2": "3"},
    "troops": {"0": "1", "1": "2", "2": "5"}})";

// Replaces each occurrence of what in text. The search resumes behind the inserted text, so a
// replacement that contains the pattern is not expanded again. The pattern must not be empty,
// because an empty one matches at every position and the loop would not end.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The node pointers in panel, slots and powerAnimator are plain observers of components that
// belong to their nodes, so they must not be used once the panel node is destroyed. ui is built on
// h and is declared after it, which keeps h alive for as long as ui exists.
struct EditTeamTroopPanelTest : ::testing::Test {
    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    EditTeamTroopPanelView* panel = nullptr;
    std::vector<EditTeamTopTroopSlot*> slots;
    engine::Animator* powerAnimator = nullptr;
    int changes = 0;
    std::vector<std::string> addedAt;

    void SetUp() override {
        // The layout in Build relies on this width: five slots 210 apart starting at 110 put the
        // last one at 110 + 4 * 210 = 950, inside 1080, and five grid cells of 200 fit in one row.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        AssetBundleManager::ResetStaticFields();
        RegisterUiWidgetTypes();
        // Emptied before the two registrations below, so the catalogue starts without commands
        // left by an earlier test in the same process.
        CommandCatalogue::Clear();
        RegisterHeroes();
        RegisterHeroGrowthCommands();
        ui = std::make_unique<testsupport::UiFixture>(h);
        InstallViewHelperHooks();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        ui->AddScreenTemplate("SwapHeroTroopView");
        testsupport::AddTroopCardArt(h);

        // Every hero costs 3.
        data.HeroSection().TeamCost.emplace().insert_or_assign("0", std::vector<int32_t>{3, 3});
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("hA", 3, "0"));
        Gds::Troop& troops = data.TroopSection();
        // One row for each level from 0 to 30, 31 in all, so that a level up to the MaxLevel of 30
        // set below has its own row. The same table serves all three star counts, which leaves the
        // base power as the difference between them.
        Array2Of<int32_t> levels;
        for (int32_t level = 0; level <= 30; ++level) levels.push_back(std::vector<int32_t>{10, 1, 1});
        for (auto [star, power] : {std::pair{1, 0}, {2, 305}, {3, 300}}) {
            troops.MaxLevel.insert_or_assign(star, 30);
            troops._levelupData.insert_or_assign(std::to_string(star), levels);
            troops._power.insert_or_assign(star, power);
        }
        // Adds one troop row and points its attributes at the "none" row added further down, whose
        // attribute lists are empty. Troop powers therefore come from the star and level tables
        // alone, which keeps the numbers in the tests easy to work out.
        auto troop = [&](const char* id, int32_t star, ElementEnum element, int32_t inBag) {
            Json row = PlayerDesignData::TroopRow(id, star, static_cast<int32_t>(element), inBag);
            row["attributes"] = "none";
            row["avatar"] = "Avatars/troop";
            data.Add("Troop", row);
        };
        troop("11", 3, ElementEnum::Red, 1);
        troop("12", 2, ElementEnum::Red, 1);
        troop("13", 3, ElementEnum::Blue, 1);
        // The last argument, 0, keeps this base troop out of the bag. The player's troop "6" uses
        // it and is Red, yet the expected Red list in the first test does not contain it.
        troop("14", 1, ElementEnum::Red, 0);
        data.Add("TroopAttributes",
                 Json{{"id", "none"}, {"name", ""}, {"attr", Json::object()}, {"attr_show", Json::object()}});
        // Loading comes after the last row and section entry has been added, since the player's
        // troops are resolved against this data when Open runs.
        data.Load();
        testsupport::LoadLanguage({"ui_team=Team"});
    }
    // Clears the static state that the cards, slots, editor and player data would otherwise carry
    // into the next test. ui is released by hand ahead of the text, design data and asset statics;
    // left to the fixture's destructor it would go after them.
    void TearDown() override {
        TroopCardView::ResetStaticFields();
        TroopDetailPageView::ResetStaticFields();
        EditTeamTopTroopSlot::ResetStaticFields();
        E::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
        CommandCatalogue::Clear();
        ui.reset();
        I18N::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
    }

    // The player, the editor in a mode on team "0" at a position, and the panel shown for that team.
    void Open(Mode mode = Mode::Default, const std::string& pos = "0") {
        // The inner call expands the team into the six special entries first, and the outer call
        // then puts that whole block into the player's text. The result has to be complete JSON
        // before it is parsed.
        user = UserData::GetUserDataFromJson(Replace(kPlayer, "%SPECIAL%", Replace(kSpecialTeams, "%TEAM%", kTeam0)));
        // Powers are computed before the panel is built, because the list order, the stronger
        // troop hint and the team power all depend on them.
        for (const auto& troop : user->GetAllTroops()) troop->RefreshPower();
        // Three heroes at 3 each cost 9, far below 99, so the cost limit plays no part in these
        // tests.
        user->MaxTeamCost = 99;
        UserDataUpdateManager::UserDataInstance = user;
        // Mode, team and position are static and are set before the panel is shown, because the
        // panel takes its teams and its selected slot from them.
        E::EditTeamPageModeEnum = mode;
        E::SetCurrentSelectTeam("0");
        E::CurrentSelectPos = pos;
        Build();
        // Build leaves the root inactive, so the panel is switched on only after its fields, slots
        // and callbacks are in place. SetData then names the team, and the frames let the slots
        // and the grid settle before a test looks at them.
        panel->GetNode()->SetActive(true);
        panel->SetData("0");
        h.StepFrames(3);
    }

    template <class C>
    static C* Add(engine::Node* parent, const std::string& name, engine::Vector2 size) {
        // The component lands on the new child itself, so callers that need the node, to add a
        // second component for example, reach it through GetNode.
        engine::Node* node = parent->CreateChild(name);
        node->Rect().sizeDelta = size;
        return node->AddComponent<C>();
    }

    // The panel over the Normal layer: the slots in a row along the top, the grid of 200 x 250 cells (five
    // columns) in a view 400 high at the bottom, so its second row lies below the view.
    void Build() {
        // The name "Panel" under the Normal layer has to match kPanel, since the tap helpers build
        // their paths from that constant.
        engine::Node* root = ui->Layer(UiLayerEnum::Normal)->CreateChild("Panel");
        root->SetActive(false);
        root->Rect().anchorMin = {0, 0};
        root->Rect().anchorMax = {1, 1};
        root->Rect().sizeDelta = {0, 0};
        panel = root->AddComponent<EditTeamTroopPanelView>();
        panel->TeamPosText = Add<engine::Text>(root, "Pos", {10, 10});
        panel->TeamNameText = Add<engine::Text>(root, "Name", {10, 10});
        panel->TeamPowerText = Add<engine::Text>(root, "Power", {10, 10});
        panel->TeamCostText = Add<engine::Text>(root, "Cost", {10, 10});
        powerAnimator = Add<engine::Animator>(root, "PowerAni", {10, 10});
        panel->TeamPowerAni = powerAnimator;
        panel->NoTroop = root->CreateChild("NoTroop");
        panel->SpecialRuleContent = root->CreateChild("SpecialRule");
        // The loop index is the team position: slot 0 shows position "0" and slot 4 position "4".
        // The centres lie at x = 110, 320, 530, 740 and 950 from the left edge.
        for (int i = 0; i < 5; ++i) {
            engine::Node* node = root->CreateChild("Slot" + std::to_string(i));
            node->Rect().anchorMin = node->Rect().anchorMax = {0, 1};
            node->Rect().sizeDelta = {200, 300};
            node->Rect().anchoredPosition = {110.0f + 210.0f * static_cast<float>(i), -160};
            auto* slot = node->AddComponent<EditTeamTopTroopSlot>();
            // The card starts out named "Card" and is renamed after the troop it shows, which is
            // why TapSlotCard needs the troop id to find it.
            TroopCardView* card = testsupport::BuildTroopCard(node, "Card");
            card->GetNode()->Rect().sizeDelta = {200, 300};
            slot->TroopCard = card->GetNode();
            auto* add = Add<engine::Image>(node, "Add", {100, 100});
            slot->AddTroopBtn = add->GetNode()->AddComponent<engine::Button>();
            slot->SelectImg = node->CreateChild("Select");
            // The panel's list and the fixture's list receive the same slots in the same order, so
            // an index means the same slot in both.
            panel->TroopSlots.emplace_back(slot);
            slots.push_back(slot);
        }
        engine::Node* view = root->CreateChild("Grid");
        view->Rect().anchorMin = {0, 0};
        view->Rect().anchorMax = {1, 0};
        view->Rect().sizeDelta = {0, 400};
        view->Rect().anchoredPosition = {0, 200};
        panel->TroopLoopGrid =
            testsupport::BuildTroopCardGrid(view, {1080, 400}, EditTeamTroopPanelView::CellTemplate, {200, 250});
        // Both callbacks record into the fixture: changes counts edits of the team, and addedAt
        // keeps the positions handed over by the add buttons. Open resets neither, so they add up
        // over a whole test.
        panel->ChangeTroopAction = [this] { ++changes; };
        panel->AddTroopAction = [this](const std::string& pos) { addedAt.push_back(pos); };
    }

    // Reads the team afresh on each call and dereferences it unchecked, so Open must have run
    // first.
    const TeamData& Copy() { return *E::Teams()->get("0"); }
    // Gives an empty string when the position has no entry, which lets tests compare an empty
    // position without a null check.
    std::string TroopAt(const std::string& pos) {
        const std::string* id = Copy().Troops.get(pos);
        return id ? *id : "";
    }
    // Looks a cell up by the troop id at the end of its node name. The grid recycles its nodes, so
    // released handles and inactive nodes are skipped. The result is null for a troop that is not
    // listed or whose cell is not currently shown; a caller that dereferences it must know that
    // the cell is there.
    TroopCardView* Cell(const std::string& id) {
        for (const auto& [index, node] : panel->TroopLoopGrid->ShownItems())
            if (node.Get() && node->ActiveSelf() && node->Name() == "HeroCardV2TroopBig" + id)
                return node->GetComponent<TroopCardView>();
        return nullptr;
    }
    void TapCell(const std::string& id) {
        h.Tap(std::string(kPanel) + "/Grid/Content/HeroCardV2TroopBig" + id + "/Click");
        h.StepFrames(2);
    }
    // The id must be that of the troop the slot shows at that moment, because it is part of the
    // card's node name. After a placement the old id no longer leads to the card.
    void TapSlotCard(int slot, const std::string& id) {
        h.Tap(std::string(kPanel) + "/Slot" + std::to_string(slot) + "/HeroCardV2TroopBig" + id + "/Click");
        h.StepFrames(2);
    }
    // A screen that was opened once may still be found after closing, so it counts as an open
    // question only while it is active in the hierarchy.
    testsupport::TestScreen* SwapQuestion() {
        testsupport::TestScreen* screen = ui->Screen("SwapHeroTroopView");
        return screen && screen->GetNode()->ActiveInHierarchy() ? screen : nullptr;
    }
    // Checks the whole hierarchy, because the card of an empty slot is hidden and a mark inside it
    // must not count. Frame below covers the other kind of marking, the image an empty slot shows
    // when it is selected.
    bool Selected(int slot) { return slots[static_cast<size_t>(slot)]->Card()->SelectEffect->ActiveInHierarchy(); }
    bool Frame(int slot) { return slots[static_cast<size_t>(slot)]->SelectImg->ActiveSelf(); }
};

TEST_F(EditTeamTroopPanelTest,
       TheListOffersTheSelectedTroopsElementTeamedTroopsFirstThenTheStrongerThenTheLowerBaseId) {
    Open();
    // Troop "3" has the highest power, 325, but follows "2" with 305 because team "0" ranks first.
    // Among the troops in no team, "8" and "7" tie at 310 and the base id decides, then "4"
    // follows with 308. Troop "5" is Blue and so is left out.
    EXPECT_EQ(panel->TroopIdList(), (std::vector<std::string>{"1", "2", "3", "8", "7", "4"}))
        << "saved team 0 before team 1 before none; 310 before 305; base 11 before base 12 at equal power";
    EXPECT_FALSE(panel->NoTroop->ActiveSelf());
    EXPECT_EQ(panel->TeamPosText->text, "1");
    EXPECT_TRUE(Cell("1")->SelectEffect->ActiveSelf()) << "the troop at the selected position";
    EXPECT_FALSE(Cell("2")->SelectEffect->ActiveSelf());

    // Slots: troops at 0 to 2 (the selected one marked), add buttons at 3 and 4 (the player placed them
    // through the hero panel).
    for (int i = 0; i < 5; ++i) {
        const bool filled = i < 3;
        EXPECT_EQ(slots[static_cast<size_t>(i)]->TroopCard->ActiveSelf(), filled) << i;
        EXPECT_EQ(slots[static_cast<size_t>(i)]->AddTroopBtn->GetNode()->ActiveSelf(), !filled) << i;
        EXPECT_EQ(Selected(i), i == 0) << i;
        // The selected slot holds a troop, so the mark is on its card and no slot shows the frame.
        EXPECT_FALSE(Frame(i)) << i;
    }
    ASSERT_TRUE(slots[2]->GetTroopMVO());
    // TroopId is the base id here: the player's troop "5" at position 2 is built on base "13".
    EXPECT_EQ(slots[2]->GetTroopMVO()->TroopId, "13");
    EXPECT_EQ(slots[3]->GetTroopMVO(), nullptr);

    // With the grid scrolled down, a tap on another slot's card selects its position and lists from the start.
    engine::Node* content = panel->TroopLoopGrid->GetNode()->Find("Content");
    // Slot 1 also holds a Red troop, so the list keeps its six entries after the tap. The return
    // to offset 0 therefore comes from the new selection and not from a shorter list.
    content->Rect().anchoredPosition = {0, 80};
    h.StepFrames(1);
    TapSlotCard(1, "2");
    EXPECT_EQ(E::CurrentSelectPos, "1");
    EXPECT_EQ(panel->TroopIdList().size(), 6u);
    EXPECT_EQ(content->Rect().anchoredPosition.y, 0);
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Cell("2")->SelectEffect->ActiveSelf());

    // The Blue troop's slot lists the Blue troops.
    TapSlotCard(2, "5");
    EXPECT_EQ(E::CurrentSelectPos, "2");
    EXPECT_EQ(panel->TroopIdList(), (std::vector<std::string>{"5"}));
    EXPECT_TRUE(Cell("5"));
    EXPECT_FALSE(Cell("1"));
    EXPECT_TRUE(Selected(2));
    // Three positions were selected in turn without an edit, so the change callback has stayed
    // silent.
    EXPECT_EQ(changes, 0);
}

TEST_F(EditTeamTroopPanelTest, AListedTroopIsPlacedAtTheSelectedPositionOrSwappedWithTheHeroHoldingIt) {
    Open();
    // Kept as the reference for the later checks, which compare differences and so do not depend
    // on what else the team power includes.
    const int32_t startPower = panel->ModelView().TeamPower;

    // The troop already at the position: nothing.
    TapCell("1");
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(SwapQuestion());
    EXPECT_EQ(TroopAt("0"), "1");

    // Held by hero "2" at position 1: the question opens with that hero and the team waits for the answer.
    TapCell("2");
    // Frames on top of those in TapCell, to give the pop-up time to open.
    h.StepFrames(3);
    ASSERT_TRUE(SwapQuestion());
    EXPECT_EQ(std::any_cast<std::string>(SwapQuestion()->LastParam), "2");
    // Closed without agreeing: the team is unchanged.
    h.Tap(ui->ClosePath("SwapHeroTroopView"));
    h.StepFrames(3);
    EXPECT_FALSE(SwapQuestion());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(TroopAt("0"), "1");
    EXPECT_EQ(TroopAt("1"), "2");
    // Agreed: the question's swap button raises its action, which the panel hears.
    SwapHeroTroopView::SwapAction.Invoke("2");
    h.StepFrames(2);
    EXPECT_EQ(TroopAt("0"), "2");
    EXPECT_EQ(TroopAt("1"), "1");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(panel->ModelView().TeamPower, startPower) << "the same troops in the team";

    // Standing in team "1" of the mode: placed without a question; the power rises by 325 - 305.
    powerAnimator->ClearTriggerHistory();
    TapCell("3");
    EXPECT_EQ(TroopAt("0"), "3");
    // Placing the troop does not take it out of team "1"; the same troop may stand in two teams of
    // the working copy.
    EXPECT_EQ(E::Teams()->get("1")->Troops.get("0") ? *E::Teams()->get("1")->Troops.get("0") : "", "3");
    EXPECT_EQ(changes, 2);
    // After the swap, position 0 held troop "2" with 305, and troop "3" brings 300 or 305 by star
    // plus its level: 305 + 20 = 325, a gain of 20.
    EXPECT_EQ(panel->ModelView().TeamPower, startPower + 20);
    EXPECT_EQ(powerAnimator->TriggerHistory(), (std::vector<std::string>{"Up"}));
    // The counts run one after the other: the swap's, then this one.
    h.StepFrames(60);
    EXPECT_EQ(panel->TeamPowerText->text, std::to_string(startPower + 20)) << "counted to the new power";
    EXPECT_TRUE(slots[0]->TroopCard->Name().ends_with("3")) << "the slot shows the placed troop";

    // The player's own teams are untouched.
    EXPECT_EQ(*user->Teams->get("0")->Troops.get("0"), "1");
    EXPECT_EQ(*user->Teams->get("0")->Troops.get("1"), "2");
}

TEST_F(EditTeamTroopPanelTest, TheAddButtonOfAnEmptySlotSelectsItsPositionAndHandsOverToTheHeroPanel) {
    Open();
    h.Tap(std::string(kPanel) + "/Slot3/Add");
    h.StepFrames(2);
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(addedAt, (std::vector<std::string>{"3"}));
    EXPECT_EQ(E::CurrentSelectPos, "3");
    // The selection leaves slot 0, whose card loses its mark, and slot 3 shows the frame because
    // it has no card to mark.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Frame(i), i == 3) << i;
        EXPECT_FALSE(Selected(i)) << i;
    }
    EXPECT_EQ(TroopAt("3"), "") << "the troop panel never fills an empty position";
    EXPECT_EQ(changes, 0);
}

TEST_F(EditTeamTroopPanelTest, AnEmptyOrUnknownTroopAtTheSelectedPositionListsNothing) {
    Open(Mode::Default, "3");
    // The element to list is taken from the troop at the selected position. Position "3" has none,
    // so there is nothing to filter by and the empty notice appears.
    EXPECT_TRUE(panel->TroopIdList().empty());
    EXPECT_TRUE(panel->NoTroop->ActiveSelf());
    EXPECT_TRUE(Frame(3));

    // Written straight into the working copy, past the panel, so SetData is called again to make
    // the panel read it. The player's troops end at "8", so "99" cannot be resolved to an element.
    E::Teams()->get("0")->Troops.insert_or_assign("3", "99");
    panel->SetData("0");
    h.StepFrames(2);
    EXPECT_TRUE(panel->TroopIdList().empty()) << "a troop the player does not own";
    EXPECT_TRUE(panel->NoTroop->ActiveSelf());
}

TEST_F(EditTeamTroopPanelTest, TheModesThatJudgeTeamsByTheirOwnRulesShowNoStrongerTroopHint) {
    // With troop "1" (310) at the position, "3" (325) is the strongest Red troop outside team "0".
    struct Case {
        Mode mode;
        bool hint;
    };
    // The modes run through one fixture, with Open building a new player and panel for each, so
    // the steps at the end of the loop have to undo what Open set up.
    for (const Case c : {Case{Mode::Default, true}, Case{Mode::GveTeam, true}, Case{Mode::ChallengeEventTeam, false},
                         Case{Mode::ChallengeBattleTeam, false}, Case{Mode::RankArenaTeam, false},
                         Case{Mode::ToLTeam, false}, Case{Mode::TournamentTeam, false}}) {
        Open(c.mode);
        // Stops the test if the cell is not shown, since the next line dereferences it.
        ASSERT_TRUE(Cell("3")) << static_cast<int>(c.mode);
        EXPECT_EQ(Cell("3")->HighTroopPowerTip->ActiveSelf(), c.hint) << static_cast<int>(c.mode);
        // Troop "4" has 308, less than the 310 of the troop in place, so it gets no hint even in
        // the modes that show hints.
        EXPECT_FALSE(Cell("4")->HighTroopPowerTip->ActiveSelf()) << static_cast<int>(c.mode);
        EXPECT_EQ(panel->SpecialRuleContent->ActiveSelf(), c.mode == Mode::ChallengeBattleTeam)
            << static_cast<int>(c.mode);
        // The old panel has to go before Open creates another node with the same name under the
        // same layer. slots is emptied because Build appends and the helpers index from 0, and the
        // editor's statics are reset so the next mode starts from a fresh working copy. The frame
        // lets the engine finish the removal.
        h.Engine().Destroy(panel->GetNode());
        slots.clear();
        E::ResetStaticFields();
        h.StepFrames(1);
    }
}

TEST_F(EditTeamTroopPanelTest, APanelOfAnotherTeamThanTheSelectedOneEditsNothingAndHidingForgetsTheTeam) {
    Open();
    E::SetCurrentSelectTeam("1");
    panel->SetData("0");
    h.StepFrames(2);
    // Troop "3" is the one that can be placed without a question, as the swap test shows, so an
    // unchanged team here is due to the differing selection alone.
    TapCell("3");
    EXPECT_EQ(changes, 0) << "only the selected team is edited";
    EXPECT_EQ(TroopAt("0"), "1");

    // Hiding must both clear the team id and end the subscriptions to the static click event; a
    // listener left behind would still react to cards tapped elsewhere.
    panel->GetNode()->SetActive(false);
    EXPECT_EQ(panel->ModelView().TeamId(), "");
    EXPECT_EQ(TroopCardView::ClickEvent.Count(), 0u) << "the panel and the slots let go of the card clicks";
}

}  // namespace

}  // namespace edit_team_troop_panel_test
