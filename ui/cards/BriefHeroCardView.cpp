/*
 * Fills one portrait slot from a hero, an enemy or a monster. The public setters choose which
 * content node is visible and look the id up in its table, and all of them end in ShowFighter,
 * which requests the sprites. Sprites arrive later through callbacks, so a setter returns before
 * the art is on screen.
 */
#include "ui/cards/BriefHeroCardView.h"

#include <string>

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/MonsterInfo.h"
#include "ui/cards/HeroResourceConfig.h"

namespace {

// Loads the sprite for the image (its owner) and puts it on the image when it arrives.
void LoadAvatar(const engine::Ref<engine::Image>& image, const std::string& address) {
    engine::Image* owner = image.Get();
    // With no image assigned there is neither a target nor an owner, so no load is started.
    if (!owner) return;
    GetSpriteUtil::GetSpriteAsync(
        address,
        [image](const engine::AssetRef& sprite, engine::Object*) {
            PlinthUtils::Utility::SetImageSprite(image, sprite);
        },
        owner);
}

HeroResourceConfig::SpriteAction PutOn(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite) { PlinthUtils::Utility::SetImageSprite(image, sprite); };
}

}  // namespace

void BriefHeroCardView::ShowFilled(bool filled) {
    PlinthUtils::Utility::SetActive(EmptyContent, !filled);
    PlinthUtils::Utility::SetActive(InfoContent, filled);
}

void BriefHeroCardView::ShowFighter(const GdsAbstractFighter* record) {
    // Only the avatar is requested here; the background and frame are not touched, since without a
    // record there is no element to choose them by.
    if (!record) {
        LoadAvatar(Avatar, DefaultAvatar);
        return;
    }
    LoadAvatar(Avatar, record->Avatar);
    if (BgImg) HeroResourceConfig::GetHeroCardAvatarBgSpriteAsync(record->Element, PutOn(BgImg), BgImg.Get());
    if (BorderImg)
        HeroResourceConfig::GetArenaHeroCardFrameSpriteAsync(record->Element, PutOn(BorderImg), BorderImg.Get());
}

void BriefHeroCardView::SetHeroData(const std::shared_ptr<HeroInfo>& heroInfo) {
    ShowFilled(heroInfo != nullptr);
    if (!heroInfo) return;
    ShowFighter(OptionalRecord(GdsManager::IdHeroDictionary, heroInfo->BaseId));
}

void BriefHeroCardView::SetEnemyData(const std::shared_ptr<EnemyInfo>& enemyInfo) {
    ShowFilled(enemyInfo != nullptr);
    if (!enemyInfo) return;
    // An enemy with neither hero nor monster passes null on and gets the default avatar.
    // SetMonsterData does not switch the content nodes, so ShowFilled must already have run.
    if (enemyInfo->HeroInfo())
        SetHeroData(enemyInfo->HeroInfo());
    else
        SetMonsterData(enemyInfo->MonsterInfo());
}

void BriefHeroCardView::SetMonsterData(const std::shared_ptr<MonsterInfo>& monsterInfo) {
    ShowFighter(monsterInfo ? OptionalRecord(GdsManager::IdMonsterDictionary, monsterInfo->Id()) : nullptr);
}
