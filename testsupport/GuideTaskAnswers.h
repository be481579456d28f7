#pragma once
// The guide line of the development server's players, kept with the stored player: every player holds the first
// designed line from his first login (the HUD shows it once the scripted start is over, and the level-up to
// level 2 opens it once), with the first task of its first chapter done. A task claim pays the task's resources
// once and makes the chapter's reward ready when all its tasks are claimed; a chapter claim pays the chapter's
// resources, makes the next chapter's first task done, and ends the line after its last chapter.

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;
class PlayerStore;

struct GuideTaskAnswers {
    // The player level from which the server hands out the guide line.
    static constexpr int64_t FromLevel = 1;
    // The status of a claim of a task or chapter that is not ready.
    static constexpr int32_t NotClaimableStatus = 101;

    // Gives the stored player the first designed line when its level has reached FromLevel and it holds none.
    static void AddGuideLine(nlohmann::ordered_json& player);
    // Answers "refresh_guide_task", "claim_guide_mission_reward" and "claim_guide_chapter_reward" from the store.
    static void Serve(GameServer& server, std::shared_ptr<PlayerStore> store);
};

}  // namespace testsupport
