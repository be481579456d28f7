#pragma once
// One card of the challenge-battle team on the detail screen: the hero's frame, avatar, level, stars,
// ascensions, talent, realm and equipment power, and the season's boost for it ("{0}X"). An empty slot hides the
// card's content. A click opens the team editor on the challenge-battle team.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/CommonStar.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class HeroTalentLevelView;

class ChallengeBattleHeroCardModelView : public ModelViewBase {
public:
    std::optional<std::string> Id;
    ElementEnum BuffedElement = ElementEnum::None;
    int32_t BuffedElementValue = 1;
    RealmEnum BuffedRealm = RealmEnum::RealmNone;
    int32_t BuffedRealmValue = 1;
    std::shared_ptr<HeroMVOBase> HeroMVO;
    int32_t TotalBuffValue = 1;

    void SetData(std::optional<std::string> heroId, ElementEnum element, int32_t elementValue, RealmEnum realm,
                 int32_t realmValue);
    bool DataReady() const override { return _ready; }
    void UpdateInternalData() override;
    void Deactivate() override;

private:
    bool _ready = false;
};

class ChallengeBattleHeroCardView : public ViewBase<ChallengeBattleHeroCardModelView> {
public:
    static constexpr const char* Name = "ChallengeBattleHeroCardView";
    static constexpr const char* Path = "ChallengeBattle/Templates/ChallengeBattleTeamHeroCard";

    engine::NodeRef InfoContent;
    engine::NodeRef EquipmentPanel;
    engine::Ref<HeroTalentLevelView> TalentLevelView;
    engine::Ref<engine::Image> BorderImg;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Image> HeroImg;
    std::vector<Common::Stars> Stars;
    std::vector<Common::Stars> SpStars;
    std::vector<engine::NodeRef> Ascensions;
    std::vector<engine::NodeRef> SpAscensions;
    std::vector<engine::NodeRef> MaxAscensions;
    engine::Ref<engine::Text> BoostText;
    engine::Ref<engine::Image> RealmImg;
    engine::NodeRef EquipmentLock;
    engine::NodeRef EquipmentUnlock;
    engine::Ref<engine::Text> EquipmentPowerText;
    engine::NodeRef StarsContent;
    engine::NodeRef AscensionsContent;
    engine::NodeRef SpStarsContent;
    engine::NodeRef SpAscensionsContent;
    engine::Ref<engine::Button> ClickBtn;

    // Raised by a click on the card.
    std::function<void()> OnClick;

    void SetData(std::optional<std::string> heroId, ElementEnum element, int32_t elementValue, RealmEnum realm,
                 int32_t realmValue) {
        ModelView().SetData(std::move(heroId), element, elementValue, realm, realmValue);
    }

    // The card template, loaded once and kept until the static reset.
    static void HeroCardTemplateAsync(std::function<void(const engine::Template*)> callback);
    static void ResetStaticFields() { _heroCardTemplate = nullptr; }
    static const engine::Template* CachedTemplate() { return _heroCardTemplate; }

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline const engine::Template* _heroCardTemplate = nullptr;
    EventToken _click = 0;
};
