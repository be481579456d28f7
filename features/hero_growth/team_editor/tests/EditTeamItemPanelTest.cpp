// The team editor's item panel and its item cards on the engine harness: four top item slots and a table whose
// cells are rows of four item cards, built in code; a fixture player holding the battle items "a" to "e" and
// the material "m". Taps equip and remove; every change goes to the editor's working copy.

#include "features/hero_growth/team_editor/EditTeamItemPanelView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamTopItemSlot.h"
#include "features/hero_growth/team_editor/ItemCardView.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/widgets/TableView.h"

namespace {

using Json = nlohmann::ordered_json;
using E = EditTeamPageModelView;
using Mode = EditTeamPageModeEnum;

// Root of the node paths the taps use. It has to match the names Build gives the canvas and the
// panel, or the lookups find nothing.
constexpr const char* kPanel = "Canvas/Panel";

// Holds one panel built in code, plus a log of what it reports. C++ destroys members in reverse
// order, so the tip subscription goes before the log its callback writes to, and the harness goes
// last.
struct EditTeamItemPanelTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::PlayerDesignData data;
    // The same object is installed as the global user data, so a test that changes a holding here
    // changes what the panel reads.
    std::shared_ptr<UserData> user;
    engine::Node* canvas = nullptr;
    EditTeamItemPanelView* panel = nullptr;
    std::vector<EditTeamTopItemSlot*> slots;
    // Notices in the order they arrive: "ChangeItem" from the panel's callback and "tip " plus the
    // text from a notice tip. Take empties it.
    std::vector<std::string> events;
    Event<const std::string&, bool>::Subscription tips;

