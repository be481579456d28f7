/*
 * Holds the builder table as a function-local static, made on first use, so early registrations
 * already find it.
 */
#include "ui/forcepopup/ForcePopupKinds.h"

#include "platform/engine/Log.h"

StringMap<std::any>& ForcePopupKinds::Builders() {
    static StringMap<std::any> builders;
    return builders;
}

void ForcePopupKinds::LogMissing(std::string_view name, const char* why) {
    engine::Log::Error("ForcePopupKinds: the kind \"" + std::string(name) + "\" " + why + "; nothing is queued");
}
