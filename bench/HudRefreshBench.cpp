// One full HUD refresh, the model's recomputation and the screen's 27 steps with recording entry slots, over a
// player of 300 heroes, 500 items (half of them lucky-draw fragments) and 40 missions (a mission table built
// here, with the activity task "1" over the same missions) on the sample HUD template. The counter gives
// refreshes per second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "features/hud/HudView.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/RedPointButton.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::ordered_json;

// These sizes also fix the spread of the data below: with 40 missions, the asked levels run from
// 10 to 49, on both sides of the player's level 30.
constexpr int kHeroes = 300;
constexpr int kItems = 500;
constexpr int kTasks = 40;

// The path is relative, so the working directory must be the one that holds content/sample. A file
// that can't be opened gives an empty string and no error, which is what the caller tests for.
std::string SampleTemplate(const std::string& address) {
    std::ifstream file("content/sample/catalogue/" + address + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

static void BM_HudRefresh(benchmark::State& state) {
    const std::string hudTemplate = SampleTemplate("Hud/Templates/Hud");
    const std::string entryTemplate = SampleTemplate(HudView::OnlineTreasureEntryPath);
    // Checked before any static state is set, so this early return has nothing to undo.
    if (hudTemplate.empty() || entryTemplate.empty()) {
        state.SkipWithError("run from the source folder: the sample HUD template is missing");
        return;
    }
    {
        // The harness, the fixture and the design data live in this inner block, so they are
        // destroyed before the static resets at the end of the function.
        testsupport::EngineHarness h;
        testsupport::UiFixture ui{h};
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        RegisterHudTypes();
        testsupport::PlayerDesignData data;
        Json heroes = Json::object();
        Json items = Json::object();
        for (int i = 0; i < kItems; ++i) {
            const std::string id = "item_" + std::to_string(i);
            Json row = testsupport::ItemRow(id);
            // Even rows cost 5 each while the owned counts run from 1 to 9, so some stacks cover
            // the cost and some do not: item_2 holds 3, item_4 holds 5.
            if (i % 2 == 0) {
                row["type"] = "4";
                row["display_type"] = "2";
                row["lucky_cost_num"] = 5;
            }
            row["max_num"] = 999;
            data.Add("Item", row);
            items[id] = Json{{"id", id}, {"num", 1 + i % 9}};
        }
        // Missions reaching a player level: every third one reported unclaimed, every fifth claimed, the rest
        // judged at load; the activity task holds each mission in one of its four statuses.
        Json missions = Json::object();
        Json activity = Json::object();
        for (int i = 0; i < kTasks; ++i) {
            const std::string id = "mission_" + std::to_string(i);
            // mission_0 asks for level 10, mission_20 for 30 and mission_39 for 49.
            data.Add("Mission", Json{{"id", id},
                                     {"name", id},
                                     {"order", i},
                                     {"begin_cost", Json::array()},
                                     {"end_cost", Json::array({Json::array({"b", Json::array({"level", 10 + i})})})},
                                     {"reward", Json::array()}});
            // The test for three comes first, so 0, 15 and 30 are unclaimed although five divides
            // them too. That makes 14 unclaimed and 5 claimed, and leaves 21 without an entry.
            if (i % 3 == 0)
                missions[id] = static_cast<int32_t>(TaskState::Unclaimed);
            else if (i % 5 == 0)
                missions[id] = static_cast<int32_t>(TaskState::Claimed);
            activity[id] = i % 4;
        }
        // All rows must be added by now, and the tables are loaded before the player is parsed and
        // InitTaskData runs.
        data.Load();
        for (int i = 0; i < kHeroes; ++i)
            heroes[std::to_string(i)] = Json{{"id", std::to_string(i)}, {"base_id", "hero_0"}, {"level", 1}};
        Json player = {{"id", "p1"},
                       {"level", 30},
                       {"update_time", 1000},
                       {"heroes", heroes},
                       {"items", items},
                       {"missions", missions},
                       {"active_tasks", {{"1", {{"id", "1"}, {"tasks", activity}}}}}};
        auto user = UserData::GetUserDataFromJson(player.dump());
        user->InitTaskData();
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 100000;
        // The slots capture this counter by reference, so they must be cleared before it goes out
        // of scope.
        int slotCalls = 0;
        auto record = [&slotCalls](HudView&) { ++slotCalls; };
        // With recorders in the slots, a refresh pays for calling each entry but not for an
        // entry's own work.
        HudView::Slots.GemDealHudEntryShow = record;
        HudView::Slots.GuideMissionHudView = record;
        HudView::Slots.WelfareHudView = record;
        HudView::Slots.EventEntryHudView = record;
        HudView::Slots.ExchangeShopHudView = record;
        HudView::Slots.ChoicePackageHudView = record;
        HudView::Slots.OnlineBoxStartCollect = record;
        HudView::Slots.OnlineBoxHudEntries = [&slotCalls](HudView&, const engine::Template&) { ++slotCalls; };
        h.Content().Put(HudView::OnlineTreasureEntryPath, entryTemplate);
        // The grey material of the closed arena.
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, SampleTemplate(UiEffectHelper::UiGrayMaterialPath));
        // The template goes under the path the registry gives for the screen. Find's result is
        // dereferenced directly, so "Hud" must be registered by this point.
        h.Content().Put(std::string(ScreenRegistry::Find("Hud")->path), hudTemplate);
        h.Step();
        ui.Manager().ShowUi("Hud");
        // ShowUi's return is not taken as the end of opening: frames run until the stack holds the
        // screen, within the limit of 10, and then two more.
        h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("Hud"); }, 10);
        h.StepFrames(2);
        // A missing node and a node without the component both end as a null hud, which is
        // reported instead of entering the timed loop.
        engine::Node* node = ui.Layer(UiLayerEnum::Base)->Find("Hud");
        HudView* hud = node ? node->GetComponent<HudView>() : nullptr;
        if (!hud) {
            state.SkipWithError("the HUD did not open");
        } else {
            for (auto _ : state) {
                // The model is recomputed first, so Refresh shows this iteration's values.
                hud->ModelView().UpdateInternalData();
                hud->Refresh();
            }
            benchmark::DoNotOptimize(slotCalls);
            // Read after the loop, so it adds nothing to the timing; the counter is left out when
            // the button reference is empty.
            if (::RedPointButton* tasks = hud->TaskRedButton.Get()) state.counters["task_red"] = tasks->Number;
            // The 1 is multiplied by the iteration count and divided by the time: 1000 iterations
            // in half a second give 2000.
            state.counters["refreshes"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
        }
        // Reached on the failure path too, so no slot keeps a reference to slotCalls after the
        // block.
        HudView::Slots = {};
    }
    UserDataUpdateManager::ResetStaticFields();
    UserData::ResetStaticFields();
}
BENCHMARK(BM_HudRefresh)->Unit(benchmark::kMicrosecond);
