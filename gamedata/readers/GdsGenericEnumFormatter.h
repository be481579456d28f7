/*
 * Turns a stored integer into an enumeration value, with the reader call picked at compile time
 * from the underlying type. A number that no member has still decodes: 200 in a uint8_t
 * enumeration stays 200, so switches over the result need to cope with it.
 */
#pragma once
// Enumerations are stored as the member's number, read with the integer read of the underlying width and
// returned bit for bit: no names, no range check.

#include <cstdint>
#include <type_traits>

#include "gamedata/readers/MessagePackReader.h"

template <class T>
requires std::is_enum_v<T>
struct GdsGenericEnumFormatter {
    using Underlying = std::underlying_type_t<T>;

    // The types are compared exactly, so an underlying type of bool or char matches no branch and
    // stops the build. The assertion depends on T, which keeps it from firing unless that last
    // branch is instantiated.
    static Underlying ReadUnderlying(MessagePackReader& reader) {
        if constexpr (std::is_same_v<Underlying, uint8_t>)
            return reader.ReadUInt8();
        else if constexpr (std::is_same_v<Underlying, int16_t>)
            return reader.ReadInt16();
        else if constexpr (std::is_same_v<Underlying, int32_t>)
            return reader.ReadInt32();
        else if constexpr (std::is_same_v<Underlying, int64_t>)
            return reader.ReadInt64();
        else if constexpr (std::is_same_v<Underlying, int8_t>)
            return reader.ReadInt8();
        else if constexpr (std::is_same_v<Underlying, uint16_t>)
            return reader.ReadUInt16();
        else if constexpr (std::is_same_v<Underlying, uint32_t>)
            return reader.ReadUInt32();
        else if constexpr (std::is_same_v<Underlying, uint64_t>)
            return reader.ReadUInt64();
        else
            static_assert(sizeof(T) == 0, "enumerations have an integer underlying type of 8 to 64 bits");
    }

    static T Deserialize(MessagePackReader& reader) { return static_cast<T>(ReadUnderlying(reader)); }
};
