/*
 * Keeps one description for each registered component name, and builds and copies components from
 * it. Add owns the records through types_, while byName_ and byType_ point at the same records and
 * have to be updated together. Create runs a record's factory and stamps the record on the new
 * component, and CopyFields later reads that stamp to learn which fields to copy.
 */
#include "platform/engine/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "platform/engine/ComponentFields.h"

namespace engine {

void ReferenceMap::Add(const Object* from, Object* to) { map_[from->Id()] = to; }

Object* ReferenceMap::Map(Object* from) const {
    if (!from) return nullptr;
    auto it = map_.find(from->Id());
    return it == map_.end() ? from : it->second;
}

bool ComponentType::AnswersTo(std::string_view typeOrInterface) const {
    if (name == typeOrInterface) return true;
    for (auto& i : interfaces)
        if (i == typeOrInterface) return true;
    return false;
}

const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view method) const {
    for (auto& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type,
                                      std::function<std::unique_ptr<Component>()> factory) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        // Re-registration replaces the description in place, so live components keep a valid type.
        ComponentType& t = *it->second;
        // The old type key must go while t.type still holds it. The reset below also wipes fields,
        // methods, interfaces and phases, so whoever registers again has to add them again.
        byType_.erase(t.type);
        t = ComponentType{};
        t.name = std::move(name);
        t.type = type;
        t.factory = std::move(factory);
        byType_[type] = &t;
        return t;
    }
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->type = type;
    t->factory = std::move(factory);
    // Taken before the move empties t. The record stays where it is when types_ grows, so the
    // pointers in both maps remain valid.
    ComponentType* raw = t.get();
    types_.push_back(std::move(t));
    byName_[std::move(name)] = raw;
    byType_[type] = raw;
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const ComponentType* t = Find(name);
    if (!t) return nullptr;
    auto c = t->factory();
    // Set after the factory returns, so a component's constructor cannot see its type yet.
    c->type_ = t;
    return c;
}

void ComponentRegistry::CopyFields(const Component& from, Component& to, const ReferenceMap& map) {
    // Without a description there is no field list: nothing is copied and no error is raised.
    if (!from.Type()) return;
    for (const auto& f : from.Type()->fields) f.copy(from, to, map);
}

namespace detail {

void FieldError(const ReferenceResolver& r, const std::string& field, const std::string& what) {
    throw FormatException(r.Where() + ": field " + field + ": " + what);
}

std::string ReferenceText(const nlohmann::json& j, const ReferenceResolver& r, const std::string& field) {
    // Null gives an empty string. A bare string such as "a#B" does not pass as a reference and
    // ends in FieldError, which throws.
    if (j.is_null()) return {};
    if (j.is_object() && j.contains("ref") && j["ref"].is_string()) return j["ref"].get<std::string>();
    FieldError(r, field, "expected {\"ref\": \"path#Type\"} or null");
}

}  // namespace detail

}  // namespace engine
