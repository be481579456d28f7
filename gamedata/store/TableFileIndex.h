#pragma once
// The header and index of a binary table file (little-endian, two's complement):
//   int32 keyBytesLength   base of the record area: an entry's record starts at keyBytesLength + offset
//   int32 entry count      below 1 means none
//   entries                id (7-bit-group byte length, then UTF-8), int64 offset, int32 length
// The index is read sequentially from byte 8; keyBytesLength is only a base and is never compared with the
// index's real size. The stored length is kept but never bounds a decode.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TableIndexEntry {
    std::string Id;
    int64_t Offset = 0;
    int64_t Length = 0;
};

struct TableFileIndex {
    int32_t KeyBytesLength = 0;
    std::vector<TableIndexEntry> Entries;  // file order
};

// Reads the header and index. A file that ends inside them fails with GdsTableException naming the table;
// duplicate ids are the caller's to refuse (it owns the id map).
TableFileIndex ReadTableFileIndex(std::span<const uint8_t> bytes, std::string_view tableName);

// UTF-8 text with each maximal invalid subsequence replaced by U+FFFD.
std::string DecodeUtf8Lossy(std::span<const uint8_t> bytes);

// The absolute position of a record, or -1 when base + offset lies outside the file.
int64_t RecordPosition(int32_t keyBytesLength, int64_t offset, size_t fileSize);
