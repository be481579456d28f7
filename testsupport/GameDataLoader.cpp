#include "testsupport/GameDataLoader.h"

#include "gamedata/store/GdsManager.h"

namespace testsupport {

GameDataLoader::~GameDataLoader() { GdsManager::ResetStaticFields(); }

void GameDataLoader::Load(GameDataMode mode) {
    GdsManager::ResetStaticFields();
    // The loading step's own handler comes first, then the manager's derivations.
    GdsManager::GdsLoadCompleteEvent.Add([count = completeEvents_] { ++*count; });
    GdsManager::StartInit();
    GdsManager::InitAsync(fetchers_.Text());
    if (mode == GameDataMode::Binary)
        GdsManager::InitBinaryDataAsync(fetchers_.Binary(), nullptr);
    else
        GdsManager::InitBinaryDataAsync(nullptr, fetchers_.Text());
    GdsManager::EndInit(mode == GameDataMode::Binary);
}

}  // namespace testsupport
