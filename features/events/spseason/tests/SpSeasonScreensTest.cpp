// The special quest set's screens on the engine harness against the loopback game server: the season choice
// from the set banner through the season list and the confirmation, the announcement pop-up and the board,
// with templates built in code and the server clock on the manual clock.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/presentation/StageSkillButton.h"
#include "features/campaign/map/CampaignMapTypes.h"
#include "features/events/EventCommands.h"
#include "features/events/spseason/SpQuestPopupView.h"
#include "features/events/spseason/SpQuestSetView.h"
#include "features/events/spseason/SpQuestStageListBoardView.h"
#include "features/events/spseason/SpSeasonChoiceViews.h"
#include "features/events/spseason/SpSeasonRegistration.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "features/quest/QuestCommands.h"
#include "features/quest/SpQuestStageItemView.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/ui/QelToggleButton.h"
#include "net/PlayerPrefsUtil.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/SpQuestAnswers.h"
#include "testsupport/StageRows.h"
#include "testsupport/TestData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/forcepopup/ForcePopupTypes.h"
#include "ui/forcepopup/ScreenPopInfos.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

namespace sp_season_screens_test {

namespace {

using event_tower_test::ButtonNode;
using event_tower_test::Component;
using event_tower_test::Image;
using event_tower_test::Inactive;
using event_tower_test::Json;
using event_tower_test::Node;
using event_tower_test::Ref;
using event_tower_test::Sized;
using event_tower_test::Template;
using event_tower_test::Text;
using Page = SpQuestStageListBoardViewPageType;

// The fixture's server time.
constexpr int64_t kNow = 1'800'000'000;
// The set has already run 100 s at kNow, and schedule offsets count from this start. An offset of
// 110 therefore opens a province at kNow - 100 + 110, which is 10 s after kNow.
constexpr int64_t kStart = kNow - 100;
// Season "sa" opens pe1 at once, pe2 10 s and pe3 20 s from now on Easy; pn1 at once and pn2 10 s from now on
// Normal. The set ends 30 s from now.
constexpr int64_t kSecond = 110;
constexpr int64_t kThird = 120;
// kStart + 130 is kNow + 30, so the set ends 10 s after the last Easy province opens. The board
// tests need that gap to tell the countdown to an opening from the countdown to the end.
constexpr int64_t kEnd = kStart + 130;

// The text and the countdown component share one node, so a test reads the shown countdown as the
// text of "Time".
Json TimeNode(const std::string& name) { return Node(name, {Text(), Component("ShowTimeText", Json::object())}); }

// Builds a season whose schedules are indexed by page: entry 0 is Easy, entry 1 is Normal. The
// first list makes the base row; each further list goes through a throwaway row, from which only
// the schedule is taken. The outer list must not be empty, because front() is called on it
// unchecked.
Json SeasonRow(const std::string& id, const std::vector<std::vector<std::pair<int64_t, std::string>>>& schedules) {
    Json row = testsupport::SpSeasonRow(id, schedules.front());
    for (size_t i = 1; i < schedules.size(); ++i)
        row["schedules"].push_back(testsupport::SpSeasonRow(id, schedules[i])["schedules"][0]);
    row["display_name"] = "name_" + id;
    row["banner"] = "SPHeroes/Banners/" + id;
    row["show_item"] = Json::array({"item_" + id, "item_other"});
    row["quest_stage_item"] = "SPHeroes/Items/StageItem";
    row["banner_img"] = "SPHeroes/Sprites/" + id;
    return row;
}

// One stage item with the members of the shared look the board's rows use.
std::string StageItemTemplate() {
    // References are resolved from the template's root, not from the dot, so the "Path/" prefix is
    // part of each one. Moving the dots out of "Path" means changing the prefix here as well.
    auto plotDot = [](const std::string& name) {
        return Node(name,
                    Json::array({Component("PlotPathView", {{"AvailableNode", Ref("Path/" + name + "/On")},
                                                            {"InavailableNode", Ref("Path/" + name + "/Off")}})}),
                    {Node("On"), Node("Off")});
    };
    // A reference with a "#Type" tail points at a component on the node, one without it at the
    // node itself. Each path has to match a node name in the tree built below.
    Json fields = {{"QuestStageButton", Ref("Button#engine::Button")},
                   {"FightCostText", Ref("Cost#engine::Text")},
                   {"TeamPowerText", Ref("Power#engine::Text")},
                   {"StageIndexNumText", Ref("Num#engine::Text")},
                   {"StageTitleText", Ref("Title#engine::Text")},
                   {"LockedObject", Ref("Locked")},
                   {"CurrentObject", Ref("Current")},
                   {"PassedObject", Ref("Passed")},
                   {"CostListObject", Ref("CostList")},
                   {"PassedTextObject", Ref("PassedText")},
                   {"PlatPathObject", Ref("Path")},
                   {"PlotPathList", Json::array({Ref("Path/Dot0#PlotPathView"), Ref("Path/Dot1#PlotPathView")})},
                   {"SkillPanel", Ref("Skills")},
                   {"ReflectIcon", Ref("Reflect#engine::Image")}};
    return Template(Sized(
        Node("Item", Json::array({Component("SpQuestStageItemView", fields)}),
             {Sized(Node("Button", {Image(), event_tower_test::Button()}), 80, 80), Node("Cost", Json::array({Text()})),
              Node("CostList"), Node("Power", Json::array({Text()})), Node("Num", Json::array({Text()})),
              Node("Title", Json::array({Text()})), Node("Locked"), Node("Current"), Node("Passed"), Node("PassedText"),
              Node("Path", Json::array(), {plotDot("Dot0"), plotDot("Dot1")}), Inactive(Node("Skills")),
              Node("Reflect", Json::array({Image(false)}))}),
        100, 100));
}

// Puts one set, "sp1", with the seasons "sa", "sb" and "sc" on the harness and gives the tests
// helpers to move the clock, open screens and read what the board shows. The player starts without
// a chosen season; a test that needs one calls Hold again before it opens a screen.
class SpSeasonScreensTest : public event_tower_test::EventTowerScreenFixture {
protected:
    void SetUp() override {
        EventTowerScreenFixture::SetUp();
        RegisterCampaignMapTypes();
        // The component registry is reached through a global instance and can already know this
        // type from an earlier test, so it is registered only when the lookup finds nothing.
        if (!engine::ComponentRegistry::Instance().Find("StageSkillButton")) StageSkillButton::RegisterType();
        RegisterQuestCommands();
        RegisterEventCommands();
        RegisterSpSeason();
        Json set = testsupport::SpQuestSetRow("sp1", kStart, kEnd, {"sa", "sb", "sc"});
        set["popup_prefab"] = "SPHeroes/Popups/sp1";
        // Two shows are allowed; the pop-up test uses both up and then expects the announcement to
        // be no longer queued.
        set["popup_times"] = 2;
        data.Add("SPQuestSets", set);
        data.Add("SPSeasons",
                 SeasonRow("sa", {{{0, "pe1"}, {kSecond, "pe2"}, {kThird, "pe3"}}, {{0, "pn1"}, {kSecond, "pn2"}}}));
        // "sb" has an Easy schedule only. The tests of an empty Normal page and of an end story
        // asked for on a schedule the season lacks both rest on that.
        data.Add("SPSeasons", SeasonRow("sb", {{{0, "pb1"}}}));
        data.Add("SPSeasons", SeasonRow("sc", {{{0, "pb1"}}, {{0, "pb1"}}}));
        for (const char* province : {"pe1", "pe2", "pe3", "pn1", "pn2", "pb1"}) {
            const std::string p = province;
            Json row = testsupport::SpProvinceRow(p, {p + "_s1", p + "_s2"});
            // Only "pe2" has no end story, which gives the end-story test its empty case. The
            // other provinces name theirs after themselves, so "pe1" has "end_pe1".
            row["end_drama"] = p == "pe2" ? "" : "end_" + p;
            data.Add("SPProvinces", row);
            for (const std::string& stage : {p + "_s1", p + "_s2"})
                data.Add("Stage", testsupport::StageRow(stage, "bv"));
        }
        Connect();
        Hold("");
        // Routes are static and may be left from an earlier test, so they are cleared before the
        // event routes are added again. The listener component on the scene is needed too, as the
        // views open in answer to commands and taps during the tests.
        RespondRoutes::Clear();
        RegisterEventRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        testsupport::LoadLanguage(
            {"only_choose_one=Only one: {0}\nname_sa=Ember Road\n"
             "sp_quest_didnot_unlock=Not open yet\nunit_day=d\nunit_hour=h\nunit_min=m\nunit_sec=s\n"});
        // The notice action is static and the lambda captures this fixture. The token is kept so
        // that TearDown can take the listener off before the fixture is gone; otherwise a later
        // notice would write into a dead object.
        tipToken =
            CommonNoticeTip::ShowNoticeTipAction.Add([this](const std::string& text, bool) { tips.push_back(text); });
        PutTemplates();
        ui->AddScreenTemplate("PveListView");
    }
    // Undoes what outlives a test: the notice listener, the stored pop-up marks, the routes and
    // the static fields of the views. The base class comes last, after everything that was set up
    // on top of it has been taken down.
    void TearDown() override {
        CommonNoticeTip::ShowNoticeTipAction.Remove(tipToken);
        // The two keys differ by one letter. "SpQuestPopupTime" + "sp1" holds the time of the last
        // show, "SpQuestPopupTimes" + "sp1" the number of shows. Leaving either behind would
        // change the counts of the next pop-up test.
        for (const char* key : {"SpQuestPopupTimesp1", "SpQuestPopupTimessp1"}) ForcePopupMarks::Delete(key);
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        SpQuestStageListBoardView::ResetStaticFields();
        SpQuestPopupItemView::ResetStaticFields();
        SpQuestStageItemModelView::ResetStaticFields();
        ForcePopUpManager::ResetStaticFields();
        ForcePopupKinds::Clear();
        EventTowerScreenFixture::TearDown();
    }

