/*
 * Holds shared asset handles, starts their loads together and reports progress by counting the
 * loaded ones afresh on each call.
 */
#pragma once
// Asset handles loaded together.

#include <cstddef>
#include <memory>
#include <vector>

#include "foundation/ResourceUnit.h"

template <class T>
class AsyncLoadResourceList {
public:
    std::vector<std::shared_ptr<ResourceUnit<T>>> ResourceUnits;

    size_t TotalCount() const { return ResourceUnits.size(); }
    size_t LoadedCount() const {
        size_t n = 0;
        for (const auto& unit : ResourceUnits) n += unit->Loaded ? 1 : 0;
        return n;
    }
    // An empty list counts as loaded (0 equals 0); 2 loaded of 3 does not.
    bool Loaded() const { return LoadedCount() == TotalCount(); }

    // A null handle is ignored.
    void Add(std::shared_ptr<ResourceUnit<T>> unit) {
        if (unit) ResourceUnits.push_back(std::move(unit));
    }
    void BeginLoad() {
        for (auto& unit : ResourceUnits) unit->Load();
    }
    void Unload() {
        for (auto& unit : ResourceUnits) unit->Unload();
        // Another BeginLoad does nothing until Add supplies handles again.
        ResourceUnits.clear();
    }
};
