#pragma once
// One card of a pool's carousel of featured heroes and troops: the hero's animated figure (its blurred
// placeholder while it loads) or the troop's pictures, with the element glow. The carousel tints its cards at
// once or over half a second; the detail button opens the hero or troop detail page.

#include <string>
#include <utility>

#include "base/Event.h"
#include "features/heroes/reveal/TroopShowComponent.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class CommonHeroEffectLightComponent;
class CommonLoadSkeletonComponent;

class AwardPoolItemCardView : public engine::Component {
public:
    static constexpr const char* TypeName = "AwardPoolItemCardView";
    static constexpr double ColorTime = 0.5;

    engine::Ref<engine::Button> DetailButton;
    engine::Ref<::CommonLoadSkeletonComponent> CommonLoadSkeletonComponent;
    ::TroopShowComponent TroopShowComponent;
    engine::NodeRef TroopPanel;
    engine::Ref<::CommonHeroEffectLightComponent> CommonHeroEffectLightComponent;

    // True when a card opens a detail page: the carousel pauses.
    static inline Event<bool> ControlSummonScroll;

    void SetData(const std::pair<bool, std::string>& item);
    // Tints at once; DoSetColor tints a hero over half a second (a troop at once).
    void SetColor(engine::Color color);
    void DoSetColor(engine::Color color);
    void HeroDetailClick();

    bool IsHero() const { return _isHero; }
    engine::Graphic* HeroSkeletonGraphic() const { return _heroSkeletonGraphic.Get(); }

    static void ResetStaticFields() { ControlSummonScroll.Clear(); }
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ElementEnum SetHeroData(const std::string& baseId);
    ElementEnum SetTroopData(const std::string& baseId);
    void Tint(engine::Color color, double duration);

    bool _isHero = false;
    std::string _heroBaseId;
    std::string _troopBaseId;
    engine::Ref<engine::Graphic> _heroSkeletonGraphic;
    EventToken detailToken_ = 0;
};
