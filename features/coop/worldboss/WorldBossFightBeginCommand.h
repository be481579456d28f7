#pragma once
// "kingdom_boss_fight_begin": opens a fight against the world boss with a normal team. The team and the boss's
// battle stage stay in statics; a reply with content pays the stage's first fight cost and keeps the seed and
// the boss as the battle's only enemy (whose hit points have no end), an empty reply fails with 2300. The
// team editor's fight start waits for ResponseData.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class StageEnemyInfo;

// JSON keys "seed" and "can_fight".
class WorldBossResponseData {
public:
    int32_t Seed = 0;
    bool CanFight = false;
};

class WorldBossFightBeginCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "kingdom_boss_fight_begin";
    static constexpr int32_t WorldBossNotAvailable = 2300;

    static inline std::string TeamId;
    static inline std::string BossStageId;
    // Null from construction until a reply with content arrives.
    static inline std::shared_ptr<WorldBossResponseData> ResponseData;
    static inline std::shared_ptr<::StageEnemyInfo> EnemyInfo;

    WorldBossFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string bossStageId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    // Nothing is checked locally.
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    // Without a server: a fresh non-negative seed from the engine's random source (0 without an engine), never
    // from the battle's generator.
    std::string GetLocalResponseData() const override;

    static void ResetStaticFields();
};
