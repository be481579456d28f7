#pragma once
// The SP training of one owned copy of an ordinary hero: the SP form it becomes, its art and the materials the
// training consumes.

#include <memory>
#include <string>

#include "gamedata/store/GdsSharedEnums.h"
#include "ui/framework/ModelViewBase.h"

class Cost;
class UserData;

class SpTrainCraftCostModelView : public ModelViewBase {
public:
    std::string HeroId;
    std::string SpHeroBaseId;
    std::string SpHeroName;
    std::string SpHeroIconPath;
    std::string SpHeroIconPathBlack;
    ::RealmEnum RealmEnum = ::RealmEnum::RealmNone;
    std::shared_ptr<Cost> RequireCostAndDependent;

    bool DataReady() const override { return !HeroId.empty(); }
    void SetData(std::string heroId) {
        HeroId = std::move(heroId);
        InvokeDataChangeEvent();
    }
    // A hero, design or training record that cannot be found leaves the derived fields empty.
    void UpdateInternalData() override;
    static std::shared_ptr<::UserData> UserData();
};
