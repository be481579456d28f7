#pragma once
// The enchant marks of the equipment widgets: tinted while a piece carries enchant lines, white otherwise.

#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

namespace enchant_marks {

inline constexpr engine::Color EnchantColor{169 / 255.0f, 135 / 255.0f, 254 / 255.0f, 1.0f};

inline void Tint(const std::vector<engine::Ref<engine::Image>>& marks, bool enchanted) {
    for (const engine::Ref<engine::Image>& mark : marks)
        if (engine::Image* image = mark.Get()) image->color = enchanted ? EnchantColor : engine::Color{1, 1, 1, 1};
}

}  // namespace enchant_marks
