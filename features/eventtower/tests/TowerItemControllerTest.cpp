// The PVE hub's tower slot on the engine harness against the loopback game server: which panel shows for the
// stored choice, the open event towers and the trial tower's idle yield, the creation request for an open
// tower the player lacks, the slide of the switches and the return to the trial panel when the last open
// tower is finished.

#include <memory>
#include <string>

#include "features/eventtower/EventTowerFinishCommand.h"
#include "features/eventtower/TowerItemController.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "features/tutorial/TutorialManager.h"
#include "net/PlayerPrefsUtil.h"
#include "platform/engine/Template.h"
#include "testsupport/StageRows.h"

namespace tower_item_controller_test {

using namespace event_tower_test;

// Start of the fight window as well; the view window has already been open for 1000 seconds at
// this moment.
constexpr int64_t kStart = 1'800'000'000;  // the fixture's Now
// The tests set the clock to exactly this value when they want the tower closed, so they rely on
// the end itself no longer counting as open.
constexpr int64_t kViewEnd = kStart + 2000;
// Width of the slot, the view and both panels, and also the distance of a slide: a panel that has
// left the view rests at +800 or -800.
constexpr float kWidth = 800;

// Builds the slot as JSON. The paths in the Ref strings have to match the node names below, and
// the tests look up the same names. The switches are siblings of View, not children, so they stay
// in place while the panels move. Each switch is named after the panel it leaves: a tap on the
// button under TrialSwitch brings in the event panel.
std::string SlotTemplate() {
    Json fields = {{"ViewSize", Ref("View")},
                   {"TrialTowerButton", Ref("TrialSwitch/Button#engine::Button")},
                   {"EventTowerButton", Ref("EventSwitch/Button#engine::Button")},
                   {"TrialTowerTransform", Ref("View/Trial")},
                   {"EventTowerTransform", Ref("View/Event")}};
    return Template(Sized(
        Node("TowerSlot", Json::array({Component("TowerItemController", fields)}),
             {Sized(Node("View", Json::array(), {Sized(Node("Trial"), kWidth, 300), Sized(Node("Event"), kWidth, 300)}),
                    kWidth, 300),
              Node("TrialSwitch", Json::array(), Json::array({ButtonNode("Button", 350, -200)})),
              Node("EventSwitch", Json::array(), Json::array({ButtonNode("Button", -350, -200)}))}),
        kWidth, 600));
}

// Sets up one tower and one slot per test. A test calls OpenTower, then Store and any change to
// the clock or tutorial flag, and Slot last, because the controller makes its first choice from
// that state when the slot is created.
class TowerItemControllerTest : public EventTowerScreenFixture {
protected:
    // The flag is static and would otherwise stay set for the tests that run after the tutorial
    // case.
    void TearDown() override {
        TutorialManager::IsGuiding = false;
        EventTowerScreenFixture::TearDown();
    }
    // The tower "t1" open from kStart - 1000 to kViewEnd; the player holds its record when `held`, and a trial
    // tower on floor 2 whose idle yield has waited `waited` seconds (of 3600).
    void OpenTower(bool held, int64_t waited = 0) {
        // At kStart both windows are open: the view runs from -1000 to +2000 seconds around it and
        // the fight from 0 to +1000.
        data.Add("EventTower", Json{{"id", "t1"},
                                    {"name", "t1"},
                                    {"init_battle", "cb1"},
                                    {"player_requirements", Json::array()},
                                    {"schedule",
                                     {{{"view_time_start", kStart - 1000},
                                       {"view_time_end", kViewEnd},
                                       {"fight_time_start", kStart},
                                       {"fight_time_end", kStart + 1000}}}},
                                    {"progress_chest", Json::array()},
                                    {"rank_rewards", Json::array()}});
        data.Add("ChallengeBattle", testsupport::ChallengeBattleRow("cb1", Json::array()));
        // The duration of 3600 seconds is what makes a `waited` of 3600 a full yield and the
        // default of 0 an empty one.
        data.Add("TrainTowerSetting", Json{{"id", "1"},
                                           {"name", "t"},
                                           {"daily_fights_price", Json::array()},
                                           {"time_reward_duration", 3600},
                                           {"unlock_cost", Json::array()}});
        Connect();
        // Prepared whether or not the record is held; a test that expects no request checks the
        // request count instead.
        server.Reply("create_event_tower", Json{{"event_tower", {{"base_id", "t1"}, {"view_end_time", kViewEnd}}}});
        // The last collection is placed `waited` seconds before Now, so with 3600 it lies exactly
        // one full duration back.
        Json members = {{"train_tower",
                         {{"id", "tt"},
                          {"base_id", "cb1"},
                          {"stage", {{"id", "s2"}, {"stage_level", 2}}},
                          {"real_collect_time", Now - waited}}}};
        // Without the record the member is left out altogether rather than sent as an empty
        // object.
        if (held) members["event_towers"] = {{"t1", {{"base_id", "t1"}, {"view_end_time", kViewEnd}}}};
        // Player takes the members without the enclosing braces, so the first and last characters
        // are cut: {"a":1} becomes "a":1.
        const std::string text = members.dump();
        Player(text.substr(1, text.size() - 2), Now);
    }
    // 0 stands for the trial panel and 1 for the event panel. The checks read the key with a
    // default of -1, so a missing key can't pass for a stored 0.
    void Store(int32_t type) { PlayerPrefsUtil::SetInt("tower_type", type); }
    // Creates the slot on the first call and returns the same node afterwards. The single step
    // lets the controller settle its first state before a test looks at it.
    engine::Node* Slot() {
        if (!slot_) {
            h.Content().Put("Test/TowerSlot", SlotTemplate());
            tpl_ = engine::Template::Parse(SlotTemplate(), "TowerSlot");
            slot_ = h.Engine().Instantiate(*tpl_, ui->Layer(UiLayerEnum::Normal));
            h.Step();
        }
        return slot_;
    }
    bool PanelShown(const std::string& name) { return Shown(Slot()->Find("View/" + name)); }
    // Needs all four nodes shown, the containers as well as their buttons.
    bool SwitchesShown() {
        return Shown(Slot()->Find("TrialSwitch")) && Shown(Slot()->Find("EventSwitch")) &&
               Shown(Slot()->Find("TrialSwitch/Button")) && Shown(Slot()->Find("EventSwitch/Button"));
    }
    // Reads the own flag of each node, so a button left active under an inactive container fails
    // the check.
    bool SwitchesHidden() {
        return !Slot()->Find("TrialSwitch")->ActiveSelf() && !Slot()->Find("EventSwitch")->ActiveSelf() &&
               !Slot()->Find("TrialSwitch/Button")->ActiveSelf() && !Slot()->Find("EventSwitch/Button")->ActiveSelf();
    }
    // Position relative to the view: 0 is in place, a positive value lies to the right and a
    // negative one to the left.
    float LocalX(const std::string& name) { return Slot()->Find("View/" + name)->Rect().LocalPosition().x; }

