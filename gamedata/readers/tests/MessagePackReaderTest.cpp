/*
 * Feeds hand-built byte vectors to MessagePackReader and checks what each read returns, how far it
 * moves and which exception text it ends with. Each case gets its own reader through Over, so an
 * error or offset from one case cannot reach the next. Short inputs are byte literals, with the
 * header byte first, and longer ones come from TableWriter, whose Take supplies the vector that
 * then has to outlive the reader. The tests go from single numbers to whole nested values, and
 * then to input built to exhaust memory, stack or time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "gamedata/readers/MessagePackReader.h"
#include "gamedata/readers/TableWriter.h"
#include "testsupport/ErrorText.h"

namespace message_pack_reader_test {

namespace {

// The reader keeps pointers into the bytes: callers pass named vectors.
MessagePackReader Over(const std::vector<uint8_t>& bytes, int32_t depth = std::numeric_limits<int32_t>::max()) {
    return MessagePackReader(bytes, MessagePackSerializerOptions{depth});
}

using testsupport::ErrorOf;

}  // namespace

TEST(MessagePackReaderTest, IntegersAcceptEveryEncodingThatFits) {
    struct Case {
        std::vector<uint8_t> bytes;
        int64_t value;
    };
    // The value 3 comes in nine encodings: fixint, four unsigned widths and four signed ones.
    // After it come negative numbers and both int32 limits. Every value fits int32, because the
    // loop compares ReadInt32 and ReadInt64 with the same number.
    const std::vector<Case> cases = {
        {{0x03}, 3},
        {{0xcc, 0x03}, 3},
        {{0xcd, 0x00, 0x03}, 3},
        {{0xce, 0x00, 0x00, 0x00, 0x03}, 3},
        {{0xcf, 0, 0, 0, 0, 0, 0, 0, 0x03}, 3},
        {{0xd0, 0x03}, 3},
        {{0xd1, 0x00, 0x03}, 3},
        {{0xd2, 0x00, 0x00, 0x00, 0x03}, 3},
        {{0xd3, 0, 0, 0, 0, 0, 0, 0, 0x03}, 3},
        {{0xff}, -1},
        {{0xd0, 0x80}, -128},
        {{0xd1, 0x80, 0x00}, -32768},
        {{0xd2, 0x80, 0x00, 0x00, 0x00}, std::numeric_limits<int32_t>::min()},
        {{0xce, 0x7f, 0xff, 0xff, 0xff}, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) {
        auto reader = Over(c.bytes);
        EXPECT_EQ(reader.ReadInt32(), c.value) << "first byte " << int(c.bytes[0]);
        // Reaching the end shows that the padding zeros of a wide form were consumed too: 3
        // written as 0xcf takes nine bytes.
        EXPECT_TRUE(reader.End());
        auto wide = Over(c.bytes);
        EXPECT_EQ(wide.ReadInt64(), c.value);
    }
}

TEST(MessagePackReaderTest, IntegerReadsCheckTheirWidth) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::function<void(MessagePackReader&)> read;
    };
    // Most values sit just outside the type that reads them: 0xcc 0x80 is 128 against an int8
    // maximum of 127, 0xcd 0x80 0x00 is 32768 against 32767, and the 0xd3 row is -2147483649, one
    // below the int32 minimum. The 0xff and 0xd0 0xff rows are both -1, which no unsigned read may
    // wrap to a large number.
    const std::vector<Case> overflows = {
        {{0xcf, 0, 0, 0, 0x01, 0, 0, 0, 0}, [](auto& r) { r.ReadInt32(); }},  // 2^32
        {{0xce, 0x80, 0, 0, 0}, [](auto& r) { r.ReadInt32(); }},              // 2^31
        {{0xd3, 0xff, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff}, [](auto& r) { r.ReadInt32(); }},
        {{0xcc, 0x80}, [](auto& r) { r.ReadInt8(); }},
        {{0xcd, 0x80, 0x00}, [](auto& r) { r.ReadInt16(); }},
        {{0xff}, [](auto& r) { r.ReadUInt8(); }},
        {{0xd0, 0xff}, [](auto& r) { r.ReadUInt64(); }},
        {{0xcf, 0x80, 0, 0, 0, 0, 0, 0, 0}, [](auto& r) { r.ReadInt64(); }},
        {{0xcd, 0x01, 0x00}, [](auto& r) { r.ReadUInt8(); }},
    };
    for (const auto& c : overflows) {
        auto reader = Over(c.bytes);
        EXPECT_EQ(ErrorOf<MessagePackOverflowException>([&] { c.read(reader); }),
                  "Arithmetic operation resulted in an overflow.")
            << "first byte " << int(c.bytes[0]);
    }
    // The counterpart to the overflow rows: ReadInt64 refuses 2^63, while ReadUInt64 must still
    // take all 64 bits set.
    const std::vector<uint8_t> max{0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    auto top = Over(max);
    EXPECT_EQ(top.ReadUInt64(), std::numeric_limits<uint64_t>::max());
}

TEST(MessagePackReaderTest, WrongKindsNameTheCodeAndFormat) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::function<void(MessagePackReader&)> read;
        std::string message;
    };
    // The number in the text is the first byte in decimal, so 0xa3, a three-byte fixstr, gives
    // 163. A float 64 is refused as an integer even when it holds zero, so the decision rests on
    // the format and not on the value.
    const std::vector<Case> cases = {
        {{0xa3, 'R', 'e', 'd'}, [](auto& r) { r.ReadInt32(); }, "Unexpected msgpack code 163 (fixstr) encountered."},
        {{0xc0}, [](auto& r) { r.ReadInt32(); }, "Unexpected msgpack code 192 (nil) encountered."},
        {{0x81, 0x01, 0x02}, [](auto& r) { r.ReadArrayHeader(); }, "Unexpected msgpack code 129 (fixmap) encountered."},
        {{0x90}, [](auto& r) { r.ReadMapHeader(); }, "Unexpected msgpack code 144 (fixarray) encountered."},
        {{0x01}, [](auto& r) { r.ReadBoolean(); }, "Unexpected msgpack code 1 (positive fixint) encountered."},
        {{0xc3}, [](auto& r) { r.ReadString(); }, "Unexpected msgpack code 195 (true) encountered."},
        {{0xc1}, [](auto& r) { r.Skip(); }, "Unexpected msgpack code 193 (never used) encountered."},
        {{0xcb, 0, 0, 0, 0, 0, 0, 0, 0},
         [](auto& r) { r.ReadInt64(); },
         "Unexpected msgpack code 203 (float 64) encountered."},
    };
    for (const auto& c : cases) {
        auto reader = Over(c.bytes);
        EXPECT_EQ(ErrorOf<MessagePackUnexpectedCodeException>([&] { c.read(reader); }), c.message);
        EXPECT_EQ(reader.Offset(), 0u) << "a refused read consumes nothing";
    }
}

TEST(MessagePackReaderTest, TruncatedValuesFailWithEndOfData) {
    // The cuts fall at different places: before any byte, inside a number, inside a length field
    // (0xd9, 0xdc 0x00), inside text (0xda announces 16 bytes and has one) and between elements
    // (0x92 0x01 holds one of two). The last row claims 2^32 - 1 elements and carries one.
    const std::vector<std::vector<uint8_t>> cut = {
        {},
        {0xcd, 0x01},
        {0xd2, 0, 0},
        {0xcb, 0, 0, 0},
        {0xa5, 'a', 'b'},
        {0xd9},
        {0xda, 0x00, 0x10, 'x'},
        {0xdc, 0x00},
        {0x92, 0x01},
        {0x93, 0x01, 0x92, 0x02},
        {0xdd, 0xff, 0xff, 0xff, 0xff, 0x01},
    };
    for (const auto& bytes : cut) {
        auto skip = Over(bytes);
        EXPECT_THROW(skip.Skip(), MessagePackEndOfDataException) << "size " << bytes.size();
        // A new reader, so that the result does not depend on where the failed Skip left the first
        // one.
        auto untyped = Over(bytes);
        EXPECT_THROW(untyped.ReadUntyped(), MessagePackEndOfDataException) << "size " << bytes.size();
    }
    const std::vector<uint8_t> cutText{0xa5, 'a', 'b'};
    auto text = Over(cutText);
    EXPECT_THROW(text.ReadString(), MessagePackEndOfDataException);
    // An ext 8 header announcing five data bytes of type 1, followed by just one.
    const std::vector<uint8_t> cutExtension{0xc7, 0x05, 0x01, 0x00};
    auto extension = Over(cutExtension);
    EXPECT_THROW(extension.Skip(), MessagePackEndOfDataException);
}

TEST(MessagePackReaderTest, SkipPassesOneWholeValue) {
    TableWriter w;
    // An array of three: the number 1, a map of two pairs and the extension on the next line. The
    // map is {"k": [nil, 2.5], -7: two binary bytes}, so Skip has to count keys as well as values
    // and step over binary payloads by their length.
    w.ArrayHeader(3).Int(1).MapHeader(2).Str("k").ArrayHeader(2).Nil().Double(2.5).Int(-7).Raw({0xc4, 0x02, 9, 9});
    w.Raw({0xd6, 0x01, 1, 2, 3, 4});  // fixext 4
    w.Str("after");
    auto bytes = w.Take();
    auto reader = Over(bytes);
    reader.Skip();
    // Had Skip stopped one value early or late, this read would meet something other than the text
    // "after".
    EXPECT_EQ(reader.ReadString(), "after");
    EXPECT_TRUE(reader.End());
}

TEST(MessagePackReaderTest, ScalarsAndUntypedValues) {
    TableWriter w;
    // The reads below follow this order exactly, since values carry no names.
    w.Float(1.25f).Double(2.5).Int(7).Int(-2).Nil().Str("").Bool(true);
    w.Untyped(nlohmann::ordered_json::parse(R"({"a": [1, -2, "x", null, true, 1.5], "b": {}})"));
    auto bytes = w.Take();
    auto reader = Over(bytes);
    EXPECT_EQ(reader.ReadSingle(), 1.25f);
    EXPECT_EQ(reader.ReadSingle(), 2.5f);  // float 64 narrowed
    EXPECT_EQ(reader.ReadSingle(), 7.0f);  // integers accepted
    EXPECT_EQ(reader.ReadDouble(), -2.0);
    // Nil and empty text stay distinct: the first gives no string, the second a string of length
    // zero.
    EXPECT_EQ(reader.ReadString(), std::nullopt);
    EXPECT_EQ(reader.ReadString(), std::optional<std::string>(""));
    EXPECT_TRUE(reader.ReadBoolean());
    // Comparing the dump also checks the order of the keys, which ordered_json keeps as inserted.
    EXPECT_EQ(reader.ReadUntyped().dump(), R"({"a":[1,-2,"x",null,true,1.5],"b":{}})");
    EXPECT_TRUE(reader.End());
}

TEST(MessagePackReaderTest, AnUntypedMapKeyThatIsNoTextIsNamedByItsJsonText) {
    // {[1, 2]: nil, ["\x91"]: 1}: the second key holds a byte that is not UTF-8.
    std::vector<uint8_t> bytes{0x82, 0x92, 0x01, 0x02, 0xc0, 0x91, 0xa1, 0x91, 0x01};
    // The byte 0x91 plays two parts here: first it is the header of a one-element array, then the
    // single byte of the text inside it. JSON object keys must be strings, so an array key is
    // replaced by its compact JSON text, with U+FFFD in place of the invalid byte.
    auto reader = Over(bytes);
    EXPECT_EQ(reader.ReadUntyped(), nlohmann::ordered_json::parse(R"({"[1,2]": null, "[\"\uFFFD\"]": 1})"));
    EXPECT_TRUE(reader.End());
}

TEST(MessagePackReaderTest, KeysNestedInKeysAreNamedUntilTheirTextOutgrowsTheirBytes) {
    // {{[1, "a"]: nil}: 1}: the inner key's text is escaped once more in the outer key's.
    const std::vector<uint8_t> twice{0x81, 0x81, 0x92, 0x01, 0xa1, 'a', 0xc0, 0x01};
    auto named = Over(twice);
    // The expected value is built by hand with the same rule: dumping the inner object gives
    // {"[1,\"a\"]":null}, and that whole text becomes the outer key.
    nlohmann::ordered_json inner = nlohmann::ordered_json::object();
    inner["[1,\"a\"]"] = nullptr;
    nlohmann::ordered_json outer = nlohmann::ordered_json::object();
    outer[inner.dump()] = 1;
    EXPECT_EQ(named.ReadUntyped(), outer);
    EXPECT_TRUE(named.End());

    // Forty maps each keyed by the next, the innermost by a quote: every level doubles the escapes, so without a
    // limit these 83 bytes would name a key in terabytes.
    std::vector<uint8_t> nested(40, 0x81);
    // One quote character is the innermost key, and the forty nils that follow are the values of
    // the forty maps, closing them from the inside out.
    nested.insert(nested.end(), {0xa1, '"'});
    nested.insert(nested.end(), 40, 0xc0);
    // A key of k maps takes 2k + 2 bytes. Its text is 11 characters for one map, then 24, 43, 74,
    // 129 and 232, because each level escapes every quote and backslash of the one before and adds
    // nine characters of its own. So 129 characters for 12 bytes still pass and 232 for 14 do not.
    auto refused = Over(nested);
    // The key six maps deep is the first whose text outgrows the allowance.
    EXPECT_EQ(ErrorOf<MessagePackInvalidDataException>([&] { refused.ReadUntyped(); }),
              "An untyped map key's JSON text of 232 characters is out of proportion to its 14 bytes.");
}

TEST(MessagePackReaderTest, DepthGuardAllowsTheLimitAndFailsBeyond) {
    std::vector<uint8_t> bytes{0x91, 0x91, 0x91, 0x01};
    auto reader = Over(bytes, 2);
    reader.RaiseDepth();
    reader.RaiseDepth();
    EXPECT_EQ(reader.Depth(), 2);
    EXPECT_EQ(ErrorOf<MessagePackDepthException>([&] { reader.RaiseDepth(); }),
              "This msgpack sequence has an object graph that exceeds the maximum depth allowed of 2.");
    // Two calls, matching the two raises that succeeded.
    reader.LowerDepth();
    reader.LowerDepth();
    // Two arrays under a limit of two pass, so the number inside them does not count as a level.
    // The three arrays in the first vector go one beyond.
    const std::vector<uint8_t> twoLevels{0x91, 0x91, 0x01};
    auto two = Over(twoLevels, 2);
    EXPECT_EQ(two.ReadUntyped().dump(), "[[1]]");
    auto three = Over(bytes, 2);
    EXPECT_THROW(three.ReadUntyped(), MessagePackDepthException);
}

TEST(MessagePackReaderTest, HostileHeadersEndWithTheBytes) {
    // A header announcing 2^32 - 1 elements over a few bytes must fail fast, not loop or read past the end.
    std::vector<uint8_t> bytes{0xdd, 0xff, 0xff, 0xff, 0xff, 0xdf, 0xff, 0xff, 0xff, 0xff, 0x01};
    // The first element of the huge array is itself a map announcing 2^32 - 1 pairs. That is 2^33
    // - 2 keys and values, a count that no longer fits 32 bits.
    auto reader = Over(bytes);
    EXPECT_THROW(reader.Skip(), MessagePackEndOfDataException);
    // Over passes the largest int32 as the limit here, yet 100000 nested arrays must end in a
    // depth error and not in a crash or an end-of-data error. ReadUntyped therefore has to stop at
    // a bound well below the configured one.
    std::vector<uint8_t> deep(100000, 0x91);
    auto untyped = Over(deep);
    EXPECT_THROW(untyped.ReadUntyped(), MessagePackDepthException);
}

TEST(MessagePackReaderTest, OffsetAndSeek) {
    const std::vector<uint8_t> bytes{0x01, 0xa1, 'x', 0x02};
    auto reader = Over(bytes);
    reader.Seek(1);
    EXPECT_EQ(reader.ReadString(), "x");
    // The seek skipped the first integer, and the text took its header and one byte: 1 + 2 = 3.
    EXPECT_EQ(reader.Offset(), 3u);
    EXPECT_EQ(reader.NextType(), MessagePackType::Integer);
    // The buffer has four bytes, so offset 5 lies beyond even its end position.
    EXPECT_THROW(reader.Seek(5), MessagePackEndOfDataException);
}

}  // namespace message_pack_reader_test
