#pragma once
// The registry of component types: each type registers a factory, its name, the interfaces it answers to,
// its serialised fields, its named methods (targets of persistent event bindings) and the frame phases it
// takes part in. Templates and scenes build components by name from here; Instantiate copies fields with it.
// Field descriptions are added with the helpers of ComponentFields.h, which only registering code includes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/StringHash.h"
#include "platform/engine/Component.h"

namespace engine {

class Node;
class Object;

// Resolves the references of a template while it loads; throws a FormatException naming the template and
// the path when a reference does not resolve or is ambiguous.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual Node* ResolveNode(const std::string& reference) const = 0;
    virtual Component* ResolveComponent(const std::string& reference) const = 0;
    virtual const std::string& Where() const = 0;
};

// Maps objects of a copied subtree to their copies; objects outside it map to themselves.
class ReferenceMap {
public:
    void Add(const Object* from, Object* to);
    Object* Map(Object* from) const;
    template <typename T>
    T* MapAs(T* from) const {
        return static_cast<T*>(Map(from));
    }

private:
    std::unordered_map<uint64_t, Object*> map_;
};

enum class FieldKind { Value, Enum, Record, List, NodeReference, ComponentReference, AssetReference, EventBinding };

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Value;
    std::function<void(Component&, const nlohmann::json&, const ReferenceResolver&)> read;
    std::function<void(const Component&, Component&, const ReferenceMap&)> copy;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<std::string> interfaces;
    uint32_t phases = PhaseAll;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    bool AnswersTo(std::string_view typeOrInterface) const;
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Registers (or replaces) a type; the returned record takes fields, methods, interfaces and phases.
    template <typename T>
    ComponentType& Register(std::string name, uint32_t phases = PhaseAll) {
        ComponentType& t = Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
        t.phases = phases;
        return t;
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    std::unique_ptr<Component> Create(std::string_view name) const;

    // Copies the serialised fields of `from` into `to` (the same type), remapping references.
    static void CopyFields(const Component& from, Component& to, const ReferenceMap& map);

private:
    ComponentType& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> f);

    std::vector<std::unique_ptr<ComponentType>> types_;
    StringMap<ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace engine
