// The create, settings and flag screens on templates built in code, driven by taps and typed text against the
// loopback game server: the steppers' wrap, the untouched create, the empty name, the gem check, the priced
// confirmation, the create replies, the settings by position and war rights, the war sign-up, the trophy and
// language fallbacks, the save replies and the flag pop-up's choice and save.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <chrono>

#include "features/alliance/screens/AllianceCreateView.h"
#include "features/alliance/screens/AllianceErrorPopupView.h"
#include "features/alliance/screens/AllianceSearchView.h"
#include "features/alliance/screens/AllianceSettingFlagPopupView.h"
#include "features/alliance/screens/AllianceSettingView.h"
#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/AllianceParams.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"

namespace alliance_screens_test {
namespace profile_screens_test {

// Each prefix starts at the layer below UiCanvas, because Find and Active look up paths from that
// root, and ends in a slash so that a test can append a child's name. The bare prefix is also
// handed to Active to ask about the screen itself.
constexpr const char* kCreate = "Normal/AllianceCreateView/";
constexpr const char* kForm = "Normal/AllianceCreateView/CreatePage/";
constexpr const char* kSetting = "Popup/AllianceSettingView/";
constexpr const char* kFlags = "Popup/AllianceSettingFlagPopupView/";

// Builds one component entry for a node's component list. The fields go in exactly as given, so a
// reference to another node has to be wrapped with Ref by the caller.
Json Typed(const std::string& type, Json fields = Json::object()) {
    return Json{{"type", type}, {"fields", std::move(fields)}};
}

// Takes a finished node by value and replaces the 80 by 40 size that Node writes into each one,
// leaving its position, components and children alone.
Json Sized(Json node, float w, float h) {
    node["rect"]["sizeDelta"] = {w, h};
    return node;
}

// The path must be the node's full path from the template's root, not just its name, since the
// reference to the Text child is written from there. For the name "Name" and the path
// "CreatePage/Name" the field becomes "CreatePage/Name/Text#engine::Text".
Json InputNode(const std::string& name, const std::string& path, float x, float y) {
    return Sized(
        Node(name, x, y,
             Json::array({Typed("engine::Image"),
                          Typed("engine::InputField", {{"textComponent", Ref(path + "/Text", "engine::Text")}})}),
             Json::array({Sized(TextNode("Text"), 200, 40)})),
        200, 40);
}

// The component sits on the hint node and writes to its child Left, so a test reads the remaining
// characters at a path such as "NameHint/Left". As with InputNode, the path has to be the full
// one.
Json HintNode(const std::string& name, const std::string& path) {
    return Node(name, 0, 0,
                Json::array({Typed("InputCharactersShow", {{"ShowText", Ref(path + "/Left", "engine::Text")}})}),
                Json::array({TextNode("Left")}));
}

// The profile form's nodes under `prefix` (a path from the template's root ending in "/", or empty) and the
// fields that reach them.
void AddForm(const std::string& prefix, Json& fields, Json& children) {
    // The rows lie 100 apart and the inputs are 40 high, so no input covers another and typed text
    // goes to the one that was aimed at.
    const float rowY[] = {400, 300, 200};
    const char* inputs[] = {"Name", "Oath", "Announcement"};
    // One name yields two nodes and two fields: "Oath" makes the nodes Oath and OathHint and fills
    // OathInput and OathHint. Renaming an entry therefore changes both the paths the tests use and
    // the field names the view is bound by.
    for (int i = 0; i < 3; ++i) {
        const std::string name = inputs[i];
        children.push_back(InputNode(name, prefix + name, -200, rowY[i]));
        children.push_back(HintNode(name + "Hint", prefix + name + "Hint"));
        fields[name + "Input"] = Ref(prefix + name, "engine::InputField");
        fields[name + "Hint"] = Ref(prefix + name + "Hint", "InputCharactersShow");
    }
    const float stepY[] = {100, 0, -100};
    // The three arrays are read with the same index and must stay in step.
    const char* steppers[] = {"JoinType", "Trophy", "Language"};
    // The text and the buttons are named apart because they differ for the first stepper: its text
    // field is JoinTypeText, while its buttons are JoinLeftButton and JoinRightButton.
    const char* prefixes[] = {"Join", "Trophy", "Language"};
    for (int i = 0; i < 3; ++i) {
        const std::string text = steppers[i];
        const std::string button = prefixes[i];
        // With nodes 80 wide at -200, 0 and 200, the two buttons and the text between them leave
        // gaps of 120, so a tap on one side cannot hit the other.
        children.push_back(TextNode(text, 0, stepY[i]));
        children.push_back(ButtonNode(button + "Left", -200, stepY[i]));
        children.push_back(ButtonNode(button + "Right", 200, stepY[i]));
        fields[text + "Text"] = Ref(prefix + text, "engine::Text");
        fields[button + "LeftButton"] = Ref(prefix + button + "Left", "engine::Button");
        fields[button + "RightButton"] = Ref(prefix + button + "Right", "engine::Button");
    }
    // Only the button takes taps here. The two images are built with raycasts off and merely show
    // the chosen flag and icon.
    children.push_back(ButtonNode("Flag", -300, -200));
    children.push_back(ImageNode("FlagImage", -100, -200));
    children.push_back(ImageNode("IconImage", 100, -200));
    fields["FlagButton"] = Ref(prefix + "Flag", "engine::Button");
    fields["FlagImage"] = Ref(prefix + "FlagImage", "engine::Image");
    fields["IconImage"] = Ref(prefix + "IconImage", "engine::Image");
}

// Both lists have to be filled before the tree is put together: AddForm writes the references into
// fields and the matching nodes into form, and the two are then used in one expression.
Json CreateTemplate() {
    // TabButtons and PagePanels are matched by position: Tab0 belongs to JoinPage and Tab1 to
    // CreatePage. Swapping the entries of one list alone would show the wrong page for a tab.
    Json fields = {{"CloseButtons", Json::array({Ref("Close", "engine::Button")})},
                   {"TabButtons", Json::array({Ref("Tab0", "engine::Button"), Ref("Tab1", "engine::Button")})},
                   {"PagePanels", Json::array({Ref("JoinPage"), Ref("CreatePage")})},
                   {"SearchPanel", Ref("JoinPage/Search", "AllianceSearchView")},
                   {"CreateButton", Ref("CreatePage/Create", "engine::Button")},
                   {"PriceText", Ref("CreatePage/Price", "engine::Text")}};
    // These nodes become the children of CreatePage, which is why AddForm gets the prefix
    // "CreatePage/". A different prefix would leave the references pointing at nodes that do not
    // exist.
    Json form = Json::array();
    AddForm("CreatePage/", fields, form);
    form.push_back(ButtonNode("Create", 0, -400));
    form.push_back(TextNode("Price", 200, -400));
    // The search panel has its component but no fields bound. It is enough for the create screen
    // to open on the join page and send its search, which Sent filters out again.
    Json search = Node("Search", 0, 0, Json::array({Typed("AllianceSearchView")}));
    return Template(
        Node("AllianceCreateView", 0, 0, Json::array({Typed("AllianceCreateView", fields)}),
             Json::array({ButtonNode("Close", 450, 850), ButtonNode("Tab0", -200, 800), ButtonNode("Tab1", 200, 800),
                          Node("JoinPage", 0, 0, Json::array(), Json::array({search})),
                          Node("CreatePage", 0, 0, Json::array(), form)})));
}

// Unlike on the create screen, the form's nodes hang directly below the root here, next to the
// frame, the save button and the war panel.
Json SettingTemplate() {
    Json fields = {{"CloseButtons", Json::array({Ref("Close", "engine::Button")})},
                   {"NameFrame", Ref("NameFrame")},
                   {"SaveButton", Ref("Save", "engine::Button")},
                   {"WarPanel", Ref("War")},
                   {"WarButton", Ref("War/Apply", "engine::Button")},
                   {"WarToggleOn", Ref("War/On")}};
    Json children =
        Json::array({ButtonNode("Close", 450, 850), Node("NameFrame", 0, 500), ButtonNode("Save", 0, -400)});
    // The empty prefix matches nodes that are direct children of the root: the name input is
    // referenced as "Name#engine::InputField" and not under a page.
    AddForm("", fields, children);
    // Apply and On are children of War, so hiding War hides both. The tests rely on that when they
    // ask whether War/Apply is clickable or War/On is active.
    children.push_back(
        Node("War", 0, -600, Json::array(),
             Json::array({ButtonNode("Apply", 0, 0, Json::array({ImageNode("Icon")})), Node("On", 200, 0)})));
    return Template(Node("AllianceSettingView", 0, 0, Json::array({Typed("AllianceSettingView", fields)}), children));
}

// The flag and icon cards share one layout and differ only in the component type. The button is
// the card's root, so its reference has an empty path: Ref("", "engine::Button") gives
// "#engine::Button". Because Check is a child, a test can tell a chosen card by whether that node
// is active.
Json CardTemplate(const std::string& type) {
    return Template(ButtonNode("Card", 0, 0, Json::array({ImageNode("Image"), Node("Check")}),
                               Json::array({Typed(type, {{"ItemImage", Ref("Image", "engine::Image")},
                                                         {"CheckMark", Ref("Check")},
                                                         {"ClickButton", Ref("", "engine::Button")}})})));
}

// The two lists start empty, and the pop-up fills them with cards while it is open. That is why
// the test waits for a card's path to appear before it taps one.
Json FlagPopupTemplate() {
    Json fields = {{"CloseButtons", Json::array({Ref("Close", "engine::Button")})},
                   {"FlagList", Ref("Flags")},
                   {"IconList", Ref("Icons")},
                   {"PreviewFlag", Ref("PreviewFlag", "engine::Image")},
                   {"PreviewIcon", Ref("PreviewIcon", "engine::Image")},
                   {"SaveButton", Ref("Save", "engine::Button")}};
    // The layout group sets the cards side by side, so that each can be tapped on its own. Three
    // cards of 80 with two gaps of 20 need 280, well within the width of 600 given to each list.
    Json row = Json::array({Typed("engine::HorizontalLayoutGroup", {{"spacing", 20}})});
    return Template(Node("AllianceSettingFlagPopupView", 0, 0,
                         Json::array({Typed("AllianceSettingFlagPopupView", fields)}),
                         Json::array({ButtonNode("Close", 450, 850), Sized(Node("Flags", 0, 300, row), 600, 100),
                                      Sized(Node("Icons", 0, 0, row), 600, 100), ImageNode("PreviewFlag", -100, -300),
                                      ImageNode("PreviewIcon", 100, -300), ButtonNode("Save", 0, -500)})));
}

// A test first calls Begin or InAlliance, then opens a screen, acts through Tap and Type, and
// finally compares the requests, dialogues and tips. Design data can still be changed after SetUp,
// because the tests reach it through the shared data.Setting.Alliance.
class ProfileScreensTest : public ScreensFixture {
protected:
    // The base SetUp must run first: it creates ui and data.Setting.Alliance, which are used
    // below, and it clears the statics, which would undo any registration made earlier.
    void SetUp() override {
        ScreensFixture::SetUp();
        h.Content().Put(RegisteredViewPath(AllianceCreateView::Name), CreateTemplate().dump());
        h.Content().Put(RegisteredViewPath(AllianceSettingView::Name), SettingTemplate().dump());
        h.Content().Put(RegisteredViewPath(AllianceSettingFlagPopupView::Name), FlagPopupTemplate().dump());
        h.Content().Put(AllianceFlagItemCard::Path, CardTemplate("AllianceFlagItemCard").dump());
        h.Content().Put(AllianceIconItemCard::Path, CardTemplate("AllianceIconItemCard").dump());
        h.Content().Put(
            RegisteredViewPath(AllianceErrorPopupView::Name),
            Template(Node(AllianceErrorPopupView::Name, 0, 0,
                          Json::array({Typed("AllianceErrorPopupView",
                                             {{"CloseButtons", Json::array({Ref("Close", "engine::Button")})},
                                              {"ItemImage", Ref("Item", "engine::Image")},
                                              {"ItemNumText", Ref("Count", "engine::Text")},
                                              {"TitleText", Ref("Title", "engine::Text")},
                                              {"ConfirmButton", Ref("Confirm", "engine::Button")}})}),
                          Json::array({ButtonNode("Close", 450, 850), ImageNode("Item"), TextNode("Count"),
                                       TextNode("Title"), ButtonNode("Confirm", 0, -300)})))
                .dump());
        // These are the screens that the tested ones lead to. They are only needed as named test
        // screens whose last parameter ParamOf can read, so they get no layout here.
        for (const char* name : {"CommonDialogue", "GVGCancelRegisterPopup", "AllianceView"})
            ui->AddScreenTemplate(name);
        // An image shows its sprite's address only after the load has finished, so these addresses
        // need content. The tests poll Sprite with RunUntil for the same reason.
        for (const char* sprite : {"Alliance/Sprites/Flag0", "Alliance/Sprites/Flag1", "Alliance/Sprites/Flag2",
                                   "Alliance/Sprites/Icon0", "Alliance/Sprites/Icon1"})
            h.Content().Put(sprite, "sprite");
        h.Content().Put(GetSpriteUtil::GetResourcePathByResourceType(PlayerResourceEnum::Gem), "sprite");
        ::Alliance& section = *data.Setting.Alliance;
        // Replaces the two flags and the single icon of the base fixture. With three flags and two
        // icons, the stored flag 2 and icon 1 and the pop-up's choices all fall inside the lists.
        section.FlagArr = {"Alliance/Sprites/Flag0", "Alliance/Sprites/Flag1", "Alliance/Sprites/Flag2"};
        section.IconArr = {"Alliance/Sprites/Icon0", "Alliance/Sprites/Icon1"};
        // The entries are keys into JoinNameDic from the base fixture, so "0" is shown as
        // "~join_free" and "1" as "~join_request".
        section.JoinTypes = {"0", "1"};
        // The form shows the value but keeps and sends its index: a stored 2 is shown as 200, and
        // required_trophies goes out as 2.
        section.RequiredTrophies = {0, 100, 200};
        // "Rooks" has exactly five characters, so typing it brings the name hint down to 0.
        section.NameLimit = 5;
        section.DescLimit = 40;
        section.AnnouncementLimit = 40;
        // The 300 gems set here are what the price text and the confirmation show, and what the
        // gem check compares the player's gems with.
        section.CreateCost = std::make_shared<Cost>(Json::parse(R"([["c", ["p-gem", 300]]])"));
        // Position 1 gets a list of its own. This replaces the recruitment list it shared with
        // position 0 in the base fixture, so here it holds the war right alone, while position 0
        // keeps recruitment only.
        auto war = std::make_shared<GdsSetting::AlliancePermissionList>();
        war->AlliancePermissions = {GdsSetting::AlliancePermission::AllianceWarSetting};
        section.AlliancePermission.insert_or_assign(1, war);
        // This has to follow the base SetUp, which clears the respond routes.
        RegisterWarCoopBossRoutes();
        // Makes "20", Francais, the game's language. It is deliberately not the first entry, so a
        // form that starts there is distinguishable from one that fell back to the first language.
        h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, 20);
    }
    // Both pointers are static and outlive the fixture. One test points GdsAllianceWarSetting at a
    // local variable, so it must be cleared here before the next test can read it.
    void TearDown() override {
        GdsManager::GdsLanguage = nullptr;
        GdsManager::GdsAllianceWarSetting = nullptr;
        ScreensFixture::TearDown();
    }

