// The hero detail page opened by name on a template built in code, over design rows and a signed-in player:
// the show types, browsing by arrows and by swipe, the grow-star gate, the star row, the watch view, the
// actions and the commands and screens they lead to.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/slots/EquipmentSlotPosition.h"
#include "features/equipment/slots/EquipmentWearPopupView.h"
#include "features/heroes/HeroesRegistration.h"
#include "features/heroes/detail/HeroDetailPageView.h"
#include "features/heroes/detail/HeroTalentInfoItemView.h"
#include "foundation/I18N.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/AbstractCommand.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/GrowthPageParams.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// The same level stands in the p-level entry of the GrowStar row's unlock_cost, written there as a
// literal 10. Change both together: the gate test signs in at 10 and at 9 and also expects the
// text "Opens at 10".
constexpr int32_t UnlockLevel = 10;
// Full path of the opened page, ending in a slash so that At and Tap can append a template path
// such as "Frame0/Fill". Its last part has to equal the root node's name, and its layer the one
// that Open searches.
constexpr const char* Page = "UiCanvas/Popup/HeroDetailPage/";

// A template reference. "Name" alone points at the node, "Name#Type" at a component on it, and a
// nested node needs its path from the root's children, as in
// "EquipmentPanel/Weapon#EquipmentSlotPosition".
Json RefTo(const std::string& path) { return Json{{"ref", path}}; }

// One 120 by 40 node at an offset from its anchor. The JSON arguments are taken by value and moved
// in, so callers can pass the same component list for many nodes.
Json Control(const std::string& name, Json components, float x, float y, Json children = Json::array()) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {120, 40}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

