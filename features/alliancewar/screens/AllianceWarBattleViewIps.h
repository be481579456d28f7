#pragma once
// The war battle screen's parameter: the player whose locked war team is attacked.

#include <string>
#include <utility>

#include "ui/framework/IView.h"

class AllianceWarBattleViewIps : public UiViewParam {
public:
    std::string TargetId;

    AllianceWarBattleViewIps() = default;
    explicit AllianceWarBattleViewIps(std::string targetId) : TargetId(std::move(targetId)) {}
    std::string ToViewDataLog() override { return TargetId; }
};
