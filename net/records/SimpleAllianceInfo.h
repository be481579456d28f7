#pragma once
// The short form of an alliance that replies name another alliance by.

#include <string>

#include "net/records/RecordJson.h"

struct SimpleAllianceInfo {
    std::string AllianceId;    // "id"
    std::string AllianceName;  // "alliance_name"
    std::string Flag;          // "flag"
    std::string Icon;          // "icon"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.AllianceId);
        field("alliance_name", r.AllianceName);
        field("flag", r.Flag);
        field("icon", r.Icon);
    }
};
