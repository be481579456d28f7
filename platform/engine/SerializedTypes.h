#pragma once
// Serialised field values that are neither plain values nor references to nodes and components.

#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class Component;

// The address of an asset, kept as text; loading it is the owner's business.
struct AssetRef {
    std::string address;
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

// One persistent binding: a named method of a target component.
struct PersistentCall {
    Ref<Component> target;
    std::string method;
};

// An event whose bindings are data (set in a template), not code; each call goes to a method that the
// target's type registered by name. Bindings to destroyed targets or unknown methods are skipped.
class PersistentEvent {
public:
    std::vector<PersistentCall> calls;
    void Invoke() const;
};

}  // namespace engine