// The page's template: buttons in a column at the centre (outside the swipe tests' press points), texts,
// node groups and the star row.
std::string PageTemplate() {
    const Json button = Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}});
    const Json text = Json::array({{{"type", "engine::Text"}}});
    const Json group = Json::array({{{"type", "engine::CanvasGroup"}}});
    Json children = Json::array();
    Json fields = Json::object();
    // Thirteen buttons run from 900 down to 300. They are 40 high and 50 apart, so a tap at one
    // cannot land on its neighbour. The texts then carry on from 250 in steps of 10, where overlap
    // does no harm because no test taps them.
    float y = 900;
    for (const char* name : {"LevelUpButton", "AscendButton", "BreakThroughButton", "SpTrainButton", "GotoSpButton",
                             "LockButton", "LeftButton", "RightButton", "BreakDownButton", "HeroPlayCvButton",
                             "ReturnButton", "TalentButton", "WatchBtn"}) {
        children.push_back(Control(name, button, 0, y));
        // Node and field share one name, so the loop's string serves as the view's field key and
        // as the path the tests use. A button renamed in the view has to be renamed here and in
        // the Tap and Shown calls.
        fields[name] = RefTo(std::string(name) + "#engine::Button");
        y -= 50;
    }
    for (const char* name : {"HeroName", "LevelNumberText", "LevelNameText", "PowerNumberText", "SwordText",
                             "ShieldText", "HeartText", "SkillLevelShowText", "SkillDetailText", "StarGrowTimes"}) {
        children.push_back(Control(name, text, -400, y));
        fields[name] = RefTo(std::string(name) + "#engine::Text");
        y -= 10;
    }
    // Makes count numbered nodes and binds the field to the list of them: nodes("MaxAscend", 3)
    // yields MaxAscend0 to MaxAscend2. The field is a list even for a count of one, which is why
    // the tests ask for "GrowStarTip0" and not "GrowStarTip".
    auto nodes = [&](const std::string& field, int count, const Json& components = Json::array()) {
        Json refs = Json::array();
        for (int i = 0; i < count; ++i) {
            const std::string name = field + std::to_string(i);
            children.push_back(Control(name, components, -450, -900));
            refs.push_back(RefTo(name));
        }
        fields[field] = refs;
    };
    nodes("MaxAscend", 3);
    nodes("RealAscend", 3);
    nodes("GrowStarTip", 1);
    nodes("LevelMax", 2);
    // These nodes carry a CanvasGroup because the gate is read from its alpha; the plain nodes
    // around them are checked just for being active.
    nodes("GrowStarMax", 2, group);
    nodes("PageSignPanels", 2);  // one per tab
    nodes("SkillTaleNode", 2);
    // Built by hand, since the helper above makes references to bare nodes and this field needs
    // the text component on its node.
    children.push_back(Control("GrowStarTipText0", text, -450, -900));
    fields["GrowStarTipText"] = Json::array({RefTo("GrowStarTipText0#engine::Text")});
    Json stars = Json::array();
    // Six frames, each with its fill as a child node. A frame and its fill are switched
    // separately, so an unfilled star is an active "Frame4" whose "Frame4/Fill" is inactive.
    for (int i = 0; i < 6; ++i) {
        children.push_back(Control("Frame" + std::to_string(i), Json::array(), -450, -900,
                                   Json::array({Control("Fill", Json::array(), 0, 0)})));
        stars.push_back({{"Star", RefTo("Frame" + std::to_string(i))},
                         {"StarImage", RefTo("Frame" + std::to_string(i) + "/Fill")}});
    }
    fields["StarListShows"] = stars;
    for (const char* name : {"NoticeKeyTextBottomNode", "PictorialBookContent", "HaveCollectPictorialBookReward",
                             "DisPlayNode", "HeroDisplay"}) {
        children.push_back(Control(name, Json::array(), -450, -900));
        fields[name] = RefTo(name);
    }
    // The field refers to the node, while the tests read the alpha from the CanvasGroup on it, so
    // the component has to be here although no reference names it.
    children.push_back(Control("BreakDownNode", group, -450, -900));
    fields["BreakDownNode"] = RefTo("BreakDownNode");
    // The equipment panel with its four slots, weapon to shoes.
    Json slots = Json::array();
    // The part name forms both the node name and the end of the field name: "Helmet" becomes the
    // field EquipmentSlotPositionHelmet. The references start with "EquipmentPanel/" because the
    // slots become children of that panel below.
    for (const char* part : {"Weapon", "Helmet", "Armor", "Shoes"}) {
        slots.push_back(Control(part, Json::array({{{"type", "EquipmentSlotPosition"}}}), 0, 0));
        fields[std::string("EquipmentSlotPosition") + part] =
            RefTo(std::string("EquipmentPanel/") + part + "#EquipmentSlotPosition");
    }
    children.push_back(Control("EquipmentPanel", Json::array(), -450, -900, slots));
    fields["EquipmentPanel"] = RefTo("EquipmentPanel");
    // A language key, not a reference; its text is among the lines that SetUp loads.
    fields["TalentTabLockTipKey"] = "talent_locked";
    // Anchors from 0 to 1 with a zero size delta stretch the root over its whole parent. Its
    // component entry is what ties the collected fields to the view, so it is assembled after all
    // of them are filled.
    const Json root = {
        {"name", HeroDetailPageView::Name},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
        {"components", Json::array({{{"type", "HeroDetailPageView"}, {"fields", fields}}})},
        {"children", children}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// Shared stage for the page tests: SetUp lays down assets, design rows, texts and recorders, a
// test then calls SignIn before Open, and the recorded voices, tips and requests show what the
// page did.
class HeroDetailPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        // The template names its components by type string, so the types are registered before a
        // page can be built from it.
        HeroTalentInfoItemView::RegisterType();
        HeroDetailPageView::RegisterType();
        RegisterEquipmentWidgets();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The active skill's icon, which the page loads before its first redraw.
        h.Content().Put("Icons/s", "sprite");
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        // The display model's per-star rows; the grow-star record below replaces the basics' own.
        data.AddHeroDisplayBasics();
        // Two parts of this row drive expectations. For four stars the ceiling is 50 and the
        // listed steps are 41 and 42, so a hero at 42 stands two steps on. The unlock_cost entry
        // sets the player level at which growing stars opens.
        data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {},
            "ascent_ceiling": {"3": "31", "4": "50", "5": "60"}, "ascent_rules": {},
            "ascent_attr_3": {"0": {"31": [1, 1, 1]}}, "ascent_attr_4": {"0": {"41": [1, 1, 1], "42": [1, 1, 1]}},
            "ascent_attr_5": {"0": {"53": [1, 1, 1]}}, "unlock_cost": [["b", ["p-level", 10, -1]]],
            "block_star_rules": [], "grow_star_mark": []})"));
        // Three four-star designs give the browsing tests a first, a middle and a last entry. The
        // two-star row serves the short star row, and the row marked is_after_sp is the second
        // form of the switch pair.
        for (const char* id : {"s4a", "s4b", "s4c"}) data.Add("Hero", PlayerDesignData::HeroRow(id, 4, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("s2", 2, "0"));
        Json sp = PlayerDesignData::HeroRow("sp4", 4, "0");
        sp["is_after_sp"] = 1;
        data.Add("Hero", sp);
        data.Load();
        // The tests compare against these exact texts. "{0}" takes the unlock level, giving "Opens
        // at 10", and the two error texts tell apart the reasons for refusing a decomposition.
        testsupport::LoadLanguage({"ui_level=Level\nui_level_max=Max level\nunlock_at_level=Opens at {0}\n"
                                   "cannot_unlock_SP=SP heroes stay locked\nerror_202=In a team\n"
                                   "error_235=Locked\ntalent_locked=Talent locked"});
        // The page is loaded from the path in the screen registry, so the entry has to exist by
        // now; Find's result is used without a check.
        h.Content().Put(std::string(ScreenRegistry::Find(HeroDetailPageView::Name)->path), PageTemplate());
        for (const char* screen : {"LevelUpPage", "TalentView", "SingleHeroDecomposePopup"})
            ui.AddScreenTemplate(screen);
        // Plays and stops go into one list, so a test can check their order as well as their
        // number. A play is recorded by the id it is given, a stop by the word "stop".
        StartupHooks::SoundManagerPlayHeroCv = [this](const std::string& id) { voices.push_back(id); };
        StartupHooks::SoundManagerStopHeroCv = [this] { voices.push_back("stop"); };
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { this->tipTexts.push_back(text); });
        // The request data is stored as the command is sent. Element 0 is the command's name and
        // element 1 its arguments, the layout that RequestNames and the argument checks count on.
        sent = AbstractCommand::RequestSendOutEvent.Subscribe(
            [this](AbstractCommand& c) { requests.push_back(c.RequestData()); });
        h.Step();
    }
    void TearDown() override {
        // The hooks are static and capture this fixture, so they have to be cleared before it is
        // destroyed; a later sound call would otherwise reach a dead object. The signed-in player
        // and the views' static state are dropped too, so that the next test starts without them.
        StartupHooks::SoundManagerPlayHeroCv = nullptr;
        StartupHooks::SoundManagerStopHeroCv = nullptr;
        TutorialGuideHook::IsGuiding = nullptr;
        UserDataUpdateManager::UserDataInstance = nullptr;
        HeroDetailPageView::ResetStaticFields();
        EquipmentWearPopupView::ResetStaticFields();
        I18N::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
    }

    // A player of that level owning "a", "b", "c" (4-star, grow star 42) and "two" (2-star); "a" and the SP
    // form "sp" are a switch pair; the extra members go into the player object.
    void SignIn(int32_t level, Json extra = Json::object()) {
        // All heroes share the same growth values. Even "two" has grow star 42, which lets the
        // star row test show that a two-star hero's row is not derived from that number.
        auto hero = [](const std::string& id, const std::string& base) {
            return Json{{"id", id},        {"base_id", base},         {"level", 5},
                        {"ascension_level", 1}, {"skill_level", 2}, {"grow_star", 42}};
        };
        Json heroes = {{"a", hero("a", "s4a")}, {"b", hero("b", "s4b")}, {"c", hero("c", "s4c")},
                       {"two", hero("two", "s2")}, {"sp", hero("sp", "sp4")}};
        // The link is set on both sides, so either form leads to the other.
        heroes["a"]["switch_id"] = "sp";
        heroes["sp"]["switch_id"] = "a";
        Json player = {{"id", "p1"}, {"level", level}, {"heroes", heroes}};
        // The update works on top-level keys and replaces whole values: passing "teams" adds the
        // teams, whereas passing "heroes" would discard the five heroes built above.
        player.update(extra);
        user = UserData::GetUserDataFromJson(player.dump());
        for (const auto& hero : user->GetAllHeroes()) hero->RefreshPower();
        // The page reads the same player object that the test keeps in user, so a test can change
        // a record after signing in, such as setting IsLock, and the page sees it.
        UserDataUpdateManager::UserDataInstance = user;
    }
    // Needs a signed-in player. Waits until the page is in the screen stack, then gives it three
    // more frames to settle. The result is null when no such node is in the popup layer, so
    // callers assert on it before use.
    HeroDetailPageView* Open(std::shared_ptr<HeroDetailPageViewIps> ips) {
        // The pointer is converted to the base type first. Parameters are taken out again by exact
        // type, as the any_cast calls in these tests do, so a pointer to the derived class would
        // count as another kind.
        ui.Manager().ShowUi(HeroDetailPageView::Name, std::shared_ptr<UiViewParam>(std::move(ips)));
        h.RunUntil([&] { return IsOpen(HeroDetailPageView::Name); }, 30);
        h.StepFrames(3);
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(HeroDetailPageView::Name);
        return node ? node->GetComponent<HeroDetailPageView>() : nullptr;
    }
    static std::shared_ptr<HeroDetailPageViewIps> Ips(HeroDetailShowType type, bool handbook = false) {
        return std::make_shared<HeroDetailPageViewIps>(type, "", handbook);
    }
    bool IsOpen(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
    engine::Node* At(const std::string& path) { return h.Engine().Find(std::string(Page) + path); }
    // Reads the node's own flag, not its parents', so a fill can read as shown inside a hidden
    // frame. An unknown path also reads as not shown: a false expectation means something just
    // when the name matches the template.
    bool Shown(const std::string& path) {
        engine::Node* node = At(path);
        return node && node->ActiveSelf();
    }
    // A node that is absent or has no text component gives "(none)", so a wrong path fails a
    // comparison with the expected text instead of crashing.
    std::string Text(const std::string& path) {
        engine::Node* node = At(path);
        return node && node->GetComponent<engine::Text>() ? node->GetComponent<engine::Text>()->text : "(none)";
    }
    void Tap(const std::string& path) {
        h.Tap(std::string(Page) + path);
        h.StepFrames(2);
    }
    // A press and a release at screen points, a few frames apart.
    void Swipe(engine::Vector2 from, engine::Vector2 to) {
        // The finger goes down, moves and lifts in separate frames, so the page meets the stages
        // one after the other. The last three frames let a change of entry take effect before the
        // caller checks it.
        h.Engine().GetInput().InjectTouchDown(from);
        h.StepFrames(2);
        h.Engine().GetInput().InjectTouchMove(to);
        h.Step();
        h.Engine().GetInput().InjectTouchUp(to);
        h.StepFrames(3);
    }
    std::vector<std::string> RequestNames() const {
        std::vector<std::string> names;
        for (const Json& r : requests) names.push_back(r.at(0).get<std::string>());
        return names;
    }

    // The order matters: ui is built on h and so has to come after it. Members are destroyed in
    // reverse, so the subscriptions go first, before the lists that their callbacks fill.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::string> voices;
    std::vector<std::string> tipTexts;
    std::vector<Json> requests;
    Event<const std::string&, bool>::Subscription tips;
    Event<AbstractCommand&>::Subscription sent;
};


