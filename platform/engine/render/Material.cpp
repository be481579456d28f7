/*
 * Turns catalogue JSON into shaders and materials, and keeps the property values and per-renderer
 * instances built from them. Both Parse methods first require a JSON object, then check each
 * member they know before using it, and report a bad one with a FormatException that names the
 * address. Material values given by name are stored under the hashed id, so later lookups by name
 * or by id reach the same entry. A slot shares its material until an instance is first asked for.
 */
#include "platform/engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"

namespace engine {

namespace {

// Parses with exceptions turned off, so broken JSON comes back as a discarded value and gets the
// same FormatException as valid JSON of another type, such as "[1]".
nlohmann::json ParseObject(std::string_view text, const std::string& address, const char* what) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw FormatException(std::string("The ") + what + " \"" + address + "\" is not a JSON object.");
    return j;
}

[[noreturn]] void Bad(const std::string& address, const std::string& member) {
    throw FormatException("The material \"" + address + "\" has a malformed \"" + member + "\".");
}

// Demands exactly count numbers, which is what lets the callers index c[0] to c[3] without a check
// of their own. Integers pass too and are converted to float.
std::vector<float> Numbers(const nlohmann::json& j, size_t count, const std::string& address,
                           const std::string& member) {
    if (!j.is_array() || j.size() != count) Bad(address, member);
    std::vector<float> out;
    for (const auto& v : j) {
        if (!v.is_number()) Bad(address, member);
        out.push_back(v.get<float>());
    }
    return out;
}

// "props/rock" gives "rock"; an address without a slash is returned whole, and one that ends in a
// slash gives an empty name.
std::string LastPart(const std::string& address) {
    auto slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

}  // namespace

// Hashes each declared name again on every call and compares ids, so the cost grows with the
// length of the property list.
bool Shader::HasProperty(int32_t id) const {
    for (const auto& p : properties_)
        if (PropertyToID(p) == id) return true;
    return false;
}

std::shared_ptr<Shader> Shader::Parse(std::string_view text, const std::string& address) {
    auto j = ParseObject(text, address, "shader");
    std::string name = LastPart(address);
    if (j.contains("name")) {
        if (!j["name"].is_string()) throw FormatException("The shader \"" + address + "\" has a malformed \"name\".");
        name = j["name"].get<std::string>();
    }
    std::vector<std::string> properties;
    if (j.contains("properties")) {
        if (!j["properties"].is_array())
            throw FormatException("The shader \"" + address + "\" has a malformed \"properties\".");
        for (const auto& p : j["properties"]) {
            if (!p.is_string()) throw FormatException("The shader \"" + address + "\" has a malformed \"properties\".");
            properties.push_back(p.get<std::string>());
        }
    }
    return std::make_shared<Shader>(std::move(name), std::move(properties));
}

// Lookups go through find rather than operator[], so reading an unset id does not add an entry and
// change what HasFloat, IsEmpty or equality report.
float PropertyValues::GetFloat(int32_t id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}
Color PropertyValues::GetColor(int32_t id) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? Color{} : it->second;
}
Vector4 PropertyValues::GetVector(int32_t id) const {
    auto it = vectors_.find(id);
    return it == vectors_.end() ? Vector4{} : it->second;
}
void PropertyValues::Clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
}

// The copy constructor also carries over the shader name, the main texture and the texture
// offsets; only the name differs.
std::shared_ptr<Material> Material::Clone(std::string newName) const {
    auto m = std::make_shared<Material>(*this);
    m->name = std::move(newName);
    return m;
}

// Starts from a default material, so an absent member keeps its default: without "shader",
// shaderName stays empty. Members with other names are ignored, and a malformed one throws before
// any material is returned.
std::shared_ptr<Material> Material::Parse(std::string_view text, const std::string& address) {
    auto j = ParseObject(text, address, "material");
    auto m = std::make_shared<Material>();
    m->name = LastPart(address);
    for (const char* key : {"name", "shader"})
        if (j.contains(key)) {
            if (!j[key].is_string()) Bad(address, key);
            (std::string_view(key) == "name" ? m->name : m->shaderName) = j[key].get<std::string>();
        }
    if (j.contains("floats")) {
        if (!j["floats"].is_object()) Bad(address, "floats");
        for (const auto& [k, v] : j["floats"].items()) {
            if (!v.is_number()) Bad(address, "floats");
            m->SetFloat(k, v.get<float>());
        }
    }
    if (j.contains("colors")) {
        if (!j["colors"].is_object()) Bad(address, "colors");
        for (const auto& [k, v] : j["colors"].items()) {
            auto c = Numbers(v, 4, address, "colors");
            m->SetColor(k, Color{c[0], c[1], c[2], c[3]});
        }
    }
    if (j.contains("vectors")) {
        if (!j["vectors"].is_object()) Bad(address, "vectors");
        for (const auto& [k, v] : j["vectors"].items()) {
            auto c = Numbers(v, 4, address, "vectors");
            m->SetVector(k, Vector4{c[0], c[1], c[2], c[3]});
        }
    }
    return m;
}

// Swaps the slot's own pointer for a clone, so other holders of the old material see no later
// writes: a slot sharing "Rock" ends up with "Rock (Instance)", and Shared() then returns that
// too. The flag makes later calls return the same object until SetShared resets it.
const MaterialPtr& MaterialSlot::Instance() {
    if (!instanced_) {
        shared_ = shared_ ? shared_->Clone(shared_->name + " (Instance)") : std::make_shared<Material>();
        instanced_ = true;
    }
    return shared_;
}

}  // namespace engine
