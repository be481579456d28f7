#pragma once
// Tutorial scripts for tests: rows of the "Tutorial" table with their enciphered scripts, then the load of the
// design data and the scripts and the step executor on a "Game" node of the active scene.

#include <exception>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "features/tutorial/TutorialEventListener.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/EncryptDecrypt.h"
#include "foundation/RoutineUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"

namespace tutorial_test {

struct TutorialTestScripts {
    testsupport::EngineHarness& h;
    testsupport::PlayerDesignData& design;

    // A row of the "Tutorial" table and its script.
    void Script(const std::string& id, const nlohmann::json& steps, bool forced,
                nlohmann::json row = nlohmann::json::object()) {
        row["id"] = id;
        row["script"] = "script_" + id;
        design.Add("Tutorial", row);
        h.Content().Put(std::string(TutorialManager::ScriptFolder) + "script_" + id,
                        EncryptDecrypt::Encrypt(nlohmann::json{{"isForced", forced}, {"steps", steps}}.dump()));
    }
    // The one forced tutorial "10", started on "loadingEnd".
    void Forced(const nlohmann::json& steps) {
        design.Setting.TutorialIds = {"10"};
        Script("10", steps, true);
    }
    // An optional tutorial "20", started on "openCityScene".
    void Optional(const nlohmann::json& steps) {
        Script("20", steps, false,
               {{"TriggerInterface", "openCityScene"}, {"conditions", {{"default", nlohmann::json::object()}}}});
    }
    // Loads the design data and the scripts, then activates the listener; its node, or null when the scripts
    // did not load.
    engine::Node* Ready() {
        design.Load();
        auto ended = std::make_shared<bool>(false);
        engine::Component* owner = h.Engine().ActiveScene()->CreateRoot("Loader")->AddComponent<engine::Component>();
        RoutineUtils::StartThrowingRoutine(owner, TutorialManager::LoadTutorialResourcesRoutine(owner),
                                           [ended](std::exception_ptr e) { *ended = !e; });
        const bool loaded = h.RunUntil([&] { return *ended; }, 60);
        EXPECT_TRUE(loaded) << "the tutorial scripts did not load";
        if (!loaded) return nullptr;
        engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Game");
        node->AddComponent<TutorialEventListener>();
        h.StepFrames(3, 0.1);
        return node;
    }
};

}  // namespace tutorial_test
