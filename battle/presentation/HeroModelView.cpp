/*
 * Holds the mirror a hero card shows and works out whether the selected item may be used on it,
 * announcing the change after either step.
 */
#include "battle/presentation/HeroModelView.h"

#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/presentation/BattleUnitModelViewObject.h"

void HeroModelView::SetData(const std::shared_ptr<BattleUnit>& hero) {
    if (!BattleUnitMVO && hero) BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*hero);
    InvokeDataChangeEvent();
}

void HeroModelView::RefreshUseItemState(int32_t itemPos) {
    const BattleUnit* live = nullptr;
    if (BattleUnitMVO)
        for (const auto& hero : AbstractBattleCommand::FightData().Heroes)
            if (hero && hero->Guid == BattleUnitMVO->Guid) {
                live = hero.get();
                break;
            }
    // With no live hero of that guid the test stops at the null check, so the item rule never
    // receives a null target.
    CanUseItem = live && BattleUnit::CanUseItemToTarget(itemPos, live);
    InvokeDataChangeEvent();
}
