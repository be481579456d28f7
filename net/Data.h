#pragma once
// Base of the server mirrors (the player state, the alliance and chat mirrors): the server-clock time up to
// which the mirror has been brought, its id, and the clock step that reports a step backwards.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"

class AbstractCommand;

class Data {
public:
    virtual ~Data() = default;

    // JSON key "update_time".
    int64_t UpdateTime = 0;
    // JSON key "id".
    std::string Id;

    // Raised whenever a mirror's clock is set to an earlier time; cleared by ResetStaticFields.
    static Event<> NormalUpdateErrorEvent;

    virtual int32_t GetMaxSomethingCount(int32_t type);
    // The next automatic command due at or before time; none in the base.
    virtual std::shared_ptr<AbstractCommand> GetNextAutoCommand(int64_t time);

    // Brings the root up to time: every automatic command due by then runs at its own time (the clock is set to
    // it first, so its Execute runs no nested update), then the clock is set to time.
    void Update(int64_t time);
    // Sets the clock; a step backwards is reported through NormalUpdateErrorEvent but still taken.
    void NormalUpdate(int64_t time);

    static void ResetStaticFields();
};