    // The player with the design data, and the used languages "10", "20", "30"; "50" is known but not offered.
    void Begin(Json player, const std::string& defaultLanguage = "10") {
        // Start creates user, alliance and chat from the player's record, always under the id
        // "p1". The language table is then put in place before any screen is opened.
        Start(std::move(player));
        GdsManager::GdsLanguage =
            std::make_shared<GdsLanguage>(Json{{"default_language", defaultLanguage},
                                               {"language_list",
                                                {{"10", {{"nick_name", "English"}, {"used", 1}}},
                                                 {"20", {{"nick_name", "Francais"}, {"used", 1}}},
                                                 {"30", {{"nick_name", "Deutsch"}, {"used", 1}}},
                                                 {"50", {{"nick_name", "Latina"}, {"used", 0}}}}}});
    }
    void CloseDialogue(const std::string& name = "CommonDialogue") {
        // A test that expects several dialogues has to close each one. ParamOf returns the last
        // parameter as long as the screen is active, so a dialogue left open would satisfy the
        // next check with its old contents.
        h.Tap(ui->ClosePath(name));
        h.StepFrames(2);
    }
    AllianceCreateView* OpenCreate(std::any page = {}) {
        // An empty page leaves the choice to the screen. The screen becomes active only after some
        // frames, hence the wait. The checks are EXPECT because a function that returns a value
        // cannot use ASSERT, so callers test the pointer themselves before using it.
        ui->Manager().ShowUi(AllianceCreateView::Name, std::move(page));
        EXPECT_TRUE(h.RunUntil([&] { return Active(kCreate); }));
        h.StepFrames(2);
        return Screen<AllianceCreateView>(UiLayerEnum::Normal, AllianceCreateView::Name);
    }
    // The player "p1" at the position in "a7", whose profile the fields give.
    void InAlliance(const std::string& position, Json fields = Json::object()) {
        // The alliance_id must agree with the "a7" of ShowReply and Member, because Start builds
        // the alliance object from this record and Fetch then fills that same object.
        Begin({{"alliance_id", "a7"}, {"read_alliance_statement", true}, {"channel_gem", {{"free", 1000}}}});
        // The second member p2 always has position "0", whatever p1 is given. The fields replace
        // the defaults of ShowReply one by one, so {"flag", "2"} changes the flag and keeps the
        // name "Rooks".
        Fetch(ShowReply({{"p1", Member("p1")}, {"p2", Member("p2")}}, {{"p1", position}, {"p2", "0"}},
                        std::move(fields)));
    }
    AllianceSettingView* OpenSetting() {
        // The screen gets the fixture's own alliance object. A test can therefore change a field
        // of it directly, open the screen again and see the new value without another fetch.
        ui->Manager().ShowUi(AllianceSettingView::Name, alliance);
        EXPECT_TRUE(h.RunUntil([&] { return Active(kSetting); }));
        h.StepFrames(2);
        return Screen<AllianceSettingView>(UiLayerEnum::Popup, AllianceSettingView::Name);
    }
    void Type(const std::string& path, const std::string& text) {
        // The harness wants the path with the canvas in front, while Find and Active start below
        // it. Typed text is added to what the field holds: typing "!" into "old oath" gives "old
        // oath!".
        h.TypeText("UiCanvas/" + path, text);
        h.Step();
    }
    std::string Sprite(const std::string& path) {
        // A missing node or image gives a message with the path instead of a null access, so a
        // failed comparison says where it looked. The address may lag behind the view until the
        // sprite is loaded.
        engine::Node* node = Find(path);
        engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite.address : "(no image at " + path + ")";
    }
    // Gives null when the screen is unknown or not active, so a non-null result proves both that
    // the screen is open and what it was opened with.
    template <class P>
    std::shared_ptr<P> ParamOf(const std::string& screen) {
        testsupport::TestScreen* s = ui->Screen(screen);
        return s && s->GetNode()->ActiveInHierarchy() ? UiViewParam::ParamAs<P>(s->LastParam) : nullptr;
    }
    // Requests without the search the create screen sends on opening.
    Trace Sent() {
        // TakeRequests marks everything as seen, so the search lines dropped here do not come back
        // in a later call. Each line starts with the request's name, and rfind with position 0
        // tests just that start.
        Trace lines;
        for (const std::string& line : TakeRequests())
            if (line.rfind("search_alliances", 0) != 0) lines.push_back(line);
        return lines;
    }
};

TEST_F(ProfileScreensTest, TheSteppersWrapAtBothEndsAndTheTabsShowOnePage) {
    Begin({{"channel_gem", {{"free", 1000}}}});
    AllianceCreateView* view = OpenCreate(AllianceCreateViewPageType::Create);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Active(std::string(kCreate) + "CreatePage"));
    EXPECT_FALSE(Active(std::string(kCreate) + "JoinPage"));
    EXPECT_FALSE(Clickable(std::string(kCreate) + "Tab1")) << "the current tab is disabled";
    // The form starts at index 0 of the join types and trophies, but at the game's language, which
    // is index 1 of the used ones.
    EXPECT_EQ(TextAt(std::string(kForm) + "JoinType"), "~join_free");
    EXPECT_EQ(TextAt(std::string(kForm) + "Trophy"), "0");
    EXPECT_EQ(TextAt(std::string(kForm) + "Language"), "Francais") << "the game's language";
    EXPECT_EQ(TextAt(std::string(kForm) + "Price"), "300");

