#pragma once
// The loading or pull-to-refresh row of a scrolling list: the list shows or hides its root and sets its tip.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class RefreshMarkItem : public engine::Component {
public:
    engine::NodeRef Root;
    engine::Ref<engine::Text> TipText;

    void SetTip(const std::string& text) {
        if (engine::Text* tip = TipText.Get()) tip->text = text;
    }
    engine::Node* GetRoot() const { return Root.Get(); }
};
