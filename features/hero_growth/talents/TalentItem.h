#pragma once
// One point of the talent tree: icon and background by state, the number printed on it, the learning effect
// played once on the layer just learned, and the tap that opens the point's float tip.

#include <cstdint>
#include <functional>

#include "base/Event.h"
#include "features/hero_growth/talents/TalentItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"

class TalentItem : public engine::Component {
public:
    using SpriteGetter = std::function<engine::AssetRef(const TalentItemData&)>;

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Text> NumberText;
    engine::NodeRef NumberBackground;
    engine::NodeRef EffectNode;
    engine::Ref<engine::Button> Button;
    // Seconds the learning effect stays shown.
    float ActivateEffectDuration = 1.0f;

    // Set by the tree at every rebuild; cleared by the soft reload.
    static inline SpriteGetter IconSpriteGetter;
    static inline SpriteGetter BackgroundSpriteGetter;
    // The layer whose learned point plays the learning effect at the next rebuild; -1 for none.
    static inline int32_t ActivateJustHappenLayer = -1;
    static constexpr engine::Color IconPendingColor{1.0f, 1.0f, 1.0f, 0.6f};

    void SetData(const TalentItemData& data);
    const TalentItemData& Data() const { return _data; }
    // Opens the float tip of the point's state.
    void ButtonClick();

    static void ResetStaticFields();
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LearningEffectRoutine();

    TalentItemData _data;
    EventToken clickToken_ = 0;
};
