#pragma once
// One tile of the city: it finds the building record standing on it (by the record's Pos) and spawns that
// building's view from the building's template, placed under the tile.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "gamedata/settings/BuildingEnum.h"
#include "net/CommandChangeInfo.h"
#include "platform/engine/Object.h"
#include "ui/framework/UserDataModelView.h"
#include "ui/framework/ViewBase.h"

class BuildingData;
class BuildingView;

class TileModelView : public UserDataModelView {
public:
    const std::string& Pos() const { return _pos; }
    void SetPos(std::string pos) { SetValue(_pos, std::move(pos)); }

    std::shared_ptr<::BuildingData> BuildingData;
    bool BuildingExisted() const { return BuildingData != nullptr; }
    ::BuildingEnum BuildingEnum() const;
    int32_t BuildingLevel() const;
    bool Upgrading() const;

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalDataIfUserDataReady() override;
    // Whether a notice concerns this tile: Reload, or a BuildingChange naming its building.
    bool Concerns(UserDataChangeTypeEnum kind, const CommandChangeInfo& info) const;

private:
    std::string _pos;
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription notices_;
};

class TileView : public ViewBase<TileModelView> {
public:
    int32_t Position = 0;

    BuildingView* Building() const { return _buildingView.Get(); }

protected:
    void OnCreate() override;
    void Refresh() override;

private:
    engine::Ref<BuildingView> _buildingView;
    // Each spawn request's number; an instance that arrives for an older request goes back to the pool.
    uint64_t spawnRequest_ = 0;
};
