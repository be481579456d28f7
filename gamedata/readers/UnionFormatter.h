/*
 * Turns a stored kind number into a function pointer that reads the matching derived record and
 * returns it as a pointer to the base. The table of these pointers is built at compile time from
 * the base type's kind list. Reading checks the array length, looks up the key and leaves the
 * payload to the chosen row.
 */
#pragma once
// The reader of a polymorphic value: nil, or [kind key, payload]. The key table comes from the base type's
// UnionLayout; an unknown key skips the payload and gives null.

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "gamedata/readers/FormatterFwd.h"
#include "gamedata/readers/MessagePackReader.h"
#include "gamedata/readers/RecordLayout.h"

template <class B>
struct UnionFormatter {
    struct KindReader {
        int32_t Key;
        std::shared_ptr<B> (*Read)(MessagePackReader&);
    };

    template <class Kind>
    static std::shared_ptr<B> ReadKind(MessagePackReader& reader) {
        return Formatter<std::shared_ptr<typename Kind::Type>>::Deserialize(reader);
    }

    // Sorted because the binary search in Deserialize needs ascending keys; the kind list itself
    // may be in any order.
    static constexpr auto Table = []<class... Ks>(UnionKinds<Ks...>) {
        std::array<KindReader, sizeof...(Ks)> rows{KindReader{Ks::Key, &ReadKind<Ks>}...};
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Key < b.Key; });
        return rows;
    }(typename UnionLayout<B>::Kinds{});

    static std::shared_ptr<B> Deserialize(MessagePackReader& reader) {
        if (reader.TryReadNil()) return nullptr;
        if (reader.ReadArrayHeader() != 2) {
            throw MessagePackInvalidDataException(std::string(MessagePackErrorTexts::InvalidUnionPrefix) +
                                                  std::string(UnionLayout<B>::FullName));
        }
        DepthScope depth(reader);
        int32_t key = reader.ReadInt32();
        auto it = std::lower_bound(Table.begin(), Table.end(), key,
                                   [](const KindReader& row, int32_t k) { return row.Key < k; });
        // The search gives the first row not below the key: with rows 1, 4 and 7, key 5 lands on 7
        // and counts as unknown. Skipping the payload leaves the cursor at the next value.
        if (it == Table.end() || it->Key != key) {
            reader.Skip();
            return nullptr;
        }
        return it->Read(reader);
    }
};
