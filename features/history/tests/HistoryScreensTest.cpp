// The history screens on the engine harness against the loopback game server, with templates built in code:
// the hub's red points and its two ways out, the letter list and its entries, the opened letter and the reply
// pop-up with its slots, choice, animation and confirmation, the romance chooser's two containers and its
// entries, the stage entry's click and the swipe detector.

#include <chrono>
#include <map>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/campaign/story/StoryLineListener.h"
#include "features/history/HistoryBookWidgets.h"
#include "features/history/HistoryRegistration.h"
#include "features/history/tests/HistoryFixture.h"
#include "foundation/Messenger.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/LoopListView.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using namespace history_test;

// Builds one node of a template; components and children default to empty arrays, so a bare name
// gives a plain node. Callers that pass a single typed component wrap it in Json::array, because a
// braced list holding one Json value can be taken as a copy of that value instead of an array of
// one.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// Paths start at the template's root, not at the node that holds the field. "Back" refers to a
// node, "Back#engine::Button" to a component on it, and a path that begins with "#", such as
// "#engine::Animator", to a component on the root itself.
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Typed(const std::string& type) { return {{"type", type}}; }
// Takes the node by value and sets just sizeDelta, creating "rect" if it is absent, so ButtonNode
// can still add a position to the result afterwards.
Json Sized(Json node, float w, float h) {
    node["rect"]["sizeDelta"] = {w, h};
    return node;
}
// raycastTarget is off so that a label lying over a button does not take the tap meant for it.
Json Text(const std::string& name) {
    return Node(name, {{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}});
}
// Buttons stand apart on a grid of 100 by 100 cells so that each tap reaches its own.
Json ButtonNode(const std::string& name) {
    // The counter is static, so it runs on across templates and tests, and a button's cell depends
    // on how many were built before it. The 54 cells are 9 columns by 6 rows, after which
    // positions repeat: n = 10 gives column 1, row 1, so (-350, -750), and n = 53 gives (350,
    // -350). At 80 units wide, neighbours keep a gap of 20.
    static int placed = 0;
    const int n = placed++ % 54;
    Json node = Sized(Node(name, {Typed("engine::Image"), Typed("engine::Button")}), 80, 80);
    node["rect"]["anchoredPosition"] = {-450 + 100 * (n % 9), -850 + 100 * (n / 9)};
    return node;
}
std::string Template(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }
// The root node and its view component share one name, and Open relies on that when it looks the
// screen up in its layer by name. Anchors from (0, 0) to (1, 1) with a zero sizeDelta stretch the
// root over the whole parent.
Json Screen(const std::string& name, Json fields, Json children) {
    Json root = Node(name, {{{"type", name}, {"fields", std::move(fields)}}}, std::move(children));
    root["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    return root;
}

// A romance entry; `at` is its path from the template's root.
Json CharItem(const std::string& name, const std::string& at = "") {
    auto r = [&](const std::string& path) { return Ref(at + path); };
    Json fields = {{"CharImage", r("Portrait#engine::Image")},
                   {"SelectedObject", r("Selected")},
                   {"PassedObject", r("Passed")},
                   {"ChapterNameText", r("Nick#engine::Text")},
                   {"HeroNameText", r("Name#engine::Text")},
                   {"RewardImage", r("Reward#engine::Image")},
                   {"GainRewardText", r("Gain#engine::Text")},
                   {"TotalRewardText", r("Total#engine::Text")},
                   {"CharButton", r("Button#engine::Button")},
                   {"RedPointObject", r("Red")}};
    return Sized(
        Node(name, {{{"type", "HistoryCharItemView"}, {"fields", fields}}},
             {Node("Portrait", Json::array({Typed("engine::Image")})), Node("Selected"), Node("Passed"), Text("Nick"),
              Text("Name"), Node("Reward", Json::array({Typed("engine::Image")})), Text("Gain"), Text("Total"),
              Sized(Node("Button", {Typed("engine::Image"), Typed("engine::Button")}), 100, 100), Node("Red")}),
        100, 100);
}

// Holds what the tests share: the UI fixture and the recorded tips and sounds. SetUp fills the
// content with templates and language entries and hooks the recorders up; the tests then open
// screens through Open, press through Tap and compare the records. Records are not emptied between
// steps, so a later comparison sees everything since the start of its test.
class HistoryScreensTest : public HistoryFixture {
protected:
    void SetUp() override {
        // The base comes first because everything below works on the harness it prepares. The
        // types are registered next, since the templates name their components by string and those
        // names have to resolve when a template is instantiated.
        HistoryFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterHistory();
        AssetBundleManager::ResetStaticFields();
        // Set before the UI fixture is built on the harness. The offsets that ButtonNode hands
        // out, from -450 to 350 across and from -850 to -350 upwards, fit in half of this size on
        // either side of a centre.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui.emplace(h);
        // These three are destinations that the history screens lead to. Simple screens under
        // their names are enough here, as the tests check just that they open and, for the stage
        // page, which parameter they received.
        for (const char* screen : {"PveListView", "BookView", "StageDetailPage"}) ui->AddScreenTemplate(screen);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        PutTemplates();
        // Entries are "key=text" lines. The tests compare the text on the right, so changing a
        // value here means changing the expectations too. A key left out is visible as such: the
        // time axis test expects "~button_p1", for which there is no entry.
        testsupport::LoadLanguage(
            {"romance_unlocked=locked\nletter_sender_2=Zhao\nanswer_a=Yes\nanswer_b=No\n"
             "choice_a=Agree\nchoice_b=Refuse\nletter_title_10=Ten\nletter_title_9=Nine\n"
             "letter_title_2=Two\nname_r3=Hero three\n"});
        // The subscription is kept in a member because the callback captures this; TearDown resets
        // it before the fixture goes away.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tipTexts.push_back(text); });
        // Both hooks write into one list, so it keeps the order across the two kinds: the normal
        // button sound is noted as "click", any other under its own key, such as "CheckReply".
        StartupHooks::SoundManagerNormalButtonClick = [this] { sounds.push_back("click"); };
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        Design();
    }
    // Undoes SetUp from the outside in. The subscription and the hooks capture this and outlive a
    // test if left in place, so they go first. The UI fixture was built on the harness and has to
    // be destroyed before the base takes that down. The static state is cleared last so that the
    // next test starts without cached assets.
    void TearDown() override {
        tips.Reset();
        StartupHooks::SoundManagerNormalButtonClick = nullptr;
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        ui.reset();
        AssetBundleManager::ResetStaticFields();
        UiEffectHelper::ResetStaticFields();
        HistoryFixture::TearDown();
    }

    // Stores a template for each history screen under its registered view path and for each entry
    // under the constant its owner exposes. The field names must match those of the view types and
    // each Ref must match a child's name, so renaming a child means changing its Ref and the paths
    // the tests tap.
    void PutTemplates() {
        Json hub = {{"LetterButton", Ref("Letter#engine::Button")},
                    {"BookButton", Ref("Book#engine::Button")},
                    {"BackButton", Ref("Back#engine::Button")},
                    {"LetterRedPointObject", Ref("LetterRed")},
                    {"BookRedPointObject", Ref("BookRed")},
                    {"CloseButton", Ref("Close#engine::Button")},
                    {"EventGoingMark", Ref("Event")}};
        h.Content().Put(RegisteredViewPath("HistoryView"),
                        Template(Screen("HistoryView", hub,
                                        {ButtonNode("Letter"), ButtonNode("Book"), ButtonNode("Back"),
                                         Node("LetterRed"), Node("BookRed"), ButtonNode("Close"), Node("Event")})));

        Json list = {{"BackButton", Ref("Back#engine::Button")},
                     {"TopRightCloseButton", Ref("TopClose#engine::Button")},
                     {"SwitchButton", Ref("Switch#engine::Button")},
                     {"ScrollRectContent", Ref("Content")},
                     {"NewRomanceRedPoint", Ref("RomanceRed")}};
        h.Content().Put(RegisteredViewPath("LetterView"),
                        Template(Screen("LetterView", list,
                                        {ButtonNode("Back"), ButtonNode("TopClose"), ButtonNode("Switch"),
                                         Node("Content"), Node("RomanceRed")})));
        Json entry = {{"RedImg", Ref("New")},
                      {"MailShowPopUpBtn", Ref("Open#engine::Button")},
                      {"TitleText", Ref("Title#engine::Text")},
                      {"ContentText", Ref("Content#engine::Text")},
                      {"SenderText", Ref("Sender#engine::Text")},
                      {"IconImage", Ref("Icon#engine::Image")},
                      {"ReplyFlag", Ref("Replied")}};
        h.Content().Put(LetterView::LetterItemTemplate,
                        Template(Node("Entry", {{{"type", "HistoryLetterItemView"}, {"fields", entry}}},
                                      {Node("New"), ButtonNode("Open"), Text("Title"), Text("Content"), Text("Sender"),
                                       Node("Icon", Json::array({Typed("engine::Image")})), Node("Replied")})));

        Json letter = {{"TitleText", Ref("Title#engine::Text")},
                       {"ContentText", Ref("Content#engine::Text")},
                       {"SenderText", Ref("Sender#engine::Text")},
                       {"ReplyButton", Ref("Reply#engine::Button")},
                       {"SendTimeText", Ref("Time#ShowTimeText")}};
        h.Content().Put(RegisteredViewPath("HistoryLetterPopUpView"),
                        Template(Screen("HistoryLetterPopUpView", letter,
                                        {Text("Title"), Text("Content"), Text("Sender"), ButtonNode("Reply"),
                                         Node("Time", {{{"type", "engine::Text"}}, Typed("ShowTimeText")})})));

        // The three arrays run in parallel: index i ties together button, flag and text of one
        // slot. There is one slot more than the letter in the tests has choices, which lets them
        // check that the spare slot is hidden.
        Json buttons = Json::array(), flags = Json::array(), texts = Json::array(), slots = Json::array();
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            buttons.push_back(Ref("Choice" + n + "#engine::Button"));
            flags.push_back(Ref("Flag" + n));
            texts.push_back(Ref("ChoiceText" + n + "#engine::Text"));
            slots.push_back(ButtonNode("Choice" + n));
            slots.push_back(Node("Flag" + n));
            slots.push_back(Text("ChoiceText" + n));
        }
        Json reply = {{"ChoiceButtons", buttons},
                      {"ChoiceFlagObjects", flags},
                      {"ReplyChoiceTexts", texts},
                      {"ReplyButton", Ref("Reply#engine::Button")},
                      {"ConfirmButton", Ref("Confirm#engine::Button")},
                      {"RepliedPanel", Ref("Replied")},
                      {"UnRepliedPanel", Ref("Unreplied")},
                      {"SenderText", Ref("Replied/From#engine::Text")},
                      {"PlayerName", Ref("Replied/To#engine::Text")},
                      {"ReplyText", Ref("Replied/Answer#engine::Text")},
                      {"ReplyAnimator", Ref("#engine::Animator")}};
        slots.push_back(ButtonNode("Reply"));
        slots.push_back(ButtonNode("Confirm"));
        slots.push_back(Node("Unreplied"));
        Json replied = Node("Replied", Json::array(), {Text("From"), Text("To"), Text("Answer")});
        // The pop-up starts on its unanswered face. The tests expect the two panels to swap when
        // the animation covers the letter and to swap back once the pop-up is closed.
        replied["active"] = false;
        slots.push_back(replied);
        // Screen gives the root just its view component, so the animator and its listener are
        // appended to the root afterwards; "#engine::Animator" above refers to that appended
        // component.
        Json popup = Screen("ReplyLetterPopup", reply, slots);
        // "ReplyAni" covers the letter half-way through its second.
        popup["components"].push_back(Json::parse(R"({"type": "engine::Animator", "fields": {"controller": {
            "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1},
              {"name": "ReplyAni", "length": 1, "events": [{"time": 0.5, "method": "OnAnimCovered"}]}]}]}}})"));
        popup["components"].push_back(Typed("ReplyPopAnimListener"));
        h.Content().Put(RegisteredViewPath("ReplyLetterPopup"), Template(popup));

        // The list's own component fields sit inside the chooser's template, so their paths need
        // this prefix. Without it "Content" would be looked for directly under the chooser's root.
        const std::string at = "List/";
        Json loop = Sized(Node("List",
                               {Typed("engine::Image"),
                                {{"type", "engine::ScrollRect"},
                                 {"fields", {{"content", Ref(at + "Content")}, {"horizontal", true}}}},
                                {{"type", "engine::LoopListView"},
                                 {"fields", {{"itemTemplates", Json::array({Ref(at + "HistoryCharItem")})}}}}},
                               {Sized(Node("Content"), 400, 100),
                                [] {
                                    // This entry is the pattern named in itemTemplates, not a
                                    // romance to show, so it is inactive inside the list. Its own
                                    // fields are given the full path from the chooser's root.
                                    Json item = CharItem("HistoryCharItem", "List/HistoryCharItem/");
                                    item["active"] = false;
                                    return item;
                                }()}),
                          400, 100);
        Json chooser = {{"LeftButton", Ref("Left#engine::Button")},
                        {"RightButton", Ref("Right#engine::Button")},
                        {"HeroCharListView", Ref("List#engine::LoopListView")},
                        {"NormalCharItemContent", Ref("Plain")}};
        h.Content().Put(RegisteredViewPath("HistoryChooseHeroView"),
                        Template(Screen("HistoryChooseHeroView", chooser,
                                        {ButtonNode("Left"), ButtonNode("Right"), loop,
                                         Node("Plain", {{{"type", "engine::HorizontalLayoutGroup"}}})})));
        // As a template of its own this entry is the root, so its paths take no prefix, unlike the
        // copy inside the list.
        h.Content().Put(HistoryChooseHeroView::CharItemTemplate, Template(CharItem("Entry")));
    }

    bool IsOpen(const std::string& screen) { return ui->Manager().CheckUiExistInStack(screen); }
    // Shows a screen, runs frames until it is on the stack or the limit of 30 is reached, and
    // gives it three more frames to settle. The result of the wait is not returned: a missing
    // layer, node or component yields nullptr, which is why most callers assert on the pointer
    // first.
    template <class T>
    T* Open(const std::string& screen, std::any param = {}) {
        ui->Manager().ShowUi(screen, std::move(param));
        h.RunUntil([&] { return IsOpen(screen); }, 30);
        h.StepFrames(3);
        engine::Node* layer = ui->Layer(RegisteredViewLayer(screen, UiLayerEnum::Normal));
        engine::Node* node = layer ? layer->Find(screen) : nullptr;
        return node ? node->GetComponent<T>() : nullptr;
    }
    // Builds the full path that a tap needs, for example
    // "UiCanvas/Popup/ReplyLetterPopup/Confirm". Just two layers are told apart: whatever is not
    // Popup is treated as Normal, so a screen registered in another layer would need a further
    // case here.
    static std::string Path(const std::string& screen, const std::string& child) {
        return "UiCanvas/" +
               std::string(RegisteredViewLayer(screen, UiLayerEnum::Normal) == UiLayerEnum::Popup ? "Popup"
                                                                                                  : "Normal") +
               "/" + screen + "/" + child;
    }
    // The three extra frames let the handler's effects, such as closing a screen, take place
    // before the caller checks them.
    void Tap(const std::string& path) {
        h.Tap(path);
        h.StepFrames(3);
    }
    // Reads the node's own flag, not that of its parents, so a child of a hidden panel can still
    // count as active. An unbound or expired reference counts as inactive.
    static bool Active(const engine::NodeRef& node) { return node.Get() && node.Get()->ActiveSelf(); }
    template <class T>
    static bool Active(const engine::Ref<T>& component) {
        return component.Get() && component.Get()->GetNode()->ActiveSelf();
    }

    // Optional so that it can be built in SetUp, after the types and the screen size are in place,
    // and destroyed in TearDown while the harness still exists.
    std::optional<testsupport::UiFixture> ui;
    std::vector<std::string> tipTexts;
    std::vector<std::string> sounds;
    Event<const std::string&, bool>::Subscription tips;
};