TEST_F(HeroDetailPageTest, AListOfOneShowsNoArrowsAndASwipeChangesNothing) {
    SignIn(UnlockLevel);
    auto ips = Ips(HeroDetailShowType::NormalShowMoreMode);
    ips->ShowMoreHeroByNormalMode({"a"}, "a");
    HeroDetailPageView* page = Open(ips);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ModelView().Id, "a");
    EXPECT_FALSE(Shown("LeftButton"));
    EXPECT_FALSE(Shown("RightButton"));
    // At 800 points and at this height the swipe is as long as the one that does change the entry
    // in the next test, so the list's single entry is what holds it back.
    Swipe({900, 960}, {100, 960});
    EXPECT_EQ(page->ModelView().Id, "a");
    // The hero was opened by its own id "a", yet the voice is asked for by its design id "s4a".
    EXPECT_EQ(voices, std::vector<std::string>{"s4a"}) << "the opening plays the voice line once";
}

TEST_F(HeroDetailPageTest, SwipesMoveOneEntryOnlyWhenLongEnoughInsideTheBandAndWhileAllowed) {
    SignIn(UnlockLevel);
    auto ips = Ips(HeroDetailShowType::NormalShowMoreMode);
    // Starting in the middle leaves a neighbour on each side, so a swipe that was wrongly accepted
    // would show as a changed id.
    ips->ShowMoreHeroByNormalMode({"a", "b", "c"}, "b");
    HeroDetailPageView* page = Open(ips);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Index(), 1);
    EXPECT_TRUE(Shown("LeftButton"));
    EXPECT_TRUE(Shown("RightButton"));

    // One condition is broken at a time. This swipe is at the right height but covers just 150
    // points; the next covers 800 but runs at height 200 instead of 960.
    Swipe({500, 960}, {650, 960});
    EXPECT_EQ(page->ModelView().Id, "b") << "under a fifth of the width";
    Swipe({100, 200}, {900, 200});
    EXPECT_EQ(page->ModelView().Id, "b") << "below the band";
    TutorialGuideHook::IsGuiding = [] { return true; };
    Swipe({100, 960}, {900, 960});
    EXPECT_EQ(page->ModelView().Id, "b") << "while a tutorial guides";
    // Cleared before the next case, which would otherwise pass because of the guide and prove
    // nothing about the slider.
    TutorialGuideHook::IsGuiding = nullptr;
    // The hold lasts until the same event is raised with true, so the pair has to be kept balanced
    // around the case.
    EquipmentWearPopupView::ControlHeroDetailSliderEvent.Invoke(false);
    h.StepFrames(2);
    Swipe({100, 960}, {900, 960});
    EXPECT_EQ(page->ModelView().Id, "b") << "while an equipment pop-up holds the slider";
    EquipmentWearPopupView::ControlHeroDetailSliderEvent.Invoke(true);
    h.StepFrames(2);

    Swipe({100, 960}, {900, 960});
    EXPECT_EQ(page->ModelView().Id, "a") << "a swipe to the right shows the previous entry";
    EXPECT_FALSE(Shown("LeftButton"));
    // The swipe led from index 1 to 0; two taps lead on to 2, the last entry, where the right
    // arrow goes away.
    Tap("RightButton");
    Tap("RightButton");
    EXPECT_EQ(page->ModelView().Id, "c");
    EXPECT_FALSE(Shown("RightButton"));
    EXPECT_EQ(voices, std::vector<std::string>{"s4b"}) << "browsing plays no voice line";
}

