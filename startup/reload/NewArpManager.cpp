/*
 * Collects the asset addresses of a battle and downloads what they depend on, holding the calling
 * routine until the downloads are done. The address list is built in full first, so a bad id or an
 * unloaded table stops the preload before any download starts.
 */
#include "startup/reload/NewArpManager.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "platform/engine/AssetCatalogue.h"
#include "startup/loading/CurrentEngine.h"

namespace {

template <class Dictionary>
void AddSkeletons(std::vector<std::string>& addresses, const Dictionary& dictionary,
                  const std::vector<std::string>& ids, const char* table) {
    // Checked before the table, so a battle without monsters or without heroes does not need that
    // table to be loaded.
    if (ids.empty()) return;
    if (!dictionary) throw InvalidOperationException(std::string("The ") + table + " table is not loaded.");
    for (const std::string& id : ids) {
        const auto* record = dictionary->Item(id);
        if (record && record->BattleSkeleton && !record->BattleSkeleton->empty())
            addresses.push_back(*record->BattleSkeleton);
    }
}

}  // namespace

std::vector<std::string> NewArpManager::BattleResourceAddresses(const std::string& mapPath,
                                                                const std::vector<std::string>& monsterBaseId,
                                                                const std::vector<std::string>& heroBaseId) {
    std::vector<std::string> addresses{mapPath};
    AddSkeletons(addresses, GdsManager::IdMonsterDictionary, monsterBaseId, "Monster");
    AddSkeletons(addresses, GdsManager::IdHeroDictionary, heroBaseId, "Hero");
    return addresses;
}

// The parameters are taken by value because the coroutine frame must own them: references to a
// caller's temporaries would dangle after the first yield.
IteratorRoutine NewArpManager::LoadBattleResource(std::string mapPath, std::vector<std::string> monsterBaseId,
                                                  std::vector<std::string> heroBaseId) {
    const std::vector<std::string> addresses = BattleResourceAddresses(mapPath, monsterBaseId, heroBaseId);
    engine::AssetCatalogue& assets = CurrentEngine().Assets();
    std::vector<engine::CatalogueOperation> downloads;
    downloads.reserve(addresses.size());
    for (const std::string& address : addresses)
        downloads.push_back(assets.DownloadDependencies({address}, engine::MergeMode::Union, true));
    // A failed download is done too, so the wait never hangs on it.
    size_t pending = downloads.size();
    // The yield comes before the first count, which gives the one-frame minimum even when
    // everything is already on the device. The count is taken afresh after each yield, so the
    // downloads may finish in any order.
    do {
        co_yield nullptr;
        pending = static_cast<size_t>(std::count_if(downloads.begin(), downloads.end(),
                                                    [](const engine::CatalogueOperation& d) { return !d.IsDone(); }));
    } while (pending > 0);
}
