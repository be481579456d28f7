/*
 * Checks the json_rows readers by running them over one shared row: required and optional lists,
 * single members, positional elements and whole records. Required readers throw for a missing key,
 * while optional ones give an empty result or leave their target alone. Element and member readers
 * send errors through a policy type, and PathPolicy replaces the default one to show how the path
 * to a failing value is put together. Several tests pin exact messages, so rewording an error in
 * the readers breaks them.
 */
#include "gamedata/store/JsonRows.h"

#include <functional>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "gamedata/store/tests/KindErrorCases.h"

namespace json_rows_test {

namespace {

// An entry that keeps the JSON text it was built from, so a test sees which element built it.
struct Probe {
    explicit Probe(const GdsJsonRow& value) : Text(value.dump()) {}
    std::string Text;
};

// Dereferences each pointer, so it suits readers that do not leave null entries in the list.
std::vector<std::string> TextsOfProbes(const std::vector<std::shared_ptr<Probe>>& probes) {
    std::vector<std::string> texts;
    for (const auto& probe : probes) texts.push_back(probe->Text);
    return texts;
}

// Each key serves a certain case. The bad_ lists begin with a good element and fail at the second,
// so a reader that checks just the first would pass wrongly. The value of list_text is a text that
// itself contains a JSON array.
const GdsJsonRow kRow = GdsJsonRow::parse(R"({"list": [[1], "a", {"b": 2}], "groups": [[1, 2], []],
    "objects": [{"a": 1}], "texts": ["a", 1, true, null], "ints": [3, "4"], "null": null, "object": {"a": 1},
    "bad_groups": [[1], 2], "bad_objects": [{"a": 1}, [1]], "empty_text": "", "list_text": "[\"x\"]",
    "flag": 1, "id": 7})");

TEST(JsonRowsTest, ListReadersBuildOneEntryPerElementInOrder) {
    EXPECT_EQ(TextsOfProbes(json_rows::Entries<Probe>(kRow, "list")),
              (std::vector<std::string>{"[1]", "\"a\"", R"({"b":2})"}));
    EXPECT_EQ(json_rows::Values<Probe>(kRow, "list").size(), 3u);
    const auto groups = json_rows::GroupedEntries<Probe>(kRow, "groups");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(TextsOfProbes(groups[0]), (std::vector<std::string>{"1", "2"}));
    // An empty inner list stays as an empty group, which keeps the groups in step with the JSON.
    EXPECT_TRUE(groups[1].empty());
    EXPECT_EQ(json_rows::ObjectEntries<Probe>(kRow, "objects").size(), 1u);
    // A text list takes scalars of any kind shown here: 1 becomes "1", true becomes "true" and
    // null an empty text.
    EXPECT_EQ(json_rows::TextEntries(kRow, "texts"), (std::vector<std::string>{"a", "1", "true", ""}));
    // The second element is the text "4", which is read as a number.
    EXPECT_EQ(json_rows::Int32Entries(kRow, "ints"), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(json_rows::StringList(kRow["list_text"]), (std::vector<std::string>{"x"})) << "a text holding a list";
}

TEST(JsonRowsTest, OptionalReadersGiveNothingForAMissingKeyOrANull) {
    for (const char* key : {"absent", "null"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(json_rows::OptionalEntries<Probe>(kRow, key).empty());
        EXPECT_EQ(json_rows::OptionalTextEntries(kRow, key), std::nullopt);
        EXPECT_EQ(json_rows::OptionalStringList(kRow, key), std::nullopt);
        EXPECT_EQ(json_rows::OptionalText(kRow, key), std::nullopt);
        // Text cannot tell a missing member from an empty one; OptionalText above can.
        EXPECT_EQ(json_rows::Text(kRow, key), "");
        EXPECT_EQ(json_rows::Record<Probe>(kRow, key)->Text, "null") << "a nested record reads null as empty";
    }
    // Starts at a value that the row's flag does not have, so both an unwanted write and a missing
    // one would show.
    int32_t kept = 5;
    json_rows::Assign(kRow, "null", kept);
    json_rows::Assign(kRow, "absent", kept);
    EXPECT_EQ(kept, 5) << "a missing or null member leaves the field";
    json_rows::Assign(kRow, "flag", kept);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(json_rows::Member(kRow["list"], "a"), nullptr) << "a section that is no object has no members";
    EXPECT_EQ(json_rows::OptionalStringList(kRow, "empty_text"), std::nullopt) << "an empty text holds no list";
    // The inner lists are passed on whole, one entry each, not flattened as groups.
    EXPECT_EQ(TextsOfProbes(json_rows::OptionalEntries<Probe>(kRow, "groups")),
              (std::vector<std::string>{"[1,2]", "[]"}));
    EXPECT_EQ(json_rows::Text(kRow, "object"), R"({"a":1})") << "an object as its JSON text";
}

// Every element of the wrong kind fails naming the kind and the key; a missing required key fails naming it.
TEST(JsonRowsTest, WrongElementsFailNamingTheKindAndTheKey) {
    // Each case gives a label, the read and the full message expected from it.
    kind_error_cases::ExpectEach({
        {"group", [] { json_rows::GroupedEntries<Probe>(kRow, "bad_groups"); }, "Expected a JSON array in bad_groups."},
        {"object", [] { json_rows::ObjectEntries<Probe>(kRow, "bad_objects"); },
         "Expected a JSON object in bad_objects."},
        {"optional list", [] { json_rows::OptionalEntries<Probe>(kRow, "object"); },
         "Expected a JSON array in object."},
        {"texts of a value", [] { json_rows::TextsOf(kRow["object"], "object"); }, "Expected a JSON array in object."},
    });
    // Written out because the error here is a KeyNotFoundException and its whole message matters.
    try {
        json_rows::Entries<Probe>(kRow, "absent");
        ADD_FAILURE() << "no error";
    } catch (const KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "The given key 'absent' was not present in the dictionary.");
    }
    // The key exists, so this is a format error and not a missing key.
    EXPECT_THROW(json_rows::RequiredInt32(kRow, "null"), FormatException) << "a required integer refuses null";
    EXPECT_THROW(json_rows::RequiredFlag(kRow, "absent"), KeyNotFoundException);
    // The flag is stored as the number 1, which this reader takes as true.
    EXPECT_TRUE(json_rows::RequiredFlag(kRow, "flag"));
}

// A reader policy of its own: the kind error names kind and place, and a failing element or member adds its step.
struct PathPolicy {
    // Must not return: readers go on to use the value as the expected kind once the check has
    // passed.
    [[noreturn]] static void WrongKind(std::string_view kind, std::string_view where) {
        throw std::logic_error(std::string(kind) + " at " + std::string(where));
    }
    // Runs one step of a read and puts that step in front of any error from inside it. Nested
    // reads therefore build a path from the outside in. The step is a template parameter because
    // it may be an index or a key, and decltype(auto) lets the read return a value, a reference or
    // nothing.
    template <class Step, class F>
    static decltype(auto) Within(const Step& step, F&& read) {
        try {
            return read();
        } catch (const std::logic_error& error) {
            // Streaming accepts both number and text steps. The result is thrown as logic_error
            // again, so that an enclosing Within can catch it and add its own step.
            std::ostringstream text;
            text << step << "/" << error.what();
            throw std::logic_error(text.str());
        }
    }
};

// Elements and members keep their order; what goes wrong is reported by the reader's policy, the design rows'
// naming the holder, another policy adding the element's index or the member's key.
TEST(JsonRowsTest, ElementAndMemberReadersKeepOrderAndFailThroughTheirPolicy) {
    // The keys are out of alphabetical order on purpose; a sorted container would give a before b.
    const GdsJsonRow members = GdsJsonRow::parse(R"({"b": 1, "a": [2, "x"]})");
    std::vector<std::string> keys;
    json_rows::MembersOf(members, "members",
                         [&keys](const std::string& key, const GdsJsonRow&) { keys.push_back(key); });
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a"})) << "document order";
    EXPECT_EQ(json_rows::ScalarsOf<int32_t>(kRow["ints"], "ints"), (std::vector<int32_t>{3, 4}))
        << "a design row takes an integer's decimal text";

    // Not reached in the case that uses it, because the holder's kind is checked before any
    // element is read.
    auto texts = [](const GdsJsonRow& list) { return json_rows::TextOrEmpty(list[0]); };
    kind_error_cases::ExpectEach({
        {"array expected", [&] { json_rows::ElementsOf(members, "list", texts); }, "Expected a JSON array in list."},
        {"object expected",
         [&] { json_rows::MembersOf(kRow["list"], "members", [](const std::string&, const GdsJsonRow&) {}); },
         "Expected a JSON object in members."},
        {"nested element",
         [&] {
             // The first element, [1], passes as an inner list; the second, "a", is no array and
             // fails under the inner name.
             json_rows::ElementsOf(kRow["list"], "list", [](const GdsJsonRow& e) {
                 return json_rows::ElementsOf(e, "inner", json_rows::TextOf);
             });
         },
         "Expected a JSON array in inner."},
    });

    // Returns the message so that it can be compared; a read that does not throw gives "no error",
    // which matches no expectation.
    auto failsWith = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const std::logic_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(failsWith([&] {
                  // Element 0 is an array and passes. Element 1 is a text, so ExpectKind throws
                  // "array at element" and the step around it adds "1/".
                  json_rows::ElementsOf<PathPolicy>(kRow["list"], "list", [](const GdsJsonRow& e) {
                      json_rows::ExpectKind<PathPolicy>(e.is_array(), "array", "element");
                      return 0;
                  });
              }),
              "1/array at element")
        << "the index of the failing element";
    EXPECT_EQ(failsWith([&] {
                  // The member b holds 1, which is no array. It comes first in the document, so
                  // the read ends there, before a is reached.
                  json_rows::MembersOf<PathPolicy>(members, "members", [](const std::string&, const GdsJsonRow& v) {
                      json_rows::ElementsOf<PathPolicy>(v, "value", json_rows::TextOf);
                  });
              }),
              "b/array at value")
        << "the key of the failing member";
    // The holder itself is of the wrong kind, so no step has begun and the message has no path in
    // front.
    EXPECT_EQ(failsWith([&] { json_rows::MembersOf<PathPolicy>(kRow["list"], "members", [](auto&&...) {}); }),
              "object at members");
}

// Rule entries take lenient elements and fail with ArgumentException; skill elements are strict and fail with the
// JSON model's own errors.
TEST(JsonRowsTest, PositionalReadersOfRuleEntriesAndSkillElements) {
    // Holds a text, a number written as text, and a nested list, so each reader meets both a
    // fitting and a foreign kind.
    const GdsJsonRow entry = GdsJsonRow::parse(R"(["p-gem", "12", [1, 2]])");
    EXPECT_EQ(json_rows::Text(json_rows::At(entry, 0)), "p-gem");
    EXPECT_EQ(json_rows::Int32(json_rows::At(entry, 1)), 12) << "a rule entry takes a decimal text";
    // A nested list read as text gives its compact JSON form, without the space after the comma.
    EXPECT_EQ(json_rows::Text(json_rows::At(entry, 2)), "[1,2]");
    EXPECT_THROW(json_rows::At(entry, 3), ArgumentException);
    EXPECT_THROW(json_rows::At(kRow, 0), ArgumentException) << "an entry is an array";
    EXPECT_THROW(json_rows::Int32(json_rows::At(entry, 2)), ArgumentException);

    // The shape of a skill element: the kind at position 0 and its list of parameters at position
    // 1.
    const GdsJsonRow kind = GdsJsonRow::parse(R"(["5", [7, 8]])");
    EXPECT_EQ(json_rows::Number(json_rows::ElementAt(kind, 0)), 5) << "a kind from its decimal text";
    // Parameters picks out [7, 8] first, so index 1 counts within that list and gives 8.
    EXPECT_EQ(json_rows::ElementInt(json_rows::Parameters(kind), 1), 8);
    EXPECT_THROW(json_rows::ElementAt(kind, 2), nlohmann::json::out_of_range);
    // The same "5" that Number accepts above is refused here, since ElementInt does not convert
    // texts.
    EXPECT_THROW(json_rows::ElementInt(kind, 0), nlohmann::json::type_error) << "a skill element is strict";
    // Position 1 of the rule entry is the text "12", not a list.
    EXPECT_THROW(json_rows::Parameters(entry), InvalidOperationException) << "element 1 holds no parameters";
    EXPECT_THROW(json_rows::ElementAt(kRow, 0), InvalidOperationException);
    // The constructor makes a JSON text and does not parse it, so ListOf has to parse the list out
    // of the text.
    EXPECT_EQ(json_rows::ListOf<int32_t>(GdsJsonRow("[5, 6]")), (std::vector<int32_t>{5, 6}));
    EXPECT_TRUE(json_rows::HasItems(kRow, "list"));
    // The object does have a member, yet it counts as having no items because it is not a list.
    EXPECT_FALSE(json_rows::HasItems(kRow, "object"));
}

TEST(JsonRowsTest, RecordRowNamesTheRecordTheRowAndTheKey) {
    // The record name and the row's own id become the start of each message that Get throws.
    json_rows::RecordRow reader("Probe", kRow);
    EXPECT_EQ(reader.Id(), "7") << "a number id names the row";
    EXPECT_EQ(reader.Get<int32_t>("flag"), 1);
    struct Case {
        const char* key;
        const char* message;
    };
    // An absent key and a wrong kind both arrive as GdsRowException and differ in the last part of
    // the message alone.
    for (const Case& c :
         {Case{"absent", "Probe \"7\": key \"absent\": the key is missing"},
          Case{"object", "Probe \"7\": key \"object\": \"object\" holds a JSON object, not an integer."}}) {
        try {
            reader.Get<int32_t>(c.key);
            ADD_FAILURE() << c.key;
        } catch (const GdsRowException& error) {
            EXPECT_STREQ(error.what(), c.message);
            // The key is also kept as a field, so a handler need not cut it out of the text.
            EXPECT_EQ(error.Key, c.key);
        }
    }
    // A row that is no object is refused by the constructor, before any member is asked for.
    EXPECT_THROW(json_rows::RecordRow("Probe", GdsJsonRow::array()), GdsRowException);
}

}  // namespace

}  // namespace json_rows_test
