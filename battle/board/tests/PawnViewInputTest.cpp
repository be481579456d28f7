// Touch on the pawn views of a whole battle, as a person would: presses, drags and taps by path go through the
// scene raycaster to the pawn template's collider, and the pawn views ask the battle model for swaps and
// triggers. What they ask is recorded from the commands that reach GateView::UpdateState, accepted or refused,
// in order.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/BattleData.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEventResponseEnum.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/fight/FightData.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/ui/Clickable.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Raycaster.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"

namespace {

using engine::Vector2;
using testsupport::BattleFixture;

std::string Path(int32_t index) { return "GateView/Pawns/Pawn" + std::to_string(index); }
int32_t At(int32_t x, int32_t y) { return x + PawnsData::Width * y; }
std::string Swap(int32_t index0, int32_t index1) {
    return "E@" + std::to_string(index0) + "@" + std::to_string(index1);
}
using Asked = std::vector<std::string>;

// A battle of the whole-battle fixture, installed, with its Battle scene: an orthographic collider camera
// (96 pixels a board unit on a 1920 pixel high screen, the board's centre at the screen's), the gate view and
// 35 pawn views instantiated from a pawn template built in code, each bound to the model's pawn of its cell.
// Recorded: what the pawn views ask for, the sounds, the music volume re-applications and the selection.
class PawnBoard {
public:
    explicit PawnBoard(int32_t screenWidth = 1080) {
        ResetStatics();
        h.Engine().GetApplication().SetScreenSize(screenWidth, 1920);
        battle.Load();
        BattleFixture::Install(BattleFixture::Param(20240611));
        StartupHooks::BattleUiViewIsAutoFighting = [this] { return autoFighting; };
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        StartupHooks::SoundManagerAdaptionBgmVolume = [this] { ++musicVolumeApplied; };
        engine::ComponentRegistry::Instance().Register<PawnView>("PawnView");

        engine::Scene* scene = h.Engine().CreateScene("Battle");
        h.Engine().SetActiveScene("Battle");
        engine::Node* camera = scene->CreateRoot("Camera");
        camera->Rect().SetLocalPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>()->orthographicSize = 10;
        camera->AddComponent<engine::Physics2DRaycaster>();
        engine::Node* gateNode = scene->CreateRoot("GateView");
        gate = gateNode->AddComponent<GateView>();
        gate->RootTransform = gateNode->CreateChild("Pawns");

        engine::Node* pawnTemplate = scene->CreateRoot("PawnTemplate");
        pawnTemplate->AddComponent<PawnView>();
        pawnTemplate->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
            engine::Node* node =
                h.Engine().Instantiate(*pawnTemplate, gate->RootTransform.Get(), "Pawn" + std::to_string(i));
            node->GetComponent<PawnView>()->SetData(i % PawnsData::Width, i / PawnsData::Width,
                                                    Pawns().GetBattleElement(i), true);
        }
        pawnTemplate->SetActive(false);

        GateView::UpdateStateEvent.Add([this](const AbstractBattleCommand& command, BattleEventResponseEnum) {
            asked.push_back(command.ToString());
        });
        PawnView::_exchangeFailEvent.Add([this](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
            refused.push_back(Swap(At(x0, y0), At(x1, y1)));
            if (onRefused) onRefused();
        });
        PawnView::_selectedIndexChangedEvent.Add([this] { selections.push_back(PawnView::SelectedIndex()); });
        GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
        h.Step();
    }
    ~PawnBoard() { ResetStatics(); }

    static void ResetStatics() {
        PawnView::ResetStaticFields();
        GateView::ResetStaticFields();
        Clickable::ResetStaticFields();
        StartupHooks::Clear();
        BattleSceneView::InBattleReplay = false;
    }
    static PawnsData& Pawns() { return AbstractBattleCommand::BattleData().PawnsData; }
    PawnView* View(int32_t index) const { return gate->GetPawnViewFromIndex(index); }

