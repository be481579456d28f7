#pragma once
// How a requested asset type maps to a catalogue kind and is read from a load handle. Text assets are read as
// the catalogue's Asset (text and bytes); a component type is the root component of a node template.

#include <string>
#include <type_traits>

#include "base/Exceptions.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/engine/render/Material.h"

template <typename T, typename = void>
struct AssetKindOf;

template <>
struct AssetKindOf<engine::Template> {
    using Pointer = const engine::Template*;
    static constexpr engine::AssetKind kind = engine::AssetKind::Template;
    static std::string TypeName() { return {}; }
    static Pointer From(const engine::AssetHandle& h) { return &h.GetTemplate(); }
};

template <>
struct AssetKindOf<engine::Sprite> {
    using Pointer = const engine::Sprite*;
    static constexpr engine::AssetKind kind = engine::AssetKind::Sprite;
    static std::string TypeName() { return {}; }
    static Pointer From(const engine::AssetHandle& h) { return &h.GetSprite(); }
};

// A text asset.
template <>
struct AssetKindOf<engine::Asset> {
    using Pointer = const engine::Asset*;
    static constexpr engine::AssetKind kind = engine::AssetKind::Text;
    static std::string TypeName() { return {}; }
    static Pointer From(const engine::AssetHandle& h) { return &h.Result(); }
};

// A material.
template <>
struct AssetKindOf<engine::NamedAsset> {
    using Pointer = const engine::NamedAsset*;
    static constexpr engine::AssetKind kind = engine::AssetKind::Material;
    static std::string TypeName() { return {}; }
    static Pointer From(const engine::AssetHandle& h) { return &h.Result().named; }
};

// A material as the renderers and images take it.
template <>
struct AssetKindOf<engine::Material> {
    using Pointer = engine::MaterialPtr;
    static constexpr engine::AssetKind kind = engine::AssetKind::Material;
    static std::string TypeName() { return {}; }
    static Pointer From(const engine::AssetHandle& h) { return h.Result().material; }
};

// A shader.
template <>
struct AssetKindOf<engine::Shader> {
    using Pointer = std::shared_ptr<engine::Shader>;
    static constexpr engine::AssetKind kind = engine::AssetKind::Shader;
    static std::string TypeName() { return {}; }
    static Pointer From(const engine::AssetHandle& h) { return h.GetShader(); }
};

// A component kind: the template's root component of that registered type (null when it has none).
template <typename T>
struct AssetKindOf<T, std::enable_if_t<std::is_base_of_v<engine::Component, T>>> {
    using Pointer = T*;
    static constexpr engine::AssetKind kind = engine::AssetKind::Component;
    static std::string TypeName() {
        const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find(typeid(T));
        if (!type) throw ArgumentException("The component type is not registered.", "T");
        return type->name;
    }
    static Pointer From(const engine::AssetHandle& h) { return dynamic_cast<T*>(h.GetComponent()); }
};
