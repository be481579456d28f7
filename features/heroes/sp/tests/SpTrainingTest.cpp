// The SP training screens opened by name and driven by taps: the copies the selection offers and what a
// confirm opens, the cost view's materials and links, the training animation on the manual clock and the
// command it sends to the loopback server, the shortage pop-up, and the unlock pop-up's mark and season event.

#include "features/heroes/sp/SpTrainCraftCostView.h"

#include <gtest/gtest.h>

#include "features/hero_growth/ascension/HeroAscendNeedItem.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/tests/HeroScreenFixture.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "player/records/QuestRecords.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "foundation/I18N.h"
#include "ui/params/EventViewIps.h"

namespace {

using dialoguetest::Ref;
using heroscreentest::Json;
using heroscreentest::Texts;
using nlohmann::json;

// The names come from the views' own constants, which are the strings screens are opened by. They
// can differ from the component type: the selection opens as SPHeroSelectPopupView but its
// component is SpHeroSelectPopupView, and the cost view opens as SpTrainCraftCostViewNew. That is
// why the templates below pass name and type separately.
constexpr const char* kSelect = SpHeroSelectPopupView::Name;
constexpr const char* kCost = SpTrainCraftCostView::Name;
constexpr const char* kShort = SpHeroMaterialNotEnoughPopupView::Name;
constexpr const char* kUnlock = SpUnlockedPopupView::Name;

// With raycastTarget off, a picture does not take a tap meant for a button that it overlaps.
json Picture(const std::string& name) {
    return dialoguetest::Node(name, json::array({{{"type", "engine::Image"}, {"fields", {{"raycastTarget", false}}}}}));
}

// Each Ref path must match the node tree built above it: a bare path binds the node, and a path
// with # binds that component on it. The cell is both a child of Content and the grid's item
// template. It carries no components here, so the tests choose a copy by raising HeroCardView's
// click event.
std::string SelectTemplate() {
    json cell = dialoguetest::Node("HeroCardStandard");
    json grid = dialoguetest::Node(
        "Grid", json::array({{{"type", "engine::ScrollRect"}, {"fields", {{"content", Ref("HeroNode/Grid/Content")}}}},
                             {{"type", "engine::LoopGridView"}, {"fields", {{"itemTemplates", json::array({Ref("HeroNode/Grid/Content/HeroCardStandard")})}}}}}),
        json::array({dialoguetest::Node("Content", json::array(), json::array({cell}))}));
    json children = json::array({dialoguetest::Node("NoHero"), dialoguetest::Node("HeroNode", json::array(), json::array({grid})),
                                 dialoguetest::Button("Confirm", {0, -700}), dialoguetest::Text("Tip"),
                                 dialoguetest::Button("Close", {400, 800})});
    json fields = {{"NoHeroNode", Ref("NoHero")},
                   {"HeroNode", Ref("HeroNode")},
                   {"HeroLoopGrid", Ref("HeroNode/Grid#engine::LoopGridView")},
                   {"ConfirmButton", Ref("Confirm#engine::Button")},
                   {"NoHeroTip", Ref("Tip#engine::Text")},
                   {"CloseButtons", json::array({Ref("Close#engine::Button")})}};
    return dialoguetest::TemplateText(kSelect, "SpHeroSelectPopupView", fields, children);
}

// Colour and Grey each wrap a child named Image, so the pictures are bound by full path, while the
// wrappers are the nodes whose visibility the tests check. The Close node is bound twice, once as
// the view's own CloseButton and once in the CloseButtons list that the other screen templates
// fill too.
std::string CostTemplate() {
    json children = json::array({dialoguetest::Text("Name"), dialoguetest::Text("NameText"), dialoguetest::Node("Needs"),
                                 dialoguetest::Node("Colour", json::array(), json::array({Picture("Image")})),
                                 dialoguetest::Node("Grey", json::array(), json::array({Picture("Image")})),
                                 dialoguetest::Button("Detail", {-300, -700}), dialoguetest::Button("Train", {0, -700}),
                                 dialoguetest::Node("Line1"), dialoguetest::Node("Line2"), dialoguetest::Node("Line3"),
                                 Picture("Realm"), dialoguetest::Node("Active1"), dialoguetest::Node("Active2"),
                                 dialoguetest::Button("Close", {400, 800})});
    json fields = {{"SpHeroName", Ref("Name#engine::Text")},
                   {"SpHeroNameText", Ref("NameText#engine::Text")},
                   {"NeedCostContent", Ref("Needs")},
                   {"HeroImage", Ref("Colour/Image#engine::Image")},
                   {"HeroImageGray", Ref("Grey/Image#engine::Image")},
                   {"HeroImageContent", Ref("Colour")},
                   {"HeroImageGrayContent", Ref("Grey")},
                   {"HeroDetailBtn", Ref("Detail#engine::Button")},
                   {"SpHeroBtn", Ref("Train#engine::Button")},
                   {"Line1", Ref("Line1")},
                   {"Line2", Ref("Line2")},
                   {"Line3", Ref("Line3")},
                   {"RealmImg", Ref("Realm#engine::Image")},
                   {"ActiveNode1", Ref("Active1")},
                   {"ActiveNode2", Ref("Active2")},
                   {"CloseButton", Ref("Close#engine::Button")},
                   {"CloseButtons", json::array({Ref("Close#engine::Button")})}};
    return dialoguetest::TemplateText(kCost, "SpTrainCraftCostView", fields, children);
}

// This is a bare template whose root carries the HeroAscendNeedItem component. It is stored under
// the cost view's template path as content, not registered as a screen, because the view
// instantiates it once per cost entry.
std::string NeedItemTemplate() {
    json root = {{"name", "HeroAscendNeedItem"},
                 {"children", json::array({dialoguetest::Text("Number"), Picture("Icon")})},
                 {"components",
                  json::array({{{"type", "HeroAscendNeedItem"},
                                {"fields", {{"NeedNumber", Ref("Number#engine::Text")}, {"ItemIcon", Ref("Icon#engine::Image")}}}}})}};
    return json{{"format", "template/1"}, {"root", root}}.dump();
}

// Fields and children are taken by value so that the close button can be added before both are
// moved on. A CloseButtons entry passed by the caller would be replaced.
std::string PopupTemplate(const char* name, const char* type, json fields, json children) {
    children.push_back(dialoguetest::Button("Close", {400, 800}));
    fields["CloseButtons"] = json::array({Ref("Close#engine::Button")});
    return dialoguetest::TemplateText(name, type, std::move(fields), std::move(children));
}

// The ordinary hero "normal" trains by "sp1" into "spform" for 100 food and one each of the items A, B, C
// and D (named Axe, Bow, Cap and Dagger).
struct SpTrainingTest : heroscreentest::HeroScreenFixture {
    void SetUp() override {
        HeroScreenFixture::SetUp();
        Json normal = testsupport::PlayerDesignData::HeroRow("normal", 4, "0");
        // The link runs both ways: the hero row names sp1, and the sp1 record names normal and
        // spform. Changing one id means changing the others.
        normal["sp_trainhero_item"] = "sp1";
        data.Add("Hero", normal);
        Json sp = testsupport::PlayerDesignData::HeroRow("spform", 5, "0");
        sp["is_after_sp"] = 1;
        sp["display_name"] = "name_spform";
        data.Add("Hero", sp);
        // The prefix in the cost entries decides where an entry lands: p-food ends up among the
        // resources and the i- entries among the items, so this cost gives one resource and four
        // items.
        data.Add("SPTrainHero", Json::parse(R"({"id": "sp1", "name": "sp", "banner_path": "Banner/sp1",
            "icon_path": "Icons/sp1", "display_name": "train_sp1", "description": "train_sp1_desc",
            "normal_hero": "normal", "sp_hero": "spform", "icon_path_black": "Icons/sp1_black",
            "train_cost": [["c", ["p-food", 100]], ["c", ["i-A", 1]], ["c", ["i-B", 1]], ["c", ["i-C", 1]],
                           ["c", ["i-D", 1]]],
            "unlock_cost": [], "train_condition": []})"));
        for (auto [id, name] : {std::pair{"A", "item_axe"}, std::pair{"B", "item_bow"}, std::pair{"C", "item_cap"},
                                std::pair{"D", "item_dagger"}}) {
            Json item = testsupport::ItemRow(id);
            item["display_name"] = name;
            data.Add("Item", item);
        }
        // The three events share the same times, 500, 500, 100500 and 200500, so only sp_list sets
        // them apart. The event with the empty list comes last on purpose of order: picking simply
        // the last row would give s3, while the last one with SP heroes is s2.
        const int64_t start = 500;
        for (const char* id : {"s1", "s2", "s3"}) {
            Json row = testsupport::SeasonEventRow(id, {start, start, start + 100000, start + 200000}, {});
            row["sp_list"] = std::string(id) == "s3" ? Json::array() : Json::array({"sp1"});
            data.Add("SeasonEvent", row);
        }
        LoadData();
        // The keys must match the display_name values of the rows above, as in D, item_dagger,
        // Dagger. The shortage text has two slots, the missing count and the item name, and no
        // line break of its own.
        testsupport::LoadLanguage({"name_normal=Ranger\nname_spform=Ranger Prime\n"
                                   "ui_SP_do_not_have_the_hero=You have no {0}\n"
                                   "ui_SP_item_not_enough_exclusive=Short {0} of {1}\nitem_axe=Axe\nitem_bow=Bow\n"
                                   "item_cap=Cap\nitem_dagger=Dagger"});
        PutScreen(kSelect, SelectTemplate());
        PutScreen(kCost, CostTemplate());
        h.Content().Put(SpTrainCraftCostView::HeroAscendNeedItemTemplatePath, NeedItemTemplate());
        PutScreen(kShort, PopupTemplate(kShort, kShort,
                                        {{"ConfirmBtn", Ref("Ok#engine::Button")}, {"NotEnoughText", Ref("Text#engine::Text")}},
                                        json::array({dialoguetest::Button("Ok", {0, -700}), dialoguetest::Text("Text")})));
        PutScreen(kUnlock, PopupTemplate(kUnlock, kUnlock, {{"GoButton", Ref("Go#engine::Button")}},
                                         json::array({dialoguetest::Button("Go", {0, -700})})));
        // These two are screens that the views under test can lead to. A plain template is enough,
        // since the tests look at whether EventView opened and with which parameter.
        for (const char* screen : {"EventView", "HeroDetailPage"}) ui->AddScreenTemplate(screen);
    }
    void TearDown() override {
        // The entry template is held in a static raw pointer that outlives the fixture. Without
        // this reset the next test would reuse the pointer instead of loading the template from
        // its own content.
        SpTrainCraftCostView::ResetStaticFields();
        HeroScreenFixture::TearDown();
    }
    // The player owns "n1" and "n3" (unpaired ordinary copies), "n2" (paired with its SP form "s2") and the
    // items of these counts.
    void Player(int32_t a, int32_t b, int32_t c, int32_t d) {
        // switch_id holds the instance id of the partner copy, so n2 and s2 name each other. An
        // empty string marks a copy without a partner.
        auto hero = [](const std::string& id, const std::string& base, const std::string& pair) {
            return Json{{"id", id}, {"base_id", base}, {"level", 1}, {"switch_id", pair}};
        };
        // A count of 0 still creates an item record with num 0; the item is not left out.
        Json items = Json::object();
        for (auto [id, n] : {std::pair{"A", a}, std::pair{"B", b}, std::pair{"C", c}, std::pair{"D", d}})
            items[id] = Json{{"id", id}, {"num", n}};
        // Food is fixed at 50, half of the 100 that sp1 costs, so the resource is short in each
        // test that calls this.
        SignIn({{"food", 50},
                {"heroes",
                 {{"n1", hero("n1", "normal", "")},
                  {"n2", hero("n2", "normal", "s2")},
                  {"s2", hero("s2", "spform", "n2")},
                  {"n3", hero("n3", "normal", "")}}},
                {"items", items}});
    }
    // Returns the names of the visible links in fixed order, so one comparison shows both which
    // are lit and which are not.
    Texts Lines() {
        Texts lit;
        for (const char* line : {"Line1", "Line2", "Line3"})
            if (Shown(kCost, line)) lit.push_back(line);
        return lit;
    }
};

TEST_F(SpTrainingTest, TheSelectionListsTheUnpairedCopiesAndAConfirmNeedsATapOnOneOfThem) {
    Player(1, 1, 1, 1);
    Open(kSelect, std::string("sp1"));
    SpHeroSelectPopupView* select = Screen<SpHeroSelectPopupView>(kSelect);
    ASSERT_TRUE(select);
    // n2 drops out because it has a partner, and s2 because its base hero is spform, not the
    // normal_hero of sp1.
    EXPECT_EQ(select->SpHeroList(), (Texts{"n1", "n3"}));
    EXPECT_TRUE(Shown(kSelect, "HeroNode"));
    EXPECT_FALSE(Shown(kSelect, "NoHero"));
    // The tip is filled in even while the list is shown, with the name of the ordinary hero and
    // not of the SP form.
    EXPECT_EQ(Text(kSelect, "Tip"), "You have no Ranger");

    // A paired copy is not among the choices; a tap on a listed one is.
    HeroCardView::SpHeroClickEvent.Invoke("n2");
    EXPECT_TRUE(select->SelectHeroId().empty());
    HeroCardView::SpHeroClickEvent.Invoke("n3");
    Tap(kSelect, "Confirm");
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(kSelect));
    ASSERT_TRUE(IsOpen(kCost));
    EXPECT_EQ(Screen<SpTrainCraftCostView>(kCost)->ModelView().HeroId, "n3");
    // The cost view has to be closed here, or the last check of this test would find it still
    // open.
    Tap(kCost, "Close");

