#pragma once
// The model of the detail screen of one building: its name, level, descriptions and whether it may be moved.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/framework/ModelViewBase.h"

class BuildingData;
class GdsBuilding;

class BuildingDetailModelView : public ModelViewBase {
public:
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { SetValue(_id, std::move(id)); }

    std::string Name;
    int32_t Level = 0;
    std::string LevelDetail;
    std::string BuildDetail;
    bool CanMove = false;
    std::shared_ptr<::BuildingData> BuildingData;
    const ::GdsBuilding* GdsBuilding = nullptr;

    // Stronghold, forge, barrack and training camp describe their levels in a text rather than numbers.
    bool LevelDetailIsString() const;

    bool DataReady() const override { return !_id.empty(); }
    // Nothing changes while the player has no building under the id.
    void UpdateInternalData() override;
    // Forgets the building.
    void Deactivate() override;

private:
    std::string _id;
};
