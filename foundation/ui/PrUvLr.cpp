#include "foundation/ui/PrUvLr.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

void PrUvLr::OnStart() {
    renderer_ = GetComponent<engine::Renderer>();
    startTime_ = GetEngine()->Time();
}

void PrUvLr::OnUpdate() {
    engine::Renderer* renderer = renderer_.Get();
    if (!renderer) return;
    const float t = static_cast<float>(GetEngine()->Time() - startTime_);
    renderer->GetMaterial()->SetTextureOffset("_MainTex", OffsetAt(t));
}

void PrUvUd::SetOrderInLayer(int32_t value) {
    orderInLayer_ = value;
    if (engine::Renderer* renderer = renderer_.Get()) renderer->sortingOrder = value;
}

void PrUvUd::OnStart() {
    PrUvLr::OnStart();
    SetOrderInLayer(orderInLayer_);
}