    // Every command that reached GateView::UpdateState so far, accepted or refused.
    const Asked& AskedSoFar() const { return asked; }
    // The commands the model logged after its set-up "G": the accepted ones.
    static Asked Logged() {
        const auto& log = AbstractBattleCommand::BattleData().EnsureCommandsRecorder().CommandStrings();
        return log.empty() ? Asked{} : Asked(log.begin() + 1, log.end());
    }
    // Drags the pawn from its centre by (dx, dy) screen pixels (y upwards) and steps a frame.
    void DragBy(int32_t index, float dx, float dy, int steps = 4) {
        // On a whole pixel, so that the distances dragged are exact.
        const Vector2 centre = h.ScreenCentre(Path(index));
        const Vector2 from{std::round(centre.x), std::round(centre.y)};
        h.Drag(Path(index), from, {from.x + dx, from.y + dy}, steps);
        h.Step();
    }
    void Tap(int32_t index) {
        h.Tap(Path(index));
        h.Step();
    }
    // Puts a pawn into the model's cell and binds its view to it.
    void Place(int32_t index, GdsEnumPawnType type, ElementEnum colour) {
        auto pawn = std::make_shared<PawnElement>(type, colour, GdsEnumPawnStatus::Normal);
        Pawns().SetBattleElement(index, pawn);
        View(index)->SetData(index % PawnsData::Width, index / PawnsData::Width, pawn, true);
    }
    testsupport::BattleFixture battle;
    testsupport::EngineHarness h;
    GateView* gate = nullptr;
    bool autoFighting = false;
    Asked refused;
    std::vector<std::string> sounds;
    int musicVolumeApplied = 0;
    std::vector<int32_t> selections;
    std::function<void()> onRefused;

private:
    Asked asked;
};

TEST(PawnViewInputTest, ADragPastTheThresholdAsksForTheNeighbourInItsDirectionSidewaysFirst) {
    struct Case {
        const char* name;
        int32_t screenWidth;
        int32_t cell;
        float dx, dy;
        Asked asked;
    };
    const int32_t c = At(2, 2);
    const Case cases[] = {
        {"100 right and 100 up", 1080, c, 100, 100, {Swap(c, c + 1)}},
        {"100 left and 100 down", 1080, c, -100, -100, {Swap(c, c - 1)}},
        {"77 right on a 1080 screen", 1080, c, 77, 0, {Swap(c, c + 1)}},
        {"76 right on a 1080 screen", 1080, c, 76, 0, {}},
        {"100 right on a 1400 screen", 1400, c, 100, 0, {Swap(c, c + 1)}},
        {"99 right on a 1400 screen", 1400, c, 99, 0, {}},
        {"100 up: the row above", 1400, c, 0, 100, {Swap(c, c - 7)}},
        {"100 down: the row below", 1400, c, 0, -100, {Swap(c, c + 7)}},
        {"99 up and 99 left", 1400, c, -99, 99, {}},
        {"the top row dragged up", 1080, At(3, 0), 0, 200, {}},
        {"the bottom row dragged down", 1080, At(3, 4), 0, -200, {}},
        {"column 0 dragged left", 1080, At(0, 2), -200, 0, {}},
    };
    for (const Case& k : cases) {
        PawnBoard board(k.screenWidth);
        board.DragBy(k.cell, k.dx, k.dy);
        EXPECT_EQ(board.AskedSoFar(), k.asked) << k.name;
    }
}

TEST(PawnViewInputTest, OnePressAsksForOneSwapAndARefusedPressNeverSwaps) {
    PawnBoard board;
    const int32_t c = At(3, 2);
    // Past the threshold three times in one drag.
    board.DragBy(c, 300, 0, 3);
    EXPECT_EQ(board.AskedSoFar(), (Asked{Swap(c, c + 1)}));

    // The press comes while the board is busy; the drag that follows on an idle board does nothing.
    const int32_t d = At(3, 3);
    auto& in = board.h.Engine().GetInput();
    const Vector2 from = board.h.ScreenCentre(Path(d));
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Exchange;
    in.InjectTouchDown(from);
    board.h.Step();
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
    in.InjectTouchMove({from.x + 200, from.y});
    in.InjectTouchUp({from.x + 200, from.y});
    board.h.Step();
    EXPECT_EQ(board.AskedSoFar(), (Asked{Swap(c, c + 1)}));

    // The next press on the same pawn starts afresh.
    board.DragBy(d, 0, -200);
    EXPECT_EQ(board.AskedSoFar(), (Asked{Swap(c, c + 1), Swap(d, d + 7)}));
}

TEST(PawnViewInputTest, AColumnSixPawnDraggedRightSendsNothingClearsTheSelectionAndIgnoresTheRestOfItsDrag) {
    PawnBoard board;
    const int32_t edge = At(6, 2);
    board.Tap(edge);
    ASSERT_EQ(PawnView::SelectedIndex(), edge);
    auto& in = board.h.Engine().GetInput();
    const Vector2 from = board.h.ScreenCentre(Path(edge));
    board.h.Press(Path(edge));
    board.h.Step();
    in.InjectTouchMove({from.x + 120, from.y});
    board.h.Step();
    EXPECT_EQ(PawnView::SelectedIndex(), -1);
    // Back and on to the left neighbour's side within the same touch.
    in.InjectTouchMove({from.x - 200, from.y});
    in.InjectTouchUp({from.x - 200, from.y});
    board.h.Step();
    EXPECT_EQ(board.AskedSoFar(), Asked{});
    EXPECT_EQ(board.selections, (std::vector<int32_t>{edge, -1}));
}

