// Troop cards bound in a recycling grid on the Normal layer, on a card template built in code, driven frame by
// frame: the masks and clicks by card type, the high-power tips, the placeholders of a troop outside the bag,
// the attribute rows, the team tip, the red point and the refresh on a lock change.

#include "features/heroes/cards/TroopCardView.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/heroes/HeroesRegistration.h"
#include "features/heroes/TroopDetailPageView.h"
#include "features/heroes/cards/CardTeamTip.h"
#include "foundation/I18N.h"
#include "foundation/ui/GetSpriteUtil.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/units/GdsTroop.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/cards/AttributeItemView.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/TeamEditorState.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;
using Type = TroopCardType;

// One row more than the three attributes of the design rows, so a test can see that the spare row
// is switched off.
constexpr int kRows = 4;  // attribute rows of the template
// More than the four stars of the highest troop here, so a count of lit stars also shows that the
// rest are off.
constexpr int kStars = 5;
// Indexed by the value of ElementEnum. The colours all differ, so a card that picks the wrong
// index fails the comparison.
const std::vector<engine::Color> kSplitter = {{0, 0, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};

// Adds a named child with a rectangle of 20 by 20 and returns its new component, ready to be
// assigned to a field of the card.
template <class C>
C* Part(engine::Node* parent, const std::string& name) {
    engine::Node* node = parent->CreateChild(name);
    node->Rect().sizeDelta = {20, 20};
    return node->AddComponent<C>();
}

// A picture is no raycast target, so one that lies over the "Click" area does not take the tap
// meant for the button.
engine::Image* Picture(engine::Node* parent, const std::string& name) {
    auto* image = Part<engine::Image>(parent, name);
    image->raycastTarget = false;
    return image;
}

// Not a raycast target either, for the same reason as a picture.
engine::Text* Label(engine::Node* parent, const std::string& name) {
    auto* text = Part<engine::Text>(parent, name);
    text->raycastTarget = false;
    return text;
}

// Counts by each node's own flag, so an inactive parent does not change the result. The references
// must be live, as they are dereferenced unchecked.
int ActiveCount(const std::vector<engine::NodeRef>& nodes) {
    int count = 0;
    for (const engine::NodeRef& node : nodes) count += node->ActiveSelf() ? 1 : 0;
    return count;
}

// One binding of a grid cell.
struct Bind {
    std::string id{};
    Type type = Type::NoType;
    ElementEnum nature = ElementEnum::None;
    // -1 means that no slot is being filled; with it the tip cases below expect no high-power tip.
    int32_t slotPower = -1;
    std::string teamId{};
    // Tells which kind of team `teamId` names: "0" is normal team 0 in the default mode and arena
    // team 0 in ArenaDefenceTeam.
    EditTeamPageModeEnum mode = EditTeamPageModeEnum::Default;
    // Held by pointer, so cells bound with the same pointer work on one selection and not on
    // copies of it.
    std::shared_ptr<std::vector<std::string>> selected{};
};

// Red troops: "1" (in normal teams 0 and 2, power 100), "2" (120), "6" (in arena team 0, 150), "7" (90) and
// the troop "4" outside the bag; blue: "3" (locked, 80) and "5" (unseen, 70).
struct TroopCardViewTest : ::testing::Test {
    // Declared first and so destroyed last, after the UI that is built on it.
    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::string> sounds;
    std::vector<std::string> clicked;
    // The click sound hook as it was before SetUp, put back by TearDown.
    std::function<void()> previousSound;
    engine::LoopGridView* grid = nullptr;
    // The grid's factory reads this by index whenever it fills a cell, so it has to match the item
    // count given to the grid.
    std::vector<Bind> binds;

    // The order matters: component types are registered before the template uses them, design rows
    // are loaded before the user is parsed, and powers are computed before a card compares them.
    void SetUp() override {
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        AssetBundleManager::ResetStaticFields();
        RegisterUiWidgetTypes();
        CommandCatalogue::Clear();
        RegisterHeroes();
        ui = std::make_unique<testsupport::UiFixture>(h);
        InstallViewHelperHooks();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* screen : {"TroopDetailPageViewNew", "TroopLevelUpPageView"}) ui->AddScreenTemplate(screen);
        previousSound = StartupHooks::SoundManagerNormalButtonClick;
        // The hook and the click event below are static and their handlers capture this fixture,
        // so TearDown has to take both away again.
        StartupHooks::SoundManagerNormalButtonClick = [this] { sounds.push_back("NormalButtonClick"); };
        TroopCardView::ClickEvent.Add([this](TroopCardView* card) { clicked.push_back(card->Id()); });

        auto* config = h.Engine().ActiveScene()->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>();
        config->TroopCardAvatarBgPath = "TroopAvatarBg/";
        config->TroopCardFramePathV2 = "TroopFrameV2/";
        config->TroopCardBottomBgPath = "TroopBottom/";
        config->TroopCardSmallBgPath = "TroopSmallBg/";
        // An address is a prefix from the settings above plus the element's name, such as
        // "TroopFrameV2/Red". Two elements and four prefixes make eight sprites.
        for (const char* element : {"Red", "Blue"})
            for (const char* prefix : {"TroopAvatarBg/", "TroopFrameV2/", "TroopBottom/", "TroopSmallBg/"})
                h.Content().Put(std::string(prefix) + element, "sprite");
        for (const char* sprite : {"Avatars/troop", "Hero/NewSpritesV2/Sprites/ItemHeroCommon/HeroItemNewEn"})
            h.Content().Put(sprite, "sprite");
        for (const char* ability : {"Attack", "Defence", "Health"})
            h.Content().Put(std::string(GetSpriteUtil::TroopAttributeSpriteRoot) + ability, "sprite");

        Gds::Troop& troops = data.TroopSection();
        // A hundred equal rows, for levels 0 to 99, so that the top level 99 set below still has
        // one.
        Array2Of<int32_t> levels;
        for (int32_t level = 0; level <= 99; ++level) levels.push_back(std::vector<int32_t>{10, 1, 1});
        // A troop's power is its star's number plus its level.
        for (auto [star, power] : {std::pair{1, 0}, {2, 80}, {3, 90}, {4, 60}}) {
            // The tables differ in their keys: the star is a number in two of them and a string in
            // `_levelupData`. With these powers troop "1" (three stars, level 10) has 90 + 10 =
            // 100, "6" (two stars, level 70) has 80 + 70 = 150, and "3" (four stars, level 20) has
            // 60 + 20 = 80.
            troops.MaxLevel.insert_or_assign(star, 99);
            troops._levelupData.insert_or_assign(std::to_string(star), levels);
            troops._power.insert_or_assign(star, power);
        }
        // Adds one design row. The display name is a language key: "name_pikes" is looked up in
        // the text loaded below and shown as "Pikes".
        auto troop = [&](const char* id, int32_t star, ElementEnum element, int32_t inBag, const char* attributes) {
            Json row = PlayerDesignData::TroopRow(id, star, static_cast<int32_t>(element), inBag);
            row["attributes"] = attributes;
            row["avatar"] = "Avatars/troop";
            row["display_name"] = std::string("name_") + id;
            data.Add("Troop", row);
        };
        troop("pikes", 3, ElementEnum::Red, 1, "three");
        troop("axes", 2, ElementEnum::Red, 1, "three");
        troop("bows", 4, ElementEnum::Blue, 1, "three");
        // The one design outside the bag. It also points at the empty attribute set, which leads
        // to the placeholder rows.
        troop("camp", 1, ElementEnum::Red, 0, "none");
        // The lists are indexed by level. Entry 1 holds 10, 5 and 7, which the cards show as
        // "+10%", "+5%" and "+7%".
        data.Add("TroopAttributes", Json{{"id", "three"},
                                         {"name", ""},
                                         {"attr", Json{{"attack", Json::array({0, 10, 20, 30})},
                                                       {"defence", Json::array({0, 5, 9, 12})},
                                                       {"health", Json::array({0, 7, 8, 11})}}},
                                         {"attr_show", Json::object()}});
        data.Add("TroopAttributes",
                 Json{{"id", "none"}, {"name", ""}, {"attr", Json::object()}, {"attr_show", Json::object()}});
        // Mode 0 of the challenge event admits troops of up to two stars.
        data.Add("ChallengeEvent", Json::parse(R"({"id": "ce", "name": "ce", "op_area": [], "challenge_modes": [
            {"province": "p1", "ranking_reward": [], "hero_constraint": [], "troop_constraint": [["ts", {"star": 2}]],
             "item_constraint": []}]})"));
        // Loading comes after the last row is added, and before the user's troops refer to these
        // designs by `base_id`.
        data.Load();
        // "{0}" is filled in when the text is shown: a limit of 2 gives "Up to 2 stars".
        testsupport::LoadLanguage(
            {"ui_team=Team\nui_defense_team=Defence\nce_event_team_name=Event\nui_troop_locked=Locked\n"
             "ui_troop_equipped=Equipped\nstage_star_limit_info=Up to {0} stars\nname_pikes=Pikes\nname_bows=Bows\n"
             "ui_attack=Attack\nui_defense=Defence\nui_health=Health"});

        // Team "2" is written before team "0", yet the tip expected for troop "1" is "Team 1 3 ",
        // in rising order and counted from one. The flag -1 is what makes troop "5" unseen.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1,
            "troops": {"1": {"id": "1", "base_id": "pikes", "level": 10},
                       "2": {"id": "2", "base_id": "pikes", "level": 30},
                       "3": {"id": "3", "base_id": "bows", "level": 20, "is_lock": true},
                       "4": {"id": "4", "base_id": "camp", "level": 5},
                       "5": {"id": "5", "base_id": "bows", "level": 10, "flag": -1},
                       "6": {"id": "6", "base_id": "axes", "level": 70},
                       "7": {"id": "7", "base_id": "axes", "level": 10}},
            "teams": {"2": {"id": "2", "troops": {"1": "1"}}, "0": {"id": "0", "troops": {"0": "1"}}},
            "arena_teams": {"0": {"id": "0", "troops": {"0": "6"}}}})");
        // As the login's initialisation does.
        for (const auto& troop : user->GetAllTroops()) troop->RefreshPower();
        // SetData is given no user, so the player has to be in place here before the first card is
        // bound.
        UserDataUpdateManager::UserDataInstance = user;
        // This makes the grid without any cells; the first Show fills it.
        BuildGrid();
        h.StepFrames(2);
    }
    // Runs after every test, including those that change the team editor's state, so no test has
    // to restore the statics itself.
    void TearDown() override {
        StartupHooks::SoundManagerNormalButtonClick = previousSound;
        TroopCardView::ResetStaticFields();
        TroopDetailPageView::ResetStaticFields();
        TeamEditorState::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
        CommandCatalogue::Clear();
        ui.reset();
        I18N::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
    }

    // The card template: every part, a full-size tap area "Click" and a small detail button in a corner.
    engine::Node* CardTemplate(engine::Node* parent) {
        engine::Node* root = parent->CreateChild("Card");
        root->Rect().sizeDelta = {300, 500};
        // The template itself stays inactive, so it is not seen as a card beside the cells made
        // from it.
        root->SetActive(false);
        auto* card = root->AddComponent<TroopCardView>();
        card->Animator = root->AddComponent<engine::Animator>();
        engine::Node* click = root->CreateChild("Click");
        // Anchors from corner to corner with a zero size difference stretch the area over the
        // whole card, 300 by 500.
        click->Rect().anchorMin = {0, 0};
        click->Rect().anchorMax = {1, 1};
        click->Rect().sizeDelta = {0, 0};
        // The button needs a graphic that a raycast can hit; this image is the one part of the tap
        // area that can be hit.
        click->AddComponent<engine::Image>();
        card->ClickButton = click->AddComponent<engine::Button>();
        card->PortraitBgImage = Picture(root, "PortraitBg");
        card->BorderImage = Picture(root, "Border");
        card->PortraitImage = Picture(root, "Portrait");
        card->SmallPortraitBgImage = Picture(root, "SmallBg");
        card->BottomBg = Picture(root, "Bottom");
        card->TroopNameText = Label(root, "Name");
        card->PowerNumText = Label(root, "Power");
        card->LevelNumber = Label(root, "Level");
        card->TeamText = Label(root, "Team");
        // Bare nodes are enough, because the tests look at nothing but whether a star is active.
        for (int i = 0; i < kStars; ++i) card->Stars.emplace_back(root->CreateChild("Star" + std::to_string(i)));
        for (int i = 0; i < kRows; ++i) {
            auto* row = Part<AttributeItemView>(root, "Row" + std::to_string(i));
            row->AttributeImage = Picture(row->GetNode(), "Icon");
            row->AttributeText = Label(row->GetNode(), "Bonus");
            row->attrNameText = Label(row->GetNode(), "Name");
            card->AttributeItemViews.emplace_back(row);
        }
        card->SelectEffect = root->CreateChild("Select");
        card->InTeamIndexObj = root->CreateChild("InTeam");
        card->ArenaDefenceTeamFlag = root->CreateChild("ArenaFlag");
        card->MaskObj = root->CreateChild("Mask");
        card->MaskText = Label(card->MaskObj.Get(), "Text");
        card->TroopRedPoint = root->CreateChild("RedPoint");
        card->TroopRedPointImg = Picture(card->TroopRedPoint.Get(), "Label");
        card->HighTroopPowerTip = root->CreateChild("HighPowerTip");
        engine::Node* detail = root->CreateChild("Detail");
        // Anchored to the top right corner and moved in by half its size. With a centred pivot it
        // covers 260 to 300 across and 460 to 500 up, well away from the card's centre at (150,
        // 250), so a tap on the middle of "Click" does not land on it.
        detail->Rect().anchorMin = detail->Rect().anchorMax = {1, 1};
        detail->Rect().sizeDelta = {40, 40};
        detail->Rect().anchoredPosition = {-20, -20};
        detail->AddComponent<engine::Image>();
        card->DetailButton = detail->AddComponent<engine::Button>();
        card->SplitterColorConfig = kSplitter;
        card->SplitterImage = Picture(root, "Splitter");
        return root;
    }

    // A full-screen recycling grid on the Normal layer whose cells bind `binds` by index.
    void BuildGrid() {
        engine::Node* view = ui->Layer(UiLayerEnum::Normal)->CreateChild("Grid");
        view->Rect().anchorMin = {0, 0};
        view->Rect().anchorMax = {1, 1};
        view->Rect().sizeDelta = {0, 0};
        view->AddComponent<engine::Image>();
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        engine::Node* content = view->CreateChild("Content");
        // As large as the screen size set in SetUp.
        content->Rect().sizeDelta = {1080, 1920};
        scroll->content = content;
        scroll->horizontal = false;
        grid = view->AddComponent<engine::LoopGridView>();
        // The template hangs under the view and not under "Content", so the paths used for taps
        // lead to cells and never to the template. Its node name "Card" is the one the factory
        // asks for.
        grid->itemTemplates = {CardTemplate(view)};
    }

    // Binds the cells to the troops and settles the refreshes.
    void Show(std::vector<Bind> cells) {
        // Replaced before the grid is touched, since both branches below can lead to calls of the
        // factory.
        binds = std::move(cells);
        // The grid receives this factory on the first call alone. It captures the fixture and
        // reads `binds` when it runs, so later calls change what the cells show without handing
        // over a new one.
        auto factory = [this](engine::LoopGridView& g, int index, int, int) {
            engine::Node* node = g.NewListViewItem("Card");
            const Bind& b = binds[static_cast<size_t>(index)];
            node->GetComponent<TroopCardView>()->SetData(b.id, b.type, b.nature, b.selected, b.slotPower, b.teamId,
                                                         b.mode);
            return node;
        };
        if (!grid->ListViewInited())
            grid->InitGridView(static_cast<int>(binds.size()), factory);
        else {
            // Setting the count may change nothing, for instance from one cell to one cell, so the
            // shown cells are also told to bind again.
            grid->SetListItemCount(static_cast<int>(binds.size()));
            grid->RefreshAllShownItem();
        }
        // A card does not draw its troop until its art has loaded, so the frames are needed before
        // a test reads it.
        h.StepFrames(3);
    }
    // The other members of each binding keep their defaults: no element, no slot power, no team
    // and no selection.
    void ShowAll(Type type, const std::vector<std::string>& ids) {
        std::vector<Bind> cells;
        for (const std::string& id : ids) cells.push_back({id, type});
        Show(std::move(cells));
    }

    // A bound cell is found by the name it has then, such as "HeroCardV2TroopBig7" for troop "7",
    // and not by the template's name. The path therefore holds only after Show, and a troop should
    // appear in one cell at a time.
    static std::string CardPath(const std::string& id) {
        return "UiCanvas/Normal/Grid/Content/HeroCardV2TroopBig" + id;
    }
    // Returns null when no active cell shows the troop. Cells are reused, so a pointer kept over
    // another Show may then belong to a different troop; look the card up again.
    TroopCardView* Card(const std::string& id) {
        for (const auto& [index, node] : grid->ShownItems())
            if (node.Get() && node->Name() == "HeroCardV2TroopBig" + id && node->ActiveSelf())
                return node->GetComponent<TroopCardView>();
        return nullptr;
    }
    void Tap(const std::string& id, const std::string& part = "Click") {
        h.Tap(CardPath(id) + "/" + part);
        h.StepFrames(2);
    }
    // Reads what a page was opened with; null when that page has no screen.
    template <class P>
    std::shared_ptr<P> Param(const std::string& screen) {
        testsupport::TestScreen* view = ui->Screen(screen);
        return view ? UiViewParam::ParamAs<P>(view->LastParam) : nullptr;
    }
};

