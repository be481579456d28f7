/*
 * Writes team figures into text widgets: power as a tween on a sequence the caller keeps between
 * calls, cost at once from the current player's data.
 */
#include "features/hero_growth/team_editor/TeamPowerDisplay.h"

#include <cmath>

#include "base/CompositeFormat.h"
#include "base/Conversions.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"

namespace team_power_display {

namespace {
constexpr double kPowerCountSeconds = 0.4;
}

void CountPower(engine::SequencePtr& sequence, const engine::Ref<engine::Text>& text,
                const engine::Ref<engine::Animator>& animator, int32_t oldPower, int32_t newPower) {
    auto count = engine::Tweens::To<float>(
        [oldPower] { return static_cast<float>(oldPower); },
        [text](const float& value) {
            // Rounding down means a rise from 10 to 20 shows 20 only at the end, while a fall from
            // 20 to 10 shows 10 slightly early.
            PlinthUtils::Utility::SetTextContent(text, base::ToInt32(std::floor(value)));
        },
        static_cast<float>(newPower), kPowerCountSeconds);
    count->SetEase(engine::Ease::Linear);
    // A sequence that has run to its end is dead; the next count starts a new one.
    if (!sequence || !sequence->IsActive()) sequence = engine::Tweens::NewSequence();
    sequence->Append(count);
    // Fires at once, even if the count waits behind an earlier one; equal powers set no trigger.
    if (engine::Animator* a = animator.Get(); a && newPower != oldPower) a->SetTrigger(newPower < oldPower ? "Down" : "Up");
}

void ShowCost(const engine::Ref<engine::Text>& text, int32_t cost) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without a player the limit is 0, so cost 12 reads "12/0".
    PlinthUtils::Utility::SetTextContent(text, base::Format("{0}/{1}", cost, user ? user->MaxTeamCost : 0));
}

}  // namespace team_power_display
