// The alliance hall's titan page on the engine harness: the page on a template built in code under the UI
// canvas, its titan record pushed by the loopback game server over the websocket transport, the log rows from
// their template, the challenge button tapped by path and the countdowns on the manual clock.

#include <memory>
#include <string>
#include <vector>

#include "features/alliance/screens/AllianceView.h"
#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/titan/AllianceTitansView.h"
#include "features/coop/titan/TitanRegistration.h"
#include "features/coop/titan/TitanWidgets.h"
#include "features/coop/titan/tests/TitanRows.h"
#include "foundation/Utility.h"
#include "net/CommonData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "player/records/EventRecords.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/ShowTimeText.h"

namespace alliance_screens_test {
namespace {

// Path prefix of the page that OpenPage places under the Normal layer. The sample page in the slot
// test sits elsewhere and is addressed by its own path.
constexpr const char* kPage = "Normal/TitanPage/";

// A node at the origin with one component of the given type and no bound fields, for widgets whose
// own references the tests leave empty.
Json TypedNode(const std::string& name, const std::string& type, Json children = Json::array()) {
    return Node(name, 0, 0, Json::array({{{"type", type}}}), std::move(children));
}

// Builds the page as data: the fields bind the component to nodes by path relative to the page
// root, so each path here must match a name in the child tree below. Renaming a child means
// changing its Ref and the paths the tests read.
Json PageTemplate() {
    Json fields = {
        {"TitleText", Ref("Title", "engine::Text")},
        {"TitanIconImage", Ref("Icon", "engine::Image")},
        {"StarsPanel", Ref("Stars", "TitanStarsPanel")},
        {"HpSlider", Ref("Hp", "engine::Slider")},
        {"HpText", Ref("HpText", "engine::Text")},
        {"LevelText", Ref("Level", "engine::Text")},
        {"EscapeTimer", Ref("EscapePanel/Escape", "ShowTimeText")},
        {"LogContent", Ref("Log")},
        {"NextButton", Ref("Next", "engine::Button")},
        {"EmptyLogNode", Ref("EmptyLog")},
        {"ReflectElementNode", Ref("Reflect")},
        {"RareRewardNode", Ref("Rare")},
        {"RareRewardImage", Ref("Rare/Image", "engine::Image")},
        {"StatusPanel", Ref("Status")},
        {"StatusLabels", Json::array({Ref("Status/Processing"), Ref("Status/Defeated"), Ref("Status/Escaped")})},
        {"GuaranteedRewardCell", Ref("Rewards/Guaranteed", "UiYieldItem")},
        {"ExtraRewardCell", Ref("Rewards/Extra", "UiYieldItem")},
        {"RareFrameImage", Ref("Frame", "engine::Image")},
        {"NextTitanPanel", Ref("NextPanel")},
        {"NextTitanCountDown", Ref("NextPanel/CountDown", "ShowTimeText")},
        {"WorldBossUnlockTipText", Ref("WorldTip", "engine::Text")}};
    // Five stars, S0 to S4; StarsShown walks the same five names.
    Json stars = Json::array();
    for (int i = 0; i < 5; ++i) stars.push_back(Node("S" + std::to_string(i)));
    // Log starts with a leftover sample child that has no Content or Time node. The log tests
    // expect rows for the hit records alone, so the page has to clear the sample out first.
    Json children = Json::array(
        {TextNode("Title"), ImageNode("Icon"), TypedNode("Stars", "TitanStarsPanel", stars),
         TypedNode("Hp", "engine::Slider"), TextNode("HpText"), TextNode("Level"),
         Node("EscapePanel", 0, 0, Json::array(), Json::array({TimerNode("Escape")})),
         Node("Log", 0, 0, Json::array(), Json::array({Node("EditorSample")})), ButtonNode("Next", 0, -500),
         Node("EmptyLog"), Node("Reflect", 0, 0, Json::array(), Json::array({ImageNode("A"), ImageNode("B")})),
         Node("Rare", 0, 0, Json::array(), Json::array({ImageNode("Image")})),
         Node("Status", 0, 0, Json::array(), Json::array({Node("Processing"), Node("Defeated"), Node("Escaped")})),
         Node("Rewards", 0, 0, Json::array(),
              Json::array({TypedNode("Guaranteed", "UiYieldItem"), TypedNode("Extra", "UiYieldItem")})),
         ImageNode("Frame"), Node("NextPanel", 0, 0, Json::array(), Json::array({TimerNode("CountDown")})),
         TextNode("WorldTip")});
    return Template(
        Node("TitanPage", 0, 0, Json::array({{{"type", "AllianceTitansView"}, {"fields", fields}}}), children));
}

// One log row. The tests find its texts by the names Time and Content, as the bindings do.
Json LogRowTemplate() {
    return Template(Node(
        "LogRow", 0, 0,
        Json::array({{{"type", "TitanDamageLogItem"},
                      {"fields",
                       {{"TimeText", Ref("Time", "engine::Text")}, {"ContentText", Ref("Content", "engine::Text")}}}}}),
        Json::array({TextNode("Time"), TextNode("Content")})));
}

// Puts a player in an alliance, opens the page and feeds it titans as server pushes, so the tests
// cover the way from the push through the alliance mirror to the nodes. The helpers read the page
// back by path and turn what is shown into short values to compare.
class AllianceTitansViewTest : public ScreensFixture {
protected:
    // The base fixture comes first because the rest uses its engine, content store and data. Types
    // and content are in place before a page is instantiated, since the page's template names
    // those types and its rows come from LogItemPath.
    void SetUp() override {
        ScreensFixture::SetUp();
        RegisterCoopCommands();
        RegisterTitanViews();
        titan_rows::Add(data);
        h.Content().Put(AllianceTitansView::LogItemPath, LogRowTemplate().dump());
        // The sprites' content is a dummy; the tests compare the address an image was given, not
        // its picture.
        for (const char* sprite : {"Icons/buff_rare", "Alliance/Sprites/TitanInfoFrameRed", "Icons/item_rare"})
            h.Content().Put(sprite, "sprite");
        // Gives the team editor a template, so that a tap on the challenge button has a screen to
        // open.
        ui->AddScreenTemplate(AllianceTitansView::EditTeamPageName);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The titans' names are not among these strings; the title checks expect them as
        // "~titan_now" and "~titan_old".
        testsupport::LoadLanguage(
            {"titan_log_time={0} ago\ntitan_log_info={0} dealt {1}\n"
             "already_left_player=Former member\nhero_level_n=Lv.{0}\n"
             "ui_alliance_titan_unlock_boss=Reach {0} stars"});
    }
    // The page's statics and the hall's slot outlive a single test, so both are cleared here,
    // before the base fixture takes its world down; otherwise the next test would start with them
    // set.
    void TearDown() override {
        AllianceTitansView::ResetStaticFields();
        AllianceView::TitanPageSlot = nullptr;
        ScreensFixture::TearDown();
    }

