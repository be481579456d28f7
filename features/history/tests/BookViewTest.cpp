// The history book screen on the engine harness against the loopback game server, with templates built in
// code: opening from the hub and from a result page's parameter, the cover and its voice lines, page buttons,
// swipes, the time axis, the self-turn to a newly opened chapter, a romance switch and the ways out.

#include <algorithm>
#include <map>

#include "features/history/BookView.h"
#include "features/history/HistoryBookWidgets.h"
#include "features/history/HistoryRegistration.h"
#include "features/history/UploadSelectRomanceCommand.h"
#include "features/history/tests/HistoryFixture.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/PageCurlBook.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace book_view_test {

using namespace history_test;

// Builds one template node as JSON. Both arrays are written even when empty, and the helpers below
// add to the result before Template turns the whole tree into text.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// A reference by path from the template's root. A "#" and a type after the path pick a component
// of that node; with nothing before the "#" the root itself is meant.
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Typed(const std::string& type) { return {{"type", type}}; }
// Gives a node a size and an offset, so that taps and drags have an area to hit.
Json At(Json node, float x, float y, float w = 80, float h = 80) {
    node["rect"]["sizeDelta"] = {w, h};
    node["rect"]["anchoredPosition"] = {x, y};
    return node;
}
// A label that takes no raycasts, so it cannot catch a tap meant for a button beneath it.
Json Text(const std::string& name) {
    return Node(name, {{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}});
}
// The Image has to stay the first component: PutTemplates writes the sprite of the time-axis slots
// into components[0].
Json ButtonAt(const std::string& name, float x, float y) {
    return At(Node(name, {Typed("engine::Image"), Typed("engine::Button")}), x, y);
}
Json Inactive(Json node) {
    node["active"] = false;
    return node;
}
std::string Template(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }

// "NNN_next_page_red_point": the highest page of the romance the player has reached.
int32_t Reached(const std::string& romance) {
    // -1 stands for no record and so differs from page 0.
    return PlayerPrefsUtil::GetInt(romance + std::string(BookPageModelView::_redPointKey), -1);
}

// Each test sets the player's data first and then opens the book, which builds its pages from that
// data. All sounds go into one list in the order they play, so a test can check which came first
// as well as how many there were.
class BookViewTest : public HistoryFixture {
protected:
    void SetUp() override {
        HistoryFixture::SetUp();
        // The templates name component types by string, so the types are registered before a
        // screen is opened.
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterHistory();
        AssetBundleManager::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui.emplace(h);
        // These tests look at the screens around the book only to see whether they are open, so
        // nothing is laid out in them here.
        for (const char* screen : {"PveListView", "LetterView", "HistoryChooseHeroView", "StageDetailPage"})
            ui->AddScreenTemplate(screen);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        PutTemplates();
        // Only r1's two names have a text. A key without one is shown with "~" in front, which is
        // why a chapter title is expected as "~title_p1".
        testsupport::LoadLanguage({"name_r1=Li\nnick_r1=The scholar\n"});
        // Button clicks are recorded as "click" and other sounds under their own key, both in the
        // same list.
        StartupHooks::SoundManagerNormalButtonClick = [this] { sounds.push_back("click"); };
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        Design();
    }
    void TearDown() override {
        // The hooks hold a pointer to this fixture. Left in place, a sound played after the test
        // would write into a destroyed list.
        StartupHooks::SoundManagerNormalButtonClick = nullptr;
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        // The UI fixture was built on the harness, so it goes before the base class takes the
        // harness down.
        ui.reset();
        I18N::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        UiEffectHelper::ResetStaticFields();
        HistoryFixture::TearDown();
    }