TEST_F(HistoryScreensTest, TheHubShowsItsMarksAndLeadsToThePveListOnlyThroughItsCloseButton) {
    Player(R"("history_letters": {"1": {"id": "1", "time": 5, "is_reply": false}})");
    // A cached romance id is what lights the book's red point. No letter is cached as new, so the
    // letter's point stays dark although a letter is held.
    PlayerPrefsUtil::SetString(HistoryModelView::NewRomanceCacheKey, "r2");
    std::vector<TutorialStepEventEnum> steps;
    // Kept in a named variable because the same callback is needed again to remove the listener.
    // It refers to the local steps, so it must not stay registered after the test.
    Messenger::Callback<TutorialStepEventEnum> heard{[&](TutorialStepEventEnum step) { steps.push_back(step); }};
    Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName, heard);

    HistoryView* hub = Open<HistoryView>("HistoryView");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(steps, std::vector<TutorialStepEventEnum>{TutorialStepEventEnum::HistoryViewOpen});
    EXPECT_FALSE(Active(hub->LetterRedPointObject)) << "the default letter is held and not new";
    EXPECT_TRUE(Active(hub->BookRedPointObject));
    EXPECT_FALSE(Active(hub->EventGoingMark));

    Tap(Path("HistoryView", "Back"));
    EXPECT_FALSE(IsOpen("HistoryView"));
    EXPECT_FALSE(IsOpen("PveListView"));

    // The way back has closed the hub, so it is opened again for the second way out.
    Open<HistoryView>("HistoryView");
    Tap(Path("HistoryView", "Close"));
    EXPECT_FALSE(IsOpen("HistoryView"));
    EXPECT_TRUE(IsOpen("PveListView"));
    Messenger::RemoveListener<TutorialStepEventEnum>(TutorialStepEventName, heard);
}

