#pragma once
// The attribute panel under a pool's card carousel for the card in front: name, stars, element and realm,
// and a hero's attack, defence and health at full growth with its skill, or a troop's attributes at its
// maximum level with its description.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class GdsHero;
namespace engine {
class ScrollRect;
}

class SummonHeroAttView : public engine::Component {
public:
    static constexpr const char* TypeName = "SummonHeroAttView";

    engine::Ref<engine::Button> HeroDetailButton;
    engine::Ref<engine::Text> HeroName;
    std::vector<engine::NodeRef> Stars;
    std::vector<engine::NodeRef> StarQuality;
    engine::Ref<engine::Image> HeroNatureImage;
    engine::Ref<engine::Text> HeroNatureText;
    engine::Ref<engine::Image> RealmImage;
    engine::Ref<engine::Text> RealmName;
    engine::NodeRef HeroAttrPanel;
    std::vector<engine::Ref<engine::Text>> HeroAttrText;
    engine::NodeRef TroopAttrPanel;
    std::vector<engine::NodeRef> TroopAttr;
    std::vector<engine::Ref<engine::Text>> TroopAttrText;
    engine::NodeRef HeroSkillInfo;
    engine::Ref<engine::Text> SkillNameText;
    engine::Ref<engine::Text> skillDescText;
    engine::Ref<engine::Image> SkillImage;
    engine::NodeRef TroopInfo;
    engine::Ref<engine::Text> TroopDescText;
    engine::Ref<engine::ScrollRect> ScrollRect;

    const ::GdsHero* GdsHero = nullptr;
    int32_t Attack = 0;
    int32_t Defence = 0;
    int32_t Health = 0;
    const ::GdsTroop* GdsTroop = nullptr;
    std::vector<std::pair<GdsEnumTroopAttr, int32_t>> TroopAttrList;

    // True when the panel opens a detail page: the carousel pauses.
    static inline Event<bool> ControlSummonScroll;

    void SetData(const std::pair<bool, std::string>& item);
    void HeroDetailButtonButtonClick();
    static std::string GetDesc(ElementEnum element);
    void GetRealmName(RealmEnum realm);

    static void ResetStaticFields() { ControlSummonScroll.Clear(); }
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowElement(ElementEnum element, int32_t star);

    bool _ishero = false;
    std::string _baseid;
};
