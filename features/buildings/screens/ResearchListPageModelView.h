#pragma once
// The models of the research list of a training camp or a forge: the page (the entries the building offers up
// to two levels ahead, the finished units of its queue) and one row (the entry's state in the building, its
// texts, what the player can pay for, and the running research or queue).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/buildings/model/BuildingModelViewBase.h"
#include "ui/framework/ModelViewBase.h"

class BuildingData;

enum class ResearchListItemStatusEnum : int32_t {
    Locked = 0,
    CanResearch = 1,
    IsResearching = 2,
    CanCollectResearch = 3,
    CanCraft = 4,
    IsCrafting = 5,
    IsTraining = 6,
    CanCollectItem = 7,
    CanCollectHero = 8,
    OtherItemIsResearchingOrCrafting = 9,
    CurrentItemIsResearchingInOtherBuilding = 10,
};

class ResearchListPageModelView : public BuildingModelViewBase {
public:
    // The building the open page shows; every row reads it.
    static inline std::shared_ptr<::BuildingData> CurrentBuilding;

    std::vector<std::string> ProductionList;
    int32_t CurrentCount = 0;  // units of the running queue finished so far

    // Units in the queue.
    int32_t TrainedCount() const;
    bool ShowBottom() const;

    void UpdateInternalDataIfUserDataReady() override;

    static void ResetStaticFields() { CurrentBuilding.reset(); }
};

class ResearchListItemModelView : public ModelViewBase {
public:
    std::string Id;  // a hero plan in the camp, an item in the forge; set without a notice
    std::string Name;
    std::string Describe;
    std::string Icon;
    int32_t OwnItemCount = 0;
    int32_t MaxCount = 0;
    int32_t LeftTime = 0;
    int32_t CraftingOrTrainingCount = 0;
    ResearchListItemStatusEnum Status = ResearchListItemStatusEnum::Locked;
    bool CanToResearch = false;

    int64_t Time() const { return _time; }
    // Always announced, even for the same value.
    void SetTime(int64_t time) { SetValue(_time, time, true); }
    const std::shared_ptr<::BuildingData>& BuildingData() const { return ResearchListPageModelView::CurrentBuilding; }
    bool IsForge() const;

    bool DataReady() const override { return !Id.empty(); }
    void UpdateInternalData() override;
    void Deactivate() override;

private:
    void RefreshStatus();

    int64_t _time = 0;
};
