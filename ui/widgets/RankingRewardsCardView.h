#pragma once
// One row of a ranking reward table: the rank range as a title and the range's rewards in a reward list. The
// row template is loaded once and kept until the soft reload.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

class ChallengeRankingReward;
class UiYield;

class RankingRewardsCardView : public engine::Component {
public:
    static constexpr const char* Path = "ChallengeEventCommon/Templates/CERankingRewardsCard";

    engine::Ref<engine::Text> RankTitle;
    engine::Ref<UiYield> Yield;

    // Hands the row template to the callback: the cached one at once, else once loaded (then cached).
    static void TemplateAsync(std::function<void(const engine::Template*)> callback);
    // Titles the row by its place among allRewards and shows its rewards, merged and without reveal.
    void SetData(const std::shared_ptr<ChallengeRankingReward>& rankingReward,
                 const std::vector<std::shared_ptr<ChallengeRankingReward>>& allRewards);
    static void ResetStaticFields() { _templateField = nullptr; }

private:
    static inline const engine::Template* _templateField = nullptr;
};
