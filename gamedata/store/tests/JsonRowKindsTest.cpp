/*
 * Checks the json_rows readers against one constant row that holds a value of each kind they must
 * tell apart. The first test covers accepted values, including where a null or an absent key is
 * allowed; the second covers the exact exception type and message for the rest. Echo stands in for
 * a record type, so its text shows which JSON value reached the constructor.
 */
#include "gamedata/store/JsonRowKinds.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "testsupport/ErrorText.h"

namespace {

// An entry that keeps the JSON text it was built from.
struct Echo {
    // Used by the readers that pass the element alone.
    explicit Echo(const GdsJsonRow& value) : Text(value.dump()) {}
    // Used by EntriesWith, which hands its extra argument to each entry; the prefix makes that
    // visible.
    Echo(const GdsJsonRow& value, std::string_view owner) : Text(std::string(owner) + ":" + value.dump()) {}
    std::string Text;
};

// Lives at namespace scope, so the captureless lambdas below can use it. Index it directly just
// with keys it holds; absent keys have to go through a reader, which checks them.
const GdsJsonRow kKindsRow = GdsJsonRow::parse(R"({"list": [1, null, "a"], "list_text": "[2, 3]", "object": {"a": 1},
    "text": "plain", "null": null, "texts": ["x", 4]})");

TEST(JsonRowKindsTest, ReadersTakeTheirKindAndKeepElementsWhereTheyStand) {
    EXPECT_EQ(json_rows::ReparsedArray(kKindsRow, "list_text"), GdsJsonRow::parse("[2, 3]")) << "an array's text";
    // A value that is already an array is taken as it is.
    EXPECT_EQ(json_rows::ReparsedArray(kKindsRow, "list").size(), 3u);
    EXPECT_EQ(json_rows::ObjectAt(kKindsRow, "object").size(), 1u);

    // The result keeps three entries for three elements, so an index into the JSON list is also an
    // index into the result.
    const auto entries = json_rows::EntriesOrNull<Echo>(kKindsRow["list"], "list");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->Text, "1");
    EXPECT_EQ(entries[1], nullptr) << "a null element stays a null entry in its place";
    EXPECT_EQ(entries[2]->Text, "\"a\"");

    const auto owned = json_rows::EntriesWith<Echo>(kKindsRow, "texts", std::string_view("p1"));
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[1]->Text, "p1:4") << "each entry is told its owner";

    // Required refers to the key, not the value: a null that is present still reaches the
    // constructor, while an absent key throws.
    EXPECT_EQ(json_rows::RequiredRecord<Echo>(kKindsRow, "null")->Text, "null");
    EXPECT_EQ(json_rows::RecordIfPresent<Echo>(kKindsRow, "object")->Text, R"({"a":1})");
    EXPECT_EQ(json_rows::RecordIfPresent<Echo>(kKindsRow, "null"), nullptr);
    EXPECT_EQ(json_rows::RecordIfPresent<Echo>(kKindsRow, "absent"), nullptr);
    EXPECT_EQ(json_rows::ObjectRecordIfPresent<Echo>(kKindsRow, "object")->Text, R"({"a":1})");
    EXPECT_EQ(json_rows::ObjectRecordIfPresent<Echo>(kKindsRow, "null"), nullptr);

    // The number 4 is turned into text rather than refused.
    EXPECT_EQ(json_rows::TextEntriesOrEmpty(kKindsRow, "texts"), (std::vector<std::string>{"x", "4"}));
    EXPECT_TRUE(json_rows::TextEntriesOrEmpty(kKindsRow, "null").empty());
    EXPECT_TRUE(json_rows::TextEntriesOrEmpty(kKindsRow, "absent").empty());
}

// A value of another kind fails naming the kind and where it stands; a missing required key names the key.
TEST(JsonRowKindsTest, WrongKindsAndMissingKeysFailNamingThem) {
    using testsupport::ErrorOf;
    EXPECT_EQ(ErrorOf<InvalidOperationException>([] { json_rows::ArrayOf(kKindsRow["object"], "object"); }),
              "Expected a JSON array in object.");
    // The place in the message is the name the caller passes, here different from the row's key.
    EXPECT_EQ(ErrorOf<InvalidOperationException>([] { json_rows::ObjectOf(kKindsRow["list"], "rewards"); }),
              "Expected a JSON object in rewards.");
    EXPECT_EQ(ErrorOf<InvalidOperationException>([] { json_rows::ObjectAt(kKindsRow, "null"); }),
              "Expected a JSON object in null.")
        << "a null is no object";
    // Null is accepted as no record, but another kind is still an error.
    EXPECT_EQ(ErrorOf<InvalidOperationException>([] { json_rows::ObjectRecordIfPresent<Echo>(kKindsRow, "list"); }),
              "Expected a JSON object in list.");
    EXPECT_EQ(ErrorOf<InvalidOperationException>([] { json_rows::ReparsedArray(kKindsRow, "object"); }),
              "Expected a JSON array in object.");
    EXPECT_EQ(ErrorOf<InvalidOperationException>([] { json_rows::EntriesOrNull<Echo>(kKindsRow["object"], "steps"); }),
              "Expected a JSON array in steps.");

    const std::string missing = "The given key 'absent' was not present in the dictionary.";
    EXPECT_EQ(ErrorOf<KeyNotFoundException>([] { json_rows::ReparsedArray(kKindsRow, "absent"); }), missing);
    EXPECT_EQ(ErrorOf<KeyNotFoundException>([] { json_rows::ObjectAt(kKindsRow, "absent"); }), missing);
    EXPECT_EQ(ErrorOf<KeyNotFoundException>([] { json_rows::RequiredRecord<Echo>(kKindsRow, "absent"); }), missing);
}

}  // namespace
