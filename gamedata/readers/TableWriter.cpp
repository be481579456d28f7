/*
 * Appends MessagePack tokens to one growing byte buffer and lays finished records out as a binary
 * table file. Most token methods ask msgpuck for the encoded size, grow the buffer by it, encode
 * into the new room and cut the buffer at the encoder's end pointer. Headers only announce a
 * count, so the caller must follow them with that many values. The table file builder takes
 * records already encoded and touches no writer state.
 */
#include "gamedata/readers/TableWriter.h"

#include <msgpuck.h>


// The pointer leads into the vector's storage and may go stale at the next growth, so each token
// is encoded and committed before another is reserved.
char* TableWriter::Reserve(size_t bytes) {
    size_t used = bytes_.size();
    bytes_.resize(used + bytes);
    return reinterpret_cast<char*>(bytes_.data() + used);
}

void TableWriter::Commit(char* end) {
    bytes_.resize(static_cast<size_t>(end - reinterpret_cast<char*>(bytes_.data())));
}

TableWriter& TableWriter::Nil() {
    Commit(mp_encode_nil(Reserve(mp_sizeof_nil())));
    return *this;
}
TableWriter& TableWriter::Bool(bool value) {
    Commit(mp_encode_bool(Reserve(mp_sizeof_bool(value)), value));
    return *this;
}
// msgpuck's signed encoder takes negative numbers only, so zero and above go through UInt: 5
// becomes the single byte 0x05, -1 the single byte 0xff.
TableWriter& TableWriter::Int(int64_t value) {
    if (value >= 0) return UInt(static_cast<uint64_t>(value));
    Commit(mp_encode_int(Reserve(mp_sizeof_int(value)), value));
    return *this;
}
TableWriter& TableWriter::UInt(uint64_t value) {
    Commit(mp_encode_uint(Reserve(mp_sizeof_uint(value)), value));
    return *this;
}
TableWriter& TableWriter::Float(float value) {
    Commit(mp_encode_float(Reserve(mp_sizeof_float(value)), value));
    return *this;
}
TableWriter& TableWriter::Double(double value) {
    Commit(mp_encode_double(Reserve(mp_sizeof_double(value)), value));
    return *this;
}
TableWriter& TableWriter::Str(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    Commit(mp_encode_str(Reserve(mp_sizeof_str(length)), text.data(), length));
    return *this;
}
TableWriter& TableWriter::ArrayHeader(uint32_t count) {
    Commit(mp_encode_array(Reserve(mp_sizeof_array(count)), count));
    return *this;
}
TableWriter& TableWriter::MapHeader(uint32_t count) {
    Commit(mp_encode_map(Reserve(mp_sizeof_map(count)), count));
    return *this;
}
TableWriter& TableWriter::Raw(std::initializer_list<uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

TableWriter& TableWriter::Untyped(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return Nil();
        case nlohmann::json::value_t::boolean:
            return Bool(value.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return Int(value.get<int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return UInt(value.get<uint64_t>());
        case nlohmann::json::value_t::number_float:
            return Double(value.get<double>());
        case nlohmann::json::value_t::string:
            return Str(value.get_ref<const std::string&>());
        case nlohmann::json::value_t::array:
            ArrayHeader(static_cast<uint32_t>(value.size()));
            for (const auto& element : value) Untyped(element);
            return *this;
        case nlohmann::json::value_t::object:
            MapHeader(static_cast<uint32_t>(value.size()));
            for (const auto& [key, element] : value.items()) Str(key).Untyped(element);
            return *this;
        // Binary and discarded values end here; what was already written for an enclosing array or
        // object stays in the buffer.
        default:
            throw std::invalid_argument("TableWriter: unsupported untyped value");
    }
}

namespace {
void PutLittleEndian(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> TableWriter::TableFile(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& records) {
    std::vector<uint8_t> index;
    uint64_t offset = 0;
    for (const auto& [id, bytes] : records) {
        // Id: byte length in 7-bit groups, least significant first, then the UTF-8 bytes.
        uint32_t length = static_cast<uint32_t>(id.size());
        // The body runs at least once, so an empty id still writes its zero length byte. A set
        // high bit says another group follows: length 300 gives 0xac, then 0x02.
        do {
            uint8_t group = length & 0x7f;
            length >>= 7;
            index.push_back(length ? (group | 0x80) : group);
        } while (length);
        index.insert(index.end(), id.begin(), id.end());
        PutLittleEndian(index, offset, 8);
        PutLittleEndian(index, bytes.size(), 4);
        offset += bytes.size();
    }
    std::vector<uint8_t> file;
    // The 8 covers the two 4-byte header fields. A single record with a two-byte id has an index
    // entry of 1 + 2 + 8 + 4 = 15 bytes, so its base is 23.
    PutLittleEndian(file, 8 + index.size(), 4);
    PutLittleEndian(file, records.size(), 4);
    file.insert(file.end(), index.begin(), index.end());
    // Must keep the order of the index loop, or the offsets would point at the wrong records.
    for (const auto& record : records) file.insert(file.end(), record.second.begin(), record.second.end());
    return file;
}

