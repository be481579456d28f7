// One success and one failure event of a command through both response listeners, subscribed as enabled scene
// components, with the routing tables at their full size (212 success rows and 52 failure rows). The success
// row reacts at once and the failure row is silent, so nothing piles up in the main-thread queue; the failure
// still writes its error-code record (to a hook that drops it).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "net/AbstractCommand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

class BenchCommand : public AbstractCommand {
public:
    explicit BenchCommand(std::string name) : AbstractCommand(0, nullptr), name_(std::move(name)) {}
    std::optional<std::string> Name() const override { return name_; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}

private:
    std::string name_;
};

void RespondRouting(benchmark::State& state) {
    RespondRoutes::Clear();
    int64_t reactions = 0;
    for (int i = 0; i < 211; ++i)
        RespondRoutes::AddSuccess(
            {"route_" + std::to_string(i), {}, SuccessReaction::Now([&](const std::any&) { ++reactions; })});
    RespondRoutes::AddSuccess({"stage_fight", {}, SuccessReaction::Now([&](const std::any&) { ++reactions; })});
    for (int i = 0; i < 52; ++i) RespondRoutes::AddFailure({"route_" + std::to_string(i), FailureKinds::Any, nullptr});
    StartupHooks::DataLogUtilityClientErrorCodeLog = [](const std::string&, const std::string&, const std::string&,
                                                        const std::string&) {};

    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Listeners");
    root->AddComponent<AnyDataChangeListener>();
    root->AddComponent<ViewRespondListener>();
    h.Step();
    AnyDataChangeListener::EnterGameBefore = true;
    int64_t kinds = 0;
    auto counted = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [&](UserDataChangeTypeEnum, const CommandChangeInfo&) { ++kinds; });

    BenchCommand success("stage_fight");
    BenchCommand failure("route_51");
    const CommandChangeInfo info(std::make_shared<std::string>("settled"));
    for (auto _ : state) {
        AbstractCommand::ExecuteSuccessEvent.Invoke(success, AbstractCommand::CommandExecuteEnum::Response, info);
        AbstractCommand::ExecuteFailEvent.Invoke(failure, AbstractCommand::CommandExecuteEnum::Server, 2001);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["events/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 2), benchmark::Counter::kIsRate);
    state.counters["reactions"] = static_cast<double>(reactions);
    state.counters["kinds"] = static_cast<double>(kinds);
    counted.Reset();
    root->SetActive(false);  // the listeners leave the command events before the harness goes
    RespondRoutes::Clear();
    StartupHooks::Clear();
    ViewRespondListener::ResetStaticFields();
    AnyDataChangeListener::ResetStaticFields();
}
BENCHMARK(RespondRouting);

}  // namespace
