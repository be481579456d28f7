/*
 * Exercises GdsDataDictionary from opening a table through lookup, enumeration and clearing, for
 * binary and JSON sources. Well-formed binary files come from TableWriter, while HandFile lays out
 * bytes itself where a test needs an unusual base, offset or length. Serve and TableOf give a
 * table its file during construction; TableFetchers takes over where delivery must wait or the
 * source is JSON text. Sample counts its decodes in a static member that the fixture zeroes before
 * each test, which lets a test tell a fresh decode from a cached record.
 */
#include "gamedata/store/GdsDataDictionary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/store/tests/StoreTestRecords.h"
#include "testsupport/ErrorText.h"
#include "testsupport/TableFetchers.h"

namespace {

using store_test::Sample;
using store_test::SampleBytes;
using Records = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// A fetcher that answers at once with the given bytes.
GdsBinaryFetcher Serve(std::vector<uint8_t> file) {
    // The lambda owns the bytes, so it stays valid after Serve returns. It calls done before
    // returning, so an index error comes straight out of the table's constructor.
    return [file = std::move(file)](const std::string&, GdsBinaryCallback done) { done(file); };
}

// The name matters to the error checks, whose expected texts begin with "table Sample:".
std::unique_ptr<GdsDataDictionary<Sample>> TableOf(std::vector<uint8_t> file, const std::string& name = "Sample") {
    return std::make_unique<GdsDataDictionary<Sample>>(name, Serve(std::move(file)));
}

// Signed values are converted to unsigned by the caller and go out in two's complement, so an
// offset of -100 becomes 9C followed by seven FF bytes.
void PutLittleEndian(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A file laid out by hand: a header, entries (id, offset, length) and a record area placed at base.
struct HandFile {
    int32_t Base = 0;
    std::vector<std::tuple<std::string, int64_t, int32_t>> Entries;
    std::vector<uint8_t> Area;
    int32_t Count = -1;  // the entry count as stored; -1 writes the real count

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> file;
        PutLittleEndian(file, static_cast<uint32_t>(Base), 4);
        PutLittleEndian(file, static_cast<uint32_t>(Count < 0 ? static_cast<int32_t>(Entries.size()) : Count), 4);
        for (const auto& [id, offset, length] : Entries) {
            // A single length byte is valid only for ids shorter than 128 bytes; a longer one
            // would need the 7-bit groups that the index reader expects.
            file.push_back(static_cast<uint8_t>(id.size()));
            file.insert(file.end(), id.begin(), id.end());
            PutLittleEndian(file, static_cast<uint64_t>(offset), 8);
            PutLittleEndian(file, static_cast<uint32_t>(length), 4);
        }
        // Padding is added only when the index ends before Base. A smaller Base leaves the file
        // unpadded, and record positions then point into the index itself.
        if (file.size() < static_cast<size_t>(Base)) file.resize(static_cast<size_t>(Base), 0xEE);
        file.insert(file.end(), Area.begin(), Area.end());
        return file;
    }
};

using testsupport::ErrorOf;

class TableTest : public ::testing::Test {
protected:
    void SetUp() override { Sample::Decodes = 0; }
};

TEST_F(TableTest, IndexListsIdsInFileOrderAndDecodesEachRecordOnceOnFirstLookup) {
    // The ids are deliberately not in alphabetical order, so a table that sorted them would fail
    // the check on Keys.
    auto table = TableOf(
        TableWriter::TableFile({{"b", SampleBytes("b", 2)}, {"a", SampleBytes("a", 1)}, {"c", SampleBytes("c", 3)}}));
    EXPECT_EQ(table->Keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(table->Count(), 3);
    EXPECT_TRUE(table->ContainsKey("a"));
    EXPECT_FALSE(table->ContainsKey("z"));
    EXPECT_EQ(Sample::Decodes, 0) << "opening a table reads only its index";

    const Sample* first = table->Item("a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Level, 1);
    EXPECT_EQ(first->Name, "name a");
    EXPECT_EQ((*table)["a"], first) << "a second lookup hands out the cached record";
    EXPECT_EQ(Sample::Decodes, 1);

    const Sample* found = nullptr;
    EXPECT_TRUE(table->TryGetValue("c", found));
    EXPECT_EQ(found->Level, 3);
    // found still points at record "c" here, so the null check that follows proves that a failed
    // lookup clears it.
    EXPECT_FALSE(table->TryGetValue("z", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(table->GetSerializeFileName(), "Sample.bytes");

    // LoadAll decodes everything again but keeps the objects already handed out.
    table->LoadAll();
    // One decode for "a", one for "c" and three more from LoadAll make 5; the lookup of "z" added
    // none.
    EXPECT_EQ(Sample::Decodes, 5);
    EXPECT_EQ(table->Item("a"), first);

    table->Clear();
    EXPECT_EQ(table->Count(), 0);
    EXPECT_FALSE(table->ContainsKey("a"));
    // Clear drops the ids as well as the records, so the lookup fails like one for an unknown id
    // and does not load the file again.
    EXPECT_EQ(ErrorOf([&] { table->Item("a"); }), "not found data with Id:a");
}

TEST_F(TableTest, RecordAreaBaseNeedNotEqualTheIndexSize) {
    // Base 64 leaves padding after the index; two entries share bytes; the second record follows trailing bytes
    // of the first; stored lengths are wrong and are ignored; the index id differs from the record's own Id.
    HandFile file;
    // The index takes 8 header bytes plus entries of 18, 17 and 13 bytes, 56 in all, so 8 bytes of
    // padding follow it.
    file.Base = 64;
    auto one = SampleBytes("own", 7);
    auto two = SampleBytes("x", 9);
    file.Area = one;
    file.Area.push_back(0xC1);  // a never-used byte after the first record
    size_t second = file.Area.size();
    file.Area.insert(file.Area.end(), two.begin(), two.end());
    // Offsets count from Base, not from the start of the file, so the position within Area can be
    // stored as it is. The lengths 0, 999 and 1 all differ from the real sizes.
    file.Entries = {{"first", 0, 0}, {"same", 0, 999}, {"", static_cast<int64_t>(second), 1}};
    auto table = TableOf(file.Bytes());

    ASSERT_EQ(table->Count(), 3);
    const Sample* first = table->Item("first");
    const Sample* same = table->Item("same");
    EXPECT_NE(first, same) << "two entries at one offset give two records";
    EXPECT_EQ(first->Level, 7);
    EXPECT_EQ(same->Level, 7);
    EXPECT_EQ(first->Id, "own") << "lookups go by the index id, not the record's Id";
    EXPECT_EQ(table->Item("")->Level, 9) << "an empty id is a valid key";
}

TEST_F(TableTest, EntryCountBelowOneGivesAnEmptyTable) {
    for (int32_t count : {0, -5}) {
        HandFile file;
        // With no entries and no record area, the file is just its 8-byte header.
        file.Base = 8;
        file.Count = count;
        auto table = TableOf(file.Bytes());
        EXPECT_TRUE(table->Keys().empty());
        EXPECT_EQ(table->Count(), 0);
        // Equal iterators mean that a range loop over an empty table runs zero times.
        EXPECT_EQ(table->begin(), table->end());
        EXPECT_EQ(ErrorOf([&] { table->Item("1"); }), "not found data with Id:1");
    }
}

TEST_F(TableTest, NilRecordIsCachedAsNone) {
    TableWriter nil;
    nil.Nil();
    auto table = TableOf(TableWriter::TableFile({{"n", nil.Take()}}));
    EXPECT_TRUE(table->ContainsKey("n"));
    EXPECT_EQ(table->Item("n"), nullptr);
    // Cached has two levels: a null result means that nothing is cached for the id, while a
    // pointer to a null record means that the nil was decoded and kept.
    ASSERT_NE(table->DataLoader().Cached("n"), nullptr) << "the none is cached";
    EXPECT_EQ(*table->DataLoader().Cached("n"), nullptr);
    const Sample* out = nullptr;
    // The id is in the index, so the lookup succeeds although the record is null. A caller must
    // check the pointer and not just the returned bool.
    EXPECT_TRUE(table->TryGetValue("n", out));
    EXPECT_EQ(out, nullptr);
}

TEST_F(TableTest, DamagedRecordFailsEachLookupAndLeavesOtherRecordsAlone) {
    auto good = SampleBytes("g", 1);
    auto cut = SampleBytes("d", 2);
    cut.resize(cut.size() - 2);
    // The damaged record is last, so its bytes end with the file.
    auto table = TableOf(TableWriter::TableFile({{"g", good}, {"d", cut}}));
    // The second attempt shows that the first failure left nothing behind that would turn later
    // lookups into a null record.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(table->Item("d"), MessagePackSerializationException);
        EXPECT_EQ(table->DataLoader().Cached("d"), nullptr) << "nothing is cached for a record that fails";
    }
    const Sample* out = nullptr;
    // TryGetValue returns false for an unknown id, but it does not hide a damaged record: the
    // decode error still reaches the caller.
    EXPECT_THROW(table->TryGetValue("d", out), MessagePackSerializationException);
    EXPECT_EQ(table->Item("g")->Level, 1);
}

TEST_F(TableTest, HostileFilesFailWithTheTableName) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* lookup;  // null: the index itself fails
        const char* error;
    };
    HandFile outside;
    outside.Base = 8;
    // With base 8, "far" is a valid sum beyond the end, "wrap" would overflow int64 when the base
    // is added, and "before" gives 8 - 100 = -92. The index itself is sound, so the errors come at
    // lookup.
    outside.Entries = {{"far", int64_t{1} << 40, 4}, {"wrap", INT64_MAX, 4}, {"before", -100, 4}};
    auto duplicate =
        TableWriter::TableFile({{"a", SampleBytes("a", 1)}, {"b", SampleBytes("b", 2)}, {"a", SampleBytes("a", 3)}});
    auto truncated = TableWriter::TableFile({{"a", SampleBytes("a", 1)}, {"b", SampleBytes("b", 2)}});
    // Byte 20 falls inside the first entry's length field: 8 header bytes, 2 for the id and 8 for
    // the offset put that field at bytes 18 to 21.
    truncated.resize(20);
    std::vector<uint8_t> headerOnly{8, 0, 0};
    // The count reads as 2147483647, but one byte follows it. That byte is a valid empty id, so
    // the failure comes when the offset is read.
    std::vector<uint8_t> hugeCount{8, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0};
    // The fifth length byte is 0x7F, above the 0x0F that still fits, so the id length is refused
    // before any id bytes are read.
    std::vector<uint8_t> longLength{8, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};

    std::vector<Case> cases{
        {"offset beyond the file", outside.Bytes(), "far",
         "table Sample: record \"far\" at offset 1099511627776 lies outside the file"},
        {"offset that overflows the base", outside.Bytes(), "wrap",
         "table Sample: record \"wrap\" at offset 9223372036854775807 lies outside the file"},
        {"offset before the file", outside.Bytes(), "before",
         "table Sample: record \"before\" at offset -100 lies outside the file"},
        {"duplicate id", duplicate, nullptr, "table Sample: duplicate id \"a\" in the index"},
        {"index cut short", truncated, nullptr, "table Sample: the file ends inside its index at byte 20"},
        {"header cut short", headerOnly, nullptr, "table Sample: the file ends inside its index at byte 3"},
        {"count larger than the file", hugeCount, nullptr, "table Sample: the file ends inside its index at byte 9"},
        {"id length over five groups", longLength, nullptr, "table Sample: an id length in the index is too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lookup == nullptr) {
            // Building the table is enough to fail here, because the file is delivered inside the
            // constructor.
            EXPECT_EQ(ErrorOf([&] { TableOf(c.file); }), c.error);
            // The table that failed its index is empty for good.
            GdsBinaryCallback deliver;
            // Holding the callback back lets the constructor finish, so the error comes out of the
            // delivery and a live table remains to be inspected.
            GdsDataDictionary<Sample> table("Sample",
                                            [&](const std::string&, GdsBinaryCallback done) { deliver = done; });
            EXPECT_THROW(deliver(c.file), GdsTableException);
            EXPECT_EQ(table.Count(), 0);
            EXPECT_FALSE(table.ContainsKey("a"));
        } else {
            auto table = TableOf(c.file);
            EXPECT_EQ(ErrorOf([&] { table->Item(c.lookup); }), c.error);
        }
    }
}

TEST_F(TableTest, IdsDecodeAsUtf8WithInvalidSequencesReplaced) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string text;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // The number of replacements depends on where a sequence breaks. After ED the second byte may
    // be at most 9F, so A0 breaks it at once: the lead is replaced alone, then A0 and 80 each
    // count as a stray byte, three in all. In E4 BD 'a' the second byte was valid, so E4 BD is
    // replaced once and 'a' is kept.
    std::vector<Case> cases{
        {{'h', 'i'}, "hi"},
        {{0xE4, 0xBD, 0xA0}, "\xE4\xBD\xA0"},
        {{0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"},
        {{0xFF}, fffd},
        {{0x80, 'a'}, fffd + "a"},
        {{0xE4, 0xBD, 'a'}, fffd + "a"},                        // a cut sequence is one replacement
        {{0xC0, 0xAF}, fffd + fffd},                            // overlong lead
        {{0xED, 0xA0, 0x80}, fffd + fffd + fffd},               // a surrogate
        {{0xF4, 0x90, 0x80, 0x80}, fffd + fffd + fffd + fffd},  // beyond U+10FFFF
        {{0xE4, 0xBD}, fffd},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf8Lossy(c.bytes), c.text);

    auto file = TableWriter::TableFile({{std::string("\xFF") + "x", SampleBytes("x", 4)}});
    auto table = TableOf(file);
    EXPECT_EQ(table->Keys().front(), fffd + "x");
    // Lookups use the decoded text, so the key is the replacement character plus "x", not the raw
    // FF byte stored in the file.
    EXPECT_EQ(table->Item(fffd + "x")->Level, 4);
}

TEST_F(TableTest, EnumerationDecodesOnlyWhatItReaches) {
    Records records;
    for (int i = 0; i < 6; ++i) records.push_back({std::to_string(i), SampleBytes(std::to_string(i), i * 10)});
    auto table = TableOf(TableWriter::TableFile(records));
    std::vector<std::string> seen;
    for (auto [id, record] : *table) {
        seen.push_back(id + "=" + std::to_string(record->Level));
        // The loop leaves before the iterator advances, so a decode count above 3 would mean that
        // enumeration decodes ahead of the caller.
        if (seen.size() == 3) break;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0=0", "1=10", "2=20"}));
    EXPECT_EQ(Sample::Decodes, 3);
    EXPECT_EQ(table->DataLoader().CachedCount(), 3u);
}

TEST_F(TableTest, TableBeforeItsFileArrivesKnowsNoIds) {
    testsupport::TableFetchers fetchers;
    // This must be set before the table is built, because the constructor sends its request at
    // once.
    fetchers.Deferred = true;
    fetchers.SetRecords("Sample", {{"a", SampleBytes("a", 1)}});
    GdsDataDictionary<Sample> table("Sample", fetchers.Binary());
    EXPECT_EQ(fetchers.Requests(), std::vector<std::string>{"Sample"}) << "fetched by the table name alone";
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(table.ContainsKey("a"));
    // A lookup before delivery does not wait for the file; it fails with the same error as an
    // unknown id.
    EXPECT_EQ(ErrorOf([&] { table.Item("a"); }), "not found data with Id:a");
    fetchers.DeliverPending();
    // The same table object becomes usable once its file arrives, with no need to build it again.
    EXPECT_EQ(table.Item("a")->Level, 1);
}

TEST_F(TableTest, LateFileForATableThatIsGoneIsIgnored) {
    testsupport::TableFetchers fetchers;
    // The table dies at the closing brace while its request is still pending, so the callback
    // outlives the object it was meant to fill.
    fetchers.Deferred = true;
    { GdsDataDictionary<Sample> table("Sample", fetchers.Binary()); }
    EXPECT_NO_THROW(fetchers.DeliverPending());
}

TEST_F(TableTest, JsonTableBuildsEveryRowInTextOrder) {
    testsupport::TableFetchers fetchers;
    // The second row's key is "a" but its own id is the number 7, which separates the lookup key
    // from the record's Id.
    fetchers.SetJson("Sample",
                     R"({"z": {"id": "z", "name": "Z", "level": 5}, "a": {"id": 7, "name": "A", "level": 6}})");
    // A null binary fetcher with a text fetcher and a row builder makes this a JSON table.
    GdsDataDictionary<Sample> table("Sample", nullptr, fetchers.Text(),
                                    [](const GdsJsonRow& row) { return std::make_shared<Sample>(row); });
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(table.Item("a")->Id, "7") << "a numeric id is read as text";
    EXPECT_EQ(table.Item("z")->Level, 5);
    EXPECT_EQ(ErrorOf([&] { table.Item("q"); }), "not found data with Id:q");
    table.LoadAll();
    table.Clear();
    EXPECT_EQ(table.Count(), 0) << "clearing a JSON table drops its ids with its rows";
    EXPECT_TRUE(table.Keys().empty());
    EXPECT_FALSE(table.ContainsKey("z"));

    struct Case {
        const char* text;
        const char* error;
    };
    // The first two errors name the table, and the second also names the row. The third comes from
    // building the record without its "level" and reaches the caller unchanged.
    for (const Case& c :
         {Case{R"([1, 2])", "table Sample: the JSON table is not an object"},
          Case{R"({"a": 3})", "table Sample: row \"a\" is not an object"},
          Case{R"({"a": {"id": "a", "name": "A"}})", "The given key 'level' was not present in the dictionary."}}) {
        testsupport::TableFetchers bad;
        bad.SetJson("Sample", c.text);
        // Rows are built as the text arrives, so one bad row already fails the constructor, unlike
        // a damaged binary record, which fails when it is looked up.
        EXPECT_EQ(ErrorOf([&] {
                      GdsDataDictionary<Sample> t("Sample", nullptr, bad.Text(),
                                                  [](const GdsJsonRow& row) { return std::make_shared<Sample>(row); });
                  }),
                  c.error);
    }
    // With neither a binary nor a text fetcher there is no source to load from, and the
    // constructor refuses that.
    EXPECT_THROW(GdsDataDictionary<Sample>("Sample", nullptr, nullptr), ArgumentException);
}

}  // namespace
