#pragma once
// "titan_fight_begin": opens a fight against the alliance titan, whose remaining HP the whole alliance shares.
// The team editor stores the alliance's titan check, clears ResponseData, executes the command and waits for
// ResponseData to be set again. The cost of the titan's mode is paid with the reply, and only when the server
// still reports the titan available.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/FightCommand.h"

class CostItem;
class GdsStage;
class StageEnemyInfo;

// Read from the whole reply object. JSON keys: "hp", "state", "modes_data_id", "stage_id", "seed".
class TitanFightBeginResponseData {
public:
    double Hp = 0;      // the titan's remaining HP
    int32_t State = 0;  // 0: available
    std::string ModesDataId;
    std::string StageId;
    int32_t Seed = 0;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("hp", r.Hp);
        field("state", r.State);
        field("modes_data_id", r.ModesDataId);
        field("stage_id", r.StageId);
        field("seed", r.Seed);
    }
};

class TitanFightBeginCommand : public FightBeginCommand {
public:
    static constexpr std::string_view WireName = "titan_fight_begin";
    // No titan check, the titan not available, or a mode the stage does not fight.
    static constexpr int32_t TitanUnavailableCode = 1100;
    static constexpr int32_t CostNotMetCode = 100;
    // From the reply: the server reports the titan below 0.01 HP or not available.
    static constexpr int32_t TitanGoneCode = 1101;

    // May the alliance titan be fought now.
    using AllianceTitanInfoCheckEvent = std::function<bool()>;

    TitanFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string stageId, std::string modesDataId,
                           std::string teamId);

    // The accepted begin reply; null until one arrives and after a refused one.
    static std::shared_ptr<TitanFightBeginResponseData> ResponseData;
    // The titan as the battle's only enemy wave.
    static std::shared_ptr<::StageEnemyInfo> StageEnemies;
    static AllianceTitanInfoCheckEvent AllianceTitanInfoCheckMethod;
    static void ResetStaticFields();

    // The cost items of one fight in the stage's mode of that id; none when the stage does not list the mode or
    // has no cost list at its position.
    static std::optional<std::vector<std::shared_ptr<CostItem>>> ModeFightCost(const GdsStage& stage,
                                                                               std::string_view modesDataId);

    // 1100, then 100 for a cost item not met, else 0.
    int32_t GetResultCode() override;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    // The fight is on; the fighting team is kept only with the reply.
    void BeginLocalChange(::UserData& user) override;
    int32_t ApplyReply(::UserData& user, const nlohmann::ordered_json& reply, CommandChangeInfo& result) override;

private:
    std::string _stageId;
    std::string _modesDataId;
    std::string _teamId;
    std::vector<std::shared_ptr<CostItem>> _fightCost;  // the cost the check accepted
};
