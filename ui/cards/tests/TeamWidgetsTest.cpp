// The team widgets built in code with every template part, on the engine harness: the team page over a table
// of the player's teams (pages, paged list, drags, marks, power and position), the hero card of a team slot
// in its hero and enemy forms and its taps, the middle card and the big card.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "foundation/game/CommonUtils.h"
#include "foundation/ui/PagedScrollRect.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/MonsterInfo.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Layout.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/cards/CommonHeroItemBigCardView.h"
#include "ui/cards/CommonTeamHeroCard.h"
#include "ui/cards/CommonTeamItem.h"
#include "ui/cards/CommonTeamItemBigCard.h"
#include "ui/cards/CommonTeamItemMiddleCard.h"
#include "ui/cards/CommonTeamPage.h"
#include "ui/cards/CommonTeamPageModelView.h"
#include "ui/cards/CommonTroopItemBigCardView.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/HeroTalentLevelView.h"
#include "ui/cards/TeamEditorState.h"
#include "ui/cards/UiCardTypes.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace team_widgets_test {

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

constexpr int kSlots = 5;       // hero cards per page
constexpr int kStarSlots = 6;   // star slots per row
constexpr int kAscensions = 3;  // ascension nodes per row
// The tests read the badge colour by element: their heroes are Purple, the second colour, so index
// 1 is expected. The five entries all differ, so a wrong index cannot pass.
const std::vector<engine::Color> kBadgeColours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};

// Makes a named child and puts one component on it. The node tree owns both, so the returned
// pointer is valid only while that child exists.
template <class C>
C* Part(engine::Node* parent, const std::string& name) {
    return parent->CreateChild(name)->AddComponent<C>();
}

// Names the children by prefix and index, so the position in the returned list is also the number
// in the name.
std::vector<engine::NodeRef> Nodes(engine::Node* parent, const std::string& prefix, int count) {
    std::vector<engine::NodeRef> nodes;
    for (int i = 0; i < count; ++i) nodes.emplace_back(parent->CreateChild(prefix + std::to_string(i)));
    return nodes;
}

// Looks at each node's own active flag, not at its parents. A row can thus be counted even while
// the content that holds it is hidden.
int ActiveCount(const std::vector<engine::NodeRef>& nodes) {
    int count = 0;
    for (const engine::NodeRef& node : nodes) count += node->ActiveSelf() ? 1 : 0;
    return count;
}

// Returns the indices of the active nodes rather than their number, so a test can see which page
// mark is lit.
std::vector<int> Shown(const std::vector<engine::NodeRef>& nodes) {
    std::vector<int> shown;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
    return shown;
}

// A hero card with every template part under `node`; the node's own button is the click button.
CommonTeamHeroCard* BuildCard(engine::Node* node) {
    auto* card = node->AddComponent<CommonTeamHeroCard>();
    card->ClickBtn = node->AddComponent<engine::Button>();
    card->EmptyContent = node->CreateChild("Empty");
    engine::Node* info = node->CreateChild("Info");
    card->InfoContent = info;
    card->LevelText = Part<engine::Text>(info, "Level");
    card->PortraitImg = Part<engine::Image>(info, "Portrait");
    card->BgImg = Part<engine::Image>(info, "Bg");
    card->BorderImg = Part<engine::Image>(info, "Border");
    // The badge background is referenced as a node, but its colour is read from an Image on that
    // node, so the component has to be added here.
    engine::Node* badge = info->CreateChild("GrowBadge");
    badge->AddComponent<engine::Image>();
    card->GrowStarBg = badge;
    card->GrowStarTimes = Part<engine::Text>(info, "GrowTimes");
    card->ShowGrowStarTimesColors = kBadgeColours;
    // Only the talent label is given; the badge's background reference stays unset in these cards.
    auto* talent = Part<::HeroTalentLevelView>(info, "Talent");
    talent->TalentLevelText = Part<engine::Text>(talent->GetNode(), "Text");
    card->HeroTalentLevelView = talent;
    card->StarsContent = info->CreateChild("Stars");
    card->SpStarsContent = info->CreateChild("SpStars");
    card->AscensionsContent = info->CreateChild("Ascensions");
    card->SpAscensionsContent = info->CreateChild("SpAscensions");
    // Builds the ordinary and the special star row together. Each slot is a node with its lit
    // image as a child, so hiding a slot leaves the image's own flag as it was.
    for (int i = 0; i < kStarSlots; ++i) {
        for (auto [content, row] : {std::pair{card->StarsContent.Get(), &card->Stars},
                                    std::pair{card->SpStarsContent.Get(), &card->SpStars}}) {
            engine::Node* slot = content->CreateChild("Slot" + std::to_string(i));
            row->push_back({slot, slot->CreateChild("Lit")});
        }
    }
    card->Ascensions = Nodes(card->AscensionsContent.Get(), "Step", kAscensions);
    // The maximum steps lie under the same content node as the reached ones, so both are shown or
    // hidden with it.
    card->MaxAscensions = Nodes(card->AscensionsContent.Get(), "MaxStep", kAscensions);
    card->SpAscensions = Nodes(card->SpAscensionsContent.Get(), "SpStep", kAscensions);
    card->EquipmentPanel = node->CreateChild("Equipment");
    card->EquipmentLock = card->EquipmentPanel->CreateChild("Lock");
    card->EquipmentUnlock = card->EquipmentPanel->CreateChild("Unlock");
    card->EquipmentPowerText = Part<engine::Text>(card->EquipmentUnlock.Get(), "Power");
    return card;
}

// Leaves the id and the wearer unset. Tests that need a wearer pass a HeroInfo when they turn the
// piece into EquipmentData.
EquipmentInfo Piece(const std::string& baseId) {
    EquipmentInfo info;
    info.BaseId = baseId;
    info.Level = 1;
    return info;
}

struct StarRow {
    int slots, lit;
};

// Counts slots and lit images separately by their own flags. The two can disagree on purpose:
// after a monster replaces a hero, the result is 0 slots and 4 lit.
StarRow Count(const std::vector<Common::Stars>& row) {
    StarRow counted{0, 0};
    for (const Common::Stars& slot : row) {
        counted.slots += slot.Star->ActiveSelf() ? 1 : 0;
        counted.lit += slot.StarImage->ActiveSelf() ? 1 : 0;
    }
    return counted;
}

// The hero is always level 7, and its id is the base id with id_ in front, so h4 gives id_h4 and a
// test can tell the two fields apart. The default health of -1 is not the same as 0: a card greys
// at 0 and not at -1.
std::shared_ptr<HeroInfo> Info(const std::string& baseId, int32_t growStar, int32_t leftHp = -1) {
    auto info = std::make_shared<HeroInfo>(baseId, 1, 7, 2, growStar, std::nullopt, leftHp, "");
    info->Id = "id_" + baseId;
    return info;
}

