/*
 * Titles one reward row by rank range and fills its reward list. The row template sits in a static
 * field shared by every card, which TemplateAsync fills and ResetStaticFields clears. SetData
 * needs the whole table besides its own row, because the last row is titled from the one before
 * it.
 */
#include "ui/widgets/RankingRewardsCardView.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Layout.h"
#include "ui/widgets/UiYield.h"

void RankingRewardsCardView::TemplateAsync(std::function<void(const engine::Template*)> callback) {
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
        _templateField, Path, [callback = std::move(callback)](const engine::Template* loaded) {
            // Cached before the callback runs, so a callback that asks for the template again
            // already finds it stored.
            _templateField = loaded;
            if (callback) callback(loaded);
        });
}

void RankingRewardsCardView::SetData(const std::shared_ptr<ChallengeRankingReward>& rankingReward,
                                     const std::vector<std::shared_ptr<ChallengeRankingReward>>& allRewards) {
    if (!rankingReward) return;
    // Compares pointers, not contents: an equal copy of a row is not found and is titled by its
    // own range.
    const auto found = std::find(allRewards.begin(), allRewards.end(), rankingReward);
    const auto index = found - allRewards.begin();
    // RankingBegin counts from zero and is exclusive as a rank, RankingEnd is inclusive: 0 and 1
    // give the single rank 1, while 3 and 10 give 4 to 10. A last row after one ending at 100
    // reads "> 100".
    const ChallengeRankingReward& row = *rankingReward;
    std::string title;
    // The last row is open-ended: everyone below the previous row's last rank. A table of one row has no
    // previous row and is titled by its own range.
    if (found != allRewards.end() && index + 1 == static_cast<std::ptrdiff_t>(allRewards.size()) && index > 0 &&
        allRewards[static_cast<size_t>(index - 1)])
        title = I18N::GetString("ce_ranking_rewards_title_single",
                                {"> " + std::to_string(allRewards[static_cast<size_t>(index - 1)]->RankingEnd)});
    else if (row.RankingEnd - row.RankingBegin == 1)
        title = I18N::GetString("ce_ranking_rewards_title_single", {int64_t{row.RankingBegin} + 1});
    else
        title = I18N::GetString("ce_ranking_rewards_title", {int64_t{row.RankingBegin} + 1, row.RankingEnd});
    PlinthUtils::Utility::SetTextContent(RankTitle, title);
    if (UiYield* list = Yield.Get()) list->Init(row.Rewards, false, nullptr, true);
    // Done last, since the title and the rewards set above affect the layout.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*GetNode());
}