    // Puts the hub, the book screen, a page, the two paper faces and a stage entry into the
    // content store. The reference paths repeat the node names of the trees built here, so
    // renaming a node means changing its references and the paths the tests tap.
    void PutTemplates() {
        Json hub = {{"BookButton", Ref("Book#engine::Button")}};
        h.Content().Put(RegisteredViewPath("HistoryView"),
                        Template(Screen("HistoryView", hub, Json::array({ButtonAt("Book", 0, -800)}))));

        // Three time-axis slots; the selected look is "Axis/selected".
        Json axisSlots = Json::array(), axisRefs = Json::array();
        // The slots stand at x = -300, 0 and 300; being 80 wide they do not overlap, and a tap
        // reaches just one.
        for (int i = 0; i < 3; ++i) {
            const std::string n = "Axis" + std::to_string(i);
            axisRefs.push_back(Ref("TimeAxis/" + n + "#HistoryBookTimeAxisButton"));
            Json slot = ButtonAt(n, -300 + 300.0f * i, 600);
            // This sets the sprite of the slot's Image, the look of a chapter that is not
            // selected.
            slot["components"][0]["fields"] = {{"sprite", "Axis/normal"}};
            slot["components"].push_back({{"type", "HistoryBookTimeAxisButton"},
                                          {"fields",
                                           {{"TimeAxisButton", Ref("TimeAxis/" + n + "#engine::Button")},
                                            {"SelectedSprite", "Axis/selected"}}}});
            axisSlots.push_back(slot);
        }
        Json fields = {{"BackButton", Ref("Back#engine::Button")},
                       {"TopRightCloseButton", Ref("TopClose#engine::Button")},
                       {"SwitchLetterViewButton", Ref("Letter#engine::Button")},
                       {"SwitchHeroButton", Ref("Hero#engine::Button")},
                       {"OpenBookButton", Ref("Cover/OpenBook#engine::Button")},
                       {"AdsWorldEnergyButton", Ref("Ads#engine::Button")},
                       {"HeroNameText", Ref("HeroName#engine::Text")},
                       {"BookNameText", Ref("BookName#engine::Text")},
                       {"PassedFlagObject", Ref("Passed")},
                       {"TimeAxisButton", Ref("Toggle#engine::Button")},
                       {"TimeAxisRootNode", Ref("TimeAxis")},
                       {"BookCoverAnimator", Ref("Cover#engine::Animator")},
                       {"BookViewAnimator", Ref("#engine::Animator")},
                       {"TimeAxisButtons", axisRefs},
                       {"BookObject", Ref("Book#engine::PageCurlBook")},
                       {"BookFlipper", Ref("Book#engine::PageCurlFlipper")},
                       {"GestureUtil", Ref("Book#HistoryGestureUtil")},
                       {"LetterRedPoint", Ref("LetterRed")},
                       {"RomanceRedPoint", Ref("RomanceRed")},
                       {"EventGoingMarks", Json::array({Ref("Event")})}};
        // The cover rests in the looping Closed state. Opening and closing take 0.5 seconds each,
        // so a test that steps 0.6 seconds is past the end of either.
        Json cover =
            Node("Cover", Json::array({Json::parse(R"({"type": "engine::Animator", "fields": {"controller": {"layers": [
            {"name": "Base", "defaultState": "Closed", "states": [{"name": "Closed", "length": 1, "loop": true},
             {"name": "BookCoverRoot_ani", "length": 0.5}, {"name": "BookCoverRootBack_ani", "length": 0.5}]}]}}})")}),
                 Json::array({ButtonAt("OpenBook", 0, -500)}));
        // The book starts inactive, as the closed cover is shown first. Its two pages are 300 wide
        // and centred at -150 and 150, so together they fill the width of 600.
        Json book = Inactive(
            At(Node("Book",
                    {Typed("engine::Image"),
                     {{"type", "engine::PageCurlBook"},
                      {"fields", {{"LeftPageTransform", Ref("Book/Left")}, {"RightPageTransform", Ref("Book/Right")}}}},
                     {{"type", "engine::PageCurlFlipper"},
                      {"fields", {{"ControledBook", Ref("Book#engine::PageCurlBook")}}}},
                     Typed("HistoryGestureUtil")},
                    {At(Node("Left"), -150, 0, 300, 800), At(Node("Right"), 150, 0, 300, 800)}),
               0, 0, 600, 800));
        Json root =
            Screen("BookView", fields,
                   {ButtonAt("Back", -450, -850), ButtonAt("TopClose", -350, -850), ButtonAt("Letter", -250, -850),
                    ButtonAt("Hero", -150, -850), ButtonAt("Ads", -50, -850), Text("HeroName"), Text("BookName"),
                    Node("Passed"), ButtonAt("Toggle", 450, 850), Inactive(Node("TimeAxis", Json::array(), axisSlots)),
                    cover, book, Node("LetterRed"), Node("RomanceRed"), Node("Event")});
        // The screen comes in over half a second: the book lands, then the hero speaks.
        root["components"].push_back(Json::parse(R"({"type": "engine::Animator", "fields": {"controller": {"layers": [
            {"name": "Base", "states": [{"name": "BookViewEnter", "length": 0.5, "events": [
              {"time": 0.2, "method": "PlayBookViewSound"}, {"time": 1, "method": "OnBookEnterAnimComplete"}]}]}]}}})"));
        h.Content().Put(RegisteredViewPath("BookView"), Template(root));

        // The template for one page of the book. Its root must be called "Page", because
        // CurrentPagePath builds the tap paths with that name.
        Json page = {{"ChapterTitle", Ref("Title#engine::Text")},     {"ChapterName", Ref("Name#engine::Text")},
                     {"ChapterContent", Ref("Content#engine::Text")}, {"StageContainer", Ref("Stages")},
                     {"LeftButton", Ref("Left#engine::Button")},      {"RightButton", Ref("Right#engine::Button")},
                     {"UnlockedNextPage", Ref("Unlocked")},           {"LastPage", Ref("Last")}};
        h.Content().Put(
            BookView::PageTemplate,
            Template(Node("Page", {{{"type", "BookPageView"}, {"fields", page}}},
                          {Text("Title"), Text("Name"), Text("Content"), Node("Stages"), ButtonAt("Left", -100, -300),
                           ButtonAt("Right", 100, -300), Node("Unlocked"), Node("Last")})));
        h.Content().Put(BookView::FrontFaceTemplate, Template(Node("Front")));
        h.Content().Put(BookView::BackFaceTemplate, Template(Node("Back")));
        Json entry = Node("Entry", Json::array({Typed("HistoryStageItemView")}));
        // The tilt gives the later check for an upright entry its meaning: with no rotation in the
        // template, an entry whose angle was never set would pass too.
        entry["rect"]["localEulerAngles"] = {0, 0, 30};
        h.Content().Put(BookPageView::StageItemTemplate, Template(entry));
    }
    // Builds a screen root whose component type is the screen's own name. The anchors from 0 to 1
    // with no extra size stretch it over its parent, whatever the screen size.
    static Json Screen(const std::string& name, Json fields, Json children) {
        Json root = Node(name, {{{"type", name}, {"fields", std::move(fields)}}}, std::move(children));
        root["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
        return root;
    }

    // A history stage record with stars in the listed modes.
    static std::string Cleared(const std::string& id, const std::vector<std::string>& modes) {
        // Joins the modes as JSON members with 3 stars each: easy and normal give "easy": 3,
        // "normal": 3. No comma is written before the first one, since the text is still empty
        // then.
        std::string stars;
        for (const std::string& mode : modes) stars += (stars.empty() ? "\"" : ", \"") + mode + "\": 3";
        return "\"" + id + R"(": {"id": ")" + id + R"(", "stars": {)" + stars + R"(}, "defaulted": 1})";
    }
    // The player with r1 chosen and the stages cleared in Easy.
    void PlayerAt(const std::vector<std::string>& easy) {
        // Stages not listed get no record at all. The parts are joined as text, so the comma after
        // "r1" has to separate it from what Stages adds.
        std::vector<std::string> records;
        for (const std::string& id : easy) records.push_back(Cleared(id, {"easy"}));
        Player(R"("select_romance_id": "r1", )" + Stages(records));
    }

    bool IsOpen(const std::string& screen) { return ui->Manager().CheckUiExistInStack(screen); }
    // Looks the view up anew on each call and gives null until the screen's node exists, so it can
    // be used in wait conditions.
    BookView* Book() {
        engine::Node* node = ui->Layer(UiLayerEnum::Normal)->Find("BookView");
        return node ? node->GetComponent<BookView>() : nullptr;
    }
    // Opens the book as the result pages do (with a page) or as the hub does, and lets it come in.
    BookView* OpenBook(std::any param = {}) {
        // Shows the screen and waits until it is on the stack, its node exists and its refresh is
        // done. A wait that runs out is not reported here, so callers check the result for null.
        // std::any keeps the exact type it is given, hence int32_t{0} in the callers.
        ui->Manager().ShowUi("BookView", std::move(param));
        h.RunUntil([&] { return IsOpen("BookView") && Book() && !Book()->NeedRefresh(); }, 30);
        h.StepFrames(3);
        return Book();
    }
    // Takes a path below the book screen. The extra frames let the click take effect before the
    // test looks at the result.
    void Tap(const std::string& path) {
        h.Tap("UiCanvas/Normal/BookView/" + path);
        h.StepFrames(3);
    }
    // Drags sideways from the middle of the book. A negative distance goes left and asks for the
    // next page, a positive one goes right and asks for the previous page or, on page 0, closes
    // the cover.
    void Swipe(float dx) {
        const engine::Vector2 centre = h.ScreenCentre("UiCanvas/Normal/BookView/Book");
        h.Drag("UiCanvas/Normal/BookView/Book", centre, {centre.x + dx, centre.y});
        h.StepFrames(2);
    }
    // Dereferences the view without a check, so the screen must exist before this or a helper
    // built on it is called.
    engine::PageCurlBook& PageBook() { return *Book()->BookObject.Get(); }
    // The front faces' names in paper order.
    std::vector<std::string> Faces() {
        // A paper without a front face gives an empty name, so the list is as long as the number
        // of papers.
        std::vector<std::string> names;
        for (const auto& paper : PageBook().papers) names.push_back(paper.Front.Get() ? paper.Front.Get()->Name() : "");
        return names;
    }
    // Names the state of the cover's base layer, or gives "?" for a state the tests do not know,
    // so that a failed comparison shows this instead of a wrong name.
    std::string CoverState() {
        const engine::AnimatorStateInfo state = Book()->BookCoverAnimator.Get()->GetCurrentAnimatorStateInfo(0);
        for (const char* name : {BookView::CoverOpenState, BookView::CoverCloseState, "Closed"})
            if (state.IsName(name)) return name;
        return "?";
    }
    // The page view on the front of the current paper.
    BookPageView* CurrentPage() {
        // at() throws for a paper number outside the list instead of reading past its end. The
        // search includes inactive nodes, so a hidden page is found as well.
        engine::Node* face = PageBook().papers.at(PageBook().CurrentPaper()).Front.Get();
        return face ? face->GetComponentInChildren<BookPageView>(true) : nullptr;
    }
    // For paper 1 this is "Book/BookPage1/Page/". The result depends on the current paper, so it
    // has to be built anew after each turn.
    std::string CurrentPagePath() { return "Book/BookPage" + std::to_string(PageBook().CurrentPaper()) + "/Page/"; }
    long Count(const std::string& sound) const { return std::count(sounds.begin(), sounds.end(), sound); }

    std::optional<testsupport::UiFixture> ui;
    std::vector<std::string> sounds;
};