// Callers pass either a hero or a monster and null for the other. The hero is shared, not copied,
// so a test that keeps its pointer sees changes made through the enemy.
std::shared_ptr<EnemyInfo> Enemy(std::shared_ptr<HeroInfo> hero, std::shared_ptr<MonsterInfo> monster, int32_t leftHp,
                                 int32_t maxHp) {
    auto enemy = std::make_shared<EnemyInfo>(0, 0, "", std::move(monster), std::move(hero), nullptr);
    enemy->LeftHp = leftHp;
    enemy->MaxHp = maxHp;
    return enemy;
}

// Signs in players, builds widgets with their parts wired, and offers lookups for reading the
// result. The harness is declared before the UI fixture because that fixture is built on it, and
// members are destroyed in reverse order.
struct TeamWidgetsTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    engine::Scene* scene = h.Engine().CreateScene("Teams");
    PlayerDesignData data;
    std::shared_ptr<UserData> user;

    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        RegisterUiWidgetTypes();
        RegisterUiCardTypes();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The grey material has to exist as content, because the cards without health left are
        // checked for a material on the portrait and the frame.
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        // Both screens that a card can open get a template, so a tap can open them and a test can
        // also check that the other one stayed closed.
        ui.AddScreenTemplate("EditTeamPage");
        ui.AddScreenTemplate("HeroDetailPage");

        auto* config = scene->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>();
        // These prefixes are joined with the element's name, so a Purple hero uses
        // HeroAvatarBg/Purple and ArenaFrame/Purple. The loop below puts a sprite at each such
        // address.
        config->HeroCardAvatarBgPath = "HeroAvatarBg/";
        config->ArenaHeroCardFramePath = "ArenaFrame/";
        for (const char* element : {"Yellow", "Purple", "Red", "Blue", "Green"})
            for (const char* prefix : {"HeroAvatarBg/", "ArenaFrame/"})
                h.Content().Put(std::string(prefix) + element, "sprite");
        for (const char* avatar : {"Avatars/hero", "Avatars/monster"}) h.Content().Put(avatar, "sprite");

        data.AddHeroBasics();
        data.AddEquipmentBasics();
        // The equipment system opens at player level 10.
        data.Add("EquipmentSetting", Json::parse(R"({"id": "0", "name": "equipment",
            "power": "Level * 10 + Evolve + Star * 100",
            "hero_power_calculation": "SumEquipmentPower + SumSuitStar",
            "max_level": "Star", "disintegration_yield": "SumCost / 2 + Star", "success_rate": "10000",
            "refresh_equipment_effect_cost": {}, "equipment_take_off_consume": {},
            "lv_up_cost": "Level", "lv_up_cost_item": "stone", "lv_up_rate_display": [],
            "rare_equipment": 4, "success_gold_cost": "Cost",
            "unlock_cost": [["b", ["p-level", 10, -1]]]})"));
        // The ceiling for four stars is 50, which is why a four-star hero grown to 41 shows five
        // slots with four lit.
        data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {},
            "ascent_ceiling": {"3": "31", "4": "50", "5": "60"}, "ascent_rules": {},
            "ascent_attr_3": {"0": {"31": [1, 1, 1]}}, "ascent_attr_4": {"0": {"41": [1, 1, 1]}},
            "ascent_attr_5": {"0": {"53": [1, 1, 1]}}, "unlock_cost": [], "block_star_rules": [],
            "grow_star_mark": []})"));
        // The last argument is the hero type: 0 is an ordinary hero, 1 an experience hero and 2 a
        // skill jade. The stars and the growth step of the card depend on it. sp4 is ordinary too,
        // but its extra flag makes it use the special rows.
        Hero("h4", 4, "0");
        Hero("xp4", 4, "1");
        Hero("jade4", 4, "2");
        Hero("h2", 2, "0");
        Hero("sp4", 4, "0", [](Json& row) { row["is_after_sp"] = 1; });
        data.Add("HeroAttributes", Json{{"id", "attr_monster"},
                                        {"name", "attr_monster"},
                                        {"attr_formulas", Json::array({Json::array({"1", "1", "1"})})}});
        // The monster is Green while the heroes are Purple, so a frame left over from a hero is
        // noticed.
        Json monster = testsupport::MonsterRow("ogre", ElementEnum::Green, 1);
        monster["avatar"] = "Avatars/monster";
        data.Add("Monster", monster);
        data.Add("Troop", PlayerDesignData::TroopRow("t3", 3, 2));
        // Has to stay last: all rows are added before the tables are loaded.
        data.Load();
    }
    // The signed-in user, the clock, the selected team and the shared page template outlive a test
    // in statics. Without these resets the next test would start with this one's player and
    // selection.
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        UserDataUpdateManager::Time = 0;
        CommonTeamPageModelView::ResetStaticFields();
        CommonTeamItem::ResetStaticFields();
        TeamEditorState::ResetStaticFields();
        SpecialScrollRect::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
    }

    // The edit runs after the common fields are set and just before the row is added, so it can
    // override any of them. Without an argument a lambda that does nothing is used, held as a
    // plain function pointer.
    template <class Edit = void (*)(Json&)>
    void Hero(
        const std::string& id, int32_t star, const std::string& heroType, Edit edit = [](Json&) {}) {
        Json row = PlayerDesignData::HeroRow(id, star, heroType, 2);  // Purple: the second colour
        row["avatar"] = "Avatars/hero";
        edit(row);
        data.Add("Hero", row);
    }

    // The player: level 12 (equipment open), heroes a to d, pieces worn by a and b, and the given teams.
    void SignIn(const std::string& teams, int32_t level = 12) {
        // The teams text is put into the user's JSON as it is, so it has to be a complete object;
        // {} gives a player without teams. The four heroes have levels 5 to 8, which lets a test
        // recognise a hero by the level on its card.
        user = UserData::GetUserDataFromJson(R"({"level": )" + std::to_string(level) + R"(, "heroes": {
            "a": {"id": "a", "base_id": "h4", "level": 5, "ascension_level": 1, "skill_level": 1, "grow_star": 41},
            "b": {"id": "b", "base_id": "h2", "level": 6, "ascension_level": 1, "skill_level": 1, "grow_star": 20},
            "c": {"id": "c", "base_id": "h4", "level": 7, "ascension_level": 1, "skill_level": 1, "grow_star": 40},
            "d": {"id": "d", "base_id": "sp4", "level": 8, "ascension_level": 1, "skill_level": 1, "grow_star": 40}},
          "equipments": {
            "e1": {"id": "e1", "base_id": "w5", "level": 2, "hero_id": "a"},
            "e2": {"id": "e2", "base_id": "h5a", "level": 4, "hero_id": "b"}},
          "teams": )" + teams + "}");
        // The pieces are set up before the hero powers are refreshed, and the user is made the
        // current one only when both are done.
        user->InitEquipments();
        for (const auto& hero : user->GetAllHeroes()) hero->RefreshPower();
        UserDataUpdateManager::UserDataInstance = user;
    }

    // A page template with five hero cards, on an inactive root so that it never runs itself.
    CommonTeamItem* ItemPrototype() {
        engine::Node* shelf = scene->CreateRoot("Prototypes");
        shelf->SetActive(false);
        engine::Node* node = shelf->CreateChild("Item");
        auto* item = node->AddComponent<CommonTeamItem>();
        for (int i = 0; i < kSlots; ++i)
            item->HeroCardList.emplace_back(BuildCard(node->CreateChild("Card" + std::to_string(i))));
        return item;
    }

    // A team page with three marks; with a paged list of cells 300 wide when asked.
    CommonTeamPage* Page(bool pagedList, CommonTeamItem* prototype) {
        engine::Node* root = scene->CreateRoot("TeamPage");
        // The root stays inactive while the parts are wired, so the page is enabled only at the
        // end, with its fields in place.
        root->SetActive(false);
        auto* page = root->AddComponent<CommonTeamPage>();
        engine::Node* content = nullptr;
        // With a paged list the content lies inside a scroll view and gets a horizontal grid. One
        // page then takes 300 + 20 = 320 units. Without it the content is a plain node and
        // ScrollRect stays null.
        if (pagedList) {
            engine::Node* list = root->CreateChild("Scroll");
            auto* scroll = list->AddComponent<SpecialScrollRect>();
            scroll->vertical = false;
            scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
            scroll->inertia = false;
            content = list->CreateChild("Content");
            auto* grid = content->AddComponent<engine::GridLayoutGroup>();
            grid->cellSize = {300, 400};
            grid->spacing = {20, 0};
            scroll->content = content;
            page->ScrollRect = scroll;
        } else {
            content = root->CreateChild("Content");
        }
        page->ScrollRectContent = content;
        page->TeamPowerText = Part<engine::Text>(root, "Power");
        page->TeamIndex = Part<engine::Text>(root, "Index");
        page->TeamMark = Nodes(root->CreateChild("Marks"), "Mark", 3);
        page->CommonTeamItemTemplate = prototype;
        root->SetActive(true);
        return page;
    }

    // The pages under the content in display order.
    static std::vector<CommonTeamItem*> Pages(CommonTeamPage* page) {
        std::vector<CommonTeamItem*> pages;
        for (engine::Node* child : page->ScrollRectContent->Children())
            if (child->ActiveSelf())
                if (auto* item = child->GetComponent<CommonTeamItem>()) pages.push_back(item);
        return pages;
    }
    static CommonTeamHeroCard* CardOf(CommonTeamItem* item, int slot) { return item->HeroCardList[slot].Get(); }

    // The expected text is computed from the same user data instead of being written as a number,
    // so it follows changes to the heroes or to the power formula.
    std::string PowerOf(const Dict<TeamData>& teams, const std::string& id) {
        return std::to_string(user->GetTeamPower(teams, id));
    }

    // Gives the parameter with which a screen was last opened, or null when the screen is not
    // found. Tests assert the result before they read its fields.
    template <class P>
    std::shared_ptr<P> Param(const std::string& screen) {
        testsupport::TestScreen* view = ui.Screen(screen);
        return view ? UiViewParam::ParamAs<P>(view->LastParam) : nullptr;
    }

    // A lone hero card on an active root.
    CommonTeamHeroCard* LoneCard() {
        // The card's own node is the root Lone, so a tap can be aimed at that name. It is
        // activated only after its parts are set.
        engine::Node* root = scene->CreateRoot("Lone");
        root->SetActive(false);
        CommonTeamHeroCard* card = BuildCard(root);
        root->SetActive(true);
        return card;
    }
};

