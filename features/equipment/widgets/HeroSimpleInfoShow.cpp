/*
 * Fills a hero badge by resolving the id to the player's hero and then to that hero's design. The
 * stored id also serves as the ticket by which late sprites are recognised.
 */
#include "features/equipment/widgets/HeroSimpleInfoShow.h"

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "player/HeroData.h"
#include "player/UserData.h"

using PlinthUtils::Utility;

void HeroSimpleInfoShow::SetData(const std::string& heroId) {
    // Stored before any return, so clearing the badge also invalidates loads still under way.
    _heroId = heroId;
    Utility::SetActive(Panel, !heroId.empty());
    if (heroId.empty()) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const HeroData* hero = user ? user->GetHeroDataByGuid(heroId) : nullptr;
    const GdsHero* design = hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
    // One check covers no user, a hero not held and an unknown design, since each null leads to
    // the next.
    if (!design) return;
    Utility::SetTextContent(HeroLevelText, hero->Level);
    // A load that arrives after the badge shows another hero is dropped.
    auto into = [this, heroId](const engine::Ref<engine::Image>& image) {
        return [this, heroId, image](const engine::AssetRef& sprite, engine::Object*) {
            if (_heroId == heroId) Utility::SetImageSprite(image, sprite);
        };
    };
    // Each load gets its own callback and image, so the two may finish in either order.
    GetSpriteUtil::GetSpriteAsync(design->Avatar, into(HeroAvatarImage), this);
    GetSpriteUtil::GetHeroTroopImageBackgroundAsync(design->Element, into(HeroBackgroundImage), this);
}