TEST_F(HeroDetailPageTest, BrowsingPassesOverListedHeroesThePlayerNoLongerHolds) {
    SignIn(UnlockLevel);
    // The opener's list was built before "gone" was decomposed.
    auto ips = Ips(HeroDetailShowType::NormalShowMoreMode);
    ips->ShowMoreHeroByNormalMode({"a", "gone", "b"}, "a");
    HeroDetailPageView* page = Open(ips);
    ASSERT_NE(page, nullptr);
    // "gone" is dropped from the page's own list, not just skipped while stepping. That puts "b"
    // at index 1 of 2, so one tap reaches it and it counts as the last entry.
    EXPECT_EQ(page->HeroList(), (std::vector<std::string>{"a", "b"}));
    Tap("RightButton");
    EXPECT_EQ(page->ModelView().Id, "b");
    EXPECT_FALSE(Shown("RightButton"));
    page->CloseMethod();
    h.StepFrames(2);

    // A list left with one held hero shows no arrows.
    auto one = Ips(HeroDetailShowType::NormalShowMoreMode);
    one->ShowMoreHeroByNormalMode({"gone", "c"}, "c");
    page = Open(one);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ModelView().Id, "c");
    EXPECT_FALSE(Shown("LeftButton"));
    EXPECT_FALSE(Shown("RightButton"));
}

