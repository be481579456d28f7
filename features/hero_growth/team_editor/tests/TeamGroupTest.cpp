// Team groups on the engine harness: groups built in code under a canvas, their team items and item slots made
// from templates in the content store as the editor page preloads them, over a signed-in player whose teams the
// editor copies. A recorder hears the groups' static events and the tutorial steps.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/presentation/BattleRuleLineItem.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamPageView.h"
#include "features/hero_growth/team_editor/TeamConstraintCard.h"
#include "features/hero_growth/team_editor/TeamEditorRegistration.h"
#include "features/hero_growth/team_editor/TeamGroupItemSlot.h"
#include "features/hero_growth/team_editor/TeamGroupView.h"
#include "features/hero_growth/team_editor/TeamItemView.h"
#include "features/hero_growth/team_editor/tests/TeamEditorTestParts.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "gamedata/rules/Constraint.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"

namespace team_group_test {

namespace {

using Json = nlohmann::ordered_json;
using Mode = EditTeamPageModeEnum;
using MV = EditTeamPageModelView;

// The defaults are Json::array() because a default-constructed Json is null, while a leaf such as
// "Content" should still carry empty lists. The parameters are taken by value and moved into the
// result, so nested calls do not copy whole subtrees.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return Json{{"name", name},
                {"rect", {{"sizeDelta", {80, 80}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}
Json Ref(const std::string& path) { return Json{{"ref", path}}; }
Json Template(const Json& root) { return Json{{"format", "template/1"}, {"root", root}}; }

// A team item: the empty part is a button; the content part holds no cards (the groups' tests need none).
Json TeamItemTemplate() {
    // Each path must match a name in the tree below: "Unlock/Power#engine::Text" is the text
    // component on the child Power of Unlock. Renaming a node means changing its ref too.
    Json fields = {{"EmptyPart", Ref("Empty")},
                   {"ContentPart", Ref("Content")},
                   {"EmptyBtn", Ref("Empty#engine::Button")},
                   {"EquipmentLock", Ref("Lock")},
                   {"EquipmentUnlock", Ref("Unlock")},
                   {"EquipmentPowerText", Ref("Unlock/Power#engine::Text")}};
    // The parts share one size and are given no position of their own, and Unlock comes after
    // Empty. Power therefore turns its raycastTarget off, so that it does not take the tap meant
    // for the empty button.
    return Template(Node(
        "TeamItem", Json::array({{{"type", "TeamItemView"}, {"fields", fields}}}),
        Json::array({Node("Empty", Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}})),
                     Node("Content"), Node("Lock"),
                     Node("Unlock", Json::array(),
                          Json::array({Node("Power", Json::array({{{"type", "engine::Text"},
                                                                   {"fields", {{"raycastTarget", false}}}}}))}))})));
}

// Items and counts are two maps that share their keys: {"0": "bomb"} with {"0": 5} puts five bombs
// in slot 0. Heroes and troops are always empty here, so the tests see empty positions throughout.
Json Team(const std::string& id, const std::string& name, Json items = Json::object(), Json counts = Json::object()) {
    return Json{{"id", id},       {"name", name},       {"heroes", Json::object()}, {"troops", Json::object()},
                {"items", items}, {"item_num", counts}, {"formation", ""}};
}

template <class C>
C* Part(engine::Node* parent, const std::string& name) {
    return parent->CreateChild(name)->AddComponent<C>();
}

engine::Button* ButtonPart(engine::Node* parent, const std::string& name) {
    engine::Node* node = parent->CreateChild(name);
    node->AddComponent<engine::Image>();
    return node->AddComponent<engine::Button>();
}

// Builds a card outside any template, with its fields set by hand. The rarity images are Star0 to
// Star4 in order, which gives Shown a range of 0 to 5.
TeamConstraintCard* ConstraintCard(engine::Node* parent, const std::string& name) {
    engine::Node* root = parent->CreateChild(name);
    auto* card = root->AddComponent<TeamConstraintCard>();
    card->DifficultyText = Part<engine::Text>(root->CreateChild("DifficultyRow"), "Difficulty");
    card->TroopStarText = Part<engine::Text>(root->CreateChild("TroopStarRow"), "TroopStar");
    card->ItemStarText = Part<engine::Text>(root->CreateChild("ItemStarRow"), "ItemStar");
    engine::Node* rarity = root->CreateChild("Rarity");
    card->HeroRarityRow = rarity;
    for (int i = 0; i < 5; ++i) card->RarityImages.emplace_back(rarity->CreateChild("Star" + std::to_string(i)));
    engine::Node* troop = root->CreateChild("TroopRow");
    card->TroopRow = troop;
    card->TroopRowText = Part<engine::Text>(troop, "Text");
    return card;
}

BattleSpecialRuleItem* RuleLine(engine::Node* parent, const std::string& name) {
    engine::Node* node = parent->CreateChild(name);
    auto* line = node->AddComponent<BattleSpecialRuleItem>();
    line->RuleImg = Part<engine::Image>(node, "Icon");
    line->BuffedValue = Part<engine::Text>(node, "Value");
    return line;
}

// Adds 1 for a node that is set and switched on; a null reference adds 0, because the check stops
// before ActiveSelf is called. It looks at the node's own flag, so an image can count as shown
// while its row is hidden.
int Shown(const std::vector<engine::NodeRef>& nodes) {
    int shown = 0;
    for (const auto& node : nodes) shown += node && node->ActiveSelf();
    return shown;
}

class TeamGroupTest : public ::testing::Test {
protected:
    // The order matters. Statics are cleared before anything is registered, templates are put in
    // the content store before Load asks for them, and the design data is loaded before the player
    // is built. The player is installed before a test makes its first group, since the groups read
    // their teams through it.
    void SetUp() override {
        ResetStatics();
        AssetBundleManager::ResetStaticFields();
        RegisterTeamEditor();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("Test/TeamItem", TeamItemTemplate().dump());
        h.Content().Put("Test/ItemSlot", team_editor_test::ItemSlotTemplate().dump());
        EditTeamPageView::TeamItemViewResource = Load("Test/TeamItem");
        EditTeamPageView::TeamGroupItemSlotResource = Load("Test/ItemSlot");

        // The equipment settings, whose unlock cost the groups check.
        data.AddEquipmentBasics();
        // Both items have a design row although the player owns just bombs. The heal's count of 0
        // in the slot test thus comes from what is held, not from an unknown item.
        data.Add("Item", testsupport::ItemRow("bomb"));
        data.Add("Item", testsupport::ItemRow("heal"));
        // The hero side asks for 5 stars and the troop side for 4. The two numbers differ on
        // purpose of the checks: a card that mixed up the sides would show the wrong row text.
        data.Add("SpecialRule",
                 Json{{"id", "tr"},
                      {"name", "tr"},
                      {"display_name", ""},
                      {"desc", ""},
                      {"stage_buff", ""},
                      {"constraint_hero", Json::parse(R"([["hs", {"star": 5}], ["he", {"element": [3]}]])")},
                      {"constrain_troop", Json::parse(R"([["ts", {"star": 4}]])")}});
        // The lists of rules, elements and realms get one entry each, so index 0 is the sole valid
        // one. The last test relies on that when it uses 1, 5 and -1 as indexes outside the lists.
        Json battle = testsupport::ChallengeBattleRow("cb", Json::array());
        battle["special_rules"] = Json::parse(R"([{"special_rule": "b-attack_bonus", "min": 1, "max": 2}])");
        battle["special_element"] = Json::array({2});
        battle["special_realm"] = Json::array({1});
        data.Add("ChallengeBattle", battle);
        data.Load();
        // The texts asserted later are derived from these rows: "Team" plus the order 1 gives
        // "Team1", and {0} filled with 4 gives "4 stars". Changing a row changes those
        // expectations.
        testsupport::LoadLanguage(
            {"ui_team=Team\nui_defense_team=Defence\nstage_star_limit={0} stars\n"
             "special_rule_attack_bonus=Attack up"});

        // Team "0" holds 5 bombs (the player has 3) and a heal the player no longer has; "4" is named.
        Json teams = {{"0", Team("0", "ui_team", {{"0", "bomb"}, {"1", "heal"}}, {{"0", 5}, {"1", 2}})},
                      {"4", Team("4", "Raiders")}};
        // The special teams of the challenge event (mode index 0), the challenge battle, the co-op mode, the
        // alliance war's attack and the event tower "et".
        Json special = {{"0", {{"0", Team("0", "")}}},
                        {"3", {{"0", Team("0", "")}}},
                        {"4", {{"0", Team("0", "")}}},
                        {"2", {{"g1", Team("g1", "")}}},
                        {"7", {{"et", Team("et", "")}}}};
        user = UserData::GetUserDataFromJson(Json{{"id", "p1"},
                                                  {"teams", teams},
                                                  {"arena_teams", {{"0", Team("0", "")}, {"3", Team("3", "")}}},
                                                  {"special_teams", special},
                                                  {"items", {{"bomb", {{"id", "bomb"}, {"num", 3}}}}}}
                                                 .dump());
        // Must equal the team's key under special team index "2", or the alliance attack case
        // finds no team.
        user->GvgAttackTeamId = "g1";
        user->MaxTeamCost = 12;
        user->TournamentSpecialRuleId = "tr";
        UserDataUpdateManager::UserDataInstance = user;

        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        canvas = h.Engine().CreateScene("Editor")->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The tutorial steps and the group clicks go into the same list, so a test checks their
        // relative order as well as their content.
        Messenger::AddListener<TutorialStepEventEnum>(
            TutorialStepEventName, Messenger::Callback<TutorialStepEventEnum>([this](TutorialStepEventEnum step) {
                events.push_back("step " + std::to_string(static_cast<int32_t>(step)));
            }));
        // The event is static and the lambda captures this fixture, so the handle is kept in order
        // to be released in TearDown.
        subscriptions.push_back(TeamGroupView::TeamGroupHeroOrTroopClickEvent.Subscribe(
            [this](const std::string& team, bool hero, const std::string& position) {
                events.push_back("HeroOrTroop " + team + (hero ? " hero " : " troop ") + position);
            }));
    }

