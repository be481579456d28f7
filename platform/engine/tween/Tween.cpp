/*
 * Moves tweens along their time line and plays sequences of them. GoTo is the centre: it takes an
 * absolute elapsed time, spends the delay, starts the tween once, finds the loop and the position
 * in it, sets the value through ApplyAt and fires the callbacks it crosses. A Sequence is a tween
 * whose ApplyAt calls GoTo on its items with their local times, so sequences can be nested.
 * Callbacks may kill the tween they belong to, which is why GoTo tests dead_ between its steps.
 */
#include "platform/engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace engine {

namespace detail {
float ShakeRandom(Engine* engine, float min, float max) { return engine ? engine->GetRandom().Range(min, max) : 0; }
}  // namespace detail

Tween& Tween::SetDelay(double seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetLoops(int32_t loops, LoopType type) {
    // Any negative count is stored as -1, the one value for infinite.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = overshoot;
    return *this;
}
Tween& Tween::SetEase(std::string_view name) {
    auto ease = EaseFromName(name);
    if (!ease) throw ArgumentException("Unknown ease: " + std::string(name));
    // Goes through the other overload with its default argument, so an overshoot set earlier is
    // replaced by the default.
    return SetEase(*ease);
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    target_ = target;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
    onStart_ = std::move(f);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    onUpdate_ = std::move(f);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
    onStepComplete_ = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    onComplete_ = std::move(f);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
    onKill_ = std::move(f);
    return *this;
}

float Tween::Eased(double position) const {
    double d = Duration();
    // A duration of 0 counts as fully passed, so such a tween goes straight to its end value.
    return EaseValue(ease_, d > 0 ? static_cast<float>(position / d) : 1.0f, overshoot_);
}

void Tween::Fire(const std::function<void()>& f) const {
    if (!f) return;
    try {
        f();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Exception in a tween callback: ") + ex.what());
    }
}

// An id of 0 means no target was set, which is not a loss.
bool Tween::TargetLost() const { return target_.Id() != 0 && !target_.Get(); }

void Tween::Die(bool notify) {
    if (dead_) return;
    // Set before OnKill runs, so a Kill from inside that callback returns at once.
    dead_ = true;
    if (notify && !inSequence_) Fire(onKill_);
}

// With a delay of 0.5, a duration of 1 and 3 loops this is 3.5; with infinite loops it is 1.5.
double Tween::PlacedLength() const { return delay_ + Duration() * (loops_ < 0 ? 1 : loops_); }

void Tween::Rewind() {
    // A tween not yet started has read no start value, so there is nothing to restore. One that
    // has started keeps started_, and so returns to the start value it read the first time.
    if (!started_) return;
    elapsed_ = 0;
    loop_ = 0;
    completedLoops_ = 0;
    complete_ = false;
    OnLoopBegin(true);
    ApplyAt(0, false);
}

void Tween::GoTo(double elapsed) {
    if (dead_) return;
    if (TargetLost()) {
        Die(false);
        return;
    }
    if (elapsed < delay_) {
        // Moving back into the delay, as in a sequence played backwards, puts the start value
        // back.
        if (started_ && elapsed < elapsed_) Rewind();
        elapsed_ = elapsed;
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
        Fire(onStart_);
        if (dead_) return;
    }
    double previous = std::max(0.0, elapsed_ - delay_);
    double t = elapsed - delay_;
    elapsed_ = elapsed;
    double d = Duration();
    int32_t loops = loops_ < 0 ? std::numeric_limits<int32_t>::max() : loops_;
    bool forward = t >= previous;
    bool done;
    int32_t loop;
    double within;
    if (d <= 0) {
        done = true;
        loop = 0;
        within = 0;
    } else {
        double total = loops_ < 0 ? std::numeric_limits<double>::infinity() : d * loops;
        done = t >= total;
        double index = std::floor(t / d);
        // With no delay, a duration of 1 and 3 loops, t = 1.25 gives loop 1 and within 0.25, which
        // Yoyo turns into position 0.75. When done, the position is the end of the last loop, not
        // the start of one more. The cap also keeps the index within int32_t.
        loop = done ? loops - 1 : static_cast<int32_t>(std::min<double>(index, loops - 1));
        within = done ? d : t - loop * d;
    }
    auto positionIn = [&](int32_t l, double w) { return loopType_ == LoopType::Yoyo && l % 2 == 1 ? d - w : w; };
    auto forwardIn = [&](int32_t l, bool f) { return loopType_ == LoopType::Yoyo && l % 2 == 1 ? !f : f; };
    if (forward) {
        // A large step may cross several loops. Each is first taken to its end, so its step
        // callback runs and a sequence reaches the items and callbacks left in it. With a duration
        // of 1, going from 0 to 3.2 passes here three times before the position 0.2 is applied.
        while (loop_ < loop && !dead_) {
            ApplyAt(positionIn(loop_, d), forwardIn(loop_, true));
            ++completedLoops_;
            Fire(onStepComplete_);
            ++loop_;
            OnLoopBegin(loopType_ == LoopType::Restart);
            if (loopType_ == LoopType::Restart) ApplyAt(0, false);
        }
    } else {
        // Moving backwards only resets the counters; no step callbacks run for the loops crossed.
        loop_ = loop;
        completedLoops_ = loop;
    }
    if (dead_) return;
    ApplyAt(positionIn(loop, within), forwardIn(loop, forward));
    Fire(onUpdate_);
    if (dead_) return;
    if (done && !complete_) {
        complete_ = true;
        ++completedLoops_;
        Fire(onStepComplete_);
        Fire(onComplete_);
        // A placed tween stays alive after completing, because its sequence may play it again.
        if (!inSequence_) Die(true);
    } else if (!done) {
        // Moving back from the end clears the mark, so the next forward pass completes again with
        // its callbacks.
        complete_ = false;
    }
}

void Tween::Kill(bool complete) {
    if (dead_ || inSequence_) return;
    if (complete && !complete_) {
        if (loops_ >= 0) {
            // Going to the end through GoTo also starts a waiting tween and runs the step
            // callbacks of the loops left. When GoTo has completed the tween it is already dead,
            // and the Die below does nothing.
            GoTo(std::max(elapsed_, delay_ + Duration() * loops_));
        } else {
            if (!started_) {
                started_ = true;
                Startup();
            }
            // An infinite tween has no end for GoTo to reach, so the end of the current loop is
            // set directly; for a backward yoyo loop that is position 0. On this path only
            // OnComplete and then OnKill run.
            ApplyAt(loopType_ == LoopType::Yoyo && loop_ % 2 == 1 ? 0 : Duration(), true);
            complete_ = true;
            Fire(onComplete_);
        }
    }
    Die(true);
}

// ---- sequences ----

void Sequence::Place(double time, const TweenPtr& tween) {
    if (!tween || !tween->IsActive() || tween->inSequence_ || tween.get() == this)
        throw InvalidOperationException("A tween can be placed in one sequence only, while it is live.");
    tween->inSequence_ = true;
    // A placed shake draws its random directions from this engine.
    tween->engine_ = GetEngine();
    if (time < 0) time = 0;
    Item item;
    item.time = time;
    item.tween = tween;
    // upper_bound inserts behind items of equal time, which keeps the placing order.
    auto at = std::upper_bound(items_.begin(), items_.end(), time, [](double t, const Item& i) { return t < i.time; });
    items_.insert(at, std::move(item));
    lastPlaced_ = time;
    // The length is taken now, so a tween's delay and loops have to be set before it is placed.
    // Appending 2 seconds and joining 3 puts both at 0 and the end at 3, where the next Append
    // goes.
    end_ = std::max(end_, time + tween->PlacedLength());
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    Place(end_, tween);
    return *this;
}
Sequence& Sequence::Join(const TweenPtr& tween) {
    Place(lastPlaced_, tween);
    return *this;
}
Sequence& Sequence::Insert(double time, const TweenPtr& tween) {
    Place(time, tween);
    return *this;
}
Sequence& Sequence::AppendInterval(double seconds) {
    if (seconds > 0) end_ += seconds;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) { return InsertCallback(end_, std::move(callback)); }
Sequence& Sequence::InsertCallback(double time, std::function<void()> callback) {
    if (time < 0) time = 0;
    Item item;
    item.time = time;
    item.callback = std::move(callback);
    auto at = std::upper_bound(items_.begin(), items_.end(), time, [](double t, const Item& i) { return t < i.time; });
    items_.insert(at, std::move(item));
    // lastPlaced_ is left alone, so a Join after a callback still goes to the place of the last
    // tween.
    end_ = std::max(end_, time);
    return *this;
}

double Sequence::Duration() const { return end_; }

void Sequence::ApplyAt(double position, bool forward) {
    auto move = [&](Item& item) {
        if (!item.tween) return;
        // Seconds into the item, its delay included: an item at 1 with length 2 gets 1.5 at
        // position 2.5 and stays at 2 from position 3 on.
        double local = std::clamp(position - item.time, 0.0, item.tween->PlacedLength());
        // Only an item whose own place moves is applied: one held at its start (not reached yet) or at its end
        // (passed) would otherwise overwrite what the item playing now sets on the same target, as in the
        // later loops of a yoyo or restart sequence.
        if (item.tween->started_ ? local != item.tween->elapsed_ : position >= item.time) item.tween->GoTo(local);
    };
    if (forward) {
        for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
            Item& item = items_[i];
            if (item.callback) {
                // The position stays past the item's time on later advances, so `fired` limits the
                // call to once per loop.
                if (!item.fired && position >= item.time) {
                    item.fired = true;
                    Fire(item.callback);
                }
            } else {
                move(item);
            }
        }
    } else {
        // Backwards, the items run in reverse and `move` skips callbacks. The loop stops if a
        // callback of an item kills the sequence.
        for (size_t i = items_.size(); i-- > 0 && IsActive();) move(items_[i]);
    }
}

void Sequence::OnLoopBegin(bool restart) {
    for (auto& item : items_) item.fired = false;
    // A yoyo loop goes on from where the items are, so only the callbacks are armed again.
    if (!restart) return;
    // Last to first, so that the earliest item writes last. If one item moves x from 0 to 1 and
    // the next from 1 to 2, rewinding sets 1 and then 0; the other order would leave x at 1.
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween) items_[i].tween->Rewind();
}

}  // namespace engine
