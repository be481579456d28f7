#pragma once
// The welfare hub's parameter: the tab it opens on.

#include <cstdint>
#include <string>

#include "ui/params/ParamRecord.h"

enum class WharfItemType : int32_t { Pass = 1, Fund = 2 };

struct WharfViewIps : ParamRecord {
    static constexpr const char* ViewName = "WharfView";
    ::WharfItemType WharfItemType = ::WharfItemType::Pass;

    WharfViewIps() = default;
    explicit WharfViewIps(::WharfItemType type) : WharfItemType(type) {}
};