    // The subscriptions go first, while the static events they belong to are still as the test
    // left them. The player is cleared as well, so the next test cannot read this one's teams.
    void TearDown() override {
        subscriptions.clear();
        ResetStatics();
        UserDataUpdateManager::UserDataInstance = nullptr;
        AssetBundleManager::ResetStaticFields();
    }

    // Runs at both ends of a test: at the start against state left by other suites in the same
    // process, at the end for those that follow. No handle is kept for the tutorial listener, so
    // resetting Messenger is the step that drops it and its pointer to this fixture.
    static void ResetStatics() {
        MV::ResetStaticFields();
        EditTeamPageView::ResetStaticFields();
        TeamGroupView::ResetStaticFields();
        TeamItemView::ResetStaticFields();
        TeamGroupItemSlot::ResetStaticFields();
        Messenger::ResetStaticFields();
        I18N::ResetStaticFields();
    }

    // Loading finishes over later engine steps, so the engine is driven until the unit reports
    // Loaded or the limit of 30 is reached. The caller stores the unit in a static field of
    // EditTeamPageView, which keeps it alive until ResetStatics.
    std::shared_ptr<EditTeamPageView::TemplateUnit> Load(const std::string& path) {
        auto unit =
            std::make_shared<EditTeamPageView::TemplateUnit>(path, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        unit->Load();
        h.RunUntil([&] { return unit->Loaded; }, 30);
        return unit;
    }

    // A team group with every part, bound as the editor page binds its cells, then stepped a frame.
    TeamGroupView* Group(const std::string& teamId, Mode mode, std::optional<std::string> editedName = std::nullopt) {
        // The mode is one static value shared by the groups, besides being passed to SetData.
        // Building a second group in another mode therefore changes it for the groups already on
        // the canvas.
        MV::EditTeamPageModeEnum = mode;
        // The name is part of the path used for taps: team "0" is reached under "Canvas/Team0".
        engine::Node* root = canvas->CreateChild("Team" + teamId);
        // Enabled once its parts are in place, as a template's instance is.
        root->SetActive(false);
        // The fourth group starts at 600 - 450 * 3 = -750 and the fifth is back at 600. Rows 400
        // high keep a gap of 50, so up to four groups can live side by side. A test that makes
        // more has to destroy the earlier ones, as the mode test does.
        root->Rect().sizeDelta = {1000, 400};
        // One row per group, as the table lays out its cells.
        root->Rect().anchoredPosition = {0, 600.0f - 450.0f * static_cast<float>(groups++ % 4)};
        auto* group = root->AddComponent<TeamGroupView>();
        group->ChangeFormationButton = ButtonPart(root, "Formation");
        group->ShareButton = ButtonPart(root, "Share");
        group->SetDefaultButton = ButtonPart(root, "SetDefault");
        group->TeamNumberText = Part<engine::Text>(root, "Number");
        engine::Node* name = root->CreateChild("Name");
        name->AddComponent<engine::Image>();
        group->TeamNameInput = name->AddComponent<engine::InputField>();
        group->EditMark = root->CreateChild("EditMark");
        group->PowerText = Part<engine::Text>(root, "Power");
        group->CostText = Part<engine::Text>(root, "Cost");
        group->CurrentTeamMark = root->CreateChild("Current");
        group->DefaultTeamMark = root->CreateChild("Default");
        group->TeamItemContent = root->CreateChild("Items");
        engine::Node* row = root->CreateChild("ItemRow");
        group->BattleItemRow = row;
        group->ItemSlotContent = row->CreateChild("Slots");
        group->ArenaItemTip = root->CreateChild("ArenaTip");
        group->ChallengeEventConstraintCard = ConstraintCard(root, "EventCard");
        group->TournamentConstraintCard = ConstraintCard(root, "TournamentCard");
        group->SpecialRuleBlock = root->CreateChild("Rule");
        group->SpecialRuleText = Part<engine::Text>(root, "RuleText");
        group->SpecialElement = RuleLine(root, "Element");
        group->SpecialRealm = RuleLine(root, "Realm");
        group->EquipmentPowerBlock = root->CreateChild("Equipment");
        group->EquipmentPowerText = Part<engine::Text>(root, "Equipment/Power");
        // The group is bound while still inactive, then switched on and stepped. The challenge
        // event's id and mode index come from the model view's statics, so a test that needs other
        // values must set them before calling Group.
        group->SetData(teamId, mode, std::move(editedName), MV::ChallengeEventId, MV::ChallengeEventModesIndex);
        root->SetActive(true);
        h.Step();
        // The items side by side, as the template's layout lays them out.
        float x = -400;
        // The five items land at x = -400, -200, 0, 200 and 400. Being 80 wide they do not
        // overlap, so a tap on one cannot reach its neighbour. This comes after SetData and the
        // step because the items do not exist earlier.
        for (const auto& item : group->TeamItemViews()) {
            item->GetNode()->Rect().anchoredPosition = {x, 0};
            x += 200;
        }
        return group;
    }

    // A null reference counts as inactive, so EXPECT_FALSE also passes for a part that was never
    // set. The node's own flag is read, not that of its parents.
    static bool Active(const engine::NodeRef& node) { return node && node->ActiveSelf(); }
    template <class C>
    static bool Active(const engine::Ref<C>& part) {
        return part && part->GetNode()->ActiveSelf();
    }

    // Hands over the recorded events and leaves the list empty, so the next expectation covers
    // just what happened since this call.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    // Declared first and so destroyed last: the design data, the player and any handles left are
    // gone before the engine is.
    testsupport::EngineHarness h;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    // Not owned here; the node belongs to the scene made in SetUp.
    engine::Node* canvas = nullptr;
    // GoogleTest makes a new fixture object for each test, so the row count starts again at 0.
    int groups = 0;
    std::vector<std::string> events;
    std::vector<Event<const std::string&, bool, const std::string&>::Subscription> subscriptions;
};

// The second group has empty positions too and lives on the same canvas. Since the click event is
// static, an item that did not check whose click it was would add another entry, and the exact
// two-entry list would fail.
TEST_F(TeamGroupTest, ATapOnAnEmptyPositionReportsTheTutorialStepAndRaisesTheHeroClickOfThatPositionOnce) {
    int sounds = 0;
    // The hook is global and its lambda refers to a local variable, so it is set back to null at
    // the end of the test.
    StartupHooks::SoundManagerNormalButtonClick = [&] { ++sounds; };
    TeamGroupView* group = Group("0", Mode::Default);
    Group("4", Mode::Default);
    ASSERT_EQ(group->TeamItemViews().size(), 5u);
    // The number shown is the team id plus one: "0" reads 1, and "4" reads 5 in the name test.
    EXPECT_EQ(group->TeamNumberText->text, "1");

    // TeamItem1 is the item of position 1. The template calls its button just "Empty"; binding the
    // item appends the position, which gives "Empty1".
    h.Tap("Canvas/Team0/Items/TeamItem1/Empty1");
    h.Step();
    // The tutorial step has to come before the click event. The trailing "hero 1" is the slot kind
    // and the position passed on by the group.
    EXPECT_EQ(Take(), (std::vector<std::string>{"step 37", "HeroOrTroop 0 hero 1"}));
    EXPECT_EQ(sounds, 1);
    StartupHooks::SoundManagerNormalButtonClick = nullptr;
}

// Builds one group per mode and compares its visible parts with a row of the table. The
// ChallengeBattleTeam mode is left to the last test, as it is the one whose special rule block
// shows.
TEST_F(TeamGroupTest, EachModeShowsItsOwnButtonsMarksAndRows) {
    struct Case {
        Mode mode;
        const char* team;
        // The flags are given in this order in each row. The WorldTeam row, for example, reads as
        // editable name, current mark, set-default button and item row, but no share button and
        // neither constraint card. The arena tip has no column because it is expected to be the
        // opposite of itemRow.
        bool editable, currentMark, setDefault, itemRow, share, eventCard, tournamentCard;
    };
    const Case cases[] = {
        {Mode::Default, "0", true, true, true, true, true, false, false},
        {Mode::WorldTeam, "0", true, true, true, true, false, false, false},
        {Mode::ArenaDefenceTeam, "0", false, false, false, false, false, false, false},
        {Mode::ArenaTeam, "0", true, true, false, false, false, false, false},
        {Mode::TrainingTowerTeam, "0", true, true, false, false, false, false, false},
        {Mode::ChallengeEventTeam, "0", false, false, false, true, false, true, false},
        {Mode::GveTeam, "0", false, false, false, false, false, false, false},
        {Mode::GvgAttack, "g1", false, false, false, false, false, false, false},
        {Mode::EventTower, "et", false, false, false, false, false, false, true},
    };
    // Under Junior the defence case uses arena team "0" and expects no tournament card. The
    // Tournament arena would change both, as the next test shows.
    MV::ArenaType = GdsEnumArenaType::Junior;
    // Must match the key of the event tower's team in the special teams, or the last row finds no
    // team.
    MV::EventTowerId = "et";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The team is selected before its group is built in every case. A false currentMark
        // therefore means that the mode hides the mark, not that another team is current.
        MV::SetCurrentSelectTeam(c.team);
        TeamGroupView* group = Group(c.team, c.mode);
        // Without this, a mode whose team was not found could still satisfy a row that expects its
        // parts hidden, such as the GveTeam one.
        ASSERT_NE(group->ModelView().TeamData, nullptr);
        EXPECT_EQ(group->TeamNameInput->interactable, c.editable);
        EXPECT_EQ(Active(group->EditMark), c.editable);
        EXPECT_EQ(Active(group->CurrentTeamMark), c.currentMark);
        EXPECT_EQ(Active(group->SetDefaultButton), c.setDefault);
        EXPECT_EQ(Active(group->BattleItemRow), c.itemRow);
        EXPECT_EQ(Active(group->ArenaItemTip), !c.itemRow);
        EXPECT_EQ(Active(group->ShareButton), c.share);
        EXPECT_EQ(Active(group->ChallengeEventConstraintCard), c.eventCard);
        EXPECT_EQ(Active(group->TournamentConstraintCard), c.tournamentCard);
        EXPECT_FALSE(Active(group->SpecialRuleBlock));
        EXPECT_EQ(group->TeamItemViews().size(), 5u);
        // The group is destroyed and the engine stepped before the team data is reset, so no group
        // is still bound to the editor's copies at that point. It also frees the canvas row for a
        // later case.
        group->GetNode()->GetEngine()->Destroy(group->GetNode());
        h.Step();
        MV::ResetTeamData();
    }
}

TEST_F(TeamGroupTest, TheArenaDefenceTeamShowsTheTournamentRuleUnderTheTournamentArena) {
    // The tournament's defence team is the arena team "3".
    MV::ArenaType = GdsEnumArenaType::Tournament;
    TeamGroupView* group = Group("3", Mode::ArenaDefenceTeam);
    ASSERT_NE(group->ModelView().TeamData, nullptr);
    // The stored name of arena team "3" is empty, so the text shown has to come from the language
    // row ui_defense_team.
    EXPECT_EQ(group->TeamNameInput->GetText(), "Defence");
    TeamConstraintCard* card = group->TournamentConstraintCard.Get();
    ASSERT_TRUE(Active(group->TournamentConstraintCard));
    // The rule's hero stars 5 and its appended troop stars 4.
    EXPECT_EQ(Shown(card->RarityImages), 4);
    EXPECT_TRUE(Active(card->TroopRow));
    EXPECT_EQ(card->TroopRowText->text, "4 stars");
    EXPECT_FALSE(Active(group->ChallengeEventConstraintCard));
}

// Feeds one card several constraints in turn, without a group around it. Reusing the card also
// checks that a row shown for one constraint is hidden again by the next that lacks it.
TEST_F(TeamGroupTest, TheConstraintCardShowsOnlyTheRowsItsConstraintHas) {
    TeamConstraintCard* card = ConstraintCard(canvas, "Card");
    struct Case {
        const char* items;
        bool rarityRow;
        int rarity;
        bool troopRow;
    };
    // The images shown are one fewer than the hero stars: 5 gives 4, 3 gives 2 and 1 gives 0. In
    // the third case two hero limits, 3 and 5, meet, and the expected 2 images follow the 3.
    const Case cases[] = {
        {R"([["hs", {"star": 5}]])", true, 4, false},
        {R"([["hs", {"star": 1}], ["ts", {"star": 3}]])", true, 0, true},
        {R"([["ts", {"star": 2}], ["hs", {"star": 3}], ["hs", {"star": 5}]])", true, 2, true},
        {R"([])", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        // The images are switched on before each case, so a count below five proves that SetData
        // hid the rest. Otherwise images hidden by an earlier case could make a later one pass.
        for (const auto& image : card->RarityImages) image->SetActive(true);
        card->SetData(Constraint(Json::parse(c.items)));
        EXPECT_EQ(Active(card->HeroRarityRow), c.rarityRow);
        // With the row hidden its images are not compared, so the 0 in the last case is not a
        // tested value.
        if (c.rarityRow) {
            EXPECT_EQ(Shown(card->RarityImages), c.rarity);
        }
        EXPECT_EQ(Active(card->TroopRow), c.troopRow);
    }
}

// AutoSelectPos is an optional that acts as a request used up once. The group of team "4" is built
// first and must leave it alone; the group of team "0" takes it, raises the same two events as a
// tap on position 2, and empties it.
TEST_F(TeamGroupTest, APendingAutomaticSelectionSelectsItsItemOfTheCurrentTeamOnce) {
    MV::SetCurrentSelectTeam("0");
    MV::AutoSelectPos = 2;
    // Not the current team: the selection stays pending.
    TeamGroupView* other = Group("4", Mode::Default);
    EXPECT_EQ(MV::AutoSelectPos, std::optional<int32_t>(2));
    TeamGroupView* group = Group("0", Mode::Default);
    EXPECT_EQ(Take(), (std::vector<std::string>{"step 37", "HeroOrTroop 0 hero 2"}));
    EXPECT_EQ(MV::AutoSelectPos, std::nullopt);
    // Binding both groups again would raise the click a second time if the request were still
    // pending.
    group->ModelView().SetTeamId("0");
    other->ModelView().SetTeamId("4");
    h.Step();
    EXPECT_TRUE(Take().empty());
}

// Covers three ways a text can fail to count as a change: it is already shown, it equals the
// stored name, or the team's name is not editable in this mode.
TEST_F(TeamGroupTest, TheNameInputRaisesANameChangeOnlyForANewNameOfAnEditableTeam) {
    std::vector<std::string> changes;
    auto subscription =
        TeamGroupView::ChangeTeamName.Subscribe([&](bool changed, const std::string& name, const std::string& team) {
            // A call with changed set to false is recorded too, without the prefix, so it would
            // still break the expected list.
            changes.push_back((changed ? "changed " : "") + name + " " + team);
        });
    // The stored name is the language key "ui_team", which reads "Team" and gets the order 1
    // appended.
    TeamGroupView* group = Group("0", Mode::Default);
    TeamGroupView* named = Group("4", Mode::Default, std::string("Hunters"));
    // A default name reads as the order; a name edited earlier in the visit wins over the stored one.
    EXPECT_EQ(group->TeamNameInput->GetText(), "Team1");
    EXPECT_EQ(named->TeamNameInput->GetText(), "Hunters");
    EXPECT_EQ(named->TeamNumberText->text, "5");
    EXPECT_TRUE(changes.empty()) << "showing a name is no change";

    group->TeamNameInput->SetText("Team1");
    group->TeamNameInput->SetText("Vanguard");
    // "Raiders" differs from the "Hunters" on screen but equals the stored name of team "4", and
    // it raises nothing. The comparison is thus with the stored name, not with the edited one.
    named->TeamNameInput->SetText("Raiders");
    EXPECT_EQ(changes, (std::vector<std::string>{"changed Vanguard 0"}));

    MV::ArenaType = GdsEnumArenaType::Junior;
    TeamGroupView* defence = Group("0", Mode::ArenaDefenceTeam);
    ASSERT_NE(defence->ModelView().TeamData, nullptr);
    // SetText works from code even though the input is not interactable in this mode, so this
    // checks that the group itself ignores the new text. The count stays at the one change made
    // above.
    defence->TeamNameInput->SetText("Wall");
    EXPECT_EQ(changes.size(), 1u);
}

// The count shown is the smaller of the team's number and the player's holding: min(5, 3) = 3 for
// the bombs and 0 for the heal. An item with a count of 0 looks the same as a slot that was never
// filled, with neither icon nor frame.
TEST_F(TeamGroupTest, ItemSlotsShowAtMostWhatThePlayerHoldsAndTheirClicksNameTheTeam) {
    TeamGroupView* group = Group("0", Mode::Default);
    const auto& slots = group->ItemSlotList();
    ASSERT_EQ(slots.size(), 4u);
    // 5 bombs asked, 3 held; the heal is no longer held; slots 2 and 3 are empty.
    EXPECT_EQ(slots[0]->CountText->text, "3");
    EXPECT_TRUE(Active(slots[0]->CountFrame));
    EXPECT_TRUE(Active(slots[0]->ItemIcon));
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots[i]->CountText->text, "0");
        EXPECT_FALSE(Active(slots[i]->CountFrame));
        EXPECT_FALSE(Active(slots[i]->ItemIcon));
    }
    // Index 3 is the last slot. An index past the end, a negative one and an unknown list name
    // each give null, so a caller has to check the result.
    EXPECT_EQ(group->GetNodeByIndex(3, "itemList"), slots[3]->GetNode());
    EXPECT_EQ(group->GetNodeByIndex(4, "itemList"), nullptr);
    EXPECT_EQ(group->GetNodeByIndex(-1, "teamGroup"), nullptr);
    EXPECT_EQ(group->GetNodeByIndex(0, "other"), nullptr);

