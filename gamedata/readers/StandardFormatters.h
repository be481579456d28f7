#pragma once
// The standard readers: primitive values, strings, untyped values, nullable wrappers, lists, arrays, sets,
// dictionaries and pairs. Each nested element reader comes from the chain.

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "gamedata/readers/FormatterFwd.h"
#include "gamedata/readers/FormatterTraits.h"
#include "gamedata/readers/MessagePackReader.h"

template <class M>
struct PrimitiveFormatter;

// One cursor read per primitive width.
template <class T, auto Read>
struct CursorRead {
    static T Deserialize(MessagePackReader& reader) { return (reader.*Read)(); }
};
template <>
struct PrimitiveFormatter<bool> : CursorRead<bool, &MessagePackReader::ReadBoolean> {};
template <>
struct PrimitiveFormatter<int8_t> : CursorRead<int8_t, &MessagePackReader::ReadInt8> {};
template <>
struct PrimitiveFormatter<int16_t> : CursorRead<int16_t, &MessagePackReader::ReadInt16> {};
template <>
struct PrimitiveFormatter<int32_t> : CursorRead<int32_t, &MessagePackReader::ReadInt32> {};
template <>
struct PrimitiveFormatter<int64_t> : CursorRead<int64_t, &MessagePackReader::ReadInt64> {};
template <>
struct PrimitiveFormatter<uint8_t> : CursorRead<uint8_t, &MessagePackReader::ReadUInt8> {};
template <>
struct PrimitiveFormatter<uint16_t> : CursorRead<uint16_t, &MessagePackReader::ReadUInt16> {};
template <>
struct PrimitiveFormatter<uint32_t> : CursorRead<uint32_t, &MessagePackReader::ReadUInt32> {};
template <>
struct PrimitiveFormatter<uint64_t> : CursorRead<uint64_t, &MessagePackReader::ReadUInt64> {};
template <>
struct PrimitiveFormatter<float> : CursorRead<float, &MessagePackReader::ReadSingle> {};
template <>
struct PrimitiveFormatter<double> : CursorRead<double, &MessagePackReader::ReadDouble> {};
template <>
struct PrimitiveFormatter<nlohmann::ordered_json>
    : CursorRead<nlohmann::ordered_json, &MessagePackReader::ReadUntyped> {};

// A text that is not nullable: nil reads as the empty text. Members that tell null from empty use
// std::optional<std::string>.
template <>
struct PrimitiveFormatter<std::string> {
    static std::string Deserialize(MessagePackReader& reader) { return reader.ReadString().value_or(std::string()); }
    static void DeserializeInto(MessagePackReader& reader, std::string& target) {
        if (reader.TryReadNil()) {
            target.clear();
            return;
        }
        const std::string_view text = reader.ReadStringView();
        // A fresh member is empty: appending skips the general replace.
        if (target.empty()) {
            target.append(text.data(), text.size());
        } else {
            target.assign(text.data(), text.size());
        }
    }
};

// Decodes into an existing object. Readers that can fill in place (texts, nullable wrappers, lists) do, which
// saves a temporary and a copy per text; the others assign a decoded value. The result equals Deserialize's.
template <class M>
void ReadInto(MessagePackReader& reader, M& target) {
    if constexpr (requires { Formatter<M>::DeserializeInto(reader, target); }) {
        Formatter<M>::DeserializeInto(reader, target);
    } else {
        target = Formatter<M>::Deserialize(reader);
    }
}

template <class M>
concept PrimitiveMember = requires(MessagePackReader& reader) {
    PrimitiveFormatter<M>::Deserialize(reader);
};

// Nullable wrapper: nil gives nullopt, anything else the inner reader.
template <class X>
struct OptionalFormatter {
    static std::optional<X> Deserialize(MessagePackReader& reader) {
        if (reader.TryReadNil()) return std::nullopt;
        return Formatter<X>::Deserialize(reader);
    }
    static void DeserializeInto(MessagePackReader& reader, std::optional<X>& target) {
        if (reader.TryReadNil()) {
            target.reset();
            return;
        }
        if constexpr (std::is_same_v<X, std::string>) {
            // A fresh text is made from its bytes at once.
            if (!target) {
                target.emplace(reader.ReadStringView());
                return;
            }
        }
        if (!target) target.emplace();
        ReadInto(reader, *target);
    }
};