TEST_F(HistoryScreensTest, TheLetterListOpensALetterAndClearsItsNewMark) {
    Player(R"("history_letters": {"9": {"id": "9", "time": 5, "is_reply": false},
                                  "10": {"id": "10", "time": 6, "is_reply": true}})");
    PlayerPrefsUtil::SetString(HistoryModelView::NewLetterCacheKey, "9");
    LetterView* list = Open<LetterView>("LetterView");
    ASSERT_NE(list, nullptr);
    // The screen being open does not mean its entries are there yet, so the test waits for both
    // before it indexes into them.
    ASSERT_TRUE(h.RunUntil([&] { return list->Items().size() == 2; }, 30));
    h.StepFrames(2);
    std::vector<std::string> titles;
    for (const auto& item : list->Items()) titles.push_back(item.Get()->TitleText.Get()->text);
    // Letter 10 has the later time, 6 against 5, and is expected above letter 9.
    EXPECT_EQ(titles, (std::vector<std::string>{"Ten", "Nine"}));
    HistoryLetterItemView* nine = list->Items()[1].Get();
    EXPECT_TRUE(Active(nine->RedImg));
    EXPECT_FALSE(Active(nine->ReplyFlag));
    EXPECT_TRUE(Active(list->Items()[0].Get()->ReplyFlag));

    // Calls the entry's handler directly instead of tapping. The entry is read again after the
    // letter has opened, so this also depends on the list keeping its entries alive underneath.
    nine->OnItemPopUpInboxRewardView();
    h.RunUntil([&] { return IsOpen("HistoryLetterPopUpView"); }, 30);
    EXPECT_FALSE(Active(nine->RedImg));
    // Letter 9 was the one cached id, so reading it must remove the key altogether.
    EXPECT_FALSE(PlayerPrefsUtil::HasKey(HistoryModelView::NewLetterCacheKey));
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
}

