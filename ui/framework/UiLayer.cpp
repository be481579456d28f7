/*
 * Keeps two static tables of node references, layer roots by layer and UI nodes by name, and sets
 * text alpha across subtrees. A root enters the first table in OnEnable, which must happen before
 * AddToLayer can place a node on that layer. AddToLayer then records the node by name for
 * GetUiNode to find. Destroying a node does not remove its entry; the reference just resolves to
 * null.
 */
#include "ui/framework/UiLayer.h"

#include <vector>

#include "base/Exceptions.h"
#include "platform/engine/Widgets.h"

const char* UiLayerName(UiLayerEnum layer) {
    switch (layer) {
        case UiLayerEnum::Base:
            return "Base";
        case UiLayerEnum::Normal:
            return "Normal";
        case UiLayerEnum::Popup:
            return "Popup";
        case UiLayerEnum::Error:
            return "Error";
        case UiLayerEnum::Dialog:
            return "Dialog";
    }
    return "Unknown";
}

std::map<UiLayerEnum, engine::NodeRef>& UiLayer::UiLayerDictionary() {
    static std::map<UiLayerEnum, engine::NodeRef> layers;
    return layers;
}

std::unordered_map<std::string, engine::NodeRef, StringHash, std::equal_to<>>& UiLayer::UiDictionary() {
    static std::unordered_map<std::string, engine::NodeRef, StringHash, std::equal_to<>> nodes;
    return nodes;
}

void UiLayer::OnEnable() {
    auto& layers = UiLayerDictionary();
    auto it = layers.find(uiLayerEnum);
    // A root that was destroyed (its scene reloaded) gives its place up.
    if (it != layers.end() && it->second.Get() && it->second.Get() != GetNode())
        throw ArgumentException(std::string("The UI layer ") + UiLayerName(uiLayerEnum) + " has a root already.",
                                "uiLayerEnum");
    // Enabling the same root again passes the check and rewrites its own entry.
    layers[uiLayerEnum] = GetNode();
}

void UiLayer::AddToLayer(engine::Node& node, UiLayerEnum layer) {
    engine::Node* root = GetUiLayerRectTransformByLayer(layer);
    if (!root)
        throw ArgumentException(std::string("The UI layer ") + UiLayerName(layer) + " is not registered.",
                                "uiLayerEnum");
    auto& nodes = UiDictionary();
    auto it = nodes.find(node.Name());
    // A name whose recorded node is gone can be taken again; its entry is overwritten below.
    if (it != nodes.end() && it->second.Get())
        throw ArgumentException("A UI node named " + node.Name() + " is recorded already.", "rectTransform");
    // Both checks come before this step, so a throw leaves the node's parent and the table
    // unchanged.
    node.SetParent(root);
    engine::RectTransform& rect = node.Rect();
    rect.SetLocalPosition({0.0f, 0.0f, 0.0f});
    rect.localScale = {1.0f, 1.0f, 1.0f};
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    // The key is the name at this moment: after a rename, RemoveFromLayer with the new name would
    // miss this entry.
    nodes[node.Name()] = &node;
}

void UiLayer::RemoveFromLayer(std::string_view name) {
    auto& nodes = UiDictionary();
    // An unrecorded name is ignored. Only the record goes; the node itself stays under its parent.
    if (auto it = nodes.find(name); it != nodes.end()) nodes.erase(it);
}

engine::Node* UiLayer::GetUiNode(std::string_view name) {
    engine::Node* node = nullptr;
    GetUiNode(name, node);
    return node;
}

bool UiLayer::GetUiNode(std::string_view name, engine::Node*& node) {
    auto& nodes = UiDictionary();
    auto it = nodes.find(name);
    node = it != nodes.end() ? it->second.Get() : nullptr;
    // Tells whether the name is recorded, so it can be true while node is null.
    return it != nodes.end();
}

engine::Node* UiLayer::GetUiLayerRectTransformByLayer(UiLayerEnum layer) {
    auto& layers = UiLayerDictionary();
    auto it = layers.find(layer);
    // Null covers both a layer with no entry and one whose root was destroyed.
    return it != layers.end() ? it->second.Get() : nullptr;
}

void UiLayer::ResetStaticFields() {
    // Roots come back only through their next OnEnable; until then AddToLayer throws.
    UiLayerDictionary().clear();
    UiDictionary().clear();
}

namespace ViewUtility {

void SetTextChildrenAlpha(engine::Node& parent, float alpha) {
    std::vector<engine::Text*> texts;
    parent.GetComponentsInChildren<engine::Text>(texts);
    for (engine::Text* text : texts) text->color.a = alpha;
}

void SetRichTextChildrenAlpha(engine::Node& parent, float alpha) {
    std::vector<engine::AdvancedTextUi*> uiTexts;
    parent.GetComponentsInChildren<engine::AdvancedTextUi>(uiTexts);
    for (engine::AdvancedTextUi* text : uiTexts) text->color.a = alpha;
    // Scene rich text is a separate component type, so it needs its own pass.
    std::vector<engine::AdvancedText*> texts;
    parent.GetComponentsInChildren<engine::AdvancedText>(texts);
    for (engine::AdvancedText* text : texts) text->color.a = alpha;
}

}  // namespace ViewUtility
