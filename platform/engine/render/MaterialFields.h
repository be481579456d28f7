#pragma once
// Serialised material fields: an inline material description (Material.h) or null. Copies share the
// source's material, as every instance of a template shares its materials. Only registering code includes
// this.

#include "platform/engine/ComponentFields.h"
#include "platform/engine/render/Material.h"

namespace engine {

template <>
struct FieldTraits<MaterialPtr> {
    static constexpr FieldKind kind = FieldKind::Value;
    static void Read(const nlohmann::json& j, MaterialPtr& out, const ReferenceResolver& r, const std::string& n) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_object()) detail::FieldError(r, n, "expected a material description");
        try {
            out = Material::Parse(j.dump(), n);
        } catch (const std::exception& ex) {
            detail::FieldError(r, n, ex.what());
        }
    }
    static void Copy(const MaterialPtr& from, MaterialPtr& to, const ReferenceMap&) { to = from; }
};

template <>
struct FieldTraits<MaterialSlot> {
    static constexpr FieldKind kind = FieldKind::Value;
    static void Read(const nlohmann::json& j, MaterialSlot& out, const ReferenceResolver& r, const std::string& n) {
        MaterialPtr m;
        FieldTraits<MaterialPtr>::Read(j, m, r, n);
        out.SetShared(std::move(m));
    }
    static void Copy(const MaterialSlot& from, MaterialSlot& to, const ReferenceMap&) { to.SetShared(from.Shared()); }
};

}  // namespace engine