    void SetUp() override {
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        AssetBundleManager::ResetStaticFields();
        // Put in after the reset above, so the empty atlas belongs to this test's content.
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        ItemCardView::RegisterType();
        ItemCardRow::RegisterType();
        EditTeamTopItemSlot::RegisterType();
        EditTeamItemPanelView::RegisterType();
        // Battle items of 1 to 3 stars in list order a..e; "m" is a material.
        const std::vector<std::pair<const char*, int>> items = {{"a", 1}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", 1}};
        // The counter gives "a" order 1 up to "e" order 5, which fixes the list order the tests
        // expect. A battle count of 2 means that equipping "a", of which 5 are held, leaves 3
        // free.
        int order = 0;
        for (const auto& [id, star] : items) {
            // The display name is a language key: "name_a" is loaded below as "Sword", which the
            // slot test reads back.
            Json row = testsupport::ItemRow(id);
            row["battle_num"] = 2;
            row["star"] = star;
            row["order"] = ++order;
            row["display_name"] = std::string("name_") + id;
            data.Add("Item", row);
        }
        // Held nine times by the player, yet its display type keeps it out of the offered list.
        // This row proves that filter.
        Json material = testsupport::ItemRow("m");
        material["display_type"] = "1";
        data.Add("Item", material);
        // The index of a mode in this list is the challenge mode number that Open takes. Mode 0
        // carries a star constraint and mode 1 an empty one, the two cases the challenge test
        // compares.
        data.Add("ChallengeEvent", Json::parse(R"({"id": "ce", "name": "e", "event_position": 0, "op_area": [],
            "challenge_modes": [
              {"province": "p1", "ranking_reward": [], "hero_constraint": [], "troop_constraint": [],
               "item_constraint": [["is", {"star": 1}]]},
              {"province": "p2", "ranking_reward": [], "hero_constraint": [], "troop_constraint": [],
               "item_constraint": []}]})"));
        data.Load();
        // The tip texts are short words, so the event log reads "tip equipped" or "tip full". The
        // pattern with {0} and {1} gives the "2/2" shown on the slots.
        testsupport::LoadLanguage({"ui_team=Team", "ui_equipped_item={0}/{1}", "ui_item_equipped_tip=equipped",
                                   "ui_item_equipped_full=full", "name_a=Sword"});
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { events.push_back("tip " + text); });
        Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName, &OnStep);
        Build();
    }
    // The panel, its cards and the messenger keep state in statics that outlive the fixture.
    // Whatever stays here would leak into the next test in the same process.
    void TearDown() override {
        Messenger::ResetStaticFields();
        ItemCardView::ResetStaticFields();
        EditTeamTopItemSlot::ResetStaticFields();
        TableView::ResetStaticFields();
        E::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
        I18N::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        // The recorded steps sit in a function static, so they are not renewed with the fixture
        // and need their own clearing.
        steps().clear();
    }

    // Static because OnStep is registered as a plain function pointer and has no fixture instance
    // to write to.
    static std::vector<int>& steps() {
        static std::vector<int> recorded;
        return recorded;
    }
    static void OnStep(TutorialStepEventEnum step) { steps().push_back(static_cast<int>(step)); }

    template <class C>
    static C* Add(engine::Node* parent, const std::string& name, engine::Vector2 size = {10, 10}) {
        engine::Node* node = parent->CreateChild(name);
        node->Rect().sizeDelta = size;
        return node->AddComponent<C>();
    }
    // The image gives the button an area that a tap can hit, so it is added along with the button.
    static engine::Button* ButtonAt(engine::Node* parent, const std::string& name, engine::Vector2 size) {
        engine::Node* node = parent->CreateChild(name);
        node->Rect().sizeDelta = size;
        node->AddComponent<engine::Image>();
        return node->AddComponent<engine::Button>();
    }
    static engine::Text* Label(engine::Node* parent, const std::string& name) {
        auto* text = Add<engine::Text>(parent, name);
        // A label lying over a button would otherwise catch the tap meant for it.
        text->raycastTarget = false;
        return text;
    }

    // The panel on a canvas: the slots in a row along the top, the table (cells of four cards, two rows in view)
    // at the bottom.
    void Build() {
        canvas = h.Engine().CreateScene("Editor")->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* root = canvas->CreateChild("Panel");
        // Inactive while its fields are filled in. Open activates it once the player and the
        // editor's state exist.
        root->SetActive(false);
        root->Rect().sizeDelta = {1080, 1920};
        panel = root->AddComponent<EditTeamItemPanelView>();
        panel->ChangeItemAction = [this] { events.push_back("ChangeItem"); };
        panel->TeamPosText = Label(root, "Pos");
        panel->TeamNameText = Label(root, "Name");
        panel->TeamPowerText = Label(root, "Power");
        panel->TeamCostText = Label(root, "Cost");
        for (int i = 0; i < 4; ++i) {
            engine::Node* node = root->CreateChild("Slot" + std::to_string(i));
            node->Rect().sizeDelta = {240, 300};
            // The centres are -375, -125, 125 and 375. With a width of 240 this leaves gaps of 10,
            // so a tap hits exactly one slot.
            node->Rect().anchoredPosition = {-375.0f + 250.0f * static_cast<float>(i), 700};
            auto* slot = node->AddComponent<EditTeamTopItemSlot>();
            // A separate node, because an empty slot hides its content while the slot itself stays
            // active.
            engine::Node* content = node->CreateChild("Content");
            content->Rect().sizeDelta = {240, 300};
            slot->CardContent = content;
            slot->ItemImage = Add<engine::Image>(content, "Icon");
            slot->ItemImage->raycastTarget = false;
            for (int s = 0; s < 3; ++s) slot->ItemStars.emplace_back(content->CreateChild("Star" + std::to_string(s)));
            slot->ItemName = Label(content, "Name");
            slot->EquippedNum = Label(content, "Num");
            slot->RemoveBtn = ButtonAt(content, "Remove", {80, 80});
            panel->ItemSlots.emplace_back(slot);
            // The panel gets its own reference above; this list lets the tests read the slots'
            // texts directly.
            slots.push_back(slot);
        }
        engine::Node* view = root->CreateChild("Table");
        // Two cells of 290 take 580 of the 600 in height, so both rows of the five test items are
        // in view and can be tapped without scrolling.
        view->Rect().sizeDelta = {1000, 600};
        view->Rect().anchoredPosition = {0, -500};
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        scroll->content = view->CreateChild("Content");
        engine::Node* cell = view->CreateChild("Cell");
        cell->Rect().sizeDelta = {1000, 290};
        // This is the pattern for the table's rows and stays hidden itself. The tests address the
        // built rows as "Cell0", "Cell1" under "Content".
        cell->SetActive(false);
        auto* row = cell->AddComponent<ItemCardRow>();
        for (int c = 0; c < 4; ++c) {
            engine::Node* node = cell->CreateChild("Card" + std::to_string(c));
            node->Rect().sizeDelta = {240, 280};
            node->Rect().anchoredPosition = {-375.0f + 250.0f * static_cast<float>(c), 0};
            auto* card = node->AddComponent<ItemCardView>();
            card->ItemName = Label(node, "Name");
            card->ItemDetail = Label(node, "Detail");
            card->HoldNumber = Label(node, "Held");
            for (int s = 0; s < 3; ++s) card->Stars.emplace_back(node->CreateChild("Star" + std::to_string(s)));
            // Built as "Button", but the tests look under a filled card for "BattleItemCard" plus
            // the item id, as in "BattleItemCarda".
            card->Button = ButtonAt(node, "Button", {240, 280});
            row->ItemCardViews.emplace_back(node);
        }
        auto* table = view->AddComponent<TableView>();
        table->MCell = cell;
        panel->ItemListTableView = table;
        h.Step();
    }

    // The player with the items held and team "0" holding these items; the panel shown for team "0".
    void Open(Json teamItems, Mode mode = Mode::Default, int32_t challengeMode = 0) {
        // Starts as an object so that an empty team still yields {} and not null. Each used
        // position gets the count 2, keyed by position just like the items.
        Json counts = Json::object();
        for (auto it = teamItems.begin(); it != teamItems.end(); ++it) counts[it.key()] = 2;
        // The same items go into the normal team "0" and into the special team under the challenge
        // mode's number, so both kinds of mode start from equal content.
        Json player{{"id", "p1"},
                    {"update_time", 1},
                    {"items", Json::parse(R"({"a": {"id": "a", "num": 5}, "b": {"id": "b", "num": 1},
                        "c": {"id": "c", "num": 3}, "d": {"id": "d", "num": 2}, "e": {"id": "e", "num": 4},
                        "m": {"id": "m", "num": 9}})")},
                    {"teams", {{"0", {{"id", "0"}, {"items", teamItems}, {"item_num", counts}}}}},
                    {"special_teams",
                     {{"0",
                       {{std::to_string(challengeMode),
                         {{"id", std::to_string(challengeMode)}, {"items", teamItems}, {"item_num", counts}}}}}}}};
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
        // The editor's state is static. Mode, event and mode index are set before the team is
        // selected and before the panel wakes and reads them.
        E::EditTeamPageModeEnum = mode;
        E::ChallengeEventId = "ce";
        E::ChallengeEventModesIndex = challengeMode;
        // In the challenge event the team id is the mode index, so mode 1 selects team "1"; other
        // modes use team "0".
        const std::string team = mode == Mode::ChallengeEventTeam ? std::to_string(challengeMode) : "0";
        E::SetCurrentSelectTeam(team);
        panel->GetNode()->SetActive(true);
        panel->SetData(team);
        // Gives the table time to build its rows, since the tests look up and tap cards right
        // afterwards.
        h.StepFrames(4);
    }

    // Returns the editor's working copy, not the player's stored team. A team must be selected and
    // present, because the result is dereferenced unchecked.
    TeamData& Team() { return *E::Teams()->get(E::CurrentSelectTeam().value_or("")); }
    // The team's items as "position=item".
    std::vector<std::string> Items() {
        std::vector<std::string> out;
        // Keeps the order of insertion, not of position: an item put back into position 1 is
        // listed after "2=c".
        for (const auto& [pos, id] : Team().Items) out.push_back(pos + "=" + id);
        return out;
    }
    // The offered items as "item x count", in list order.
    std::vector<std::string> Offered() {
        std::vector<std::string> out;
        for (const ItemNumberGroup& group : panel->ModelView().BattleItems)
            out.push_back(group.ItemId + " x " + std::to_string(group.ItemNumber));
        return out;
    }
    // Row and column count from 0, four cards to a row. "e" has list index 4, so it sits in row 1,
    // column 0.
    std::string CardPath(int row, int column, const std::string& item) {
        return std::string(kPanel) + "/Table/Content/Cell" + std::to_string(row) + "/Card" + std::to_string(column) +
               "/BattleItemCard" + item;
    }
    void Tap(const std::string& path) {
        h.Tap(path);
        h.StepFrames(2);
    }
    // Hands over the events and leaves the log empty, so each check sees just what happened since
    // the one before.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

