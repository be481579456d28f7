// A pool's previews: the preview screen on its sample template with its grid of cards, the carousel card with
// its figure, pictures and tints, and the attribute panel of heroes and troops, on nodes built here.

#include <gtest/gtest.h>

#include <memory>

#include "features/summon/AwardPoolItemCardView.h"
#include "features/summon/SummonHeroAttView.h"
#include "features/summon/SummonPreviewView.h"
#include "features/summon/tests/SummonShowViewFixture.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/CommonHeroEffectLightComponent.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"

namespace {

using namespace summon_test;

constexpr const char* kSkeleton = "ui/hero";
// The placeholder's address is the figure's own address behind a fixed folder, so a change to
// kSkeleton must be made here too.
constexpr const char* kVague = "Role/Sprites/PreloadMaxHero/ui/hero";

// Supplies the content, rows and texts for three views. The preview screen comes whole from its
// sample template, while the carousel card and the attribute panel get their widgets from the
// tests, wired under root before the first SetData. Loading and layout take frames, so checks that
// depend on them come after Step, Seconds or Until.
class SummonPreviewTest : public SummonShowViewFixture {
protected:
    void SetUp() override {
        SummonShowViewFixture::SetUp();
        h.Content().Put(SummonPreviewView::Path, testsupport::ReadTestFile(std::string("content/sample/catalogue/") +
                                                                           SummonPreviewView::Path + ".json"));
        // One node with an Image is enough of a figure: the card needs a graphic to tint.
        h.Content().Put(
            kSkeleton,
            R"({"format": "template/1", "root": {"name": "Figure", "components": [{"type": "engine::Image"}]}})");
        h.Content().Put(kVague, "sprite");
        h.Content().Put("a.png", "sprite");
        // The line that begins with the equals sign gives the empty key a text, which the hero
        // without a realm shows as its realm name.
        testsupport::LoadLanguage({kScreenTexts, kPageTexts,
                                   "realm_shu=Shu\n=no realm\nui_element_red=Red\ndesc_tr=A troop\nname_tr=Red Guard"});
        root = h.Engine().ActiveScene()->CreateRoot("Cards");
        // The pages a tap on a hero or troop card opens; the tests read only the parameter each
        // was opened with.
        ui->AddScreenTemplate("HeroDetailPage");
        ui->AddScreenTemplate("TroopDetailPageViewNew");
    }
    void TearDown() override {
        // Drops the handlers on the static scroll event. One of them captures a test's local trace
        // by reference, which is gone once the test body returns.
        AwardPoolItemCardView::ResetStaticFields();
        SummonHeroAttView::ResetStaticFields();
        SummonShowViewFixture::TearDown();
    }
    void MoreRows() override {
        SummonShowViewFixture::MoreRows();
        // Six stars and realm 0 are the two edge cases of the attribute panel: no quality node for
        // the stars and no icon for the realm.
        Json none = testsupport::PlayerDesignData::HeroRow("h0", 6, "1", 3);
        none["realm"] = "0";
        design.data.Add("Hero", none);
        Json troop = testsupport::PlayerDesignData::TroopRow("tr", 3, 3);
        // Joins the troop to its attribute row below; the two ids must stay equal.
        troop["attributes"] = "attr_tr";
        troop["description"] = "desc_tr";
        troop["display_name"] = "name_tr";
        design.data.Add("Troop", troop);
        // Level 2 at three stars: the values at index 2.
        design.data.Add("TroopAttributes", Json{{"id", "attr_tr"},
                                                {"attr", {{"Attack", {5, 10, 15}}, {"Critical", {1, 2, 3}}}},
                                                {"attr_show", Json::object()}});
        // Caps three-star troops at level 2. The attribute lists are indexed by level, so Attack
        // {5, 10, 15} yields 15 and Critical {1, 2, 3} yields 3; a higher cap would need longer
        // lists.
        design.data.TroopSection().MaxLevel.insert_or_assign(3, 2);
        design.data.AddHeroDisplayBasics();
        design.data.AddEquipmentBasics();
    }
    engine::Node* Child(engine::Node* parent, const char* name) { return parent->CreateChild(name); }
    template <class C>
    C* With(engine::Node* parent, const char* name) {
        return Child(parent, name)->AddComponent<C>();
    }

