#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamedata/readers/InlineList.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/readers/tests/TestRecords.h"

namespace inline_list_test {

using readers_test::ErrorOf;

namespace {

// An element that counts the live ones and can be told to fail its next copies, so a test sees every element
// built once and destroyed once, also inside the list's own storage where a leak would not show.
struct Tracked {
    static inline int live = 0;
    static inline int copiesBeforeFailure = -1;  // -1: copies never fail

    std::string text;  // longer than a short text, so a lost move or double destruction shows as well

    Tracked() : Tracked(-1) {}
    explicit Tracked(int value) : text("element number " + std::to_string(value) + " of the list") { ++live; }
    Tracked(const Tracked& other) : text(other.text) {
        if (copiesBeforeFailure == 0) throw std::runtime_error("copy refused");
        if (copiesBeforeFailure > 0) --copiesBeforeFailure;
        ++live;
    }
    Tracked(Tracked&& other) noexcept : text(std::move(other.text)) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --live; }
    bool operator==(const Tracked&) const = default;
};

constexpr size_t kInline = 3;
using List = InlineList<Tracked, kInline>;

List Filled(size_t count) {
    List list;
    for (size_t i = 0; i < count; ++i) list.emplace_back(static_cast<int>(i));
    return list;
}

std::vector<Tracked> Expected(size_t count) {
    std::vector<Tracked> items;
    for (size_t i = 0; i < count; ++i) items.emplace_back(static_cast<int>(i));
    return items;
}

}  // namespace

// Around the inline capacity the elements keep their order through growth, copies, moves, resizing and
// clearing; a moved-from list is empty and inline again; and every element made is destroyed exactly once.
TEST(InlineListTest, ElementsSurviveGrowthCopiesAndMovesAroundTheInlineCapacity) {
    for (size_t count : {size_t{0}, size_t{1}, kInline - 1, kInline, kInline + 1, 3 * kInline + 1}) {
        SCOPED_TRACE(count);
        {
            const std::vector<Tracked> expected = Expected(count);
            List list = Filled(count);
            EXPECT_EQ(list, expected);
            EXPECT_EQ(list.Spilled(), count > kInline);
            EXPECT_GE(list.capacity(), count);

            List copy = list;
            EXPECT_EQ(copy, expected);
            List moved = std::move(list);
            EXPECT_EQ(moved, expected);
            EXPECT_TRUE(list.empty());
            EXPECT_FALSE(list.Spilled());

            // Assignments onto lists that hold more, fewer, inline and spilled elements.
            List target = Filled(count > kInline ? 1 : 2 * kInline + 2);
            target = copy;
            EXPECT_EQ(target, expected);
            List other = Filled(count > kInline ? kInline : kInline + 1);
            other = std::move(copy);
            EXPECT_EQ(other, expected);
            EXPECT_TRUE(copy.empty());
            list = std::move(other);  // the moved-from list takes elements again
            EXPECT_EQ(list, expected);

            list.resize(count + kInline);
            ASSERT_EQ(list.size(), count + kInline);
            list.resize(count);
            EXPECT_EQ(list, expected);
            if (count > 0) {
                list.pop_back();
                EXPECT_EQ(list, Expected(count - 1));
            }
            list.clear();
            EXPECT_TRUE(list.empty());
            list.emplace_back(7);
            EXPECT_EQ(list.front(), Tracked(7));
        }
        EXPECT_EQ(Tracked::live, 0);
    }
}

// Growing builds the new element before moving the old ones, so an element copied from the list itself is
// intact; a copy that fails while growing leaves the list as it was and its storage released.
TEST(InlineListTest, GrowingFromItsOwnElementOrFailingKeepsTheList) {
    {
        List list = Filled(kInline);
        list.push_back(list[0]);
        EXPECT_EQ(list.back(), Tracked(0));
        EXPECT_TRUE(list.Spilled());
        while (list.size() < list.capacity()) list.emplace_back(1);
        list.push_back(list[1]);
        EXPECT_EQ(list.back(), Tracked(1));

        for (size_t count : {kInline, 4 * kInline}) {
            SCOPED_TRACE(count);
            List failing = Filled(count);
            while (failing.size() < failing.capacity()) failing.emplace_back(1);  // full: the next one grows it
            const List before = failing;
            const Tracked extra(9);
            Tracked::copiesBeforeFailure = 0;
            EXPECT_THROW(failing.push_back(extra), std::runtime_error);
            Tracked::copiesBeforeFailure = -1;
            EXPECT_EQ(failing, before);
            // Copies that fail part way destroy the elements made so far (the count below checks it).
            Tracked::copiesBeforeFailure = static_cast<int>(count / 2);
            EXPECT_THROW(List copy(before), std::runtime_error);
            List target = Filled(2);
            Tracked::copiesBeforeFailure = static_cast<int>(count / 2);
            EXPECT_THROW(target = before, std::runtime_error);
            Tracked::copiesBeforeFailure = -1;
        }
        EXPECT_THROW(list.at(list.size()), std::out_of_range);
    }
    EXPECT_EQ(Tracked::live, 0);
}

}  // namespace inline_list_test

namespace inline_list_test {
namespace {
// A record whose lists are held inline, as a design record's short lists are.
struct ShortLists {
    InlineList<int32_t, 4> Numbers;
    InlineList<std::string, 2> Texts;
    std::optional<InlineList<std::string, 2>> Maybe;
    int32_t After = 0;  // read after the lists: the reader must stop exactly at each list's end
};
}  // namespace
}  // namespace inline_list_test

