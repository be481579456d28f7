/*
 * Encodes values with TableWriter, decodes the bytes again and compares the result with the input,
 * so a mismatch between the writing and the reading side of a layout shows up here. Whole values
 * go through RoundTrip, which also checks that no bytes are left over. Values written back to back
 * are read one after another from a single reader instead, in the order they were written. The
 * last test reads a finished table file at fixed byte offsets, which pins the index format
 * independently of the reader.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/readers/ContainerFormatters.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/readers/tests/TestRecords.h"

using namespace readers_test;

namespace {
// M is deduced from the argument, so a shared_ptr argument also comes back as a shared_ptr to a
// newly decoded record. A failed End check is recorded without stopping, and the caller's
// comparisons still run.
template <class M>
M RoundTrip(const M& value) {
    TableWriter w;
    w.Write(value);
    MessagePackReader reader(w.Bytes());
    M back = MessagePackSerializer::Deserialize<M>(reader);
    EXPECT_TRUE(reader.End()) << "the reader consumes exactly what the writer wrote";
    return back;
}
}  // namespace

TEST(TableWriterRoundTripTest, EveryRecordFormThroughItsLayout) {
    auto hero = std::make_shared<HeroLike>();
    hero->Id = "h";
    hero->Name = std::nullopt;
    hero->Level = 40;
    // Needs more than 32 bits and is negative, so a narrowed or unsigned encoding would change it.
    hero->Power = -(int64_t{1} << 40);
    hero->Enabled = true;
    hero->Scale = 0.25f;
    hero->Ratio = 1e-3;
    hero->Element = Colour::Green;
    hero->Levels = std::vector<int32_t>{};
    hero->Stats = {{"a", 1}};
    hero->Range = {-1, 1};
    hero->Stage = std::make_shared<StageLike>(StageLike{2, "s"});
    // A null element followed by the object that Stage already holds: the same record is encoded
    // in two places.
    hero->Stages = std::vector<std::shared_ptr<StageLike>>{nullptr, hero->Stage};
    auto back = RoundTrip(hero);
    EXPECT_EQ(back->Id, "h");
    EXPECT_EQ(back->Name, std::nullopt);
    EXPECT_EQ(back->Level, 40);
    EXPECT_EQ(back->Power, hero->Power);
    EXPECT_EQ(back->Scale, 0.25f);
    EXPECT_EQ(back->Ratio, 1e-3);
    EXPECT_EQ(back->Element, Colour::Green);
    EXPECT_EQ(back->Levels, std::vector<int32_t>{}) << "empty stays empty, not null";
    EXPECT_EQ(back->Stats, hero->Stats);
    EXPECT_EQ(back->Range, hero->Range);
    EXPECT_EQ(back->Stage->Stage, "s");
    EXPECT_EQ((*back->Stages)[0], nullptr);
    EXPECT_EQ((*back->Stages)[1]->Count, 2);

    auto holder = std::make_shared<Holder>();
    auto stage = std::make_shared<ItemStage>();
    stage->Type = "s";
    stage->StageId = "9";
    holder->One = stage;
    auto label = std::make_shared<ItemLabel>();
    label->Label = 4;
    holder->Many = std::vector<std::shared_ptr<Item>>{label, nullptr};
    holder->Window = {5, 6};
    holder->Target = std::make_shared<Jump>(0, "v");
    // The constructor made Kind 100; it is set to 3 here so that 3 is the number written.
    holder->Target->Kind = 3;
    holder->Target->Data = "d";
    holder->Plot = std::make_shared<PlotLike>(PlotLike{8, "i"});
    holder->Nothing = std::make_shared<Empty>();
    auto copy = RoundTrip(holder);
    // Id has no key in the layout. It is rebuilt after decoding from Type "s" and StageId "9".
    EXPECT_EQ(copy->One->Id, "s-9");
    EXPECT_EQ(dynamic_cast<ItemLabel*>((*copy->Many)[0].get())->Label, 4);
    EXPECT_EQ((*copy->Many)[1], nullptr);
    EXPECT_EQ(copy->Window.End, 6);
    // The stored 3 passes through the constructor again, which adds 100. A plain member assignment
    // would give 3.
    EXPECT_EQ(copy->Target->Kind, 103);
    EXPECT_EQ(copy->Target->Data, "d");
    EXPECT_EQ(copy->Plot->Icon, "i");
    // A record without members must still come back as an object, not as null.
    EXPECT_TRUE(copy->Nothing);
}

TEST(TableWriterRoundTripTest, ContainerFormsAndTrailingArrays) {
    // A hand-read shape: the record's array, then a pair list and a jagged array after it.
    auto base = std::make_shared<BaseRecord>();
    base->Id = "p";
    std::vector<std::pair<std::string, std::optional<std::vector<int32_t>>>> pairs{{"a", std::vector<int32_t>{1}},
                                                                                   {"b", std::nullopt}};
    Array2Of<int32_t> jagged{std::vector<int32_t>{1, 2}, std::nullopt};
    TableWriter w;
    // Three values with no enclosing array, so the reads below must follow this same order on the
    // one reader.
    w.Write(base).PairList(pairs).Write(jagged);
    MessagePackReader reader(w.Bytes());
    EXPECT_EQ(MessagePackSerializer::Deserialize<std::shared_ptr<BaseRecord>>(reader)->Id, "p");
    // The pair list comes back as a map from key to optional array, with the null value of "b"
    // kept as an entry.
    auto dictionary = DictionaryListFormatter<std::string, int32_t>::Deserialize(reader);
    EXPECT_EQ(dictionary->at("a"), std::vector<int32_t>{1});
    EXPECT_EQ(dictionary->at("b"), std::nullopt);
    auto array = Array2Formatter<int32_t>::Deserialize(reader);
    EXPECT_EQ(*array, jagged);
    EXPECT_TRUE(reader.End());

    std::map<int32_t, std::optional<std::map<std::string, int32_t>>> nested{
        {1, std::map<std::string, int32_t>{{"x", 2}}}, {2, std::nullopt}};
    EXPECT_EQ(RoundTrip(nested), nested);
    std::set<std::string> names{"a", "b"};
    EXPECT_EQ(RoundTrip(names), names);
    std::pair<int64_t, int64_t> pair{-5, int64_t{1} << 50};
    EXPECT_EQ(RoundTrip(pair), pair);
    // Untyped JSON has no layout to guide decoding, so the types must come from the bytes
    // themselves, nested null and false included.
    auto untyped = nlohmann::ordered_json::parse(R"([1, "a", {"k": [null, false]}])");
    EXPECT_EQ(RoundTrip(untyped), untyped);
}

TEST(TableWriterRoundTripTest, TableFileLayout) {
    TableWriter a;
    a.Write(std::make_shared<StageLike>(StageLike{1, "one"}));
    std::string longId(200, 'x');  // a two-byte length
    // The second and third records are one byte each, which makes their offsets and lengths easy
    // to predict.
    auto file = TableWriter::TableFile({{"a", a.Take()}, {longId, {0xc0}}, {"", {0x90}}});

    // The numbers follow ids of varying length and are often unaligned, so they are copied out
    // with memcpy rather than read through a cast pointer.
    auto i32 = [&](size_t at) {
        int32_t v;
        std::memcpy(&v, file.data() + at, 4);
        return v;
    };
    auto i64 = [&](size_t at) {
        int64_t v;
        std::memcpy(&v, file.data() + at, 8);
        return v;
    };
    const int32_t base = i32(0);
    EXPECT_EQ(i32(4), 3);
    // Entry 1: length 1, "a", offset 0, length.
    EXPECT_EQ(file[8], 1);
    EXPECT_EQ(file[9], 'a');
    EXPECT_EQ(i64(10), 0);
    // Taken from the index rather than written as a constant; the later offsets are expressed
    // through it.
    const int32_t firstLength = i32(18);
    // Entry 2: 200 = 0xc8 0x01 in 7-bit groups.
    EXPECT_EQ(file[22], 0xc8);
    EXPECT_EQ(file[23], 0x01);
    // The id occupies bytes 24 to 223, so the offset stands at 224 and the length at 232.
    EXPECT_EQ(i64(24 + 200), firstLength);
    EXPECT_EQ(i32(32 + 200), 1);
    // Entry 3: the empty id.
    EXPECT_EQ(file[236], 0);
    EXPECT_EQ(i64(237), firstLength + 1);
    // The last entry has its length byte at 236, the offset at 237 and the length at 245, so the
    // index ends at 249.
    EXPECT_EQ(base, 237 + 12) << "the record area follows the index";
    EXPECT_EQ(file.size(), static_cast<size_t>(base + firstLength + 2));

    // The span also covers the two records behind the first one, so decoding has to stop where the
    // first value ends.
    std::span<const uint8_t> record(file.data() + base, file.size() - base);
    auto stage = MessagePackSerializer::Deserialize<std::shared_ptr<StageLike>>(record);
    EXPECT_EQ(stage->Stage, "one");
    EXPECT_EQ(file[base + firstLength], 0xc0);
}
