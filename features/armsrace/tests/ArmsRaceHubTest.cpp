// The arms race in the event hub and on the HUD's event strip, through the hub's page rows and the strip's
// entry rows that the folder registers, with the sample page and entry templates, against the loopback game
// server's arms race answers.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/armsrace/ArmsRaceMainView.h"
#include "features/armsrace/ArmsRaceRegistration.h"
#include "features/armsrace/EventArmRaceHudEnter.h"
#include "features/events/hub/EventEntryHudView.h"
#include "features/events/hub/EventView.h"
#include "features/events/hub/tests/EventHubFixture.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "foundation/I18N.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/RedPointButton.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/ArmsRaceAnswers.h"
#include "testsupport/FloatTips.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/TestData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/EventViewIps.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"

namespace eventhub_test {
namespace {

// Shows the arms race page inside the event hub and its entry on the event strip, over a loopback
// connection that answers the page's requests. The fixture puts the design row, the sample
// templates and the server's answers in place before it connects. A test then gives the player a
// record with Hold, opens a view, steps frames until the replies are drawn and reads the nodes.
// Routes, user data and connection settings are process-wide, so the fixture clears them at both
// ends. The last test drives the level panel from a scheduled task, with no arms race record
// involved.
constexpr const char* kPage = "ArmsRace/Prefabs/ArmsRacePage";
constexpr const char* kEntry = "ArmsRace/Prefabs/ArmsRaceEntry";

class ArmsRaceHubTest : public EventHubFixture {
protected:
    // The base fixture comes first because the harness, the design data and the UI belong to it.
    // The connection comes last, when design rows, templates and answers are already there for
    // whatever the replies touch.
    void SetUp() override {
        EventHubFixture::SetUp();
        testsupport::LoopbackNetwork::ResetStatics();
        UserData::ResetStaticFields();
        // The registry is one instance for the whole process, so an earlier test may have
        // registered the card type already.
        if (!engine::ComponentRegistry::Instance().Find("LeaderBoardItemCardView"))
            LeaderBoardItemCardView::RegisterType();
        RegisterArmsRace();
        RespondRoutes::Clear();
        RegisterEventRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        for (const char* address : {kPage, kEntry})
            h.Content().Put(address,
                            testsupport::ReadTestFile(std::string("content/sample/catalogue/") + address + ".json"));
        // The sample row gets the addresses of the two templates put into the content above, so
        // the hub's tab and the strip's entry both have something to instantiate.
        Json race = ArmsRaceRow("ar1");
        race["event_style_prefab"] = kPage;
        race["event_entry"] = kEntry;
        // Two levels without rewards. A score of 300 reaches both, which is what the strip test
        // holds.
        race["point_yield"] = Json::array({{{"star_count", 100}, {"star_reward", Json::array()}},
                                           {{"star_count", 300}, {"star_reward", Json::array()}}});
        data.Add("ArmsRace", race);
        PutHubTemplate();
        testsupport::ArmsRaceAnswers::Serve(server);
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        // A fatal failure here skips the test body, but gtest still calls TearDown, which must
        // therefore cope with a network that never connected.
        ASSERT_TRUE(network->Connect(server));
    }
    // Goes the other way round from SetUp: the panel is destroyed and a frame runs while the
    // statics are still filled, then they are cleared, and the base fixture goes last.
    void TearDown() override {
        if (panelNode) h.Engine().Destroy(panelNode);
        h.StepFrames(1);
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        testsupport::LoopbackNetwork::ResetStatics();
        UserData::ResetStaticFields();
        ConnectionSettings::ResetStaticFields();
        CommandCatalogue::Clear();
        EventHubFixture::TearDown();
    }
    // Gives each request as "name base_id" in the order of arrival. The empty default covers a
    // request that has no base_id; its entry then ends in a space.
    std::vector<std::string> Requests() const {
        std::vector<std::string> names;
        for (const auto& request : server.Requests())
            names.push_back(request.name + " " + request.parameters.value("base_id", std::string()));
        return names;
    }

