/*
 * Decodes the general encodings behind the header's inline fast paths, and the values that have no
 * fast path. A typed read peeks at the code byte, lets msgpuck check that the token is complete,
 * then decodes it, which moves the shared cursor. Strings and binaries need a second check,
 * because the first covers only their length prefix. ReadUntyped builds on the typed reads and
 * recurses under the depth counter, while Skip walks nested values without recursion.
 */
#include "gamedata/readers/MessagePackReader.h"

#include <msgpuck.h>

#include <vector>

namespace {
// The one leading byte the format assigns to nothing. It is tested before mp_typeof, so that it is
// reported as unknown whatever type the library gives it.
constexpr uint8_t kNeverUsed = 0xc1;
}

// The bytes are not copied, so they must outlive the reader and the string views it hands out.
MessagePackReader::MessagePackReader(std::span<const uint8_t> bytes, MessagePackSerializerOptions options)
    : MessagePackReader(reinterpret_cast<const char*>(bytes.data()),
                        reinterpret_cast<const char*>(bytes.data()) + bytes.size(), options) {}

MessagePackReader::MessagePackReader(const char* begin, const char* end, MessagePackSerializerOptions options)
    : begin_(begin), cur_(begin), end_(end), options_(options) {}

// An offset equal to the size is allowed and leaves the reader at its end. The comparison comes
// before the pointer is formed, and a refused offset leaves the cursor where it was.
void MessagePackReader::Seek(size_t offset) {
    if (offset > static_cast<size_t>(end_ - begin_)) throw MessagePackEndOfDataException();
    cur_ = begin_ + offset;
}

void MessagePackReader::Require(size_t bytes) const {
    if (static_cast<size_t>(end_ - cur_) < bytes) throw MessagePackEndOfDataException();
}

// A msgpuck check returns a positive number when bytes are missing: a uint 16 takes three bytes,
// so with two left it returns 1. Callers must have peeked at the code first, since the check needs
// at least one byte and a matching type. The cursor does not move.
template <ptrdiff_t (*CheckFunction)(const char*, const char*)>
void MessagePackReader::Check() const {
    if (CheckFunction(cur_, end_) > 0) EndOfData();
}

void MessagePackReader::EndOfData() { throw MessagePackEndOfDataException(); }

// Call this while the cursor is still on the offending code, because it reads that byte again for
// the message. With no bytes left, the end-of-data error is raised instead.
void MessagePackReader::Unexpected() const { throw MessagePackUnexpectedCodeException(NextCode()); }

MessagePackType MessagePackReader::NextType() const {
    uint8_t code = NextCode();
    if (code == kNeverUsed) return MessagePackType::Unknown;
    switch (mp_typeof(static_cast<char>(code))) {
        case MP_NIL:
            return MessagePackType::Nil;
        case MP_UINT:
        case MP_INT:
            return MessagePackType::Integer;
        case MP_BOOL:
            return MessagePackType::Boolean;
        case MP_FLOAT:
        case MP_DOUBLE:
            return MessagePackType::Float;
        case MP_STR:
            return MessagePackType::String;
        case MP_BIN:
            return MessagePackType::Binary;
        case MP_ARRAY:
            return MessagePackType::Array;
        case MP_MAP:
            return MessagePackType::Map;
        case MP_EXT:
            return MessagePackType::Extension;
    }
    return MessagePackType::Unknown;
}

void MessagePackReader::ReadNil() {
    if (!TryReadNil()) Unexpected();
}

// Only the header is checked, so the count may promise more elements than there are bytes; reading
// the elements finds that out. The bytes dc 00 03 give 3.
uint32_t MessagePackReader::ReadArrayHeaderSlow() {
    if (NextType() != MessagePackType::Array) Unexpected();
    Check<mp_check_array>();
    return mp_decode_array(&cur_);
}

// Keeps nil apart from an empty array, which gives 0.
std::optional<uint32_t> MessagePackReader::TryReadArrayHeader() {
    if (TryReadNil()) return std::nullopt;
    return ReadArrayHeader();
}