// Troop "3" is locked, "1" is in a team and "7" is neither, so the three cells cover both masks
// and the free case.
TEST_F(TroopCardViewTest, OnTheLevelUpListLockedAndTeamedTroopsAreMaskedAndIgnoreTapsThenTheCellsServeTheTroopList) {
    ShowAll(Type::TroopLevel, {"3", "1", "7"});
    struct Expect {
        std::string id;
        bool masked;
        std::string text;
    };
    for (const Expect& e : {Expect{"3", true, "Locked"}, Expect{"1", true, "Equipped"}, Expect{"7", false, ""}}) {
        TroopCardView* card = Card(e.id);
        ASSERT_TRUE(card) << e.id;
        EXPECT_EQ(card->MaskObj->ActiveSelf(), e.masked) << e.id;
        EXPECT_EQ(card->MaskText->text, e.text) << e.id;
        EXPECT_EQ(card->ClickButton->interactable, !e.masked) << e.id;
        EXPECT_TRUE(card->DetailButton->GetNode()->ActiveSelf()) << e.id << ": the level-up list shows details";
    }
    // The harness still taps the masked cards; the button that is not interactable is what keeps
    // both the click event and the sound from being raised.
    Tap("3");
    Tap("1");
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(sounds.empty()) << "a masked card cannot be tapped";
    Tap("7");
    EXPECT_EQ(clicked, std::vector<std::string>{"7"});
    EXPECT_EQ(sounds, std::vector<std::string>{"NormalButtonClick"});
    EXPECT_FALSE(Card("7")->MaskObj->ActiveSelf());

    // The same cells on the troop list page: no masks, no detail button, the red point on the unseen troop.
    clicked.clear();
    // The order is changed on purpose of the reuse: the first cell goes from the locked "3" to the
    // unseen "5". A mask or a disabled button left over from the first binding would show up here.
    ShowAll(Type::TroopListPage, {"5", "3", "1"});
    for (const char* id : {"5", "3", "1"}) {
        TroopCardView* card = Card(id);
        ASSERT_TRUE(card) << id;
        EXPECT_FALSE(card->MaskObj->ActiveSelf()) << id;
        EXPECT_TRUE(card->ClickButton->interactable) << id;
        EXPECT_FALSE(card->DetailButton->GetNode()->ActiveSelf()) << id;
        EXPECT_EQ(card->TroopRedPoint->ActiveSelf(), std::string(id) == "5") << id;
    }
    EXPECT_EQ(Card("5")->TroopRedPointImg->sprite.address, "Hero/NewSpritesV2/Sprites/ItemHeroCommon/HeroItemNewEn");
    EXPECT_TRUE(Card("1")->InTeamIndexObj->ActiveSelf());
    EXPECT_FALSE(Card("3")->InTeamIndexObj->ActiveSelf());
    // Each colour is looked up by the element of the troop's design: bows are blue and pikes are
    // red.
    EXPECT_EQ(Card("3")->SplitterImage->color, kSplitter[static_cast<size_t>(ElementEnum::Blue)]);
    EXPECT_EQ(Card("1")->SplitterImage->color, kSplitter[static_cast<size_t>(ElementEnum::Red)]);
    Tap("3");
    EXPECT_EQ(clicked, std::vector<std::string>{"3"});
}

