/*
 * Parses the header and index of a table file from a byte span and turns an entry's offset into a
 * file position. ReadTableFileIndex moves one IndexCursor forward, so the order of its reads is
 * the file layout itself. The cursor's reads all go through Take, the one place that checks for
 * the end of the data. Id bytes pass through DecodeUtf8Lossy, which rebuilds multi-byte characters
 * with AppendCodePoint. RecordPosition needs no cursor and works on the base and offset read
 * earlier.
 */
#include "gamedata/store/TableFileIndex.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "gamedata/store/GdsTableException.h"

namespace {

class IndexCursor {
public:
    IndexCursor(std::span<const uint8_t> bytes, std::string_view table) : bytes_(bytes), table_(table) {}

    std::span<const uint8_t> Take(size_t n) {
        // at_ never passes the size, so this subtraction cannot wrap, whereas at_ + n could for a
        // huge n.
        if (bytes_.size() - at_ < n)
            throw GdsTableException(table_, "the file ends inside its index at byte " + std::to_string(bytes_.size()));
        auto piece = bytes_.subspan(at_, n);
        at_ += n;
        return piece;
    }
    template <class I>
    I ReadLittleEndian() {
        auto piece = Take(sizeof(I));
        uint64_t bits = 0;
        // Assembling the value byte by byte gives the same result on any host byte order.
        for (size_t i = 0; i < sizeof(I); ++i) bits |= static_cast<uint64_t>(piece[i]) << (8 * i);
        return static_cast<I>(static_cast<std::make_unsigned_t<I>>(bits));  // two's complement (C++20)
    }
    // An unsigned length in groups of 7 bits, least significant first, at most 5 bytes.
    uint32_t Read7BitLength() {
        uint32_t length = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            uint8_t byte = Take(1)[0];
            // The fifth byte lands at bit 28, where 4 bits of the result are left, so a larger
            // value or a further continuation bit is refused. A normal two-byte length such as AC
            // 02 gives 44 + (2 << 7) = 300.
            if (shift == 28 && byte > 0x0F) throw GdsTableException(table_, "an id length in the index is too large");
            length |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return length;
        }
        throw GdsTableException(table_, "an id length in the index is too large");
    }
    size_t Remaining() const { return bytes_.size() - at_; }

private:
    std::span<const uint8_t> bytes_;
    std::string_view table_;
    size_t at_ = 0;
};

void AppendCodePoint(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string DecodeUtf8Lossy(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        uint8_t lead = bytes[i];
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        size_t need = 0;
        uint32_t cp = 0;
        // Some leads narrow this range: E0 and F0 raise lo to shut out overlong forms, and F4
        // lowers hi to stop at U+10FFFF.
        uint8_t lo = 0x80, hi = 0xBF;  // the valid range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1, cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2, cp = lead & 0x0F;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3, cp = lead & 0x07;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            AppendCodePoint(out, 0xFFFD);
            ++i;
            continue;
        }
        size_t j = i + 1;
        size_t got = 0;
        while (got < need && j < bytes.size()) {
            uint8_t b = bytes[j];
            bool ok = got == 0 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
            if (!ok) break;
            // E4 BD A0 goes from 0x4 to 0x13D to 0x4F60.
            cp = (cp << 6) | (b & 0x3F);
            ++got, ++j;
        }
        AppendCodePoint(out, got == need ? cp : 0xFFFD);
        i = j;  // an incomplete sequence is replaced once; the byte that broke it starts afresh
    }
    return out;
}

TableFileIndex ReadTableFileIndex(std::span<const uint8_t> bytes, std::string_view tableName) {
    IndexCursor cursor(bytes, tableName);
    TableFileIndex index;
    index.KeyBytesLength = cursor.ReadLittleEndian<int32_t>();
    const int32_t count = cursor.ReadLittleEndian<int32_t>();
    if (count < 1) return index;
    // Every entry takes at least 13 bytes, so a hostile count cannot make us reserve more than the file holds.
    index.Entries.reserve(std::min<size_t>(static_cast<size_t>(count), cursor.Remaining() / 13));
    for (int32_t i = 0; i < count; ++i) {
        TableIndexEntry entry;
        // The length counts bytes before decoding, not characters, and the decoded text can be
        // longer than the stored bytes.
        entry.Id = DecodeUtf8Lossy(cursor.Take(cursor.Read7BitLength()));
        entry.Offset = cursor.ReadLittleEndian<int64_t>();
        entry.Length = cursor.ReadLittleEndian<int32_t>();
        index.Entries.push_back(std::move(entry));
    }
    return index;
}

int64_t RecordPosition(int32_t keyBytesLength, int64_t offset, size_t fileSize) {
    // A hostile offset must not overflow the sum.
    if (keyBytesLength >= 0 ? offset > std::numeric_limits<int64_t>::max() - keyBytesLength
                            : offset < std::numeric_limits<int64_t>::min() - keyBytesLength)
        return -1;
    int64_t position = offset + keyBytesLength;
    // A position equal to the file size is already outside, as no byte of a record could be read
    // there. Base 8 with offset -100 gives -92 and so -1.
    if (position < 0 || static_cast<uint64_t>(position) >= fileSize) return -1;
    return position;
}
