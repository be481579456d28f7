/*
 * Activates the cloud node whose index matches the model's ShowIndex and deactivates the others,
 * skipping empty references.
 */
#include "features/campaign/map/CloudShadowView.h"

#include <cstddef>

void CloudShadowView::Refresh() {
    const CloudShadowModelView& model = ModelView();
    for (size_t i = 0; i < CloudShadows.size(); ++i) {
        engine::Node* cloud = CloudShadows[i].Get();
        if (!cloud) continue;
        // The sign is tested before the cast, which would turn -1 into a huge index.
        cloud->SetActive(model.Show && model.ShowIndex >= 0 && static_cast<size_t>(model.ShowIndex) == i);
    }
}
