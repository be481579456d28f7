#pragma once
// The hero handbook (table "HandBook"), one per operating area: the collectable heroes with their
// activation rewards and the reward steps for the number of heroes activated.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class HandBookMission {
public:
    HandBookMission() = default;
    // "target", "rewards", "order".
    explicit HandBookMission(const nlohmann::ordered_json& token);

    int32_t Target = 0;  // activated heroes needed
    std::shared_ptr<Yield> Reward;
    int32_t Order = 0;
};

class HeroHandBook {
public:
    HeroHandBook() = default;
    // "heroes", the required "obtain_ways", "activate_reward", "show_time".
    explicit HeroHandBook(const nlohmann::ordered_json& token);

    std::string HeroBaseId;
    std::vector<std::string> ObtainWays;
    std::shared_ptr<Yield> ActivateReward;
    int64_t ShowTime = 0;  // listed from this server time on
};

class GdsHandBook : public GdsAbstractBase {
public:
    GdsHandBook() = default;
    explicit GdsHandBook(const nlohmann::ordered_json& row);

    std::string HandBookId;
    std::shared_ptr<Cost> UnlockCost;
    std::vector<std::shared_ptr<HandBookMission>> HandBookMissions;
    OrderedMap<std::string, std::shared_ptr<HeroHandBook>> HeroHandBooks;  // by hero base id
    std::vector<std::string> OpAreaList;
};

template <>
struct RecordLayout<HandBookMission> {
    using Fields = FieldList<Field<0, &HandBookMission::Target>, Field<1, &HandBookMission::Reward>,
                             Field<2, &HandBookMission::Order>>;
};
template <>
struct RecordLayout<HeroHandBook> {
    using R = HeroHandBook;
    using Fields = FieldList<Field<0, &R::HeroBaseId>, Field<1, &R::ObtainWays>, Field<2, &R::ActivateReward>,
                             Field<3, &R::ShowTime>>;
};
template <>
struct RecordLayout<GdsHandBook> {
    using R = GdsHandBook;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::HandBookId>, Field<4, &R::UnlockCost>, Field<5, &R::HandBookMissions>,
                             Field<6, &R::HeroHandBooks>, Field<7, &R::OpAreaList>>;
};