TEST_F(HistoryScreensTest, TheLetterKeepsOneReplyHandlerAndTheReplyAnswersWithTheFirstChoiceByDefault) {
    Player(R"("history_letters": {"2": {"id": "2", "time": 5, "is_reply": false}})");
    HistoryLetterPopUpView* letter = nullptr;
    for (int i = 0; i < 3; ++i) {
        // The id is passed as a std::string on purpose: std::any keeps the exact type it is given,
        // and a bare literal would be stored as a const char pointer. Opening three times and
        // closing twice leaves the last one open; if each opening added a handler without removing
        // the old one, the count below would be 3 instead of 1.
        letter = Open<HistoryLetterPopUpView>("HistoryLetterPopUpView", std::string("2"));
        ASSERT_NE(letter, nullptr);
        if (i < 2) {
            letter->CloseMethod();
            h.StepFrames(2);
        }
    }
    EXPECT_EQ(letter->ReplyListenerCount(), 1u);
    EXPECT_TRUE(Active(letter->ReplyButton));
    EXPECT_EQ(letter->TitleText.Get()->text, "Two");

    Tap(Path("HistoryLetterPopUpView", "Reply"));
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen("ReplyLetterPopup"); }, 30));
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen("HistoryLetterPopUpView")) << "the reply takes the letter's place";
    // The letter opened this screen, not Open, so its node is fetched from the pop-up layer by
    // hand.
    engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find("ReplyLetterPopup");
    ReplyLetterPopup* reply = node->GetComponent<ReplyLetterPopup>();
    EXPECT_TRUE(Active(reply->ChoiceButtons[1]));
    EXPECT_FALSE(Active(reply->ChoiceButtons[2])) << "two choices, three slots";
    EXPECT_FALSE(Active(reply->ReplyChoiceTexts[2]));
    EXPECT_EQ(reply->ReplyChoiceTexts[0].Get()->text, "Agree");
    EXPECT_TRUE(Active(reply->ChoiceFlagObjects[0]));
    EXPECT_FALSE(Active(reply->ChoiceFlagObjects[1]));

    // The slots are 0 to 2, so no button could send 3 and the handler is called directly. The
    // selection must stay at 0 and no sound may be heard.
    reply->OnChoiceButtonClick(3);
    EXPECT_EQ(reply->ModelView().SelectAnswerIndex, 0) << "outside the flag slots";
    EXPECT_TRUE(sounds.empty());

    // Holds one reply request, so that the checks up to the release run while the server has not
    // answered. They show that the letter is marked as replied and the answer shown from local
    // state, without waiting for the server.
    server.AddFault(
        testsupport::GameServer::Fault{testsupport::GameServer::FaultKind::Hold, 1, "reply_history_letter"});
    Tap(Path("ReplyLetterPopup", "Reply"));
    EXPECT_TRUE(user->HistoryLetters->at("2").IsReply);
    // Enough frames to pass the covering event at 0.5 in "ReplyAni", which is what swaps the
    // panels and fills the texts.
    h.StepFrames(40);
    EXPECT_TRUE(Active(reply->RepliedPanel)) << "covered by the animation";
    EXPECT_FALSE(Active(reply->UnRepliedPanel));
    EXPECT_EQ(reply->SenderText.Get()->text, "Me");
    EXPECT_EQ(reply->PlayerName.Get()->text, "Zhao");
    EXPECT_EQ(reply->ReplyText.Get()->text, "Yes") << "the first choice's answer";
    // The request reaches the server independently of the engine's frames, so this wait is
    // measured in real seconds. The request has to be held before it is released, and released
    // before UntilAnswered can succeed.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(30)));
    server.ReleaseHeld();
    UntilAnswered(1);

    Tap(Path("ReplyLetterPopup", "Confirm"));
    EXPECT_FALSE(IsOpen("ReplyLetterPopup"));
    EXPECT_FALSE(Active(reply->RepliedPanel)) << "the faces reset when disabled";
    EXPECT_TRUE(Active(reply->UnRepliedPanel));
    // The list was still empty just before the reply was sent, so the two clicks belong to the
    // steps from the Reply tap to the Confirm tap.
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "click"}));
    letter = Open<HistoryLetterPopUpView>("HistoryLetterPopUpView", std::string("2"));
    EXPECT_FALSE(Active(letter->ReplyButton)) << "answered";
}

