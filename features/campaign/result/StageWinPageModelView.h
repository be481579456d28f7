#pragma once
// What the win page of a stage fight or a raid shows: the title's province and stage numbers, the five
// counted resources, gems, the item, hero, troop and equipment drops, the fought mode's star conditions with
// the ones ever earned, and a discount offer that came with the rewards. The rewards are the ones the server
// rolled when the fight began (or the raid's), read from the fight-begin command's statics.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/PveFightCommand.h"
#include "features/campaign/result/StageStarConditionItemData.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "ui/framework/ModelViewBase.h"

class UserData;
class YieldItem;
class YieldResult;

class StageWinPageModelView : public ModelViewBase {
public:
    using ResourceData = GdsStage::ResourceData;  // (kind, amount, shown without counting)

    bool _dataReady = false;
    int32_t Province = 0;
    int32_t Stage = 0;
    int32_t Gem = 0;
    std::vector<ResourceData> ExpFoodIronRecruitsList;
    std::vector<std::pair<std::string, int32_t>> ItemList;
    std::vector<std::string> HeroList;
    std::vector<std::string> TroopList;
    std::vector<std::string> EquipmentList;
    bool ShowStar = false;
    int32_t ActiveStarNum = 0;
    std::shared_ptr<YieldItem> DiscountYieldItem;
    std::vector<StageStarConditionItemData> StarsConfigs;

    // The win page's resource bars show without counting and without delays.
    static inline bool IsNotShowSlider = false;
    // The won fight was the first clear of the last stage of a season province.
    static inline bool ProvinceUnlock = false;

    static std::shared_ptr<::UserData> UserData();
    static bool IsIronFull();
    static bool IsFoodFull();
    static bool IsRecruitsFull();
    static const std::shared_ptr<YieldResult>& RealYieldResult() { return PveFightCommand::RealYieldResult; }
    static const PveFightCommand::Instances& Heroes() { return PveFightCommand::Heroes; }
    static const PveFightCommand::Instances& Troops() { return PveFightCommand::Troops; }
    static const PveFightCommand::Instances& Equipments() { return PveFightCommand::Equipments; }
    static int32_t Resource() { return PveFightCommand::Resource; }
    static int32_t Treasure() { return PveFightCommand::Treasure; }

    bool DataReady() const override { return _dataReady; }
    // Marks the model ready (for good) and announces the change.
    void ReadyToRefresh();
    void UpdateInternalData() override;

    static void ResetStaticFields();
};