    // The player holding set sp1 with the chosen seasons (JSON object members) and the stage records.
    void Hold(const std::string& selectIds, const std::string& stages = "") {
        // With both arguments empty the player has no record of any set, which differs from a
        // record with nothing chosen. Hold with "sa": 1 as its argument gives the record {"id":
        // "sp1", "select_ids": {"sa": 1}, "stages": {}} under "sp1". The strings are pasted in as
        // they are, so they must be valid JSON members already separated by commas.
        const std::string sets =
            selectIds.empty() && stages.empty()
                ? std::string("{}")
                : R"({"sp1": {"id": "sp1", "select_ids": {)" + selectIds + R"(}, "stages": {)" + stages + "}}}";
        Player(R"("sp_quests": )" + sets, Now);
    }
    // One member for the "stages" object of Hold, without a comma of its own; a caller joins
    // several with ",".
    static std::string Defeated(const std::string& id) {
        return "\"" + id + R"(": {"id": ")" + id + R"(", "defaulted": 1})";
    }
    // The server clock, the player's clock and the client's clock move together.
    void At(int64_t now) {
        SetNow(now);
        // The clock can be moved before a player exists, so the player's own time is set only when
        // there is one.
        if (user) user->UpdateTime = now;
    }
    // Whole seconds, one frame each.
    void Pass(int64_t seconds) {
        // Each step starts from the current client time, not from kNow, so calls add up: Pass(10)
        // followed by Pass(1) ends 11 s after the start. Stepping second by second also lets the
        // board act on each second, which the test of its refreshes counts one by one.
        for (int64_t i = 0; i < seconds; ++i) {
            At(UserDataUpdateManager::Time + 1);
            h.StepFrames(1);
        }
    }