TEST(PawnViewInputTest, TapsSelectHandTheSelectionOverAndSwapWithASelectedNeighbour) {
    PawnBoard board;
    const int32_t first = At(1, 1), second = At(4, 3), third = At(4, 4);
    board.Tap(first);
    board.Tap(first);  // the selected pawn again keeps the selection
    board.Tap(second);
    EXPECT_EQ(board.AskedSoFar(), Asked{});
    board.Tap(third);
    EXPECT_EQ(board.AskedSoFar(), (Asked{Swap(third, second)}));
    EXPECT_EQ(board.selections, (std::vector<int32_t>{first, second, -1}));
    EXPECT_EQ(PawnView::SelectedIndex(), -1);

    // A diagonal neighbour is not adjacent: the selection moves, once a refused swap's pawns are back.
    board.h.StepSeconds(2);
    board.Tap(At(0, 0));
    board.Tap(At(1, 1));
    EXPECT_EQ(PawnView::SelectedIndex(), At(1, 1));
    EXPECT_EQ(board.AskedSoFar(), (Asked{Swap(third, second)}));
}

TEST(PawnViewInputTest, ATapOnABombOrGemTriggersItAndKeepsTheSelection) {
    struct Case {
        const char* name;
        GdsEnumPawnType type;
    };
    for (const Case& k : {Case{"a bomb", GdsEnumPawnType::Bomb}, Case{"a gem", GdsEnumPawnType::Gem}}) {
        PawnBoard board;
        const int32_t special = At(3, 3), selected = At(3, 2);
        board.Place(special, k.type, ElementEnum::Red);
        board.Tap(selected);
        board.Tap(special);
        EXPECT_EQ(board.AskedSoFar(), (Asked{"T@" + std::to_string(special)})) << k.name;
        EXPECT_EQ(PawnView::SelectedIndex(), selected) << k.name << ": its neighbour stays selected";
        EXPECT_TRUE(board.sounds.empty()) << k.name;
    }
}

TEST(PawnViewInputTest, WithAutoFightOnDragsDoNothingButTapsAct) {
    PawnBoard board;
    board.autoFighting = true;
    const int32_t a = At(2, 1), b = At(2, 2), bomb = At(5, 4);
    board.Place(bomb, GdsEnumPawnType::Bomb, ElementEnum::Blue);
    board.DragBy(a, 200, 0);
    EXPECT_EQ(board.AskedSoFar(), Asked{});
    board.Tap(bomb);
    board.Tap(a);
    board.Tap(b);
    EXPECT_EQ(board.AskedSoFar(), (Asked{"T@" + std::to_string(bomb), Swap(b, a)}));
}