    engine::Node* root = nullptr;
};

TEST_F(SummonPreviewTest, ThePreviewGridShowsThePairsAndIgnoresAnyOtherParameter) {
    Rich();
    // The flag is true for a hero and false for a troop, and the order of the pairs is the order
    // of the cells.
    const SummonContentList list{{true, "hr"}, {false, "tr"}, {false, "tg"}};
    ui->Manager().ShowUi(SummonPreviewView::Name, list);
    ASSERT_TRUE(Until([this] { return Screen<SummonPreviewView>(SummonPreviewView::Name) != nullptr; }));
    // The screen can be up before its grid has laid out its cells, and the card lookup below uses
    // a cell without testing for null.
    Step(6);
    SummonPreviewView* view = Screen<SummonPreviewView>(SummonPreviewView::Name);
    ASSERT_NE(view, nullptr);
    engine::LoopGridView* grid = view->LoopGridView.Get();
    ASSERT_EQ(grid->ItemTotalCount(), 3);
    auto card = [&](int index) { return grid->ShownItemByIndex(index)->GetComponent<SummonPreviewCardView>(); };
    EXPECT_TRUE(Shown(card(0)->HeroRoot));
    EXPECT_FALSE(Shown(card(0)->TroopRoot));
    EXPECT_EQ(card(0)->HeroName->text, "Red Archer");
    EXPECT_EQ(card(1)->ModelView().BaseId, "tr");
    EXPECT_TRUE(Shown(card(1)->TroopRoot));
    EXPECT_EQ(card(1)->TroopName->text, "Red Guard");
    // Red (3) lies below the four splitter colours; Green (5) does not and keeps the colour it had.
    EXPECT_EQ(card(1)->SplitterImage->color, card(1)->SplitterColorConfig[3]);
    EXPECT_EQ(card(2)->SplitterImage->color, engine::Color{});
    EXPECT_EQ(card(2)->TroopName->text, "Green Pikes");

    // A tap on a card opens its detail page: a hero by its base id, a troop not clickable with its maximum
    // attributes.
    auto tap = [&](int index) {
        // The grid's cells share their template's name; this one is named for the tap.
        const std::string name = "Card" + std::to_string(index);
        grid->ShownItemByIndex(index)->SetName(name);
        h.Tap(std::string("UiCanvas/Normal/") + SummonPreviewView::Name + "/Scroll/Content/" + name);
        Step(3);
    };
    tap(0);
    ASSERT_TRUE(IsOpen("HeroDetailPage"));
    // The any holds a pointer to the base parameter type, so the cast out of it must name exactly
    // that type or it throws. The dynamic cast then gives null if the page was opened with another
    // kind of parameter.
    auto hero = std::dynamic_pointer_cast<HeroDetailPageViewIps>(
        std::any_cast<std::shared_ptr<UiViewParam>>(ui->Screen("HeroDetailPage")->LastParam));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->BaseId, "hr");
    EXPECT_TRUE(hero->HeroId.empty());
    ui->Manager().PopUi("HeroDetailPage", UiLayerEnum::Normal, true);
    Step(2);
    tap(1);
    ASSERT_TRUE(IsOpen("TroopDetailPageViewNew"));
    auto troop = std::dynamic_pointer_cast<TroopDetailPageViewParam>(
        std::any_cast<std::shared_ptr<UiViewParam>>(ui->Screen("TroopDetailPageViewNew")->LastParam));
    ASSERT_NE(troop, nullptr);
    EXPECT_EQ(troop->TroopId, "tr");
    EXPECT_EQ((std::vector<bool>{troop->IsFromBag, troop->NotClick, troop->ShowLevelButton, troop->ShowMaxAttr}),
              (std::vector<bool>{false, true, false, true}));
    // No owned troop goes along, so the page has just the id to work from.
    EXPECT_EQ(troop->TroopData, nullptr);
    ui->Manager().PopUi("TroopDetailPageViewNew", UiLayerEnum::Normal, true);
    Step(2);

    view->SetData(std::string("p3"));
    view->SetData(42);
    Step(2);
    EXPECT_EQ(view->ModelView().HeroAndTroopList, list) << "anything but a list of pairs keeps the list";

