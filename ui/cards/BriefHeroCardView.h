#pragma once
// A hero or enemy portrait of a battle-log row: an empty slot, or the avatar on the avatar background and arena
// frame of its element. An id missing from its table shows the default avatar and never fails.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class HeroInfo;
class EnemyInfo;
class MonsterInfo;
class GdsAbstractFighter;

class BriefHeroCardView : public engine::Component {
public:
    static constexpr const char* DefaultAvatar = "BattleHeroAvatarDefault";

    engine::NodeRef EmptyContent;
    engine::NodeRef InfoContent;
    engine::Ref<engine::Image> Avatar;
    engine::Ref<engine::Image> BgImg;
    engine::Ref<engine::Image> BorderImg;

    void SetHeroData(const std::shared_ptr<HeroInfo>& heroInfo);
    // A filled enemy with a hero is shown as that hero, otherwise as its monster.
    void SetEnemyData(const std::shared_ptr<EnemyInfo>& enemyInfo);
    // Leaves the empty and filled contents as they are.
    void SetMonsterData(const std::shared_ptr<MonsterInfo>& monsterInfo);

private:
    void ShowFilled(bool filled);
    // The record's avatar, avatar background and arena frame, or the default avatar alone for none.
    void ShowFighter(const GdsAbstractFighter* record);
};