TEST(PawnViewInputTest, TouchesActOnlyWhileThePlayerMayOperate) {
    struct Case {
        const char* name;
        std::function<void(PawnBoard&)> set;
        bool dragActs;
        bool tapActs;
    };
    const Case cases[] = {
        {"an idle board", [](PawnBoard&) {}, true, true},
        {"the auto-fight", [](PawnBoard& b) { b.autoFighting = true; }, false, true},
        {"the win or lose display", [](PawnBoard&) { GateView::IsWinOrLose = true; }, false, true},
        {"a replay", [](PawnBoard&) { BattleSceneView::InBattleReplay = true; }, false, false},
        {"the board mask", [](PawnBoard&) { GateView::SetActivePawnBoardMask(true); }, false, false},
        {"the fight's end", [](PawnBoard&) { AbstractBattleCommand::FightData().BattleHasEnd = true; }, false, false},
        {"a board that is not idle", [](PawnBoard&) { GateView::PawnBoardStateEnum = PawnBoardStateEnum::Exchange; },
         false, false},
        {"another finger on the interface",
         [](PawnBoard& b) {
             engine::Node* hud = b.h.Engine().ActiveScene()->CreateRoot("Hud");
             hud->AddComponent<engine::Canvas>();
             engine::Node* button = hud->CreateChild("Button");
             button->Rect().sizeDelta = {200, 100};
             button->Rect().anchoredPosition = {0, 800};
             button->AddComponent<engine::Image>();
             b.h.Engine().GetInput().InjectTouchDown(b.h.ScreenCentre("Hud/Button"), 1);
             b.h.Step();
         },
         false, false},
        {"another finger on the board beside it",
         [](PawnBoard& b) {
             b.h.Engine().GetInput().InjectTouchDown(b.h.ScreenCentre(Path(At(6, 4))), 1);
             b.h.Step();
         },
         true, true},
        {"two more fingers on the board",
         [](PawnBoard& b) {
             b.h.Engine().GetInput().InjectTouchDown(b.h.ScreenCentre(Path(At(6, 4))), 1);
             b.h.Engine().GetInput().InjectTouchDown(b.h.ScreenCentre(Path(At(0, 4))), 2);
             b.h.Step();
         },
         false, false},
    };
    for (const Case& k : cases) {
        const int32_t dragged = At(1, 2), tapped = At(4, 1);
        PawnBoard board;
        k.set(board);
        board.DragBy(dragged, 200, 0);
        EXPECT_EQ(board.AskedSoFar(), k.dragActs ? Asked{Swap(dragged, dragged + 1)} : Asked{}) << k.name;
        // A refused swap holds the board until both pawns are back.
        board.h.StepSeconds(2);
        board.Tap(tapped);
        EXPECT_EQ(PawnView::SelectedIndex(), k.tapActs ? tapped : -1) << k.name;
        AbstractBattleCommand::FightData().BattleHasEnd = false;
    }
}

// The views' animation of a refused swap and the board's wait for it are PawnViewAnimationTest's.
TEST(PawnViewInputTest, ARefusedSwapPlaysMoveErrorRaisesTheEventAndLeavesTheModelAlone) {
    PawnBoard board;
    const int32_t cell = BattleFixture::FirstRefusedRightSwap();
    ASSERT_GE(cell, 0) << "the fixture board has a swap that makes no line";
    const std::vector<std::string> before = BattleFixture::BoardCells();
    board.onRefused = [&] {
        EXPECT_EQ(board.sounds, std::vector<std::string>{"MoveError"}) << "the sound comes before the event";
    };
    board.DragBy(cell, 150, 0);
    EXPECT_EQ(board.refused, (Asked{Swap(cell, cell + 1)}));
    EXPECT_EQ(board.AskedSoFar(), (Asked{Swap(cell, cell + 1)}));
    EXPECT_EQ(PawnBoard::Logged(), Asked{}) << "the model logs no refused swap";
    EXPECT_EQ(board.musicVolumeApplied, 1);
    EXPECT_EQ(BattleFixture::BoardCells(), before);

    // An accepted swap, once the refused one's pawns are home, answers nothing.
    board.h.StepSeconds(2);
    const std::optional<std::pair<int32_t, int32_t>> line = BattleFixture::FirstLineSwap();
    ASSERT_TRUE(line.has_value());
    const auto [from, to] = *line;
    board.DragBy(from, to == from + 1 ? 150.0f : 0.0f, to == from + 1 ? 0.0f : -150.0f);
    EXPECT_EQ(board.AskedSoFar(), (Asked{Swap(cell, cell + 1), Swap(from, to)}));
    EXPECT_EQ(PawnBoard::Logged(), (Asked{Swap(from, to)}));
    EXPECT_EQ(board.sounds, std::vector<std::string>{"MoveError"});
    EXPECT_EQ(board.refused.size(), 1u);
}

TEST(PawnViewInputTest, TheThresholdIsTakenOnceFromAKnownScreenWidthUntilTheReset) {
    // A screen narrower than 14 pixels gives no threshold; a drag upwards must not ask for the right neighbour.
    PawnBoard board(13);
    const int32_t centre = At(3, 2);
    board.DragBy(centre, 0, 200);
    EXPECT_EQ(board.AskedSoFar(), Asked{});
    EXPECT_EQ(PawnView::ScreenMoveDelta(), 0);

    board.h.Engine().GetApplication().SetScreenSize(1080, 1920);
    EXPECT_EQ(PawnView::ScreenMoveDelta(), 77);
    board.h.Engine().GetApplication().SetScreenSize(1400, 1920);
    EXPECT_EQ(PawnView::ScreenMoveDelta(), 77) << "kept from its first use";
    PawnView::SetSelectedIndex(5);
    PawnView::ResetStaticFields();
    EXPECT_EQ(PawnView::ScreenMoveDelta(), 100);
    EXPECT_EQ(PawnView::SelectedIndex(), -1);
}

}  // namespace
