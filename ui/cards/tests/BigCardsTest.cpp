// The big hero and troop cards of a team slot, built in code with every template part, driven frame by frame:
// the rebuild from the player's record and the design, the five preloaded sprites, the placeholder triggers,
// the refresh and the hero card's tap.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/cards/AttributeItemView.h"
#include "ui/cards/CommonHeroItemBigCardView.h"
#include "ui/cards/CommonTroopItemBigCardView.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/HeroTalentLevelView.h"
#include "ui/params/HeroParams.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// Equals the ceiling of a grown 5-star hero (60 gives six slots), so the fullest case uses the row
// to its end.
constexpr int kSlots = 6;          // star slots per row
// Index 0 to 4 stand for 1 to 5 stars, index 5 (count minus 2) for a switched hero and index 6
// (count minus 1) for a special one.
constexpr int kQualityBadges = 7;  // stars 1 to 5, switched, special
// Indexed by element number minus one: Purple is element 2 and takes entry 1. The five colours
// differ, so an index that is off by one shows up in a comparison.
const std::vector<engine::Color> kBadgeColours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};

// Numbers the children from zero: prefix "Step" with count 3 creates Step0, Step1 and Step2 in
// display order.
std::vector<engine::NodeRef> Nodes(engine::Node* parent, const std::string& prefix, int count) {
    std::vector<engine::NodeRef> nodes;
    for (int i = 0; i < count; ++i) nodes.emplace_back(parent->CreateChild(prefix + std::to_string(i)));
    return nodes;
}

// Creates a child node and returns the component added to it. The node holds the component, so the
// callers keep a plain pointer and delete nothing.
template <class C>
C* Part(engine::Node* parent, const std::string& name) {
    return parent->CreateChild(name)->AddComponent<C>();
}

// Counts a node by its own switch and ignores its parents, so nodes inside a hidden row still
// count. The star checks depend on this when they examine the row that is not on show.
int ActiveCount(const std::vector<engine::NodeRef>& nodes) {
    int count = 0;
    for (const engine::NodeRef& node : nodes) count += node->ActiveSelf() ? 1 : 0;
    return count;
}

// The indexes of the shown nodes.
std::vector<int> Shown(const std::vector<engine::NodeRef>& nodes) {
    std::vector<int> shown;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
    return shown;
}