    // The next opening forgets that choice: a confirm without a tap only closes.
    Open(kSelect, std::string("sp1"));
    Tap(kSelect, "Confirm");
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(kSelect));
    EXPECT_FALSE(IsOpen(kCost));
}

TEST_F(SpTrainingTest, WithoutACopyTheSelectionShowsItsEmptyState) {
    SignIn();
    Open(kSelect, std::string("sp1"));
    EXPECT_TRUE(Screen<SpHeroSelectPopupView>(kSelect)->SpHeroList().empty());
    EXPECT_FALSE(Shown(kSelect, "HeroNode"));
    EXPECT_TRUE(Shown(kSelect, "NoHero"));
    EXPECT_EQ(Text(kSelect, "Tip"), "You have no Ranger");
}

TEST_F(SpTrainingTest, ItemsInStockLightTheFirstThreeLinksAndTheTrainingSendsItsCommandAfterTheAnimation) {
    // Food is short (50 of 100): the resources are shown but do not decide.
    Player(1, 1, 1, 1);
    Open(kCost, std::string("n1"));
    // The entry template arrives through a callback, so the entries are checked after a few frames
    // and not right after opening.
    h.StepFrames(3);
    SpTrainCraftCostView* cost = Screen<SpTrainCraftCostView>(kCost);
    ASSERT_TRUE(cost);
    EXPECT_EQ(Text(kCost, "Name"), "Ranger Prime");
    ASSERT_EQ(cost->NeedResources().size(), 1u);
    ASSERT_EQ(cost->NeedItems().size(), 4u);
    EXPECT_FALSE(cost->NeedResources()[0]->IsEnough);
    // Resources first under the parent, then the items in cost order.
    Texts order;
    // Inactive children are skipped, so the order covers just the entries a player would see.
    for (engine::Node* child : Part(kCost, "Needs")->Children())
        if (child->ActiveSelf()) {
            auto* entry = child->GetComponent<HeroAscendNeedItem>();
            order.push_back(entry->IsResource ? "resource" : entry->ItemId);
        }
    EXPECT_EQ(order, (Texts{"resource", "A", "B", "C", "D"}));
    EXPECT_EQ(cost->NeedItems()[0]->NeedNumber->text, HeroAscendNeedItem::CountText(1, 1));
    EXPECT_EQ(Lines(), (Texts{"Line1", "Line2", "Line3"}));
    EXPECT_TRUE(Shown(kCost, "Colour"));
    EXPECT_FALSE(Shown(kCost, "Grey"));
    EXPECT_FALSE(Shown(kCost, "Active1"));

    Tap(kCost, "Train");
    EXPECT_FALSE(Shown(kCost, "Close"));
    EXPECT_TRUE(Shown(kCost, "Active1"));
    EXPECT_FALSE(Shown(kCost, "Active2"));
    // The stages last 0.6 and 1.3 seconds, 1.9 in total. At 0.7 the second stage has begun; at 0.7
    // + 1.1 = 1.8 the animation still runs and nothing has been sent; the further 0.2 reaches 2.0,
    // past the end. Changing either constant means changing these steps.
    h.StepSeconds(0.7);
    EXPECT_TRUE(Shown(kCost, "Active2"));
    h.StepSeconds(1.1);
    EXPECT_FALSE(Shown(kCost, "Close"));
    EXPECT_TRUE(Received().empty());
    h.StepSeconds(0.2);
    // The command travels to the loopback server, so the request and the closed view are checked
    // once one answer is in.
    UntilAnswered(1);
    EXPECT_EQ(Received(), (Texts{"evolve_sp_hero"}));
    EXPECT_EQ(LastRequest()[1]["hero_id"], "n1");
    EXPECT_FALSE(IsOpen(kCost));
}