    // There are two join types, so one step left from index 0 lands on index 1, and the step right
    // from there wraps back to 0.
    Tap(std::string(kForm) + "JoinLeft");
    EXPECT_EQ(TextAt(std::string(kForm) + "JoinType"), "~join_request") << "left of the first is the last";
    Tap(std::string(kForm) + "JoinRight");
    EXPECT_EQ(TextAt(std::string(kForm) + "JoinType"), "~join_free") << "right of the last is the first";
    // Index 0 of {0, 100, 200} wraps to index 2, which is shown as 200.
    Tap(std::string(kForm) + "TrophyLeft");
    EXPECT_EQ(TextAt(std::string(kForm) + "Trophy"), "200");
    // The used languages are 10, 20 and 30. Two steps right from 20 go to 30 and then wrap to 10,
    // passing over 50, which is not in use.
    for (int i = 0; i < 2; ++i) Tap(std::string(kForm) + "LanguageRight");
    EXPECT_EQ(TextAt(std::string(kForm) + "Language"), "English");

    std::vector<std::string> sounds;
    // The hook is static and captures a local vector by reference, so it is removed right after
    // the tap. Exactly one entry shows that changing the tab plays the click once.
    StartupHooks::SoundManagerPlayBaseSound = [&](const std::string& key) { sounds.push_back(key); };
    Tap(std::string(kCreate) + "Tab0");
    StartupHooks::SoundManagerPlayBaseSound = nullptr;
    EXPECT_EQ(sounds, (std::vector<std::string>{"NormalButtonClick"}));
    EXPECT_TRUE(Active(std::string(kCreate) + "JoinPage"));
    EXPECT_FALSE(Active(std::string(kCreate) + "CreatePage"));
    EXPECT_TRUE(Clickable(std::string(kCreate) + "Tab1"));
    EXPECT_FALSE(Clickable(std::string(kCreate) + "Tab0"));
}