    // Held by the fixture, so the parsed template lives on after Slot returns.
    std::unique_ptr<engine::Template> tpl_;
    engine::Node* slot_ = nullptr;
};

TEST_F(TowerItemControllerTest, WithoutAnOpenTowerTheTrialPanelShowsWhateverWasStored) {
    OpenTower(false);
    // The tower's row stays in the design data; only the clock closes it, and that has to happen
    // before the slot is created.
    SetNow(kViewEnd);
    Store(1);
    Slot();
    EXPECT_TRUE(SwitchesHidden());
    EXPECT_EQ(PlayerPrefsUtil::GetInt("tower_type", -1), 0);
    EXPECT_TRUE(PanelShown("Trial"));
    EXPECT_FALSE(PanelShown("Event"));
    // The player lacks the record here too, but a closed tower must not be asked for.
    EXPECT_EQ(RequestCount("create_event_tower"), 0u);
}

// The tower is open, its record is held and the event panel is stored, so the tutorial flag alone
// accounts for the trial panel.
TEST_F(TowerItemControllerTest, AGuidingTutorialHidesTheSwitchesAndShowsTheTrialPanel) {
    OpenTower(true);
    Store(1);
    TutorialManager::IsGuiding = true;
    Slot();
    EXPECT_TRUE(SwitchesHidden());
    EXPECT_EQ(PlayerPrefsUtil::GetInt("tower_type", -1), 0);
    EXPECT_TRUE(PanelShown("Trial"));
}

// The event panel is expected right after the first step, before the answer with the record has
// been awaited.
TEST_F(TowerItemControllerTest, AnOpenTowerShowsTheStoredEventPanelAndRequestsTheMissingRecord) {
    OpenTower(false);
    Store(1);
    Slot();
    EXPECT_TRUE(SwitchesShown());
    EXPECT_TRUE(PanelShown("Event"));
    EXPECT_FALSE(PanelShown("Trial"));
    EXPECT_EQ(PlayerPrefsUtil::GetInt("tower_type", -1), 1);
    // The answer arrives over the loopback connection, so the wait is bounded in real time. The
    // dictionary is tested first because it may not exist until a record comes in.
    ASSERT_TRUE(h.RunUntilExternal([&] { return user->EventTowerDataDict && user->EventTowerDataDict->get("t1"); },
                                   std::chrono::seconds(5)));
    const auto requests = server.Requests();
    ASSERT_EQ(RequestCount("create_event_tower"), 1u);
    for (const auto& request : requests) {
        if (request.name == "create_event_tower") {
            EXPECT_EQ(request.parameters["base_id"], "t1");
        }
    }
}

// A full yield outranks the stored choice: the stored 1 turns into 0. The switches remain, since
// the tower is still open.
TEST_F(TowerItemControllerTest, AFullTrialYieldShowsTheTrialPanelAndStoresIt) {
    OpenTower(true, 3600);
    Store(1);
    Slot();
    EXPECT_TRUE(SwitchesShown());
    EXPECT_TRUE(PanelShown("Trial"));
    EXPECT_FALSE(PanelShown("Event"));
    EXPECT_EQ(PlayerPrefsUtil::GetInt("tower_type", -1), 0);
}

TEST_F(TowerItemControllerTest, SwitchesSlideThePanelsOverASecondAndStoreTheChoice) {
    OpenTower(true);
    Store(0);
    Slot();
    ASSERT_TRUE(PanelShown("Trial"));
    TapNode(Slot()->Find("TrialSwitch/Button"));
    // One step handles the tap: the choice is stored at the start of the slide, not at its end.
    h.Step();
    EXPECT_EQ(PlayerPrefsUtil::GetInt("tower_type", -1), 1);
    EXPECT_TRUE(PanelShown("Event"));
    EXPECT_TRUE(PanelShown("Trial")) << "the trial panel leaves over the second";
    // After one step the event panel has barely left its start at 800, so it is still beyond 400.
    EXPECT_GT(LocalX("Event"), kWidth / 2);
    h.StepSeconds(0.5);
    EXPECT_LT(LocalX("Event"), kWidth) << "on its way";
    EXPECT_NE(Slot()->Find("View/Event")->Rect().Position().x, 0.0f) << "not there yet";
    // 0.5 and 0.6 seconds make 1.1, just past the slide's one second, so both panels have reached
    // their ends and the leaving one is switched off.
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Slot()->Find("View/Event")->Rect().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(LocalX("Trial"), -kWidth);
    EXPECT_FALSE(PanelShown("Trial"));
    EXPECT_TRUE(sounds.empty()) << "the switches play no sound";

    // The way back mirrors the first slide: the event panel leaves to +800, the side it came from.
    TapNode(Slot()->Find("EventSwitch/Button"));
    h.StepSeconds(1.1);
    EXPECT_EQ(PlayerPrefsUtil::GetInt("tower_type", -1), 0);
    EXPECT_TRUE(PanelShown("Trial"));
    EXPECT_FALSE(PanelShown("Event"));
    EXPECT_FLOAT_EQ(LocalX("Event"), kWidth);
}

TEST_F(TowerItemControllerTest, TheFinishOfTheLastOpenTowerReturnsToTheTrialPanelAtOnce) {
    OpenTower(true);
    Store(1);
    Slot();
    ASSERT_TRUE(PanelShown("Event"));
    // The clock moves first, so that no tower is open any more when the command makes the slot
    // choose again.
    SetNow(kViewEnd);
    auto finish = std::make_shared<EventTowerFinishCommand>(kViewEnd, user, std::vector<std::string>{"t1"});
    finish->Execute();
    // A single step is enough here, where a tap on a switch would need a full second of sliding.
    h.Step();
    EXPECT_TRUE(PanelShown("Trial"));
    EXPECT_FALSE(PanelShown("Event"));
    EXPECT_TRUE(SwitchesHidden());
    EXPECT_EQ(PlayerPrefsUtil::GetInt("tower_type", -1), 0);
}

}  // namespace tower_item_controller_test
