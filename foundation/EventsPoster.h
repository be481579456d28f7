#pragma once
// Posts named presentation events of an effect or animation template: timed entries at set seconds after the
// component is enabled (each once per enabling, in the frame its time is reached), and animation keys at once.
// The battle board and the unit views listen on the static Event.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"

enum class EventEnum : int32_t {
    PlayNextPhase = 0,
    PlayTargetClip = 1,
    CheckOutEffect = 2,
    DeleteSelf = 3,
    End = 4,
    PlayCasterClip = 5,
    PlayNextEffect = 6,
    CasterForward = 7,
    TargetBackward = 8,
    Shake1 = 9,
    Shake2 = 10,
};

struct EventInfo {
    ::EventEnum EventEnum = ::EventEnum::PlayNextPhase;
    std::string EventParams;
    float Time = 0.0f;  // seconds after enabling

    template <typename D>
    static void Describe(D& d) {
        d.Field("EventEnum", &EventInfo::EventEnum)
            .Field("EventParams", &EventInfo::EventParams)
            .Field("Time", &EventInfo::Time);
    }
};

class EventsPoster : public engine::Component {
public:
    // Told of every posted event: (poster, event, its parameters).
    static inline ::Event<EventsPoster*, ::EventEnum, const std::string&> Event;

    std::vector<EventInfo> EventInfos;

    // Posts one event at once (animation keys call it).
    void AnimationEventTrigger(::EventEnum eventEnum, const std::string& eventParams);
    static void ResetStaticFields();

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    // Entries posted since the last enabling, by position: two equal entries are two events.
    std::unordered_set<size_t> _hasPostedHashSet;
    float _startTime = 0.0f;
};
