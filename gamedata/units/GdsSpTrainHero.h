#pragma once
// The special training that turns an ordinary hero into its special form.

#include <memory>
#include <string>

#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsSpTrainHero : public GdsAbstractBase {
public:
    GdsSpTrainHero() = default;
    explicit GdsSpTrainHero(const GdsJsonRow& row);

    std::string GdsSpTrainHeroId;          // 3: the row's id, also read into Id
    std::string BannerPath;                // 4
    std::string IconPath;                  // 5
    std::string DisplayName;               // 6
    std::string Description;               // 7
    std::shared_ptr<Cost> TrainCondition;  // 8
    std::shared_ptr<Cost> TrainCost;       // 9
    std::string NormalHero;                // 10: the ordinary hero's id
    std::string SpHero;                    // 11: the special hero it becomes
    std::shared_ptr<Cost> UnlockCost;      // 12: the condition that opens the training
    std::string IconPathBlack;             // 13: icon while locked
};
