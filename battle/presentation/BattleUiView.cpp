#include "battle/presentation/BattleUiView.h"

#include "platform/engine/Node.h"

void BattleUiView::ShowMask(bool show) {
    if (engine::Node* mask = _maskNode.Get()) mask->SetActive(show);
}