TEST_F(ProfileScreensTest, AnUntouchedFormCreatesWithIndexZeroAndTheGameLanguageAfterThePricedConfirmation) {
    Begin({{"channel_gem", {{"free", 1000}}}});
    OpenCreate(AllianceCreateViewPageType::Create);
    // Lets the search sent on opening finish and drops it, so that what is read later belongs to
    // the creation.
    SettleAll();
    TakeRequests();
    Type(std::string(kForm) + "Name", "Rooks");
    EXPECT_EQ(TextAt(std::string(kForm) + "NameHint/Left"), "0") << "no character left of five";
    Tap(std::string(kForm) + "Create");
    const std::string popup = std::string("Popup/") + AllianceErrorPopupView::Name + "/";
    ASSERT_TRUE(h.RunUntil([&] { return Active(popup); }));
    h.StepFrames(2);
    EXPECT_EQ(TextAt(popup + "Title"), "~ui_confirm");
    EXPECT_EQ(TextAt(popup + "Count"), "300");
    EXPECT_TRUE(h.RunUntil([&] {
        return Sprite(popup + "Item") == GetSpriteUtil::GetResourcePathByResourceType(PlayerResourceEnum::Gem);
    }));
    EXPECT_TRUE(Sent().empty()) << "nothing before the confirmation";

    // The reply reuses the alliance object of ShowReply, because the creation's answer carries the
    // new alliance in the same form.
    server->Reply("create_alliance", Json{{"alliance", ShowReply({{"p1", Member("p1")}}, {{"p1", "0"}})["alliance"]},
                                          {"member_team_score", 0}});
    // The fault must be in place before the tap that sends the request. It keeps the reply back
    // until ReleaseHeld, which gives the test a moment in which the request is out and the mask
    // can be checked.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "create_alliance"});
    Tap(popup + "Confirm");
    EXPECT_FALSE(Active(popup)) << "closed on confirm";
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, std::chrono::seconds(10)));
    EXPECT_TRUE(MaskShown());
    server->ReleaseHeld();
    SettleAll();
    // The indices of flag and icon go out as strings and that of the trophies as a number, while
    // the language is its key "20" and not its name. Untouched text fields are sent as empty
    // strings, not left out.
    EXPECT_EQ(Sent(), (Trace{R"(create_alliance {"player_id":"p1","alliance_name":"Rooks","description":"",)"
                             R"("flag":"0","icon":"0","join_type":"0","required_trophies":0,"language":"20",)"
                             R"("statement":""})"}));
    EXPECT_FALSE(MaskShown());
    const std::shared_ptr<AllianceViewIps> hall = ParamOf<AllianceViewIps>("AllianceView");
    ASSERT_NE(hall, nullptr) << "the reply opens the hall";
    EXPECT_TRUE(hall->NeedRefreshMission) << "opened as a creation";
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(AllianceCreateView::Name)) << "the hall pops the create screen";
}