TEST_F(HeroDetailPageTest, AReopenedPageForgetsTheEarlierListAndStartsAnUnlistedIdAtTheFirstEntry) {
    SignIn(UnlockLevel);
    auto list = Ips(HeroDetailShowType::NormalShowMoreMode);
    list->ShowMoreHeroByNormalMode({"a", "b", "c"}, "c");
    HeroDetailPageView* page = Open(list);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Index(), 2);
    page->CloseMethod();
    h.StepFrames(2);

    // The page is opened again by name after a list of three, so values kept from the first
    // showing would surface here as a non-empty list or a visible arrow.
    auto one = Ips(HeroDetailShowType::NormalShowOneMode);
    one->ShowOneHeroByNormalMode("b");
    page = Open(one);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->HeroList().empty());
    EXPECT_FALSE(Shown("LeftButton"));
    page->TalentButtonClick();
    h.StepFrames(3);
    ASSERT_TRUE(IsOpen("TalentView"));
    // The talent screen takes the hero's id with the list to browse. The pointer form of any_cast
    // gives null for another type, which the assertion below turns into a plain failure.
    const auto* talent = std::any_cast<std::pair<std::string, std::vector<std::string>>>(
        &ui.Screen("TalentView")->LastParam);
    ASSERT_NE(talent, nullptr);
    EXPECT_EQ(talent->first, "b");
    EXPECT_TRUE(talent->second.empty()) << "no stale list reaches the talent screen";
    ui.Manager().CloseUi("TalentView");
    page->CloseMethod();
    h.StepFrames(2);

    auto unlisted = Ips(HeroDetailShowType::NormalShowMoreMode);
    // "c" belongs to the player but is not in the list, so the index falls back to 0. The arrows
    // then count from there, and one tap shows "b".
    unlisted->ShowMoreHeroByNormalMode({"a", "b"}, "c");
    page = Open(unlisted);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Index(), 0);
    EXPECT_FALSE(Shown("LeftButton"));
    Tap("RightButton");
    EXPECT_EQ(page->ModelView().Id, "b") << "the arrows stay inside the list";
}

TEST_F(HeroDetailPageTest, TheHandbookPagesDesignIdsAtMaximumValuesWithTheCollectedMark) {
    // The number is the handbook state of a design: with 2 the collected mark is shown, with 1 it
    // is not. The two entries cover both states in one showing.
    SignIn(UnlockLevel, {{"activate_heroes", {{"s4a", 2}, {"s4b", 1}}}});
    auto ips = Ips(HeroDetailShowType::PictorialBookShowMoreMode, true);
    ips->ShowPictorialBookMode({"s4a", "s4b"}, "s4a");
    HeroDetailPageView* page = Open(ips);
    ASSERT_NE(page, nullptr);
    // Refers into the model of the entry on show, so it is read before the tap moves the page to
    // the next design.
    const HeroMVOBase& mvo = *page->ModelView().HeroMVO;
    EXPECT_EQ(Text("LevelNumberText"), std::to_string(mvo.MaxLevelAttainable));
    EXPECT_EQ(Text("PowerNumberText"), std::to_string(mvo.MaxPower));
    EXPECT_EQ(Text("LevelNameText"), "Max level");
    EXPECT_TRUE(Shown("PictorialBookContent"));
    EXPECT_TRUE(Shown("HaveCollectPictorialBookReward"));
    Tap("RightButton");
    // The handbook lists design ids and not the player's heroes, so the check is on BaseId.
    EXPECT_EQ(page->ModelView().BaseId, "s4b");
    EXPECT_FALSE(Shown("HaveCollectPictorialBookReward")) << "activated but not collected";
    EXPECT_EQ(voices, std::vector<std::string>{"s4a"});
}

TEST_F(HeroDetailPageTest, DisplayMaxShowsEveryMaximumAndTheBottomNotice) {
    SignIn(UnlockLevel);
    auto ips = Ips(HeroDetailShowType::DisplayMaxMode);
    ips->ShowByDisplayMode("s4a");
    HeroDetailPageView* page = Open(ips);
    ASSERT_NE(page, nullptr);
    const HeroMVOBase& mvo = *page->ModelView().HeroMVO;
    // With a maximum of zero both loops below would expect every node hidden and would prove
    // little, so the test stops here first.
    ASSERT_GT(mvo.MaxAscend, 0);
    EXPECT_EQ(Text("LevelNumberText"), std::to_string(mvo.MaxLevelAttainable));
    EXPECT_EQ(Text("PowerNumberText"), std::to_string(mvo.MaxPower));
    EXPECT_EQ(Text("SwordText"), std::to_string(mvo.MaxAttack));
    EXPECT_EQ(Text("ShieldText"), std::to_string(mvo.MaxDefence));
    EXPECT_EQ(Text("HeartText"), std::to_string(mvo.MaxHealth));
    EXPECT_EQ(Text("SkillLevelShowText"), std::to_string(mvo.MaxSkillLevel));
    EXPECT_EQ(Text("SkillDetailText"), mvo.MaxSkillDetail);
    EXPECT_EQ(Text("LevelNameText"), "Max level");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown("MaxAscend" + std::to_string(i)), i < mvo.MaxAscend) << i;
    // At maximum values the reached ascension equals the highest one, so both node rows have the
    // same length. With a maximum of 2, nodes 0 and 1 are shown and node 2 is hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown("RealAscend" + std::to_string(i)), i < mvo.MaxAscend) << i;
    EXPECT_TRUE(Shown("NoticeKeyTextBottomNode"));
    EXPECT_FALSE(Shown("LevelUpButton")) << "no growth actions outside the normal modes";
    EXPECT_FALSE(Shown("LockButton"));
}

