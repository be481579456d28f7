#pragma once
// The stand-alone exchange shop screen's parameter: the shop it shows.

#include <string>
#include <utility>

#include "ui/params/ParamRecord.h"

struct ContentExchangeShopPara : ParamRecord {
    std::string Id;

    ContentExchangeShopPara() = default;
    explicit ContentExchangeShopPara(std::string id) : Id(std::move(id)) {}
};
