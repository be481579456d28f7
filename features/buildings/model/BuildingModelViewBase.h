#pragma once
// Base of the model views of one building: the building named by its id, read from the player data at the
// time the views hand in, with the progress of its running work.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/framework/UserDataModelView.h"

class BuildingData;
class GdsBuilding;

class BuildingModelViewBase : public UserDataModelView {
public:
    // Setting either announces a change when the value differs.
    int64_t Time() const { return _time; }
    void SetTime(int64_t time) { SetValue(_time, time); }
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { SetValue(_id, std::move(id)); }
    // Both at once, with one change notice.
    void SetData(std::string id, int64_t time);

    const ::GdsBuilding* GdsBuilding = nullptr;  // the record of the building's kind
    int32_t Level = 0;
    std::optional<float> WorkProgress;             // 0 to 1; empty when no running work is shown
    int32_t WorkLeftTime = 0;                      // seconds
    std::shared_ptr<::BuildingData> BuildingData;  // null when the id names no building

    bool DataReady() const override { return !_id.empty(); }
    // The common update; without a building under the id only BuildingData changes (to null).
    void UpdateInternalDataIfUserDataReady() override;

protected:
    int64_t _time = 0;
    std::string _id;
};
