/*
 * Sets the main texture's offset anew each frame from the time since the start, with no running
 * sum. The virtual OffsetAt picks the axis, so PrUvUd shares this update and adds only a sorting
 * order.
 */
#include "foundation/ui/PrUvLr.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/render/Material.h"

namespace {

constexpr int32_t kMainTex = engine::Shader::PropertyToID("_MainTex");

}  // namespace

void PrUvLr::OnStart() {
    renderer_ = GetComponent<engine::Renderer>();
    startTime_ = GetEngine()->Time();
}

void PrUvLr::OnUpdate() {
    engine::Renderer* renderer = renderer_.Get();
    if (!renderer) return;
    // Subtracted as double and only then narrowed, so a large engine time does not cost precision.
    const float t = static_cast<float>(GetEngine()->Time() - startTime_);
    renderer->GetMaterial()->SetTextureOffset(kMainTex, OffsetAt(t));
}

void PrUvUd::SetOrderInLayer(int32_t value) {
    orderInLayer_ = value;
    if (engine::Renderer* renderer = renderer_.Get()) renderer->sortingOrder = value;
}

void PrUvUd::OnStart() {
    PrUvLr::OnStart();
    // An order set before the renderer was looked up was only stored; it is applied here, after
    // the base call.
    SetOrderInLayer(orderInLayer_);
}
