#pragma once
// One star condition row: the full or empty star, the condition's text and its colour.

#include "features/campaign/result/StageStarConditionItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class StageStarConditionItem : public engine::Component {
public:
    engine::Ref<engine::Image> Star;
    engine::Ref<engine::Text> Desc;
    engine::Color ActiveColor{1, 1, 1, 1};
    engine::Color DeactiveColor{0.5f, 0.5f, 0.5f, 1};

    void SetData(const StageStarConditionItemData& data);
};
