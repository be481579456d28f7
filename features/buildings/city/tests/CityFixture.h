#pragma once
// The test city of CityScene with what the tests add: the UI with test screens for the names whose screens
// live elsewhere, the loopback game server for the commands, and recorders of the city's static events, the
// sounds, the tutorial steps and the screens opened, in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/buildings/city/tests/CityScene.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/UiFixture.h"

namespace citytest {

class CityFixture : public ::testing::Test, public CityScene {
protected:
    CityFixture() : CityScene(harness) {}

    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        ResetStatics();
        RegisterFoundationComponentTypes();
        AddDesignRows();
        data.Load();
        RegisterBuildingCommands();
        server = std::make_unique<testsupport::GameServer>(testsupport::GameServer::WakingHarness(h));
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        ASSERT_TRUE(network->Connect(*server));
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui = std::make_unique<testsupport::UiFixture>(h);
        // After the UI fixture, whose set-up clears the start-up hooks.
        InstallBuildingHooks();
        for (const char* name :
             {"BuildingListPageView", "HeroFullPopUpView", "ReceiveTrainHeroListView", "BuildingWatchTowerView",
              "HeroListPage", "ResearchOrCraftFinishView", "NotEnoughResourcesForFoodOrIronView",
              "NotEnoughResourcesView", "BuildingConfirmCostGemView", "BuildingUpgradeView", "BuildingDetailView",
              "ResearchListPageView", "QuestionTowerMainView", "CommonDialogue"})
            ui->AddScreenTemplate(name);
        if (engine::Node* mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask"))
            ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        AddContent();
        AnyDataChangeListener::EnterGameBefore = true;
        AssetCatalogueInitLoadingItem::Complete = true;
        // The safe rectangle: the middle 60 per cent of the screen both ways.
        RangeRectGetter::MinX = 0.2f;
        RangeRectGetter::MaxX = 0.8f;
        RangeRectGetter::MinY = 0.2f;
        RangeRectGetter::MaxY = 0.8f;

        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { events.push_back("sound " + key); };
        StartupHooks::DataLogUtilityCustomEventDataLog = [this](const std::string& name,
                                                                const std::optional<std::string>& value) {
            events.push_back("log " + name + " " + value.value_or("(none)"));
        };
        steps = Messenger::Callback<TutorialStepEventEnum>(
            [this](TutorialStepEventEnum step) { this->stepsHeard.push_back(static_cast<int32_t>(step)); });
        Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName, steps);
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe([this](const std::string& text, bool low) {
            events.push_back(std::string(low ? "base tip " : "tip ") + text);
        });
        subscriptions.push_back(std::make_shared<Event<BuildingView*, bool>::Subscription>(
            BuildingView::ClickEvent.Subscribe([this](BuildingView* view, bool select) {
                events.push_back("click " + view->BuildingId() + (select ? " select" : ""));
            })));
        subscriptions.push_back(std::make_shared<Event<const std::string&>::Subscription>(
            BuildingView::SelectEvent.Subscribe([this](const std::string& id) { events.push_back("select " + id); })));
        subscriptions.push_back(
            std::make_shared<Event<>::Subscription>(CityCamera::CameraMoveEvent.Subscribe([this] { ++moveSteps; })));
        subscriptions.push_back(std::make_shared<Event<>::Subscription>(
            CityCamera::CameraMoveFinishEvent.Subscribe([this] { events.push_back("move finish"); })));
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { events.push_back("send " + *c.Name()); });
    }
    void TearDown() override {
        Messenger::RemoveListener<TutorialStepEventEnum>(TutorialStepEventName, steps);
        tips.Reset();
        subscriptions.clear();
        ui.reset();
        network.reset();
        server.reset();
        ResetStatics();
        JumpTargets::Clear();
        StartupHooks::BuildingModelViewUnSelectAll = nullptr;
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        StartupHooks::DataLogUtilityCustomEventDataLog = nullptr;
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        I18N::Dictionary().clear();
    }
    // The player: a stronghold on tile 0, a watch tower on 1, a farm on 2, a mine on 3, a house on 4, a
    // plain on 5, a camp on 6 and a house on 7; replaced ones take the place of those with their ids.
    void NewPlayer(const std::vector<Json>& replaced = {}) {
        std::vector<Json> buildings = {BuildingAt("0", B::Stronghold, 1),   BuildingAt("1", B::WatchTower, 1),
                                       BuildingAt("2", B::Farm, 1),         BuildingAt("3", B::Mine, 1),
                                       BuildingAt("4", B::House, 1),        BuildingAt("5", B::Plain, 0),
                                       BuildingAt("6", B::TrainingCamp, 1), BuildingAt("7", B::House, 1)};
        for (const Json& building : replaced)
            for (Json& standing : buildings)
                if (standing["id"] == building["id"]) standing = building;
        CityScene::NewPlayer(buildings);
    }

    // Tiles 0 to 7; by default the farm's tile is left of the safe rectangle, the mine's on its right edge and
    // tile 7 far above it. The safe rectangle spans x from -3.375 to 3.375 and y from -6 to 6.
    void OpenCity(std::vector<std::pair<float, float>> places = {}) {
        if (places.empty()) places = {{-1, 0}, {0, -2}, {-6, 0}, {3.375f, 0}, {1, 2}, {-2, 2}, {2, -2}, {0, 9}};
        ASSERT_TRUE(LoadCity(places));
        h.StepFrames(3);
        events.clear();
        stepsHeard.clear();
    }

    // Screens opened since the last call: "<name> <param>".
    std::vector<std::string> Opened() {
        std::vector<std::string> opened;
        for (const std::string& call : testsupport::LifecycleRecorder::Take())
            if (call.find(":SetData") != std::string::npos) opened.push_back(call.substr(0, call.find(':')));
        return opened;
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    // The parameter record of the last opening of a test screen; null when it is not open or not a T.
    template <class T>
    std::shared_ptr<T> Param(const std::string& screen) {
        testsupport::TestScreen* open = ui->Screen(screen);
        if (!open) return nullptr;
        const auto* base = std::any_cast<std::shared_ptr<UiViewParam>>(&open->LastParam);
        return base ? std::dynamic_pointer_cast<T>(*base) : nullptr;
    }
    // Waits until the server has received count requests and returns them.
    std::vector<testsupport::GameServer::Request> Received(size_t count) {
        EXPECT_TRUE(h.RunUntilExternal([&] { return server->RequestCount() >= count; }, std::chrono::seconds(10)));
        return server->Requests();
    }

    testsupport::EngineHarness harness;
    std::unique_ptr<testsupport::GameServer> server;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    std::unique_ptr<testsupport::UiFixture> ui;
    std::vector<std::string> events;
    std::vector<int32_t> stepsHeard;
    int moveSteps = 0;
    Messenger::Callback<TutorialStepEventEnum> steps;
    Event<const std::string&, bool>::Subscription tips;
    std::vector<std::shared_ptr<void>> subscriptions;
};

}  // namespace citytest
