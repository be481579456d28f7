#pragma once
// The engine the loading steps work in. A step, or a static of one, used while no engine runs is a
// programming error.

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"

inline engine::Engine& CurrentEngine() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) throw InvalidOperationException("No engine: the loading steps cannot run.");
    return *e;
}