TEST_F(BookViewTest, WithOnePageTheBackButtonClosesTheCoverAndTheHeroSpeaksOnceItHasClosed) {
    // With a1 cleared, a2 and a3 are still ahead, so the first chapter is the newest one and the
    // book has page 0 only.
    PlayerAt({"a1"});
    ui->Manager().ShowUi("HistoryView");
    h.RunUntil([&] { return IsOpen("HistoryView"); }, 30);
    h.StepFrames(3);
    h.Tap("UiCanvas/Normal/HistoryView/Book");
    h.RunUntil([&] { return IsOpen("BookView") && Book() && !Book()->NeedRefresh(); }, 30);
    BookView* view = Book();
    ASSERT_NE(view, nullptr);
    // Event times are fractions of the 0.5 second enter animation: the landing sound comes at 0.2,
    // which is 0.1 seconds, and the voice at 1, its end. 0.6 seconds cover both.
    h.StepSeconds(0.6);
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "BookDown", "voice_r1"})) << "the book lands, the hero speaks";
    EXPECT_EQ(view->HeroNameText.Get()->text, "Li");
    EXPECT_EQ(view->BookNameText.Get()->text, "The scholar");
    EXPECT_FALSE(view->AdsWorldEnergyButton.Get()->GetNode()->ActiveSelf());
    EXPECT_FALSE(view->BookObject.Get()->GetNode()->ActiveSelf()) << "the cover is closed";
    EXPECT_EQ(Faces(), std::vector<std::string>{"BookPage0"}) << "one paper";
    EXPECT_EQ(PageBook().EndFlippingPaper, 0);
    EXPECT_TRUE(Sent("upload_select_romance").empty()) << "the player's choice stands";

    sounds.clear();
    Tap("Cover/OpenBook");
    EXPECT_TRUE(PageBook().GetNode()->ActiveSelf());
    EXPECT_EQ(CoverState(), BookView::CoverOpenState);
    EXPECT_EQ(Reached("r1"), 0);
    BookPageView* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ChapterTitle.Get()->text, "~title_p1");
    EXPECT_FALSE(page->RightButton.Get()->GetNode()->ActiveSelf()) << "no later page";
    EXPECT_FALSE(page->UnlockedNextPage.Get()->ActiveSelf()) << "the newest chapter is this one";
    EXPECT_TRUE(page->LastPage.Get()->ActiveSelf());
    // The entries appear some frames after the page, so the test waits for the three stages of the
    // first chapter before it indexes them.
    ASSERT_TRUE(h.RunUntil([&] { return page->StageItems().size() == 3; }, 30));
    // The name is made of the chapter index and the stage index, here 0 and 1.
    EXPECT_EQ(page->StageItems()[1].Get()->GetNode()->Name(), "HistoryStageItem0-1");
    EXPECT_EQ(page->StageItems()[1].Get()->GetNode()->Rect().localEulerAngles.z, 0) << "entries stand upright";

    Tap(CurrentPagePath() + "Left");
    // On page 0 there is no earlier page, so the left button closes the cover. The view counts as
    // closing until the animation ends, and only then does the hero speak.
    EXPECT_TRUE(view->CoverClosing());
    EXPECT_EQ(CoverState(), BookView::CoverCloseState);
    // One of the two sounds is from opening the cover, the other from closing it with the button.
    EXPECT_EQ(sounds, (std::vector<std::string>{"TurnPage", "TurnPage"})) << "no voice before the cover has closed";
    EXPECT_EQ(PageBook().CurrentPaper(), 0);
    h.StepSeconds(0.6);
    EXPECT_FALSE(view->CoverClosing());
    EXPECT_EQ(sounds, (std::vector<std::string>{"TurnPage", "TurnPage", "voice_r1"}));
    // A further second would bring out a voice line that was started twice.
    h.StepSeconds(1);
    EXPECT_EQ(Count("voice_r1"), 1) << "once";

    // Closing with a swipe: the hero stays silent.
    sounds.clear();
    Tap("Cover/OpenBook");
    Swipe(200);
    EXPECT_EQ(CoverState(), BookView::CoverCloseState);
    EXPECT_FALSE(view->CoverClosing());
    h.StepSeconds(1);
    // The single sound is from opening the cover; closing by swipe adds neither a page sound nor a
    // voice line.
    EXPECT_EQ(sounds, std::vector<std::string>{"TurnPage"});
    EXPECT_FALSE(PageBook().GetComponent<engine::PageCurlFlipper>()->IsFlipping());
}

