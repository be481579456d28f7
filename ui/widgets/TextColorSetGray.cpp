/*
 * A node without a UI text is left unchanged.
 */
#include "ui/widgets/TextColorSetGray.h"

#include "platform/engine/Node.h"

void TextColorSetGray::SetGray(bool isGray) {
    if (auto* text = GetComponent<engine::Text>()) text->color = isGray ? SetGrayColor : NormalColor;
}
