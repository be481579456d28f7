#include "features/shop/package/PackageHudButton.h"

#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/ComponentRegistry.h"

void PackageHudButton::SetData(const std::string& id) {
    packageId = id;
    const std::shared_ptr<GdsOneTimePackage>* row = GdsManager::IdOneTimePackageDictionary.get(id);
    gdsOneTimePackage = row ? row->get() : nullptr;
}

void PackageHudButton::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find("PackageHudButton")) registry.Register<PackageHudButton>("PackageHudButton", engine::PhaseNone);
}