    Group("4", Mode::Default);
    std::vector<std::string> clicked;
    auto subscription =
        TeamGroupView::TeamGroupItemClickEvent.Subscribe([&](const std::string& team) { clicked.push_back(team); });
    // Invoked directly, so the click does not depend on where the slot lies on the screen. Slot 1
    // shows no item and still reports its click, and the group of team "4" adds no entry of its
    // own.
    slots[1]->Button->onClick.Invoke();
    EXPECT_EQ(clicked, (std::vector<std::string>{"0"}));
}

// The default team is set before the groups are built, so their first binding already places the
// mark.
TEST_F(TeamGroupTest, SettingTheDefaultTeamRaisesOnlyForAnotherTeamAndMovesTheMark) {
    MV::CurrentDefaultTeam = "0";
    TeamGroupView* first = Group("0", Mode::Default);
    TeamGroupView* second = Group("4", Mode::Default);
    EXPECT_TRUE(Active(first->DefaultTeamMark));
    EXPECT_FALSE(Active(second->DefaultTeamMark));
    std::vector<std::string> raised;
    auto subscription = TeamGroupView::TeamGroupDefaultButtonClickEvent.Subscribe(
        [&](const std::string& team) { raised.push_back(team); });
    // Team "0" is the default already, so this click must not raise the event.
    first->SetDefaultButtonClick();
    EXPECT_TRUE(raised.empty());
    // One click updates both groups: the mark leaves the first and appears on the second with no
    // step or new binding in between.
    second->SetDefaultButtonClick();
    EXPECT_EQ(raised, (std::vector<std::string>{"4"}));
    EXPECT_FALSE(Active(first->DefaultTeamMark));
    EXPECT_TRUE(Active(second->DefaultTeamMark));
}

