#pragma once
// An arena team drawn as a row of five hero cards: one of the player's own attacking teams or an opponent's
// defence team. A card shows the hero's portrait on its element's art with the arena frame, level, ascension,
// stars or grow stars, talent level and the power of the equipment the hero wears (or a lock while equipment is
// not unlocked). Tapping an own card, even an empty one, opens the team editor on the shown team; tapping an
// opponent's hero opens its detail page in observe mode.

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/cards/CommonStar.h"

class EquipmentData;
class GdsHero;
class HeroInfo;
class HeroTalentLevelView;

class ArenaTeamHeroCard : public engine::Component {
public:
    static constexpr const char* UnknownPortrait = "Res/RoleAvatar/BattleHeroDefault";
    static constexpr const char* UnknownBorder = "Common/Sprites/CommonHeroTroopBgPurple";

    engine::NodeRef EmptyContent;
    engine::NodeRef InfoContent;
    engine::Ref<engine::Button> ClickBtn;
    // Star slots: the frame and the lit star over it.
    std::vector<Common::Stars> Stars;
    std::vector<Common::Stars> SpStars;
    std::vector<engine::NodeRef> Ascensions;
    std::vector<engine::NodeRef> MaxAscensions;
    std::vector<engine::NodeRef> SpAscensions;
    engine::NodeRef StarsContent;
    engine::NodeRef AscensionsContent;
    engine::NodeRef SpStarsContent;
    engine::NodeRef SpAscensionsContent;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> GrowStarTimes;
    engine::Ref<engine::Text> EquipmentPowerText;
    engine::Ref<engine::Image> PortraitImg;
    engine::Ref<engine::Image> BgImg;
    engine::Ref<engine::Image> BorderImg;
    engine::NodeRef GrowStarBg;  // carries the label's image
    engine::NodeRef EquipmentPanel;
    engine::NodeRef EquipmentLock;
    engine::NodeRef EquipmentUnlock;
    engine::Ref<::HeroTalentLevelView> HeroTalentLevelView;
    std::vector<engine::Color> ShowGrowStarTimesColors;  // by element - 1

    // One slot: null is an empty slot. A hero the hero table lacks shows as an unknown hero.
    void SetData(std::shared_ptr<HeroInfo> heroInfo, std::vector<std::shared_ptr<EquipmentData>> equipmentInfos,
                 bool equipmentLock, bool isOtherPlayer, GdsEnumArenaType arenaType);
    void ClickBtnClick();

    const GdsHero* ShownRecord() const { return _gdsHero; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowKnownHero(const GdsHero& hero);
    void ShowUnknownHero();

    bool _isOtherPlayer = false;
    bool _isLock = false;
    std::shared_ptr<HeroInfo> _heroInfo;
    std::vector<std::shared_ptr<EquipmentData>> _equipmentInfos;
    const GdsHero* _gdsHero = nullptr;
    GdsEnumArenaType _arenaType = GdsEnumArenaType::Junior;
    EventToken clickToken_ = 0;
};

class ArenaTeamItem : public engine::Component {
public:
    static constexpr const char* Path = "Arena/Castings/ArenaTeamItem";

    std::vector<engine::Ref<ArenaTeamHeroCard>> HeroCardList;

    // Card i shows slot i; every card gets the whole team's equipment (each picks its own hero's equipment by id).
    void SetData(const std::vector<std::shared_ptr<HeroInfo>>& heroInfos,
                 const std::vector<std::shared_ptr<EquipmentData>>& equipmentInfos, bool equipmentLock, bool isEnemy,
                 GdsEnumArenaType arenaType);
    // The player's team teamId of the kind's team set, slot by slot; a hero the player does not hold, or a team
    // the set lacks, leaves empty slots. Another kind than junior, ranked or tournament is an
    // ArgumentOutOfRangeException.
    void MyselfSetData(const std::string& teamId, GdsEnumArenaType arenaType);

    static void RegisterType();
};
