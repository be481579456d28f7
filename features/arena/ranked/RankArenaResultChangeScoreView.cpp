/*
 * Hands a settlement from the opening parameter to the model, which shares its ownership and
 * raises the data change.
 */
#include "features/arena/ranked/RankArenaResultChangeScoreView.h"

#include "battle/flow/FightSettlement.h"

// The pointer is stored before the event, so listeners find the new settlement.
void RankArenaResultChangeScoreModelView::SetData(std::shared_ptr<RankingArenaFightSettlement> settlement) {
    Settlement = std::move(settlement);
    InvokeDataChangeEvent();
}

void RankArenaResultChangeScoreView::SetData(const std::any& param) {
    if (const auto* settlement = std::any_cast<std::shared_ptr<RankingArenaFightSettlement>>(&param))
        ModelView().SetData(*settlement);
}

void RankArenaResultChangeScoreView::Register() { RegisterScreenType<RankArenaResultChangeScoreView>(Name); }