// The team editor's list (type 3) points at a troop stronger than the slot's that is the strongest of its
// element outside the edited team; the slot and team displays (types 7 and 2) at a troop outside the team
// that some other troop of its element outdoes.
TEST_F(TroopCardViewTest, TheHighPowerTipFollowsTheSlotPowerTheEditedTeamAndTheCardType) {
    using Mode = EditTeamPageModeEnum;
    struct Case {
        const char* name;
        Bind bind;
        bool tip;
    };
    // The red powers are 150 for "6", 120 for "2", 100 for "1" and 90 for "7". Normal team 0 holds
    // "1", so the strongest outside it is 150. Arena team 0 holds "6", so there the strongest
    // outside is 120 and "2" gets the tip. On a slot the tip works the other way round: "7" gets
    // it because 150 outdoes its 90, and "6" does not because nothing outdoes it.
    const Case cases[] = {
        {"list: 150 is the strongest red outside team 0", {"6", Type::InTeamEditPageList, {}, 100, "0"}, true},
        {"list: 90 is below the slot's 100", {"7", Type::InTeamEditPageList, {}, 100, "0"}, false},
        {"list: 120 is outdone by 150", {"2", Type::InTeamEditPageList, {}, 100, "0"}, false},
        {"list: 150 with no slot being filled", {"6", Type::InTeamEditPageList, {}, -1, "0"}, false},
        {"list: outside arena team 0 the strongest red is 120",
         {"2", Type::InTeamEditPageList, {}, 100, "0", Mode::ArenaDefenceTeam},
         true},
        {"slot: 90 outside the team, outdone by 150", {"7", Type::InEditTeamTopTroopSlot, {}, 100, "0"}, true},
        {"slot: the team's own troop", {"1", Type::InEditTeamTopTroopSlot, {}, 100, "0"}, false},
        {"slot: 150 is not outdone", {"6", Type::InEditTeamTopTroopSlot, {}, 100, "0"}, false},
        {"team display: 90 outside the team", {"7", Type::InTeamItemView, {}, 100, "0"}, true},
        {"team display: no slot power", {"7", Type::InTeamItemView, {}, -1, "0"}, false},
        {"troop list: never", {"7", Type::TroopListPage, {}, 100, "0"}, false},
    };
    // Every case goes through the same single cell, so a tip that is not switched off again fails
    // the case that follows.
    for (const Case& c : cases) {
        Show({c.bind});
        TroopCardView* card = Card(c.bind.id);
        ASSERT_TRUE(card) << c.name;
        EXPECT_EQ(card->HighTroopPowerTip->ActiveSelf(), c.tip) << c.name;
    }
}

