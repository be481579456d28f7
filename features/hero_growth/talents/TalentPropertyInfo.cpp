/*
 * Follows a hero id to the hero, its tree and the first point of layer 0, and shows that point's
 * name and icon. Any step may find nothing, and the name and icon are then cleared, so nothing of
 * a hero shown earlier remains.
 */
#include "features/hero_growth/talents/TalentPropertyInfo.h"

#include "features/hero_growth/commands/ActivateTalentCommand.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsTalent.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "player/HeroData.h"
#include "player/UserData.h"

void TalentPropertyInfo::SetData(const std::string& heroId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const HeroData* hero = user ? user->GetHeroDataByGuid(heroId) : nullptr;
    const GdsTalentTree* tree = hero ? ActivateTalentCommand::TreeOf(*hero) : nullptr;
    const GdsTalentPoint* point = nullptr;
    // The first layer can itself be null or have no points, so both are checked before its first
    // point is read.
    if (tree && !tree->Tree.empty() && tree->Tree.front() && !tree->Tree.front()->TalentPoints.empty())
        point = OptionalRecord(GdsManager::IdTalentPointDictionary, tree->Tree.front()->TalentPoints.front());
    PlinthUtils::Utility::SetTextContent(NameText, point ? I18N::GetString(point->DisplayName) : "");
    engine::Image* icon = Icon.Get();
    if (!icon) return;
    // Emptied before the search, so a name without a match leaves no icon and not the previous
    // one.
    icon->sprite = {};
    if (!point) return;
    for (const engine::AssetRef& sprite : IconSprites) {
        // An address "icons/Fire" is compared as "Fire", one without a slash as a whole. The match
        // is exact, and the first sprite that fits wins.
        const size_t slash = sprite.address.rfind('/');
        const std::string name = slash == std::string::npos ? sprite.address : sprite.address.substr(slash + 1);
        if (name == point->Icon) {
            icon->sprite = sprite;
            return;
        }
    }
    engine::Log::Error("TalentPropertyInfo: no icon named " + point->Icon);
}

void TalentPropertyInfo::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find("TalentPropertyInfo")) return;
    auto& type =
        engine::ComponentRegistry::Instance().Register<TalentPropertyInfo>("TalentPropertyInfo", engine::PhaseNone);
    engine::AddField(type, "NameText", &TalentPropertyInfo::NameText);
    engine::AddField(type, "Icon", &TalentPropertyInfo::Icon);
    engine::AddField(type, "IconSprites", &TalentPropertyInfo::IconSprites);
}