// The members are built in the order written, and both the UI fixture and the scene use the
// harness, so h has to stay first.
struct BigCardsTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    engine::Scene* scene = h.Engine().CreateScene("Cards");
    PlayerDesignData data;
    std::vector<std::string> sounds;
    std::function<void()> previousSound;

    void SetUp() override {
        // The bundle manager keeps static state, so it is reset on both sides of a test; neither
        // this test nor the next one starts with old entries.
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The tap test opens this page by name, so a template for it must exist beforehand.
        ui.AddScreenTemplate("HeroDetailPage");
        // The click sound hook is a process-wide variable. Its old value is kept for TearDown
        // because the replacement captures this fixture and would point at a dead object after the
        // test.
        previousSound = StartupHooks::SoundManagerNormalButtonClick;
        StartupHooks::SoundManagerNormalButtonClick = [this] { sounds.push_back("NormalButtonClick"); };

        // The cards build an art path from a prefix and an element or realm name, for example
        // "HeroFrame/" with "Purple". The prefixes differ for heroes and troops, so a card that
        // read the wrong setting would show a wrong address.
        auto* config = scene->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>();
        config->HeroCardAvatarBgPath = "HeroAvatarBg/";
        config->HeroCardFramePath = "HeroFrame/";
        config->HeroCardBottomBgPath = "HeroBottom/";
        config->HeroRealmPath = "Art/";
        config->TroopCardAvatarBgPath = "TroopAvatarBg/";
        config->TroopCardFramePath = "TroopFrame/";
        config->TroopCardBottomBgPath = "TroopBottom/";
        config->TroopCardSmallBgPath = "TroopSmallBg/";
        // Five elements times seven prefixes make 35 sprites, so a card of any coloured element
        // finds its art.
        for (const char* element : {"Yellow", "Purple", "Red", "Blue", "Green"})
            for (const char* prefix : {"HeroAvatarBg/", "HeroFrame/", "HeroBottom/", "TroopAvatarBg/", "TroopFrame/",
                                       "TroopBottom/", "TroopSmallBg/"})
                h.Content().Put(std::string(prefix) + element, "sprite");
        // RealmNone has a sprite too. A hero without a realm that shows no icon therefore does so
        // by the card's choice and not for lack of art.
        for (const char* realm : {"RealmNone", "Wei", "Shu", "Wu", "Qun", "Han", "Xian", "Count"})
            h.Content().Put(std::string("Art/Realm") + realm, "sprite");
        for (const char* avatar :
             {"Avatars/hero", CommonHeroItemBigCardModelView::DefaultHeroAvatarPath, "Avatars/troop"})
            h.Content().Put(avatar, "sprite");

        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.AddHeroDisplayBasics();
        // The last argument is the hero type as the table stores it: "0" for an ordinary hero, "1"
        // for an experience hero and "2" for a skill jade.
        Hero("h2", 2, "0");
        Hero("h3", 3, "0");
        Hero("h4", 4, "0");
        Hero("h5", 5, "0");
        Hero("xp4", 4, "1");
        Hero("jade3", 3, "2");
        Hero("sp5", 5, "0", [](Json& row) { row["is_after_sp"] = 1; });
        // The realm number selects the sprite in the order listed above: 1 gives RealmWei, 0
        // RealmNone and 7 RealmCount. Heroes without this edit keep the row's default, which the
        // tests expect to be Shu.
        Hero("wei5", 5, "0", [](Json& row) { row["realm"] = "1"; });
        Hero("none5", 5, "0", [](Json& row) { row["realm"] = "0"; });
        Hero("count5", 5, "0", [](Json& row) { row["realm"] = "7"; });

        // The numbers are the star and the element: t3 has 3 stars and is Purple (2), while t4
        // below has 4 stars and is Red (3). Differing in both lets a test see when a card keeps
        // the earlier troop's art.
        Json troop = PlayerDesignData::TroopRow("t3", 3, 2);
        troop["attributes"] = "three";
        troop["avatar"] = "Avatars/troop";
        troop["display_name"] = "name_t3";
        data.Add("Troop", troop);
        // This row names no attribute set of its own, which gives the tests a troop whose card
        // shows no ability rows.
        Json plain = PlayerDesignData::TroopRow("t4", 4, 3);
        plain["avatar"] = "Avatars/troop";
        data.Add("Troop", plain);
        // The arrays are indexed by level. The card shows its rows at level 1, so entry 1 is used:
        // 10, 5 and 7. The neighbouring entries differ, so a read at the wrong level would change
        // the text.
        data.Add("TroopAttributes", Json{{"id", "three"},
                                         {"name", ""},
                                         {"attr", Json{{"attack", Json::array({0, 10, 20})},
                                                       {"defence", Json::array({0, 5, 9})},
                                                       {"health", Json::array({0, 7, 8})}}},
                                         {"attr_show", Json::object()}});
        // Loads after the last row has been added, so the tables the cards look in contain the
        // whole set.
        data.Load();
        // Each line maps a key to its text, and {0} is replaced by the argument, so level 3 reads
        // "Lv.3". Wei and Shu are the only realms named here, which leaves the Count realm without
        // a text.
        testsupport::LoadLanguage(
            {"hero_level_n=Lv.{0}\nname_h5=Five\nname_t3=Pikes\nui_realm_wei=Wei\n"
             "ui_realm_shu=Shu"});
        // Gives the fallback a visible text, so a test can tell a realm name that fell back from a
        // text that was never written.
        I18N::Dictionary()[""] = "(no realm)";
    }
    void TearDown() override {
        // The hook is put back before the fixture goes away, since the replacement writes into its
        // sounds list.
        StartupHooks::SoundManagerNormalButtonClick = previousSound;
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
    }

    // A default argument takes no part in template deduction, so Edit needs its own default type.
    // The empty lambda captures nothing and converts to that function pointer.
    template <class Edit = void (*)(Json&)>
    void Hero(
        const std::string& id, int32_t star, const std::string& heroType, Edit edit = [](Json&) {}) {
        Json row = PlayerDesignData::HeroRow(id, star, heroType, 2);  // Purple: the second colour
        row["avatar"] = "Avatars/hero";
        // Runs after the common values are set, so a caller can override any of them, including
        // the avatar.
        edit(row);
        data.Add("Hero", row);
    }

    // The tens of growStar are the star reached and the units the step within it: 53 means five
    // lit stars and "+3". The ascension level of 1 is what lights one step. The instance id
    // differs from the base id, so mixing up the two would not pass unnoticed.
    static std::shared_ptr<HeroData> Record(const std::string& baseId, int32_t growStar, std::string switchId = {}) {
        auto hero = std::make_shared<HeroData>();
        hero->BaseId = baseId;
        hero->Id = "id_" + baseId;
        hero->Level = 3;
        hero->AscensionLevel = 1;
        hero->GrowStar = growStar;
        hero->Switch = std::move(switchId);
        return hero;
    }

    // A card with every template part, on an active root; its node is active from the start.
    CommonHeroItemBigCardView* HeroCard() {
        engine::Node* root = scene->CreateRoot("HeroCard");
        // Built while inactive and switched on at the end, so the card does not become active
        // before its parts are assigned.
        root->SetActive(false);
        auto* card = root->AddComponent<CommonHeroItemBigCardView>();
        card->Button = root->AddComponent<engine::Button>();
        card->Animator = root->AddComponent<engine::Animator>();
        card->PortraitBgImage = Part<engine::Image>(root, "PortraitBg");
        card->BorderImage0 = Part<engine::Image>(root, "Border");
        card->PortraitImage = Part<engine::Image>(root, "Portrait");
        card->HeroNameText = Part<engine::Text>(root, "Name");
        card->LvlText = Part<engine::Text>(root, "Level");
        card->PowerNumText = Part<engine::Text>(root, "Power");
        card->IsXpHeroNode = root->CreateChild("XpMark");
        card->BottomBg = Part<engine::Image>(root, "Bottom");
        engine::Node* badge = root->CreateChild("GrowBadge");
        // The card tints the badge through an image on the badge node itself, and the colour check
        // reads that same component.
        badge->AddComponent<engine::Image>();
        card->ShowGrowStarTimes = badge;
        card->GrowStarTimes = Part<engine::Text>(badge, "Times");
        engine::Node* realm = root->CreateChild("RealmBadge");
        card->ShowRealm = realm;
        card->Realm = Part<engine::Image>(realm, "Icon");
        card->RealmNameText = Part<engine::Text>(root, "RealmName");
        card->ShowGrowStarTimesColors = kBadgeColours;
        card->StarsContent = root->CreateChild("Stars");
        card->SpStarsContent = root->CreateChild("SpStars");
        card->AscensionsContent = root->CreateChild("Ascensions");
        card->SpAscensionsContent = root->CreateChild("SpAscensions");
        // Three nodes in each ascension row leave room to see a wrong count: a hero at ascension 1
        // lights one step and two of the upper-limit nodes.
        card->Steps = Nodes(card->AscensionsContent.Get(), "Step", 3);
        card->MaxSteps = Nodes(card->AscensionsContent.Get(), "MaxStep", 3);
        card->SpSteps = Nodes(card->SpAscensionsContent.Get(), "SpStep", 3);
        card->StarQuality = Nodes(root, "Quality", kQualityBadges);
        for (int i = 0; i < kSlots; ++i) {
            // Fills the ordinary and the special row in the same pass. The lists are taken by
            // address because the pair would otherwise carry copies, and the card's own lists
            // would stay empty.
            for (auto [content, list] : {std::pair{card->StarsContent.Get(), &card->StarLists},
                                         std::pair{card->SpStarsContent.Get(), &card->SpStarLists}}) {
                engine::Node* slot = content->CreateChild("Slot" + std::to_string(i));
                // The outer node is the star's slot and the child its lit image, so a slot can be
                // visible while its star is still dark.
                list->push_back({slot, slot->CreateChild("Lit")});
            }
        }
        auto* talent = Part<::HeroTalentLevelView>(root, "Talent");
        talent->TalentLevelText = Part<engine::Text>(talent->GetNode(), "Text");
        card->HeroTalentLevelView = talent;
        // From here on the card is live; data handed over later reaches a fully wired widget.
        root->SetActive(true);
        return card;
    }

    CommonHeroItemBigCardView* ShownHeroCard(std::shared_ptr<HeroData> hero) {
        CommonHeroItemBigCardView* card = HeroCard();
        // The card loads sprites first and fills its texts afterwards, so the result is not there
        // when SetData returns. The three frames let both finish before a test looks.
        card->SetData(std::move(hero), {});
        h.StepFrames(3);
        return card;
    }
};

