/*
 * Moves a node along a graph of path nodes, choosing a random successor at each one. OnEnable sets
 * the first pair, current_ and next_, and the routine then walks one leg at a time, shifting the
 * pair forward until a node has no successor.
 */
#include "foundation/ui/Walker.h"

#include <algorithm>
#include <cmath>

#include "foundation/PlinthUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"

WalkerPathNode* WalkerPathNode::RandomNextPathNode() const {
    if (NextPathNodes.empty()) return nullptr;
    engine::Engine* e = GetEngine() ? GetEngine() : engine::Engine::Current();
    const int32_t count = static_cast<int32_t>(NextPathNodes.size());
    const int32_t index = e ? e->GetRandom().Range(0, count) : 0;
    return NextPathNodes[static_cast<size_t>(index)].Get();
}

int32_t Walker::WalkDirection(engine::Vector3 startPosition, engine::Vector3 endPosition) {
    const float angle =
        PlinthUtils::Utility::Angle360({endPosition.x - startPosition.x, endPosition.y - startPosition.y});
    // Half-sectors of 22.5 degrees are paired so that direction n is centred on 45 * n degrees: 50
    // gives sector 2 and direction 1, while 350 gives sector 15 and (16 / 2) % 8 = 0.
    const auto sector = static_cast<int32_t>(std::floor(angle / 22.5f));
    return ((sector + 1) / 2) % 8;
}

void Walker::SetWalkAnimation(engine::Vector3 startPosition, engine::Vector3 endPosition) {
    if (engine::Animator* animator = Animator.Get()) {
        animator->SetInteger(AnimatorStateUpFlagName, WalkDirection(startPosition, endPosition));
    }
}

void Walker::OnEnable() {
    // Enabling starts again from the first node, wherever the walker was before.
    current_ = FirstPathNode;
    WalkerPathNode* first = current_.Get();
    next_ = first ? first->RandomNextPathNode() : nullptr;
    if (!first || !next_.Get()) {
        engine::Log::Warning("Walker needs a first path node with a next one");
        return;
    }
    StartRoutine(GotoNextPathNodeRoutine());
}

engine::Routine Walker::GotoNextPathNodeRoutine() {
    engine::Engine* e = GetEngine();
    while (current_.Get() && next_.Get() && e) {
        const double startTime = e->Time();
        // Both ends are read once per leg, so a path node that moves meanwhile is not followed
        // until the next leg.
        const engine::Vector3 start = current_->GetNode()->Rect().Position();
        const engine::Vector3 end = next_->GetNode()->Rect().Position();
        SetWalkAnimation(start, end);
        const double distance = std::hypot(end.x - start.x, end.y - start.y);
        const double duration = Speed > 0 ? distance / Speed : 0.0;
        double rate = 0;
        while (rate <= 1) {
            // Without a duration (no positive speed, or both nodes at the same place) 2.0 puts the
            // walker on the end at once; the loop still waits a frame, so a cycle of such legs
            // cannot hang the game.
            rate = duration > 0 ? (e->Time() - startTime) / duration : 2.0;
            // The pass that goes beyond 1 is clamped, so the leg finishes exactly on its end node.
            const auto t = static_cast<float>(std::clamp(rate, 0.0, 1.0));
            GetNode()->Rect().SetPosition(
                {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t, start.z + (end.z - start.z) * t});
            co_await engine::NextFrame();
        }
        current_ = next_;
        next_ = current_->RandomNextPathNode();
    }
}
