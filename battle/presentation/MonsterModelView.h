#pragma once
// The model view of one enemy on the field. So far the enemy's mirror and the selected monster, the target of
// hero skills, items and lord skills.

#include <cstdint>
#include <memory>

#include "base/Event.h"
#include "ui/framework/ModelViewBase.h"

class BattleUnitModelViewObject;

class MonsterModelView : public ModelViewBase {
public:
    // The enemy's unit mirror; null until the view is bound to an enemy.
    std::shared_ptr<BattleUnitModelViewObject> BattleUnitMVO;
    // The enemy's index in its wave (the mirror's); -1 without a mirror.
    int32_t Index() const;

    // The selected monster; null for none. Setting the stored value does nothing; another value is stored and
    // raises _selectMonsterChangeAction with it.
    static const std::shared_ptr<MonsterModelView>& SelectMonsterModelView() { return _selectedMonsterModelView; }
    static void SetSelectMonsterModelView(std::shared_ptr<MonsterModelView> value);
    // The newly selected model view (null when the selection is cleared).
    static inline Event<const std::shared_ptr<MonsterModelView>&> _selectMonsterChangeAction;

    static void ResetStaticFields();

private:
    static inline std::shared_ptr<MonsterModelView> _selectedMonsterModelView;
};
