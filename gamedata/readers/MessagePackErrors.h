#pragma once
// The decoder's error family. what() is the message exactly; callers that need to tell the kinds apart catch
// the derived classes, everything else catches MessagePackSerializationException.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct MessagePackSerializationException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value of another kind than the read expects: "Unexpected msgpack code {code} ({format}) encountered."
struct MessagePackUnexpectedCodeException : MessagePackSerializationException {
    explicit MessagePackUnexpectedCodeException(uint8_t code);
    uint8_t Code;
};

// The bytes end inside a value.
struct MessagePackEndOfDataException : MessagePackSerializationException {
    MessagePackEndOfDataException();
};

// An integer that does not fit the width it is read as.
struct MessagePackOverflowException : MessagePackSerializationException {
    MessagePackOverflowException();
};

// Nesting beyond the options' depth limit.
struct MessagePackDepthException : MessagePackSerializationException {
    explicit MessagePackDepthException(int32_t limit);
};

// Well-formed MessagePack whose shape the reader refuses: a value record stored as nil, a pair of the wrong
// length, a union value that is not [key, payload], a duplicate dictionary key, an untyped map key whose JSON text
// is out of proportion to its bytes.
struct MessagePackInvalidDataException : MessagePackSerializationException {
    using MessagePackSerializationException::MessagePackSerializationException;
};

namespace MessagePackErrorTexts {
inline constexpr std::string_view StructIsNil = "typecode is null, struct not supported";
inline constexpr std::string_view InvalidTupleCount = "Invalid Tuple count";
inline constexpr std::string_view InvalidUnionPrefix = "Invalid Union data was detected. Type:global::";
inline constexpr std::string_view DuplicateKeyPrefix = "An item with the same key has already been added. Key: ";
inline constexpr std::string_view NullKey = "Value cannot be null. (Parameter 'key')";
}  // namespace MessagePackErrorTexts

// The MessagePack format family name of a leading byte ("positive fixint", "str 8", "never used", ...).
std::string_view MessagePackFormatName(uint8_t code);
