#pragma once
// The team-slot hero card with a health bar, for battle reports: the hero or enemy with its health left.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class CommonTeamHeroCard;
class EnemyInfo;
class HeroInfo;

class CommonTeamItemMiddleCard : public engine::Component {
public:
    engine::Ref<engine::Slider> HpSlider;
    engine::Ref<engine::Text> HpText;
    engine::Ref<CommonTeamHeroCard> HeroCard;
    engine::NodeRef InfoContent;
    engine::NodeRef EmptyContent;

    void SetData(std::shared_ptr<HeroInfo> heroInfo, bool equipmentLock);
    void SetData(std::shared_ptr<EnemyInfo> enemyInfo, bool equipmentLock);

    // LeftHp / MaxHp; 0 for a health without a maximum.
    static float HpFraction(int32_t leftHp, int32_t maxHp);

private:
    // Shows the content or the empty slot; true when there is content.
    bool ShowContent(bool present);
    void ShowHp(int32_t leftHp, int32_t maxHp);
};
