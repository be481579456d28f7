/*
 * Plays named animations on numbered tracks as pure timekeeping, raising events and completions as
 * time passes them. SetAnimation replaces what a track plays, AddAnimation queues behind it, and
 * OnUpdate feeds scaled frame time through Advance to each track in index order. Handlers may
 * change a track while it is being advanced, so every replacement or clearing bumps the track's
 * serial, and the advance stops when it sees a different one.
 */
#include "platform/engine/render/Skeleton.h"

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"

namespace engine {

const SkeletonAnimationData* SkeletonPlayer::FindAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Throws on an unknown name. SetAnimation and AddAnimation call it before TrackAt, so a failed
// call neither grows the track list nor disturbs what is playing.
SkeletonTrackEntry SkeletonPlayer::MakeEntry(int32_t track, const std::string& name, bool loop) const {
    const SkeletonAnimationData* data = FindAnimation(name);
    if (!data) throw ArgumentException("Animation not found: " + name, "animationName");
    SkeletonTrackEntry e;
    e.track = track;
    e.animation = name;
    e.loop = loop;
    e.duration = data->duration;
    return e;
}

// Creates tracks up to the index on demand: asking for track 3 on an empty player makes four.
// Growth can move the tracks, so a reference obtained earlier must not be kept across it.
SkeletonPlayer::Track& SkeletonPlayer::TrackAt(int32_t track) {
    if (track < 0) throw ArgumentOutOfRangeException("A track index cannot be negative.", "trackIndex");
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

const SkeletonTrackEntry& SkeletonPlayer::SetAnimation(int32_t track, const std::string& name, bool loop) {
    SkeletonTrackEntry e = MakeEntry(track, name, loop);
    Track& t = TrackAt(track);
    t.queue.clear();
    t.current = std::move(e);
    t.playing = true;
    ++t.serial;
    return t.current;
}

const SkeletonTrackEntry& SkeletonPlayer::AddAnimation(int32_t track, const std::string& name, bool loop, float delay) {
    SkeletonTrackEntry e = MakeEntry(track, name, loop);
    Track& t = TrackAt(track);
    // An idle track has nothing to wait for, so the entry starts at once and the delay argument is
    // ignored.
    if (!t.playing) {
        t.current = std::move(e);
        t.playing = true;
        ++t.serial;
        return t.current;
    }
    float previous = t.queue.empty() ? t.current.duration : t.queue.back().duration;
    // A positive delay counts from the start of the entry before it; zero or less is relative to
    // that entry's end. After a 2 second animation, 0 gives 2 and -0.5 gives 1.5, while -3 would
    // give -1 and is raised to 0.
    e.delay = delay <= 0 ? previous + delay : delay;
    if (e.delay < 0) e.delay = 0;
    t.queue.push_back(std::move(e));
    return t.queue.back();
}

const SkeletonTrackEntry* SkeletonPlayer::Current(int32_t track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    const Track& t = tracks_[static_cast<size_t>(track)];
    return t.playing ? &t.current : nullptr;
}

size_t SkeletonPlayer::QueuedCount(int32_t track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
    return tracks_[static_cast<size_t>(track)].queue.size();
}

// The track keeps its slot, so other indices stay valid. The serial bump tells an advance in
// progress that its entry is gone.
void SkeletonPlayer::ClearTrack(int32_t track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    t.playing = false;
    t.queue.clear();
    ++t.serial;
}

void SkeletonPlayer::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int32_t>(i));
}

// Spends seconds in steps that end at the next queue switch, so leftover time goes to the new
// entry: at time 0.9 with a queued delay of 1.0, an advance of 0.3 spends 0.1 on the current entry
// and 0.2 on the next. A non-looping entry stays current after its end, with time still running,
// until something replaces or clears it.
void SkeletonPlayer::AdvanceTrack(Track& track, float seconds) {
    while (track.playing && seconds > 0) {
        SkeletonTrackEntry& e = track.current;
        const uint64_t serial = track.serial;
        // The next queued entry takes over when the current has played its delay.
        float untilNext = track.queue.empty() ? seconds : track.queue.front().delay - e.time;
        float step = std::max(0.0f, std::min(seconds, untilNext));
        float from = e.time;
        float to = e.time + step;
        const SkeletonAnimationData* data = FindAnimation(e.animation);
        float d = e.duration;
        if (data && d > 0) {
            // Loops crossed in this step, with their events and completes in time order.
            int32_t firstLoop = static_cast<int32_t>(from / d);
            int32_t lastLoop = static_cast<int32_t>(to / d);
            if (!e.loop) lastLoop = std::min(lastLoop, 1);
            for (int32_t loop = firstLoop; loop <= lastLoop; ++loop) {
                if (!e.loop && loop >= 1) break;
                float base = static_cast<float>(loop) * d;
                for (const auto& ev : data->events) {
                    float at = base + ev.time;
                    // The range excludes from and includes to, so an event on a step boundary
                    // fires once. The second condition admits an event at time 0, which the open
                    // start would otherwise miss.
                    if ((at > from && at <= to) || (from == 0 && at == 0 && loop == 0)) {
                        // Handlers get a copy stamped with the event's own time, which stays
                        // intact even if they replace the current entry.
                        SkeletonTrackEntry copy = e;
                        copy.time = at;
                        CustomEvent.Invoke(copy, ev.name);
                        if (track.serial != serial || !track.playing) return;
                    }
                }
                float end = base + d;
                if (end > from && end <= to) {
                    e.loops = loop + 1;
                    SkeletonTrackEntry copy = e;
                    Complete.Invoke(copy);
                    if (track.serial != serial || !track.playing) return;
                }
            }
        }
        e.time = to;
        seconds -= step;
        if (!track.queue.empty() && e.time >= track.queue.front().delay) {
            track.current = std::move(track.queue.front());
            track.queue.erase(track.queue.begin());
            track.current.delay = 0;
            ++track.serial;
        } else if (step <= 0) {
            // A pass that neither moved time nor switched entries would repeat forever.
            break;
        }
    }
}

void SkeletonPlayer::Advance(float seconds) {
    // A zero or negative timeScale therefore freezes playback; it never runs backwards.
    if (seconds <= 0) return;
    for (size_t i = 0; i < tracks_.size(); ++i) AdvanceTrack(tracks_[i], seconds);
}

void SkeletonPlayer::OnStart() {
    // An animation already set on track 0 before the start takes precedence over the configured
    // one.
    if (!startingAnimation.empty() && !Current(0)) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonPlayer::OnUpdate() { Advance(static_cast<float>(GetEngine()->DeltaTime()) * timeScale); }

}  // namespace engine
