#pragma once
// The big hero card: portrait on its element's art, name, level, power, stars and ascension, the grow-star
// badge, realm and talent badges and the quality badge. It refreshes once its five sprites have loaded, showing
// its template under the "Preparing" animation state until then; a tap opens the hero's detail page in observe
// mode (a skill jade only plays the sound).

#include <memory>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "ui/cards/CommonHeroItemBigCardModelView.h"
#include "ui/cards/HeroCardStarList.h"
#include "ui/framework/ViewBase.h"

class HeroTalentLevelView;

class CommonHeroItemBigCardView : public ViewBase<CommonHeroItemBigCardModelView> {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> PortraitBgImage;
    engine::Ref<engine::Image> BorderImage0;
    engine::Ref<engine::Image> PortraitImage;
    engine::Ref<engine::Text> HeroNameText;
    engine::Ref<engine::Text> LvlText;
    engine::Ref<engine::Text> PowerNumText;
    engine::NodeRef IsXpHeroNode;
    engine::Ref<engine::Image> BottomBg;
    engine::Ref<engine::Text> GrowStarTimes;
    engine::NodeRef ShowGrowStarTimes;  // carries the badge's image
    engine::Ref<engine::Image> Realm;
    engine::NodeRef ShowRealm;
    engine::Ref<engine::Text> RealmNameText;
    engine::Ref<engine::Animator> Animator;
    std::vector<engine::Color> ShowGrowStarTimesColors;  // by element - 1
    std::vector<engine::NodeRef> Steps;
    std::vector<engine::NodeRef> MaxSteps;
    std::vector<engine::NodeRef> StarQuality;
    std::vector<HeroCard::StarList> StarLists;
    engine::Ref<::HeroTalentLevelView> HeroTalentLevelView;
    std::vector<HeroCard::StarList> SpStarLists;
    std::vector<engine::NodeRef> SpSteps;
    engine::NodeRef SpStarsContent;
    engine::NodeRef StarsContent;
    engine::NodeRef AscensionsContent;
    engine::NodeRef SpAscensionsContent;

    void SetData(std::shared_ptr<HeroData> heroData, std::vector<std::shared_ptr<EquipmentData>> equipmentDataList);
    void ButtonClick();

    // The language key of a realm's name; the empty key for RealmNone and values outside Wei to Xian.
    static const char* RealmNameKey(::RealmEnum realm);

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;
    void ClearPreloadResources() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowStars();

    std::shared_ptr<SpriteUnit> _portraitSprite;
    std::shared_ptr<SpriteUnit> _portraitBgSprite;
    std::shared_ptr<SpriteUnit> _borderSprite;
    std::shared_ptr<SpriteUnit> _realmSprite;
    std::shared_ptr<SpriteUnit> _bottomSprite;
    EventToken clickToken_ = 0;
};
