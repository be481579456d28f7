#pragma once
// The component on each of the five layer roots of the UI canvas, and the registry of UI nodes by name.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/StringHash.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "ui/framework/UiLayerEnum.h"

class UiLayer : public engine::Component {
public:
    // Which layer this root is (set in the scene).
    UiLayerEnum uiLayerEnum = UiLayerEnum::Base;

    // Makes the node a child of the layer's root, filling it, and records it under its name. An unregistered
    // layer or a name already recorded is an error.
    static void AddToLayer(engine::Node& node, UiLayerEnum layer);
    static void RemoveFromLayer(std::string_view name);
    static engine::Node* GetUiNode(std::string_view name);
    static bool GetUiNode(std::string_view name, engine::Node*& node);
    static engine::Node* GetUiLayerRectTransformByLayer(UiLayerEnum layer);

    static void ResetStaticFields();

protected:
    // Records this root under its layer; a second root of one layer is an error.
    void OnEnable() override;

private:
    static std::map<UiLayerEnum, engine::NodeRef>& UiLayerDictionary();
    static std::unordered_map<std::string, engine::NodeRef, StringHash, std::equal_to<>>& UiDictionary();
};

namespace ViewUtility {
// Sets the alpha of every text in the parent's active subtree, keeping its colour.
void SetTextChildrenAlpha(engine::Node& parent, float alpha);
// Sets the alpha of every rich text, in the UI and in the scene, in the parent's active subtree.
void SetRichTextChildrenAlpha(engine::Node& parent, float alpha);
}  // namespace ViewUtility
