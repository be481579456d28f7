/*
 * Holds the registration list and runs it in order, at most once to completion. The list must be
 * installed before the engine raises BeforeFirstSceneLoad, or Initialize throws.
 */
#include "startup/boot/Startup.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/Engine.h"
#include "startup/assets/AssetBundleManager.h"

void Startup::InstallRegistrations(std::vector<Registration> list) { registrations_ = std::move(list); }

const std::vector<Startup::Registration>& Startup::Registrations() { return registrations_; }

void Startup::Initialize() {
    if (serializerRegistered) return;
    if (registrations_.empty()) throw std::logic_error("Startup: no registration list is installed");
    for (const Registration& r : registrations_) r.run();
    // Set last, so a registration that throws leaves the flag false.
    serializerRegistered = true;
}

void Startup::Attach(engine::Engine& engine) {
    engine.BeforeFirstSceneLoad.Add([] { Initialize(); });
    engine.AfterFirstSceneLoad.Add([] { AssetBundleManager::SetInternalTransform(); });
}