    void PutTemplates() {
        h.Content().Put(
            "SPHeroes/Templates/SPListView",
            Template(Sized(Node("SpListView", Json::array({Component("SpListView", {{"QuestLoopView", Ref("List")}})}),
                                Json::array({Sized(Node("List"), 1000, 600)})),
                           1080, 1920)));
        // Each season's banner puts its enter button at its own place.
        float x = -300;
        // The x positions run -300, 0, 300, so the three buttons do not overlap and a tap at the
        // centre of one reaches that season's banner alone.
        for (const char* season : {"sa", "sb", "sc"}) {
            h.Content().Put(
                std::string("SPHeroes/Banners/") + season,
                Template(Node(
                    std::string("Banner_") + season,
                    Json::array({Component("SpQuestChooseBannerView", {{"SpEnterButton", Ref("Enter#engine::Button")},
                                                                       {"ItemFloatTarget", Ref("Item#FloatTarget")}})}),
                    {ButtonNode("Enter", x, 0),
                     Sized(Node("Item", {Image(), Component("FloatTarget", Json::object())}), 60, 60, x, 200)})));
            x += 300;
        }
        h.Content().Put("SPHeroes/Templates/SPOnlyChooseOneTime",
                        Template(Sized(Node("SPOnlyChooseOneTimeView",
                                            Json::array({Component("SPOnlyChooseOneTimeView",
                                                                   {{"ConfirmButton", Ref("Confirm#engine::Button")},
                                                                    {"TipText", Ref("Tip#engine::Text")}})}),
                                            {ButtonNode("Confirm", 0, -200), Node("Tip", Json::array({Text()}))}),
                                       1080, 1920)));
        h.Content().Put("SPHeroes/Templates/SpQuestPopupView",
                        Template(Sized(Node("SpQuestPopupView",
                                            Json::array({Component("SpQuestPopupView", {{"Content", Ref("Content")}})}),
                                            Json::array({Sized(Node("Content"), 800, 800)})),
                                       1080, 1920)));
        // Stored at the address the set row names as its "popup_prefab"; the two must stay equal
        // or the frame has no body to load. The body's root is given no size here, so a width
        // measured later comes from the frame that holds it.
        h.Content().Put(
            "SPHeroes/Popups/sp1",
            Template(
                Node("Body",
                     Json::array({Component("SpQuestPopupItemView", {{"GoNowButton", Ref("GoNow#engine::Button")},
                                                                     {"CloseButton", Ref("Close#engine::Button")},
                                                                     {"ShowTimeText", Ref("Time#ShowTimeText")}})}),
                     {ButtonNode("GoNow", -200, 0), ButtonNode("Close", 200, 0), TimeNode("Time")})));
        PutBoard();
        h.Content().Put("SPHeroes/Items/StageItem", StageItemTemplate());
        for (const char* season : {"sa", "sb", "sc"})
            h.Content().Put(std::string("SPHeroes/Sprites/") + season, "sprite");
        h.Content().Put(
            StageSkillButton::Path,
            Template(Node("StageSkillButton", Json::array({Component("StageSkillButton", Json::object())}))));
    }
    void PutBoard() {
        // The button, its background and the toggle sit on one node, so both references of a page
        // button lead back to that node under "Pages".
        auto toggle = [](const std::string& name, float x) {
            return Sized(Node(name, {Image(), event_tower_test::Button(),
                                     Component("QelToggleButton", {{"Btn", Ref("Pages/" + name + "#engine::Button")},
                                                                   {"Bg", Ref("Pages/" + name + "#engine::Image")}})}),
                         100, 60, x, 0);
        };
        Json tips = Json::array();
        Json tipNodes = Json::array();
        // Both marks start inactive. A mark that a test finds shown was therefore switched on by
        // the board and not by the template.
        for (int i = 0; i < 3; ++i) {
            const std::string name = "T" + std::to_string(i);
            tips.push_back(
                {{"UnlockNode", Ref("Tips/" + name + "/Unlock")}, {"SelectNode", Ref("Tips/" + name + "/Select")}});
            tipNodes.push_back(Node(name, Json::array(), {Inactive(Node("Unlock")), Inactive(Node("Select"))}));
        }
        // The row is described on its own but ends up under "List" in the board, and its reference
        // is written from the board's root for that reason.
        const Json row = Sized(Node("QuestStageItemContent",
                                    Json::array({Component("SpQuestStageDifficultyView",
                                                           {{"Content", Ref("List/QuestStageItemContent/Content")}})}),
                                    Json::array({Sized(Node("Content"), 600, 300)})),
                               600, 400);
        // The snap point is set by position in the list's components, so it depends on the third
        // one being the component that owns the field. The value 0.2 of a 1000 high view is 200,
        // which is half of a 400 high row.
        Json list = event_tower_test::LoopList("List", "List", {row});
        // Rows of 400 in a view of 1000: a snapped row's top lies on the view's top.
        list["components"][2]["fields"]["snapPoint"] = 0.2;
        h.Content().Put(
            "SPHeroes/Templates/SPQuestStageListBoard",
            Template(Sized(
                Node("SpQuestStageListBoardView",
                     Json::array({Component("SpQuestStageListBoardView",
                                            {{"PageSignButtons", Json::array({Ref("Pages/Easy#QelToggleButton"),
                                                                              Ref("Pages/Normal#QelToggleButton")})},
                                             {"ShowTimeText", Ref("Time#ShowTimeText")},
                                             {"SpQuestStageListBoardTips", tips},
                                             {"LoopListView", Ref("List#engine::LoopListView")},
                                             {"EndTip", Ref("EndTip")},
                                             {"BannerImage", Ref("Banner#engine::Image")},
                                             {"DisPlayName", Ref("Name#engine::Text")}})}),
                     {Sized(Node("Pages", Json::array(), {toggle("Easy", -100), toggle("Normal", 100)}), 400, 60, 0,
                            800),
                      TimeNode("Time"), Node("Tips", Json::array(), tipNodes), list, Inactive(Node("EndTip")),
                      Node("Banner", Json::array({Image(false)})), Node("Name", Json::array({Text()}))}),
                1080, 1920)));
    }

    bool Open(const std::string& name) { return ui->Manager().CheckUiExistInStack(name); }
    // Waits until the view is on the stack and no view is still loading, then runs three more
    // frames so that the first refresh can settle. A failed ASSERT_TRUE leaves only this helper,
    // not the calling test, which then goes on without the screen.
    void OpenScreen(const std::string& name, std::any param) {
        ui->Manager().ShowUi(name, std::move(param));
        ASSERT_TRUE(h.RunUntil([&] { return Open(name) && !ui->Manager().InLoadingViewCount(); }));
        h.StepFrames(3);
    }
    // Gives null while the board is not on its layer, so it can be used inside a wait condition as
    // well as after it.
    SpQuestStageListBoardView* Board() {
        engine::Node* node = Under(UiLayerEnum::Normal, "SpQuestStageListBoardView");
        return node ? node->GetComponent<SpQuestStageListBoardView>() : nullptr;
    }
    engine::LoopListView* List() {
        SpQuestStageListBoardView* board = Board();
        return board ? board->LoopListView.Get() : nullptr;
    }
    // The stage items of the shown rows, by row index.
    std::vector<size_t> RowSizes() {
        // Counts from row 0 and stops at the first row that is not shown, so the length is the
        // number of leading rows and each entry the number of stage items placed in that row. A
        // row whose items are still loading counts fewer, which is why tests wait for the length
        // and for the entry 2. Without a board the result is empty.
        std::vector<size_t> sizes;
        engine::LoopListView* list = List();
        for (int i = 0; list && i < list->ItemTotalCount(); ++i) {
            engine::Node* row = list->ShownItemByIndex(i);
            if (!row) break;
            sizes.push_back(row->GetComponent<SpQuestStageDifficultyView>()->Items().size());
        }
        return sizes;
    }
    // One entry per tip of the test's template, so a board with fewer provinces still gives three
    // values, the spare ones false.
    std::vector<bool> TipMarks(const std::string& mark) {
        std::vector<bool> marks;
        for (int i = 0; i < 3; ++i)
            marks.push_back(Shown(
                Under(UiLayerEnum::Normal, "SpQuestStageListBoardView", "Tips/T" + std::to_string(i) + "/" + mark)));
        return marks;
    }
    // The row must be one that is shown, since its node is used without a null check. A stage
    // index past the placed items makes at() throw, so callers first wait for the row to be
    // filled.
    PvePlotOpenEnum StageState(int row, size_t stage) {
        engine::Node* node = List()->ShownItemByIndex(row);
        const auto& items = node->GetComponent<SpQuestStageDifficultyView>()->Items();
        return items.at(stage).Get()->ModelView().QuestStageEnum;
    }

