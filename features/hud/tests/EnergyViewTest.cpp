// The energy widget on the engine harness: the amount against its cap or alone, the countdown while a
// regenerating energy is below its cap, redrawn with each new server second.

#include "features/hud/EnergyView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "features/alliance/model/AllianceData.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/store/GdsManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/FloatView.h"

#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::ordered_json;

// Fixture for a bare widget under a canvas. Tests change the user's fields or the server time,
// bind a kind with SetData, step frames, and then read the label, the countdown node and the
// model.
class EnergyViewTest : public ::testing::Test {
protected:
    // The node stays inactive until its component and the child widgets are wired, so that
    // enabling the view finds all its references set. The trailing step lets the enabled widget
    // run one frame before a test body starts.
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        RegisterUiWidgetTypes();
        EnergyView::RegisterType();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The refill time of 160 lies 60 s after the server time of 100 set below, which is the
        // countdown the first test expects. The boss energy of 3 is given no cap.
        user = UserData::GetUserDataFromJson(
            R"({"id": "p1", "update_time": 100, "world_energy": 12, "world_energy_time": 160, "world_boss_energy": 3})");
        user->MaxWorldEnergy = 30;
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 100;
        engine::Node* canvas = h.Engine().CreateScene("Hud")->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* node = canvas->CreateChild("Energy");
        node->SetActive(false);
        view = node->AddComponent<EnergyView>();
        // With the configured kind switched off, the widget shows what a test binds through
        // SetData and nothing is drawn for a default kind first.
        view->UseConfigOnEnable = false;
        view->NumberText = node->CreateChild("Number")->AddComponent<engine::Text>();
        view->ShowTimeText = node->CreateChild("Time")->AddComponent<ShowTimeText>();
        view->EnergyIcon = node->CreateChild("Icon")->AddComponent<engine::Image>();
        node->SetActive(true);
        h.Step();
    }
    // These statics outlive the fixture. GdsAllianceWarSetting points at a local of the alliance
    // war test, which is already gone when this runs, so it must be cleared before another test
    // reads it.
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        UserDataUpdateManager::AllianceInstance = nullptr;
        GdsManager::GdsAllianceWarSetting = nullptr;
        AssetBundleManager::ResetStaticFields();
    }

    // The widget's text and countdown after binding the kind and one more server second.
    struct Shown {
        std::string text;
        bool countdown;
        int32_t seconds;
        // The defaulted comparison covers all three members, so one EXPECT_EQ checks text,
        // visibility and seconds together.
        bool operator==(const Shown&) const = default;
    };
    // Binds first and steps afterwards, because the label and the countdown node are updated by
    // the running frames. The user, alliance and server time must be set before the call.
    Shown Draw(EnergyEnum kind) {
        view->SetData(kind);
        h.StepFrames(2);
        // The seconds come from the model, while visibility is the countdown node's own active
        // flag. The two can differ in meaning: a visible countdown may stand at 0.
        return {view->NumberText->text, view->ShowTimeText->GetNode()->ActiveSelf(), view->ModelView().NextSeconds};
    }

    // Declared first so that it is destroyed last, after the user. The view below is a plain
    // pointer to a component on a node of this engine and must not be used once the harness is
    // gone.
    testsupport::EngineHarness h;
    std::shared_ptr<UserData> user;
    EnergyView* view = nullptr;
};

// Walks one widget through three states without rebuilding it, so it also shows that a later state
// removes what an earlier one displayed.
TEST_F(EnergyViewTest, ARegeneratingEnergyShowsItsCapAndCountdownACounterItsAmountAlone) {
    view->SetData(EnergyEnum::World);
    h.StepFrames(2);
    EXPECT_EQ(view->NumberText->text, "12/30");
    EXPECT_TRUE(view->ShowTimeText->GetNode()->ActiveSelf());
    EXPECT_EQ(view->ModelView().NextSeconds, 60);
    EXPECT_TRUE(view->EnergyIcon->GetNode()->ActiveSelf());

    // A new server second redraws the widget.
    user->WorldEnergy = 30;
    // The amount alone was changed above; moving the clock from 100 to 101 is what triggers the
    // redraw. At 30 of 30 nothing is left to refill, so the countdown node goes off.
    UserDataUpdateManager::Time = 101;
    h.StepFrames(2);
    EXPECT_EQ(view->NumberText->text, "30/30");
    EXPECT_FALSE(view->ShowTimeText->GetNode()->ActiveSelf());

    // Rebinding the same view replaces the old kind's text: "30/30" becomes "3", with no slash
    // because this kind has no cap.
    view->SetData(EnergyEnum::WorldBoss);
    h.StepFrames(2);
    EXPECT_EQ(view->NumberText->text, "3");
    EXPECT_FALSE(view->ShowTimeText->GetNode()->ActiveSelf());
}

