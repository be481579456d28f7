/*
 * Turns an old and a new score into a score text and a coloured difference, which the model
 * formats when it updates and the view copies into two text widgets.
 */
#include "features/arena/ranked/RankArenaScoreChangePopupView.h"

#include "base/CompositeFormat.h"
#include "features/arena/ranked/RankArenaBands.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"

using PlinthUtils::Utility;

void RankArenaScoreChangePopupModelView::SetData(int32_t oldScore, int32_t newScore) {
    OldScore = oldScore;
    NewScore = newScore;
    InvokeDataChangeEvent();
}

void RankArenaScoreChangePopupModelView::UpdateInternalData() {
    // Widened to 64 bits before the subtraction, so scores at opposite ends of the 32-bit range
    // cannot overflow. 1180 to 1200 gives (+20), 1200 to 1185 gives (-15), and equal scores give
    // (0) in the loss colour.
    const int64_t change = int64_t{NewScore} - OldScore;
    // A loss carries its own sign.
    ChangeScoreStr = change >= 1 ? base::Format("<color={0}>(+{1})</color>", {rank_arena_bands::GainColor, change})
                                 : base::Format("<color={0}>({1})</color>", {rank_arena_bands::LossColor, change});
}

void RankArenaScoreChangePopupView::SetData(const std::any& param) {
    if (const auto* value = std::any_cast<ViewParam>(&param)) ModelView().SetData(value->OldScore, value->NewScore);
}

void RankArenaScoreChangePopupView::Refresh() {
    const RankArenaScoreChangePopupModelView& model = ModelView();
    Utility::SetTextContent(Score, std::to_string(model.NewScore));
    Utility::SetTextContent(ChangeScore, model.ChangeScoreStr);
}

void RankArenaScoreChangePopupView::Register() {
    using V = RankArenaScoreChangePopupView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "Score", &V::Score);
    engine::AddField(type, "ChangeScore", &V::ChangeScore);
}
