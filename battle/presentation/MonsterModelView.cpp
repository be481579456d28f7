#include "battle/presentation/MonsterModelView.h"

void MonsterModelView::SetSelectMonsterModelView(std::shared_ptr<MonsterModelView> value) {
    if (value == _selectedMonsterModelView) return;
    _selectedMonsterModelView = std::move(value);
    _selectMonsterChangeAction.Invoke(_selectedMonsterModelView);
}

void MonsterModelView::ResetStaticFields() {
    _selectedMonsterModelView = nullptr;
    _selectMonsterChangeAction.Clear();
}