TEST_F(SpTrainingTest, WithOneItemShortTheTrainButtonOpensTheShortageForTheSameHero) {
    Player(1, 1, 1, 0);
    Open(kCost, std::string("n3"));
    h.StepFrames(3);
    // The first three items are in stock; the fourth, short, decides.
    EXPECT_EQ(Lines(), (Texts{"Line1", "Line2", "Line3"}));
    EXPECT_FALSE(Shown(kCost, "Colour"));
    EXPECT_TRUE(Shown(kCost, "Grey"));
    Tap(kCost, "Train");
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(kCost));
    ASSERT_TRUE(IsOpen(kShort));
    EXPECT_EQ(Screen<SpHeroMaterialNotEnoughPopupView>(kShort)->ModelView().HeroId, "n3");
    // One dagger is needed and none is owned, so the missing count is 1. The line break at the end
    // is added by the view, as the language line has none; food is short too but is not listed.
    EXPECT_EQ(Text(kShort, "Text"), "Short 1 of Dagger\n");
    Tap(kShort, "Ok");
    EXPECT_FALSE(IsOpen(kShort));
    // Three seconds is longer than the 1.9 of the whole animation, so a training started by
    // mistake would have sent its command by now.
    h.StepSeconds(3);
    EXPECT_TRUE(Received().empty());
}

