/*
 * Builds union values by hand, as an array of a kind key and a record, and decodes them through a
 * pointer to the base type. The tests cover the choice of the derived type, the skipping of
 * unknown kinds inside a list, and the exact error text for malformed input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/readers/tests/TestRecords.h"

namespace union_formatter_test {

using namespace readers_test;

namespace {
// The decoded value is dropped; only the error text matters, and a successful decode gives "no
// error".
template <class M>
std::string DecodeError(const std::vector<uint8_t>& bytes) {
    return ErrorOf([&] { MessagePackSerializer::Deserialize<M>(bytes); });
}
}  // namespace

TEST(UnionFormatterTest, KeySelectsTheKindAndItsCallbackRuns) {
    TableWriter w;
    w.ArrayHeader(2).Int(5).ArrayHeader(4).Str("s").Int(3).Nil().Str("stage_7");
    auto item = MessagePackSerializer::Deserialize<std::shared_ptr<Item>>(w.Bytes());
    auto* stage = dynamic_cast<ItemStage*>(item.get());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->RequireValue, 3);
    EXPECT_EQ(stage->Id, "s-stage_7") << "the kind's own after-decode step";

    TableWriter consume;
    // The same record under kind 0, which has no key 3: the extra string must be skipped, and the
    // base callback sets Id to "s".
    consume.ArrayHeader(2).Int(0).ArrayHeader(4).Str("s").Int(3).Nil().Str("stage_7");
    auto plain = MessagePackSerializer::Deserialize<std::shared_ptr<Item>>(consume.Bytes());
    EXPECT_NE(dynamic_cast<ItemConsume*>(plain.get()), nullptr);
    EXPECT_EQ(plain->Id, "s");
}

TEST(UnionFormatterTest, UnknownKeysGiveNullAndKeepThePosition) {
    TableWriter w;
    w.ArrayHeader(4);
    // Kind 16 is not registered. Its record nests a map and an empty array, so skipping must
    // follow the structure, or the next item would start at the wrong byte.
    w.ArrayHeader(2).Int(16).ArrayHeader(2).MapHeader(1).Int(1).ArrayHeader(0).Str("x");
    // A record shorter than its layout still decodes; only Type is present.
    w.ArrayHeader(2).Int(0).ArrayHeader(1).Str("ap");
    // A negative kind key is treated as unknown too, not as an error.
    w.ArrayHeader(2).Int(-1).Nil();
    w.Nil();
    auto items = MessagePackSerializer::Deserialize<std::vector<std::shared_ptr<Item>>>(w.Bytes());
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], nullptr);
    ASSERT_NE(items[1], nullptr);
    EXPECT_EQ(items[1]->Type, "ap");
    EXPECT_EQ(items[2], nullptr);
    EXPECT_EQ(items[3], nullptr);
}

TEST(UnionFormatterTest, MalformedValuesFailWithTheBaseTypeText) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string message;
    };
    const std::string yield =
        "Invalid Union data was detected. Type:global::CustomAssets.Scripts.Model.Common.Gds.Yields.YieldItem";
    // The first three cases have an element count other than two, and the count decides the error
    // even when the data ends early. The others have a string as the key, a map instead of the
    // array, and no record after the key.
    const std::vector<Case> cases = {
        {{0x91, 0x00}, yield},
        {{0x93, 0x00, 0x90, 0x90}, yield},
        {{0x90}, yield},
        {{0x92, 0xa1, 'k', 0x90}, "Unexpected msgpack code 161 (fixstr) encountered."},
        {{0x80}, "Unexpected msgpack code 128 (fixmap) encountered."},
        {{0x92, 0x00}, "Unexpected end of msgpack data."},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeError<std::shared_ptr<Reward>>(c.bytes), c.message);
    EXPECT_EQ(DecodeError<std::shared_ptr<Item>>({0x91, 0x05}),
              "Invalid Union data was detected. Type:global::CustomAssets.Scripts.Model.Common.Gds.Costs.CostItem");
    // A nil in place of the whole union is a valid null, unlike an array of the wrong size.
    EXPECT_EQ(MessagePackSerializer::Deserialize<std::shared_ptr<Reward>>(std::vector<uint8_t>{0xc0}), nullptr);
}

}  // namespace union_formatter_test
