#pragma once
// The two points of the co-op map that claim the co-op's victory reward: the final reward point on the
// season's final province (one look per state of the player's reward; the end drama after a claim within
// the window) and the base camp, the camera's home, which claims only when its template unlocks it.

#include <memory>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

class Clickable;
class Yield;

class GveFinalRewardView : public engine::Component {
public:
    engine::NodeRef Unaccepted;
    engine::NodeRef Accepted;
    engine::NodeRef Ended;
    engine::NodeRef Collected;

    // The look of the player's final reward state on the map shown.
    void SetData();
    void Click(::Clickable* clickable);
    void GetFinalRewardSuccess(const std::shared_ptr<Yield>& yield);
    // After the reward pop-up closes: the season's end drama, once, for a claim within the window.
    void PlayAnimation();

    bool WillPlayAnimation() const { return _playAnimation; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<::Clickable> _clickable;
    bool _clickableLooked = false;
    bool _playAnimation = false;
    Event<::Clickable*>::Subscription clickSubscription_;
    EventToken rewardToken_ = 0;
};

class GveBaseCampView : public engine::Component {
public:
    static constexpr const char* LockedWarning = "未解锁!";

    // Whether a tap claims the victory reward; set by the template only.
    bool _unlock = false;

    void SetData(bool unlock) { _unlock = unlock; }
    void Click(::Clickable* clickable);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<::Clickable> _clickable;
    bool _clickableLooked = false;
    Event<::Clickable*>::Subscription clickSubscription_;
};