TEST_F(SpTrainingTest, TheUnlockPopupMarksItselfShownAndGoesToTheLastQualifyingSeasonEvent) {
    SignIn();
    // s1 and s2 offer SP heroes, s3 none; the player knows all three.
    user->ServerSeasonEvents =
        Dict<ServerSeasonEvent>{{"s1", ServerSeasonEvent{}}, {"s2", ServerSeasonEvent{}}, {"s3", ServerSeasonEvent{}}};
    Open(kUnlock);
    // The key is ShownKey followed by the player's id, which keeps the mark separate for each
    // player. It is set by opening alone, before the button is tapped.
    EXPECT_EQ(ForcePopupMarks::GetInt("SpUnlockPopupShowp1"), 1);
    Tap(kUnlock, "Go");
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(kUnlock));
    testsupport::TestScreen* events = ui->Screen("EventView");
    ASSERT_TRUE(events && ui->Manager().CheckUiExistInStack("EventView"));
    auto param = UiViewParam::ParamAs<EventViewIps>(events->LastParam);
    // Guards the dereferences below in case the screen was opened with a parameter of another
    // type.
    ASSERT_TRUE(param);
    EXPECT_EQ(param->EventType, EventType::SeasonEvent);
    EXPECT_EQ(param->Id, "s2");
    // EventView must leave the stack here, or the final check could not tell this opening from a
    // second one.
    ui->Manager().CloseUi("EventView");
    h.StepFrames(2);

    // Without a known event that offers SP heroes the button only closes.
    user->ServerSeasonEvents = Dict<ServerSeasonEvent>{{"s3", ServerSeasonEvent{}}};
    Open(kUnlock);
    Tap(kUnlock, "Go");
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(kUnlock));
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("EventView"));
}