// The free counts are the holding less the battle count, not below 0: "a" 5 - 2 = 3, "b" 1 - 2
// gives 0, "c" 3 - 2 = 1. "d" and "e" are not in the team and show all they have.
TEST_F(EditTeamItemPanelTest, RemovingAndEquippingKeepPositionsAndHidingThePanelClosesTheGapsUp) {
    Open(Json{{"0", "a"}, {"1", "b"}, {"2", "c"}});
    ASSERT_EQ(Offered(), (std::vector<std::string>{"a x 3", "b x 0", "c x 1", "d x 2", "e x 4"}));

    Tap(std::string(kPanel) + "/Slot1/Content/Remove");
    EXPECT_EQ(Items(), (std::vector<std::string>{"0=a", "2=c"}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"ChangeItem"}));

    // "d" is the fourth offered item: row 0, column 3.
    Tap(CardPath(0, 3, "d"));
    // Position 1 was the first gap, so "d" goes there and "c" keeps position 2. Taps alone do not
    // move items together.
    EXPECT_EQ(Items(), (std::vector<std::string>{"0=a", "2=c", "1=d"}));
    EXPECT_EQ(*Team().ItemNum.get("1"), 2) << "the battle count, not the holding";
    EXPECT_EQ(Take(), (std::vector<std::string>{"ChangeItem"}));
    // One step for the equip and none for the removal before it.
    EXPECT_EQ(steps(), (std::vector<int>{46}));

    Tap(std::string(kPanel) + "/Slot1/Content/Remove");
    EXPECT_EQ(Items(), (std::vector<std::string>{"0=a", "2=c"}));
    panel->GetNode()->SetActive(false);
    // Closing up moves "c" from position 2 to 1, and its count has to move with it, leaving no
    // entry under "2".
    EXPECT_EQ(Items(), (std::vector<std::string>{"0=a", "1=c"}));
    EXPECT_EQ(*Team().ItemNum.get("1"), 2);
    EXPECT_EQ(Team().ItemNum.get("2"), nullptr);
}

