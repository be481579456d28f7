#pragma once
// Design records a battle unit needs: a missing table, an unknown id and a nil record all fail with the store's
// not-found error instead of handing out a null record.

#include <memory>
#include <string_view>

#include "base/Exceptions.h"
#include "gamedata/store/GdsDataDictionary.h"

template <class T>
const T& RequiredRecord(const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view id) {
    const T* record = table ? table->Item(id) : nullptr;
    if (!record) throw KeyNotFoundException(GdsNotFoundMessage(id));
    return *record;
}
