#pragma once
// Small titan widgets: a row of star nodes, one row of an attack log, and the sprite HP bar of the map.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"

// Shows the first StarCount children of its node.
class TitanStarsPanel : public engine::Component {
public:
    int32_t StarCount = 0;

    // Child i is shown exactly when i < starNum.
    void SetStarsNum(int32_t starNum);
};

// One attack: how long ago, and who dealt how much.
class TitanDamageLogItem : public engine::Component {
public:
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Text> ContentText;

    // The elapsed time now - time (0 when the record lies in the future), abbreviated.
    void SetData(int64_t time, const std::string& playerNickName, int32_t damages);
};

// A bar drawn by a sprite whose width is the value's share of the width first seen. The sprite's size is its
// node's rectangle.
class TitanHpSlider : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;
    float Progress = 1;

    // Clamped to 0..1; kept until the bar has woken while its full size is not known.
    void SetValue(float value);
    void Refresh() { SetValue(Progress); }

    engine::Vector2 FullSize() const { return _fullSize; }

protected:
    void OnCreate() override;

private:
    engine::Vector2 _fullSize{0, 0};
    float _pendingValue = 1;
    bool _pending = false;
};