TEST_F(EditTeamItemPanelTest, SlotsShowTheBattleCountAgainstTheHoldingAndCardsTheFreeCount) {
    Open(Json{{"0", "a"}, {"1", "b"}});
    // Holding 5, battle count 2: 3 free; holding 1: 1 of 2 and none free. The material is never listed.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"a x 3", "b x 0", "c x 3", "d x 2", "e x 4"}));
    // The first number is the smaller of holding and battle count: 5 held shows 2 of 2, and 1 held
    // shows 1 of 2.
    EXPECT_EQ(slots[0]->EquippedNum->text, "2/2");
    EXPECT_EQ(slots[1]->EquippedNum->text, "1/2");
    EXPECT_EQ(slots[0]->ItemName->text, "Sword");
    EXPECT_FALSE(slots[2]->CardContent->ActiveSelf());
    auto* card = h.Engine().Find(CardPath(0, 0, "a"));
    ASSERT_NE(card, nullptr);
    // The path ends at the card's button, so the card view is found on its parent.
    EXPECT_EQ(card->Parent()->GetComponent<ItemCardView>()->HoldNumber->text, "x 3");

    // A card whose free count is 0 still reacts: its item is already in the team.
    Tap(CardPath(0, 1, "b"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"tip equipped"}));
    EXPECT_EQ(Items(), (std::vector<std::string>{"0=a", "1=b"}));
}