    // Whether a fresh forced pop-up pass (one per login) queues the set's announcement.
    bool AnnouncementQueued() {
        // The kinds are static and are registered once; a second call within the same test finds
        // them present.
        if (!ForcePopupKinds::Has("SpQuestPopInfo")) RegisterForcePopupTypes();
        engine::Node* root = h.Engine().ActiveScene()->CreateRoot("Popups");
        auto* manager = root->AddComponent<ForcePopUpManager>();
        manager->DetectAll();
        bool queued = false;
        // The queue can hold announcements of other kinds, so only an entry of the special quest
        // type counts.
        for (const auto& info : manager->Queued(GdsEnumForcedPopupType::EventPreview))
            queued = queued || dynamic_cast<const SpQuestPopInfo*>(info.get()) != nullptr;
        // The manager is destroyed at once, so the next call in the same test begins a new pass
        // and is not answered from this queue.
        h.Engine().DestroyImmediate(root);
        return queued;
    }

    EventToken tipToken = 0;
    std::vector<std::string> tips;
};

}  // namespace

// Walks the whole choice by real taps: set banner, season list, confirmation, board, and then the
// set banner again. It checks the local record, the request on the wire and the server's answer
// separately, because the screens move on without waiting for the server.
TEST_F(SpSeasonScreensTest, ChoosingASeasonByTapsSendsTheCommandAndOpensItsBoardOnEasy) {
    engine::Node* holder = h.Engine().Instantiate(
        *engine::Template::Parse(
            Template(Node("SpBanner",
                          Json::array({Component("SpQuestSetView", {{"EnterButton", Ref("Enter#engine::Button")},
                                                                    {"ShowTimeText", Ref("Time#ShowTimeText")},
                                                                    {"EndTip", Ref("EndTip")}})}),
                          {ButtonNode("Enter", 0, -600), TimeNode("Time"), Node("EndTip")})),
            "SpBanner"),
        ui->Layer(UiLayerEnum::Base), "SpBanner");
    holder->GetComponent<SpQuestSetView>()->SetData("sp1");
    h.Step();
    // The tip is active in the template above, so finding it hidden shows that the view switched
    // it off for a set that is still running.
    EXPECT_FALSE(Shown(holder->Find("EndTip")));

    TapNode(holder->Find("Enter"));
    h.Step();
    ASSERT_TRUE(h.RunUntil([&] { return Open("SpListView"); }));
    auto* list = Under(UiLayerEnum::Popup, "SpListView")->GetComponent<SpListView>();
    engine::Node* banners = list->QuestLoopView.Get();
    // Nothing shows until the last of the three banners is in place, then all in the set's order.
    std::vector<size_t> placedWhileHidden;
    // The condition also takes a sample on each pass: as long as the container is fully
    // transparent, it records how many banners are already placed. The load index reaches 3 only
    // after the third banner.
    ASSERT_TRUE(h.RunUntil([&] {
        if (engine::CanvasGroup::AlphaAt(banners) == 0) placedWhileHidden.push_back(banners->ChildCount());
        return list->LoadIndex() == 3;
    }));
    h.Step();
    EXPECT_EQ(engine::CanvasGroup::AlphaAt(banners), 1.0f);
    ASSERT_FALSE(placedWhileHidden.empty());
    // The first sample has to be below three. Otherwise the banners would all have been there from
    // the start and the test would prove nothing about hiding a partly filled list.
    EXPECT_LT(placedWhileHidden.front(), 3u);
    std::vector<std::string> order;
    for (engine::Node* child : banners->Children())
        order.push_back(child->GetComponent<SpQuestChooseBannerView>()->SpSeasonId());
    EXPECT_EQ(order, (std::vector<std::string>{"sa", "sb", "sc"}));

    TapNode(banners->Children().front()->Find("Enter"));
    h.Step();
    ASSERT_TRUE(h.RunUntil([&] { return Open("SPOnlyChooseOneTimeView"); }));
    h.StepFrames(2);
    EXPECT_EQ(TextOf(Under(UiLayerEnum::Popup, "SPOnlyChooseOneTimeView", "Tip")), "Only one: Ember Road");

    // Counted just before the tap, so that the comparison with before + 1 further down shows that
    // one tap sends exactly one request.
    const size_t before = server.Requests().size();
    TapNode(Under(UiLayerEnum::Popup, "SPOnlyChooseOneTimeView", "Confirm"));
    h.Step();
    // The local success ends the confirmation and the list at that frame's end and opens the board.
    EXPECT_FALSE(Open("SPOnlyChooseOneTimeView"));
    // Only a single frame has run since the tap and the answer has not been waited for yet, so
    // both closings come from the local success alone.
    EXPECT_FALSE(Open("SpListView"));
    EXPECT_FALSE(MaskShown());
    ASSERT_TRUE(h.RunUntil([&] { return Open("SpQuestStageListBoardView") && Board(); }));
    UntilAnswered(before + 1);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(requests.back().name, "choose_sp_season");
    // The key list is compared in order: the time and player id come first, followed by the
    // command's own two parameters.
    EXPECT_EQ(Keys(requests.back().parameters),
              (std::vector<std::string>{"time", "player_id", "sp_quest_set_id", "season_id"}));
    EXPECT_EQ(requests.back().parameters["sp_quest_set_id"], "sp1");
    EXPECT_EQ(requests.back().parameters["season_id"], "sa");
    // This reads the player's local record, while the reply checked further down holds the count
    // that came back with the success. Both have to be 1 after one choice.
    EXPECT_EQ(user->SpQuestDataDic->find("sp1")->second.SelectIds->at("sa"), 1);
    h.StepFrames(3);
    EXPECT_EQ(Board()->Page(), Page::Easy);
    EXPECT_EQ(Board()->ModelView().SeasonStageId, "sa");
    EXPECT_EQ(Board()->ModelView().QuestStageId, "sp1");
    const fight_test::Success* reply = ResponseOf("choose_sp_season");
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->info.As<SpQuestData>()->SelectIds->at("sa"), 1);

    // Entering again goes straight to the board of the season chosen.
    ui->Manager().CloseUi("SpQuestStageListBoardView");
    h.StepFrames(2);
    // The player now has "sa" in the record of the set, so the same button skips the list that it
    // opened at the beginning of the test.
    TapNode(holder->Find("Enter"));
    h.Step();
    ASSERT_TRUE(h.RunUntil([&] { return Open("SpQuestStageListBoardView"); }));
    EXPECT_FALSE(Open("SpListView"));
}

