/*
 * Checks the readers of nested containers against hand-built MessagePack bytes. Each test writes a
 * value with TableWriter or spells out its bytes, decodes it through Decode, and compares the
 * contents, with DecodeError giving the message for bad input. The cases keep apart two outer
 * shapes, an array header followed by loose pairs and a real map, and they separate nil from empty
 * at both the outer and the inner level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/readers/ContainerFormatters.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/readers/tests/TestRecords.h"

namespace container_formatters_test {

using namespace readers_test;

using ListsByName = DictionaryListFormatter<std::string, int32_t>;
using ListsById = DictionaryListFormatter<int32_t, int32_t>;
using MapsById = DictionaryDictionaryFormatter<int32_t, int32_t, int32_t>;
using MapsByName = DictionaryDictionaryFormatter<std::string, int32_t, int32_t>;

namespace {
// Runs one formatter over the bytes from the start. Bytes left after the value are not an error
// here; a caller that cares passes end and compares the offset itself.
template <class F>
auto Decode(const std::vector<uint8_t>& bytes, size_t* end = nullptr) {
    MessagePackReader reader(bytes);
    auto value = F::Deserialize(reader);
    if (end) *end = reader.Offset();
    return value;
}
template <class F>
std::string DecodeError(const std::vector<uint8_t>& bytes) {
    // The decoded value is dropped, since only the text of the exception matters.
    return ErrorOf([&] { Decode<F>(bytes); });
}
}  // namespace

TEST(ContainerFormattersTest, DictionaryOfListsIsAPairList) {
    TableWriter w;
    // The header says 2 but four values follow, because it counts pairs: "a" with [1, 2], then "b"
    // with nil. The 99 lies outside the dictionary.
    w.ArrayHeader(2).Str("a").ArrayHeader(2).Int(1).Int(2).Str("b").Nil().Int(99);
    size_t end = 0;
    auto dictionary = Decode<ListsByName>(w.Bytes(), &end);
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->at("a"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(dictionary->at("b"), std::nullopt);
    // The 99 takes one byte, so a reader that stops after the second pair ends at size - 1.
    EXPECT_EQ(end, w.Bytes().size() - 1) << "exactly one value consumed: the header and its 2n values";

    // 0x90 is an array of no elements and gives an empty dictionary; 0xc0 is nil and gives no
    // dictionary at all.
    auto empty = Decode<ListsByName>({0x90});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(Decode<ListsByName>({0xc0}));

    // Enumeration keys and values come from the chain too.
    TableWriter enums;
    enums.ArrayHeader(1).Int(3).ArrayHeader(1).Str("t");
    auto byColour = Decode<DictionaryListFormatter<Colour, std::string>>(enums.Bytes());
    EXPECT_EQ(byColour->at(Colour::Red), (std::vector<std::string>{"t"}));
}

TEST(ContainerFormattersTest, DictionaryOfDictionariesIsAMapOfMaps) {
    TableWriter w;
    w.MapHeader(2).Int(1).MapHeader(1).Str("x").Int(5).Int(2).Nil();
    auto dictionary = Decode<DictionaryDictionaryFormatter<int32_t, std::string, int64_t>>(w.Bytes());
    EXPECT_EQ(dictionary->at(1)->at("x"), 5);
    EXPECT_EQ(dictionary->at(2), std::nullopt);
}

TEST(ContainerFormattersTest, JaggedArraysKeepNilEntries) {
    TableWriter two;
    // Three entries that must stay distinct: [1, 2], nil and an empty array.
    two.ArrayHeader(3).ArrayHeader(2).Int(1).Int(2).Nil().ArrayHeader(0);
    auto array2 = Decode<Array2Formatter<int32_t>>(two.Bytes());
    ASSERT_EQ(array2->size(), 3u);
    EXPECT_EQ((*array2)[0], (std::vector<int32_t>{1, 2}));
    EXPECT_EQ((*array2)[1], std::nullopt);
    EXPECT_EQ((*array2)[2], std::vector<int32_t>{});

    TableWriter three;
    // The value is [nil, [[7], nil]], so nil appears once at the middle level and once at the
    // innermost.
    three.ArrayHeader(2).Nil().ArrayHeader(2).ArrayHeader(1).Int(7).Nil();
    auto array3 = Decode<Array3Formatter<int32_t>>(three.Bytes());
    EXPECT_EQ((*array3)[0], std::nullopt);
    EXPECT_EQ((*(*array3)[1])[0], std::vector<int32_t>{7});
    EXPECT_EQ((*(*array3)[1])[1], std::nullopt);
    auto emptyOuter = Decode<Array3Formatter<int32_t>>({0x90});
    ASSERT_TRUE(emptyOuter);
    EXPECT_TRUE(emptyOuter->empty());
    EXPECT_FALSE(Decode<Array2Formatter<int32_t>>({0xc0}));

    // The whole jagged value counts one nesting level.
    TableWriter deep;
    deep.ArrayHeader(1).ArrayHeader(1).ArrayHeader(1).Int(1);
    // The limit is 1 although three arrays are nested, so a formatter that counted each level
    // would throw here.
    MessagePackReader limited(deep.Bytes(), MessagePackSerializerOptions{1});
    EXPECT_NO_THROW(Array3Formatter<int32_t>::Deserialize(limited));
}

TEST(ContainerFormattersTest, WrongShapesAndDuplicateKeysFail) {
    EXPECT_EQ(DecodeError<ListsByName>({0x80}), "Unexpected msgpack code 128 (fixmap) encountered.");
    EXPECT_EQ(DecodeError<MapsById>({0x90}), "Unexpected msgpack code 144 (fixarray) encountered.");
    EXPECT_EQ(DecodeError<Array2Formatter<int32_t>>({0x91, 0x80}), "Unexpected msgpack code 128 (fixmap) encountered.");
    // The header announces two pairs, and both have key 1 with an empty list, so the second
    // insertion is refused.
    EXPECT_EQ(DecodeError<ListsById>({0x92, 0x01, 0x90, 0x01, 0x90}),
              "An item with the same key has already been added. Key: 1");
    // A map of one pair whose key is nil: an int key could not show this, a string key can.
    EXPECT_EQ(DecodeError<MapsByName>({0x81, 0xc0, 0x80}), "Value cannot be null. (Parameter 'key')");
    // The innermost header promises two numbers and only the 1 follows, so the input ends inside
    // the third level.
    EXPECT_EQ(DecodeError<Array3Formatter<int32_t>>({0x91, 0x91, 0x92, 0x01}), "Unexpected end of msgpack data.");
}

}  // namespace container_formatters_test
