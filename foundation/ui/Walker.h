#pragma once
// A scene figure that walks endlessly along a network of path points, choosing each next point at random,
// and tells its animator which of eight directions it walks in.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/anim/Animator.h"

class WalkerPathNode : public engine::Component {
public:
    std::vector<engine::Ref<WalkerPathNode>> NextPathNodes;

    // One of NextPathNodes, each with equal chance (the engine's random source); null when there are none.
    WalkerPathNode* RandomNextPathNode() const;
};

class Walker : public engine::Component {
public:
    engine::Ref<WalkerPathNode> FirstPathNode;
    float Speed = 1;  // world units per second
    engine::Ref<engine::Animator> Animator;
    std::string AnimatorStateUpFlagName;

    // 0 right, 1 up-right, 2 up ... 7 down-right, each covering 45 degrees around its direction.
    static int32_t WalkDirection(engine::Vector3 startPosition, engine::Vector3 endPosition);
    void SetWalkAnimation(engine::Vector3 startPosition, engine::Vector3 endPosition);

    WalkerPathNode* CurrentPathNode() const { return current_.Get(); }
    WalkerPathNode* NextPathNode() const { return next_.Get(); }

protected:
    void OnEnable() override;

private:
    engine::Routine GotoNextPathNodeRoutine();

    engine::Ref<WalkerPathNode> current_;
    engine::Ref<WalkerPathNode> next_;
};
