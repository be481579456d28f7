#pragma once
// The language-dependent labels of a hero card: the "new" label, the realm label and the quality labels with
// the quality frame. Other hero cards (summon preview, handbook, received hero) use it on its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class GdsHero;
enum class RealmEnum : int32_t;

class HeroCardViewHelper : public engine::Component {
public:
    engine::Ref<engine::Image> NewImg;
    engine::Ref<engine::Image> RealmImg;
    engine::Ref<engine::Image> QualityTopImg;
    engine::Ref<engine::Image> QualityBottomImg;
    engine::NodeRef RealmRoot;
    engine::NodeRef QualityTopRoot;
    engine::NodeRef QualityBottomRoot;
    // Quality frames: 0 ordinary, 1 good, 2 famous, 3 SSR and switched SSR, 4 SP, 5 experience and skill heroes.
    std::vector<engine::NodeRef> MaskQuality;

    struct QualityLabels {
        std::optional<std::string> Top;
        std::optional<std::string> Bottom;
        int32_t Index = -1;  // into MaskQuality; -1 shows no frame
    };

    // The labels of a design; isSwitch is the hero record's switch id (empty when the hero is not switched).
    void SetI18NImgs(const GdsHero* gdsHero, const std::string& isSwitch);

    // The realm label's name part: Wei, Shu and Wu by name, none for no realm, "Qun" for every other value.
    static std::optional<std::string> RealmLabel(RealmEnum realm);
    static QualityLabels GetQualityLabels(const GdsHero& gdsHero, const std::string& isSwitch);
};