TEST_F(BookViewTest, TheOpenButtonShowsWhereNormalContinuesOnceEasyIsFinishedElseTheNewestPage) {
    // pageIndex is the newest page open in Easy, and shown is the page the open button turns to.
    // They differ only in the middle case.
    struct Case {
        const char* name;
        std::vector<std::string> records;
        int32_t pageIndex;
        int32_t shown;
    };
    // In the first case a1 to a3 are cleared, which opens the second chapter, page 1. In the
    // middle case Easy is through to c1, so page 2 is the newest, but Normal has stopped after b1:
    // b2 comes next, and it is on page 1.
    const std::vector<Case> cases = {
        {"in progress", {Cleared("a1", {"easy"}), Cleared("a2", {"easy"}), Cleared("a3", {"easy"})}, 1, 1},
        {"easy finished, normal at b1",
         {Cleared("a1", {"easy", "normal"}), Cleared("a2", {"easy", "normal"}), Cleared("a3", {"easy", "normal"}),
          Cleared("b1", {"easy", "normal"}), Cleared("b2", {"easy"}), Cleared("c1", {"easy"})},
         2,
         1},
        {"both finished",
         {Cleared("a1", {"easy", "normal"}), Cleared("a2", {"easy", "normal"}), Cleared("a3", {"easy", "normal"}),
          Cleared("b1", {"easy", "normal"}), Cleared("b2", {"easy", "normal"}), Cleared("c1", {"easy", "normal"})},
         2,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reached page is kept in the preferences and would carry over from one case to the
        // next.
        PlayerPrefsUtil::DeleteAll();
        Player(R"("select_romance_id": "r1", )" + Stages(c.records));
        BookView* view = OpenBook();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ModelView().PageIndex, c.pageIndex);
        EXPECT_EQ(Faces().size(), static_cast<size_t>(c.pageIndex + 1));
        Tap("Cover/OpenBook");
        EXPECT_EQ(PageBook().CurrentPaper(), c.shown);
        EXPECT_EQ(Reached("r1"), c.pageIndex) << "the newest page is recorded as reached";
        // The screen has to be closed here so that the next case opens it on its own player data.
        Tap("Back");
        EXPECT_FALSE(IsOpen("BookView"));
    }
}