// Runs the command directly, without the screens, to pin down how counts and keys grow, and then
// checks which of the chosen seasons the set banner opens.
TEST_F(SpSeasonScreensTest, TheCommandCountsEachChoiceAndTheBannerEntersTheLastKeyChosen) {
    // A set not held yet is made with the season once; the same season again counts 2, another season adds a key.
    for (const auto& [season, count] : std::vector<std::pair<std::string, int32_t>>{{"sb", 1}, {"sb", 2}, {"sc", 1}})
        Run(CommandCatalogue::Create("choose_sp_season", Now, std::shared_ptr<Data>(user), std::string("sp1"), season));
    const SpQuestData& set = user->SpQuestDataDic->find("sp1")->second;
    EXPECT_EQ(set.Id, "sp1");
    // The record made by the first choice also has its stage map, present and empty, so the
    // pointer can be used before any stage has been played.
    EXPECT_TRUE(set.Stages && set.Stages->empty());
    EXPECT_EQ(set.SelectIds->at("sb"), 2);
    EXPECT_EQ(set.SelectIds->at("sc"), 1);
    EXPECT_EQ(set.SelectIds->size(), 2u);

    engine::Node* holder = h.Engine().Instantiate(
        *engine::Template::Parse(
            Template(Node("SpBanner",
                          Json::array({Component("SpQuestSetView", {{"EnterButton", Ref("Enter#engine::Button")}})}),
                          Json::array({ButtonNode("Enter", 0, -600)}))),
            "SpBanner"),
        ui->Layer(UiLayerEnum::Base), "SpBanner");
    holder->GetComponent<SpQuestSetView>()->SetData("sp1");
    h.Step();
    TapNode(holder->Find("Enter"));
    h.Step();
    ASSERT_TRUE(h.RunUntil([&] { return Open("SpQuestStageListBoardView") && Board(); }));
    h.StepFrames(3);
    // "sb" was chosen twice and "sc" once, yet the board opens on "sc": the last key decides, not
    // the highest count.
    EXPECT_EQ(Board()->ModelView().SeasonStageId, "sc");
    EXPECT_EQ(Board()->Page(), Page::Easy);
}

// Shows the pop-up twice within the set's window and once after its end. The stored count and time
// are what links the pop-up's body to the forced pop-up check.
TEST_F(SpSeasonScreensTest, ThePopupCountsEachShowAndClosesAtTheSetsEnd) {
    At(Now);
    EXPECT_TRUE(AnnouncementQueued()) << "never shown";
    // The first show is closed with its close button, the second with the button that leads on, so
    // both ways out are covered. Each show has its own second, which makes the stored time tell
    // them apart.
    for (int32_t show = 1; show <= 2; ++show) {
        At(Now + show);
        OpenScreen("SpQuestPopupView", std::string("sp1"));
        ASSERT_TRUE(h.RunUntil([&] {
            auto* frame = Under(UiLayerEnum::Popup, "SpQuestPopupView")->GetComponent<SpQuestPopupView>();
            return frame->PopupItem() != nullptr;
        }));
        // The body fills the frame's content.
        SpQuestPopupItemView* item =
            Under(UiLayerEnum::Popup, "SpQuestPopupView")->GetComponent<SpQuestPopupView>()->PopupItem();
        engine::Node* body = item->GetNode();
        EXPECT_EQ(body->Parent(), Under(UiLayerEnum::Popup, "SpQuestPopupView", "Content"));
        EXPECT_EQ(body->Parent()->ChildCount(), 1u) << "one body per show, also when the frame is shown again";
        // 800 is the width of the frame's "Content" node; the body has taken it over from its
        // parent.
        EXPECT_EQ(body->Rect().GetRect().width, 800);
        EXPECT_EQ(item->SpQuest(), "sp1");
        EXPECT_EQ(ForcePopupMarks::GetInt("SpQuestPopupTimessp1"), show);
        EXPECT_EQ(ForcePopupMarks::GetTime("SpQuestPopupTimesp1"), Now + show);
        TapNode(body->Find(show == 1 ? "Close" : "GoNow"));
        h.StepFrames(2);
        EXPECT_FALSE(Open("SpQuestPopupView"));
        // The first show must close without opening the list screen; only the second, which ends
        // by "GoNow", opens it.
        EXPECT_EQ(Open("PveListView"), show == 2);
    }
    // A closed frame no longer hears the close notice; the count reached the set's limit of 2 shows, which
    // the forced pop-up check reads from what the body stored.
    EXPECT_EQ(SpQuestPopupItemView::CloseSpQuestPopupEvent.Count(), 0u);
    EXPECT_EQ(ForcePopupMarks::GetInt("SpQuestPopupTimessp1"), 2);
    At(Now + 10);
    EXPECT_FALSE(AnnouncementQueued()) << "its times used";
    // Lowering the stored count to 1 makes the announcement due again, which shows that the count
    // alone had blocked it. It is then set back to 2, so that the show after the end is expected
    // to store 3.
    ForcePopupMarks::SetInt("SpQuestPopupTimessp1", 1);
    EXPECT_TRUE(AnnouncementQueued()) << "one show left";
    ForcePopupMarks::SetInt("SpQuestPopupTimessp1", 2);

    At(kEnd + 5);
    // Calls the manager directly, not through OpenScreen, whose wait for the view on the stack
    // could miss a pop-up that closes itself. The raised count is awaited as the sign that the
    // body did load.
    ui->Manager().ShowUi("SpQuestPopupView", std::string("sp1"));
    ASSERT_TRUE(h.RunUntil([] { return ForcePopupMarks::GetInt("SpQuestPopupTimessp1") == 3; }));
    h.StepFrames(2);
    EXPECT_FALSE(Open("SpQuestPopupView"));
    EXPECT_EQ(ForcePopupMarks::GetInt("SpQuestPopupTimessp1"), 3);
}