TEST_F(ProfileScreensTest, AnEmptyNameOrTooFewGemsSendNothingAndARefusedCostShowsTheCreateFailure) {
    Begin({{"channel_gem", {{"free", 100}}}});
    AllianceCreateView* view = OpenCreate(AllianceCreateViewPageType::Create);
    SettleAll();
    TakeRequests();
    // The name is checked before the price: with an empty name the tap brings the notice and never
    // the priced pop-up, although the 100 gems would not be enough either.
    Tap(std::string(kForm) + "Create");
    std::shared_ptr<CommonDialogueViewParam> dialogue = ParamOf<CommonDialogueViewParam>("CommonDialogue");
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->Contents, "~create_alliance_content_empty_info");
    EXPECT_FALSE(Open(AllianceErrorPopupView::Name));
    CloseDialogue();

    // 100 gems against 300: the shortage dialogue and nothing sent.
    Type(std::string(kForm) + "Name", "Rooks");
    // Calls the step behind the confirmation directly, without the priced pop-up. That the gem
    // shortage still shows up here means the check is also made at this point and not just on the
    // button.
    view->Create();
    h.StepFrames(3);
    dialogue = ParamOf<CommonDialogueViewParam>("CommonDialogue");
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->Title, "~ui_insufficient_gems");
    EXPECT_FALSE(MaskShown());
    CloseDialogue();
    SettleAll();
    EXPECT_TRUE(Sent().empty());

    // A cost of gems and food passes the screen's gem check and fails the command's own check.
    user->ChannelGem->Free = 1000;
    data.Setting.Alliance->CreateCost =
        std::make_shared<Cost>(Json::parse(R"([["c", ["p-gem", 300]], ["c", ["p-food", 9]]])"));
    view->Create();
    SettleAll();
    EXPECT_TRUE(Sent().empty()) << "refused locally";
    EXPECT_FALSE(MaskShown());
    dialogue = ParamOf<CommonDialogueViewParam>("CommonDialogue");
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->Title, "~common_dialogue_title");
    // Only the start of the text is compared, so the check holds for whichever local error code
    // the command gives; the full text is printed on failure.
    EXPECT_EQ(dialogue->Contents.rfind("~error_", 0), 0u) << dialogue->Contents;
    EXPECT_EQ(dialogue->Button0Contents, "~error_popup");
    CloseDialogue();

    // A server refusal keeps the form.
    data.Setting.Alliance->CreateCost = std::make_shared<Cost>(Json::parse(R"([["c", ["p-gem", 300]]])"));
    // With the cost back to gems alone and 1000 of them at hand, both local checks pass and the
    // refusal can only come from the server. Its status is turned into the text key
    // "~error_30001".
    server->Reply("create_alliance", Json{{"status", 30001}});
    view->Create();
    SettleAll();
    dialogue = ParamOf<CommonDialogueViewParam>("CommonDialogue");
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->Contents, "~error_30001");
    EXPECT_EQ(Find(std::string(kForm) + "Name")->GetComponent<engine::InputField>()->GetText(), "Rooks");
}