// The count is in pairs, so the caller has to read two values for each.
uint32_t MessagePackReader::ReadMapHeader() {
    if (NextType() != MessagePackType::Map) Unexpected();
    Check<mp_check_map>();
    return mp_decode_map(&cur_);
}

int64_t MessagePackReader::ReadAnyIntegerSlow() {
    uint8_t code = NextCode();
    if (code == kNeverUsed) Unexpected();
    switch (mp_typeof(static_cast<char>(code))) {
        case MP_UINT: {
            Check<mp_check_uint>();
            negative_ = false;
            // A value above the int64 range comes back as its bits: 2^64-1 returns -1 with
            // negative_ false, which ReadUnsigned turns back into the full value and ReadSigned
            // refuses.
            return static_cast<int64_t>(mp_decode_uint(&cur_));
        }
        case MP_INT: {
            Check<mp_check_int>();
            int64_t value = mp_decode_int(&cur_);
            // The signed formats can also hold values of zero or more: d0 05 is 5, so the sign
            // comes from the value and ReadUnsigned accepts it.
            negative_ = value < 0;
            return value;
        }
        default:
            Unexpected();
    }
}

bool MessagePackReader::ReadBooleanSlow() {
    if (NextType() != MessagePackType::Boolean) Unexpected();
    Check<mp_check_bool>();
    return mp_decode_bool(&cur_);
}

double MessagePackReader::ReadDouble() {
    uint8_t code = NextCode();
    if (code == kNeverUsed) Unexpected();
    switch (mp_typeof(static_cast<char>(code))) {
        case MP_FLOAT:
            Check<mp_check_float>();
            return mp_decode_float(&cur_);
        case MP_DOUBLE:
            Check<mp_check_double>();
            return mp_decode_double(&cur_);
        // Unsigned and signed encodings go separate ways because ReadInt64 would overflow on an
        // unsigned value above 2^63-1. Integers beyond 2^53 may be rounded.
        case MP_UINT:
            return static_cast<double>(ReadUInt64());
        case MP_INT:
            return static_cast<double>(ReadInt64());
        default:
            Unexpected();
    }
}

float MessagePackReader::ReadSingle() {
    uint8_t code = NextCode();
    if (code != kNeverUsed && mp_typeof(static_cast<char>(code)) == MP_FLOAT) {
        Check<mp_check_float>();
        return mp_decode_float(&cur_);
    }
    // Float 64 and integers are narrowed here; an unfit code gets its error from ReadDouble.
    return static_cast<float>(ReadDouble());
}

std::string_view MessagePackReader::ReadStringViewSlow() {
    if (NextType() != MessagePackType::String) Unexpected();
    Check<mp_check_strl>();
    const char* start = cur_;
    uint32_t length = mp_decode_strl(&cur_);
    // The length is compared with the bytes left, so no pointer past the end is formed. For d9 05
    // followed by three bytes, the cursor goes back to d9 before the error is raised.
    if (static_cast<size_t>(end_ - cur_) < length) {
        cur_ = start;
        throw MessagePackEndOfDataException();
    }
    std::string_view text(cur_, length);
    cur_ += length;
    return text;
}

std::optional<std::string> MessagePackReader::ReadString() {
    if (TryReadNil()) return std::nullopt;
    return std::string(ReadStringView());
}

void MessagePackReader::Skip() {
    // Iterative, with a wide counter: a hostile header of 2^32 elements cannot wrap it, and each pending value
    // needs at least one byte, so the loop ends with the bytes.
    uint64_t pending = 1;
    // Counts the values still owed. For 92 01 91 02 it goes from 1 to 0 and up to 2 at the outer
    // array, to 1 after the 01, to 0 and back to 1 at the inner array, and to 0 after the 02.
    while (pending > 0) {
        --pending;
        switch (NextType()) {
            case MessagePackType::Array:
                pending += ReadArrayHeader();
                break;
            case MessagePackType::Map:
                pending += 2ull * ReadMapHeader();
                break;
            case MessagePackType::Unknown:
                Unexpected();
            default: {
                // mp_check moves its own copy, so the cursor advances only over a complete value,
                // payload included.
                const char* next = cur_;
                if (mp_check(&next, end_) != 0) throw MessagePackEndOfDataException();
                cur_ = next;
            }
        }
    }
}

