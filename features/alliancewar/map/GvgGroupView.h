#pragma once
// One alliance's group on the war map: a city per war team, placed on the map's positions in team order. The
// views are made as needed and kept; each refresh hands every city its team and the changes kept for it while
// the player was away.

#include <memory>
#include <vector>

#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "platform/engine/Object.h"
#include "ui/framework/ViewBase.h"

class GvgTeamView;
struct AllianceWarReviveInfo;

class GvgGroupModelView : public ModelViewBase {
public:
    const std::shared_ptr<::GvgGroupData>& GvgGroupData() const { return _gvgGroupData; }
    // Announces a change only for another group object.
    void SetGvgGroupData(std::shared_ptr<::GvgGroupData> value) { SetValue(_gvgGroupData, std::move(value)); }

private:
    std::shared_ptr<::GvgGroupData> _gvgGroupData;
};

// The kill and revive displays that a player's kept changes leave; both null without changes.
struct KeptDisplays {
    std::shared_ptr<const TeamStatusChange> KillInfo;
    std::shared_ptr<const AllianceWarReviveInfo> ReviveInfo;
};
KeptDisplays DeriveKeptDisplays(const std::vector<std::shared_ptr<const TeamStatusChange>>* changes);

class GvgGroupView : public ViewBase<GvgGroupModelView> {
public:
    std::vector<engine::NodeRef> TeamRoots;
    // 0: the own alliance; any other value: the opponent.
    int32_t GroupIndex = 0;
    engine::Ref<GvgTeamView> GvgTeamViewTemplate;

    const std::vector<engine::Ref<GvgTeamView>>& TeamViews() const { return _gvgTeamViewList; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override;

private:
    std::vector<engine::Ref<GvgTeamView>> _gvgTeamViewList;
    EventToken sceneDataToken_ = 0;
};