TEST_F(TroopCardViewTest, TheCardShowsTheTroopItsRowsAtLevelOneItsTeamsAndThePlaceholdersOfATroopOutsideTheBag) {
    ShowAll(Type::InTeamEditPageList, {"1", "6", "7"});
    TroopCardView* pikes = Card("1");
    ASSERT_TRUE(pikes);
    EXPECT_EQ(pikes->TroopNameText->text, "Pikes");
    EXPECT_EQ(pikes->PowerNumText->text, "100");
    EXPECT_EQ(pikes->LevelNumber->text, "10");
    // Pikes have three stars, so two of the five star nodes must be off.
    EXPECT_EQ(ActiveCount(pikes->Stars), 3);
    EXPECT_EQ(pikes->PortraitImage->sprite.address, "Avatars/troop");
    EXPECT_EQ(pikes->BorderImage->sprite.address, "TroopFrameV2/Red");
    EXPECT_EQ(pikes->PortraitBgImage->sprite.address, "TroopAvatarBg/Red");
    EXPECT_EQ(pikes->BottomBg->sprite.address, "TroopBottom/Red");
    EXPECT_EQ(pikes->SmallPortraitBgImage->sprite.address, "TroopSmallBg/Red");
    // Level 1's bonuses although the troop is at level 10.
    const std::vector<std::string> bonus{"+10%", "+5%", "+7%"}, names{"Attack", "Defence", "Health"};
    for (size_t k = 0; k < 3; ++k) {
        AttributeItemView* row = pikes->AttributeItemViews[k].Get();
        EXPECT_TRUE(row->GetNode()->ActiveSelf()) << k;
        EXPECT_EQ(row->AttributeText->text, bonus[k]) << k;
        EXPECT_EQ(row->attrNameText->text, names[k]) << k;
    }
    // The design has three attributes, so the fourth row has nothing to show.
    EXPECT_FALSE(pikes->AttributeItemViews[3]->GetNode()->ActiveSelf());

    struct Team {
        std::string id;
        std::string tip;
        bool inTeam, arenaFlag;
    };
    // Teams are shown counting from one, so teams 0 and 2 give "Team 1 3 " with the space at the
    // end kept. Troop "6" is in the arena team alone and gets the defence text and the flag.
    for (const Team& t :
         {Team{"1", "Team 1 3 ", true, false}, Team{"6", "Defence", true, true}, Team{"7", "", false, false}}) {
        TroopCardView* card = Card(t.id);
        EXPECT_EQ(card->TeamText->text, t.tip) << t.id;
        EXPECT_EQ(card->InTeamIndexObj->ActiveSelf(), t.inTeam) << t.id;
        EXPECT_EQ(card->ArenaDefenceTeamFlag->ActiveSelf(), t.arenaFlag) << t.id;
        EXPECT_TRUE(card->DetailButton->GetNode()->ActiveSelf()) << t.id;
    }

    // The cell that showed pikes now shows the troop outside the bag, placed with an element.
    Show({{"4", Type::NoType, ElementEnum::Red}});
    TroopCardView* camp = Card("4");
    ASSERT_TRUE(camp);
    const GdsEnumTroopAttr placeholders[] = {GdsEnumTroopAttr::Attack, GdsEnumTroopAttr::Defence,
                                             GdsEnumTroopAttr::Health};
    // This troop's attribute set is empty, so the rows fall back to the three kinds in a fixed
    // order with "+0%". The kind is checked too, because the cell was last bound to a troop with
    // real bonuses.
    for (size_t k = 0; k < 3; ++k) {
        AttributeItemView* row = camp->AttributeItemViews[k].Get();
        EXPECT_TRUE(row->GetNode()->ActiveSelf()) << k;
        EXPECT_EQ(row->gdsEnumTroopAttr, placeholders[k]) << k;
        EXPECT_EQ(row->AttributeText->text, "+0%") << k;
    }
    EXPECT_EQ(ActiveCount(camp->Stars), 1);
    EXPECT_EQ(camp->LevelNumber->text, "1") << "not the recorded level 5";
}