    // The view is still read after this pop, so the screen must outlive its closing; the detail
    // pages above were popped with an extra true argument.
    ui->Manager().PopUi(SummonPreviewView::Name, UiLayerEnum::Normal);
    Step(2);
    EXPECT_TRUE(view->ModelView().HeroAndTroopList.empty()) << "every opening needs a new list";
}

TEST_F(SummonPreviewTest, ACarouselCardTintsItsPlaceholderUntilTheFigureHasLoadedThenTheFigureOverHalfASecond) {
    auto* card = root->AddComponent<AwardPoolItemCardView>();
    engine::Node* skeletonNode = Child(root, "Skeleton");
    auto* skeleton = skeletonNode->AddComponent<CommonLoadSkeletonComponent>();
    skeleton->VagueSkeletonImage = With<engine::Image>(skeletonNode, "Vague");
    skeleton->SkeletonContent = Child(skeletonNode, "Content");
    card->CommonLoadSkeletonComponent = skeleton;
    engine::Node* troops = Child(root, "TroopPanel");
    card->TroopPanel = troops;
    card->TroopShowComponent.TroopImage = {With<engine::Image>(troops, "A"), With<engine::Image>(troops, "B")};
    engine::Node* glow = Child(root, "Glow");
    auto* light = glow->AddComponent<CommonHeroEffectLightComponent>();
    light->Content = glow;
    card->CommonHeroEffectLightComponent = light;

    const engine::Color red{1, 0, 0, 1};
    const engine::Color blue{0, 0, 1, 1};
    // Keeps the figure's load pending so that the placeholder stage can be seen. It must come
    // before SetData, which starts the load.
    h.Hold(kSkeleton);
    card->SetData({true, "hr"});
    EXPECT_FALSE(troops->ActiveSelf());
    // The glow's asset is picked by the hero's element, and hr is Red.
    EXPECT_EQ(light->AssetsPath(), std::string(CommonHeroEffectLightComponent::PathRoot) + "Red");
    Step(3);
    card->SetColor(red);
    EXPECT_EQ(skeleton->VagueSkeletonImage->color, red) << "no figure yet: the placeholder";
    h.Unhold(kSkeleton);
    ASSERT_TRUE(Until([&] { return card->HeroSkeletonGraphic() != nullptr; }));
    engine::Graphic* figure = card->HeroSkeletonGraphic();
    card->DoSetColor(blue);
    // The red channel is on its way from 1 to 0, so half way it is near 0.5; the wide bounds allow
    // for frame length and easing.
    Seconds(0.25);
    EXPECT_GT(figure->color.r, 0.2f);
    EXPECT_LT(figure->color.r, 0.8f) << "half way through the half second";
    // Brings the total to 0.55 seconds, just past the blend's end, so the colour must match
    // exactly.
    Seconds(0.3);
    EXPECT_EQ(figure->color, blue);

    // Switching the same card to a troop drops the hero's figure, so the pointer taken above must
    // not be used from here on.
    card->SetData({false, "t1"});
    EXPECT_TRUE(troops->ActiveSelf());
    EXPECT_EQ(card->HeroSkeletonGraphic(), nullptr);
    // No frame is stepped before the check: troop images take the colour without the blend a
    // figure gets.
    card->DoSetColor(red);
    for (const auto& image : card->TroopShowComponent.TroopImage) EXPECT_EQ(image->color, red) << "troops at once";

    Trace paused;
    // True asks the carousel to pause, false to resume. Opening the details must send a single
    // pause.
    AwardPoolItemCardView::ControlSummonScroll.Add([&](bool on) { paused.push_back(on ? "pause" : "resume"); });
    card->HeroDetailClick();
    EXPECT_EQ(paused, (Trace{"pause"}));
}

