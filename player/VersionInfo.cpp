/*
 * Finds the content's MD5 by using the running application's version as the key into the received
 * table.
 */
#include "player/VersionInfo.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

std::string VersionInfo::Md5() const {
    engine::Engine* current = engine::Engine::Current();
    if (!current) return {};
    const std::string* md5 = Md5Dict.get(current->GetApplication().Version());
    return md5 ? *md5 : std::string();
}
