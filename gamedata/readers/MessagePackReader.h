#pragma once
// A forward cursor over MessagePack bytes, one token at a time (pair lists and trailing arrays are not single
// values, so the readers need tokens, not a tree). Every read checks the bytes it needs against the end first,
// so truncated or hostile input raises MessagePackEndOfDataException and never reads out of bounds.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gamedata/readers/MessagePackErrors.h"

// What the next value is, without consuming it.
enum class MessagePackType { Nil, Integer, Boolean, Float, String, Binary, Array, Map, Extension, Unknown };

struct MessagePackSerializerOptions {
    // Design tables decode with the largest limit; a smaller one guards untrusted input.
    int32_t MaximumObjectGraphDepth = std::numeric_limits<int32_t>::max();
};

class MessagePackReader {
public:
    explicit MessagePackReader(std::span<const uint8_t> bytes, MessagePackSerializerOptions options = {});
    MessagePackReader(const char* begin, const char* end, MessagePackSerializerOptions options = {});

    const MessagePackSerializerOptions& Options() const { return options_; }

    // Offset of the next byte from the start of the bytes, and whether every byte has been consumed.
    size_t Offset() const { return static_cast<size_t>(cur_ - begin_); }
    bool End() const { return cur_ >= end_; }
    size_t Remaining() const { return static_cast<size_t>(end_ - cur_); }
    // Moves to an absolute offset; past the end fails.
    void Seek(size_t offset);

    MessagePackType NextType() const;
    uint8_t NextCode() const {
        if (cur_ >= end_) EndOfData();
        return static_cast<uint8_t>(*cur_);
    }

    bool TryReadNil() {
        if (NextCode() != 0xc0) return false;
        ++cur_;  // nil is one byte
        return true;
    }
    void ReadNil();
    // The header's count; a nil or another kind fails with the unexpected-code error.
    uint32_t ReadArrayHeader() {
        // A fixarray is one byte: its code holds the count.
        if (cur_ < end_ && (static_cast<uint8_t>(*cur_) & 0xf0) == 0x90) return static_cast<uint8_t>(*cur_++) & 0x0f;
        return ReadArrayHeaderSlow();
    }
    uint32_t ReadMapHeader();
    // A header, or nullopt (and the nil consumed) for nil.
    std::optional<uint32_t> TryReadArrayHeader();

    // Integers from any integer encoding whose value fits the width; otherwise MessagePackOverflowException.
    int8_t ReadInt8() { return ReadSigned<int8_t>(); }
    int16_t ReadInt16() { return ReadSigned<int16_t>(); }
    int32_t ReadInt32() { return ReadSigned<int32_t>(); }
    int64_t ReadInt64() { return ReadSigned<int64_t>(); }
    uint8_t ReadUInt8() { return ReadUnsigned<uint8_t>(); }
    uint16_t ReadUInt16() { return ReadUnsigned<uint16_t>(); }
    uint32_t ReadUInt32() { return ReadUnsigned<uint32_t>(); }
    uint64_t ReadUInt64() { return ReadUnsigned<uint64_t>(); }

    bool ReadBoolean() {
        if (cur_ < end_ && (static_cast<uint8_t>(*cur_) | 1) == 0xc3) return static_cast<uint8_t>(*cur_++) == 0xc3;
        return ReadBooleanSlow();
    }
    // float 32, float 64 (narrowed) or any integer.
    float ReadSingle();
    double ReadDouble();
    // A string; nil gives nullopt.
    std::optional<std::string> ReadString();
    // A string's bytes without copying; valid while the underlying bytes live. Nil fails.
    std::string_view ReadStringView() {
        // A fixstr: one code byte that holds the length, then the bytes.
        if (cur_ < end_ && (static_cast<uint8_t>(*cur_) & 0xe0) == 0xa0) {
            const size_t length = static_cast<uint8_t>(*cur_) & 0x1f;
            if (static_cast<size_t>(end_ - cur_) > length) {
                std::string_view text(cur_ + 1, length);
                cur_ += 1 + length;
                return text;
            }
        }
        return ReadStringViewSlow();
    }

