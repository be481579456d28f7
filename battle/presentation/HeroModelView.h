#pragma once
// The model view of one hero card of the battle HUD: the hero's unit mirror and whether the battle item selected
// now may be used on the hero.

#include <cstdint>
#include <memory>

#include "ui/framework/ModelViewBase.h"

class BattleUnit;
class BattleUnitModelViewObject;

class HeroModelView : public ModelViewBase {
public:
    // Null until SetData.
    std::shared_ptr<BattleUnitModelViewObject> BattleUnitMVO;
    bool CanUseItem = false;

    bool DataReady() const override { return BattleUnitMVO != nullptr; }
    void ClearData() override { BattleUnitMVO = nullptr; }

    // Mirrors the hero unless a mirror is already held (the view keeps the one it showed), then announces it.
    void SetData(const std::shared_ptr<BattleUnit>& hero);
    // CanUseItem from the battle model's rule for the item slot on the live hero of the mirror's guid (false
    // without one), then announces the change.
    void RefreshUseItemState(int32_t itemPos);
};
