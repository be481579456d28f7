#pragma once
// Templates of the dialogue family and of the tip, built in code: a full-screen root carrying the screen's
// component and its controls as children, each button at its own place on the screen so that a tap hits it.

#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace dialoguetest {

using Json = nlohmann::json;

inline Json Ref(const std::string& path) { return Json{{"ref", path}}; }

inline Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
                 std::pair<float, float> at = {0, 0}) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {at.first, at.second}}, {"sizeDelta", {100, 60}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

inline Json Text(const std::string& name) { return Node(name, Json::array({{{"type", "engine::Text"}}})); }

// A tappable button with a "Label" text child.
inline Json Button(const std::string& name, std::pair<float, float> at) {
    return Node(name, Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}),
                Json::array({Text("Label")}), at);
}

inline std::string TemplateText(const std::string& name, const std::string& type, Json fields, Json children) {
    Json root = {{"name", name},
                 {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                 {"components", Json::array({{{"type", type}, {"fields", std::move(fields)}}})},
                 {"children", std::move(children)}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// A dialogue of the family under `name` with component `type`; `extraFields` and `extraChildren` add a
// derived dialogue's controls.
inline std::string DialogueTemplate(const std::string& name, const std::string& type, Json extraFields = Json::object(),
                                    Json extraChildren = Json::array()) {
    Json fields = {{"TitleText", Ref("Title#engine::Text")},
                   {"ContentsText", Ref("Contents#engine::Text")},
                   {"Button", Ref("Button#engine::Button")},
                   {"ButtonText", Ref("Button/Label#engine::Text")},
                   {"Button0", Ref("Button0#engine::Button")},
                   {"ButtonText0", Ref("Button0/Label#engine::Text")},
                   {"Button1", Ref("Button1#engine::Button")},
                   {"ButtonText1", Ref("Button1/Label#engine::Text")},
                   {"CloseBtn", Ref("CloseBtn#engine::Button")},
                   {"FAQButton", Ref("FAQ")},
                   {"CloseButtons", Json::array({Ref("CloseBtn#engine::Button")})}};
    if (extraFields.is_object()) fields.update(extraFields);
    Json children =
        Json::array({Text("Title"), Text("Contents"), Button("Button", {0, -300}), Button("Button0", {-200, -300}),
                     Button("Button1", {200, -300}), Button("CloseBtn", {400, 600}), Node("FAQ")});
    if (extraChildren.is_array())
        for (auto& child : extraChildren) children.push_back(child);
    return TemplateText(name, type, std::move(fields), std::move(children));
}

}  // namespace dialoguetest
