#pragma once
// What the hero detail page hands the growth screens when it was opened with a list: the list to browse
// there and the hero to start from.

#include <string>
#include <utility>
#include <vector>

#include "ui/params/ParamRecord.h"

struct LevelUpPageParamList : ParamRecord {
    LevelUpPageParamList(std::vector<std::string> idList, std::string heroId)
        : IdList(std::move(idList)), HeroId(std::move(heroId)) {}
    std::vector<std::string> IdList;
    std::string HeroId;
};

struct AscensionPageViewParamList : ParamRecord {
    AscensionPageViewParamList(std::vector<std::string> idList, std::string heroId)
        : IdList(std::move(idList)), HeroId(std::move(heroId)) {}
    std::vector<std::string> IdList;
    std::string HeroId;
};

struct BreakThroughParam : ParamRecord {
    BreakThroughParam(std::vector<std::string> idList, std::string currentId)
        : IdList(std::move(idList)), CurrentId(std::move(currentId)) {}
    std::vector<std::string> IdList;
    std::string CurrentId;
};