    // The player "p1" in "a7" beside "p2", and an empty panel under the Normal layer.
    void JoinAlliance(Json player = Json::object()) {
        // Set last, so a player record passed in by a test still ends up in this alliance.
        player["alliance_id"] = "a7";
        Start(player);
        Fetch(ShowReply({{"p1", Member("p1")}, {"p2", Member("p2")}}, {{"p1", "0"}, {"p2", "7"}}));
        Listen();
        // The host stays empty in the tests that use OpenPage; the slot test has the page placed
        // under it.
        h.Engine().Instantiate(*engine::Template::Parse(Template(Node("TitanPanelHost")).dump(), "Host"),
                               ui->Layer(UiLayerEnum::Normal), "TitanPanelHost");
    }
    // The same, and the page built in code under the Normal layer.
    AllianceTitansView* OpenPage(Json player = Json::object()) {
        JoinAlliance(std::move(player));
        auto parsed = engine::Template::Parse(PageTemplate().dump(), "TitanPage");
        engine::Node* node = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Normal), "TitanPage");
        // A few frames let the new page get through its start-up before a test pushes a titan to
        // it.
        h.StepFrames(3);
        return node->GetComponent<AllianceTitansView>();
    }
    // The titan pushed by the server.
    void PushTitan(const Json& titan) { PushAndSettle("push_titan", Json{{"titan", titan}}); }
    // The current level is 5 and the old one 9. With 100 health per level the full health is 500
    // for the current titan and 900 for the old one, which is where texts such as "250/500" and
    // "35/900" come from. The state is 0 for available, 1 for processing and 2 for waiting for the
    // next titan.
    Json TitanAt(const std::string& stage, float hp, float oldHp, int32_t state) {
        Json titan = titan_rows::TitanJson(stage, "old_stage", hp, oldHp, 5, 9, state);
        // Ten minutes ahead on the test's clock, so a countdown to the end time starts at 600.
        titan["end_time"] = Now() + 600;
        return titan;
    }
    bool Shown(const std::string& path) { return Active(kPage + path); }
    std::string Text(const std::string& path) { return TextAt(kPage + path); }
    // The seconds a countdown shows, or -1 without one.
    int64_t Seconds(const std::string& path) {
        engine::Node* node = Find(kPage + path);
        ShowTimeText* timer = node ? node->GetComponent<ShowTimeText>() : nullptr;
        // The -1 keeps a missing timer apart from one that has run down to 0.
        return timer ? timer->Seconds() : -1;
    }
    // Whether the challenge button takes taps; false when the page has none.
    bool ChallengeOn() {
        engine::Node* node = Find(std::string(kPage) + "Next");
        engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
        // Several tests expect false here, and a missing button would satisfy them; this check
        // makes its absence fail on its own.
        EXPECT_NE(button, nullptr) << "no challenge button on the page";
        return button && button->interactable;
    }
    std::string Sprite(const std::string& path) {
        engine::Node* node = Find(kPage + path);
        engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
        // The text for a missing image cannot equal a sprite address, so the comparison fails and
        // its message names the path.
        return image ? image->sprite.address : "(no image at " + path + ")";
    }
    // The labels shown, in order.
    std::string Status() {
        // Gives "-" for a hidden panel and, for example, "panel Defeated" for a shown one. A
        // second label left on by mistake would be appended and break the comparison.
        std::string shown = Shown("Status") ? "panel" : "-";
        for (const char* label : {"Processing", "Defeated", "Escaped"})
            if (Shown(std::string("Status/") + label)) shown += std::string(" ") + label;
        return shown;
    }
    int StarsShown() {
        int shown = 0;
        // Counts the visible stars without regard to which ones they are.
        for (int i = 0; i < 5; ++i) shown += Shown("Stars/S" + std::to_string(i)) ? 1 : 0;
        return shown;
    }
    float HpBar() {
        engine::Node* node = Find(std::string(kPage) + "Hp");
        engine::Slider* slider = node ? node->GetComponent<engine::Slider>() : nullptr;
        EXPECT_NE(slider, nullptr) << "no health bar on the page";
        // A bar's share lies between 0 and 1, so -1 cannot pass for an empty bar.
        return slider ? slider->Value() : -1.0f;
    }
};

}  // namespace