TEST_F(HistoryScreensTest, AChoiceSlotShowsOnlyItsFlag) {
    Player(R"("history_letters": {"2": {"id": "2", "time": 5, "is_reply": false}})");
    ReplyLetterPopup* reply = Open<ReplyLetterPopup>("ReplyLetterPopup", std::string("2"));
    ASSERT_NE(reply, nullptr);
    Tap(Path("ReplyLetterPopup", "Choice1"));
    EXPECT_EQ(reply->ModelView().SelectAnswerIndex, 1);
    EXPECT_FALSE(Active(reply->ChoiceFlagObjects[0]));
    EXPECT_TRUE(Active(reply->ChoiceFlagObjects[1]));
    EXPECT_EQ(sounds, std::vector<std::string>{"CheckReply"});
    // Stands in for the animation's event, without pressing Reply. The text follows the slot
    // selected at that moment: index 1 gives "No", where the default index 0 gives "Yes".
    reply->OnAnimCovered();
    EXPECT_EQ(reply->ReplyText.Get()->text, "No");
}

TEST_F(HistoryScreensTest, ThreeRomancesStandInThePlainContainerAndFourInTheRecyclingList) {
    // Three and four are the two sides of the limit: up to three entries use the plain container,
    // and the fourth switches to the list. Exactly one of the two containers is active in either
    // case.
    for (const auto& [listed, plain] : std::vector<std::pair<std::vector<std::string>, bool>>{
             {{"r1", "r2", "r3"}, true}, {{"r1", "r2", "r3", "r4"}, false}}) {
        SCOPED_TRACE(listed.size());
        Player(R"("select_romance_id": "r1")", listed);
        HistoryChooseHeroView* chooser = Open<HistoryChooseHeroView>("HistoryChooseHeroView");
        ASSERT_NE(chooser, nullptr);
        h.StepFrames(3);
        EXPECT_EQ(Active(chooser->NormalCharItemContent), plain);
        EXPECT_EQ(chooser->HeroCharListView.Get()->GetNode()->ActiveSelf(), !plain);
        EXPECT_EQ(chooser->PlainItems().size(), plain ? 3u : 0u);
        if (!plain) {
            // A recycling list need not hold one entry per romance, so the test asks for some
            // entries and not for an exact number.
            EXPECT_FALSE(chooser->ListItems().empty());
        }
        chooser->CloseMethod();
        h.StepFrames(2);
        EXPECT_TRUE(chooser->PlainItems().empty()) << "returned to the pool";
    }
}