// Follows one opened board from 30 s before the set's end to the end itself. Easy opens provinces
// at 0, 10 and 20 s, and each opening brings two refreshes: one at the second itself, still with
// the old index, and one a second later with the new index.
TEST_F(SpSeasonScreensTest, TheBoardOpensProvincesOneByOneThenCountsToTheSetsEnd) {
    // pe1 is cleared, so pe2's first stage opens with pe2 itself.
    Hold(R"("sa": 1)", Defeated("pe1_s1") + "," + Defeated("pe1_s2"));
    At(Now);
    std::vector<int32_t> refreshes;
    // Each refresh passes the index of the last province the board counts as open. The
    // subscription is held in a local, so it lasts for the test.
    auto token = SpQuestStageListBoardView::RefreshSpQuestItemStatus.Subscribe(
        [&](int32_t index) { refreshes.push_back(index); });
    OpenScreen("SpQuestStageListBoardView", SpQuestStageListBoardParam{"sp1", "sa", Page::Easy});
    ASSERT_TRUE(h.RunUntil([&] { return RowSizes().size() == 1 && RowSizes()[0] == 2; }));
    SpQuestStageListBoardView* board = Board();
    EXPECT_EQ(board->ModelView().StageCount, 3);
    EXPECT_EQ(List()->ItemTotalCount(), 3);
    EXPECT_EQ(TipMarks("Unlock"), (std::vector<bool>{true, false, false}));
    // "pe2" opens at offset 110 and 100 s have gone, which leaves 10.
    EXPECT_EQ(TextOf(Under(UiLayerEnum::Normal, "SpQuestStageListBoardView", "Time")), "10s");

    // At the second of the opening the index has not moved: one refresh now, the next a second later.
    Pass(10);
    EXPECT_EQ(refreshes, (std::vector<int32_t>{0}));
    Pass(1);
    EXPECT_EQ(refreshes, (std::vector<int32_t>{0, 1}));
    // The new row appears first and its stage items follow, so the wait asks for both before any
    // stage state is read.
    ASSERT_TRUE(h.RunUntil([&] { return RowSizes().size() == 2 && RowSizes()[1] == 2; }));
    EXPECT_EQ(TipMarks("Unlock"), (std::vector<bool>{true, true, false}));
    // The first stage of "pe2" is in progress because both stages of "pe1" are recorded as
    // defeated. The second stays locked, since the first has not been defeated.
    EXPECT_EQ(StageState(1, 0), PvePlotOpenEnum::InProgress);
    EXPECT_EQ(StageState(1, 1), PvePlotOpenEnum::Locked);
    EXPECT_FALSE(Shown(Under(UiLayerEnum::Normal, "SpQuestStageListBoardView", "EndTip")));

    // The clock goes from 11 to 21 s. At 20 the refresh still carries 1, at 21 it carries 2, which
    // adds the last two entries.
    Pass(10);
    EXPECT_EQ(refreshes, (std::vector<int32_t>{0, 1, 1, 2}));
    EXPECT_EQ(TipMarks("Unlock"), (std::vector<bool>{true, true, true}));
    // After the last opening the countdown runs to the set's end, where the end tip shows.
    Pass(8);
    EXPECT_FALSE(Shown(Under(UiLayerEnum::Normal, "SpQuestStageListBoardView", "EndTip")));
    // 11 + 10 + 8 is 29 s, the last second of the set; this one more makes 30, which is kEnd. The
    // end tip therefore belongs to the end second itself.
    Pass(1);
    EXPECT_TRUE(Shown(Under(UiLayerEnum::Normal, "SpQuestStageListBoardView", "EndTip")));
    // Reaching the set's end sends no refresh of its own.
    EXPECT_EQ(refreshes.size(), 4u);
}