// The teams have one, two and three heroes and different leaders, so both the number of filled
// slots and the first card tell which team a page shows.
const char* kThreeTeams = R"({"0": {"id": "0", "heroes": {"0": "a"}}, "1": {"id": "1", "heroes": {"0": "b", "1": "c"}},
    "2": {"id": "2", "heroes": {"0": "c", "1": "a", "2": "d"}}})";

TEST_F(TeamWidgetsTest, PagesFollowTheIntegerOrderOfTheTeamIdsAndOddIdsAreLeftOut) {
    // The ids are written out of order on purpose. As integers they sort 1, 2, 10, while as text
    // 10 would come before 2. x1 is not an integer, so it is left out and reported in the log.
    SignIn(R"({"10": {"id": "10", "heroes": {"0": "a"}}, "2": {"id": "2", "heroes": {"0": "b"}},
               "x1": {"id": "x1", "heroes": {"0": "a"}}, "1": {"id": "1", "heroes": {"0": "c"}}})");
    testsupport::LogCapture log;
    CommonTeamPage* page = Page(false, ItemPrototype());
    page->SetData(GdsEnumTeamType::WorldTeam, *user->Teams, "2", nullptr, GdsEnumArenaType::None);
    h.Step();
    EXPECT_EQ(page->KeyList, (std::vector<std::string>{"1", "2", "10"}));
    std::vector<std::string> levels;
    for (CommonTeamItem* item : Pages(page)) levels.push_back(CardOf(item, 0)->LevelText->text);
    EXPECT_EQ(levels, (std::vector<std::string>{"7", "6", "5"})) << "heroes c, b and a lead teams 1, 2 and 10";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"x1\" is not a decimal integer"));
    // Without a paged list the page reads the selection as it was given.
    EXPECT_EQ(page->TeamIndex->text, "2/3");
    EXPECT_EQ(page->TeamPowerText->text, PowerOf(*user->Teams, "2"));
    EXPECT_EQ(CommonTeamPageModelView::TeamPageModeEnum, EditTeamPageModeEnum::WorldTeam);
}

