#pragma once
// An empty star slot with an effect node.

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

class EmptyStar : public engine::Component {
public:
    engine::NodeRef EffectContent;

    void ShowEffect(bool show) {
        if (engine::Node* effect = EffectContent.Get()) effect->SetActive(show);
    }
};