TEST_F(HeroDetailPageTest, TheStarRowAndTheGrowStarGateFollowThePlayerLevel) {
    struct Case {
        int32_t level;
        bool belowUnlock;
    };
    // The exact unlock level and the one just below it, so an off-by-one in the comparison shows.
    // The page is closed at the end of each pass and opened anew for the other player.
    for (const Case c : {Case{UnlockLevel, false}, Case{UnlockLevel - 1, true}}) {
        SignIn(c.level);
        auto ips = Ips(HeroDetailShowType::NormalShowOneMode);
        ips->ShowOneHeroByNormalMode("b");
        HeroDetailPageView* page = Open(ips);
        ASSERT_NE(page, nullptr);
        // Grow star 42 under the ceiling 50 of four stars: five frames, four filled, two steps on.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Shown("Frame" + std::to_string(i)), i < 5) << i;
            EXPECT_EQ(Shown("Frame" + std::to_string(i) + "/Fill"), i < 4) << i;
        }
        EXPECT_TRUE(Shown("StarGrowTimes"));
        // Two is the distance of 42 from the 40 that four full stars stand for. The trailing space
        // belongs to the expected text.
        EXPECT_EQ(Text("StarGrowTimes"), "(+2) ");
        EXPECT_EQ(Shown("GrowStarTip0"), c.belowUnlock);
        // The text is filled in for both levels; below the unlock level its tip node is shown as
        // well.
        EXPECT_EQ(Text("GrowStarTipText0"), "Opens at 10");
        EXPECT_FLOAT_EQ(At("BreakDownNode")->GetComponent<engine::CanvasGroup>()->alpha, c.belowUnlock ? 0.54f : 1);
        EXPECT_FLOAT_EQ(At("GrowStarMax0")->GetComponent<engine::CanvasGroup>()->alpha, c.belowUnlock ? 0.54f : 1);
        EXPECT_TRUE(Shown("BreakDownButton"));
        // The two buttons react differently below the unlock level: decomposition stays visible
        // but cannot be pressed, while the breakthrough button disappears.
        EXPECT_EQ(At("BreakDownButton")->GetComponent<engine::Button>()->interactable, !c.belowUnlock);
        EXPECT_EQ(Shown("BreakThroughButton"), !c.belowUnlock);
        page->CloseMethod();
        h.StepFrames(2);
    }

    // The player is still the one from the last pass, one level below the unlock, and the two-star
    // hero shows two frames, both filled, with no empty one.
    auto two = Ips(HeroDetailShowType::NormalShowOneMode);
    two->ShowOneHeroByNormalMode("two");
    ASSERT_NE(Open(two), nullptr);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Shown("Frame" + std::to_string(i)), i < 2) << "a two-star hero shows its stars, " << i;
        EXPECT_EQ(Shown("Frame" + std::to_string(i) + "/Fill"), i < 2) << i;
    }
    EXPECT_FALSE(Shown("BreakDownButton"));
}

TEST_F(HeroDetailPageTest, TheSecondFormOfAnSpPairSwitchesInsteadOfTrainingAndRefusesTheLock) {
    SignIn(UnlockLevel);
    auto ips = Ips(HeroDetailShowType::NormalShowOneMode);
    ips->ShowOneHeroByNormalMode("a");
    HeroDetailPageView* page = Open(ips);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown("GotoSpButton"));
    // Called directly instead of tapped. For a hero with a second form this click sends the switch
    // command at once, with the shown hero's id, and opens no cost screen.
    page->SpTrainButtonClick();
    h.Step();
    ASSERT_EQ(RequestNames(), std::vector<std::string>{"switch_sp_hero"});
    EXPECT_EQ(requests[0].at(1).at("hero_id"), "a");
    EXPECT_FALSE(IsOpen("SpTrainCraftCostViewNew"));

    Tap("LockButton");
    EXPECT_EQ(tipTexts, std::vector<std::string>{"SP heroes stay locked"});
    // The one request is still the switch from above; the refused lock added a tip and nothing
    // else.
    EXPECT_EQ(RequestNames().size(), 1u) << "no lock command";
    EXPECT_FALSE(Shown("BreakDownButton")) << "an SP pair is never decomposed";

    // The first id of the pair is the hero that was switched, the second its new form. The page
    // follows when the first id is the hero it shows, so the foreign pair is tried first, while
    // "a" is still on the page.
    ViewRespondListener::SwitchSpHeroSuccessEvent.Invoke(std::pair<std::string, std::string>("other", "sp"));
    h.StepFrames(2);
    EXPECT_EQ(page->ModelView().Id, "a") << "a pair of another hero is ignored";
    ViewRespondListener::SwitchSpHeroSuccessEvent.Invoke(std::pair<std::string, std::string>("a", "sp"));
    h.StepFrames(2);
    EXPECT_EQ(page->ModelView().Id, "sp");
    EXPECT_EQ(page->ModelView().BaseId, "sp4");
}