// Table test over one shared user. The rows run in order and their changes add up, so moving or
// removing a row can alter the result of the ones after it.
TEST_F(EnergyViewTest, EachKindReadsItsAmountCapAndCountdown) {
    struct Case {
        const char* name;
        EnergyEnum kind;
        // Applied to the fixture's user just before the draw; fields it leaves alone keep the
        // value of the previous row.
        std::function<void(UserData&)> set;
        Shown shown;
    };
    // For world energy the seconds are the refill time minus the server time of 100: 175 gives 75,
    // while 90 would give -10 and is held at 0. That past-time row still shows a countdown because
    // the amount of 12, left by the row before it, is below 30. A cap of 0 drops both the slash
    // and the countdown. Tickets at 2 of 5 show a cap but no countdown, since being below the cap
    // is not enough for that kind.
    const std::vector<Case> cases = {
        {"world full", EnergyEnum::World, [](UserData& u) { u.WorldEnergy = 30; }, {"30/30", false, 0}},
        {"world below the cap", EnergyEnum::World,
         [](UserData& u) {
             u.WorldEnergy = 12;
             u.WorldEnergyTime = 175;
         },
         {"12/30", true, 75}},
        {"a refill time in the past", EnergyEnum::World, [](UserData& u) { u.WorldEnergyTime = 90; },
         {"12/30", true, 0}},
        {"a cap of 0", EnergyEnum::World,
         [](UserData& u) {
             u.WorldEnergy = 5;
             u.MaxWorldEnergy = 0;
         },
         {"5", false, 0}},
        {"world boss", EnergyEnum::WorldBoss, [](UserData&) {}, {"3", false, 0}},
        {"train tower tickets", EnergyEnum::TrainTowerTicket,
         [](UserData& u) {
             u.TrainTowerTicket = 2;
             u.MaxTrainTowerTickets = 5;
         },
         {"2/5", false, 0}},
    };
    for (const Case& c : cases) {
        c.set(*user);
        EXPECT_EQ(Draw(c.kind), c.shown) << c.name;
    }

    // The countdown drops with each server second, and only then.
    user->MaxWorldEnergy = 30;
    user->WorldEnergy = 12;
    user->WorldEnergyTime = 175;
    EXPECT_EQ(Draw(EnergyEnum::World).seconds, 75);
    UserDataUpdateManager::Time = 101;
    // Three frames pass within a single server second, so the result is 175 - 101 = 74. Counting
    // down per frame would give a lower number.
    h.StepFrames(3);
    EXPECT_EQ(view->ModelView().NextSeconds, 74);
    EXPECT_EQ(view->ShowTimeText->GetNode()->ActiveSelf(), true);
}

// Adds one condition at a time: no alliance, no sign-up list, a list without the player, the
// player listed, and finally the fight over.
TEST_F(EnergyViewTest, AllianceWarEnergyCountsOnlyForASignedUpPlayerAndRefillsByTheWarsSteps) {
    // A war period whose fight runs from 1000 to 5000, with steps of 600 s from the fight start.
    GdsAllianceWarSetting war(Json{{"id", "w"}, {"name", "w"}, {"chest_score", 1}, {"max_battle_time", 1},
                                   {"show_count_down_time", 1}, {"match_time", 1}, {"final_set_team_duration", 1},
                                   {"unlock_cost", "[]"}, {"energy_recharge_time", Json::parse("[[600, 1], [600, 1]]")},
                                   {"reward_score", "[1]"}, {"unlock_cost_player", Json::array()},
                                   {"op_area", Json::array({"eu"})},
                                   {"schedule", Json::array({Json{{"apply_time_start", 100},
                                                                  {"prepare_time_start", 200},
                                                                  {"fight_time_start", 1000},
                                                                  {"result_time_start", 5000},
                                                                  {"result_time_end", 6000}}})}});
    // The manager keeps a plain pointer to this local, so the record has to stay in scope for all
    // the draws below.
    GdsManager::GdsAllianceWarSetting = &war;
    // The player holds 4 from the start, so each "0" below comes from the missing sign-up and not
    // from an empty balance.
    user->GvgEnergy = 4;
    UserDataUpdateManager::Time = 1100;
    user->UpdateTime = 1100;
    EXPECT_EQ(Draw(EnergyEnum::Gvg), (Shown{"0", false, 0})) << "no alliance";

    auto alliance = std::make_shared<AllianceData>("a1", 1100, "p1");
    UserDataUpdateManager::AllianceInstance = alliance;
    alliance->AllianceWarInfo = std::make_shared<AllianceWarInfo>();
    EXPECT_EQ(Draw(EnergyEnum::Gvg), (Shown{"0", false, 0})) << "war information without a sign-up list";
    alliance->AllianceWarInfo->SignUpPlayerIds = std::vector<std::string>{"p2"};
    EXPECT_EQ(Draw(EnergyEnum::Gvg), (Shown{"0", false, 0})) << "others signed up";

    // At 1100 the fight is 100 s old and the first step ends at 1000 + 600 = 1600, which leaves
    // 500 s.
    alliance->AllianceWarInfo->SignUpPlayerIds->push_back("p1");
    EXPECT_EQ(Draw(EnergyEnum::Gvg), (Shown{"4", true, 500})) << "100 s into the fight";
    // 5500 lies past the fight's end at 5000. The amount stays at 4 for the signed-up player, but
    // there is no further refill to count down to.
    UserDataUpdateManager::Time = 5500;
    EXPECT_EQ(Draw(EnergyEnum::Gvg), (Shown{"4", false, 0})) << "after the fight";
}