TEST_F(TeamWidgetsTest, SetDataJumpsThePagedListToTheSelectedTeamAndADragSelectsTheNext) {
    SignIn(kThreeTeams);
    std::vector<std::string> reported;
    std::vector<std::optional<std::string>> editorHeard;
    // Listens at the editor's side as well, because a move has to reach both the page's callback
    // and the editor's selected team.
    TeamEditorState::SelectedTeamChangedEvent.Add(
        [&](const std::optional<std::string>& id) { editorHeard.push_back(id); });
    CommonTeamPage* page = Page(true, ItemPrototype());
    h.Step();
    // Asks for team 1, which is also index 1 of the list. The jump made by SetData is itself
    // reported, once, to the callback.
    page->SetData(
        GdsEnumTeamType::TowerTeam, *user->Teams, "1", [&](const std::string& id) { reported.push_back(id); },
        GdsEnumArenaType::None);
    h.Step();
    SpecialScrollRect* scroll = page->ScrollRect.Get();
    EXPECT_EQ(scroll->CurrentIndex(), 1);
    EXPECT_EQ(scroll->ChildCount, 3);
    EXPECT_EQ(Pages(page).size(), 3u);
    EXPECT_EQ(reported, (std::vector<std::string>{"1"}));
    EXPECT_EQ(Shown(page->TeamMark), (std::vector<int>{1}));
    EXPECT_EQ(page->TeamIndex->text, "2/3");
    EXPECT_EQ(page->TeamPowerText->text, PowerOf(*user->Teams, "1"));
    EXPECT_EQ(CommonTeamPageModelView::TeamPageModeEnum, EditTeamPageModeEnum::TrainingTowerTeam);

    // Drags 150 units to the left, half the width of a cell, and this is enough to settle on the
    // next page. The reports gain one entry, so the drag did not repeat the earlier one.
    h.Drag(scroll->GetNode()->Path(), {600, 500}, {450, 500});
    h.Step();
    EXPECT_EQ(reported, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(TeamEditorState::CurrentSelectTeam(), "2");
    EXPECT_EQ(editorHeard, (std::vector<std::optional<std::string>>{"1", "2"}));
    EXPECT_EQ(Shown(page->TeamMark), (std::vector<int>{2}));
    EXPECT_EQ(page->TeamIndex->text, "3/3");
    EXPECT_EQ(page->TeamPowerText->text, PowerOf(*user->Teams, "2"));

    // Another paged list's moves are not this page's.
    engine::Node* other = scene->CreateRoot("OtherList");
    auto* otherScroll = other->AddComponent<SpecialScrollRect>();
    otherScroll->content = other->CreateChild("Content");
    otherScroll->ChildCount = 3;
    // The move event is static and shared by all paged lists, so the page hears this move too and
    // has to compare the sender with its own list before it reacts.
    otherScroll->MoveToIndex(0, 0, true, 0);
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(CommonTeamPageModelView::SelectTeamId, "2");

    // Once deactivated the page hears no move and has dropped its callback.
    page->GetNode()->SetActive(false);
    scroll->MoveToIndex(0, 0, true, 0);
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(CommonTeamPageModelView::SelectTeamId, "2");
}

TEST_F(TeamWidgetsTest, ASelectionMissingFromTheTableMovesNothingAndShowsNoPower) {
    SignIn(kThreeTeams);
    std::vector<std::string> reported;
    CommonTeamPage* page = Page(true, ItemPrototype());
    h.Step();
    // Team 7 is not among the three. No page is chosen, so the callback stays silent, the power is
    // empty and the position reads 0 of 3.
    page->SetData(
        GdsEnumTeamType::WorldTeam, *user->Teams, "7", [&](const std::string& id) { reported.push_back(id); },
        GdsEnumArenaType::None);
    h.Step();
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(page->TeamPowerText->text, "");
    EXPECT_EQ(page->TeamIndex->text, "0/3");

    // The tournament's copy holds one team under "3": a move to its page names team "0", which the copy
    // lacks, so the page shows no power instead of failing.
    Dict<TeamData> copy;
    // The key in the copy is 3 although the record in it is team 2. The table is read by its keys,
    // not by the ids inside the records.
    copy.insert_or_assign("3", user->Teams->at("2"));
    page->SetData(GdsEnumTeamType::ArenaTeam, copy, "3", nullptr, GdsEnumArenaType::Tournament);
    h.Step();
    EXPECT_EQ(page->ScrollRect->ChildCount, 1);
    EXPECT_EQ(page->TeamPowerText->text, "");
    // One page exists, but the selected id is not in the list, so the position is 0 while the
    // total is 1.
    EXPECT_EQ(page->TeamIndex->text, "0/1");
    EXPECT_EQ(Pages(page).size(), 1u);
}

TEST_F(TeamWidgetsTest, APageStillEnabledWhenItsEngineShutsDownLeavesNoScrollHandler) {
    // The event is static, so the count is taken first and compared with later; the test does not
    // depend on it being zero.
    const size_t before = SpecialScrollRect::MoveToNextIndexEvent.Count();
    {
        // This second harness ends with the block while its page is still enabled, which is the
        // situation under test.
        testsupport::EngineHarness other;
        engine::Node* root = other.Engine().CreateScene("Other")->CreateRoot("TeamPage");
        root->AddComponent<CommonTeamPage>();
        other.Step();
        EXPECT_EQ(SpecialScrollRect::MoveToNextIndexEvent.Count(), before + 1) << "enabled: listening";
    }
    // The shutdown runs no disable handlers; the page's own end drops its handler, so a later scroll reaches
    // no freed page.
    EXPECT_EQ(SpecialScrollRect::MoveToNextIndexEvent.Count(), before);
    SpecialScrollRect::MoveToNextIndexEvent.Invoke(nullptr, 0, true);
}

TEST_F(TeamWidgetsTest, ARefreshReturnsThePagesToThePoolAndTakesThemAgain) {
    SignIn(kThreeTeams);
    CommonTeamPage* page = Page(false, ItemPrototype());
    page->SetData(GdsEnumTeamType::WorldTeam, *user->Teams, "0", nullptr, GdsEnumArenaType::None);
    h.Step();
    const std::vector<CommonTeamItem*> first = Pages(page);
    ASSERT_EQ(first.size(), 3u);
    // A smaller table makes the page give back three items and need only two.
    Dict<TeamData> two;
    two.insert_or_assign("0", user->Teams->at("0"));
    two.insert_or_assign("1", user->Teams->at("1"));
    page->SetData(GdsEnumTeamType::WorldTeam, two, "0", nullptr, GdsEnumArenaType::None);
    h.Step();
    const std::vector<CommonTeamItem*> second = Pages(page);
    ASSERT_EQ(second.size(), 2u);
    // Compares addresses: each item now shown must be one of the first three, which proves that it
    // was reused and not created again.
    for (CommonTeamItem* item : second)
        EXPECT_NE(std::find(first.begin(), first.end(), item), first.end()) << "a page made anew";

    // Clearing also empties the static selection, not only the data held by this page.
    page->ClearData();
    EXPECT_EQ(CommonTeamPageModelView::SelectTeamId, std::nullopt);
    EXPECT_FALSE(page->ModelView().DataReady());
}

TEST_F(TeamWidgetsTest, WithoutATemplateInTheScreenThePagesComeFromTheSharedTemplateOnceLoaded) {
    SignIn(kThreeTeams);
    Json cards = Json::array();
    Json children = Json::array();
    for (int i = 0; i < kSlots; ++i) {
        const std::string name = "Card" + std::to_string(i);
        // The shared template is built as JSON with just the two contents of each card. The refs
        // are paths from the template's root, such as Card0/Empty, so they have to carry the
        // card's name.
        children.push_back({{"name", name},
                            {"children", Json::array({{{"name", "Empty"}}, {{"name", "Info"}}})},
                            {"components", Json::array({{{"type", "CommonTeamHeroCard"},
                                                         {"fields",
                                                          {{"EmptyContent", {{"ref", name + "/Empty"}}},
                                                           {"InfoContent", {{"ref", name + "/Info"}}}}}}})}});
        // The item's card list refers to components, so each entry adds the component type after
        // the node's name.
        cards.push_back({{"ref", name + "#CommonTeamHeroCard"}});
    }
    Json root = {{"name", "SharedItem"},
                 {"children", children},
                 {"components", Json::array({{{"type", "CommonTeamItem"}, {"fields", {{"HeroCardList", cards}}}}})}};
    h.Content().Put(CommonTeamItem::Path, Json{{"format", "template/1"}, {"root", root}}.dump());
    // Holds the template back for three frames, so that the page can be seen before its items
    // exist.
    h.SetLatency(CommonTeamItem::Path, 3);

    CommonTeamPage* page = Page(false, nullptr);
    page->SetData(GdsEnumTeamType::WorldTeam, *user->Teams, "0", nullptr, GdsEnumArenaType::None);
    h.Step();
    EXPECT_TRUE(Pages(page).empty()) << "the template is still loading";
    // The position depends on the team ids alone, so it is already right while no page has been
    // built.
    EXPECT_EQ(page->TeamIndex->text, "1/3");
    // Four frames exceed the latency of three, so the waiting page has received the template and
    // built its items.
    h.StepFrames(4);
    const std::vector<CommonTeamItem*> pages = Pages(page);
    ASSERT_EQ(pages.size(), 3u);
    std::vector<bool> filled;
    // The third page is team 2 with heroes in slots 0 to 2, so the first three cards are filled
    // and the last two are empty.
    for (int slot = 0; slot < kSlots; ++slot) filled.push_back(CardOf(pages[2], slot)->InfoContent->ActiveSelf());
    EXPECT_EQ(filled, (std::vector<bool>{true, true, true, false, false}));

    // Cached from then on: handed over at once.
    const engine::Template* handed = nullptr;
    // No frame is stepped between the request and the check. The callback therefore has to run
    // inside the call, which is also why it may write to a local variable.
    CommonTeamItem::CommonTeamItemAsync([&](const engine::Template* t) { handed = t; });
    EXPECT_NE(handed, nullptr);
}

TEST_F(TeamWidgetsTest, EmptySlotsShowEmptyCardsAndOnlyThePlayersOwnStayTappable) {
    // Leaves a gap on purpose: the heroes are in slots 0 and 3, so cards must follow the slot
    // numbers and not be filled from the left.
    SignIn(R"({"0": {"id": "0", "heroes": {"0": "a", "3": "b"}}})");
    CommonTeamPage* page = Page(false, ItemPrototype());
    page->SetData(GdsEnumTeamType::QuestTeam, *user->Teams, "0", nullptr, GdsEnumArenaType::None);
    h.Step();
    CommonTeamItem* item = Pages(page).at(0);
    std::vector<bool> empty, tappable;
    for (int slot = 0; slot < kSlots; ++slot) {
        empty.push_back(CardOf(item, slot)->EmptyContent->ActiveSelf());
        tappable.push_back(CardOf(item, slot)->ClickBtn->interactable);
        // The info and equipment parts must both be the opposite of the empty part, so a card
        // never shows two states at once.
        EXPECT_EQ(CardOf(item, slot)->InfoContent->ActiveSelf(), !empty.back());
        EXPECT_EQ(CardOf(item, slot)->EquipmentPanel->ActiveSelf(), !empty.back());
    }
    EXPECT_EQ(empty, (std::vector<bool>{false, true, true, false, true}));
    EXPECT_EQ(tappable, (std::vector<bool>{true, true, true, true, true}));

    // The player's own empty card opens the editor on the page's team and mode.
    h.Tap(CardOf(item, 1)->GetNode()->Path());
    h.StepFrames(2);
    auto param = Param<EditTeamPageParam>("EditTeamPage");
    ASSERT_TRUE(param);
    EXPECT_EQ(param->Mode, EditTeamPageModeEnum::QuestTeam);
    EXPECT_EQ(param->TeamId, "0");
    EXPECT_EQ(param->ArenaType, GdsEnumArenaType::None);
    // The tap was on slot 1 and SelectPos is still 0, so this parameter does not carry the tapped
    // slot.
    EXPECT_EQ(param->SelectPos, 0);
    EXPECT_EQ(param->StageId, std::nullopt);
    EXPECT_FALSE(param->ShowChangeFormation);
    // The editor has to be closed here, or the later check that no tap opened it would find this
    // one.
    ui.Manager().CloseUi("EditTeamPage");
    h.StepFrames(2);

    // Another player's team: the same slots, but an empty card does not answer.
    item->SetData({Info("h4", 40), nullptr, nullptr, Info("h2", 20), nullptr}, {}, false, true);
    for (int slot : {1, 2, 4}) EXPECT_FALSE(CardOf(item, slot)->ClickBtn->interactable) << slot;
    EXPECT_TRUE(CardOf(item, 0)->ClickBtn->interactable);
    h.Tap(CardOf(item, 1)->GetNode()->Path());
    h.StepFrames(2);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("EditTeamPage"));
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("HeroDetailPage"));
}

