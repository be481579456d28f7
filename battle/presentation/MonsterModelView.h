#pragma once
// The model view of one enemy on the field. So far only the selected monster, the target of hero skills,
// items and lord skills.

#include <memory>

#include "base/Event.h"
#include "ui/framework/ModelViewBase.h"

class MonsterModelView : public ModelViewBase {
public:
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