TEST_F(BookViewTest, AFightThatOpenedANewChapterReturnsOnItsPageWhichTurnsOnOnce) {
    PlayerAt({"a1", "a2", "a3"});
    // The state a fight in the first chapter leaves behind: the picked stage lies in province 0,
    // and the page given on opening is 0 too, while clearing a3 has made page 1 the newest.
    HistoryStageItemModelView::SelectRomanceId = "r1";
    HistoryStageItemModelView::SelectProvinceIndex = 0;
    BookView* view = OpenBook(int32_t{0});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(PageBook().GetNode()->ActiveSelf()) << "open without the open button";
    EXPECT_EQ(CoverState(), BookView::CoverOpenState);
    // A normalized time of 1 or more means the opening animation is already at its end, so the
    // cover is shown open and not seen opening.
    EXPECT_GE(view->BookCoverAnimator.Get()->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_EQ(view->BookFlipper.Get()->PendingPages(), 1) << "page 0 turns on by itself";
    // Page 1 is recorded when the turn is started, before the book has arrived there.
    EXPECT_EQ(Reached("r1"), 1);
    h.StepSeconds(0.5);
    EXPECT_EQ(PageBook().CurrentPaper(), 1);
    EXPECT_FALSE(view->BookFlipper.Get()->IsFlipping());
    EXPECT_EQ(CurrentPage()->ModelView().ChapterIndex, 1);
    EXPECT_EQ(Count("BookDown"), 0) << "the screen is in at once";

    Tap("Back");
    EXPECT_EQ(HistoryStageItemModelView::SelectRomanceId, "") << "the picked stage is forgotten";
    // The same page is asked for again, but page 1 is now recorded as reached and no stage is
    // picked any more, so the book stays on page 0.
    OpenBook(int32_t{0});
    EXPECT_EQ(PageBook().CurrentPaper(), 0);
    h.StepSeconds(0.5);
    EXPECT_EQ(PageBook().CurrentPaper(), 0) << "no second turn";
    EXPECT_FALSE(view->BookFlipper.Get()->IsFlipping());

    Tap("Back");
    // The newest page is 1, so 5 cannot be shown and the book opens as it does from the hub.
    OpenBook(int32_t{5});
    EXPECT_FALSE(PageBook().GetNode()->ActiveSelf()) << "a page beyond the newest: the closed cover";
}

TEST_F(BookViewTest, TheCoverOpenedBeforeThePagesAreBuiltTurnsToTheNewestPageOnceTheyAre) {
    PlayerAt({"a1", "a2", "a3"});
    // OpenBook is no use here, as it waits for the refresh to finish. This test needs the moment
    // when the screen is active but its pages are not built yet.
    ui->Manager().ShowUi("BookView");
    h.RunUntil([&] { return Book() && Book()->GetNode()->ActiveInHierarchy(); }, 30);
    ASSERT_NE(Book(), nullptr);
    ASSERT_TRUE(Book()->NeedRefresh()) << "the page templates are still loading";
    // The tap comes when there is no paper to turn to, so the view has to keep the request until
    // the pages exist.
    Tap("Cover/OpenBook");
    EXPECT_TRUE(PageBook().GetNode()->ActiveSelf());
    h.RunUntil([&] { return !Book()->NeedRefresh(); }, 30);
    h.StepFrames(3);
    EXPECT_EQ(PageBook().EndFlippingPaper, 1);
    EXPECT_EQ(PageBook().CurrentPaper(), 1) << "the newest page, as when the cover is opened later";
    EXPECT_EQ(CurrentPage()->ModelView().ChapterIndex, 1);
}

TEST_F(BookViewTest, TheTimeAxisFlipsToAChapterOnceAndKeepsLockedChaptersShut) {
    PlayerAt({"a1", "a2", "a3"});
    BookView* view = OpenBook();
    ASSERT_NE(view, nullptr);
    Tap("Cover/OpenBook");
    ASSERT_EQ(PageBook().CurrentPaper(), 1);
    engine::Node* toggle = view->TimeAxisButton.Get()->GetNode();
    // Three taps a few frames apart show the panel, hide it and show it again; each one counts
    // even while the button is still turning.
    Tap("Toggle");
    Tap("Toggle");
    EXPECT_FALSE(view->TimeAxisRootNode.Get()->ActiveSelf());
    Tap("Toggle");
    EXPECT_TRUE(view->TimeAxisRootNode.Get()->ActiveSelf());
    h.StepSeconds(0.6);
    // The angle is read as a negative half turn, so a button that went the other way round to 180
    // would fail here.
    EXPECT_NEAR(toggle->Rect().localEulerAngles.z, -180, 0.5f);

    // These read the slots when called, so the checks see the look after the panel was last shown.
    auto axis = [&](int i) { return view->TimeAxisButtons[i].Get(); };
    auto sprite = [&](int i) {
        return axis(i)->TimeAxisButton.Get()->GetNode()->GetComponent<engine::Image>()->sprite.address;
    };
    EXPECT_TRUE(axis(0)->TimeAxisButton.Get()->interactable);
    EXPECT_TRUE(axis(1)->TimeAxisButton.Get()->interactable);
    EXPECT_FALSE(axis(2)->TimeAxisButton.Get()->interactable) << "p3 is locked in Easy";
    EXPECT_TRUE(axis(1)->Selected);
    EXPECT_FALSE(axis(0)->Selected);
    EXPECT_EQ(sprite(1), "Axis/selected");
    EXPECT_EQ(sprite(0), "Axis/normal");

    sounds.clear();
    Tap("TimeAxis/Axis2");
    // Not even the normal click sound is played, because the button is not interactable.
    EXPECT_TRUE(sounds.empty()) << "a locked chapter cannot be clicked";
    EXPECT_FALSE(view->BookFlipper.Get()->IsFlipping());

    Tap("TimeAxis/Axis0");
    // The panel has been shown twice by now. A click handler added on each showing would play this
    // sound twice and ask for two pages.
    EXPECT_EQ(sounds, std::vector<std::string>{"TurnPage"}) << "one handler";
    EXPECT_EQ(view->BookFlipper.Get()->PendingPages(), 1);
    EXPECT_EQ(view->BookFlipper.Get()->Mode, engine::PageCurlFlipper::FlipMode::Back);
    EXPECT_FALSE(view->TimeAxisRootNode.Get()->ActiveSelf()) << "the click hides the panel";
    h.StepSeconds(0.6);
    EXPECT_EQ(PageBook().CurrentPaper(), 0);
    EXPECT_NEAR(toggle->Rect().localEulerAngles.z, 0, 0.5f) << "the toggle turned back";
    // The extra second shows that the book stays on the chosen page and does not turn again.
    h.StepSeconds(1);
    EXPECT_EQ(PageBook().CurrentPaper(), 0);
}

TEST_F(BookViewTest, SwipesTurnPagesWithinTheBookAndCloseTheCoverFromTheFirstPage) {
    PlayerAt({"a1", "a2", "a3"});
    // Page 1 is stored as reached beforehand, so it is no news to the book and the turns below
    // come from the swipes.
    PlayerPrefsUtil::SetInt("r1" + std::string(BookPageModelView::_redPointKey), 1);
    BookView* view = OpenBook();
    ASSERT_NE(view, nullptr);
    Tap("Cover/OpenBook");
    ASSERT_EQ(PageBook().CurrentPaper(), 1);
    Swipe(-200);
    // The flipper accepts the request even on the last page. The limit shows only afterwards: the
    // book ends at paper 1, and once the time is up the current paper is still 1.
    EXPECT_EQ(view->BookFlipper.Get()->PendingPages(), 1) << "the flipper is asked for one more page";
    EXPECT_EQ(view->BookFlipper.Get()->Mode, engine::PageCurlFlipper::FlipMode::Forward);
    h.StepSeconds(0.6);
    EXPECT_EQ(PageBook().CurrentPaper(), 1) << "the last flippable page stays";
    EXPECT_FALSE(view->BookFlipper.Get()->IsFlipping());

    Swipe(200);
    h.StepSeconds(0.6);
    EXPECT_EQ(PageBook().CurrentPaper(), 0);
    EXPECT_EQ(CoverState(), BookView::CoverOpenState);
    // The first swipe to the right went from page 1 to page 0. The second finds no earlier page
    // and closes the cover, while the current paper stays 0.
    Swipe(200);
    EXPECT_EQ(CoverState(), BookView::CoverCloseState);
    EXPECT_EQ(PageBook().CurrentPaper(), 0);

    // In a finished romance no page turns by itself: swipes record nothing, the right button records the
    // newest page.
    Tap("Back");
    PlayerPrefsUtil::DeleteAll();
    // With c1 cleared as well, all three chapters are open in Easy, so the book has pages 0 to 2.
    // Opening it with page 0 skips the closed cover.
    PlayerAt({"a1", "a2", "a3", "b1", "b2", "c1"});
    OpenBook(int32_t{0});
    // The swipes go from page 0 to 1 and on to 2. Each turn gets 0.6 seconds to finish before the
    // next one starts.
    for (int i = 0; i < 2; ++i) {
        Swipe(-200);
        h.StepSeconds(0.6);
    }
    ASSERT_EQ(PageBook().CurrentPaper(), 2);
    // The preferences were emptied above, so -1 shows that neither the opening nor the two swipes
    // wrote a page.
    EXPECT_EQ(Reached("r1"), -1) << "a swipe records nothing";
    Swipe(200);
    h.StepSeconds(0.6);
    ASSERT_EQ(PageBook().CurrentPaper(), 1);
    Tap(CurrentPagePath() + "Right");
    // The right button records page 2 at once, before the turn from page 1 has finished.
    EXPECT_EQ(Reached("r1"), 2);
    h.StepSeconds(0.6);
    EXPECT_EQ(PageBook().CurrentPaper(), 2);
}

TEST_F(BookViewTest, ARomanceSwitchRefreshesThePagesAndTheNewHeroSpeaks) {
    // Both stages of the second chapter are cleared, so the third is open and r1 fills three
    // papers. The switch below needs more papers than r2 has pages.
    PlayerAt({"a1", "a2", "a3", "b1", "b2"});
    BookView* view = OpenBook();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Faces(), (std::vector<std::string>{"BookPage0", "BookPage1", "BookPage2"}));
    EXPECT_TRUE(view->SwitchHeroButton.Get()->GetNode()->ActiveSelf()) << "more than one romance";
    Tap("Cover/OpenBook");
    ASSERT_EQ(PageBook().CurrentPaper(), 2);

    Tap("Hero");
    EXPECT_TRUE(IsOpen("HistoryChooseHeroView"));
    EXPECT_FALSE(view->RomanceRedPoint.Get()->ActiveSelf());
    sounds.clear();
    // The chooser's choice of r2.
    server.AddFault(
        testsupport::GameServer::Fault(testsupport::GameServer::FaultKind::Hold, 1, "upload_select_romance"));
    // Runs the command directly on the player's data, without going through the chooser's own
    // buttons. It stores r2 locally and sends the request, which the server holds back.
    std::make_shared<UploadSelectRomanceCommand>(user->UpdateTime, user, "r2")->Execute();
    // Waiting until the server holds exactly one request makes sure it has really been sent before
    // it is released. The limit of ten seconds ends the test if it never arrives.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(10)));
    server.ReleaseHeld();
    UntilAnswered(1);
    h.StepFrames(3);
    EXPECT_EQ(Sent("upload_select_romance"),
              std::vector<std::string>{R"({"time":1000,"player_id":"p1","romance_id":"r2"})"});
    EXPECT_EQ(view->ModelView().RomanceId, "r2");
    // The player has no cleared stages in r2, so its first chapter is the newest.
    EXPECT_EQ(view->ModelView().PageIndex, 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"voice_r2"});
    EXPECT_EQ(PageBook().papers.size(), 3u) << "the old papers stay";
    // Three papers are left from r1, but r2 has one page. With the end at paper 0, papers 1 and 2
    // cannot be turned to.
    EXPECT_EQ(PageBook().EndFlippingPaper, 0) << "outside the flippable range";
    EXPECT_EQ(PageBook().CurrentPaper(), 0);
    EXPECT_EQ(CurrentPage()->ModelView().RomanceId, "r2");
    // The front of an unused paper is hidden too, so no page of r1 shows beneath the page of r2.
    EXPECT_FALSE(PageBook().papers[1].Front.Get()->ActiveSelf());
}