// slots counts the visible positions and lit the filled ones. A 5-star hero grown to 53 has {6,
// 5}: six positions, one of them dark.
struct StarRow {
    int slots, lit;
};

// One count for both rows: the special row follows the same slots.
void ExpectStars(CommonHeroItemBigCardView* card, StarRow row) {
    for (const auto* list : {&card->StarLists, &card->SpStarLists}) {
        int slots = 0, lit = 0;
        // Both nodes are counted by their own switches, so the row whose container is hidden must
        // be filled as correctly as the visible one.
        for (const HeroCard::StarList& slot : *list) {
            slots += slot.Star->ActiveSelf() ? 1 : 0;
            lit += slot.StarImage->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(slots, row.slots);
        EXPECT_EQ(lit, row.lit);
    }
}

// Runs one card per kind of hero and compares the rows, the growth badge, the quality badge and
// the experience mark. Only the special hero switches to the second set of rows.
TEST_F(BigCardsTest, TheHeroCardShowsStarsGrowthBadgeAndQualityByKindOfHero) {
    struct Case {
        const char* what;
        std::shared_ptr<HeroData> hero;
        StarRow stars;
        bool badge;
        std::string times;
        std::vector<int> quality;
        bool xpMark, spRows;
    };
    // Read the first case as follows: 53 gives five lit stars of six, the step 3 gives "+3" and
    // shows the badge, and five stars select quality index 4. The 2-star hero keeps two stars at
    // 53 although its text still says "+3". The skill jade writes "+1" but shows no badge, so the
    // text and the badge are decided separately.
    const Case cases[] = {
        {"grown 5-star hero: slots to its ceiling 60, lit to 53",
         Record("h5", 53),
         {6, 5},
         true,
         "+3",
         {4},
         false,
         false},
        {"3-star hero at step 0", Record("h3", 30), {3, 3}, false, "+0", {2}, false, false},
        {"2-star hero whatever it has grown", Record("h2", 53), {2, 2}, true, "+3", {1}, false, false},
        {"experience hero of 4 stars", Record("xp4", 0), {4, 4}, false, "+0", {}, true, false},
        {"switched hero", Record("h4", 41, "h4_other"), {4, 4}, true, "+1", {kQualityBadges - 2}, false, false},
        {"special hero", Record("sp5", 50), {6, 5}, false, "+0", {kQualityBadges - 1}, false, true},
        {"skill jade grown one step", Record("jade3", 31), {3, 3}, false, "+1", {2}, false, false},
    };
    for (const Case& c : cases) {
        // Names the running case in a failure message, since all cases share the checks below.
        SCOPED_TRACE(c.what);
        CommonHeroItemBigCardView* card = ShownHeroCard(c.hero);
        ExpectStars(card, c.stars);
        EXPECT_EQ(card->ShowGrowStarTimes->ActiveSelf(), c.badge);
        EXPECT_EQ(card->GrowStarTimes->text, c.times);
        // Compares the whole list of visible indexes, so a second badge left on fails as surely as
        // a missing one. The experience hero expects an empty list.
        EXPECT_EQ(Shown(card->StarQuality), c.quality);
        EXPECT_EQ(card->IsXpHeroNode->ActiveSelf(), c.xpMark);
        EXPECT_EQ(card->StarsContent->ActiveSelf(), !c.spRows);
        EXPECT_EQ(card->AscensionsContent->ActiveSelf(), !c.spRows);
        EXPECT_EQ(card->SpStarsContent->ActiveSelf(), c.spRows);
        EXPECT_EQ(card->SpAscensionsContent->ActiveSelf(), c.spRows);
        // Removes this card and gives the engine a frame to finish, so the next case starts
        // without it in the scene.
        h.Engine().Destroy(card->GetNode());
        h.Step();
    }
}

TEST_F(BigCardsTest, TheHeroCardFillsItsTextsArtAndBadgesFromTheDesign) {
    CommonHeroItemBigCardView* card = ShownHeroCard(Record("h5", 53));
    EXPECT_EQ(card->HeroNameText->text, "Five");
    EXPECT_EQ(card->LvlText->text, "Lv.3");
    // Compared with the model's power and not with a fixed number: this checks that the card
    // passes the value on, not how it is computed.
    EXPECT_EQ(card->PowerNumText->text, std::to_string(card->ModelView().HeroMVO->Power));
    EXPECT_EQ(card->PortraitImage->sprite.address, "Avatars/hero");
    EXPECT_EQ(card->PortraitBgImage->sprite.address, "HeroAvatarBg/Purple");
    EXPECT_EQ(card->BorderImage0->sprite.address, "HeroFrame/Purple");
    EXPECT_EQ(card->BottomBg->sprite.address, "HeroBottom/Purple");
    // The record's ascension level is 1, so one step is lit, and the special row carries the same
    // count although it is hidden.
    EXPECT_EQ(ActiveCount(card->Steps), 1);
    EXPECT_EQ(ActiveCount(card->SpSteps), 1);
    EXPECT_EQ(ActiveCount(card->MaxSteps), 2);
    // The badge in the colour of the hero's element (Purple, element 2).
    EXPECT_EQ(card->ShowGrowStarTimes->GetComponent<engine::Image>()->color, kBadgeColours[1]);
    EXPECT_FALSE(card->HeroTalentLevelView->TalentLevelText->GetNode()->ActiveSelf()) << "no talent set";
}

TEST_F(BigCardsTest, TheRealmBadgeShowsOnlyForARealmAndTheNameFallsBackToTheEmptyKey) {
    struct Case {
        const char* baseId;
        bool badge;
        std::string icon;  // empty: the badge's image keeps none
        std::string name;
    };
    // The badge and the name follow different rules. Realm 0 shows neither badge nor icon, while
    // realm 7 shows both but has no text in the language table, so the two share the fallback
    // name.
    const Case cases[] = {
        {"wei5", true, "Art/RealmWei", "Wei"},
        {"h5", true, "Art/RealmShu", "Shu"},
        {"none5", false, "", "(no realm)"},
        {"count5", true, "Art/RealmCount", "(no realm)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseId);
        CommonHeroItemBigCardView* card = ShownHeroCard(Record(c.baseId, 50));
        EXPECT_EQ(card->ShowRealm->ActiveSelf(), c.badge);
        EXPECT_EQ(card->Realm->sprite.address, c.icon);
        EXPECT_EQ(card->RealmNameText->text, c.name);
        h.Engine().Destroy(card->GetNode());
        h.Step();
    }
}

// The model must supply values of its own when the design lookup finds nothing: type "0", one
// star, the default portrait and Blue art.
TEST_F(BigCardsTest, AHeroMissingFromTheHeroTableShowsTheDefaultAvatarOnBlueArt) {
    CommonHeroItemBigCardView* card = ShownHeroCard(Record("gone", 0));
    const CommonHeroItemBigCardModelView& model = card->ModelView();
    EXPECT_EQ(model.HeroType, "0");
    EXPECT_EQ(model.GdsStar, 1);
    EXPECT_EQ(card->PortraitImage->sprite.address, CommonHeroItemBigCardModelView::DefaultHeroAvatarPath);
    EXPECT_EQ(card->BorderImage0->sprite.address, "HeroFrame/Blue");
    EXPECT_FALSE(card->ShowRealm->ActiveSelf());
    EXPECT_EQ(Shown(card->StarQuality), std::vector<int>{0}) << "the badge of a 1-star hero";

    // The same card given a known hero afterwards shows that hero's design, not a leftover.
    card->SetData(Record("h5", 53), {});
    // The second fill needs its own frames, because the new hero's sprites are loaded before the
    // texts change.
    h.StepFrames(3);
    EXPECT_EQ(card->PortraitImage->sprite.address, "Avatars/hero");
    EXPECT_EQ(card->HeroNameText->text, "Five");
}

TEST_F(BigCardsTest, WhileItsSpritesLoadTheHeroCardPreparesWithTheBadgeHiddenThenShows) {
    // Holds back a single one of the five sprites, the border. That is enough to show that the
    // card waits for the whole set.
    h.Hold("HeroFrame/");
    CommonHeroItemBigCardView* card = HeroCard();
    // Switched on by hand first; a badge that was hidden from the start would prove nothing about
    // the preparing state.
    card->ShowGrowStarTimes->SetActive(true);
    card->SetData(Record("h5", 53), {});
    h.StepFrames(3);
    // The trigger appears once although several frames pass, so waiting does not fire it again.
    EXPECT_EQ(card->Animator->TriggerHistory(), std::vector<std::string>{"Preparing"});
    EXPECT_FALSE(card->ShowGrowStarTimes->ActiveSelf());
    EXPECT_EQ(card->HeroNameText->text, "") << "no refresh before the five sprites are in";

    h.Unhold("HeroFrame/");
    h.StepFrames(3);
    // The history accumulates, so this also shows that Preparing came first and was not repeated
    // once the border arrived.
    EXPECT_EQ(card->Animator->TriggerHistory(), (std::vector<std::string>{"Preparing", "Show"}));
    EXPECT_TRUE(card->ShowGrowStarTimes->ActiveSelf());
    EXPECT_EQ(card->HeroNameText->text, "Five");
    // The five, in order: portrait, border, portrait background, realm icon, bottom.
    std::vector<std::string> preloaded;
    for (const auto& unit : card->PreloadSpriteUnits) preloaded.push_back(unit->ResourcePath);
    // The check is on order as well as content, so a change in the preload sequence has to be made
    // here too.
    EXPECT_EQ(preloaded, (std::vector<std::string>{"Avatars/hero", "HeroFrame/Purple", "HeroAvatarBg/Purple",
                                                   "Art/RealmShu", "HeroBottom/Purple"}));
}

TEST_F(BigCardsTest, ATapOpensTheDetailPageInObserveModeOnceAndASkillJadeOrAnEmptyCardOnlySounds) {
    // Starts from a complete card, because the tap passes the model's hero on to the page.
    CommonHeroItemBigCardView* card = ShownHeroCard(Record("h5", 53));
    // Deactivated and activated again: still one handler.
    card->GetNode()->SetActive(false);
    card->GetNode()->SetActive(true);
    h.Tap("HeroCard");
    h.StepFrames(3);
    // A second handler left behind by the reactivation would add a second sound.
    EXPECT_EQ(sounds, std::vector<std::string>{"NormalButtonClick"});
    testsupport::TestScreen* page = ui.Screen("HeroDetailPage");
    // An assertion and not an expectation, since the next line reads through the pointer.
    ASSERT_NE(page, nullptr);
    auto param = UiViewParam::ParamAs<HeroDetailPageViewIps>(page->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->ShowType, HeroDetailShowType::ObserveMode);
    // Compares the pointers: the page receives the very record the card shows, not an equal copy.
    EXPECT_EQ(param->ObserveHeroData, card->ModelView().HeroData);
    EXPECT_EQ(param->LastPopupName, "");
    EXPECT_FALSE(param->IsPictorialBook);
    EXPECT_FALSE(param->IsLock);
    // Closes the page, so that finding none on the stack further down means the later taps opened
    // none.
    ui.Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(2);
    // The next cards use the same node name and Tap looks a node up by that name, so this one has
    // to be gone first.
    h.Engine().Destroy(card->GetNode());
    h.Step();

    // A skill jade, and a card that was never handed a hero: the sound, and no page.
    for (std::shared_ptr<HeroData> hero : {Record("jade3", 31), std::shared_ptr<HeroData>()}) {
        // The label is chosen before hero is moved into the card below, after which the pointer
        // would be null in both rounds.
        SCOPED_TRACE(hero ? "skill jade" : "no hero");
        sounds.clear();
        CommonHeroItemBigCardView* other = ShownHeroCard(std::move(hero));
        h.Tap("HeroCard");
        h.StepFrames(3);
        // The click is heard even when there is nothing to open, so the sound does not depend on
        // the hero.
        EXPECT_EQ(sounds, std::vector<std::string>{"NormalButtonClick"});
        EXPECT_FALSE(ui.Manager().CheckUiExistInStack("HeroDetailPage"));
        h.Engine().Destroy(other->GetNode());
        h.Step();
    }
}

// Extends the hero fixture to reuse its tables, art and language. The tests of the base fixture
// are not run again for it.
struct TroopCardTest : BigCardsTest {
    void SetUp() override {
        // The base set-up comes first because it resets the bundle manager and fills the shared
        // content; the three ability icons are added on top.
        BigCardsTest::SetUp();
        for (const char* ability : {"Attack", "Defence", "Health"})
            h.Content().Put(std::string(GetSpriteUtil::TroopAttributeSpriteRoot) + ability, "sprite");
    }
    // The number of rows is up to the caller, so a test can offer more rows than the troop has
    // abilities.
    CommonTroopItemBigCardView* TroopCard(int rows) {
        engine::Node* root = scene->CreateRoot("TroopCard");
        root->SetActive(false);
        auto* card = root->AddComponent<CommonTroopItemBigCardView>();
        card->PortraitBgImage = Part<engine::Image>(root, "PortraitBg");
        card->BorderImage = Part<engine::Image>(root, "Border");
        card->PortraitImage = Part<engine::Image>(root, "Portrait");
        card->SmallPortraitBgImage = Part<engine::Image>(root, "SmallBg");
        card->BottomBg = Part<engine::Image>(root, "Bottom");
        card->TroopNameText = Part<engine::Text>(root, "Name");
        card->PowerNumText = Part<engine::Text>(root, "Power");
        card->LevelNumber = Part<engine::Text>(root, "Level");
        card->Stars = Nodes(root, "Star", 5);
        for (int i = 0; i < rows; ++i) {
            auto* row = Part<AttributeItemView>(root, "Row" + std::to_string(i));
            row->AttributeImage = Part<engine::Image>(row->GetNode(), "Icon");
            row->AttributeText = Part<engine::Text>(row->GetNode(), "Bonus");
            // The order of this list decides which ability a row shows: the first row takes the
            // first one.
            card->AttributeItemViews.emplace_back(row);
        }
        root->SetActive(true);
        return card;
    }
    static std::shared_ptr<TroopData> Troop(const std::string& baseId) {
        auto troop = std::make_shared<TroopData>();
        troop->BaseId = baseId;
        // Level 12 lies beyond the three entries of the attribute arrays. The rows must use the
        // fixed level 1, while the level text shows the troop's own 12.
        troop->Level = 12;
        troop->Power = 345;
        return troop;
    }
};

TEST_F(TroopCardTest, ATroopOfThreeAbilitiesFillsThreeRowsAtLevelOneAndHidesTheFourth) {
    // One row more than the three abilities, so the hiding of a spare row is tested as well.
    CommonTroopItemBigCardView* card = TroopCard(4);
    card->SetData(Troop("t3"));
    h.StepFrames(3);
    EXPECT_EQ(card->TroopNameText->text, "Pikes");
    EXPECT_EQ(card->PowerNumText->text, "345");
    EXPECT_EQ(card->LevelNumber->text, "12");
    EXPECT_EQ(ActiveCount(card->Stars), 3);
    EXPECT_EQ(card->PortraitImage->sprite.address, "Avatars/troop");
    EXPECT_EQ(card->PortraitBgImage->sprite.address, "TroopAvatarBg/Purple");
    EXPECT_EQ(card->BorderImage->sprite.address, "TroopFrame/Purple");
    EXPECT_EQ(card->BottomBg->sprite.address, "TroopBottom/Purple");
    EXPECT_EQ(card->SmallPortraitBgImage->sprite.address, "TroopSmallBg/Purple");

    // Entry 1 of each array written as a percentage: 10 becomes "+10%". The order attack, defence,
    // health matches the icons below.
    const std::vector<std::string> bonus{"+10%", "+5%", "+7%"};
    const std::vector<std::string> icons{"Attack", "Defence", "Health"};
    for (size_t k = 0; k < 3; ++k) {
        AttributeItemView* row = card->AttributeItemViews[k].Get();
        EXPECT_TRUE(row->GetNode()->ActiveSelf()) << k;
        EXPECT_EQ(row->AttributeText->text, bonus[k]) << k;
        EXPECT_EQ(row->AttributeImage->sprite.address, GetSpriteUtil::TroopAttributeSpriteRoot + icons[k]) << k;
    }
    EXPECT_FALSE(card->AttributeItemViews[3]->GetNode()->ActiveSelf());
}

// Gives one card two troops in turn and checks that nothing of the first remains.
TEST_F(TroopCardTest, ACardHandedAnotherTroopShowsThatTroopsArtAndRows) {
    CommonTroopItemBigCardView* card = TroopCard(3);
    card->SetData(Troop("t3"));
    h.StepFrames(3);
    // Confirms that the first troop was really on show; without it the later checks could pass on
    // a card that had skipped it.
    ASSERT_EQ(card->BorderImage->sprite.address, "TroopFrame/Purple");
    card->SetData(Troop("t4"));
    h.StepFrames(3);
    EXPECT_EQ(card->BorderImage->sprite.address, "TroopFrame/Red");
    EXPECT_EQ(card->SmallPortraitBgImage->sprite.address, "TroopSmallBg/Red");
    EXPECT_EQ(ActiveCount(card->Stars), 4);
    // The first troop had filled these three rows, so they must be switched off again and not
    // merely left unwritten.
    for (const auto& row : card->AttributeItemViews) EXPECT_FALSE(row->GetNode()->ActiveSelf()) << "no abilities";
}

// Unlike the hero card, which falls back to default art, the troop card treats a missing design as
// an error.
TEST_F(TroopCardTest, ATroopMissingFromTheTroopTableRaisesAndAnnouncesNoChange) {
    CommonTroopItemBigCardView* card = TroopCard(3);
    int changes = 0;
    // Counts the announcements, so the test can tell a lookup that fails before the change event
    // from one that fails after it.
    card->ModelView().DataChangeEvent.Add([&] { ++changes; });
    std::shared_ptr<TroopData> missing = Troop("gone");
    // The exception comes out of SetData itself, in the caller's own call and not in a later
    // frame.
    EXPECT_THROW(card->SetData(missing), KeyNotFoundException);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(card->ModelView().TroopData, missing) << "the record is kept";
    // Lets frames pass after the failure to show that no delayed refresh writes to the card.
    h.StepFrames(3);
    EXPECT_EQ(card->TroopNameText->text, "");
}

}  // namespace