// With all four positions taken the fifth item is refused with a tip and no "ChangeItem", which
// shows that nothing was written.
TEST_F(EditTeamItemPanelTest, AFullTeamRefusesAnotherItemAndASlotWhoseItemIsGoneTakesItOff) {
    Open(Json{{"0", "a"}, {"1", "b"}, {"2", "c"}, {"3", "d"}});
    Tap(CardPath(1, 0, "e"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"tip full"}));
    EXPECT_EQ(Team().Items.size(), 4u);

    // The player used up "c": its slot asks for its removal at the next refresh.
    user->ItemDictionary->get("c")->get()->itemNum = 0;
    panel->SetData("0");
    h.StepFrames(3);
    // The gap at position 2 stays, as the panel has not been hidden. The removal reports the same
    // single "ChangeItem" as a tap on the remove button.
    EXPECT_EQ(Items(), (std::vector<std::string>{"0=a", "1=b", "3=d"}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"ChangeItem"}));
    EXPECT_FALSE(slots[2]->CardContent->ActiveSelf());
}

TEST_F(EditTeamItemPanelTest, TheChallengeEventListsOnlyWhatItsModesItemConstraintAccepts) {
    // Mode 0 accepts items of at most one star.
    Open(Json::object(), Mode::ChallengeEventTeam, 0);
    // "c" with 2 stars and "d" with 3 drop out. The team is empty, so the counts are the full
    // holdings.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"a x 5", "b x 1", "e x 4"}));
    // Hidden first, so that the next Open wakes the panel anew under the other mode.
    panel->GetNode()->SetActive(false);
    // Mode 1 constrains no item: nothing is offered.
    Open(Json::object(), Mode::ChallengeEventTeam, 1);
    EXPECT_TRUE(Offered().empty());
    EXPECT_TRUE(panel->Rows().empty());
}

TEST_F(EditTeamItemPanelTest, RowsHideSurplusCardsAndTheGuideFindsOnlyBuiltCells) {
    Open(Json::object());
    // Five items: a full row and a row of one.
    ASSERT_EQ(panel->Rows().size(), 2u);
    // Returns the card's node, whose parent is the row cell. A row the table has not built gives
    // null, as row 2 does below.
    engine::Node* second = panel->GetNodeByRowAndCol(1, 0, "");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->ActiveSelf());
    auto* row = second->Parent()->GetComponent<ItemCardRow>();
    EXPECT_FALSE(row->GetNodeByIndex(1)->ActiveSelf());
    // Cards have the indexes 0 to 3; one past the end gives null.
    EXPECT_EQ(row->GetNodeByIndex(4), nullptr);
    EXPECT_EQ(panel->GetNodeByRowAndCol(2, 0, ""), nullptr);

    // An entry that is none hides its card; a card filled again with its item refreshes.
    ItemNumberGroup e;
    e.ItemId = "e";
    e.ItemNumber = 7;
    // Moves "e" from card 0 to card 1 of the same row, so one call covers both hiding a filled
    // card and filling a hidden one.
    row->SetData({std::nullopt, e}, ItemCardType::None);
    h.Step();
    EXPECT_FALSE(row->GetNodeByIndex(0)->ActiveSelf());
    EXPECT_EQ(row->Card(1)->HoldNumber->text, "x 7");
    EXPECT_EQ(row->Card(1)->GetNode()->Find("BattleItemCarde") != nullptr, true);

    // A card that is not of the select-list kind is ignored by the panel; one held below 0 ignores taps.
    Tap(std::string(kPanel) + "/Table/Content/Cell1/Card1/BattleItemCarde");
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(Team().Items.empty());
    // Now of the select-list kind, so the count of -1 is what blocks the tap. A count of 0 would
    // still react, as the slot test shows.
    row->Card(1)->SetData("e", -1, ItemCardType::ItemCardInSelectList);
    h.Step();
    Tap(std::string(kPanel) + "/Table/Content/Cell1/Card1/BattleItemCarde");
    EXPECT_TRUE(Team().Items.empty());
}

}  // namespace
