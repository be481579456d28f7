/*
 * Reads JSON documents into a record that has one field of each supported kind, using the checked
 * reader. The record lists its fields for a visitor, and the reader goes through that list to
 * match keys with members. One test checks the values that are accepted; the other gives one wrong
 * document per case and checks the path and message of the error. The last check runs the more
 * lenient design row reader on a list that the checked reader refuses.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/OrderedMap.h"
#include "gamedata/store/JsonRows.h"
#include "net/records/RecordJson.h"

namespace {

using Json = nlohmann::ordered_json;

// Covers a plain value of each kind, a list, maps with text and with integer keys, and lists
// nested in a list.
struct Probe {
    int32_t level = 0;
    bool flag = false;
    float rate = 0;
    std::string name;
    std::vector<int32_t> list;
    OrderedMap<std::string, int32_t> counts;
    OrderedMap<int32_t, std::string> names;
    std::vector<std::vector<int64_t>> groups;

    // The object type is a template parameter, so one field list works for a const and for a
    // writable record. A member left out of the list would keep its default, since the reader has
    // no other way to find it.
    template <class Self, class F>
    static void Fields(Self& self, F&& field) {
        field("level", self.level);
        field("flag", self.flag);
        field("rate", self.rate);
        field("name", self.name);
        field("list", self.list);
        field("counts", self.counts);
        field("names", self.names);
        field("groups", self.groups);
    }
};

}  // namespace

TEST(CheckedRecordReadingTest, ListsMapsAndScalarsReadInDocumentOrder) {
    Probe probe;
    // The key "other" has no field and is ignored. The text "-7" becomes an integer key, and
    // 9000000000 fits only because the groups hold 64-bit values.
    record_json::ReadChecked(Json::parse(R"({"level": 3, "flag": true, "rate": 2, "name": "n", "list": [4, 5],
        "counts": {"b": 1, "a": 2}, "names": {"-7": "x"}, "groups": [[1], [], [9000000000]], "other": "x"})"),
                             probe);
    EXPECT_EQ(probe.level, 3);
    EXPECT_TRUE(probe.flag);
    EXPECT_FLOAT_EQ(probe.rate, 2.0f) << "a number field takes an integer";
    EXPECT_EQ(probe.list, (std::vector<int32_t>{4, 5}));
    ASSERT_EQ(probe.counts.size(), 2u);
    // The map keeps the document's order; a sorted map would put a first.
    EXPECT_EQ(probe.counts.begin()->first, "b");
    EXPECT_EQ(*probe.names.get(-7), "x");
    EXPECT_EQ(probe.groups, (std::vector<std::vector<int64_t>>{{1}, {}, {9000000000}}));
}

// Every failure names the path to the value (keys and indexes) and what was expected; an integer field takes a
// JSON integer of its width only, where a design row would take the same value's text.
TEST(CheckedRecordReadingTest, AWrongKindOrWidthNamesThePathAndTheExpectedKind) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    // 2.0 is refused for an integer although it is whole, and 2147483648 is one more than a 32-bit
    // field can hold. Inside nested lists the path collects every index, so groups.1.1 is the
    // second value of the second group.
    for (const Case& c : {
             Case{R"({"list": [1, "2"]})", "list.1", "list.1: an integer is expected"},
             Case{R"({"list": {"0": 1}})", "list", "list: an array is expected"},
             Case{R"({"counts": {"a": 1, "b": true}})", "counts.b", "counts.b: an integer is expected"},
             Case{R"({"counts": [1]})", "counts", "counts: an object is expected"},
             Case{R"({"names": {"x": "a"}})", "names.x", R"(names.x: the key "x" is not a number of the key's width)"},
             Case{R"({"groups": [[1], [2, 1.5]]})", "groups.1.1", "groups.1.1: an integer is expected"},
             Case{R"({"flag": 1})", "flag", "flag: true or false is expected"},
             Case{R"({"name": 5})", "name", "name: a text is expected"},
             Case{R"({"rate": "fast"})", "rate", "rate: a number is expected"},
             Case{R"({"level": 2.0})", "level", "level: an integer is expected"},
             Case{R"({"level": 2147483648})", "level", "level: 2147483648 is outside the field's width"},
             Case{R"([1])", "", "an object is expected"},
         }) {
        SCOPED_TRACE(c.json);
        Probe probe;
        try {
            record_json::ReadChecked(Json::parse(c.json), probe);
            // Reached only when the read did not throw; without it a wrongly accepted document
            // would pass unnoticed.
            ADD_FAILURE() << "read";
        } catch (const record_json::JsonReadError& error) {
            // The message is the path, a colon and the expectation. A wrong root has an empty path
            // and so no prefix.
            EXPECT_EQ(error.Path(), c.path);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // The checked reader refuses this list in the first case above, while the design row rule
    // turns the text "2" into 2.
    EXPECT_EQ(json_rows::ScalarsOf<int32_t>(Json::parse(R"([1, "2"])"), "list"), (std::vector<int32_t>{1, 2}))
        << "the same list reader under the design rows' rule";
}
