#pragma once
// The receive pop-up's parameter with a follow-up: the rewards and what runs, with its argument, when the
// pop-up closes.

#include <any>
#include <functional>
#include <memory>

#include "ui/params/ParamRecord.h"

class Yield;

struct CommonReceiveIps : ParamRecord {
    std::function<void(const std::any&)> AfterClosePopupAction;
    std::any AfterCloseData;
    std::shared_ptr<::Yield> Yield;
};
