#pragma once
// Tweens: a value moved from its start to an end over a duration along an ease, and sequences that place
// tweens, intervals and callbacks on one time line. The runner (TweenRunner.h) advances every live tween
// once per frame in the engine's tween phase, after the updates and before the routines.
//
// - A new tween is live at once and first advances in the next tween phase, by that frame's delta: scaled
//   time, or unscaled time with SetIgnoreTimeScale(true). Tweens made inside the tween phase wait for the
//   next one.
// - Delay: time first goes to the delay; the start value is read when the delay has passed (OnStart runs
//   then), so a tween starts from wherever its target is at that moment.
// - Loops: SetLoops(n, type) runs n loops of the duration (-1: infinite; 0 counts as 1). Restart jumps back
//   to the start, Yoyo runs every second loop backwards. OnStepComplete runs at the end of each loop,
//   OnComplete after the last one, then OnKill; a completed tween is dead. A tween of duration 0 completes
//   in its first advance after its delay.
// - The default ease is OutQuad.
// - Per advance: OnStart (once), the value is set, OnUpdate, then any OnStepComplete and OnComplete.
//   A callback that throws is logged and the tween goes on.
// - Kill(complete): dead at once and OnKill runs; with complete the end value is set and OnComplete runs
//   first (an infinite tween ends at the end of its current loop).
// - Targets are weak: a tween whose target has been destroyed dies at its next advance, with no callbacks.
// - Sequences: Append places a tween at the current end, Join at the place of the item appended, joined or
//   inserted last, Insert at a time; AppendInterval moves the end; AppendCallback and InsertCallback place
//   a call. A placed tween's delay shifts its place and its loops count (infinite loops count as one).
//   A placed tween belongs to the sequence: the runner no longer advances it, Kill on it does nothing, its
//   OnKill never runs, and its start value is read when the sequence first reaches it. Items at one time
//   run in the order they were placed. Callbacks run when the sequence reaches their time moving forwards
//   (not in the backward loops of a yoyo), once per loop. An empty or callback-only sequence completes in
//   its first advance.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/tween/Ease.h"

namespace engine {

class Engine;
class Sequence;

enum class LoopType { Restart = 0, Yoyo = 1 };

class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetDelay(double seconds);
    Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // By exact name (Ease.h); an unknown name throws ArgumentException "Unknown ease: <name>".
    Tween& SetEase(std::string_view name);
    Tween& SetIgnoreTimeScale(bool ignore = true);
    Tween& SetId(std::string id);
    Tween& SetTarget(Object* target);
    Tween& OnStart(std::function<void()> f);
    Tween& OnUpdate(std::function<void()> f);
    Tween& OnStepComplete(std::function<void()> f);
    Tween& OnComplete(std::function<void()> f);
    Tween& OnKill(std::function<void()> f);

    void Kill(bool complete = false);
    // Live: neither completed nor killed.
    bool IsActive() const { return !dead_; }
    bool IsComplete() const { return complete_; }
    bool IsStarted() const { return started_; }
    bool InSequence() const { return inSequence_; }
    const std::string& Id() const { return id_; }
    uint64_t TargetId() const { return target_.Id(); }
    bool IgnoresTimeScale() const { return ignoreTimeScale_; }
    Ease GetEase() const { return ease_; }
    double Delay() const { return delay_; }
    int32_t Loops() const { return loops_; }
    // One loop, in seconds.
    virtual double Duration() const { return duration_; }
    // Time advanced so far, the delay included.
    double Elapsed() const { return elapsed_; }
    int32_t CompletedLoops() const { return completedLoops_; }

protected:
    explicit Tween(double duration) : duration_(duration < 0 ? 0 : duration) {}
    // Reads start values when the delay has passed.
    virtual void Startup() {}
    // Sets the state at `position` seconds into one loop (0..Duration()), moving forwards or not.
    virtual void ApplyAt(double position, bool forward) = 0;
    // A restart loop begins (sequences rewind their items).
    virtual void OnLoopBegin(bool /*restart*/) {}
    Engine* GetEngine() const { return engine_; }
    float Eased(double position) const;

private:
    friend class TweenRunner;
    friend class Sequence;

    // Moves to `elapsed` seconds (the delay included) and runs the callbacks the move crosses.
    void GoTo(double elapsed);
    void Advance(double dt) { GoTo(elapsed_ + dt); }
    // Back to the start of the first loop, values included, with no callbacks.
    void Rewind();
    // The length a sequence gives this tween: delay and loops (infinite counted once).
    double PlacedLength() const;
    bool TargetLost() const;
    void Die(bool notify);
    void Fire(const std::function<void()>& f) const;

