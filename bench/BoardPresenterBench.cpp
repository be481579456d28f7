// The board presenter's frame: a board of 35 pawn views and 60 effects taken from and returned to the object
// pool, the pawn views marked busy and the wait for completion settling the board once they are done, then
// one engine frame on a manual clock (frames per second).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/board/PawnElement.h"
#include "foundation/EventsPoster.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Http.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"

namespace {

constexpr int kEffects = 60;
constexpr double kFrame = 1.0 / 60.0;

// Both names are pasted into the JSON unescaped, so neither may hold a quote or a backslash.
std::unique_ptr<engine::Template> MakeTemplate(const char* name, const char* component) {
    return engine::Template::Parse(std::string(R"({"format": "template/1", "root": {"name": ")") + name +
                                       R"(", "components": [{"type": ")" + component + R"("}]}})",
                                   name);
}

// Wraps a template already in memory as a finished load. The handle only points at the source,
// which must therefore outlive every use of the handle.
GateView::TemplateHandle Loaded(const engine::Template& source) {
    auto handle =
        std::make_shared<GateView::TemplateUnit>(source.Name(), nullptr, AssetBundleManager::UnloadEnum::NotAuto);
    handle->Resource = &source;
    handle->Loaded = true;
    return handle;
}

}  // namespace

// Each pass spawns 7 x 5 = 35 pawn views, marks them busy, starts the wait and plays the effects.
// It then ends the effects, frees the views and steps the engine once. Engine, templates and gate
// are built once, so the passes share one pool.
static void BM_BoardFrame(benchmark::State& state) {
    // These names must match the component types written into the two templates below.
    engine::ComponentRegistry::Instance().Register<PawnView>("PawnView");
    engine::ComponentRegistry::Instance().Register<EventsPoster>("EventsPoster");
    // Held here as well as in the options, because the loop still advances it after the options
    // are moved into the engine.
    auto clock = std::make_shared<engine::ManualClock>();
    engine::EngineOptions options;
    options.clock = clock;
    options.dataFolder = std::filesystem::temp_directory_path() / "pawnline-board-bench";
    options.contentFolder = options.dataFolder / "content";
    auto engine = std::make_unique<engine::Engine>(std::move(options));
    engine::Scene* scene = engine->CreateScene("Battle");
    engine->SetActiveScene("Battle");
    const auto pawnTemplate = MakeTemplate("Pawn", "PawnView");
    const auto effectTemplate = MakeTemplate("HitEmpty", "EventsPoster");

    engine::Node* gateNode = scene->CreateRoot("GateView");
    GateView* gate = gateNode->AddComponent<GateView>();
    gate->RootTransform = gateNode->CreateChild("Pawns");
    gate->PawnNodeResource = Loaded(*pawnTemplate);
    GateView::PawnHitEmptyEffectResource = Loaded(*effectTemplate);
    const auto pawn =
        std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal);

    std::vector<PawnView*> views;
    std::vector<engine::Node*> effects;
    for (auto _ : state) {
        views.clear();
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 7; ++x) {
                PawnView* view = gate->SpawnPawnView(x, y, pawn, true);
                GateView::BusyPawnViews.insert(view);
                views.push_back(view);
            }
        // Set afresh because a good pass ends in Fill; otherwise the check after the step could
        // pass on the last frame's state.
        GateView::PawnBoardStateEnum = PawnBoardStateEnum::EliminateOrTrigger;
        GateView::StartWaitToCompleteRoutine();
        for (int i = 0; i < kEffects; ++i) gate->PlayPawnHitEmptyEffect(engine::Vector3{0, static_cast<float>(i), 0});
        // The effects report their end, the views finish and go back, and the frame settles the board.
        for (engine::Node* root : scene->RootNodes())
            if (auto* poster = root->GetComponent<EventsPoster>(); poster && root->ActiveSelf())
                poster->AnimationEventTrigger(EventEnum::DeleteSelf, "");
        for (PawnView* view : views) {
            // Leaves the busy set before going back to the pool, so the set holds no returned view
            // when the engine steps.
            GateView::BusyPawnViews.erase(view);
            engine->Pool().Return(view);
        }
        // The clock and the step move by the same 1/60 second.
        clock->Advance(kFrame);
        engine->Step(kFrame);
        if (GateView::PawnBoardStateEnum != PawnBoardStateEnum::Fill || gate->TrackedEffectCount() != 0) {
            state.SkipWithError("the board did not settle or an effect stayed out of the pool");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The static effect handle points at a template local to this function, so it must not survive
    // the return.
    GateView::ResetStaticFields();
    PawnView::ResetStaticFields();
    EventsPoster::ResetStaticFields();
    // Destroyed by hand while the templates still exist: they are declared after the engine and
    // would otherwise be destroyed before it.
    engine.reset();
}
BENCHMARK(BM_BoardFrame);
