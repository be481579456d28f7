#pragma once
// Template nodes for the shop screens' tests, built in code: a node at a place and of no size unless given one, so
// a tap hits only the buttons; labels, buttons, countdowns, and the template text of a root.

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace shop_templates {

using Json = nlohmann::ordered_json;

inline Json Ref(const std::string& path) { return {{"ref", path}}; }
inline Json Type(const std::string& type, Json fields = Json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}
inline Json At(const std::string& name, Json components, Json children = Json::array(),
               std::pair<float, float> at = {0, 0}, std::pair<float, float> size = {0, 0}) {
    return {{"name", name},
            {"rect", {{"anchoredPosition", {at.first, at.second}}, {"sizeDelta", {size.first, size.second}}}},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}
inline Json Label(const std::string& name) { return At(name, Json::array({Type("engine::Text")})); }
inline Json Button(const std::string& name, std::pair<float, float> at) {
    return At(name, Json::array({Type("engine::Image"), Type("engine::Button")}), Json::array(), at, {80, 60});
}
inline Json Timer(const std::string& name) {
    return At(name, Json::array({Type("engine::Text"), Type("ShowTimeText")}));
}
inline std::string TemplateOf(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }

}  // namespace shop_templates