TEST_F(HistoryScreensTest, AClosedRomanceOnlyShowsTheTipAndAnOpenOneIsChosen) {
    Player(R"("select_romance_id": "r1", )" + Stages({Record("a1", true, 1)}), {"r1", "r2", "r3"});
    // Marks r3 as new, which lights its red point; choosing it further down must remove the key.
    PlayerPrefsUtil::SetString(HistoryModelView::NewRomanceCacheKey, "r3");
    HistoryChooseHeroView* chooser = Open<HistoryChooseHeroView>("HistoryChooseHeroView");
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return chooser->PlainItems().size() == 3; }, 30));
    h.StepFrames(2);
    HistoryCharItemView* first = chooser->PlainItems()[0].Get();
    HistoryCharItemView* closed = chooser->PlainItems()[1].Get();  // r2 opens with a2
    HistoryCharItemView* open = chooser->PlainItems()[2].Get();    // r3 opens with a1
    EXPECT_TRUE(first->Active());
    EXPECT_TRUE(Active(first->SelectedObject));
    EXPECT_FALSE(closed->Active());
    EXPECT_TRUE(open->Active());
    EXPECT_TRUE(Active(open->RedPointObject));
    EXPECT_EQ(first->GainRewardText.Get()->text, "101");
    EXPECT_EQ(first->TotalRewardText.Get()->text, "666");
    EXPECT_EQ(open->HeroNameText.Get()->text, "Hero three");

    // The refusal has to leave everything else as it was: the chooser stays open and no request
    // goes out. Checking that before the open romance is clicked keeps the two outcomes apart.
    closed->OnCharButtonClick();
    h.StepFrames(2);
    EXPECT_EQ(tipTexts, std::vector<std::string>{"locked"});
    EXPECT_TRUE(IsOpen("HistoryChooseHeroView"));
    EXPECT_TRUE(Sent("upload_select_romance").empty());

    open->OnCharButtonClick();
    h.StepFrames(2);
    EXPECT_FALSE(PlayerPrefsUtil::HasKey(HistoryModelView::NewRomanceCacheKey));
    EXPECT_FALSE(IsOpen("HistoryChooseHeroView"));
    // Read before the answer is waited for, so the selection is expected to change locally at
    // once.
    EXPECT_EQ(user->SelectedRomance, "r3");
    UntilAnswered(1);
    // Compares the whole request text, so the order of the fields matters as well as their values.
    EXPECT_EQ(Sent("upload_select_romance"),
              std::vector<std::string>{R"({"time":1000,"player_id":"p1","romance_id":"r3"})"});
}