TEST_F(TeamWidgetsTest, TheHeroCardShowsStarsGrowthStepAscensionAndEquipmentByKindOfHero) {
    SignIn("{}");
    struct Case {
        const char* what;
        std::shared_ptr<HeroInfo> info;
        bool locked;
        StarRow stars;
        bool badge;
        std::string times;
        bool spRows;
    };
    // The growth value is read as tens and units: 41 is four stars and step +1, 23 is two stars
    // and step +3, and 40 has no step, so its badge is hidden. An ordinary four-star hero has a
    // fifth, unlit slot because its ceiling is 50.
    const Case cases[] = {
        {"4-star ordinary hero grown to 41, ceiling 50", Info("h4", 41), false, {5, 4}, true, "+1", false},
        {"the same of experience type: plain stars, step still shown",
         Info("xp4", 41),
         false,
         {4, 4},
         true,
         "+1",
         false},
        {"a skill jade shows no step", Info("jade4", 41), false, {4, 4}, false, "", false},
        {"below three stars the stars are the record's", Info("h2", 23), false, {2, 2}, true, "+3", false},
        {"a special hero with equipment locked", Info("sp4", 40), true, {5, 4}, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommonTeamHeroCard* card = LoneCard();
        const std::vector<std::shared_ptr<EquipmentData>> pieces = {
            std::make_shared<EquipmentData>(Piece("w5"), *c.info)};
        card->SetData(c.info, pieces, c.locked, false);
        h.StepFrames(3);
        EXPECT_EQ(Count(card->Stars).slots, c.stars.slots);
        EXPECT_EQ(Count(card->Stars).lit, c.stars.lit);
        // Both star rows are filled alike for every hero; which of them is seen depends on the
        // content nodes checked further down.
        EXPECT_EQ(Count(card->SpStars).slots, c.stars.slots);
        EXPECT_EQ(Count(card->SpStars).lit, c.stars.lit);
        EXPECT_EQ(card->GrowStarBg->ActiveSelf(), c.badge);
        EXPECT_EQ(card->GrowStarTimes->GetNode()->ActiveSelf(), c.badge);
        EXPECT_EQ(card->GrowStarTimes->text, c.times);
        if (c.badge) {
            // All heroes here are Purple, so the badge has the second colour whether the step is
            // +1 or +3. The colour does not follow the step.
            EXPECT_EQ(card->GrowStarBg->GetComponent<engine::Image>()->color, kBadgeColours[1]);
        }
        EXPECT_EQ(card->StarsContent->ActiveSelf(), !c.spRows);
        EXPECT_EQ(card->AscensionsContent->ActiveSelf(), !c.spRows);
        EXPECT_EQ(card->SpStarsContent->ActiveSelf(), c.spRows);
        EXPECT_EQ(card->SpAscensionsContent->ActiveSelf(), c.spRows);
        EXPECT_EQ(card->EquipmentLock->ActiveSelf(), c.locked);
        EXPECT_EQ(card->EquipmentUnlock->ActiveSelf(), !c.locked);
        // A locked card leaves the power text empty rather than showing a zero.
        EXPECT_EQ(card->EquipmentPowerText->text.empty(), c.locked);
        EXPECT_EQ(ActiveCount(card->Ascensions), 1);
        EXPECT_EQ(ActiveCount(card->SpAscensions), 1);
        EXPECT_EQ(ActiveCount(card->MaxAscensions), 2);
        EXPECT_EQ(card->LevelText->text, "7");
        EXPECT_EQ(card->PortraitImg->sprite.address, "Avatars/hero");
        EXPECT_EQ(card->BgImg->sprite.address, "HeroAvatarBg/Purple");
        EXPECT_EQ(card->BorderImg->sprite.address, "ArenaFrame/Purple");
        // Each case builds a new root with the same name, so the old card is removed before the
        // next one is made.
        h.Engine().Destroy(card->GetNode());
        h.Step();
    }
}

TEST_F(TeamWidgetsTest, NoHealthLeftGreysPortraitAndFrame) {
    SignIn("{}");
    struct Case {
        int32_t leftHp;
        bool grey;
    };
    // Only exactly 0 greys the card. -1, the default of a record without battle health, and a
    // positive value such as 25 leave it in colour. The background is not greyed in any case.
    for (const Case c : {Case{0, true}, Case{-1, false}, Case{25, false}}) {
        CommonTeamHeroCard* card = LoneCard();
        card->SetData(Info("h4", 40, c.leftHp), {}, false, true);
        h.StepFrames(3);
        EXPECT_EQ(card->PortraitImg->material != nullptr, c.grey) << c.leftHp;
        EXPECT_EQ(card->BorderImg->material != nullptr, c.grey) << c.leftHp;
        EXPECT_EQ(card->BgImg->material, nullptr) << c.leftHp;
        h.Engine().Destroy(card->GetNode());
        h.Step();
    }
}

TEST_F(TeamWidgetsTest, TheCardsOwnEquipmentPowerCountsOnlyThePiecesItsHeroWears) {
    SignIn(R"({"0": {"id": "0", "heroes": {"0": "a", "1": "b"}}})");
    CommonTeamPage* page = Page(false, ItemPrototype());
    page->SetData(GdsEnumTeamType::WorldTeam, *user->Teams, "0", nullptr, GdsEnumArenaType::None);
    h.Step();
    CommonTeamItem* item = Pages(page).at(0);
    // Computes the expected power from the one piece that the hero wears: e1 for a and e2 for b.
    // If the card also counted the other hero's piece, the texts would differ from this.
    auto powerOf = [&](const char* id) {
        return CommonUtils::GetEquipmentPower(
            std::string(id), {user->GetEquipment(id == std::string("a") ? "e1" : "e2")->ToPowerEquipment()});
    };
    EXPECT_EQ(CardOf(item, 0)->EquipmentPowerText->text, std::to_string(powerOf("a")));
    EXPECT_EQ(CardOf(item, 1)->EquipmentPowerText->text, std::to_string(powerOf("b")));
    // Guards the test itself: with equal powers, swapped cards would go unnoticed.
    EXPECT_NE(powerOf("a"), powerOf("b"));

    // Below the opening level the equipment is locked on every card.
    SignIn(R"({"0": {"id": "0", "heroes": {"0": "a"}}})", 3);
    item->MyselfSetData("0", *user->Teams);
    EXPECT_TRUE(CardOf(item, 0)->EquipmentLock->ActiveSelf());
    EXPECT_FALSE(CardOf(item, 0)->EquipmentUnlock->ActiveSelf());
}

TEST_F(TeamWidgetsTest, AMonsterEnemyShowsNoAscensionNoStepAndNoEmptyStarsAndIgnoresTaps) {
    SignIn("{}");
    CommonTeamHeroCard* card = LoneCard();
    // A hero first, so the monster's changes show against a filled card.
    card->SetData(Info("h4", 41), {}, false, true);
    h.StepFrames(3);
    auto monster = std::make_shared<MonsterInfo>("ogre", 9, 1, std::nullopt, "");
    // No health is left out of 50, so the portrait greys too. The three frames after the call let
    // the monster's sprites replace the hero's.
    card->SetData(Enemy(nullptr, monster, 0, 50), {}, false);
    h.StepFrames(3);
    EXPECT_TRUE(card->InfoContent->ActiveSelf());
    // The button stays active for a monster, so the tap does reach the card and it is the card
    // that opens nothing.
    EXPECT_TRUE(card->ClickBtn->interactable);
    EXPECT_EQ(ActiveCount(card->Ascensions), 0);
    EXPECT_EQ(ActiveCount(card->MaxAscensions), 0);
    EXPECT_EQ(ActiveCount(card->SpAscensions), 1) << "the special row is left as it was";
    EXPECT_FALSE(card->GrowStarBg->ActiveSelf());
    EXPECT_FALSE(card->GrowStarTimes->GetNode()->ActiveSelf());
    // No slot is active, so the lit images counted next cannot be seen, although their own flags
    // are still set.
    EXPECT_EQ(Count(card->Stars).slots, 0);
    EXPECT_EQ(Count(card->Stars).lit, 4) << "the filled stars are left as they were";
    EXPECT_EQ(card->LevelText->text, "9");
    EXPECT_EQ(card->PortraitImg->sprite.address, "Avatars/monster");
    EXPECT_EQ(card->BorderImg->sprite.address, "ArenaFrame/Green");
    EXPECT_NE(card->PortraitImg->material, nullptr) << "no health left";
    h.Tap(card->GetNode()->Path());
    h.StepFrames(2);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("HeroDetailPage"));
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("EditTeamPage"));

    // The null is given a type so that the overload for enemies is chosen. Without an enemy the
    // card goes to its empty form and stops answering taps.
    card->SetData(std::shared_ptr<EnemyInfo>(), {}, false);
    EXPECT_TRUE(card->EmptyContent->ActiveSelf());
    EXPECT_FALSE(card->ClickBtn->interactable);
}

