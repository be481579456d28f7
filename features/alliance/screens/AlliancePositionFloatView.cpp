/*
 * Shows one button for each offered position and announces the clicked one through a static event,
 * then hides its own node. The token list runs parallel to the button list, so a listener can be
 * removed by index. SetData may be called repeatedly because it first drops the listeners of the
 * previous call, and disabling the component drops them too.
 */
#include "features/alliance/screens/AlliancePositionFloatView.h"

#include <algorithm>

#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

using PlinthUtils::Utility;

void AlliancePositionFloatView::SetData(const std::vector<int32_t>& positions) {
    RemoveListeners();
    for (size_t i = 0; i < PositionButtons.size(); ++i) {
        const auto position = static_cast<int32_t>(i);
        engine::Button* button = PositionButtons[i].Get();
        // A missing button still gets a placeholder token, otherwise the later tokens would be
        // paired with the wrong buttons.
        if (!button) {
            _tokens.push_back(0);
            continue;
        }
        // With four buttons and positions {1, 2}, buttons 1 and 2 are shown and 0 and 3 hidden. A
        // position without a button is ignored.
        button->GetNode()->SetActive(std::find(positions.begin(), positions.end(), position) != positions.end());
        _tokens.push_back(Utility::AddButtonClickListener(PositionButtons[i], [this, position] {
            AlliancePositionChange.Invoke(position);
            GetNode()->SetActive(false);
        }));
    }
}

void AlliancePositionFloatView::RemoveListeners() {
    for (size_t i = 0; i < _tokens.size() && i < PositionButtons.size(); ++i)
        Utility::RemoveButtonClickListener(PositionButtons[i], _tokens[i]);
    _tokens.clear();
}

void AlliancePositionFloatView::OnDisable() { RemoveListeners(); }

void AlliancePositionFloatView::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<AlliancePositionFloatView>("AlliancePositionFloatView",
                                                                                           engine::PhaseNone);
    engine::AddField(type, "PositionButtons", &AlliancePositionFloatView::PositionButtons);
}
