/*
 * Draws GUIDs from the engine's source, or without one from a source no other thread shares.
 */
#include "net/EngineGuid.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

std::string NewEngineGuid() {
    if (engine::Engine* current = engine::Engine::Current()) return current->Guids().NewGuid();
    thread_local engine::GuidSource source;
    return source.NewGuid();
}
