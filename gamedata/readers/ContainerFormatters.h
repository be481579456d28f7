#pragma once
// Readers of nested containers that hand-written record readers create directly (they are not members of the
// chain; keys and elements are read through it): a dictionary of lists stored as a pair list, a dictionary
// of dictionaries, and jagged arrays of two and three levels. Each consumes exactly one value (a pair list
// counts as one: the header announces n pairs, 2n values follow). Nil gives nullopt.

#include <optional>
#include <unordered_map>
#include <vector>

#include "gamedata/readers/ReaderChain.h"

// Dictionary from TKey to a nullable list of TValue; IDictionary is the dictionary type to fill.
template <class TKey, class TValue, class IDictionary>
struct DictionaryListFormatterBase {
    static std::optional<IDictionary> Deserialize(MessagePackReader& reader) {
        if (reader.TryReadNil()) return std::nullopt;
        uint32_t count = reader.ReadArrayHeader();
        IDictionary dictionary = Create(formatter_detail::ReserveFor(reader, count));
        for (uint32_t i = 0; i < count; ++i) {
            TKey key = formatter_detail::ReadKey<TKey>(reader);
            auto list = Formatter<std::optional<std::vector<TValue>>>::Deserialize(reader);
            formatter_detail::AddUnique(dictionary, std::move(key), std::move(list));
        }
        return dictionary;
    }

    static IDictionary Create(size_t count) {
        IDictionary dictionary;
        if constexpr (requires { dictionary.reserve(count); }) dictionary.reserve(count);
        return dictionary;
    }
};

template <class TKey, class TValue>
using DictionaryListOf = std::unordered_map<TKey, std::optional<std::vector<TValue>>>;

template <class TKey, class TValue>
struct DictionaryListFormatter : DictionaryListFormatterBase<TKey, TValue, DictionaryListOf<TKey, TValue>> {};

// Dictionary from TKey to a nullable dictionary from TKey1 to TValue: an ordinary map of maps.
template <class TKey, class TKey1, class TValue, class IDictionary>
struct DictionaryDictionaryFormatterBase {
    static std::optional<IDictionary> Deserialize(MessagePackReader& reader) {
        if (reader.TryReadNil()) return std::nullopt;
        uint32_t count = reader.ReadMapHeader();
        IDictionary dictionary = Create(formatter_detail::ReserveFor(reader, count));
        for (uint32_t i = 0; i < count; ++i) {
            TKey key = formatter_detail::ReadKey<TKey>(reader);
            auto inner = Formatter<std::optional<std::unordered_map<TKey1, TValue>>>::Deserialize(reader);
            formatter_detail::AddUnique(dictionary, std::move(key), std::move(inner));
        }
        return dictionary;
    }

    static IDictionary Create(size_t count) {
        IDictionary dictionary;
        if constexpr (requires { dictionary.reserve(count); }) dictionary.reserve(count);
        return dictionary;
    }
};

template <class TKey, class TKey1, class TValue>
using DictionaryDictionaryOf = std::unordered_map<TKey, std::optional<std::unordered_map<TKey1, TValue>>>;

template <class TKey, class TKey1, class TValue>
struct DictionaryDictionaryFormatter
    : DictionaryDictionaryFormatterBase<TKey, TKey1, TValue, DictionaryDictionaryOf<TKey, TKey1, TValue>> {};

namespace container_detail {
// An inner array of the jagged readers: nil stays none, otherwise elements of T through the chain.
template <class T>
std::optional<std::vector<T>> ReadLeaf(MessagePackReader& reader) {
    if (reader.TryReadNil()) return std::nullopt;
    uint32_t count = reader.ReadArrayHeader();
    std::vector<T> items;
    items.reserve(formatter_detail::ReserveFor(reader, count));
    for (uint32_t i = 0; i < count; ++i) items.push_back(Formatter<T>::Deserialize(reader));
    return items;
}
}  // namespace container_detail

template <class T>
using Array2Of = std::vector<std::optional<std::vector<T>>>;
template <class T>
using Array3Of = std::vector<std::optional<Array2Of<T>>>;

// Array of arrays of T; the whole value counts one nesting level.
template <class T>
struct Array2Formatter {
    static std::optional<Array2Of<T>> Deserialize(MessagePackReader& reader) {
        if (reader.TryReadNil()) return std::nullopt;
        uint32_t count = reader.ReadArrayHeader();
        DepthScope depth(reader);
        Array2Of<T> outer;
        outer.reserve(formatter_detail::ReserveFor(reader, count));
        for (uint32_t i = 0; i < count; ++i) outer.push_back(container_detail::ReadLeaf<T>(reader));
        return outer;
    }
};

// Array of arrays of arrays of T; the whole value counts one nesting level, however deep.
template <class T>
struct Array3Formatter {
    static std::optional<Array3Of<T>> Deserialize(MessagePackReader& reader) {
        if (reader.TryReadNil()) return std::nullopt;
        uint32_t count = reader.ReadArrayHeader();
        DepthScope depth(reader);
        Array3Of<T> outer;
        outer.reserve(formatter_detail::ReserveFor(reader, count));
        for (uint32_t i = 0; i < count; ++i) {
            if (reader.TryReadNil()) {
                outer.emplace_back(std::nullopt);
                continue;
            }
            uint32_t middleCount = reader.ReadArrayHeader();
            Array2Of<T> middle;
            middle.reserve(formatter_detail::ReserveFor(reader, middleCount));
            for (uint32_t j = 0; j < middleCount; ++j) middle.push_back(container_detail::ReadLeaf<T>(reader));
            outer.emplace_back(std::move(middle));
        }
        return outer;
    }
};