// The placing screen's shared selection lights the cards it names; the level-up list drops a locked or teamed
// troop from it.
TEST_F(TroopCardViewTest, TheSharedSelectionLightsItsCardsExceptLockedOrTeamedTroopsOnTheLevelUpList) {
    auto selected = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"3", "7", "1"});
    // The id is left empty here and filled in for each case below.
    const Bind level{"", Type::TroopLevel, {}, -1, {}, {}, selected};
    const Bind plain{"", Type::NoType, {}, -1, {}, {}, selected};
    struct Case {
        std::string id;
        Bind bind;
        bool lit;
    };
    // Troop "3" is named but locked, "5" is not named at all, and "1" stays lit although it is in
    // teams, because its card is not of the level-up type. It gets its level-up binding in a
    // second Show, as cells are looked up by troop and one grid cannot tell two cells of "1"
    // apart.
    const Case cases[] = {{"3", level, false}, {"7", level, true}, {"5", level, false}, {"1", plain, true}};
    std::vector<Bind> cells;
    for (const Case& c : cases) {
        cells.push_back(c.bind);
        cells.back().id = c.id;
    }
    Show(cells);
    for (const Case& c : cases) {
        ASSERT_TRUE(Card(c.id)) << c.id;
        EXPECT_EQ(Card(c.id)->SelectEffect->ActiveSelf(), c.lit) << c.id;
    }

    // Teamed on the level-up list: dropped although the list names it.
    Show({{"1", Type::TroopLevel, {}, -1, {}, {}, selected}});
    EXPECT_FALSE(Card("1")->SelectEffect->ActiveSelf());
}