    double duration_;
    double delay_ = 0;
    int32_t loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = kDefaultOvershoot;
    bool ignoreTimeScale_ = false;
    std::string id_;
    Ref<Object> target_;
    std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

    Engine* engine_ = nullptr;
    double elapsed_ = 0;
    int32_t loop_ = 0;  // the loop the position is in
    int32_t completedLoops_ = 0;
    bool started_ = false;
    bool complete_ = false;
    bool dead_ = false;
    bool inSequence_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// How a tween moves a value of type T: lerp (unclamped, for eases that overshoot), add and scale.
template <typename T>
struct TweenMath;

template <>
struct TweenMath<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Scale(float a, float s) { return a * s; }
};

template <>
struct TweenMath<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static Vector2 Add(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    static Vector2 Direction(float x, float y) { return {x, y}; }
};

template <>
struct TweenMath<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Direction(float x, float y) { return {x, y, 0}; }
};

template <typename T>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, double duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

protected:
    void Startup() override { start_ = getter_(); }
    void ApplyAt(double position, bool) override { setter_(TweenMath<T>::Lerp(start_, end_, Eased(position))); }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T start_{};
    T end_;
};

// A shake around the value the target has when the shake starts: the duration is cut into
// max(2, round(vibrato * duration)) strokes; each stroke moves in a straight line to a point at `strength`
// in a direction turned from the last one by 180 degrees plus or minus a random angle of up to
// `randomness` degrees (the first direction is random), scaled down linearly towards 0 with fadeOut; the
// last stroke returns to the start value. Only x and y shake. Directions draw from the engine's random.
template <typename T>
class ShakeTween final : public Tween {
public:
    ShakeTween(std::function<T()> getter, std::function<void(const T&)> setter, double duration, float strength,
               int32_t vibrato, float randomness, bool fadeOut)
        : Tween(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(randomness),
          fadeOut_(fadeOut) {
        SetEase(Ease::Linear);
    }
    const std::vector<T>& Points() const { return points_; }

protected:
    void Startup() override;
    void ApplyAt(double position, bool) override {
        if (points_.size() < 2) return;
        double d = Duration();
        double x = d > 0 ? position / d * static_cast<double>(points_.size() - 1) : points_.size() - 1;
        size_t i = static_cast<size_t>(x);
        if (i >= points_.size() - 1) {
            setter_(points_.back());
            return;
        }
        setter_(TweenMath<T>::Lerp(points_[i], points_[i + 1], static_cast<float>(x - static_cast<double>(i))));
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    float strength_;
    int32_t vibrato_;
    float randomness_;
    bool fadeOut_;
    std::vector<T> points_;
};

namespace detail {
// A random angle in degrees for shakes (the engine's random; 0 without an engine).
float ShakeRandom(Engine* engine, float min, float max);
}  // namespace detail

template <typename T>
void ShakeTween<T>::Startup() {
    T start = getter_();
    auto strokes = static_cast<int32_t>(std::lround(vibrato_ * Duration()));
    if (strokes < 2) strokes = 2;
    points_.assign(1, start);
    float angle = detail::ShakeRandom(GetEngine(), 0, 360);
    for (int32_t i = 0; i < strokes - 1; ++i) {
        float scale =
            fadeOut_ ? strength_ * static_cast<float>(strokes - 1 - i) / static_cast<float>(strokes - 1) : strength_;
        float radians = angle * 3.14159265f / 180.0f;
        T offset = TweenMath<T>::Direction(std::cos(radians) * scale, std::sin(radians) * scale);
        points_.push_back(TweenMath<T>::Add(start, offset));
        angle += 180.0f + detail::ShakeRandom(GetEngine(), -randomness_, randomness_);
    }
    points_.push_back(start);
}

class Sequence final : public Tween {
public:
    Sequence() : Tween(0) { SetEase(Ease::Linear); }
    // Each returns this sequence; placing a tween that is dead or already placed throws
    // InvalidOperationException.
    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(double time, const TweenPtr& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double time, std::function<void()> callback);
    double Duration() const override;

protected:
    void ApplyAt(double position, bool forward) override;
    void OnLoopBegin(bool restart) override;

private:
    struct Item {
        double time = 0;
        TweenPtr tween;
        std::function<void()> callback;
        bool fired = false;
    };
    void Place(double time, const TweenPtr& tween);
    std::vector<Item> items_;  // by time, placing order within a time
    double end_ = 0;
    double lastPlaced_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