TEST_F(HistoryScreensTest, ALockedStageEntryIgnoresItsClickAndAnOpenOneTellsItsStoryThenOpensTheStage) {
    Player(Stages({Record("a1", true, 1)}));
    std::vector<std::string> stories;
    // Takes the place of the story player: it notes the key and calls next at once. The stage page
    // must not be open before that call, which shows that it waits for the story to finish.
    Messenger::Callback<std::string, std::function<void()>> story{[&](std::string key, std::function<void()> next) {
        stories.push_back(key);
        EXPECT_FALSE(IsOpen("StageDetailPage")) << "the story comes first";
        next();
    }};
    Messenger::AddListener<std::string, std::function<void()>>(StoryLineListener::StageBegin, story);
    engine::Node* parent = ui->Layer(UiLayerEnum::Normal);
    // Puts a lone stage entry into the normal layer without a screen around it. SetData also
    // renames the node after its province and stage, for example "HistoryStageItem0-2".
    auto entry = [&](int32_t province, int32_t stage) {
        const auto made =
            engine::Template::Parse(Template(Node("Entry", Json::array({Typed("HistoryStageItemView")}))), "Entry");
        engine::Node* node = h.Engine().Instantiate(*made, parent);
        auto* view = node->GetComponent<HistoryStageItemView>();
        view->SetData("r1", province, stage);
        h.StepFrames(2);
        return view;
    };
    // With just a1 recorded, stage index 1 is open while index 2 is still locked.
    HistoryStageItemView* locked = entry(0, 2);
    EXPECT_EQ(locked->GetNode()->Name(), "HistoryStageItem0-2");
    EXPECT_EQ(locked->ModelView().StageOpenEnum, PvePlotOpenEnum::Locked);
    locked->OnStageClick();
    h.StepFrames(2);
    EXPECT_TRUE(stories.empty());
    EXPECT_TRUE(sounds.empty()) << "not even a sound";

    HistoryStageItemView* open = entry(0, 1);
    open->OnStageClick();
    h.RunUntil([&] { return IsOpen("StageDetailPage"); }, 30);
    h.StepFrames(2);
    EXPECT_EQ(stories, std::vector<std::string>{"s21p1s2"});
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
    // The click leaves its choice in static members, which outlive the entry itself.
    EXPECT_EQ(HistoryStageItemModelView::SelectRomanceId, "r1");
    EXPECT_EQ(HistoryStageItemModelView::SelectStageIndex, 1);
    auto* page = ui->Screen("StageDetailPage");
    ASSERT_NE(page, nullptr);
    // The pointer form of any_cast gives null when the stored type differs, so a wrong parameter
    // type fails the assertion below instead of throwing.
    const auto* param = std::any_cast<std::map<std::string, std::string>>(&page->LastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(*param, (std::map<std::string, std::string>{{"romanceId", "r1"}, {"province", "0"}, {"stage", "1"}}));
    Messenger::RemoveListener<std::string, std::function<void()>>(StoryLineListener::StageBegin, story);
}

TEST_F(HistoryScreensTest, ATimeAxisButtonShowsItsChapterAndReportsItsProvince) {
    Player(Stages({Record("a1", true, 3)}));
    Json fields = {{"ButtonText", Ref("Label#engine::Text")},
                   {"CurRewardsCount", Ref("Gain#engine::Text")},
                   {"TotalRewardsCount", Ref("Total#engine::Text")},
                   {"TimeAxisButton", Ref("#engine::Button")}};
    // The root needs an image, a button and a size of its own, because the test taps it directly
    // at "UiCanvas/Normal/Axis".
    const auto made =
        engine::Template::Parse(Template(Sized(Node("Axis",
                                                    {Typed("engine::Image"),
                                                     Typed("engine::Button"),
                                                     {{"type", "HistoryBookTimeAxisButton"}, {"fields", fields}}},
                                                    {Text("Label"), Text("Gain"), Text("Total")}),
                                               80, 80)),
                                "Axis");
    engine::Node* node = h.Engine().Instantiate(*made, ui->Layer(UiLayerEnum::Normal), "Axis");
    auto* axis = node->GetComponent<HistoryBookTimeAxisButton>();
    ASSERT_NE(axis, nullptr);
    std::vector<int32_t> clicked;
    axis->OnClickEvent.Add([&](int32_t province) { clicked.push_back(province); });
    axis->SetData("r1", 0);
    EXPECT_EQ(axis->ButtonText.Get()->text, "~button_p1");
    EXPECT_EQ(axis->CurRewardsCount.Get()->text, "111");
    EXPECT_EQ(axis->TotalRewardsCount.Get()->text, "333");
    // The texts keep the values of province 0, but the number 5 is still taken over: the click
    // further down reports 5, not 0.
    axis->SetData("r1", 5);
    EXPECT_EQ(axis->TotalRewardsCount.Get()->text, "333") << "a province outside the season changes nothing";
    h.StepFrames(1);
    Tap("UiCanvas/Normal/Axis");
    EXPECT_EQ(clicked, std::vector<int32_t>{5});
}

TEST_F(HistoryScreensTest, TheLetterListGoesBackToTheHubOrOnToTheBook) {
    Player();
    Open<LetterView>("LetterView");
    // The hub was never opened in this test, so going back has to open it and cannot rely on
    // finding it on the stack.
    Tap(Path("LetterView", "Back"));
    EXPECT_FALSE(IsOpen("LetterView"));
    EXPECT_TRUE(IsOpen("HistoryView")) << "reopened when absent";

    Open<LetterView>("LetterView");
    Tap(Path("LetterView", "Switch"));
    h.RunUntil([&] { return IsOpen("BookView"); }, 30);
    h.StepFrames(2);
    EXPECT_TRUE(IsOpen("BookView"));
    EXPECT_FALSE(IsOpen("LetterView")) << "closed once the book is shown";
}

TEST_F(HistoryScreensTest, ASwipeReportsItsDirectionOnceFarEnough) {
    struct Case {
        engine::Vector2 to;
        bool dragged;
        std::optional<DragDirection> reported;
    };
    // The horizontal offset is looked at before the vertical one: (6, -6) reports Right and (-6,
    // 7) reports Left although 7 is the larger offset. The length alone is not enough either: (3,
    // 3) is about 4.2 long and (4, 4) about 5.7, yet neither is reported.
    const std::vector<Case> cases = {
        {{3, 3}, true, std::nullopt},    // shorter than 5
        {{20, 0}, false, std::nullopt},  // no drag
        {{8, 0}, true, DragDirection::Right},  {{-8, 0}, true, DragDirection::Left},
        {{0, 8}, true, DragDirection::Up},     {{0, -8}, true, DragDirection::Down},
        {{6, -6}, true, DragDirection::Right}, {{-6, 7}, true, DragDirection::Left},
        {{4, 4}, true, std::nullopt},  // far enough, but neither offset reaches 5
    };
    const auto made =
        engine::Template::Parse(Template(Node("Swipe", Json::array({Typed("HistoryGestureUtil")}))), "Swipe");
    engine::Node* node = h.Engine().Instantiate(*made, ui->Layer(UiLayerEnum::Normal));
    auto* swipe = node->GetComponent<HistoryGestureUtil>();
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->_moveDelta, 5.0f);
    std::vector<DragDirection> heard;
    swipe->OnFingerMove.Add([&](DragDirection d) { heard.push_back(d); });
    // One detector serves all cases, so a drag must not carry over. The second case relies on
    // this: the first one dragged, the second does not, and its 20 units must go unreported.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        heard.clear();
        engine::PointerEvent down;
        down.position = {100, 100};
        swipe->OnPointerDown(down);
        // Passes the unmoved press event, so it tells the detector that a drag took place and adds
        // no distance. The offset comes from the press at (100, 100) and the release.
        if (c.dragged) swipe->OnDrag(down);
        engine::PointerEvent up;
        up.position = {100 + c.to.x, 100 + c.to.y};
        swipe->OnPointerUp(up);
        if (c.reported)
            EXPECT_EQ(heard, std::vector<DragDirection>{*c.reported});
        else
            EXPECT_TRUE(heard.empty());
    }
}

