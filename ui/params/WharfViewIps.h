#pragma once
// The welfare hub's parameter: the tab it opens on and what that tab shows (a pass, fund or battle pass id, "2"
// for the toad page).

#include <cstdint>
#include <string>

#include "ui/framework/IView.h"

enum class WharfItemType : int32_t { Null = 0, Pass = 1, Fund = 2, Toad = 3, BattlePass = 4 };

struct WharfViewIps : UiViewParam {
    static constexpr const char* ViewName = "WharfView";
    ::WharfItemType WharfItemType = ::WharfItemType::Pass;
    std::string ViewId;

    WharfViewIps() = default;
    explicit WharfViewIps(::WharfItemType type, std::string viewId = {})
        : WharfItemType(type), ViewId(std::move(viewId)) {}

    // "<kind>-<id>", the kind by its name.
    std::string ToViewDataLog() override {
        const char* kind = "Null";
        switch (WharfItemType) {
            case ::WharfItemType::Pass:
                kind = "Pass";
                break;
            case ::WharfItemType::Fund:
                kind = "Fund";
                break;
            case ::WharfItemType::Toad:
                kind = "Toad";
                break;
            case ::WharfItemType::BattlePass:
                kind = "BattlePass";
                break;
            case ::WharfItemType::Null:
                break;
        }
        return std::string(kind) + "-" + ViewId;
    }
};