TEST_F(TeamWidgetsTest, AnotherPlayersHeroOpensItsDetailPageInObserveModeAndASkillJadeNothing) {
    SignIn("{}");
    CommonTeamHeroCard* card = LoneCard();
    auto hero = Info("h4", 41);
    card->SetData(Enemy(hero, nullptr, 30, 60), {}, false);
    // The enemy's health has been written into the hero's own record, which held -1 before. The
    // test can see it because the enemy shares this very object.
    EXPECT_EQ(hero->LeftHp, 30);
    EXPECT_EQ(hero->MaxHp, 60);
    h.Tap("Lone");
    h.StepFrames(2);
    auto param = Param<HeroDetailPageViewIps>("HeroDetailPage");
    ASSERT_TRUE(param);
    EXPECT_EQ(param->ShowType, HeroDetailShowType::ObserveMode);
    ASSERT_TRUE(param->ObserveHeroData);
    // The detail page gets a full hero made from the record, so id and base id must both arrive
    // and not be mixed up.
    EXPECT_EQ(param->ObserveHeroData->Id, "id_h4");
    EXPECT_EQ(param->ObserveHeroData->BaseId, "h4");
    EXPECT_EQ(param->ObserveHeroData->GrowStar, 41);
    EXPECT_EQ(param->ObserveHeroData->Level, 7);
    // Closed before the second half, so that the last check speaks only of the skill jade.
    ui.Manager().CloseUi("HeroDetailPage");
    h.StepFrames(2);

    // The same card now holds a skill jade, and its tap must open nothing although the hero before
    // it opened the page.
    card->SetData(Info("jade4", 41), {}, false, true);
    h.Tap("Lone");
    h.StepFrames(2);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("HeroDetailPage"));
}