TEST_F(ProfileScreensTest, AGameLanguageOutsideTheUsedOnesCreatesInTheFirstUsedLanguage) {
    // Overrides the language 20 from SetUp, and Begin gets the same "50" as the table's default.
    h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, 50);
    Begin({{"channel_gem", {{"free", 1000}}}}, "50");
    AllianceCreateView* view = OpenCreate(AllianceCreateViewPageType::Create);
    ASSERT_NE(view, nullptr);
    // Checks the precondition: unless the game really runs in language 50, the English shown below
    // would not prove the fallback.
    ASSERT_EQ(I18NLoadingItem::SystemLanguage(), 50);
    EXPECT_EQ(TextAt(std::string(kForm) + "Language"), "English");
    EXPECT_EQ(view->LanguageKey(), "10");
}

TEST_F(ProfileScreensTest, AnApplicationAcceptedWhileTheCreateScreenIsOpenLeadsToTheHall) {
    Begin({{"channel_gem", {{"free", 1000}}}});
    OpenCreate();
    EXPECT_TRUE(Active(std::string(kCreate) + "JoinPage")) << "no parameter opens the join page";
    // The listener must be attached before the push, since it is what passes the server's message
    // on to the screens.
    Listen();
    PushAndSettle("push_join_alliance", Json{{"alliance_name", "Lions"}, {"alliance_id", "a9"}});
    const std::shared_ptr<AllianceViewIps> hall = ParamOf<AllianceViewIps>("AllianceView");
    ASSERT_NE(hall, nullptr);
    EXPECT_FALSE(hall->NeedRefreshMission) << "opened to show the alliance";
    EXPECT_EQ(hall->PageType, AllianceViewPageType::MembersPanel);
}

TEST_F(ProfileScreensTest, AnOfficerEditsAllButTheNameAndFlagAndTheSaveOpensTheHall) {
    // The stored join type "1", trophy index 2 and language "30" are all the last of their lists,
    // so one step right on the first two has to wrap.
    InAlliance("1", {{"join_type", "1"},
                     {"flag", "2"},
                     {"icon", "1"},
                     {"required_trophies", 2},
                     {"language", "30"},
                     {"description", "old oath"},
                     {"statement", "old news"}});
    OpenSetting();
    EXPECT_EQ(TextAt(std::string(kSetting) + "JoinType"), "~join_request");
    EXPECT_EQ(TextAt(std::string(kSetting) + "Trophy"), "200");
    EXPECT_EQ(TextAt(std::string(kSetting) + "Language"), "Deutsch");
    EXPECT_TRUE(h.RunUntil([&] { return Sprite(std::string(kSetting) + "FlagImage") == "Alliance/Sprites/Flag2"; }));
    EXPECT_FALSE(Active(std::string(kSetting) + "Flag")) << "no flag button below the leader";
    EXPECT_FALSE(Active(std::string(kSetting) + "NameFrame"));
    // The name is still typed at, to show that the field itself refuses the input and is not
    // merely without its frame.
    Type(std::string(kSetting) + "Name", "X");
    EXPECT_EQ(Find(std::string(kSetting) + "Name")->GetComponent<engine::InputField>()->GetText(), "Rooks");

    Type(std::string(kSetting) + "Oath", "!");
    Type(std::string(kSetting) + "Announcement", "?");
    // The steps take join type 1 to 0, trophy index 2 to 0 and language 30 to 20, which are the
    // values expected in the request. Flag and icon stay 2 and 1.
    Tap(std::string(kSetting) + "JoinRight");
    Tap(std::string(kSetting) + "TrophyRight");
    Tap(std::string(kSetting) + "LanguageLeft");
    // The reply is held, so the mask is seen while it is awaited.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "set_alliance"});
    Tap(std::string(kSetting) + "Save");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, std::chrono::seconds(10)));
    EXPECT_TRUE(MaskShown());
    server->ReleaseHeld();
    SettleAll();
    // The save sends the whole profile and not just the changed fields, so the name, flag and icon
    // that an officer cannot edit must appear with their stored values.
    EXPECT_EQ(
        TakeRequests(),
        (Trace{R"(set_alliance {"player_id":"p1","alliance_id":"a7","alliance_name":"Rooks","description":"old oath!",)"
               R"("statement":"old news?","flag":"2","icon":"1","join_type":"0","war_type":false,)"
               R"("required_trophies":0,"language":"20"})"}));
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(tips, (std::vector<std::string>{"~ui_alliance_setting_saved"}));
    ASSERT_NE(ParamOf<AllianceViewIps>("AllianceView"), nullptr);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(AllianceSettingView::Name));
    EXPECT_EQ(Screen<AllianceSettingView>(UiLayerEnum::Popup, AllianceSettingView::Name), nullptr)
        << "disposed at once";
}

