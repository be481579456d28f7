#pragma once
// The alliance titan on the campaign map: the map's slots, and the titan template placed in the slot its
// record names. The slot that holds the titan is published for the HUD and the map camera; none while no
// titan is placed.

#include <cstdint>
#include <memory>
#include <vector>

#include "net/AbstractCommand.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "ui/framework/ViewBase.h"

class TitanPositionOnMapModelView : public ModelViewBase {
public:
    // The titan's slot; -1 without an alliance or a titan.
    int32_t TitanPosition = -1;

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

class TitanPositionOnMapView : public ViewBase<TitanPositionOnMapModelView> {
public:
    static constexpr const char* TemplatePath = "Map/Prefabs/TitanOnMap";

    static inline engine::NodeRef CurTitanTransform;
    static void ResetStaticFields() { CurTitanTransform = nullptr; }

    // The slot nodes, indexed from 0.
    std::vector<engine::NodeRef> PositionTransforms;

    // No titan published, and every slot emptied.
    void Clear();

    static void RegisterType();

protected:
    void Refresh() override;

private:
    void Place(int32_t position);

    // Bumped by every placement and clear, so a load that a later one overtook places nothing.
    int32_t _generation = 0;
    // The template load's failure watch while a placement waits for it.
    std::shared_ptr<void> _loadFailed;
};
