#pragma once
// The share package's reward pop-up parameter: the rewards bought and the package they came with.

#include <memory>
#include <string>

#include "ui/params/ParamRecord.h"

class Yield;

struct SharePackRewardIps : ParamRecord {
    std::shared_ptr<::Yield> Reward;
    std::string PackageId;
};
