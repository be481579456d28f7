#pragma once
// What the hero detail page hands the growth screens when it was opened with a list: the list to browse
// there and the hero to start from.

#include <string>
#include <vector>

#include "ui/params/ParamRecord.h"

struct LevelUpPageParamList : ParamRecord {
    LevelUpPageParamList(std::vector<std::string> heroList, std::string heroId)
        : HeroList(std::move(heroList)), HeroId(std::move(heroId)) {}
    std::vector<std::string> HeroList;
    std::string HeroId;
};

struct AscensionPageViewParamList : ParamRecord {
    AscensionPageViewParamList(std::vector<std::string> heroList, std::string heroId)
        : HeroList(std::move(heroList)), HeroId(std::move(heroId)) {}
    std::vector<std::string> HeroList;
    std::string HeroId;
};

struct BreakThroughParam : ParamRecord {
    BreakThroughParam(std::vector<std::string> heroList, std::string currentId)
        : HeroList(std::move(heroList)), CurrentId(std::move(currentId)) {}
    std::vector<std::string> HeroList;
    std::string CurrentId;
};
