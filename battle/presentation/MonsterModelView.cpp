#include "battle/presentation/MonsterModelView.h"

#include "battle/presentation/BattleUnitModelViewObject.h"

int32_t MonsterModelView::Index() const { return BattleUnitMVO ? BattleUnitMVO->Index : -1; }

void MonsterModelView::SetSelectMonsterModelView(std::shared_ptr<MonsterModelView> value) {
    if (value == _selectedMonsterModelView) return;
    _selectedMonsterModelView = std::move(value);
    _selectMonsterChangeAction.Invoke(_selectedMonsterModelView);
}

void MonsterModelView::ResetStaticFields() {
    _selectedMonsterModelView = nullptr;
    _selectMonsterChangeAction.Clear();
}