TEST_F(TeamWidgetsTest, OnTheTournamentDefencePageAfterTheFightStartAHeroOpensItsDetailPage) {
    struct Case {
        const char* what;
        GdsEnumArenaType arena;
        GdsEnumTeamType teamType;
        int64_t now;
        const char* opened;
    };
    // The fight starts at 1000, and that moment still counts as before it: the editor opens at
    // 1000 and the detail page at 1001. The third case keeps the late time but changes the arena,
    // so the time alone does not close the editor.
    const Case cases[] = {
        {"tournament defence after the fight start", GdsEnumArenaType::Tournament, GdsEnumTeamType::ArenaTeam, 1001,
         "HeroDetailPage"},
        {"tournament defence before it", GdsEnumArenaType::Tournament, GdsEnumTeamType::ArenaTeam, 1000,
         "EditTeamPage"},
        {"another arena's defence after it", GdsEnumArenaType::Senior, GdsEnumTeamType::ArenaTeam, 1001,
         "EditTeamPage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignIn(R"({"3": {"id": "3", "heroes": {"0": "a"}}})");
        user->TournamentFightStartTime = 1000;
        // The clock is static and is set before the tap, which is when the choice between the two
        // pages becomes visible.
        UserDataUpdateManager::Time = c.now;
        CommonTeamItem* prototype = ItemPrototype();
        CommonTeamPage* page = Page(false, prototype);
        page->SetData(c.teamType, *user->Teams, "3", nullptr, c.arena);
        h.Step();
        h.Tap(CardOf(Pages(page).at(0), 0)->GetNode()->Path());
        h.StepFrames(2);
        EXPECT_TRUE(ui.Manager().CheckUiExistInStack(c.opened));
        if (std::string(c.opened) == "HeroDetailPage") {
            auto param = Param<HeroDetailPageViewIps>("HeroDetailPage");
            ASSERT_TRUE(param);
            // For the player's own hero the page is given an id, not an observed hero as for
            // another player.
            EXPECT_EQ(param->HeroId, "a");
            EXPECT_FALSE(ui.Manager().CheckUiExistInStack("EditTeamPage"));
            // An empty slot of the closed defence team has no hero to show and opens nothing.
            ui.Manager().CloseUi("HeroDetailPage");
            h.StepFrames(2);
            h.Tap(CardOf(Pages(page).at(0), 1)->GetNode()->Path());
            h.StepFrames(2);
            EXPECT_FALSE(ui.Manager().CheckUiExistInStack("HeroDetailPage"));
            EXPECT_FALSE(ui.Manager().CheckUiExistInStack("EditTeamPage"));
        } else {
            auto param = Param<EditTeamPageParam>("EditTeamPage");
            ASSERT_TRUE(param);
            EXPECT_EQ(param->Mode, EditTeamPageModeEnum::ArenaDefenceTeam);
            EXPECT_EQ(param->TeamId, "3");
            EXPECT_EQ(param->ArenaType, c.arena);
        }
        ui.Manager().CloseUi(c.opened);
        h.Engine().Destroy(page->GetNode());
        // Removes the prototype's shelf as well as the page, because each case builds both anew
        // under the same names.
        h.Engine().Destroy(prototype->GetNode()->Parent());
        h.StepFrames(2);
    }
}

TEST_F(TeamWidgetsTest, TheTeamTypeDecidesTheEditorModeAndTheSoftReloadClearsTheStatics) {
    using T = GdsEnumTeamType;
    using M = EditTeamPageModeEnum;
    const std::pair<T, M> table[] = {
        {T::Default, M::Default},     {T::WorldTeam, M::WorldTeam},        {T::TitanTeam, M::TitanTeam},
        {T::QuestTeam, M::QuestTeam}, {T::ArenaTeam, M::ArenaDefenceTeam}, {T::TowerTeam, M::TrainingTowerTeam}};
    CommonTeamPageModelView model;
    for (const auto& [type, mode] : table) {
        // The model is checked without any page: the mode is read from the static field after
        // SetData and UpdateInternalData have both run. The teams are empty, so the mode depends
        // on the type alone.
        model.SetData(type, "0", GdsEnumArenaType::Junior, Dict<TeamData>{});
        model.UpdateInternalData();
        EXPECT_EQ(CommonTeamPageModelView::TeamPageModeEnum, mode) << static_cast<int>(type);
    }
    // 9 is not a known type. TowerTeam was last in the table, so its mode is the one that has to
    // remain.
    model.SetData(static_cast<T>(9), "0", GdsEnumArenaType::Junior, Dict<TeamData>{});
    model.UpdateInternalData();
    EXPECT_EQ(CommonTeamPageModelView::TeamPageModeEnum, M::TrainingTowerTeam) << "an unknown type keeps the mode";

    // Gives the editor a selection first, so the empty value after the resets is a real change.
    TeamEditorState::SetCurrentSelectTeam("4");
    CommonTeamPageModelView::ResetStaticFields();
    TeamEditorState::ResetStaticFields();
    EXPECT_EQ(CommonTeamPageModelView::ArenaType, GdsEnumArenaType::None);
    EXPECT_EQ(CommonTeamPageModelView::TeamPageModeEnum, M::Default);
    EXPECT_EQ(CommonTeamPageModelView::SelectTeamId, std::nullopt);
    EXPECT_EQ(TeamEditorState::CurrentSelectTeam(), std::nullopt);
}

TEST_F(TeamWidgetsTest, TheMiddleCardShowsTheHealthLeftAndHandsTheEquipmentToItsHeroCard) {
    SignIn("{}");
    engine::Node* root = scene->CreateRoot("Middle");
    root->SetActive(false);
    auto* middle = root->AddComponent<CommonTeamItemMiddleCard>();
    // The card is wired while its root is inactive, with the hero card inside the info part so
    // that it disappears together with it.
    middle->HpSlider = Part<engine::Slider>(root, "Hp");
    middle->HpText = Part<engine::Text>(root, "HpText");
    middle->InfoContent = root->CreateChild("Info");
    middle->EmptyContent = root->CreateChild("Empty");
    middle->HeroCard = BuildCard(middle->InfoContent->CreateChild("Card"));
    root->SetActive(true);

    // The setter is a stored call because the cases use different overloads. It runs in the loop,
    // on the same middle card, so a case can see what the one before it left behind.
    struct Case {
        const char* what;
        std::function<void()> set;
        bool filled;
        float fraction;
        std::string hpText;
        std::string power;  // empty: the equipment lock shows
    };
    // Builds a new record on each call, with 30 of 120 health and two pieces, so no case changes
    // another's data.
    auto withPieces = [] {
        auto info = Info("h4", 40, 30);
        info->MaxHp = 120;
        info->EquipmentInfos = std::vector<EquipmentInfo>{Piece("w5"), Piece("a5")};
        return info;
    };
    // The hero card counts the two pieces it was handed, both worn by the hero.
    std::vector<PowerEquipment> both;
    for (const char* baseId : {"w5", "a5"})
        both.push_back(EquipmentData(Piece(baseId), *withPieces()).ToPowerEquipment());
    const std::string twoPieces = std::to_string(CommonUtils::GetEquipmentPower(std::string("id_h4"), both));
    // 30 of 120 and 10 of 40 both fill a quarter of the bar. Health without a maximum gives an
    // empty bar instead of a division by zero. The case without a hero expects 5 and 0 again,
    // because the hidden texts are not rewritten.
    const Case cases[] = {
        {"a hero with two pieces", [&] { middle->SetData(withPieces(), false); }, true, 0.25f, "30", twoPieces},
        {"an enemy monster, equipment locked",
         [&] {
             middle->SetData(Enemy(nullptr, std::make_shared<MonsterInfo>("ogre", 3, 1, std::nullopt, ""), 10, 40),
                             true);
         },
         true, 0.25f, "10", ""},
        {"a health without a maximum", [&] { middle->SetData(Info("h4", 40, 5), false); }, true, 0.0f, "5", "0"},
        {"no hero", [&] { middle->SetData(std::shared_ptr<HeroInfo>(), false); }, false, 0.0f, "5", "0"},
    };
    CommonTeamHeroCard* card = middle->HeroCard.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        EXPECT_EQ(middle->InfoContent->ActiveSelf(), c.filled);
        EXPECT_EQ(middle->EmptyContent->ActiveSelf(), !c.filled);
        // The bar is compared only for a filled card, since an empty one does not show it.
        if (c.filled) {
            EXPECT_FLOAT_EQ(middle->HpSlider->Value(), c.fraction);
        }
        EXPECT_EQ(middle->HpText->text, c.hpText);
        EXPECT_EQ(card->EquipmentLock->ActiveSelf(), c.power.empty());
        if (!c.power.empty()) {
            EXPECT_EQ(card->EquipmentPowerText->text, c.power);
        }
    }
    // Makes sure that the two pieces have a power at all; with 0 the first case could not be told
    // from a card without equipment.
    EXPECT_NE(twoPieces, "0");
}

