/*
 * Switches the marker's two looks in opposition, skipping a node that is unset.
 */
#include "features/campaign/map/PlotPathView.h"

void PlotPathView::SetData(bool available) {
    if (engine::Node* node = AvailableNode.Get()) node->SetActive(available);
    if (engine::Node* node = InavailableNode.Get()) node->SetActive(!available);
}
