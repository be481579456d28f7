#pragma once
// A path marker between two plots of a focused province: its available look when the plot it leads to is open.

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

class PlotPathView : public engine::Component {
public:
    engine::NodeRef AvailableNode;
    engine::NodeRef InavailableNode;

    void SetData(bool available);
};