TEST_F(SpSeasonScreensTest, EachPageFollowsItsOwnScheduleAndAMissingScheduleIsAnEmptyPage) {
    Hold(R"("sa": 1, "sb": 1)");
    // At 15 s "pe2" has been open for 5 s and "pe3" is still 5 s away, so Easy shows two of its
    // three provinces.
    At(Now + 15);
    OpenScreen("SpQuestStageListBoardView", SpQuestStageListBoardParam{"sp1", "sa", Page::Easy});
    ASSERT_TRUE(h.RunUntil([&] { return RowSizes().size() == 2; }));
    EXPECT_EQ(Board()->ModelView().StageCount, 3);

    TapNode(Under(UiLayerEnum::Normal, "SpQuestStageListBoardView", "Pages/Normal"));
    h.StepFrames(3);
    SpQuestStageListBoardView* board = Board();
    EXPECT_EQ(board->Page(), Page::Normal);
    // The page's number is the index into the season's schedules, so Normal reads the second one,
    // with "pn1" and "pn2".
    EXPECT_EQ(board->ModelView().Difficulty, 1);
    EXPECT_EQ(board->ModelView().StageCount, 2);
    EXPECT_EQ(List()->ItemTotalCount(), 2);
    EXPECT_EQ(TipMarks("Unlock"), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(board->PageSignButtons[1]->Selected());
    EXPECT_FALSE(board->PageSignButtons[0]->Selected());
    // Normal's last province is open: the countdown runs to the set's end.
    EXPECT_EQ(TextOf(Under(UiLayerEnum::Normal, "SpQuestStageListBoardView", "Time")), "15s");

    // A season of one schedule has no Normal provinces: no rows, no open marks.
    OpenScreen("SpQuestStageListBoardView", SpQuestStageListBoardParam{"sp1", "sb", Page::Normal});
    board = Board();
    EXPECT_EQ(board->ModelView().StageCount, 0);
    EXPECT_EQ(List()->ItemTotalCount(), 0);
    EXPECT_TRUE(RowSizes().empty());
    EXPECT_EQ(TipMarks("Unlock"), (std::vector<bool>{false, false, false}));
}

// Pulls the list towards "pe2", 10 s before it opens, with touches injected into the engine's
// input. Both the notice and the way back to the first row are checked.
TEST_F(SpSeasonScreensTest, ADragIntoAClosedProvinceSnapsBackWithANotice) {
    Hold(R"("sa": 1)");
    At(Now);
    OpenScreen("SpQuestStageListBoardView", SpQuestStageListBoardParam{"sp1", "sa", Page::Easy});
    ASSERT_TRUE(h.RunUntil([&] { return RowSizes().size() == 1; }));
    EXPECT_EQ(TipMarks("Select"), (std::vector<bool>{true, false, false}));
    engine::Node* content = List()->GetComponent<engine::ScrollRect>()->content.Get();
    // A slow pull of the list towards the second row, which is not open, one small move a frame.
    engine::Node* listNode = List()->GetNode();
    const engine::Vector2 centre = engine::RectTransformUtility::ScreenCentre(*listNode);
    // Works out which way screen y grows for a point above the centre. Row 0 lies at the top of
    // the view, so its centre gives the sign for an upward pull whatever the direction of the
    // screen's axis.
    const float up = engine::RectTransformUtility::ScreenCentre(*List()->ShownItemByIndex(0)).y > centre.y ? 1 : -1;
    auto& input = h.Engine().GetInput();
    input.InjectTouchDown(centre, 0);
    h.Step();
    // 200 moves of 0.7 add up to 140, which is where the touch is released below. Such small steps
    // keep the pull slow, so it is not a fling.
    for (int i = 1; i <= 200; ++i) {
        input.InjectTouchMove({centre.x, centre.y + up * 0.7f * static_cast<float>(i)}, 0);
        h.Step();
    }
    input.InjectTouchUp({centre.x, centre.y + up * 140}, 0);
    // Leaves the list 60 frames to move back before its position is read.
    h.StepFrames(60);
    ASSERT_FALSE(tips.empty());
    // The notice can come more than once during the pull; how often is left open, but no other
    // text may appear.
    for (const std::string& tip : tips) EXPECT_EQ(tip, "Not open yet");
    EXPECT_EQ(content->Rect().anchoredPosition.y, 0);
    EXPECT_EQ(RowSizes().size(), 1u);
    EXPECT_EQ(TipMarks("Select"), (std::vector<bool>{true, false, false}));
}

// Asks the end-story rule for one stage at a time. The answer is true only for the last stage of a
// province on the given schedule of the last chosen season, if that province has an end story and
// the stage's flag has not been stored.
TEST_F(SpSeasonScreensTest, TheEndStoryPlaysOnceOnTheLastStageOfItsProvince) {
    struct Case {
        const char* name;
        std::string selectIds;
        const char* stage;
        int32_t mode;
        bool played;  // the flag of the stage was stored
        bool answer;
        const char* drama;
    };
    // The mode picks the schedule, 0 for Easy and 1 for Normal. In "another stage" the story's
    // name is filled in although the answer is false, so the name means something only together
    // with a true answer. In "the last season chosen" the season asked is "sb", which has no
    // "pe1", although "sa" was chosen too.
    const std::vector<Case> cases = {
        {"the last stage", R"("sa": 1)", "pe1_s2", 0, false, true, "end_pe1"},
        {"played before", R"("sa": 1)", "pe1_s2", 0, true, false, ""},
        {"another stage", R"("sa": 1)", "pe1_s1", 0, false, false, "end_pe1"},
        {"no end story", R"("sa": 1)", "pe2_s2", 0, false, false, ""},
        {"the Normal schedule", R"("sa": 1)", "pn2_s2", 1, false, true, "end_pn2"},
        {"not on that schedule", R"("sa": 1)", "pn2_s2", 0, false, false, ""},
        {"the last season chosen", R"("sa": 1, "sb": 1)", "pe1_s2", 0, false, false, ""},
        {"a schedule the season lacks", R"("sb": 1)", "pb1_s2", 1, false, false, ""},
        {"nothing chosen", "", "pe1_s2", 0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.selectIds);
        // The key is prefix, set and stage without separators, such as
        // "sp_quest_end_drama_eventsp1pe1_s2" for the first case.
        const std::string flag = std::string("sp_quest_end_drama_event") + "sp1" + c.stage;
        if (c.played) PlayerPrefsUtil::SetString(flag, "1");
        // Starts with a leftover text, so the cases that expect an empty name show that the rule
        // clears the argument and does not merely leave it alone.
        std::string drama = "stale";
        EXPECT_EQ(BattleFeatureHooks::CanShowSpQuestDrama("sp1", c.stage, c.mode, drama), c.answer);
        EXPECT_EQ(drama, c.drama);
        // Several cases ask about "pe1_s2" and so share one flag. Without the deletion, the flag
        // stored by "played before" would turn later cases false for the wrong reason.
        PlayerPrefsUtil::DeleteKey(flag);
    }
    // A player without the set at all.
    Player("", Now);
    std::string drama = "stale";
    // Here the player data has no "sp_quests" member, where Hold with empty arguments gives an
    // empty object. The rule is called directly and not through the battle hook.
    EXPECT_FALSE(SpQuestStageListBoardModelView::CanShowDrama("sp1", "pe1_s2", 0, drama));
    EXPECT_EQ(drama, "");
}

// The sample's screen templates in place of the test's: the choice by taps, the board it opens, its close
// button and the pop-up frame.
TEST_F(SpSeasonScreensTest, TheSampleScreensCarryTheChoiceTheBoardAndThePopup) {
    // Puts the sample files at the addresses already in use, which replaces only these four
    // screens. The banners, the pop-up's body and the stage items remain the ones built by the
    // fixture.
    for (const char* address : {"SPHeroes/Templates/SPListView", "SPHeroes/Templates/SPOnlyChooseOneTime",
                                "SPHeroes/Templates/SPQuestStageListBoard", "SPHeroes/Templates/SpQuestPopupView"})
        h.Content().Put(address,
                        testsupport::ReadTestFile("content/sample/catalogue/" + std::string(address) + ".json"));
    At(Now);
    OpenScreen("SpListView", std::string("sp1"));
    auto* list = Under(UiLayerEnum::Popup, "SpListView")->GetComponent<SpListView>();
    ASSERT_TRUE(h.RunUntil([&] { return list->LoadIndex() == 3; }));
    h.Step();
    engine::Node* banners = list->QuestLoopView.Get();
    ASSERT_EQ(banners->ChildCount(), 3u);
    EXPECT_EQ(engine::CanvasGroup::AlphaAt(banners), 1.0f);

    TapNode(banners->Children().front()->Find("Enter"));
    h.Step();
    ASSERT_TRUE(h.RunUntil([&] { return Open("SPOnlyChooseOneTimeView"); }));
    h.StepFrames(2);
    // The sample confirmation keeps its text and button under "Panel", one level deeper than the
    // test's own template.
    EXPECT_EQ(TextOf(Under(UiLayerEnum::Popup, "SPOnlyChooseOneTimeView", "Panel/Tip")), "Only one: Ember Road");
    const size_t before = server.Requests().size();
    TapNode(Under(UiLayerEnum::Popup, "SPOnlyChooseOneTimeView", "Panel/Confirm"));
    h.Step();
    EXPECT_FALSE(Open("SPOnlyChooseOneTimeView"));
    EXPECT_FALSE(Open("SpListView"));
    ASSERT_TRUE(h.RunUntil([&] { return Board() && RowSizes().size() == 1 && RowSizes()[0] == 2; }));
    UntilAnswered(before + 1);
    EXPECT_EQ(server.Requests().back().name, "choose_sp_season");
    EXPECT_EQ(Board()->Page(), Page::Easy);
    EXPECT_EQ(List()->ItemTotalCount(), 3);
    std::vector<bool> marks;
    // Five tip places are looked at although Easy has three provinces; only the first may be
    // marked as open, as "pe2" and "pe3" are still to come.
    for (int i = 0; i < 5; ++i)
        marks.push_back(
            Shown(Under(UiLayerEnum::Normal, "SpQuestStageListBoardView", "Tips/T" + std::to_string(i) + "/Unlock")));
    EXPECT_EQ(marks, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(TextOf(Under(UiLayerEnum::Normal, "SpQuestStageListBoardView", "Time")), "10s");
    // The board built by the fixture has no close button, so closing by a tap is covered only with
    // the sample screen.
    TapNode(Under(UiLayerEnum::Normal, "SpQuestStageListBoardView", "Close"));
    h.StepFrames(2);
    EXPECT_FALSE(Open("SpQuestStageListBoardView"));

    OpenScreen("SpQuestPopupView", std::string("sp1"));
    ASSERT_TRUE(h.RunUntil(
        [&] { return Under(UiLayerEnum::Popup, "SpQuestPopupView")->GetComponent<SpQuestPopupView>()->PopupItem(); }));
    engine::Node* body =
        Under(UiLayerEnum::Popup, "SpQuestPopupView")->GetComponent<SpQuestPopupView>()->PopupItem()->GetNode();
    EXPECT_EQ(body->Parent(), Under(UiLayerEnum::Popup, "SpQuestPopupView", "Content"));
    EXPECT_EQ(ForcePopupMarks::GetInt("SpQuestPopupTimessp1"), 1);
    TapNode(body->Find("Close"));
    h.StepFrames(2);
    EXPECT_FALSE(Open("SpQuestPopupView"));
}

// The development server's answer: each choice of a season of the running set raises its count in the stored
// player's record of the set; a season outside the set, or a choice outside the set's window, is refused and
// changes nothing stored.
TEST_F(SpSeasonScreensTest, TheDevelopmentServerKeepsEachChoiceWithTheStoredPlayer) {
    // The store is shared by all the answers served below, so the counts of earlier choices are
    // still there when a later one is handled.
    auto store = std::make_shared<testsupport::PlayerStore>();
    store->Save("p1", nlohmann::ordered_json{{"id", "p1"}});
    // Serves the answers anew with the wanted server time and drops earlier failures, so a failure
    // found afterwards belongs to this choice. The command itself is always made with Now; in the
    // case of kEnd only the server's clock lies outside the window.
    const auto choose = [&](int64_t serverTime, const std::string& season) {
        testsupport::SpQuestAnswers::Serve(server, store, serverTime);
        failures.clear();
        Run(CommandCatalogue::Create("choose_sp_season", Now, std::shared_ptr<Data>(user), std::string("sp1"), season));
    };
    // Two choices of "sa" and one of "sb" must give the counts 2 and 1 in the stored record.
    for (const char* season : {"sa", "sa", "sb"}) choose(Now, season);
    EXPECT_TRUE(failures.empty());
    const auto kept = store->Load("p1");
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)["sp_quests"].dump(), R"({"sp1":{"id":"sp1","select_ids":{"sa":2,"sb":1},"stages":{}}})");
    // "sx" is not among the set's seasons. The second case asks for a valid season exactly at
    // kEnd, which fixes that the window does not include its end.
    for (const auto& [time, season] : std::vector<std::pair<int64_t, std::string>>{{Now, "sx"}, {kEnd, "sa"}}) {
        SCOPED_TRACE(season + " at " + std::to_string(time));
        choose(time, season);
        const fight_test::Failure* refused = FailureOf("choose_sp_season");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->code, testsupport::SpQuestAnswers::UnknownChoiceStatus);
        // The whole stored player is compared with the copy taken before, so a refusal that
        // changed anything else in it would show as well.
        EXPECT_EQ(store->Load("p1"), kept);
    }
}

