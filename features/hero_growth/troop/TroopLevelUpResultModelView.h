#pragma once
// The model of the troop level-up result: it records the troop's level and experience, executes
// "troop_level_up" and, once the reply has succeeded, derives the level and experience gained.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/HeroGrowthParams.h"

class GdsTroop;

class TroopLevelUpResultModelView : public ModelViewBase {
public:
    std::vector<std::string> ExpCardBaseIdList;
    int32_t OldLevel = 0;
    int32_t OldExp = 0;
    std::string TargetId;
    ::ViewType ViewType = ::ViewType::TroopLevelUp;
    const GdsTroop* TargetGdsTroop = nullptr;
    int32_t CurrentLevel = 0, CurrentExp = 0, CurrentMaxExp = 0, CurrentMaxLevel = 0, ChangeLevel = 0, ChangeExp = 0;
    bool GetResultSuccess = false;

    void SetData(::ViewType viewType, const std::string& targetId, const std::vector<std::string>& expCardIdList);
    void Refresh() { InvokeDataChangeEvent(); }
    void UpdateInternalData() override;
    void Activate() override;
    void Deactivate() override;

    // Experience gained from (oldLevel, oldExp) to (newLevel, newExp) at the star's bar lengths.
    static int32_t GetChangeExp(int32_t oldLevel, int32_t oldExp, int32_t newLevel, int32_t newExp, int32_t star);

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};
