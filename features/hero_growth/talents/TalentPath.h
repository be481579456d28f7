#pragma once
// A line joining a point of the talent tree to a point of the layer above: drawn Inactive from an Inactive
// point above, else in the state of the point below, reaching from one point's position to the other's, as
// wide as its sprite.

#include <functional>

#include "features/hero_growth/talents/TalentItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"

class TalentItem;

class TalentPath : public engine::Component {
public:
    using SpriteGetterFunc = std::function<engine::AssetRef(TalentStatusEnum)>;

    engine::Ref<engine::Image> Image;

    // Set by the tree at every rebuild; cleared by the soft reload.
    static inline SpriteGetterFunc SpriteGetter;

    void SetData(const TalentItem& above, const TalentItem& below);
    TalentStatusEnum Status() const { return _status; }

    static void ResetStaticFields() { SpriteGetter = nullptr; }
    static void RegisterType();

private:
    void FitWidthToSprite(const engine::AssetRef& sprite);

    TalentStatusEnum _status = TalentStatusEnum::Unknown;
};