TEST_F(HeroDetailPageTest, DecompositionIsRefusedInATeamOrLockedAndOtherwiseConfirmedSentAndClosed) {
    SignIn(UnlockLevel, {{"teams", {{"t1", {{"id", "t1"}, {"heroes", {{"1", "b"}}}}}}}});
    // Each hero has one reason to be refused: "b" is in team t1 and unlocked, "c" is locked and in
    // no team. The order of the loop fixes the order of the two tips expected below.
    user->GetHeroDataByGuid("c")->IsLock = true;
    for (const char* id : {"b", "c"}) {
        auto ips = Ips(HeroDetailShowType::NormalShowOneMode);
        ips->ShowOneHeroByNormalMode(id);
        HeroDetailPageView* page = Open(ips);
        ASSERT_NE(page, nullptr);
        Tap("BreakDownButton");
        EXPECT_FALSE(IsOpen("SingleHeroDecomposePopup")) << id;
        page->CloseMethod();
        h.StepFrames(2);
    }
    EXPECT_EQ(tipTexts, (std::vector<std::string>{"In a team", "Locked"}));

    user->GetHeroDataByGuid("c")->IsLock = false;
    auto ips = Ips(HeroDetailShowType::NormalShowOneMode);
    ips->ShowOneHeroByNormalMode("c");
    ASSERT_NE(Open(ips), nullptr);
    Tap("BreakDownButton");
    ASSERT_TRUE(IsOpen("SingleHeroDecomposePopup")) << "grow star 42 asks first";
    const auto* base = std::any_cast<std::shared_ptr<UiViewParam>>(&ui.Screen("SingleHeroDecomposePopup")->LastParam);
    ASSERT_NE(base, nullptr);
    // The parameter travels as a base pointer and is cast back to the pop-up's own type. Its
    // ConfirmEvent is the step that the pop-up would run on confirmation; here the test calls it.
    auto confirm = std::dynamic_pointer_cast<SingleHeroDecomposePopupViewIps>(*base);
    ASSERT_TRUE(confirm && confirm->ConfirmEvent);
    // Opening the confirmation sends nothing; the command goes out with the ConfirmEvent call
    // alone.
    EXPECT_TRUE(requests.empty());
    confirm->ConfirmEvent();
    h.StepFrames(3);
    ASSERT_EQ(RequestNames(), std::vector<std::string>{"hero_decompose"});
    EXPECT_EQ(requests[0].at(1).at("consume_hero_ids"), Json::array({"c"}));
    EXPECT_EQ(user->GetHeroDataByGuid("c"), nullptr) << "the hero leaves the mirror";
    EXPECT_FALSE(IsOpen(HeroDetailPageView::Name));
}

TEST_F(HeroDetailPageTest, TheVoiceButtonOpensTheWatchViewWhichTheFirstCloseOnlyLeaves) {
    SignIn(UnlockLevel);
    auto ips = Ips(HeroDetailShowType::NormalShowOneMode);
    ips->ShowOneHeroByNormalMode("b");
    HeroDetailPageView* page = Open(ips);
    ASSERT_NE(page, nullptr);
    // Drops the line played on opening, so the list checked at the end starts with the button's
    // own.
    voices.clear();
    Tap("HeroPlayCvButton");
    EXPECT_EQ(voices, std::vector<std::string>{"s4b"});
    EXPECT_TRUE(page->InWatchMode());
    EXPECT_TRUE(Shown("ReturnButton"));
    EXPECT_TRUE(Shown("DisPlayNode"));
    // Browsing by swipe is off while the hero is being watched and returns with the first close.
    EXPECT_FALSE(page->CanSlider());

    page->CloseMethod();
    h.StepFrames(2);
    EXPECT_TRUE(IsOpen(HeroDetailPageView::Name)) << "the first close leaves the watch view";
    EXPECT_FALSE(page->InWatchMode());
    EXPECT_FALSE(Shown("DisPlayNode"));
    EXPECT_TRUE(page->CanSlider());
    page->CloseMethod();
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen(HeroDetailPageView::Name));
    // One play from the button, then two stops over the two closes.
    EXPECT_EQ(voices, (std::vector<std::string>{"s4b", "stop", "stop"}));
}

TEST_F(HeroDetailPageTest, LevelUpInAListModeHandsTheListOnAndCloses) {
    SignIn(UnlockLevel);
    auto ips = Ips(HeroDetailShowType::NormalShowMoreMode);
    ips->ShowMoreHeroByNormalMode({"a", "b"}, "b");
    ASSERT_NE(Open(ips), nullptr);
    Tap("LevelUpButton");
    h.StepFrames(3);
    ASSERT_TRUE(IsOpen("LevelUpPage"));
    const auto* base = std::any_cast<std::shared_ptr<UiViewParam>>(&ui.Screen("LevelUpPage")->LastParam);
    ASSERT_NE(base, nullptr);
    auto list = std::dynamic_pointer_cast<LevelUpPageParamList>(*base);
    ASSERT_NE(list, nullptr);
    // The level-up page receives the whole list as well as the shown hero's id, so it can go on
    // browsing where this page left off.
    EXPECT_EQ(list->IdList, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list->HeroId, "b");
    EXPECT_FALSE(IsOpen(HeroDetailPageView::Name));
}