    // Declared before the network, so it is destroyed after it and the connection never outlives
    // its server.
    testsupport::GameServer server{testsupport::GameServer::WakingHarness(h)};
    // Optional because it can be built only in SetUp, after the statics are reset and the settings
    // are in place.
    std::optional<testsupport::LoopbackNetwork> network;
    // Set by the tests that instantiate a panel of their own; it stays null in the hub test, hence
    // the check in TearDown.
    engine::Node* panelNode = nullptr;
};

}  // namespace

TEST_F(ArmsRaceHubTest, TheHubsArmsRaceTabBindsThePageToItsRace) {
    // The player starts without a record for the race, so all that the page shows of it has to
    // come from the refresh reply.
    Hold();
    ASSERT_NE(OpenHub(std::make_shared<EventViewIps>(EventType::ArmsRace, "ar1")), nullptr);
    // Binding the page sends two requests, and both must be answered before the drawn state means
    // anything.
    ASSERT_TRUE(network->UntilAnswered(server, 2));
    h.StepFrames(3);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"get_arms_race_ranking_info ar1", "refresh_arms_race ar1"}));
    engine::Node* hub = UiLayer::GetUiNode(EventView::Name);
    // A missing hub gives a null page, so the assert below reports it instead of a crash.
    ArmsRaceMainView* page = hub ? hub->GetComponentInChildren<ArmsRaceMainView>() : nullptr;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ArmsRaceId(), "ar1");
    EXPECT_TRUE(page->ModelView().DataReady()) << "the reply made the player's record";
    const engine::Text* score = page->CurrentScore.Get();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text, "150");
}

TEST_F(ArmsRaceHubTest, TheStripsEntryCountsClaimableLevelsAndGoesWhenTheWindowEnds) {
    // Both levels are in state 1, reached but not yet claimed, so the red point has to show 2.
    Hold(Json{{"arms_races", {{"ar1", {{"id", "ar1"}, {"multi_rewards", {{"0", 1}, {"1", 1}}}, {"score", 300}}}}}});
    Json root = Node("Events",
                     Json::array({Type("EventEntryHudView",
                                       {{"OpenCarousel", true}, {"CheckInterval", 1}, {"Content", Ref("Content")}})}),
                     Json::array({Node("Content")}));
    const auto parsed = engine::Template::Parse(TemplateOf(std::move(root)), "Events");
    panelNode = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "Events");
    auto* panel = panelNode->GetComponent<EventEntryHudView>();
    // The panel gets frames to start before it is asked to refresh, and more frames afterwards to
    // load and place its entries.
    h.StepFrames(2);
    panel->RefreshView();
    h.StepFrames(3);
    // The strip keeps its entries under a key made of the event type and the id.
    const std::string key = EventView::GetId(EventType::ArmsRace, "ar1");
    // The cast gives null both when the strip has no such entry and when the entry is of another
    // class.
    auto* entry = dynamic_cast<EventArmRaceHudEnter*>(panel->Entry(key));
    ASSERT_NE(entry, nullptr);
    const RedPointButton* red = entry->redPoint.Get();
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Number, 2);

    // Moves the clock beyond the row's view window. Nothing calls RefreshView again, so the entry
    // has to leave the strip by its own doing.
    Pass(200);
    h.StepFrames(2);
    EXPECT_EQ(panel->Entry(key), nullptr) << "the entry removed itself at the end of the view window";
}

