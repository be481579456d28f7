/*
 * Holds the data a monster view draws: SetData makes the mirror, and UpdateInternalData derives
 * the layout values from it. The selected monster is one static value shared by the model views;
 * storing a new one raises an event, and each active model view answers it by comparing itself
 * with the new selection.
 */
#include "battle/presentation/MonsterModelView.h"

#include "battle/model/units/BattleUnit.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "gamedata/store/GdsAbstractFighter.h"

int32_t MonsterModelView::Index() const { return BattleUnitMVO ? BattleUnitMVO->Index : -1; }

void MonsterModelView::SetData(const std::shared_ptr<BattleUnit>& battleUnit, bool fromRevive) {
    // A held mirror is kept even if another unit is passed, so a caller that rebinds has to call
    // ClearData first.
    if (!BattleUnitMVO && battleUnit) BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*battleUnit);
    if (BattleUnitMVO) {
        if (fromRevive) BattleUnitMVO->Health = 0;
        const GdsAbstractFighter* record = BattleUnitMVO->GdsAbstractFighter;
        IsBoss = record && (record->Type == GdsEnumMonsterType::Boss || record->Type == GdsEnumMonsterType::BigBoss);
    }
    InvokeDataChangeEvent();
}

void MonsterModelView::UpdateInternalData() {
    if (!BattleUnitMVO) return;
    // EndX is part of the span, hence the + 1. Cells 4 to 7 give X 6 and Width 4; the single cell
    // 4 gives X 4, as the integer division drops the half.
    X = (BattleUnitMVO->StartX + BattleUnitMVO->EndX + 1) / 2;
    Width = BattleUnitMVO->EndX + 1 - BattleUnitMVO->StartX;
    Y = BattleUnitMVO->Y;
    const GdsAbstractFighter* record = BattleUnitMVO->GdsAbstractFighter;
    IsSkeletonMonster = record && record->BattleSkeleton && !record->BattleSkeleton->empty();
}

void MonsterModelView::RefreshUseItemState(int32_t itemPos) {
    CanUseItem = BattleUnitModelViewObject::CanUseItemToTarget(itemPos, BattleUnitMVO.get());
}

void MonsterModelView::SelectMonsterChange(const std::shared_ptr<MonsterModelView>& modelView) {
    Selected = modelView.get() == this;
    InvokeDataChangeEvent();
}

void MonsterModelView::SetSelectMonsterModelView(std::shared_ptr<MonsterModelView> value) {
    if (value == _selectedMonsterModelView) return;
    _selectedMonsterModelView = std::move(value);
    _selectMonsterChangeAction.Invoke(_selectedMonsterModelView);
}

void MonsterModelView::Activate() {
    ModelViewBase::Activate();
    using Action = decltype(_selectMonsterChangeAction);
    _selectSubscription = std::make_shared<Action::Subscription>(_selectMonsterChangeAction.Subscribe(
        [this](const std::shared_ptr<MonsterModelView>& selected) { SelectMonsterChange(selected); }));
}

// Clears only this object's flag; the static selection stays until it is set again or reset.
void MonsterModelView::Deactivate() {
    ModelViewBase::Deactivate();
    _selectSubscription = nullptr;
    Selected = false;
}

void MonsterModelView::ResetStaticFields() {
    _selectedMonsterModelView = nullptr;
    _selectMonsterChangeAction.Clear();
}