    // Skips one whole value, nested arrays and maps included.
    void Skip();
    // Reads one whole value of any kind as an untyped value (maps with non-string keys get the key's JSON text).
    // It recurses, so beside the options' limit it refuses nesting deeper than UntypedNestingCap.
    nlohmann::ordered_json ReadUntyped();
    static constexpr int32_t UntypedNestingCap = 512;
    // A map key that is no text may be named by at most this many characters of JSON for each of its bytes, plus
    // the slack; beyond that it is refused as invalid data.
    static constexpr size_t UntypedKeyTextPerByte = 8;
    static constexpr size_t UntypedKeyTextSlack = 64;

    // The nesting-depth guard: every record, union and collection reader raises before its contents and lowers
    // after them. Raising fails once the depth has reached the options' limit.
    void RaiseDepth() {
        if (depth_ >= options_.MaximumObjectGraphDepth) TooDeep();
        ++depth_;
    }
    void LowerDepth() { --depth_; }
    int32_t Depth() const { return depth_; }

private:
    template <class T>
    T ReadSigned() {
        int64_t value = ReadAnyInteger();
        if (negative_) {
            if (value < static_cast<int64_t>(std::numeric_limits<T>::min())) throw MessagePackOverflowException();
        } else if (static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            throw MessagePackOverflowException();
        }
        return static_cast<T>(value);
    }
    template <class T>
    T ReadUnsigned() {
        int64_t value = ReadAnyInteger();
        if (negative_ || static_cast<uint64_t>(value) > std::numeric_limits<T>::max()) {
            throw MessagePackOverflowException();
        }
        return static_cast<T>(static_cast<uint64_t>(value));
    }
    // Reads any integer encoding; sets negative_ and returns the bits (an unsigned value as its uint64 bits).
    int64_t ReadAnyInteger() {
        // A positive fixint is its own code byte; uint 16 and uint 32 follow their code big-endian.
        if (cur_ < end_) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(cur_);
            if (bytes[0] < 0x80) {
                negative_ = false;
                ++cur_;
                return bytes[0];
            }
            if (bytes[0] == 0xcd && end_ - cur_ >= 3) {
                negative_ = false;
                cur_ += 3;
                return (uint32_t{bytes[1]} << 8) | bytes[2];
            }
            if (bytes[0] == 0xce && end_ - cur_ >= 5) {
                negative_ = false;
                cur_ += 5;
                return (uint32_t{bytes[1]} << 24) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 8) | bytes[4];
            }
        }
        return ReadAnyIntegerSlow();
    }
    // The general forms of the reads above, every encoding checked by msgpuck.
    int64_t ReadAnyIntegerSlow();
    uint32_t ReadArrayHeaderSlow();
    bool ReadBooleanSlow();
    std::string_view ReadStringViewSlow();
    void Require(size_t bytes) const;
    // Runs a msgpuck check function on the next value and fails with end-of-data when it is cut short; a template
    // so the check inlines (every typed read runs one).
    template <ptrdiff_t (*CheckFunction)(const char*, const char*)>
    void Check() const;
    [[noreturn]] static void EndOfData();
    [[noreturn]] void TooDeep() const;
    [[noreturn]] void Unexpected() const;

    const char* begin_;
    const char* cur_;
    const char* end_;
    MessagePackSerializerOptions options_;
    int32_t depth_ = 0;
    bool negative_ = false;
};

// Raises the depth for a scope and lowers it when the scope ends normally (a failing decode discards the reader).
class DepthScope {
public:
    explicit DepthScope(MessagePackReader& reader) : reader_(reader) { reader_.RaiseDepth(); }
    ~DepthScope() { reader_.LowerDepth(); }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    MessagePackReader& reader_;
};
