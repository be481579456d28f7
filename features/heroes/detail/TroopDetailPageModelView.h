#pragma once
// The model view of the troop detail page: the shown troop record (the player's own, a new record of a design,
// or another player's troop) and its display model, with whether it has reached its level cap.

#include <memory>

#include "ui/cards/TroopMVOBase.h"
#include "ui/framework/ModelViewBase.h"

class TroopData;

class TroopDetailPageModelView : public ModelViewBase {
public:
    const std::shared_ptr<::TroopData>& TroopData() const { return _troopData; }
    // Announces a change only for another record.
    void SetTroopData(std::shared_ptr<::TroopData> value) { SetValue(_troopData, std::move(value)); }

    std::unique_ptr<TroopMVOBase> TroopMVO;
    bool CanNotLevelUp = false;

    bool DataReady() const override { return _troopData != nullptr; }
    // A fresh display model of the record's instance id, so a record the player does not own never shows the
    // figures of the troop shown before it.
    void UpdateInternalData() override;
    // Forgets the record.
    void Deactivate() override;

private:
    std::shared_ptr<::TroopData> _troopData;
};