TEST(CardTeamTipTest, TheTipNamesTheFirstFourNormalTeamsElseTheArenaElseASpecialTeam) {
    testsupport::LoadLanguage({"ui_team=Team\nui_defense_team=Defence\nce_event_team_name=Event"});
    struct Case {
        bool normal;
        std::vector<int32_t> teams;
        bool arena, special;
        std::string tip;
    };
    // The first case sets every flag, so it shows that normal teams come before the arena and the
    // special team. Four teams are the limit: the fifth adds "...", while exactly four do not.
    // Without normal teams the arena comes before the special team.
    const Case cases[] = {
        {true, {0, 1, 2, 3, 4}, true, true, "Team 1 2 3 4 ..."},
        {true, {0, 1, 2, 3}, false, false, "Team 1 2 3 4 "},
        {true, {0, 2}, false, false, "Team 1 3 "},
        {false, {}, true, true, "Defence"},
        {false, {}, false, true, "Event"},
        {false, {}, false, false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CardTeamTip(c.normal, c.teams, c.arena, c.special), c.tip) << c.tip;
    // This test has no fixture to clean up after it, so it drops the loaded language itself.
    I18N::ResetStaticFields();
}

TEST_F(TroopCardViewTest, AChallengeEventStarLimitMasksTheEditorsListWithTheLimit) {
    // Set before the cards are bound, because the binding carries no event id; the cards can learn
    // of the event from this static state alone.
    TeamEditorState::Mode = EditTeamPageModeEnum::ChallengeEventTeam;
    TeamEditorState::ChallengeEventId = "ce";
    ShowAll(Type::InTeamEditPageList, {"3", "7"});
    TroopCardView* bows = Card("3");
    ASSERT_TRUE(bows);
    EXPECT_TRUE(bows->MaskObj->ActiveSelf());
    // Bows have four stars against a limit of two. Troop "3" is locked as well, yet on this list
    // the mask gives the limit and not "Locked".
    EXPECT_EQ(bows->MaskText->text, "Up to 2 stars");
    EXPECT_FALSE(bows->ClickButton->interactable);
    EXPECT_FALSE(Card("7")->MaskObj->ActiveSelf()) << "two stars pass";

    ShowAll(Type::TroopListPage, {"3"});
    EXPECT_FALSE(Card("3")->MaskObj->ActiveSelf()) << "only the editor's list is constrained";
}

TEST_F(TroopCardViewTest, ATapRaisesTheClickAndThenOpensWhatTheCardTypeOpens) {
    struct Case {
        Type type;
        const char* screen;  // none: nothing opens
    };
    for (const Case& c : {Case{Type::InMilitaryCamp, "TroopLevelUpPageView"},
                          Case{Type::InPlayerInfo, "TroopDetailPageViewNew"}, Case{Type::NoType, nullptr}}) {
        // The recorders are shared by the cases, so they are emptied before each one; otherwise
        // the second case would see the first one's click.
        clicked.clear();
        sounds.clear();
        ShowAll(c.type, {"7"});
        Tap("7");
        EXPECT_EQ(clicked, std::vector<std::string>{"7"}) << static_cast<int>(c.type);
        EXPECT_EQ(sounds.size(), 1u) << static_cast<int>(c.type) << ": one sound, none for the opening";
        for (const char* screen : {"TroopLevelUpPageView", "TroopDetailPageViewNew"}) {
            // Both screens are checked in every case, so opening the wrong one, or one too many,
            // is caught as well.
            const bool open = c.screen && std::string(c.screen) == screen;
            EXPECT_EQ(ui->Manager().CheckUiExistInStack(screen), open) << static_cast<int>(c.type) << " " << screen;
            // Closed before the next case, which expects the stack to hold nothing but the screen
            // it opens itself.
            if (open) ui->Manager().CloseUi(screen);
        }
        h.StepFrames(2);
    }
}

TEST_F(TroopCardViewTest, TheOpenedPagesGetTheTroop) {
    ShowAll(Type::InMilitaryCamp, {"7"});
    Tap("7");
    testsupport::TestScreen* levelUp = ui->Screen("TroopLevelUpPageView");
    ASSERT_TRUE(levelUp);
    // The level-up page gets the bare troop id as a string, and the cast throws if anything else
    // was passed. The detail page further down gets a parameter object instead.
    EXPECT_EQ(std::any_cast<std::string>(levelUp->LastParam), "7");

    // The detail button of the editor's list opens the detail page from the bag.
    ShowAll(Type::InTeamEditPageList, {"2"});
    clicked.clear();
    sounds.clear();
    Tap("2", "Detail");
    // The detail button plays the click sound but does not raise the card's click event, so a
    // listener that selects cards is not told of it.
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(sounds.size(), 1u);
    auto param = Param<TroopDetailPageViewParam>("TroopDetailPageViewNew");
    ASSERT_TRUE(param);
    EXPECT_EQ(param->TroopId, "2");
    EXPECT_TRUE(param->IsFromBag);
    EXPECT_FALSE(param->NotClick);
    EXPECT_FALSE(param->ShowLevelButton);
    EXPECT_FALSE(param->ShowMaxAttr);
    // The page is given the id without the troop's data.
    EXPECT_EQ(param->TroopData, nullptr);
}

TEST_F(TroopCardViewTest, ALockChangeOfTheDetailPageRefreshesTheEnabledCardsAndDisabledCardsForgetTheirTroop) {
    ShowAll(Type::TroopLevel, {"7", "2"});
    ASSERT_FALSE(Card("7")->MaskObj->ActiveSelf());
    // Changing the flag does not redraw anything by itself; the card follows when the event is
    // raised on the next line.
    user->GetTroopDataById("7")->IsLock = true;
    TroopDetailPageView::TroopLockChange.Invoke();
    h.StepFrames(2);
    // The pointer is kept for the checks below, since Card finds active cells by name and would
    // not return this one once it is disabled.
    TroopCardView* card = Card("7");
    EXPECT_TRUE(card->MaskObj->ActiveSelf());
    EXPECT_EQ(card->MaskText->text, "Locked");
    EXPECT_FALSE(card->ClickButton->interactable);

    // Scrolled out of the list: the cell is disabled, forgets its troop and hides its mask.
    grid->SetListItemCount(1);
    h.StepFrames(2);
    EXPECT_FALSE(card->GetNode()->ActiveSelf());
    EXPECT_EQ(card->Id(), "");
    EXPECT_FALSE(card->MaskObj->ActiveSelf());
    EXPECT_FALSE(card->SelectEffect->ActiveSelf());
    // Raised a second time to show that a disabled card neither redraws nor takes its old troop
    // back.
    TroopDetailPageView::TroopLockChange.Invoke();
    h.StepFrames(2);
    EXPECT_EQ(card->Id(), "") << "a disabled card does not answer";
}

TEST_F(TroopCardViewTest, ACardCoversItsArtWhileItLoadsAndShowsItAfterwards) {
    // Held before the card is bound, so its frame sprite is still loading while the first checks
    // run.
    h.Hold("TroopFrameV2/");
    ShowAll(Type::TroopListPage, {"1"});
    TroopCardView* card = Card("1");
    ASSERT_TRUE(card);
    // The history keeps every trigger in order, so comparing the whole list also shows that "Show"
    // has not been set too early, and below that it is set exactly once.
    EXPECT_EQ(card->Animator->TriggerHistory(), std::vector<std::string>{"Preparing"});
    EXPECT_EQ(card->TroopNameText->text, "") << "no refresh before the art has loaded";
    h.Unhold("TroopFrameV2/");
    h.StepFrames(3);
    EXPECT_EQ(card->Animator->TriggerHistory(), (std::vector<std::string>{"Preparing", "Show"}));
    EXPECT_EQ(card->BorderImage->sprite.address, "TroopFrameV2/Red");
    EXPECT_EQ(card->TroopNameText->text, "Pikes");
}

TEST_F(TroopCardViewTest, ShowViewDrawsAnotherPlayersTroopAndIgnoresAnUnknownDesign) {
    ShowAll(Type::InPlayerInfo, {"7"});
    TroopCardView* card = Card("7");
    ASSERT_TRUE(card);
    // Built on the spot and not part of the signed-in user's troops, so the card has to draw from
    // the object it is given and from the design "bows".
    TroopData other;
    other.BaseId = "bows";
    other.Level = 7;
    card->ShowView(other);
    h.StepFrames(2);
    EXPECT_EQ(card->TroopNameText->text, "Bows");
    EXPECT_EQ(ActiveCount(card->Stars), 4);
    EXPECT_EQ(card->LevelNumber->text, "7");
    EXPECT_EQ(card->BorderImage->sprite.address, "TroopFrameV2/Blue");
    EXPECT_EQ(card->PortraitImage->sprite.address, "Avatars/troop");

    other.BaseId = "gone";
    // The level changes together with the unknown design, so a card that drew even part of this
    // troop would show 9 instead of the earlier 7.
    other.Level = 9;
    card->ShowView(other);
    h.StepFrames(2);
    EXPECT_EQ(card->LevelNumber->text, "7");
    EXPECT_EQ(card->TroopNameText->text, "Bows");
}

}  // namespace