TEST_F(ProfileScreensTest, StoredValuesOutsideTheListsAreShownAndSentAsTheirFallbacks) {
    // The member sent is only a part of the request, compared with find, so a case names just the
    // fields it is about.
    struct Case {
        std::string what;
        Json fields;
        std::string trophyText, languageText, sent;
    };
    // The two fields fall back differently. Trophy index 7 lies past the three entries and is
    // replaced by 0, both on screen and in the request. A language key is always sent as stored;
    // only its shown name depends on the table, and is empty when the key is not there.
    const Case cases[] = {
        {"a trophy index past the list",
         {{"required_trophies", 7}, {"language", "10"}},
         "0",
         "English",
         R"("required_trophies":0,"language":"10")"},
        {"a known language that is not offered",
         {{"required_trophies", 1}, {"language", "50"}},
         "100",
         "Latina",
         R"("required_trophies":1,"language":"50")"},
        {"a language the table lacks",
         {{"required_trophies", 1}, {"language", "99"}},
         "100",
         "",
         R"("required_trophies":1,"language":"99")"},
    };
    InAlliance("0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies the case into the alliance object the screen will read. Just these two keys are
        // handled, so a case with another field needs a line of its own here or it has no effect.
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it) {
            if (it.key() == "language") alliance->AllianceLanguage = it.value().get<std::string>();
            if (it.key() == "required_trophies") alliance->AllianceRequiredTrophies = it.value().get<int32_t>();
        }
        OpenSetting();
        EXPECT_EQ(TextAt(std::string(kSetting) + "Trophy"), c.trophyText);
        EXPECT_EQ(TextAt(std::string(kSetting) + "Language"), c.languageText);
        // Refusing each save keeps the form open and the hall closed, so every round ends in the
        // same state and the next case can start from it.
        server->Reply("set_alliance", Json{{"status", 30002}});
        Tap(std::string(kSetting) + "Save");
        SettleAll();
        const Trace sent = TakeRequests();
        // Must be an ASSERT: the next line reads the first element.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0].find(c.sent), std::string::npos) << sent[0];
        const std::shared_ptr<CommonDialogueViewParam> dialogue = ParamOf<CommonDialogueViewParam>("CommonDialogue");
        ASSERT_NE(dialogue, nullptr) << "the refusal";
        EXPECT_EQ(dialogue->Contents, "~error_30002");
        EXPECT_TRUE(Active(kSetting)) << "the form stays";
        CloseDialogue();
        // The form has to be closed, because the next round's values are shown by opening it anew.
        Tap(std::string(kSetting) + "Close");
    }
    // A flag that is not a number is logged and treated as index 0 when the screen opens.
    alliance->AllianceFlag = "red";
    OpenSetting();
    EXPECT_TRUE(log.Contains("the flag \"red\" is not a number"));
    EXPECT_TRUE(h.RunUntil([&] { return Sprite(std::string(kSetting) + "FlagImage") == "Alliance/Sprites/Flag0"; }));
}

