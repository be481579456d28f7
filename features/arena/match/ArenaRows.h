#pragma once
// The pooled rows of the arena's lists: a row template kept in its row type's static cache, and the rows
// returned to and taken from the object pool on every refresh.

#include <functional>
#include <vector>

#include "features/ranking/RankingRowTexts.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "ui/facade/ViewHelper.h"

namespace arena_rows {

// The row template in its row type's static cache, shared with the ranking rows: handed on at once when
// cached, else loaded once (logged and null when it does not load).
using RankingRowTexts::CachedTemplateAsync;

template <class T>
void ReturnAll(std::vector<engine::Ref<T>>& rows) {
    engine::ObjectPool* pool = ViewHelper::Pool();
    for (auto& row : rows)
        if (T* item = row.Get(); item && pool) pool->Return(item);
    rows.clear();
}

// One row of the template per entry under parent, each shown and filled.
template <class T, class D>
void PlaceAll(std::vector<engine::Ref<T>>& rows, const engine::Template& source, engine::Node* parent,
              const std::vector<D>& entries, const std::function<void(T&, const D&)>& fill) {
    engine::ObjectPool* pool = ViewHelper::Pool();
    if (!pool || !parent) return;
    for (const D& entry : entries) {
        engine::Node* node = pool->Take(source, parent);
        T* item = node ? node->GetComponent<T>() : nullptr;
        if (!item) {
            if (node) pool->Return(node);
            continue;
        }
        node->SetActive(true);
        fill(*item, entry);
        rows.emplace_back(item);
    }
}

}  // namespace arena_rows
