#pragma once
// The keyed array of a hand-read record whose reader keeps nothing of what the record's constructor set:
// element i goes to the member with key i, elements past the last key are skipped, and every member whose key
// is at or beyond the element count is reset to zero, false or null. The caller holds the depth scope of the
// whole record, the values that follow the array included.

#include <cstdint>
#include <memory>

#include "gamedata/readers/MessagePackReader.h"
#include "gamedata/readers/RecordFormatter.h"
#include "gamedata/readers/RecordLayout.h"

namespace indexed_record {

template <class T>
std::shared_ptr<T> ReadElements(MessagePackReader& reader) {
    uint32_t count = reader.ReadArrayHeader();
    auto record = std::make_shared<T>();
    record_detail::ReadElements<record_detail::ReadTable<T>::Rows>(*record, count, reader);
    ForEachField<T>([&]<class F>() {
        if (static_cast<uint32_t>(F::Key) >= count) (*record).*F::Pointer = FieldMemberType<F::Pointer>{};
    });
    return record;
}

}  // namespace indexed_record