TEST_F(ProfileScreensTest, TheWarPanelFollowsTheRightAndTheUnlockAndCancellingAsksFirst) {
    // Position 7 has no war right, 1 has it; the war unlocks at one titan star.
    InAlliance("7");
    OpenSetting();
    EXPECT_FALSE(Active(std::string(kSetting) + "War"));
    Tap(std::string(kSetting) + "Close");

    // Changes the position in place and opens the screen again, so the only difference from the
    // first opening is the war right.
    alliance->AllianceMemberPos.insert_or_assign("p1", "1");
    OpenSetting();
    EXPECT_TRUE(Active(std::string(kSetting) + "War"));
    EXPECT_FALSE(Clickable(std::string(kSetting) + "War/Apply")) << "greyed without the war unlock";
    Tap(std::string(kSetting) + "Close");

    // The unlock compares the alliance's best star with this threshold, and an equal value is
    // enough: 1 against 1 opens the war. The setting is a local object, so the static pointer to
    // it is valid only inside this test.
    GdsAllianceWarSetting war;
    war.AllianceTitanStar = 1;
    GdsManager::GdsAllianceWarSetting = &war;
    alliance->MaxTitanStar = 1;
    ASSERT_TRUE(alliance->CheckGvgUnlock());
    OpenSetting();
    ASSERT_TRUE(Clickable(std::string(kSetting) + "War/Apply"));
    EXPECT_FALSE(Active(std::string(kSetting) + "War/On"));
    // The panel follows the type in the reply, so the answers are set to true for signing up and
    // to false for leaving.
    server->Reply("alliance_war_leader_apply", Json{{"alliance_war_type", true}});
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "alliance_war_leader_apply"});
    Tap(std::string(kSetting) + "War/Apply");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, std::chrono::seconds(10)));
    EXPECT_TRUE(MaskShown()) << "signing up asks nothing";
    server->ReleaseHeld();
    SettleAll();
    EXPECT_EQ(TakeRequests(), (Trace{R"(alliance_war_leader_apply {"player_id":"p1","join":true})"}));
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(tips, (std::vector<std::string>{"~gvg_your_alliance_joined_float"}));
    EXPECT_TRUE(Active(std::string(kSetting) + "War/On"));

    // The tips pile up over a test. Clearing them lets the last comparison expect the leaving tip
    // alone.
    tips.clear();
    Tap(std::string(kSetting) + "War/Apply");
    const std::shared_ptr<CommonDialogueViewParam> ask = ParamOf<CommonDialogueViewParam>("GVGCancelRegisterPopup");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->Contents, "~gvg_alliance_cancel_register_confirm");
    // The numbers run opposite ways: button 0 carries the text key ending in btn1, and it is the
    // one whose callback leaves the war.
    EXPECT_EQ(ask->Button0Contents, "~gvg_cancel_register_confirm_btn1");
    EXPECT_EQ(ask->Button1Contents, std::optional<std::string>("~gvg_cancel_register_confirm_btn0"));
    EXPECT_TRUE(ask->ShowCloseBtn);
    SettleAll();
    EXPECT_TRUE(TakeRequests().empty()) << "cancelling asks first";
    server->Reply("alliance_war_leader_apply", Json{{"alliance_war_type", false}});
    // The pop-up is a plain test screen here, so the test runs the button's callback itself. The
    // reply is set before that, as the request goes out from the callback.
    ask->Button0CallBack();
    SettleAll();
    EXPECT_EQ(TakeRequests(), (Trace{R"(alliance_war_leader_apply {"player_id":"p1","join":false})"}));
    EXPECT_EQ(tips, (std::vector<std::string>{"~gvg_tip_your_alliance_quit"}));
    EXPECT_FALSE(Active(std::string(kSetting) + "War/On"));
}

TEST_F(ProfileScreensTest, TheFlagPopUpHandsItsChoiceToItsOwnerOnlyOnSave) {
    InAlliance("0", {{"flag", "0"}, {"icon", "0"}});
    AllianceSettingView* view = OpenSetting();
    ASSERT_NE(view, nullptr);
    Tap(std::string(kSetting) + "Flag");
    // The cards appear over several frames, so the test waits for the last icon card before it
    // looks at the check marks.
    ASSERT_TRUE(h.RunUntil([&] { return Find(std::string(kFlags) + "Icons/Icon1") != nullptr; }));
    h.StepFrames(3);
    // Turns the check marks of a list into a string, one character per card: "x--" means that the
    // first of three is chosen. A card that does not exist also gives "-", so an expected "x" is
    // what proves that the cards are there.
    const auto checks = [&](const std::string& list, const std::string& prefix, int count) {
        std::string marks;
        for (int i = 0; i < count; ++i)
            marks += Active(std::string(kFlags) + list + "/" + prefix + std::to_string(i) + "/Check") ? "x" : "-";
        return marks;
    };
    EXPECT_EQ(checks("Flags", "Flag", 3), "x--");
    EXPECT_EQ(checks("Icons", "Icon", 2), "x-");

    Tap(std::string(kFlags) + "Flags/Flag2");
    EXPECT_EQ(checks("Flags", "Flag", 3), "--x") << "only the chosen card is checked";
    EXPECT_TRUE(h.RunUntil([&] { return Sprite(std::string(kFlags) + "PreviewFlag") == "Alliance/Sprites/Flag2"; }));
    Tap(std::string(kFlags) + "Close");
    // The owner stays open below the pop-up, so its pointer is still valid and shows what it
    // really holds, whatever the preview displayed.
    EXPECT_EQ(view->Flag(), 0) << "closing without saving changes nothing";

    Tap(std::string(kSetting) + "Flag");
    ASSERT_TRUE(h.RunUntil([&] { return Active(kFlags); }));
    h.StepFrames(3);
    EXPECT_EQ(checks("Flags", "Flag", 3), "x--") << "reopened on the owner's flag";
    Tap(std::string(kFlags) + "Flags/Flag1");
    Tap(std::string(kFlags) + "Icons/Icon1");
    Tap(std::string(kFlags) + "Save");
    EXPECT_FALSE(Active(kFlags));
    // Saving hands over both choices together, index 1 for each, and closes the pop-up without a
    // request.
    EXPECT_EQ(std::make_pair(view->Flag(), view->Icon()), std::make_pair(1, 1));
    EXPECT_TRUE(h.RunUntil([&] { return Sprite(std::string(kSetting) + "IconImage") == "Alliance/Sprites/Icon1"; }));
    SettleAll();
    EXPECT_TRUE(TakeRequests().empty()) << "the choice is sent with the owner's save";
    Tap(std::string(kSetting) + "Save");
    SettleAll();
    const Trace sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(R"("flag":"1","icon":"1")"), std::string::npos) << sent[0];
    // The event is static and would otherwise keep calling into a pop-up that is no longer shown.
    EXPECT_FALSE(AllianceSettingFlagPopupView::FlagItemClickEvent) << "cleared while hidden";
}

}  // namespace profile_screens_test
}  // namespace alliance_screens_test