// Sets the kind on the model and calls the update directly, so the exception reaches EXPECT_THROW
// instead of being raised inside an engine frame. The tip lookup must refuse the same kind.
TEST_F(EnergyViewTest, AKindTheWidgetDoesNotShowIsAnArgumentError) {
    EnergyModelView& model = view->ModelView();
    model.EnergyEnum = EnergyEnum::RankArena;
    EXPECT_THROW(model.UpdateInternalDataIfUserDataReady(), ArgumentOutOfRangeException);
    EXPECT_THROW(EnergyView::TipResource(EnergyEnum::RankArena), ArgumentOutOfRangeException);
}

// The widget on a screen layer, tapped as a player would.
class EnergyTipTest : public ::testing::Test {
protected:
    // The type registrations, hooks and content come before the nodes that use them. The
    // ViewHelper is created before the loading-complete event is raised by hand, as this fixture
    // runs no loading items.
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        EnergyView::RegisterType();
        InstallViewHelperHooks();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        testsupport::PutFloatTipTemplates(h);
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        LoadingItemBase::AllCompleteEvent.Invoke();
        // The tip is checked by its translated name, so these entries supply the exact texts the
        // test compares with.
        I18N::Dictionary()["attr_normal_gve_energy"] = "Co-op energy";
        I18N::Dictionary()["attr_gve_hero_active_times"] = "Hero revivals";
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 100;

        // Placed directly under the Base layer because the tap addresses the widget by the path
        // UiCanvas/Base/Energy.
        engine::Node* node = ui.Layer(UiLayerEnum::Base)->CreateChild("Energy");
        node->SetActive(false);
        // The image gives the tap an area to hit. EnergyIcon stays unset in this fixture, so the
        // widget also has to work without one.
        node->AddComponent<engine::Image>();
        node->AddComponent<FloatTarget>();
        view = node->AddComponent<EnergyView>();
        view->UseConfigOnEnable = false;
        view->NumberText = node->CreateChild("Number")->AddComponent<engine::Text>();
        view->ShowTimeText = node->CreateChild("Time")->AddComponent<ShowTimeText>();
        node->SetActive(true);
        h.Step();
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        I18N::Dictionary().clear();
        AssetBundleManager::ResetStaticFields();
    }

    testsupport::EngineHarness h;
    // Built from the harness, so it must stay declared after it; destruction then runs in the
    // reverse order.
    testsupport::UiFixture ui{h};
    std::shared_ptr<UserData> user;
    EnergyView* view = nullptr;
};

// One widget is rebound for each kind. The two co-op kinds are expected to open a tip with the
// same name, while the revival count has its own.
TEST_F(EnergyTipTest, ATapOpensTheResourceTipOfTheBoundKind) {
    for (auto [kind, name] : {std::pair{EnergyEnum::NormalGve, "Co-op energy"},
                              std::pair{EnergyEnum::ActivityGve, "Co-op energy"},
                              std::pair{EnergyEnum::NormalGveActiveTimes, "Hero revivals"}}) {
        view->SetData(kind);
        h.StepFrames(2);
        h.Tap("UiCanvas/Base/Energy");
        h.StepFrames(2);
        engine::Node* tip = UiLayer::GetUiNode("ResourceFloatView");
        // A fatal check, since the next line reads through the pointer.
        ASSERT_TRUE(tip && tip->ActiveInHierarchy()) << static_cast<int>(kind);
        EXPECT_EQ(tip->GetComponent<FloatView>()->Name->text, name) << static_cast<int>(kind);
        // Hidden again so that an active tip in the next round can come only from that round's
        // tap.
        tip->SetActive(false);
    }
}

// IconPath is called on the class, so no engine or fixture is needed. The revival icon lives in a
// different folder from the other three, so the path cannot be built from one common prefix.
TEST(EnergyViewIcon, EachKindHasItsIcon) {
    EXPECT_EQ(EnergyView::IconPath(EnergyEnum::World), "Common/Sprites/CommonIconWorldEnergy");
    EXPECT_EQ(EnergyView::IconPath(EnergyEnum::TrainTowerTicket), "Common/Sprites/CommonIconTrainTowerTicketEnergy");
    EXPECT_EQ(EnergyView::IconPath(EnergyEnum::Gvg), "Common/Sprites/CommonIconGvgEnergy");
    EXPECT_EQ(EnergyView::IconPath(EnergyEnum::NormalGveActiveTimes), "GVE/Sprites/GveRevive");
}

}  // namespace