TEST_F(SpTrainingTest, TheBannerShowsItsTrainingAndOpensTheSelectionForIt) {
    SignIn();
    h.Content().Put("Banner/sp1", "sprite");
    engine::Node* root = ui->Layer(UiLayerEnum::Base)->CreateChild("Banner");
    // The root's image gives the button an area to be tapped, while the background child has
    // raycastTarget off so that the tap reaches the root.
    root->AddComponent<engine::Image>();
    auto* button = root->AddComponent<engine::Button>();
    auto* banner = root->AddComponent<SpHeroBannerView>();
    banner->SpHeroButton = button;
    banner->SpHeroName = root->CreateChild("Name")->AddComponent<engine::Text>();
    banner->SpHeroDesc = root->CreateChild("Desc")->AddComponent<engine::Text>();
    banner->BgImage = root->CreateChild("Bg")->AddComponent<engine::Image>();
    banner->BgImage->raycastTarget = false;
    // The banner binds its button when enabled.
    root->SetActive(false);
    // The button was assigned after AddComponent, when the banner was already on an active node,
    // so the node is switched off and on to run OnEnable with the button in place.
    root->SetActive(true);
    // The texts go into the dictionary before SetData, which looks them up by the record's
    // display_name and description keys.
    I18N::Dictionary()["train_sp1"] = "Prime training";
    I18N::Dictionary()["train_sp1_desc"] = "Train a Ranger";
    banner->SetData("sp1");
    h.StepFrames(3);
    EXPECT_EQ(banner->SpHeroName->text, "Prime training");
    EXPECT_EQ(banner->SpHeroDesc->text, "Train a Ranger");
    EXPECT_EQ(banner->BgImage->sprite.address, "Banner/sp1");
    TapNode(root);
    h.StepFrames(3);
    EXPECT_TRUE(IsOpen(kSelect));
}

}  // namespace