TEST_F(HeroDetailPageTest, AParameterOfAnotherKindClosesThePage) {
    SignIn(UnlockLevel);
    // Passes a bare string, not a page parameter, and so bypasses Open. "b" is the id of a held
    // hero, so the kind of the value is what gets refused and not the hero it names.
    ui.Manager().ShowUi(HeroDetailPageView::Name, std::string("b"));
    h.StepFrames(5);
    EXPECT_FALSE(IsOpen(HeroDetailPageView::Name));
}

TEST(HeroTalentInfoItemViewTest, ValueTextShowsTheSumWholePerCentOrADash) {
    struct Case {
        int32_t sum;
        bool percentage;
        const char* text;
    };
    // Per cent sums count hundredths of a per cent and are cut, not rounded: 1250 gives 12 and 99
    // gives 0. The dash stands for a sum of zero, so 99 still reads "+0%".
    for (const Case c : {Case{1250, true, "+12%"}, Case{0, true, "-"}, Case{0, false, "-"}, Case{35, false, "+35"},
                         Case{99, true, "+0%"}})
        EXPECT_EQ(HeroTalentInfoItemView::ValueTextOf(c.sum, c.percentage), c.text) << c.sum;
}

// The slots show the player's pieces of an own hero, the pieces the parameter lists for an observed one (only
// those its record wears), and nothing at maximum values.
TEST_F(HeroDetailPageTest, TheEquipmentSlotsShowOwnOrObservedPiecesAndHideAtMaximumValues) {
    // Two pieces on "a" and one on "b", each for a different slot, so a piece on the wrong hero
    // shows up at once, and the armour slot stays empty for everybody.
    SignIn(UnlockLevel, {{"equipments",
                          {{"e1", {{"id", "e1"}, {"base_id", "w5"}, {"hero_id", "a"}, {"level", 1}}},
                           {"e2", {{"id", "e2"}, {"base_id", "s5"}, {"hero_id", "a"}, {"level", 1}}},
                           {"e3", {{"id", "e3"}, {"base_id", "h5a"}, {"hero_id", "b"}, {"level", 1}}}}}});
    user->InitEquipments();  // the login indexes the worn pieces
    // The slot's piece id, "-" for none.
    auto pieceOf = [](const engine::Ref<EquipmentSlotPosition>& slot) {
        // EXPECT is used because ASSERT needs a function returning void and this lambda returns a
        // string. The test therefore goes on after a null slot, which is why the next line checks
        // for null again.
        EXPECT_NE(slot.Get(), nullptr);
        const std::shared_ptr<EquipmentData> piece = slot.Get() ? slot.Get()->Equipment() : nullptr;
        return piece ? piece->Id : std::string("-");
    };

    auto own = Ips(HeroDetailShowType::NormalShowOneMode);
    own->ShowOneHeroByNormalMode("a");
    HeroDetailPageView* page = Open(own);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown("EquipmentPanel"));
    EXPECT_EQ(pieceOf(page->EquipmentSlotPositionWeapon), "e1");
    EXPECT_EQ(pieceOf(page->EquipmentSlotPositionHelmet), "-") << "b's helmet is not a's";
    EXPECT_EQ(pieceOf(page->EquipmentSlotPositionArmor), "-");
    EXPECT_EQ(pieceOf(page->EquipmentSlotPositionShoes), "e2");
    ASSERT_NE(page->EquipmentSlotPositionShoes.Get(), nullptr);
    EXPECT_EQ(page->EquipmentSlotPositionShoes.Get()->PartType(), EquipmentPartType::Shoes);
    page->CloseMethod();
    h.StepFrames(2);

    // Another player's "b" wearing the helmet e3; the listed weapon of another wearer stays out.
    auto observed = std::make_shared<HeroData>(*user->GetHeroDataByGuid("b"));
    // The list holds e3, worn by "b", and e1, worn by "a". The record on show is "b", so the
    // helmet slot fills and the weapon slot stays empty although a weapon is listed.
    std::vector<std::shared_ptr<EquipmentData>> pieces = {user->GetEquipment("e3"), user->GetEquipment("e1")};
    auto other = Ips(HeroDetailShowType::ObserveMode);
    other->ShowObserveMode(observed, pieces, false);
    page = Open(other);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pieceOf(page->EquipmentSlotPositionHelmet), "e3");
    EXPECT_EQ(pieceOf(page->EquipmentSlotPositionWeapon), "-");
    page->CloseMethod();
    h.StepFrames(2);

    auto max = Ips(HeroDetailShowType::DisplayMaxMode);
    max->ShowByDisplayMode("s4a");
    ASSERT_NE(Open(max), nullptr);
    EXPECT_FALSE(Shown("EquipmentPanel"));
}

}  // namespace
