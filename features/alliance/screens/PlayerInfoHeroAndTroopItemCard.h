#pragma once
// The card of one team slot of another player's team: the hero's portrait on its element's background, its
// level, stars and star quality,
// ascension steps, grow-star step, talent badge, name and power, the equipment lock or power, and the troop
// with its stars. A hero the viewer's design data lacks shows a default, unclickable
// card. Clicks go to the slot's action when one is given, else to the hero's or the troop's details.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/HeroCardStarList.h"
#include "ui/cards/HeroTalentLevelView.h"

class EquipmentData;
class GdsHero;
class HeroData;
class TroopData;

struct PlayerInfoTeamItemData {
    std::string LastViewName;
    std::shared_ptr<::HeroData> HeroData;
    std::shared_ptr<::TroopData> TroopData;
    std::vector<std::shared_ptr<EquipmentData>> EquipmentDataDict;
    bool EquipmentIsLock = false;
    std::function<void(int32_t)> ClickEvent;
    int32_t Pos = 0;
};

class PlayerInfoHeroAndTroopItemCard : public engine::Component {
public:
    static constexpr const char* Path = "PlayerPreview/Templates/PlayerInfoHeroAndTroopItemCard";
    static constexpr const char* HeroDetailPageName = "HeroDetailPage";
    // The ordinary hero type, and the skill cards that have no detail page.
    static constexpr const char* OrdinaryHeroType = "0";
    static constexpr const char* SkillCardHeroType = "2";

    engine::NodeRef EmptyDisplay;
    engine::Ref<engine::Button> EmptyButton;
    engine::NodeRef HeroPanel;
    engine::Ref<engine::Button> HeroButton;
    engine::Ref<engine::Image> HeroAvatarImage;
    engine::Ref<engine::Image> HeroBgImage;
    engine::Ref<engine::Text> HeroLevelText;
    engine::Ref<engine::Text> HeroNameText;
    engine::Ref<engine::Text> HeroPowerText;
    std::vector<HeroCard::StarList> StarLists;
    std::vector<HeroCard::StarList> SpStarLists;  // slot i beside StarLists[i]
    engine::NodeRef StarsContent;
    engine::NodeRef SpStarsContent;
    std::vector<engine::NodeRef> StarQuality;  // by star - 1
    std::vector<engine::NodeRef> Ascensions;
    std::vector<engine::NodeRef> MaxAscensions;
    std::vector<engine::NodeRef> SpAscensions;
    std::vector<engine::NodeRef> SpMaxAscensions;
    engine::NodeRef AscensionsContent;
    engine::NodeRef SpAscensionsContent;
    engine::Ref<engine::Text> GrowStarTimes;
    engine::NodeRef GrowStarBg;                          // carries the step's image
    std::vector<engine::Color> ShowGrowStarTimesColors;  // by element - 1
    engine::Ref<::HeroTalentLevelView> HeroTalentLevelView;
    engine::NodeRef EquipmentPanel;
    engine::NodeRef EquipmentLock;
    engine::NodeRef EquipmentUnlock;
    engine::Ref<engine::Text> EquipmentPowerText;
    engine::NodeRef TroopPanel;
    engine::Ref<engine::Button> TroopButton;
    engine::Ref<engine::Image> TroopImage;
    engine::Ref<engine::Image> TroopFrameImage;
    engine::Ref<engine::Text> TroopLevelText;
    std::vector<engine::NodeRef> TroopStars;

    // Hands the card template to action: at once when cached, else once loaded (null when it fails).
    static void ItemLoadAsync(std::function<void(const engine::Template*)> action);
    static void InitItemCard(PlayerInfoHeroAndTroopItemCard* card, const PlayerInfoTeamItemData& data);

    void SetData(const PlayerInfoTeamItemData& data);
    void SetData(const std::string& lastViewName, std::shared_ptr<::HeroData> hero, std::shared_ptr<::TroopData> troop,
                 const std::vector<std::shared_ptr<EquipmentData>>* equipment, bool equipmentLocked);

    bool HeroClickable() const;
    static void ResetStaticFields() { _templateField = nullptr; }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HeroClick();
    void TroopClick();
    void ShowStars(int32_t frames, int32_t stars);
    // Star quality, ascension rows, grow-star step and talent of a hero with a design record; a hero without
    // one shows none of them.
    void ShowGrowth(const GdsHero* design);
    // The portrait and background of the hero, or the default portrait on the purple background, greyed.
    void ShowHeroArt(const GdsHero* design);

    static inline const engine::Template* _templateField = nullptr;
    std::string _lastViewName;
    std::shared_ptr<::HeroData> _hero;
    std::shared_ptr<::TroopData> _troop;
    std::vector<std::shared_ptr<EquipmentData>> _equipment;
    bool _equipmentLocked = false;
    std::function<void(int32_t)> _click;
    int32_t _pos = 0;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _tokens;
};
