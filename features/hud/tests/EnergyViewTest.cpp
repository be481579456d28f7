// The energy widget on the engine harness: the amount against its cap or alone, the countdown while a
// regenerating energy is below its cap, redrawn with each new server second.

#include "features/hud/EnergyView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

class EnergyViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        RegisterUiWidgetTypes();
        EnergyView::RegisterType();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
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
        view->UseConfigOnEnable = false;
        view->NumberText = node->CreateChild("Number")->AddComponent<engine::Text>();
        view->ShowTimeText = node->CreateChild("Time")->AddComponent<ShowTimeText>();
        view->EnergyIcon = node->CreateChild("Icon")->AddComponent<engine::Image>();
        node->SetActive(true);
        h.Step();
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        AssetBundleManager::ResetStaticFields();
    }

    testsupport::EngineHarness h;
    std::shared_ptr<UserData> user;
    EnergyView* view = nullptr;
};

TEST_F(EnergyViewTest, ARegeneratingEnergyShowsItsCapAndCountdownACounterItsAmountAlone) {
    view->SetData(EnergyEnum::World);
    h.StepFrames(2);
    EXPECT_EQ(view->NumberText->text, "12/30");
    EXPECT_TRUE(view->ShowTimeText->GetNode()->ActiveSelf());
    EXPECT_EQ(view->ModelView().NextSeconds, 60);
    EXPECT_TRUE(view->EnergyIcon->GetNode()->ActiveSelf());

    // A new server second redraws the widget.
    user->WorldEnergy = 30;
    UserDataUpdateManager::Time = 101;
    h.StepFrames(2);
    EXPECT_EQ(view->NumberText->text, "30/30");
    EXPECT_FALSE(view->ShowTimeText->GetNode()->ActiveSelf());

    view->SetData(EnergyEnum::WorldBoss);
    h.StepFrames(2);
    EXPECT_EQ(view->NumberText->text, "3");
    EXPECT_FALSE(view->ShowTimeText->GetNode()->ActiveSelf());
}

TEST(EnergyViewIcon, EachKindHasItsIcon) {
    EXPECT_EQ(EnergyView::IconPath(EnergyEnum::World), "Common/Sprites/CommonIconWorldEnergy");
    EXPECT_EQ(EnergyView::IconPath(EnergyEnum::TrainTowerTicket), "Common/Sprites/CommonIconTrainTowerTicketEnergy");
    EXPECT_EQ(EnergyView::IconPath(EnergyEnum::Gvg), "Common/Sprites/CommonIconGvgEnergy");
    EXPECT_EQ(EnergyView::IconPath(EnergyEnum::NormalGveActiveTimes), "GVE/Sprites/GveRevive");
}

}  // namespace
