#pragma once
// Materials as state: a shader name and named float, colour and vector properties, keyed by property id
// (Shader::PropertyToID, the engine's stable name hash). Nothing draws them.
//
// A renderer holds a shared material (one object many renderers and every copy of a template use) and, once
// asked for `GetMaterial()`, its own instance: a copy of the shared material named "<name> (Instance)" that
// from then on is the renderer's shared material too, so writes through it touch that renderer only.
// A property block carries per-renderer overrides without touching any material.
//
// The catalogue's material kind is a JSON object {"name": "...", "shader": "...", "floats": {"_P": 1},
// "colors": {"_Color": [r, g, b, a]}, "vectors": {"_V": [x, y, z, w]}} (every member optional; the name
// defaults to the address's last part); the shader kind {"name": "...", "properties": ["_Color", ...]}.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/NameHash.h"
#include "platform/engine/Widgets.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const Vector4&, const Vector4&) = default;
};

class Shader {
public:
    explicit Shader(std::string name = {}, std::vector<std::string> properties = {})
        : name_(std::move(name)), properties_(std::move(properties)) {}
    static constexpr int32_t PropertyToID(std::string_view name) { return NameHash(name); }
    const std::string& Name() const { return name_; }
    const std::vector<std::string>& Properties() const { return properties_; }
    bool HasProperty(int32_t id) const;
    // From the catalogue's shader text; throws FormatException naming `address` on a malformed text.
    static std::shared_ptr<Shader> Parse(std::string_view text, const std::string& address);

private:
    std::string name_;
    std::vector<std::string> properties_;
};

// Named values by property id.
class PropertyValues {
public:
    void SetFloat(int32_t id, float v) { floats_[id] = v; }
    void SetColor(int32_t id, Color v) { colors_[id] = v; }
    void SetVector(int32_t id, Vector4 v) { vectors_[id] = v; }
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetColor(std::string_view name, Color v) { SetColor(Shader::PropertyToID(name), v); }
    void SetVector(std::string_view name, Vector4 v) { SetVector(Shader::PropertyToID(name), v); }
    // 0, opaque white and zero when unset.
    float GetFloat(int32_t id) const;
    Color GetColor(int32_t id) const;
    Vector4 GetVector(int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    bool HasFloat(int32_t id) const { return floats_.contains(id); }
    bool HasColor(int32_t id) const { return colors_.contains(id); }
    bool HasVector(int32_t id) const { return vectors_.contains(id); }
    bool IsEmpty() const { return floats_.empty() && colors_.empty() && vectors_.empty(); }
    void Clear();
    friend bool operator==(const PropertyValues&, const PropertyValues&) = default;

private:
    std::unordered_map<int32_t, float> floats_;
    std::unordered_map<int32_t, Color> colors_;
    std::unordered_map<int32_t, Vector4> vectors_;
};

class MaterialPropertyBlock : public PropertyValues {};

class Material : public PropertyValues {
public:
    explicit Material(std::string shaderName = {}, std::string name = {})
        : name(std::move(name)), shaderName(std::move(shaderName)) {}
    // A new material from a shader (named after it).
    explicit Material(const Shader& shader) : name(shader.Name()), shaderName(shader.Name()) {}
    // An independent copy (properties included).
    std::shared_ptr<Material> Clone(std::string newName) const;
    bool HasProperty(int32_t id) const { return HasFloat(id) || HasColor(id) || HasVector(id); }
    bool HasProperty(std::string_view n) const { return HasProperty(Shader::PropertyToID(n)); }
    // From the catalogue's material text; throws FormatException naming `address` on a malformed text.
    static std::shared_ptr<Material> Parse(std::string_view text, const std::string& address);

    // The offset of a texture property ("_MainTex": the main texture); zero when unset.
    void SetTextureOffset(int32_t id, Vector2 offset) { textureOffsets_[id] = offset; }
    Vector2 GetTextureOffset(int32_t id) const {
        auto it = textureOffsets_.find(id);
        return it == textureOffsets_.end() ? Vector2{} : it->second;
    }
    void SetTextureOffset(std::string_view texture, Vector2 offset) {
        SetTextureOffset(Shader::PropertyToID(texture), offset);
    }
    Vector2 GetTextureOffset(std::string_view texture) const { return GetTextureOffset(Shader::PropertyToID(texture)); }

    std::string name;
    std::string shaderName;
    // The address of the texture in the main texture slot ("_MainTex"); empty for none.
    std::string mainTexture;

private:
    std::unordered_map<int32_t, Vector2> textureOffsets_;
};

using MaterialPtr = std::shared_ptr<Material>;

// The shared material and the lazily made instance, as renderers and images keep them.
class MaterialSlot {
public:
    const MaterialPtr& Shared() const { return shared_; }
    void SetShared(MaterialPtr m) {
        shared_ = std::move(m);
        instanced_ = false;
    }
    // The renderer's own instance, made from the shared material on first use (an empty material when
    // there is none).
    const MaterialPtr& Instance();
    bool HasInstance() const { return instanced_; }

private:
    MaterialPtr shared_;
    bool instanced_ = false;
};

}  // namespace engine
