#pragma once
// Skeleton animation stand-ins, a UI and a world variant: a skeleton data address, a colour with alpha, a
// time scale, and named animations (durations and custom events at stated times, from the template) played
// on tracks. Nothing draws; time moves in the update phase by the scaled delta times `timeScale`.
//
// Tracks: SetAnimation replaces what a track plays at once (its queue is dropped); AddAnimation queues an
// animation that starts when the current one has played `delay` seconds (delay <= 0: when it completes its
// first loop; the delay is then the current's duration plus delay). A track with nothing playing starts a
// queued animation at once. Each loop end raises Complete (a non-looping animation then holds its last
// pose and keeps its entry until replaced); a custom event raises Event when the entry's time passes its
// time (once per loop). An unknown animation name throws ArgumentException "Animation not found: <name>".
// Events run in the order: custom events of the advance, then Complete.

#include <deque>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"

namespace engine {

struct SkeletonEventData {
    std::string name;
    float time = 0;
    template <typename D>
    static void Describe(D& d) {
        d.Field("name", &SkeletonEventData::name).Field("time", &SkeletonEventData::time);
    }
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 1.0f;
    std::vector<SkeletonEventData> events;
    template <typename D>
    static void Describe(D& d) {
        d.Field("name", &SkeletonAnimationData::name)
            .Field("duration", &SkeletonAnimationData::duration)
            .Field("events", &SkeletonAnimationData::events);
    }
};

struct SkeletonTrackEntry {
    int32_t track = 0;
    std::string animation;
    bool loop = false;
    float duration = 0;
    float delay = 0;    // queued entries: seconds of the previous entry before this one starts
    float time = 0;     // seconds played
    int32_t loops = 0;  // loops completed
};

class SkeletonPlayer : public Component {
public:
    AssetRef skeletonData;
    Color color;
    float timeScale = 1.0f;
    std::vector<SkeletonAnimationData> animations;
    std::string startingAnimation;  // played on track 0 at start when set
    bool startingLoop = true;

    Event<const SkeletonTrackEntry&> Complete;
    Event<const SkeletonTrackEntry&, const std::string&> CustomEvent;

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;
    const SkeletonTrackEntry& SetAnimation(int32_t track, const std::string& name, bool loop);
    const SkeletonTrackEntry& AddAnimation(int32_t track, const std::string& name, bool loop, float delay);
    // The entry a track plays, or null.
    const SkeletonTrackEntry* Current(int32_t track) const;
    size_t QueuedCount(int32_t track) const;
    void ClearTrack(int32_t track);
    void ClearTracks();
    // Advances every track by `seconds` of animation time (before the time scale); the update phase calls it.
    void Advance(float seconds);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    struct Track {
        bool playing = false;
        uint64_t serial = 0;  // moves on whenever the current entry is replaced
        SkeletonTrackEntry current;
        std::vector<SkeletonTrackEntry> queue;
    };
    Track& TrackAt(int32_t track);
    SkeletonTrackEntry MakeEntry(int32_t track, const std::string& name, bool loop) const;
    void AdvanceTrack(Track& track, float seconds);
    std::deque<Track> tracks_;  // a deque keeps tracks in place while handlers add tracks
};

// The UI variant (under a canvas; raycast target like an image).
class UiSkeletonPlayer : public SkeletonPlayer {
public:
    bool raycastTarget = true;
};

// The world variant, drawn through the mesh renderer on its node.
class WorldSkeletonPlayer : public SkeletonPlayer {};

}  // namespace engine