TEST_F(BookViewTest, LeavingForTheLettersOrTheHubResetsTheBookToItsClosedCover) {
    struct Case {
        const char* button;
        const char* opened;
    };
    // Each way out is tried from the same start: the cover is opened and a stage is picked, so
    // there is something to reset.
    for (const Case& c : {Case{"Letter", "LetterView"}, Case{"Back", "HistoryView"}, Case{"TopClose", "HistoryView"}}) {
        SCOPED_TRACE(c.button);
        PlayerAt({"a1"});
        BookView* view = OpenBook();
        ASSERT_NE(view, nullptr);
        Tap("Cover/OpenBook");
        HistoryStageItemModelView::SelectRomanceId = "r1";
        HistoryStageItemModelView::SelectProvinceIndex = 0;
        Tap(c.button);
        h.StepFrames(3);
        EXPECT_TRUE(IsOpen(c.opened));
        EXPECT_FALSE(IsOpen("BookView"));
        // The view pointer and CoverState still work here: leaving takes the screen off the stack,
        // but its node stays in the layer.
        EXPECT_FALSE(view->BookObject.Get()->GetNode()->ActiveSelf());
        EXPECT_EQ(CoverState(), BookView::CoverOpenState);
        EXPECT_EQ(HistoryStageItemModelView::SelectRomanceId, "");
        EXPECT_EQ(HistoryStageItemModelView::SelectProvinceIndex, -1);
        // Closes the screen the button led to; the last two cases both open the hub, and one left
        // open would satisfy the next check by itself.
        ui->Manager().PopUi(c.opened, UiLayerEnum::Normal);
        h.StepFrames(2);
    }
}

}  // namespace book_view_test