// First binds a group with the record's initial indexes, which give the first entry of each list,
// then refreshes its parts with indexes outside them. An index out of range must be skipped
// without disturbing the lines whose index is valid.
TEST_F(TeamGroupTest, ChallengeBattleIndexesOutsideTheRecordLeaveTheirLinesEmpty) {
    auto battle = std::make_shared<ChallengeBattle>();
    battle->ChallengeBattleId = "cb";
    battle->ElementValue = 3;
    battle->RealmValue = 2;
    // The fixture's user is the object installed as UserDataInstance, so the group sees this
    // battle. The test keeps its own pointer to it and later changes the indexes in place.
    user->ChallengeBattle = battle;
    TeamGroupView* group = Group("0", Mode::ChallengeBattleTeam);
    EXPECT_TRUE(Active(group->SpecialRuleBlock));
    EXPECT_EQ(group->SpecialRuleText->text, "Attack up");
    EXPECT_EQ(group->SpecialElement->BuffedValue->text, "3x");
    EXPECT_EQ(group->SpecialRealm->BuffedValue->text, "2x");
    EXPECT_FALSE(Active(group->BattleItemRow));
    EXPECT_TRUE(group->ItemSlotList().empty()) << "no slots are made for a challenge battle";

    // The server's indexes past the lists: each line stays as it was, the rule text empty.
    group->SpecialElement->BuffedValue->text.clear();
    group->SpecialRealm->BuffedValue->text.clear();
    // Each list has one entry. The first case puts just the rule out of range and the second just
    // the element. The third combines a negative rule with realm 5, so it expects an empty rule
    // text, "3x" for the element and an untouched realm line.
    for (auto [rule, element, realm] : {std::tuple{1, 0, 0}, std::tuple{0, 1, 0}, std::tuple{-1, 0, 5}}) {
        battle->RuleIndex = rule;
        battle->ElementIndex = element;
        battle->RealmIndex = realm;
        // A static call that gets the parts as arguments, so the refresh runs without binding the
        // group again.
        TeamGroupView::RefreshChallengeBattleRelatedInfo(true, group->SpecialRuleBlock, group->SpecialRuleText,
                                                         group->SpecialElement, group->SpecialRealm);
        EXPECT_EQ(group->SpecialRuleText->text, rule == 0 ? "Attack up" : "");
        EXPECT_EQ(group->SpecialElement->BuffedValue->text, element == 0 ? "3x" : "");
        EXPECT_EQ(group->SpecialRealm->BuffedValue->text, realm == 0 ? "2x" : "");
        // The two lines are emptied after each case because an invalid index leaves their text
        // alone, and an old "3x" would look like a fresh one. The rule text needs no clearing, as
        // the refresh writes it in either case.
        group->SpecialElement->BuffedValue->text.clear();
        group->SpecialRealm->BuffedValue->text.clear();
    }
}

}  // namespace

}  // namespace team_group_test