TEST_F(SummonPreviewTest, TheAttributePanelShowsAHeroAtFullGrowthAndATroopsListedAttributesOnly) {
    auto* panel = root->AddComponent<SummonHeroAttView>();
    panel->HeroName = With<engine::Text>(root, "Name");
    panel->RealmImage = With<engine::Image>(root, "RealmImage");
    panel->RealmName = With<engine::Text>(root, "RealmName");
    panel->HeroNatureText = With<engine::Text>(root, "Nature");
    // A quality node is chosen by stars less one: five stars light index 4, while six would need
    // index 5, which does not exist.
    for (int i = 0; i < 5; ++i) {
        panel->Stars.emplace_back(Child(root, "Star"));
        panel->StarQuality.emplace_back(Child(root, "Quality"));
    }
    panel->HeroAttrPanel = Child(root, "HeroAttr");
    for (int i = 0; i < 3; ++i) panel->HeroAttrText.emplace_back(With<engine::Text>(root, "HeroAttrText"));
    panel->TroopAttrPanel = Child(root, "TroopAttr");
    // Each attribute has a fixed place among the six, with attack at 0 and critical at 3, so the
    // nodes between them must be hidden rather than closed up.
    for (int i = 0; i < 6; ++i) {
        panel->TroopAttr.emplace_back(Child(root, "TroopAttrNode"));
        panel->TroopAttrText.emplace_back(With<engine::Text>(root, "TroopAttrText"));
    }
    panel->TroopDescText = With<engine::Text>(root, "TroopDesc");
    panel->SkillNameText = With<engine::Text>(root, "SkillName");
    // Returns the positions of the active nodes, so one comparison proves both which are shown and
    // that the rest are hidden.
    auto shownNodes = [](const std::vector<engine::NodeRef>& nodes) {
        std::vector<int> at;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i]->ActiveSelf()) at.push_back(static_cast<int>(i));
        return at;
    };

    // The troop goes first so that the hero set afterwards on the same panel has to undo it: swap
    // the attribute panels and bring the realm widgets back.
    panel->SetData({false, "tr"});
    EXPECT_EQ(shownNodes(panel->TroopAttr), (std::vector<int>{0, 3})) << "attack and critical only";
    EXPECT_EQ(panel->TroopAttrText[0]->text, "15%");
    EXPECT_EQ(panel->TroopAttrText[3]->text, "3%");
    EXPECT_EQ(panel->TroopDescText->text, "A troop");
    EXPECT_FALSE(panel->RealmImage->GetNode()->ActiveSelf());
    EXPECT_TRUE(shownNodes(panel->StarQuality).empty());
    // Three stars turn on the first three star nodes, whereas the quality nodes are for heroes
    // only here.
    EXPECT_EQ(shownNodes(panel->Stars), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(panel->HeroNatureText->text, "Red");

    panel->SetData({true, "hr"});
    // The expected numbers come from the hero's own getters at its highest ascension and the level
    // cap for its stars at that ascension, so they follow the tables if those change.
    const GdsHero& hr = RequiredRecord(GdsManager::IdHeroDictionary, "hr");
    const int32_t ascend = hr.GetMaxAscend();
    const int32_t level = GdsManager::GdsSetting()->Hero->GetMaxLevel(hr.Star, ascend);
    EXPECT_EQ(panel->Attack, hr.GetAttack(ascend, level, 0));
    EXPECT_EQ(panel->HeroAttrText[2]->text, std::to_string(hr.GetHealth(ascend, level, 0)));
    EXPECT_TRUE(panel->HeroAttrPanel->ActiveSelf());
    EXPECT_FALSE(panel->TroopAttrPanel->ActiveSelf());
    EXPECT_EQ(panel->RealmName->text, "Shu");
    EXPECT_EQ(shownNodes(panel->StarQuality), (std::vector<int>{4})) << "five stars";

    // No realm: the widgets show, without an icon, with the empty key's name; six stars have no quality node.
    panel->RealmImage->sprite = {};
    panel->SetData({true, "h0"});
    EXPECT_TRUE(panel->RealmImage->GetNode()->ActiveSelf());
    EXPECT_TRUE(panel->RealmName->GetNode()->ActiveSelf());
    // Gives an icon load time to finish; the sprite was cleared beforehand, so an address found
    // now could only come from this hero.
    Step(3);
    EXPECT_TRUE(panel->RealmImage->sprite.address.empty());
    EXPECT_EQ(panel->RealmName->text, "no realm");
    EXPECT_TRUE(shownNodes(panel->StarQuality).empty());

    // Checks the language keys themselves, not their texts; no element gives the empty key. Red is
    // covered by the troop above.
    for (auto [element, key] : {std::pair{ElementEnum::Yellow, "ui_element_yellow"},
                                {ElementEnum::Green, "ui_element_green"},
                                {ElementEnum::None, ""}})
        EXPECT_EQ(SummonHeroAttView::GetDesc(element), key);
}

}  // namespace