TEST_F(AllianceTitansViewTest, AFinishedTitanShowsItsResultWithTheOldTitanAndTheNextCountdown) {
    AllianceTitansView* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Without the push setting there is no life or pause to add, so the 600 seconds expected below
    // come from the titan's own end time.
    CommonData::PushSetting = nullptr;
    // Old level 9: a health of 900; the current stage and level already name the next titan.
    PushTitan(TitanAt("now_stage", 400, 0, 2));
    // Old health 0 means the titan was beaten. The current health of 400 must not show anywhere,
    // since it belongs to the new record.
    EXPECT_EQ(Status(), "panel Defeated");
    EXPECT_EQ(Text("Title"), "~titan_old");
    EXPECT_EQ(Text("HpText"), "0/900");
    EXPECT_EQ(Text("Level"), "Lv.9");
    EXPECT_FLOAT_EQ(HpBar(), 0);
    EXPECT_FALSE(Shown("EscapePanel")) << "no escape timer";
    ASSERT_TRUE(Shown("NextPanel"));
    EXPECT_EQ(Seconds("NextPanel/CountDown"), 600);
    EXPECT_FALSE(ChallengeOn());

    // The same state with 35 health left over: what remains of the old health is what turns
    // Defeated into Escaped.
    Json escaped = TitanAt("now_stage", 400, 35, 2);
    PushTitan(escaped);
    EXPECT_EQ(Status(), "panel Escaped");
    EXPECT_EQ(Text("HpText"), "35/900");
    EXPECT_FLOAT_EQ(HpBar(), 35.0f / 900.0f);
    EXPECT_FALSE(Shown("EscapePanel"));
    // The countdown steps once a frame in which the clock moved on: three seconds, one at a time.
    for (int i = 0; i < 3; ++i) Advance(1);
    EXPECT_EQ(Seconds("NextPanel/CountDown"), 597) << "the next titan's countdown runs";

    // An alliance without a titan leaves the page as it was.
    PushTitan(nullptr);
    // The mirror does drop its titan; it is the page that keeps its last contents when there is
    // nothing to show.
    EXPECT_EQ(alliance->Titan, nullptr);
    EXPECT_EQ(Status(), "panel Escaped");
    EXPECT_EQ(Text("HpText"), "35/900");
}

