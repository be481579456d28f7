#pragma once
// The click handlers a screen binds to its buttons while shown and drops when hidden.

#include <functional>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/Widgets.h"

class ButtonBindings {
public:
    // Nothing for a button the template does not set.
    void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button)
            _tokens.emplace_back(button, PlinthUtils::Utility::AddButtonClickListener(button, std::move(action)));
    }
    void Clear() {
        for (auto& [button, token] : _tokens) PlinthUtils::Utility::RemoveButtonClickListener(button, token);
        _tokens.clear();
    }

private:
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _tokens;
};
