/*
 * Runs two lottery animations frame by frame: a light that travels round a ring of cells and a
 * wheel that turns to a sector. A tap on the start button begins the motion, an award or the stop
 * button fixes the distance at which it ends, and the test then steps until IsPaused. The ring
 * tests count every cell the light passes, so a skipped or repeated step shows up against the
 * distance run. The end position is checked both as a number and as what is lit or turned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "foundation/ui/DishpanSimulation.h"
#include "foundation/ui/LatticeSimulation.h"
#include "platform/engine/Engine.h"
#include "testsupport/EngineHarness.h"

namespace {

// A ring of 8 cells with cell 2 lit, a start button, and a motion whose speed-up and slow-down lengths are
// both 3 cells: a = b = v = 6.
struct LatticeFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Lottery");
    LatticeSimulation* ring = nullptr;
    int finishes = 0;

    LatticeFixture() {
        auto* start = root->CreateChild("Start")->AddComponent<engine::Button>();
        auto* node = root->CreateChild("Ring");
        // The ring's node is inactive while its cells, button and speeds are set, so it is enabled
        // with everything in place.
        node->SetActive(false);
        ring = node->AddComponent<LatticeSimulation>();
        for (int i = 0; i < 8; ++i) {
            auto* cell = node->CreateChild("Cell" + std::to_string(i));
            cell->SetActive(i == 2);
            ring->HandleTransform.push_back(cell);
        }
        ring->StartRotate = start;
        ring->MinCylinderNumber = 2;
        ring->SpeedUpAcceleratedSpeed = 6;
        ring->SpeedDownAcceleratedSpeed = 6;
        ring->MaxSpeed = 6;
        node->SetActive(true);
        LatticeSimulation::FinishEvent.Add([this] { ++finishes; });
    }
    ~LatticeFixture() override { LatticeSimulation::ResetStaticFields(); }

    // Gives the index of the lit cell, -1 when none is lit and -2 when several are.
    int Lit() const {
        int lit = -1;
        for (int i = 0; i < 8; ++i) {
            if (ring->HandleTransform[i].Get()->ActiveSelf()) lit = lit == -1 ? i : -2;
        }
        return lit;
    }
    std::set<int> LitCells() const {
        std::set<int> cells;
        for (int i = 0; i < 8; ++i) {
            if (ring->HandleTransform[i].Get()->ActiveSelf()) cells.insert(i);
        }
        return cells;
    }
    // Frames until the spin pauses, counting the cells the light moves on.
    int RunToStop(int& moved) {
        int frames = 0;
        int previous = Lit();
        while (!ring->IsPaused() && frames < 5000) {
            h.Step();
            ++frames;
            // The pause is tested before Lit is read, because several awarded cells may light in
            // that frame and Lit would then give -2.
            if (ring->IsPaused()) break;
            const int lit = Lit();
            EXPECT_GE(lit, 0) << "one cell lit while running";
            // Adding 8 keeps the difference positive across the end of the ring: from cell 7 to
            // cell 1 is (1 - 7 + 8) % 8 = 2 cells. This holds while the light moves fewer than 8
            // cells a frame.
            moved += (lit - previous + 8) % 8;
            previous = lit;
        }
        // The last frame: the light's final step and the finish come together.
        moved += (static_cast<int>(std::floor(ring->Distance())) + ring->StartIndex() - previous + 16) % 8;
        return frames;
    }
};

TEST_F(LatticeFixture, TheLightStopsOnTheAwardedCellAfterTheLapsAndFinishesOnce) {
    struct Case {
        float receiveAt;  // distance run when the award arrives
        float end;        // the distance of the stop
    };
    // Braking starts at E - 3; an award after the minimum laps' braking point (16 - 3) adds a lap.
    for (const Case c : {Case{4, 27}, Case{14, 35}}) {
        finishes = 0;
        // The previous case left cell 5 lit; the spin takes its start index from the lit cell, so
        // cell 2 is lit again first.
        for (int i = 0; i < 8; ++i) ring->HandleTransform[i].Get()->SetActive(i == 2);
        h.Tap("Lottery/Start");
        h.Step();
        EXPECT_EQ(ring->StartIndex(), 2);
        int moved = 0;
        int previous = Lit();
        while (ring->Distance() < c.receiveAt) {
            h.Step();
            const int lit = Lit();
            moved += (lit - previous + 8) % 8;
            previous = lit;
        }
        ring->ReceiveAwardCanStop({5});
        EXPECT_FLOAT_EQ(ring->EndDistance(), c.end);
        RunToStop(moved);
        EXPECT_TRUE(ring->IsPaused());
        EXPECT_FLOAT_EQ(ring->Distance(), c.end);
        EXPECT_EQ(moved, static_cast<int>(c.end)) << "cells the light moved on";
        EXPECT_EQ(LitCells(), (std::set<int>{5}));
        // A further second shows that the finish event isn't raised again and the lit cell doesn't
        // change after the stop.
        h.StepSeconds(1);
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(LitCells(), (std::set<int>{5}));
    }
}

TEST_F(LatticeFixture, EveryAwardedCellLightsUpWhenTheLightRestsOnTheFirst) {
    h.Tap("Lottery/Start");
    h.Step();
    // The light travels to the first entry, 5; cells 1 and 7 join it at the finish.
    ring->ReceiveAwardCanStop({5, 1, 7});
    int moved = 0;
    RunToStop(moved);
    EXPECT_EQ((ring->StartIndex() + static_cast<int>(ring->Distance())) % 8, 5);
    EXPECT_EQ(LitCells(), (std::set<int>{1, 5, 7}));
    EXPECT_EQ(finishes, 1);
}

TEST_F(LatticeFixture, ASecondStartDuringASpinAndAnEmptyAwardChangeNothing) {
    h.Tap("Lottery/Start");
    h.StepFrames(30);
    const float run = ring->Distance();
    h.Tap("Lottery/Start");
    h.Step();
    EXPECT_GT(ring->Distance(), run) << "the spin went on, not restarted";
    ring->ReceiveAwardCanStop({});
    h.StepSeconds(20);
    EXPECT_FALSE(ring->IsPaused()) << "without a stop it cruises";
    EXPECT_EQ(finishes, 0);
}

TEST(DishpanSimulationTest, TheWheelRestsOnItsChosenSector) {
    testsupport::EngineHarness h;
    auto* root = h.Engine().CreateScene("Main")->CreateRoot("Wheel");
    auto* start = root->CreateChild("Start")->AddComponent<engine::Button>();
    auto* stop = root->CreateChild("Stop")->AddComponent<engine::Button>();
    auto* wheelNode = root->CreateChild("Dish");
    auto* wheel = root->AddComponent<DishpanSimulation>();
    wheel->StartRotate = start;
    wheel->TestStop = stop;
    wheel->HandleTransform = wheelNode;
    wheel->DishpanNum = 6;
    wheel->MinCylinderNumber = 1;
    wheel->SpeedUpAcceleratedSpeed = 720;
    wheel->SpeedDownAcceleratedSpeed = 360;
    wheel->MaxSpeed = 720;
    // The wheel was added to an active node before its buttons were assigned, so it is switched
    // off and on to be enabled with them set.
    wheel->SetEnabled(false);
    wheel->SetEnabled(true);

    h.Tap("Wheel/Start");
    h.Step();
    const float sector = wheel->StopPosition;
    EXPECT_GE(sector, 0);
    EXPECT_LT(sector, 6);
    h.StepFrames(10);
    h.Tap("Wheel/Stop");
    h.Step();
    // Six sectors make 60 degrees each, so the stop distance, less its full turns, is the sector
    // times 60.
    EXPECT_FLOAT_EQ(std::fmod(wheel->EndDistance(), 360.0f), sector * 60);
    ASSERT_TRUE(h.RunUntil([&] { return wheel->IsPaused(); }, 2000));
    // The angle runs against the distance: sector 1 rests at 300, and sector 0 is expected as 360,
    // not 0.
    EXPECT_FLOAT_EQ(wheelNode->Rect().localEulerAngles.z, 360 - sector * 60);

    // Finish places the wheel straight on the given sector without a spin: 360 - 2 * 60 = 240.
    wheel->StopPosition = 2;
    wheel->Finish();
    EXPECT_FLOAT_EQ(wheelNode->Rect().localEulerAngles.z, 240);
}

}  // namespace
