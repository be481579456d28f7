#pragma once
// The model of the big troop card (the troop half of a team slot shown for another player's team).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/framework/ModelViewBase.h"

class AttributeItem;
class GdsTroop;
class TroopData;

class CommonTroopItemBigCardModelView : public ModelViewBase {
public:
    std::shared_ptr<::TroopData> TroopData;
    const ::GdsTroop* GdsTroop = nullptr;
    std::string TroopName;
    int32_t Stars = 0;
    int32_t CurrentLevel = 0;
    int32_t Power = 0;
    std::vector<std::shared_ptr<AttributeItem>> Abilities;

    bool DataReady() const override { return TroopData != nullptr; }
    // Keeps the record, then looks up its design: a base id the troop table lacks raises the table's not-found
    // error and announces no change.
    void SetData(std::shared_ptr<::TroopData> troopData);
    void UpdateInternalData() override;
};
