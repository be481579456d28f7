/*
 * Decodes records written with TableWriter and compares each member, the end offset or the error
 * text with what the bytes should give. Decode and DecodeError run every case through
 * MessagePackSerializer, which picks a reader for the requested type at compile time. SelfRead and
 * Shadowed change the number they read, so the result shows which reader ran. The trait
 * specialisations stand at global scope between the reopened namespaces, and they must come before
 * the first decode of their type, because C++ forbids specialising a template after it has been
 * implicitly instantiated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/readers/tests/TestRecords.h"

namespace record_formatter_test {

using namespace readers_test;

namespace {

// The offset is stored only after Deserialize returns, so a decode that throws leaves *end as it
// was. Callers that check for leftover bytes pass a pointer, and the others leave it null. The
// default depth is the largest int32, which leaves the record tests without a practical limit.
template <class M>
M Decode(const std::vector<uint8_t>& bytes, size_t* end = nullptr, int32_t depth = INT32_MAX) {
    MessagePackReader reader(bytes, MessagePackSerializerOptions{depth});
    M value = MessagePackSerializer::Deserialize<M>(reader);
    if (end) *end = reader.Offset();
    return value;
}

// Takes the same type and depth as Decode, drops any value and hands back what ErrorOf reports.
// The end offset is passed as null because a decode that fails never sets it.
template <class M>
std::string DecodeError(const std::vector<uint8_t>& bytes, int32_t depth = INT32_MAX) {
    return ErrorOf([&] { Decode<M>(bytes, nullptr, depth); });
}

// A record type that names its own reader, as a few hand-read records do.
struct SelfRead {
    int32_t Marker = 0;
    // A nested Formatter with a static Deserialize is all the type supplies: it has no layout and
    // no entry among the hand-written readers, and ReaderChain resolves it in the Standard step.
    struct Formatter {
        static std::shared_ptr<SelfRead> Deserialize(MessagePackReader& reader) {
            auto record = std::make_shared<SelfRead>();
            // The factor ten marks this path: an encoded 4 comes back as 40.
            record->Marker = reader.ReadInt32() * 10;
            return record;
        }
    };
};

// A hand-written reader that shadows a layout.
struct Shadowed {
    int32_t Value = 0;
};
struct ShadowedFormatter {
    static std::shared_ptr<Shadowed> Deserialize(MessagePackReader& reader) {
        auto record = std::make_shared<Shadowed>();
        // The sign is flipped so that the two possible readers can be told apart: for an encoded 2
        // this one gives -2, where filling the member through the layout would give 2.
        record->Value = -reader.ReadInt32();
        return record;
    }
};

}  // namespace

}  // namespace record_formatter_test

// The reader's traits are specialised in their own namespace.
template <>
struct RecordLayout<record_formatter_test::Shadowed> {
    using Fields = FieldList<Field<0, &record_formatter_test::Shadowed::Value>>;
};
// With both traits present the hand-written reader has to win. The chain test asserts that this
// type resolves as Custom and not as Generated.
template <>
struct HandWrittenReader<record_formatter_test::Shadowed> {
    using Formatter = record_formatter_test::ShadowedFormatter;
};

namespace record_formatter_test {
namespace {
// Texts in every member form, on keys without a gap; Kept starts set, as a constructor may leave it.
struct Texts {
    // Starts without a value, so whatever it holds after decoding came from the bytes.
    std::optional<std::string> Fresh;
    // Starts with text so that two outcomes can be told apart: a nil element must clear it, and a
    // stored text must replace it completely.
    std::optional<std::string> Kept = std::string("constructed, longer than a short text holds");
    // Cannot express nil. A nil element makes it empty, while an absent element leaves "plain" in
    // place.
    std::string Plain = "plain";
    // A nil inside the list becomes an empty text and keeps its position, so later elements do not
    // shift.
    std::vector<std::string> List;
    // Here nil gives no list at all, which differs from an empty array that gives a list of size
    // zero.
    std::optional<std::vector<std::string>> Lists;
};
}  // namespace
}  // namespace record_formatter_test

// The number in each Field is the index of the array element that fills the member. Keys 0 to 4
// have no gap here, unlike the hero record, where key 4 belongs to no member.
template <>
struct RecordLayout<record_formatter_test::Texts> {
    using T = record_formatter_test::Texts;
    using Fields = FieldList<Field<0, &T::Fresh>, Field<1, &T::Kept>, Field<2, &T::Plain>, Field<3, &T::List>,
                             Field<4, &T::Lists>>;
};

namespace record_formatter_test {

// Every text form (short, long, empty, nil) in every member form gives what it holds, with every element stored,
// with surplus elements after them and with the last ones missing.
TEST(RecordFormatterTest, TextsOfEveryFormInEveryMemberForm) {
    const std::string longText(40, 'l');  // past a one-byte string header and a short text's storage
    // The writer function produces the encoded record, and the remaining fields are the members
    // expected from it, in key order.
    struct Case {
        const char* name;
        std::function<void(TableWriter&)> write;
        std::optional<std::string> fresh, kept;
        std::string plain;
        std::vector<std::string> list;
        std::optional<std::vector<std::string>> lists;
    };
    // The surplus row announces seven elements for five members, so a text and an array are left
    // to skip. The last row announces two: Kept is present as nil and is cleared, while Plain,
    // List and Lists are absent and keep their starting values.
    const Case cases[] = {
        {"short texts",
         [](TableWriter& w) {
             w.ArrayHeader(5).Str("a").Str("b").Str("c").ArrayHeader(2).Str("d").Str("e").ArrayHeader(1).Str("f");
         },
         "a",
         "b",
         "c",
         {"d", "e"},
         std::vector<std::string>{"f"}},
        {"long and empty texts",
         [&](TableWriter& w) {
             w.ArrayHeader(5).Str(longText).Str("").Str(longText).ArrayHeader(2).Str("").Str(longText);
             w.ArrayHeader(0);
         },
         longText,
         "",
         longText,
         {"", longText},
         std::vector<std::string>{}},
        {"nils",
         [](TableWriter& w) { w.ArrayHeader(5).Nil().Nil().Nil().ArrayHeader(2).Nil().Str("x").Nil(); },
         std::nullopt,
         std::nullopt,
         "",
         {"", "x"},
         std::nullopt},
        {"surplus elements",
         [](TableWriter& w) {
             w.ArrayHeader(7).Str("a").Str("b").Str("c").ArrayHeader(0).Nil().Str("more").ArrayHeader(1).Int(1);
         },
         "a",
         "b",
         "c",
         {},
         std::nullopt},
        {"the last elements missing",
         [](TableWriter& w) { w.ArrayHeader(2).Str("a").Nil(); },
         "a",
         std::nullopt,
         "plain",
         {},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableWriter w;
        c.write(w);
        size_t end = 0;
        const auto texts = Decode<std::shared_ptr<Texts>>(w.Bytes(), &end);
        ASSERT_TRUE(texts);
        // The end must match in every row, so the surplus elements have to be consumed and the
        // short record must not read past its two.
        EXPECT_EQ(end, w.Bytes().size());
        EXPECT_EQ(texts->Fresh, c.fresh);
        EXPECT_EQ(texts->Kept, c.kept);
        EXPECT_EQ(texts->Plain, c.plain);
        EXPECT_EQ(texts->List, c.list);
        EXPECT_EQ(texts->Lists, c.lists);
    }
}

TEST(RecordFormatterTest, BaseRecordFillsByKeyAndStopsAfterTheValue) {
    TableWriter w;
    // Keys 0 to 2 fill members. Elements 3 and 4 have none, and the last is an array containing a
    // map, which must be skipped with all its contents before the end of the record is known.
    w.ArrayHeader(5).Str("x").Str("y").Str("z").Int(99);
    w.ArrayHeader(2).Int(1).MapHeader(1).Str("k").Int(2);
    w.Int(42);  // the next value
    size_t end = 0;
    auto record = Decode<std::shared_ptr<BaseRecord>>(w.Bytes(), &end);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Id, "x");
    EXPECT_EQ(record->Name, "y");
    EXPECT_EQ(record->ABGroup, "z");
    EXPECT_EQ(record->AfterDeserializeCalls, 1);
    // 42 is stored as a one-byte fixint, so the record ends one byte before the buffer does.
    EXPECT_EQ(end, w.Bytes().size() - 1);
}

TEST(RecordFormatterTest, EmptyNilAndShortArrays) {
    TableWriter empty;
    empty.ArrayHeader(0);
    auto defaults = Decode<std::shared_ptr<BaseRecord>>(empty.Bytes());
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->Id, std::nullopt);
    EXPECT_EQ(defaults->AfterDeserializeCalls, 1) << "the callback runs for an empty array too";

    // Nil gives a null pointer and not a record of defaults, which sets it apart from the empty
    // array above.
    TableWriter nil;
    nil.Nil();
    EXPECT_EQ(Decode<std::shared_ptr<BaseRecord>>(nil.Bytes()), nullptr);

    // Missing elements keep the constructor's values; a present nil nulls a reference member.
    TableWriter shortHero;
    // Four elements reach keys 0 to 3. Level is therefore read as 8, while Scale at key 7 and
    // Power at key 5 have no element and stay at 1.5 and 0.
    shortHero.ArrayHeader(4).Nil().Str("n").Nil().Int(8);
    auto hero = Decode<std::shared_ptr<HeroLike>>(shortHero.Bytes());
    EXPECT_EQ(hero->Id, std::nullopt);
    EXPECT_EQ(hero->Name, "n");
    EXPECT_EQ(hero->Level, 8);
    EXPECT_EQ(hero->Scale, 1.5f);
    EXPECT_EQ(hero->Power, 0);
}

TEST(RecordFormatterTest, EveryMemberFormAndKeyGaps) {
    TableWriter w;
    // Fifteen elements cover keys 0 to 14 and two more follow the last member, 17 in all. The
    // header has to be changed along with any element added or removed below.
    w.ArrayHeader(17).Str("h1").Str("Hero").Str("");
    w.Int(12);                                 // 3 Level
    w.ArrayHeader(2).Str("gap").MapHeader(0);  // 4: no member, skipped whole
    // The upper four bytes hold 1, so the value is 2^32, which a member read as 32 bits could not
    // hold.
    w.Raw({0xd3, 0, 0, 0, 0x01, 0, 0, 0, 0});  // 5 Power, int 64 form
    w.Bool(true).Float(0.5f).Int(3);           // 6 Enabled, 7 Scale, 8 Ratio from an integer
    w.Int(7);                                  // 9 Element: a number no enumerator names
    w.ArrayHeader(3).Int(1).Int(2).Int(3);     // 10 Levels
    // Key 11, Stats.
    w.MapHeader(2).Str("atk").Int(5).Str("def").Int(-6);
    w.ArrayHeader(2).Int(4).Int(9);     // 12 Range
    w.ArrayHeader(2).Int(3).Str("s3");  // 13 Stage
    // Key 14, Stages: a null entry, then a record of one element that sets only its Count.
    w.ArrayHeader(2).Nil().ArrayHeader(1).Int(1);
    // Keys 15 and 16 lie past the last member. The second is an array holding a map, so skipping
    // has to go down through both.
    w.Str("surplus").ArrayHeader(1).MapHeader(1).Int(1).Int(2);
    size_t end = 0;
    auto hero = Decode<std::shared_ptr<HeroLike>>(w.Bytes(), &end);
    EXPECT_EQ(end, w.Bytes().size());
    EXPECT_EQ(hero->Id, "h1");
    EXPECT_EQ(hero->ABGroup, "");
    EXPECT_EQ(hero->Level, 12);
    EXPECT_EQ(hero->Power, int64_t{1} << 32);
    EXPECT_TRUE(hero->Enabled);
    EXPECT_EQ(hero->Scale, 0.5f);
    EXPECT_EQ(hero->Ratio, 3.0);
    EXPECT_EQ(static_cast<int32_t>(hero->Element), 7);
    EXPECT_EQ(hero->Levels, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(hero->Stats, (std::map<std::string, int32_t>{{"atk", 5}, {"def", -6}}));
    EXPECT_EQ(hero->Range, std::make_pair(4, 9));
    ASSERT_TRUE(hero->Stage);
    EXPECT_EQ(hero->Stage->Stage, "s3");
    ASSERT_TRUE(hero->Stages);
    ASSERT_EQ(hero->Stages->size(), 2u);
    EXPECT_EQ((*hero->Stages)[0], nullptr);
    EXPECT_EQ((*hero->Stages)[1]->Count, 1);
    EXPECT_EQ(hero->AfterDeserializeCalls, 1);
}

TEST(RecordFormatterTest, MemberErrorsCarryTheDecoderText) {
    // Builds a hero whose last element is the one under test. Everything before it has to decode
    // without error, otherwise the message would come from the wrong member.
    auto heroWith = [](int key, const std::function<void(TableWriter&)>& element) {
        TableWriter w;
        w.ArrayHeader(key + 1);
        // Valid elements before the one under test.
        const std::vector<std::function<void(TableWriter&)>> fillers = {
            [](auto& w) { w.Nil(); },
            [](auto& w) { w.Nil(); },
            [](auto& w) { w.Nil(); },
            [](auto& w) { w.Int(0); },
            [](auto& w) { w.Nil(); },
            [](auto& w) { w.Int(0); },
            [](auto& w) { w.Bool(false); },
            [](auto& w) { w.Float(0); },
            [](auto& w) { w.Double(0); },
            [](auto& w) { w.Int(0); },
            [](auto& w) { w.Nil(); },
            [](auto& w) { w.Nil(); },
            [](auto& w) { w.ArrayHeader(2).Int(0).Int(0); }};
        // There are thirteen fillers, for keys 0 to 12, so key may be at most 13. A case for a
        // later member needs a filler for each key before it.
        for (int i = 0; i < key; ++i) fillers[i](w);
        element(w);
        return w.Take();
    };
    struct Case {
        std::vector<uint8_t> bytes;
        std::string message;
    };
    // Each row breaks one member in its own way: text for the enumeration at key 9, 2^32 or nil
    // for the int32 at key 3, three elements for the pair at key 12, a repeated or nil key for the
    // map at key 11, a map where the list at key 10 belongs, and at key 13 a stage that announces
    // two elements and holds one. The expected texts name neither the record nor the member.
    const std::vector<Case> cases = {
        {heroWith(9, [](auto& w) { w.Str("Red"); }), "Unexpected msgpack code 163 (fixstr) encountered."},
        {heroWith(3, [](auto& w) { w.UInt(uint64_t{1} << 32); }), "Arithmetic operation resulted in an overflow."},
        {heroWith(3, [](auto& w) { w.Nil(); }), "Unexpected msgpack code 192 (nil) encountered."},
        {heroWith(12, [](auto& w) { w.ArrayHeader(3).Int(1).Int(2).Int(3); }), "Invalid Tuple count"},
        {heroWith(11, [](auto& w) { w.MapHeader(2).Str("a").Int(1).Str("a").Int(2); }),
         "An item with the same key has already been added. Key: a"},
        {heroWith(11, [](auto& w) { w.MapHeader(1).Nil().Int(1); }), "Value cannot be null. (Parameter 'key')"},
        {heroWith(10, [](auto& w) { w.MapHeader(0); }), "Unexpected msgpack code 128 (fixmap) encountered."},
        {heroWith(13, [](auto& w) { w.ArrayHeader(2).Int(1); }), "Unexpected end of msgpack data."},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeError<std::shared_ptr<HeroLike>>(c.bytes), c.message);
}

TEST(RecordFormatterTest, EnumerationsAreNumbersOfAnyIntegerForm) {
    // The same 7 as a fixint, as uint 8, as int 16 and as uint 64.
    const std::vector<std::vector<uint8_t>> sevens = {
        {0x07}, {0xcc, 0x07}, {0xd1, 0x00, 0x07}, {0xcf, 0, 0, 0, 0, 0, 0, 0, 7}};
    for (const auto& bytes : sevens) EXPECT_EQ(static_cast<int32_t>(Decode<Colour>(bytes)), 7);
    EXPECT_EQ(static_cast<int32_t>(Decode<Colour>({0xd1, 0x00, 0x03})), 3);
    EXPECT_EQ(DecodeError<Colour>({0xa3, 'R', 'e', 'd'}), "Unexpected msgpack code 163 (fixstr) encountered.");
    EXPECT_EQ(DecodeError<Colour>({0xc0}), "Unexpected msgpack code 192 (nil) encountered.");
    // The range is that of the underlying type. 256 would wrap to 0 in a uint8_t and pass for A,
    // so it has to fail.
    enum class Small : uint8_t { A };
    EXPECT_EQ(DecodeError<Small>({0xcd, 0x01, 0x00}), "Arithmetic operation resulted in an overflow.");
}

TEST(RecordFormatterTest, ValueConstructorMapAndNoMemberForms) {
    TableWriter w;
    // Elements 0 and 1 are nil because this test only looks at keys 2 to 5.
    w.ArrayHeader(6);
    w.Nil().Nil();
    w.ArrayHeader(3).Int(10).Int(20).Int(30);                              // 2 Window: value record, surplus skipped
    w.ArrayHeader(2).Int(1).Str("stage");                                  // 3 Target: constructor record, 2 elements
    // The keys of this map are member numbers written as text, so order does not matter. "10"
    // starts with "1" but is another key: taking it for Icon would read the number 5 as text.
    w.MapHeader(3).Str("1").Str("icon").Str("10").Int(5).Str("0").Int(4);  // 4 Plot: reverse order, long key
    w.ArrayHeader(2).MapHeader(1).Int(1).Int(1).Str("x");                  // 5 Nothing: skipped whole
    auto holder = Decode<std::shared_ptr<Holder>>(w.Bytes());
    EXPECT_EQ(holder->Window.Start, 10);
    EXPECT_EQ(holder->Window.End, 20);
    // The expected Kind is 100 plus the constructor's argument, so 101 shows that element 0 was
    // read before the object was made.
    EXPECT_EQ(holder->Target->Kind, 101) << "the constructor received element 0";
    EXPECT_EQ(holder->Target->Value, "stage");
    EXPECT_EQ(holder->Target->Data, "ctor") << "key 2 absent keeps the constructor's value";
    EXPECT_EQ(holder->Plot->Plot, 4);
    EXPECT_EQ(holder->Plot->Icon, "icon");
    EXPECT_TRUE(holder->Nothing);

    TableWriter three;
    // With all three elements present, "view" replaces the "ctor" that the constructor put in
    // Data, and the nil leaves Value without text.
    three.ArrayHeader(3).Int(2).Nil().Str("view");
    auto jump = Decode<std::shared_ptr<Jump>>(three.Bytes());
    EXPECT_EQ(jump->Kind, 102);
    EXPECT_EQ(jump->Value, std::nullopt);
    EXPECT_EQ(jump->Data, "view");

    TableWriter none;
    none.ArrayHeader(0);
    EXPECT_EQ(Decode<std::shared_ptr<Jump>>(none.Bytes())->Kind, 100) << "plain defaults go to the constructor";
    // A record held by value has no null state, so nil is an error. The pointer forms below turn
    // the same byte into a null pointer.
    EXPECT_EQ(DecodeError<TimeWindow>({0xc0}), "typecode is null, struct not supported");
    EXPECT_EQ(Decode<std::shared_ptr<Jump>>({0xc0}), nullptr);
    EXPECT_EQ(Decode<std::shared_ptr<PlotLike>>({0xc0}), nullptr);
    EXPECT_EQ(Decode<std::shared_ptr<Empty>>({0xc0}), nullptr);
    // The map key is the integer 1 and not the text "1", and it is refused as an unexpected code.
    EXPECT_EQ(DecodeError<std::shared_ptr<PlotLike>>({0x81, 0x01, 0x01}),
              "Unexpected msgpack code 1 (positive fixint) encountered.");
}

TEST(RecordFormatterTest, DepthLimitCountsRecordsAndCollections) {
    // Holder (1) > Many list (2) > union (3) > kind record (4).
    TableWriter w;
    // Element 0 is nil. Element 1 is a list with one union value, [0, []], whose empty payload
    // array still counts as the fourth level.
    w.ArrayHeader(2).Nil().ArrayHeader(1).ArrayHeader(2).Int(0).ArrayHeader(0);
    EXPECT_NO_THROW(Decode<std::shared_ptr<Holder>>(w.Bytes(), nullptr, 4));
    EXPECT_EQ(DecodeError<std::shared_ptr<Holder>>(w.Bytes(), 3),
              "This msgpack sequence has an object graph that exceeds the maximum depth allowed of 3.");
    TableWriter stage;
    stage.ArrayHeader(2).Int(1).Str("a");
    EXPECT_NO_THROW(Decode<std::shared_ptr<StageLike>>(stage.Bytes(), nullptr, 1));
    // A limit of 0 refuses even a single record, so zero does not mean unlimited. At limit 1 the
    // same record passes, because its number and text add no level.
    EXPECT_THROW(Decode<std::shared_ptr<StageLike>>(stage.Bytes(), nullptr, 0), MessagePackDepthException);
}

TEST(RecordFormatterTest, ChainOrderAndFailuresRepeat) {
    // These checks run at compile time, so a change in the order of the chain stops the build. A
    // type with several possible readers takes the earliest step, as Shadowed does with its layout
    // and its hand-written reader.
    static_assert(ReaderChain::ResolvedBy<Colour>() == ResolverStep::Custom);
    static_assert(ReaderChain::ResolvedBy<std::shared_ptr<Shadowed>>() == ResolverStep::Custom);
    static_assert(ReaderChain::ResolvedBy<std::shared_ptr<HeroLike>>() == ResolverStep::Generated);
    static_assert(ReaderChain::ResolvedBy<std::shared_ptr<Item>>() == ResolverStep::Generated);
    static_assert(ReaderChain::ResolvedBy<TimeWindow>() == ResolverStep::Generated);
    // The container itself is Standard even though its element is Custom: each is resolved on its
    // own.
    static_assert(ReaderChain::ResolvedBy<std::vector<std::shared_ptr<Shadowed>>>() == ResolverStep::Standard);
    static_assert(ReaderChain::ResolvedBy<std::shared_ptr<SelfRead>>() == ResolverStep::Standard);
    static_assert(ReaderChain::ResolvedBy<int32_t>() == ResolverStep::Standard);
    // Asking about a type that nothing can read yields None and still compiles.
    static_assert(ReaderChain::ResolvedBy<std::shared_ptr<std::mutex*>>() == ResolverStep::None);

    // A list of a hand-read type goes through the standard list reader back to the hand-written one.
    auto shadowed = Decode<std::vector<std::shared_ptr<Shadowed>>>({0x92, 0x01, 0x02});
    // The sign shows that the elements went through ShadowedFormatter and not through the layout.
    EXPECT_EQ(shadowed[1]->Value, -2);
    EXPECT_EQ(Decode<std::shared_ptr<SelfRead>>({0x04})->Marker, 40);

    // Decoding keeps no state: a failing value fails the same way every time.
    TableWriter bad;
    // The text sits at key 3, Level. Its header 0xa1 is 161, the code in the expected message.
    bad.ArrayHeader(4).Nil().Nil().Nil().Str("x");
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(DecodeError<std::shared_ptr<HeroLike>>(bad.Bytes()),
                  "Unexpected msgpack code 161 (fixstr) encountered.");
    }
}

}  // namespace record_formatter_test
