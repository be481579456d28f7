#pragma once
// The hero card of a team slot: portrait on its element's art, level, stars and ascension, the grow-star step,
// the talent badge and the equipment power or lock, for one of the player's heroes, another player's hero or
// an enemy (a hero or a monster). A tap opens the team editor on the player's own card, the hero's detail
// page in observe mode on another player's, and nothing on a monster.

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/CommonStar.h"

class EnemyInfo;
class EquipmentData;
class GdsAbstractFighter;
class GdsHero;
class GdsMonster;
class HeroInfo;
class HeroTalentLevelView;

class CommonTeamHeroCard : public engine::Component {
public:
    engine::NodeRef EmptyContent;
    engine::NodeRef InfoContent;
    engine::Ref<engine::Button> ClickBtn;
    std::vector<Common::Stars> Stars;
    std::vector<engine::NodeRef> Ascensions;
    std::vector<engine::NodeRef> MaxAscensions;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Image> PortraitImg;
    engine::Ref<engine::Image> BgImg;
    engine::Ref<engine::Image> BorderImg;
    engine::Ref<engine::Text> GrowStarTimes;
    engine::NodeRef GrowStarBg;  // carries the badge's image
    engine::Ref<::HeroTalentLevelView> HeroTalentLevelView;
    std::vector<Common::Stars> SpStars;  // at least as long as Stars
    std::vector<engine::NodeRef> SpAscensions;
    engine::NodeRef SpStarsContent;
    engine::NodeRef StarsContent;
    engine::NodeRef AscensionsContent;
    engine::NodeRef SpAscensionsContent;
    engine::NodeRef EquipmentPanel;
    engine::NodeRef EquipmentLock;
    engine::NodeRef EquipmentUnlock;
    engine::Ref<engine::Text> EquipmentPowerText;
    std::vector<engine::Color> ShowGrowStarTimesColors;  // by element - 1

    // A hero of a team, the player's own or another player's. A hero the hero table lacks raises the table's
    // not-found error once the content switches are made.
    void SetData(std::shared_ptr<HeroInfo> heroInfo, std::vector<std::shared_ptr<EquipmentData>> equipmentDatas,
                 bool equipmentLock, bool isOtherPlayer);
    // An enemy: its hero as another player's hero, with the enemy's health, or its monster.
    void SetData(std::shared_ptr<EnemyInfo> enemyInfo, std::vector<std::shared_ptr<EquipmentData>> equipmentDatas,
                 bool equipmentLock);

    void ClickBtnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Shows the content or the empty slot; the button stays clickable when `clickable`.
    void ShowContent(bool present, bool clickable);
    void ShowArt(const GdsAbstractFighter& record);
    void ShowGray(int32_t leftHp);
    void ShowEquipment(bool equipmentLock, const std::string& wearerId);
    void ShowHeroStars();

    bool _isOtherPlayer = false;
    std::shared_ptr<HeroInfo> _heroInfo;
    std::vector<std::shared_ptr<EquipmentData>> _equipmentDatas;
    const GdsHero* _gdsHero = nullptr;
    std::shared_ptr<EnemyInfo> _enemyInfo;
    const GdsMonster* _gdsMonster = nullptr;
    bool _isMonster = false;
    EventToken clickToken_ = 0;
};