TEST_F(HistoryScreensTest, TheSampleTemplatesOpenWithTheirScreens) {
    Player(R"("history_letters": {"2": {"id": "2", "time": 5, "is_reply": false}})");
    // Here the screens are opened with the sample catalogue's files, which checks that the names
    // and references in them fit the view types.
    for (const char* address : {"HistoryView", "LetterView", "HistoryLetterItem", "HistoryLetterPopUp", "ReplyPopUp",
                                "ChooseChar", "HistoryCharItem"}) {
        const std::string path = std::string("History/Templates/") + address;
        h.Content().Put(path, testsupport::ReadTestFile("content/sample/catalogue/" + path + ".json"));
    }
    // The hub has to be opened first: it grants the default letter, and together with letter 2
    // from the player's data that makes the two entries awaited below.
    EXPECT_NE(Open<HistoryView>("HistoryView"), nullptr);
    LetterView* list = Open<LetterView>("LetterView");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(h.RunUntil([&] { return list->Items().size() == 2; }, 30)) << "the hub granted the default letter";
    EXPECT_NE(Open<HistoryLetterPopUpView>("HistoryLetterPopUpView", std::string("2")), nullptr);
    ReplyLetterPopup* reply = Open<ReplyLetterPopup>("ReplyLetterPopup", std::string("2"));
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->ChoiceButtons.size(), 3u);
    HistoryChooseHeroView* chooser = Open<HistoryChooseHeroView>("HistoryChooseHeroView");
    ASSERT_NE(chooser, nullptr);
    // No romances are listed for this player, so the fixture's default applies; its four are over
    // the plain container's limit and must appear in the list.
    EXPECT_TRUE(h.RunUntil([&] { return !chooser->ListItems().empty(); }, 30)) << "four romances: the list";
}

}  // namespace