TEST_F(AllianceTitansViewTest, AProcessingTitanCannotBeChallengedAndAnAvailableOneCountsItsEscape) {
    OpenPage();
    // The health and the stage are the same as in the second half, so the state alone accounts for
    // the differences.
    PushTitan(TitanAt("now_stage", 250, 0, 1));
    EXPECT_EQ(Status(), "panel Processing");
    EXPECT_FALSE(ChallengeOn());
    EXPECT_FALSE(Shown("EscapePanel"));
    EXPECT_FALSE(Shown("NextPanel"));

    // The same page goes from processing to available, so the status panel has to be taken away
    // again and the button switched back on.
    PushTitan(TitanAt("now_stage", 250, 0, 0));
    EXPECT_EQ(Status(), "-");
    EXPECT_TRUE(ChallengeOn());
    ASSERT_TRUE(Shown("EscapePanel"));
    EXPECT_EQ(Seconds("EscapePanel/Escape"), 600);
    EXPECT_EQ(Text("HpText"), "250/500");
    // 250 of 500, the full health at level 5.
    EXPECT_FLOAT_EQ(HpBar(), 0.5f);
    EXPECT_EQ(Text("Title"), "~titan_now");
    EXPECT_EQ(StarsShown(), 3) << "level 5 has 3 stars";
}

TEST_F(AllianceTitansViewTest, ANormalTitanAfterARareOneShowsNoRareRewardReflectionOrFrame) {
    OpenPage();
    // The rare titan comes first to switch every rare decoration on; the normal one after it then
    // proves that they are switched off and not merely left at their initial state.
    PushTitan(TitanAt("rare_stage", 100, 0, 0));
    EXPECT_TRUE(Shown("Rare"));
    EXPECT_EQ(Sprite("Rare/Image"), "Icons/item_rare");
    // The reflection is checked after two more frames, here and after the second push.
    h.StepFrames(2);
    EXPECT_TRUE(Shown("Reflect"));
    EXPECT_EQ(Sprite("Reflect/B"), "Icons/buff_rare");
    EXPECT_TRUE(Shown("Frame"));
    EXPECT_TRUE(Shown("Rewards/Extra"));
    EXPECT_TRUE(Shown("Rewards/Guaranteed"));

    PushTitan(TitanAt("now_stage", 100, 0, 0));
    h.StepFrames(2);
    EXPECT_FALSE(Shown("Rare"));
    EXPECT_FALSE(Shown("Reflect"));
    EXPECT_FALSE(Shown("Frame"));
    EXPECT_FALSE(Shown("Rewards")) << "the extra reward's parent";
}