void MessagePackReader::TooDeep() const { throw MessagePackDepthException(options_.MaximumObjectGraphDepth); }

nlohmann::ordered_json MessagePackReader::ReadUntyped() {
    // The depth includes levels already raised by the calling readers. Starting from zero, 512
    // nested arrays pass only if the innermost is empty, as even a scalar inside it would be read
    // at depth 512.
    if (depth_ >= UntypedNestingCap) throw MessagePackDepthException(UntypedNestingCap);
    switch (NextType()) {
        case MessagePackType::Nil:
            ReadNil();
            return nullptr;
        case MessagePackType::Boolean:
            return ReadBoolean();
        case MessagePackType::Integer: {
            // Keeps unsigned values above the int64 range exact.
            if (mp_typeof(static_cast<char>(NextCode())) == MP_UINT) return ReadUInt64();
            return ReadInt64();
        }
        case MessagePackType::Float:
            return ReadDouble();
        case MessagePackType::String:
            return std::string(ReadStringView());
        case MessagePackType::Array: {
            DepthScope scope(*this);
            uint32_t count = ReadArrayHeader();
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            // The array grows with the elements actually read, so an inflated count runs into the
            // end of the data instead of reserving memory up front.
            for (uint32_t i = 0; i < count; ++i) array.push_back(ReadUntyped());
            return array;
        }
        case MessagePackType::Map: {
            DepthScope scope(*this);
            uint32_t count = ReadMapHeader();
            nlohmann::ordered_json map = nlohmann::ordered_json::object();
            for (uint32_t i = 0; i < count; ++i) {
                const char* keyStart = cur_;
                nlohmann::ordered_json key = ReadUntyped();
                // A key that is no text is named by its JSON text; bytes in it that are not UTF-8 become U+FFFD.
                std::string name = key.is_string()
                                       ? key.get<std::string>()
                                       : key.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
                // Keys nested in keys escape their quotes again at every level, so a few hundred bytes could name
                // a key in gigabytes. One byte of MessagePack spells at most six characters of JSON; a name far
                // beyond that is refused before the next level doubles it.
                const auto keyBytes = static_cast<size_t>(cur_ - keyStart);
                // Text keys are exempt, as their name is used unescaped. An empty binary key takes
                // two bytes and is named by 27 characters of JSON, more than 8 * 2 = 16 but within
                // the 80 that the slack allows.
                if (!key.is_string() && name.size() > UntypedKeyTextPerByte * keyBytes + UntypedKeyTextSlack) {
                    throw MessagePackInvalidDataException(
                        "An untyped map key's JSON text of " + std::to_string(name.size()) +
                        " characters is out of proportion to its " + std::to_string(keyBytes) + " bytes.");
                }
                // A repeated name keeps its first position and takes the last value. The integer
                // key 1 and the text key "1" share one name.
                map[name] = ReadUntyped();
            }
            return map;
        }
        case MessagePackType::Binary: {
            Check<mp_check_binl>();
            const char* start = cur_;
            uint32_t length = mp_decode_binl(&cur_);
            if (static_cast<size_t>(end_ - cur_) < length) {
                cur_ = start;
                throw MessagePackEndOfDataException();
            }
            std::vector<uint8_t> bytes(cur_, cur_ + length);
            cur_ += length;
            return nlohmann::ordered_json::binary(std::move(bytes));
        }
        // Extensions end here along with 0xc1, although Skip can step over an extension.
        default:
            Unexpected();
    }
}