namespace formatter_detail {
// Room for a header's count, never more than the bytes left could hold (each element takes a byte at least).
inline size_t ReserveFor(const MessagePackReader& reader, uint32_t count) {
    return std::min<size_t>(count, reader.Remaining());
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else {
        return "?";
    }
}

// Adds a decoded pair; a key that is already present fails.
template <class Map, class K, class V>
void AddUnique(Map& map, K&& key, V&& value) {
    if (map.find(key) != map.end()) {
        throw MessagePackInvalidDataException(std::string(MessagePackErrorTexts::DuplicateKeyPrefix) + KeyText(key));
    }
    map.emplace(std::forward<K>(key), std::forward<V>(value));
}

// Dictionary keys may not be null: a nil key fails.
template <class K>
K ReadKey(MessagePackReader& reader) {
    if (reader.NextType() == MessagePackType::Nil) {
        throw MessagePackInvalidDataException(std::string(MessagePackErrorTexts::NullKey));
    }
    return Formatter<K>::Deserialize(reader);
}
}  // namespace formatter_detail

// List or array (std::vector or InlineList): a MessagePack array; nil gives an empty list (wrap in std::optional
// to keep null).
template <class List>
struct ListFormatter {
    using Element = typename formatter_traits::IsVector<List>::Element;
    static List Deserialize(MessagePackReader& reader) {
        List list;
        if (reader.TryReadNil()) return list;
        DepthScope depth(reader);
        uint32_t count = reader.ReadArrayHeader();
        list.reserve(formatter_detail::ReserveFor(reader, count));
        for (uint32_t i = 0; i < count; ++i) list.push_back(Formatter<Element>::Deserialize(reader));
        return list;
    }
    static void DeserializeInto(MessagePackReader& reader, List& list) {
        list.clear();
        if (reader.TryReadNil()) return;
        DepthScope depth(reader);
        uint32_t count = reader.ReadArrayHeader();
        list.reserve(formatter_detail::ReserveFor(reader, count));
        if constexpr (std::is_arithmetic_v<Element> || std::is_enum_v<Element>) {
            // Numbers go straight into their slots; a count beyond the bytes left fails on the first missing one.
            const size_t room = formatter_detail::ReserveFor(reader, count);
            list.resize(room);
            for (size_t i = 0; i < room; ++i) list[i] = Formatter<Element>::Deserialize(reader);
            if (count > room) Formatter<Element>::Deserialize(reader);
            return;
        }
        for (uint32_t i = 0; i < count; ++i) {
            if constexpr (std::is_default_constructible_v<Element>) {
                ReadInto(reader, list.emplace_back());
            } else {
                list.push_back(Formatter<Element>::Deserialize(reader));
            }
        }
    }
};

template <class Set>
struct SetFormatter {
    using Element = typename formatter_traits::IsSet<Set>::Element;
    static Set Deserialize(MessagePackReader& reader) {
        Set set;
        if (reader.TryReadNil()) return set;
        DepthScope depth(reader);
        uint32_t count = reader.ReadArrayHeader();
        for (uint32_t i = 0; i < count; ++i) set.insert(Formatter<Element>::Deserialize(reader));
        return set;
    }
};

// Dictionary: a MessagePack map, key then value; duplicate keys fail.
template <class Map>
struct DictionaryFormatter {
    using Key = typename formatter_traits::IsMap<Map>::Key;
    using Value = typename formatter_traits::IsMap<Map>::Value;
    static Map Deserialize(MessagePackReader& reader) {
        Map map;
        if (reader.TryReadNil()) return map;
        DepthScope depth(reader);
        uint32_t count = reader.ReadMapHeader();
        if constexpr (requires { map.reserve(size_t{}); }) map.reserve(formatter_detail::ReserveFor(reader, count));
        for (uint32_t i = 0; i < count; ++i) {
            Key key = formatter_detail::ReadKey<Key>(reader);
            Value value = Formatter<Value>::Deserialize(reader);
            formatter_detail::AddUnique(map, std::move(key), std::move(value));
        }
        return map;
    }
};

// Pair: an array of exactly two elements.
template <class Pair>
struct PairFormatter {
    using First = typename formatter_traits::IsPair<Pair>::First;
    using Second = typename formatter_traits::IsPair<Pair>::Second;
    static Pair Deserialize(MessagePackReader& reader) {
        if (reader.ReadArrayHeader() != 2) {
            throw MessagePackInvalidDataException(std::string(MessagePackErrorTexts::InvalidTupleCount));
        }
        DepthScope depth(reader);
        First first = Formatter<First>::Deserialize(reader);
        Second second = Formatter<Second>::Deserialize(reader);
        return Pair(std::move(first), std::move(second));
    }
};
