/*
 * Activation and SetData both load through Init, so re-enabling the node requests the stored
 * address again; a node without a loader component is left alone.
 */
#include "ui/widgets/SkeletonLoadItem.h"

#include "platform/engine/Node.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"

void SkeletonLoadItem::SetData(const std::string& skeletonPath, const std::string& /*vaguePath*/) {
    SkeletonPath = skeletonPath;
    Init();
}

void SkeletonLoadItem::Init() {
    if (SkeletonPath.empty()) return;
    if (auto* loader = GetNode()->GetComponent<CommonLoadSkeletonComponent>())
        loader->LoadSkeletonByPath(SkeletonPath, std::nullopt);
}

void SkeletonLoadItem::OnEnable() { Init(); }
