#pragma once
// The model view of one enemy on the field: the enemy's mirror, the layout values taken from it, the selection
// and item-target flags, and the selected monster, the target of hero skills, items and lord skills.

#include <cstdint>
#include <memory>

#include "base/Event.h"
#include "ui/framework/ModelViewBase.h"

class BattleUnit;
class BattleUnitModelViewObject;

class MonsterModelView : public ModelViewBase {
public:
    // Horizontal centre of the enemy in layout cells ((StartX + EndX + 1) / 2) and the cells it covers.
    int32_t X = 0;
    int32_t Width = 0;
    int32_t Y = 0;
    bool Selected = false;
    // The record is a Boss or BigBoss.
    bool IsBoss = false;
    // The record has a battle skeleton; otherwise the body is an image.
    bool IsSkeletonMonster = false;
    // The selected battle item may be used on this monster.
    bool CanUseItem = false;
    // The enemy's unit mirror; null until SetData.
    std::shared_ptr<BattleUnitModelViewObject> BattleUnitMVO;
    // The enemy's index in its wave (the mirror's); -1 without a mirror.
    int32_t Index() const;

    bool DataReady() const override { return BattleUnitMVO != nullptr; }
    void ClearData() override { BattleUnitMVO = nullptr; }

    // Mirrors the enemy unless a mirror is held; a revived enemy's mirror starts at health 0. Announces it.
    void SetData(const std::shared_ptr<BattleUnit>& battleUnit, bool fromRevive);
    // X, Width, Y and IsSkeletonMonster from the mirror (nothing without one).
    void UpdateInternalData() override;
    // CanUseItem from the battle model's rule for the item slot on the mirror; announces nothing.
    void RefreshUseItemState(int32_t itemPos);
    // Selected = (the given model view is this one), announced.
    void SelectMonsterChange(const std::shared_ptr<MonsterModelView>& modelView);

    // The selected monster; null for none. Setting the stored value does nothing; another value is stored and
    // raises _selectMonsterChangeAction with it.
    static const std::shared_ptr<MonsterModelView>& SelectMonsterModelView() { return _selectedMonsterModelView; }
    static void SetSelectMonsterModelView(std::shared_ptr<MonsterModelView> value);
    // The newly selected model view (null when the selection is cleared).
    static inline Event<const std::shared_ptr<MonsterModelView>&> _selectMonsterChangeAction;

    static void ResetStaticFields();

    // Active: hears the selection changes; inactive: neither hears them nor counts as selected.
    void Activate() override;
    void Deactivate() override;

private:
    static inline std::shared_ptr<MonsterModelView> _selectedMonsterModelView;
    std::shared_ptr<void> _selectSubscription;
};
