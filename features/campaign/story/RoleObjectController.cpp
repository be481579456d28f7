/*
 * Pushes one opacity into the graphics under a node, on enabling and again on each update, so a
 * changed Alpha needs no notification.
 */
#include "features/campaign/story/RoleObjectController.h"

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Skeleton.h"

void RoleObjectController::Apply() {
    engine::Node* node = GetNode();
    // The two lookups are independent, so a node with just one kind of graphic works too.
    if (auto* skeleton = node->GetComponentInChildren<engine::SkeletonPlayer>()) skeleton->color.a = Alpha;
    if (auto* image = node->GetComponentInChildren<engine::Image>()) image->color.a = Alpha;
}

void RoleObjectController::Register() {
    auto& type = engine::ComponentRegistry::Instance().Register<RoleObjectController>(TypeName, engine::PhaseUpdate);
    engine::AddField(type, "Alpha", &RoleObjectController::Alpha);
}