// Checks the snap rule by itself, without an engine, from row 4. Below a speed of 50 the row
// stays, as with 49.9; from 50 on it moves by one row if speed and corner have the same sign, so
// 50 with 120 gives 5 and -50 with -120 gives 3. With opposite signs it stays at 4. With a corner
// of 0 the direction turns round: 300 gives 3 and -300 gives 5.
TEST(SpQuestBoardSnapTest, AReleasedDragSnapsByItsSpeedCornerAndDirection) {
    struct Case {
        float velocity;
        float corner;
        int target;
    };
    const std::vector<Case> cases = {
        {0, 120, 4},    {49.9f, 120, 4}, {-49.9f, -120, 4}, {50, 120, 5}, {300, 120, 5}, {-300, -120, 3},
        {-50, -120, 3}, {300, -120, 4},  {-300, 120, 4},    {300, 0, 3},  {-300, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.velocity) + " at " + std::to_string(c.corner));
        EXPECT_EQ(SpQuestStageListBoardView::SnapTarget(4, c.velocity, c.corner), c.target);
    }
}

// Fills the static events and the remembered selection, runs the resets, and then raises both
// events to see that no listener is left.
TEST_F(SpSeasonScreensTest, TheReloadClearsTheBoardAndPopupNoticesAndTheSelection) {
    int heard = 0;
    SpQuestStageListBoardView::RefreshSpQuestItemStatus.Add([&](int32_t) { ++heard; });
    SpQuestPopupItemView::CloseSpQuestPopupEvent.Add([&] { ++heard; });
    SpQuestStageItemModelView::SelectedQuestSetId = "sp1";
    SpQuestStageItemModelView::SelectedSeasonId = "sa";
    SpQuestStageItemModelView::SelectedStageListBoardViewPageType = Page::Normal;
    // The two resets are looked up by the names under which the feature registered them, so
    // renaming one there makes this test fail.
    for (const char* name : {"SpQuestStageListBoardView", "SpQuestPopupItemView"}) {
        ASSERT_TRUE(StaticResetRegistry::Find(name)) << name;
        StaticResetRegistry::Find(name)();
    }
    // The selection is reset by a direct call, since it belongs to the stage item's model and is
    // not covered by the two resets above.
    SpQuestStageItemModelView::ResetStaticFields();
    SpQuestStageListBoardView::RefreshSpQuestItemStatus.Invoke(0);
    SpQuestPopupItemView::CloseSpQuestPopupEvent.Invoke();
    EXPECT_EQ(heard, 0);
    // After the reset the remembered board has neither set nor season, and the page is back from
    // Normal to Easy.
    EXPECT_EQ(SpQuestStageItemModelView::BoardParam(),
              (SpQuestStageListBoardParam{std::nullopt, std::nullopt, Page::Easy}));
}

}  // namespace sp_season_screens_test
