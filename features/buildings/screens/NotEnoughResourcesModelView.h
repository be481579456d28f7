#pragma once
// The model of the not-enough-resources pop-ups: the short resource and amount, the gem price of the amount and
// the chests the player can open for it.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/settings/BuildingEnum.h"
#include "ui/framework/ModelViewBase.h"

class NotEnoughResourcesModelView : public ModelViewBase {
public:
    int32_t NeedValue = 0;
    PlayerResourceEnum ResourceEnum = PlayerResourceEnum::None;
    GdsEnumTaskType TaskType = GdsEnumTaskType::None;
    int64_t OwnGemCount = 0;
    int32_t NeedGemCount = 0;
    std::vector<std::string> ItemIdList;

    bool DataReady() const override { return ResourceEnum != PlayerResourceEnum::None; }
    // Always announced, even for the same value.
    void SetNeedValue(int32_t value) { SetValue(NeedValue, value, true); }
    void Refresh() { InvokeDataChangeEvent(); }
    void UpdateInternalData() override;
    void Deactivate() override;
};