template <>
struct RecordLayout<inline_list_test::ShortLists> {
    using R = inline_list_test::ShortLists;
    using Fields = FieldList<Field<0, &R::Numbers>, Field<1, &R::Texts>, Field<2, &R::Maybe>, Field<3, &R::After>>;
};

namespace inline_list_test {

// Inline lists decode like vectors: empty, within, at and past their inline capacity (the long texts past a
// short text's storage too), nil as empty or none; the table writer writes them back to the same bytes.
TEST(InlineListTest, RecordListsDecodeWithinAndPastTheirInlineCapacity) {
    const std::string longText(40, 't');
    struct Case {
        const char* name;
        std::vector<int32_t> numbers;
        std::vector<std::string> texts;
        std::optional<std::vector<std::string>> maybe;
    };
    const Case cases[] = {
        {"empty", {}, {}, std::vector<std::string>{}},
        {"within", {1, -2}, {"a"}, std::vector<std::string>{longText}},
        {"at capacity", {1, 2, 3, 4}, {"a", longText}, std::vector<std::string>{"b", "c"}},
        {"past it", {1, 2, 3, 4, 5, 600000, -7}, {"a", "b", longText, "d", "e"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableWriter w;
        w.ArrayHeader(4).ArrayHeader(static_cast<uint32_t>(c.numbers.size()));
        for (int32_t n : c.numbers) w.Int(n);
        w.ArrayHeader(static_cast<uint32_t>(c.texts.size()));
        for (const auto& t : c.texts) w.Str(t);
        if (c.maybe) {
            w.ArrayHeader(static_cast<uint32_t>(c.maybe->size()));
            for (const auto& t : *c.maybe) w.Str(t);
        } else {
            w.Nil();
        }
        w.Int(99);
        const auto record = MessagePackSerializer::Deserialize<std::shared_ptr<ShortLists>>(w.Bytes());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Numbers, c.numbers);
        EXPECT_EQ(record->Texts, c.texts);
        EXPECT_EQ(record->Maybe.has_value(), c.maybe.has_value());
        if (record->Maybe && c.maybe) {
            EXPECT_EQ(*record->Maybe, *c.maybe);
        }
        EXPECT_EQ(record->After, 99);
        EXPECT_EQ(record->Numbers.Spilled(), c.numbers.size() > 4);
        TableWriter back;
        back.Write(record);
        EXPECT_EQ(back.Bytes(), w.Bytes());
    }
    TableWriter nils;
    nils.ArrayHeader(3).Nil().Nil().Nil();
    const auto record = MessagePackSerializer::Deserialize<std::shared_ptr<ShortLists>>(nils.Bytes());
    EXPECT_TRUE(record->Numbers.empty());
    EXPECT_TRUE(record->Texts.empty());
    EXPECT_EQ(record->Maybe, std::nullopt);
}

// Bad input is the decoder's error, never a crash or a read past the bytes: counts that promise more elements
// than follow (within and past the inline capacity, and a count near the largest), elements of the wrong kind
// after a spill, and every cut-short prefix of a record whose lists spill.
TEST(InlineListTest, LyingCountsWrongElementsAndCutBytesAreErrors) {
    auto decode = [](const std::vector<uint8_t>& bytes) {
        return ErrorOf([&] { MessagePackSerializer::Deserialize<std::shared_ptr<ShortLists>>(bytes); });
    };
    struct Case {
        const char* name;
        std::function<void(TableWriter&)> write;
        std::string message;
    };
    const Case cases[] = {
        {"numbers: 3 promised, 2 given", [](TableWriter& w) { w.ArrayHeader(1).ArrayHeader(3).Int(1).Int(2); },
         "Unexpected end of msgpack data."},
        {"numbers: a huge count",
         [](TableWriter& w) {
             w.ArrayHeader(1).Raw({0xdd, 0xff, 0xff, 0xff, 0xf0, 1, 2});
         },
         "Unexpected end of msgpack data."},
        {"texts: 9 promised, 3 given",
         [](TableWriter& w) { w.ArrayHeader(2).ArrayHeader(0).ArrayHeader(9).Str("a").Str("b").Str("c"); },
         "Unexpected end of msgpack data."},
        {"texts: a huge count",
         [](TableWriter& w) {
             w.ArrayHeader(2).Nil().Raw({0xdd, 0xff, 0xff, 0xff, 0xff});
         },
         "Unexpected end of msgpack data."},
        {"a number after the spill",
         [](TableWriter& w) { w.ArrayHeader(3).Nil().Nil().ArrayHeader(4).Str("a").Str("b").Str("c").Int(4); },
         "Unexpected msgpack code 4 (positive fixint) encountered."},
        {"a text among numbers",
         [](TableWriter& w) { w.ArrayHeader(1).ArrayHeader(6).Int(1).Int(2).Int(3).Int(4).Int(5).Str("x"); },
         "Unexpected msgpack code 161 (fixstr) encountered."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableWriter w;
        c.write(w);
        EXPECT_EQ(decode(w.Bytes()), c.message);
    }

    TableWriter whole;
    whole.ArrayHeader(4).ArrayHeader(6).Int(1).Int(2).Int(300).Int(4).Int(5).Int(-6);
    whole.ArrayHeader(3).Str("a").Str(std::string(40, 'b')).Str("c");
    whole.ArrayHeader(3).Str("d").Str("e").Str(std::string(40, 'f')).Int(1);
    const std::vector<uint8_t>& bytes = whole.Bytes();
    ASSERT_EQ(decode(bytes), "no error");
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(decode(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length))),
                  "Unexpected end of msgpack data.");
    }
}

}  // namespace inline_list_test