TEST_F(TeamWidgetsTest, AHeroMissingFromTheHeroTableRaisesItsNotFoundErrorAfterTheContentSwitches) {
    SignIn("{}");
    CommonTeamHeroCard* card = LoneCard();
    try {
        // The id gone has no row in the hero table. The checks after the catch show that the parts
        // are switched before the row is looked up, so the card is left in its filled form when
        // the error leaves the call.
        card->SetData(Info("gone", 40), {}, false, false);
        ADD_FAILURE() << "no error";
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "not found data with Id:gone");
    }
    EXPECT_TRUE(card->InfoContent->ActiveSelf());
    EXPECT_FALSE(card->EmptyContent->ActiveSelf());
    EXPECT_TRUE(card->EquipmentPanel->ActiveSelf());
}

TEST_F(TeamWidgetsTest, TheBigCardPairsTheBigCardsAndShowsTheLockOrThePowerFromTheSlotsFlag) {
    SignIn("{}");
    engine::Node* root = scene->CreateRoot("Big");
    root->SetActive(false);
    auto* big = root->AddComponent<CommonTeamItemBigCard>();
    big->EmptyPart = root->CreateChild("Empty");
    engine::Node* content = root->CreateChild("Content");
    big->ContentPart = content;
    // The big hero and troop cards stay inactive: only what they are handed is checked here.
    engine::Node* shelf = content->CreateChild("Cards");
    shelf->SetActive(false);
    big->HeroCardView = Part<CommonHeroItemBigCardView>(shelf, "Hero");
    big->TroopCardView = Part<CommonTroopItemBigCardView>(shelf, "Troop");
    big->EquipmentLock = root->CreateChild("Lock");
    big->EquipmentUnlock = root->CreateChild("Unlock");
    big->EquipmentPowerText = Part<engine::Text>(big->EquipmentUnlock.Get(), "Power");
    root->SetActive(true);

    auto hero = std::make_shared<HeroData>();
    hero->Id = "x";
    hero->BaseId = "h4";
    auto troop = std::make_shared<TroopData>();
    troop->BaseId = "t3";
    auto worn = std::make_shared<EquipmentData>("p1", "w5");
    // Only this piece names the hero as its wearer. The second has no wearer, which is what
    // separates the pieces that are shown from the pieces that count.
    worn->HeroId = "x";
    worn->Level = 3;
    auto spare = std::make_shared<EquipmentData>("p2", "h5a");
    // The last value is the slot's lock flag. It is false here, so the power must show without any
    // question to the player's level.
    CommonTeamData slot{hero, troop, {{"p1", worn}, {"p2", spare}}, false};
    CommonTeamItemBigCard::InitItemCard(big, slot);
    h.Step();
    EXPECT_FALSE(big->EmptyPart->ActiveSelf());
    EXPECT_TRUE(big->ContentPart->ActiveSelf());
    EXPECT_EQ(big->HeroCardView->ModelView().HeroData, hero);
    // The hero card receives both pieces in the order of the slot, including the one that does not
    // count for the power.
    EXPECT_EQ(big->HeroCardView->ModelView().EquipmentDataList,
              (std::vector<std::shared_ptr<EquipmentData>>{worn, spare}));
    EXPECT_EQ(big->TroopCardView->ModelView().TroopData, troop);
    EXPECT_FALSE(big->EquipmentLock->ActiveSelf());
    EXPECT_TRUE(big->EquipmentUnlock->ActiveSelf());
    EXPECT_EQ(big->EquipmentPowerText->text,
              std::to_string(CommonUtils::GetEquipmentPower(std::string("x"), {worn->ToPowerEquipment()})))
        << "only the hero's own piece counts";

    // A slot without a hero: the empty part, and the lock still follows the flag.
    big->SetData(CommonTeamData{nullptr, nullptr, {}, true});
    h.Step();
    EXPECT_TRUE(big->EmptyPart->ActiveSelf());
    EXPECT_FALSE(big->ContentPart->ActiveSelf());
    EXPECT_TRUE(big->EquipmentLock->ActiveSelf());
    EXPECT_FALSE(big->EquipmentUnlock->ActiveSelf());
    // The power goes back to 0 and does not keep the value of the hero shown before.
    EXPECT_EQ(big->ModelView().EquipmentPower, 0);
}

}  // namespace

}  // namespace team_widgets_test
