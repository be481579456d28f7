#pragma once
// The tween runner: one component per engine, on the node "[TweenRunner]" of the persistent scene, which the
// soft reload's destroy-all leaves alone. The engine calls Run in its tween phase; Tweens (Tweens.h) is the
// entry game code uses. A destroyed runner node is made anew on the next use (its tweens are gone).

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/tween/Tween.h"

namespace engine {

class TweenRunner final : public Component {
public:
    static constexpr const char* NodeName = "[TweenRunner]";
    // The engine's runner, made on first use.
    static TweenRunner& Of(Engine& engine);
    // The engine's runner when one exists, else null.
    static TweenRunner* Find(Engine& engine);

    // Makes the tween live (it first advances in the next tween phase).
    void Add(const TweenPtr& tween);
    // The tween phase: advances every live top-level tween by the frame's scaled or unscaled delta.
    void Run();
    // Kill the live top-level tweens of a target (by object id) or id; each returns how many it killed.
    int Kill(const Object* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    size_t ActiveCount() const;

private:
    std::vector<TweenPtr> Live() const;
    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> added_;  // made during Run: they join after it
    bool running_ = false;
};

// Registers "engine::TweenRunner".
void RegisterTweenTypes();

}  // namespace engine