namespace book_view_test {

TEST_F(BookViewTest, TheSampleTemplatesOpenTheBookOnItsPages) {
    // The sample files replace the templates built in code. They are put in before the book is
    // opened, because the templates are loaded at that time.
    for (const char* address : {"BookView", "BookPage", "BookPageFront", "BookPageBack", "HistoryStageItem"}) {
        const std::string path = std::string("History/Templates/") + address;
        h.Content().Put(path, testsupport::ReadTestFile("content/sample/catalogue/" + path + ".json"));
    }
    PlayerAt({"a1", "a2", "a3"});
    PlayerPrefsUtil::SetInt("r1" + std::string(BookPageModelView::_redPointKey), 1);
    BookView* view = OpenBook();
    ASSERT_NE(view, nullptr);
    // The template built in code has three slots, so six show that the sample file was used.
    EXPECT_EQ(view->TimeAxisButtons.size(), 6u);
    Tap("Cover/OpenBook");
    EXPECT_EQ(Faces(), (std::vector<std::string>{"BookPage0", "BookPage1"}));
    EXPECT_EQ(PageBook().CurrentPaper(), 1);
    BookPageView* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(h.RunUntil([&] { return page->StageItems().size() == 2; }, 30)) << "b1 and b2";
    // This path works only if the sample page, too, calls its root "Page" and its button "Left".
    Tap(CurrentPagePath() + "Left");
    h.StepSeconds(0.6);
    EXPECT_EQ(PageBook().CurrentPaper(), 0);
    Tap("Toggle");
    EXPECT_TRUE(view->TimeAxisRootNode.Get()->ActiveSelf());
    // The panel marks the chapter of the page now shown, page 0, and not the newest one, page 1.
    EXPECT_TRUE(view->TimeAxisButtons[0].Get()->Selected);
}

}  // namespace book_view_test