TEST_F(AllianceTitansViewTest, TheLogListsNewestFirstWithFormerMembersAndNoNegativeElapsedTime) {
    OpenPage();
    Json titan = TitanAt("now_stage", 100, 0, 0);
    // The keys a, b and c are not in the order of time. Sorted newest first the rows run b, a, c:
    // five seconds ahead, 30 seconds ago, then three billion seconds ago. The player p9 is in no
    // member list, so that row gets the former member's name.
    titan["hit_records"] = {{"a", {{"player_id", "p2"}, {"damage", 70}, {"time", Now() - 30}}},
                            {"b", {{"player_id", "p9"}, {"damage", 40}, {"time", Now() + 5}}},
                            // Far apart: a 32-bit difference of these would wrap and misorder them.
                            {"c", {{"player_id", "p1"}, {"damage", 10}, {"time", Now() - 3'000'000'000LL}}}};
    PushTitan(titan);
    h.StepFrames(2);
    engine::Node* log = Find(std::string(kPage) + "Log");
    ASSERT_NE(log, nullptr);
    std::vector<std::string> rows;
    for (size_t i = 0; i < log->ChildCount(); ++i) {
        engine::Node* row = log->Child(i);
        // Rows that are hidden or waiting to be destroyed can still be children of the list, and
        // they are not part of what the player sees.
        if (!row->ActiveSelf() || row->DestroyQueued()) continue;
        rows.push_back(row->Find("Content")->GetComponent<engine::Text>()->text + " | " +
                       row->Find("Time")->GetComponent<engine::Text>()->text);
    }
    // Builds the expected times with the same formatter the row uses, so the test pins the elapsed
    // seconds and not their wording.
    const auto ago = [](int64_t s) { return Foundation::Utility::SecondsToDayHourMinuteSecond(s, true) + " ago"; };
    // The record five seconds in the future reads as 0 seconds ago, because the row cuts a
    // negative elapsed time to 0.
    EXPECT_EQ(rows, (Trace{"Former member dealt 40 | " + ago(0), "n-p2 dealt 70 | " + ago(30),
                           "n-p1 dealt 10 | " + ago(3'000'000'000LL)}));
    EXPECT_FALSE(Shown("EmptyLog"));

    // An empty record set on the same page must bring the empty note back after rows were listed.
    titan["hit_records"] = Json::object();
    PushTitan(titan);
    EXPECT_TRUE(Shown("EmptyLog"));
}

// The log row's template is released with the page that loaded it: a page made after that one was destroyed
// loads it again rather than build rows from the released one (a wild read in the running client).
TEST_F(AllianceTitansViewTest, APageMadeAfterTheFirstWasDestroyedStillListsTheLog) {
    OpenPage();
    Json titan = TitanAt("now_stage", 100, 0, 0);
    titan["hit_records"] = {{"a", {{"player_id", "p2"}, {"damage", 70}, {"time", Now() - 30}}}};
    PushTitan(titan);
    h.StepFrames(2);
    // Returns no rows when the list itself is missing, so the comparison fails without reading
    // through null.
    const auto rows = [&] {
        engine::Node* log = Find(std::string(kPage) + "Log");
        std::vector<std::string> texts;
        for (size_t i = 0; log && i < log->ChildCount(); ++i)
            if (engine::Node* row = log->Child(i); row->ActiveSelf() && !row->DestroyQueued())
                texts.push_back(row->Find("Content")->GetComponent<engine::Text>()->text);
        return texts;
    };
    ASSERT_EQ(rows(), Trace{"n-p2 dealt 70"});
    // The frames after the destruction let it take effect before the second page is made;
    // otherwise the two pages would overlap and the template's release would not be tested.
    h.Engine().Destroy(Find("Normal/TitanPage"));
    h.StepFrames(3);
    auto parsed = engine::Template::Parse(PageTemplate().dump(), "TitanPage");
    h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Normal), "TitanPage");
    h.StepFrames(3);
    // The static holder may outlive the first page, so its presence proves little; the check after
    // it asks whether the asset inside is still there.
    ASSERT_NE(AllianceTitansView::TitanLogItemResource, nullptr);
    EXPECT_NE(AllianceTitansView::TitanLogItemResource->Delegator.Get(), nullptr)
        << "the row template of a destroyed page, released with it";
    // The same titan is sent again so that the new page builds its rows from the newly loaded
    // template.
    PushTitan(titan);
    h.StepFrames(2);
    EXPECT_EQ(rows(), Trace{"n-p2 dealt 70"});
}

TEST_F(AllianceTitansViewTest, TheChallengeOpensTheTitanTeamEditorOnTheStagesFirstMode) {
    OpenPage();
    PushTitan(TitanAt("now_stage", 100, 0, 0));
    struct Case {
        std::vector<std::pair<GdsEnumTeamType, std::string>> teams;
        const char* team;
    };
    // Without a saved titan team the editor gets team "0", and a saved team of another type makes
    // no difference. With a titan team its own id, "t5", is passed on.
    for (const Case& c : {Case{{}, "0"}, Case{{{GdsEnumTeamType::WorldTeam, "t0"}}, "0"},
                          Case{{{GdsEnumTeamType::WorldTeam, "t0"}, {GdsEnumTeamType::TitanTeam, "t5"}}, "t5"}}) {
        SCOPED_TRACE(c.team);
        // Starts each case from an empty dictionary, so teams from the case before do not carry
        // over.
        user->TeamTypeDictionary.emplace();
        for (const auto& [type, id] : c.teams) user->TeamTypeDictionary->insert_or_assign(type, id);
        Tap(std::string(kPage) + "Next");
        h.StepFrames(3);
        ASSERT_TRUE(Open(AllianceTitansView::EditTeamPageName));
        auto param =
            UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen(AllianceTitansView::EditTeamPageName)->LastParam);
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->Mode, EditTeamPageModeEnum::TitanTeam);
        EXPECT_EQ(param->StageId, "now_stage");
        // The first mode listed for the stage in the test rows.
        EXPECT_EQ(param->ModesDataId, "mode0");
        EXPECT_EQ(param->TeamId, c.team);
        EXPECT_EQ(param->ArenaType, GdsEnumArenaType::None);
        EXPECT_EQ(param->SelectPos, 0);
        EXPECT_FALSE(param->EventTowerId);
        // Closes the editor again; left open, it would let the next case pass its Open check
        // without a new tap having worked.
        ui->Manager().PopUi(AllianceTitansView::EditTeamPageName, UiLayerEnum::Normal);
        h.StepFrames(3);
    }
}

TEST_F(AllianceTitansViewTest, TheWorldBossTipShowsOnlyWhileTheBossIsLockedOpenAndInsideItsWindow) {
    // The star count in this record is the number the tip shows, hence "Reach 6 stars" below. It
    // is added before the page opens.
    data.Add("WorldBoss", Json{{"id", "0"}, {"name", "boss"}, {"unlock_titan_star", "6"}});
    OpenPage();
    struct Case {
        const char* what;
        bool unlocked;
        int32_t openType;  // 2: closed
        int64_t startOffset, endOffset;
        bool shown;
    };
    // The first case meets every condition. The others show that an unlocked boss, a closed
    // function, or a window that starts or ends at this very second hides the tip: both bounds are
    // exclusive.
    for (const Case& c :
         {Case{"locked, open, inside", false, 1, -10, 10, true}, Case{"already unlocked", true, 1, -10, 10, false},
          Case{"closed", false, 2, -10, 10, false}, Case{"the window starts now", false, 0, 0, 10, false},
          Case{"the window ends now", false, 0, -10, 0, false}}) {
        SCOPED_TRACE(c.what);
        user->WorldBossInfo = std::make_shared<WorldBossInfo>();
        user->WorldBossInfo->WorldBossUnlocked = c.unlocked;
        user->FunctionConfig.emplace();
        // The key "19" is the entry whose open type the page consults for the world boss.
        user->FunctionConfig->insert_or_assign("19", static_cast<GdsEnumOpenType>(c.openType));
        user->WorldBossStateData = std::make_shared<WorldBossStateData>();
        user->WorldBossStateData->ViewStartTime = Now() + c.startOffset;
        user->WorldBossStateData->ViewEndTime = Now() + c.endOffset;
        // The user's fields were changed directly, so a titan push is what makes the page look at
        // them again.
        PushTitan(TitanAt("now_stage", 100, 0, 0));
        EXPECT_EQ(Shown("WorldTip"), c.shown);
        if (c.shown) {
            EXPECT_EQ(Text("WorldTip"), "Reach 6 stars");
        }
    }
}

TEST_F(AllianceTitansViewTest, ATitanWithoutHealthAtItsLevelShowsAnEmptyBar) {
    OpenPage();
    Json titan = TitanAt("now_stage", 30, 0, 0);
    titan["level"] = 0;  // health 100 * level
    PushTitan(titan);
    EXPECT_EQ(Text("HpText"), "30/0");
    // The share 30 / 0 has no finite value, so the bar is expected at 0 while the text still shows
    // both numbers.
    EXPECT_FLOAT_EQ(HpBar(), 0);
}

}  // namespace alliance_screens_test

namespace alliance_screens_test {

// Covers the registered slot from end to end with the sample templates: the load, the single
// placement and the rebinding. The sample log row replaces the one SetUp put at the same address.
TEST_F(AllianceTitansViewTest, TheHallsSlotPlacesTheSamplePageUnderItsPanelOnceAndBindsIt) {
    for (const char* address : {AllianceTitansView::PagePath, AllianceTitansView::LogItemPath})
        h.Content().Put(address,
                        testsupport::ReadTestFile(std::string("content/sample/catalogue/") + address + ".json"));
    // Joins without opening the hand-built page, because placing the page is the slot's work here.
    JoinAlliance();
    Json titan = TitanAt("now_stage", 100, 0, 0);
    titan["hit_records"] = {{"a", {{"player_id", "p1"}, {"damage", 70}, {"time", Now() - 30}}}};
    // The titan arrives before any page exists, so the page has to take it from the alliance
    // mirror when the slot binds it.
    PushTitan(titan);
    // The hall itself stays inactive: the slot takes it only as the owner of the template's load.
    engine::Node* hallNode = h.Engine().ActiveScene()->CreateRoot("Hall");
    hallNode->SetActive(false);
    AllianceView* hall = hallNode->AddComponent<AllianceView>();
    engine::Node* panel = ui->Layer(UiLayerEnum::Normal)->Find("TitanPanelHost");
    ASSERT_NE(panel, nullptr);
    AllianceView::TitanPageSlot(*hall, panel);
    // No frame passes between the two shows, so the second can come while the first load is still
    // under way. The completion handler then looks for a page under the panel before it places
    // one.
    AllianceView::TitanPageSlot(*hall, panel);
    h.StepFrames(4);
    ASSERT_EQ(panel->ChildCount(), 1u) << "placed once";
    // The engine names a placed copy after its template's root.
    const std::string page = "Normal/TitanPanelHost/AllianceTitansPanel (Copy)/";
    // The sample page is bound by the slot's own SetData call; no push comes after it is placed.
    EXPECT_EQ(TextAt(page + "HpText"), "100/500");
    EXPECT_EQ(TextAt(page + "Title"), "~titan_now");
    engine::Node* rows = Find(page + "LogList/Content");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->ChildCount(), 1u);
    EXPECT_EQ(rows->Child(0)->Find("Content")->GetComponent<engine::Text>()->text, "n-p1 dealt 70");
    EXPECT_FALSE(Active(page + "LogList/Empty"));

    // A later show binds the placed page again: a change made behind its back shows.
    alliance->Titan->Hp = 200;
    // The page is already under the panel, so this call takes the slot's early branch: it binds
    // and returns without a load, and the child count stays at 1.
    AllianceView::TitanPageSlot(*hall, panel);
    h.StepFrames(2);
    EXPECT_EQ(TextAt(page + "HpText"), "200/500");
    EXPECT_EQ(panel->ChildCount(), 1u);
}

}  // namespace alliance_screens_test