TEST_F(ArmsRaceHubTest, TheScheduledEventsPanelFillsItsBarOverTheFinalLevelsAndTipsItsEvent) {
    Json task = ScheduledRow("st1", 1);
    // The panel reads its thresholds from these final rewards: two levels, at 100 and 200 points.
    task["multiple_final_rewards"] = Json::parse(R"([{"required_points": 100}, {"required_points": 200}])");
    task["float_info"] = "st1_info";
    data.Add("ScheduledTask", task);
    testsupport::PutFloatTipTemplates(h);
    // The helper's common sprites must be in the content before the helper is created and starts
    // to load them.
    for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
    h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    h.StepFrames(1);
    // No loading screen runs in this test, so its completion event is raised by hand.
    LoadingItemBase::AllCompleteEvent.Invoke();
    h.StepFrames(2);
    // The tip's title is the text of "name_st1", and its description is the text whose key the row
    // gives in float_info.
    I18N::AddPlainSource("name_st1=Spring tasks\nst1_info=Points from the spring tasks\n", I18N::Dictionary());

    // CanNotCollect makes an item that only displays its level; no claim button is bound.
    Json item = Node("Item",
                     Json::array({Type("ArmsRaceProcessItem",
                                       {{"NeedNumberText", Ref("Item/Need#engine::Text")}, {"CanNotCollect", true}})}),
                     Json::array({Node("Need", Json::array({Type("engine::Text")}))}));
    // The item is only the pattern for the level items and must not appear as a level itself.
    item["active"] = false;
    Json root =
        Node("Panel",
             Json::array({Type("ArmRaceMultipleTopPanel", {{"CurrentNumberText", Ref("Number#engine::Text")},
                                                           {"ProgressSlider", Ref("Bar#engine::Slider")},
                                                           {"Content", Ref("Content")},
                                                           {"FloatTarget", Ref("Tip#FloatTarget")},
                                                           {"ArmsRaceProcessItem", Ref("Item#ArmsRaceProcessItem")}})}),
             Json::array(
                 {Node("Number", Json::array({Type("engine::Text")})),
                  Node("Bar", Json::array({Type("engine::Slider")})), Node("Content"), item,
                  Node("Tip", Json::array({Type("engine::Image"), Type("FloatTarget")}), Json::array(), {300, 300})}));
    root["rect"] = {{"sizeDelta", {1080, 1920}}};
    // Both passes use one panel. The second shows that a new SetData updates the number and the
    // bar and does not add a second set of items.
    for (int32_t points : {150, 250}) {
        SCOPED_TRACE(points);
        Hold(Json{{"schedule_tasks", {{"st1", {{"id", "st1"}, {"start_time", kNow}, {"task_point", points}}}}}});
        if (!panelNode) {
            const auto parsed = engine::Template::Parse(TemplateOf(root), "Panel");
            panelNode = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "Panel");
            h.StepFrames(1);
        }
        auto* panel = panelNode->GetComponent<ArmRaceMultipleTopPanel>();
        panel->SetData("st1");
        h.StepFrames(1);
        EXPECT_EQ(panelNode->Find("Number")->GetComponent<engine::Text>()->text, std::to_string(points));
        // 150: half of the second level; 250: past every threshold, a full bar.
        EXPECT_FLOAT_EQ(panelNode->Find("Bar")->GetComponent<engine::Slider>()->Value(), points == 150 ? 0.75f : 1.0f);
        // Inactive items are left out, since they are not on display.
        std::vector<std::string> levels;
        for (const auto& ref : panel->Items())
            if (ref.Get() && ref.Get()->GetNode()->ActiveSelf())
                levels.push_back(ref.Get()->ArmsRaceId() + "/" + std::to_string(ref.Get()->Index()));
        EXPECT_EQ(levels, (std::vector<std::string>{"st1/0", "st1/1"}));
    }

    h.TapAt(engine::RectTransformUtility::ScreenCentre(*panelNode->Find("Tip")));
    h.StepFrames(3);
    engine::Node* tip = UiLayer::GetUiNode("NormalFloatView");
    ASSERT_TRUE(tip && tip->ActiveInHierarchy());
    auto* view = tip->GetComponent<FloatView>();
    EXPECT_EQ(view->Name->text, "Spring tasks");
    EXPECT_EQ(view->Desc->text, "Points from the spring tasks");

    // A scheduled event the player does not hold changes nothing.
    Hold();
    panelNode->GetComponent<ArmRaceMultipleTopPanel>()->SetData("st1");
    // 250 is the text left by the last pass of the loop.
    EXPECT_EQ(panelNode->Find("Number")->GetComponent<engine::Text>()->text, "250");
}

}  // namespace eventhub_test
