/*
 * Loads the sprite named by a buff's record and puts it on the icon image when the load completes.
 */
#include "battle/presentation/PremierBuffIcon.h"

#include "battle/model/units/BattleBuff.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "startup/assets/AssetBundleManager.h"

void PremierBuffIcon::SetData(const std::shared_ptr<BattleBuff>& buff) {
    if (!buff || !buff->GdsBattleBuff) return;
    // The callback captures a copy of this reference instead of the component, so it never reads
    // the component when it runs later.
    engine::Ref<engine::Image> icon = Icon;
    AssetBundleManager::LoadAsync<engine::Sprite>(buff->GdsBattleBuff->Icon,
                                                  AssetBundleManager::LoadComplete<engine::Sprite>(
                                                      [icon](const std::string& address, const engine::Sprite* sprite) {
                                                          // By then the image may be gone, or there may be no
                                                          // sprite; in both cases nothing is assigned and the
                                                          // image keeps what it showed. The sprite is set by
                                                          // its address, not by the loaded pointer.
                                                          if (engine::Image* live = icon.Get(); live && sprite)
                                                              live->sprite = engine::AssetRef{address};
                                                      }),
                                                  this, AssetBundleManager::UnloadEnum::WithDelegator);
}

void PremierBuffIcon::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<PremierBuffIcon>("PremierBuffIcon", engine::PhaseNone);
    engine::AddField(type, "Icon", &PremierBuffIcon::Icon);
}
