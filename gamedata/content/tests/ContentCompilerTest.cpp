/*
 * Runs the content compiler on temporary folders and checks what it writes, removes and refuses.
 * The main test loads the same rows once as JSON and once as compiled tables, then compares the
 * loaded records by their encoded bytes. Others check the error texts, the start-up content with
 * its enciphered files and empty tables, and files that name their own table. The rows in kTables
 * are shared by the tests, and the loaded records are reached through GdsManager's static
 * dictionaries, so a loader has to run before they are read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/EncryptDecrypt.h"
#include "gamedata/content/ContentCompiler.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/towers/GdsTitanSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsEnemyFormation.h"
#include "gamedata/units/GdsHeroAttributes.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"
#include "testsupport/TempDir.h"

using Json = nlohmann::ordered_json;

namespace {

// Tables of one keyed and two hand-written records, as the content folder keeps them.
const Json kTables = Json::parse(R"({
  "FormationPos": {"p0": {"id": "p0", "name": "", "x": 2, "y": 0}, "p1": {"id": "p1", "name": "", "x": 8, "y": 1}},
  "EnemyFormation": {"f2": {"id": "f2", "name": "pair", "pos_list": ["p0", "p1"],
                            "pos_dic": {"p0": ["p1"], "p1": ["p0"]}}},
  "HeroAttributes": {"a1": {"id": "a1", "name": "", "attr_formulas": [["100 + level", "50", "1000"]]}},
  "TitanSetting": {"1": {"id": "1", "name": "titan", "titan_drama": "d1", "titan_battle_time": 180,
                         "titan_star_level": {"3": [11, 15], "1": [1, 5]}}}
})");

// Opened in binary mode so that table bytes arrive unchanged. A file that cannot be opened reads
// as an empty string, so a missing output shows up as a failed comparison.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Catches ContentError alone: an exception of another type escaping the compiler fails the test
// instead of being compared as text.
std::string ErrorOf(std::string_view table, std::string_view text) {
    try {
        content::CompileTable(table, text);
    } catch (const content::ContentError& error) {
        return error.what();
    }
    return "no error";
}

// Every record of the loaded tables in its table form.
std::vector<std::vector<uint8_t>> Loaded() {
    // Reads whatever GdsManager holds at the time of the call, so it belongs after a Load. The
    // order of the five forms is fixed, which lets the results of two loads be compared as whole
    // lists.
    std::vector<std::vector<uint8_t>> forms;
    for (const char* id : {"p0", "p1"})
        forms.push_back(TableWriter().Write(GdsManager::IdFormationPosDictionary->Item(id)).Take());
    forms.push_back(TableWriter().Write(GdsManager::IdEnemyFormationDictionary->Item("f2")).Take());
    forms.push_back(TableWriter().Write(GdsManager::IdHeroAttributesDictionary->Item("a1")).Take());
    forms.push_back(TableWriter().Write(GdsManager::IdTitanSettingDictionary->Item("1")).Take());
    return forms;
}

}  // namespace

TEST(ContentCompiler, CompiledFolderLoadsInBinaryModeAsTheRowsLoadInJsonMode) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "in");
    // The temporary stream is closed at the end of the statement, so the files are complete before
    // the compiler reads them.
    for (const auto& [table, rows] : kTables.items()) std::ofstream(dir / "in" / (table + ".json")) << rows.dump(2);
    std::ofstream(dir / "in" / "notes.txt") << "not a table";
    std::filesystem::create_directories(dir / "out");
    std::ofstream(dir / "out" / "Dropped.bytes") << "a table whose rows were removed";
    std::ofstream(dir / "out" / "keep.txt") << "not a table";
    auto tables = content::CompileFolder(dir / "in", dir / "out");
    // kTables starts with FormationPos, so this order shows that the names are sorted. The absence
    // of "notes" shows that files without the .json extension are passed over.
    EXPECT_EQ(tables, (std::vector<std::string>{"EnemyFormation", "FormationPos", "HeroAttributes", "TitanSetting"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "Dropped.bytes")) << "a stale table is removed";
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "keep.txt"));

    testsupport::TableFetchers jsonFetchers;
    testsupport::TableFetchers binaryFetchers;
    // The JSON side gets the rows directly, while the binary side gets the bytes read back from
    // disk, so the written files themselves are under test.
    for (const auto& table : tables) {
        jsonFetchers.SetJson(table, kTables[table].dump());
        std::string bytes = ReadFile(dir / "out" / (table + ".bytes"));
        binaryFetchers.SetBinary(table, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    std::vector<std::vector<uint8_t>> fromJson, fromBinary;
    {
        // Each loader lives in its own block, so the JSON one is gone before the binary one loads
        // into the same static dictionaries. The encoded forms are kept outside because they must
        // outlast both.
        testsupport::GameDataLoader loader(jsonFetchers);
        loader.Load(testsupport::GameDataMode::Json);
        fromJson = Loaded();
    }
    {
        testsupport::GameDataLoader loader(binaryFetchers);
        loader.Load(testsupport::GameDataMode::Binary);
        fromBinary = Loaded();
        EXPECT_EQ(GdsManager::IdEnemyFormationDictionary->Item("f2")->PosList, (std::vector<std::string>{"p0", "p1"}));
        const GdsTitanSetting* titan = GdsManager::IdTitanSettingDictionary->Item("1");
        EXPECT_EQ(titan->TitanBattleTime, 180);
        ASSERT_TRUE(titan->TitanStarLevel);
        EXPECT_EQ(titan->TitanStarLevel->size(), 2u);
        // The rows list level 3 before level 1, so finding 11 and 15 under key 3 shows that the
        // value follows its key and not its position.
        EXPECT_EQ(*titan->TitanStarLevel->get(3), (std::vector<int32_t>{11, 15})) << "the stars keep their levels";
    }
    // Covers all the loaded records, including the hero formulas that have no check of their own
    // above.
    EXPECT_EQ(fromBinary, fromJson);
}

// The cases fail at different depths: an unknown table, a text that is not an object, a row that
// is not an object, and a row that lacks a key its record needs.
TEST(ContentCompiler, RowsThatDoNotFitTheirRecordFailNamingTableRecordAndKey) {
    struct Case {
        const char* table;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"Nope", "{}", "table Nope, no design table has this name"},
        {"FormationPos", "[1]", "table FormationPos, the text is not an object of records"},
        {"FormationPos", R"({"p0": 3})", "table FormationPos, record p0 is not an object"},
        {"EnemyFormation", R"({"f": {"id": "f", "name": ""}})", "table EnemyFormation, record f: "},
    };
    for (const Case& c : cases) {
        std::string error = ErrorOf(c.table, c.text);
        // Compares just the beginning, as long as the expected text, because the last case goes on
        // with a reason from the record's constructor. The check after the loop looks for the
        // missing key in that remainder.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
    }
    EXPECT_NE(ErrorOf("EnemyFormation", R"({"f": {"id": "f", "name": ""}})").find("pos_list"), std::string::npos);
    // The 29 characters are exactly "table FormationPos, not JSON:"; what follows is the JSON
    // library's own text and is left unchecked.
    EXPECT_EQ(ErrorOf("FormationPos", "{not json").substr(0, 29), "table FormationPos, not JSON:");

    testsupport::TempDir empty;
    // The folder exists but holds no tables, which is an error, raised before the output folder is
    // made.
    EXPECT_THROW(content::CompileFolder(empty.Path(), empty / "out"), content::ContentError);
}

namespace {

// Makes the parent folders first, since a stream does not create them. Binary mode keeps line ends
// as given, so deciphered text can be compared exactly.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(ContentCompiler, TheStartUpContentCopiesEnciphersAndWritesEveryDesignTable) {
    testsupport::TempDir in, out;
    Write(in.Path() / "builtin/CatalogNameHashInfo.json", R"({"Name": "c", "Hash": "h"})");
    Write(in.Path() / "catalogue/Scenes/Loading.json", "{}");
    Write(in.Path() / "enciphered/builtin/PreloadRes/system_10.txt", "version_colon=Version: \n");
    Write(in.Path() / "enciphered/catalogue/Tables/Derivation.json", R"({"charge_info": {}})");
    Write(in.Path() / "FormationPos.json", kTables["FormationPos"].dump());

    const size_t written = content::CompileStartupContent(in.Path(), out.Path());
    // Four files are copied or enciphered: one each in builtin and catalogue, two under
    // enciphered. FormationPos.json adds nothing of its own, because its table is already counted
    // among the table names.
    EXPECT_EQ(written, 4 + GdsManager::TableNames().size());
    EXPECT_EQ(ReadFile(out.Path() / "builtin/CatalogNameHashInfo.json"), R"({"Name": "c", "Hash": "h"})");
    // The enciphered/ level is gone from the output path, and deciphering gives back the source
    // text with its trailing newline.
    EXPECT_EQ(EncryptDecrypt::Decrypt(ReadFile(out.Path() / "builtin/PreloadRes/system_10.txt")),
              "version_colon=Version: \n");
    EXPECT_EQ(EncryptDecrypt::Decrypt(ReadFile(out.Path() / "catalogue/Tables/Derivation.json")),
              R"({"charge_info": {}})");
    const std::string formations = ReadFile(out.Path() / "catalogue/Tables/FormationPos.bytes");
    EXPECT_EQ(std::vector<uint8_t>(formations.begin(), formations.end()),
              content::CompileTable("FormationPos", kTables["FormationPos"].dump()));
    // Hero has no JSON here, yet its file must exist and equal a table file with no records.
    const std::string heroes = ReadFile(out.Path() / "catalogue/Tables/Hero.bytes");
    EXPECT_EQ(std::vector<uint8_t>(heroes.begin(), heroes.end()), TableWriter::TableFile({}));

    // A text to encipher outside the two folders, and a table that does not compile, stop the build.
    Write(in.Path() / "enciphered/elsewhere/x.txt", "x");
    EXPECT_THROW(content::CompileStartupContent(in.Path(), out.Path()), content::ContentError);
    // Removed so that the next failure can come only from the Hero table.
    std::filesystem::remove_all(in.Path() / "enciphered/elsewhere");
    // Valid JSON, so parsing succeeds; the compile is refused because an array is not an object of
    // records.
    Write(in.Path() / "Hero.json", "[]");
    EXPECT_THROW(content::CompileStartupContent(in.Path(), out.Path()), content::ContentError);
}

// A file may name its table itself; both compiles take it as that table's, and a second file of the table fails.
TEST(ContentCompiler, AFileThatNamesItsTableCompilesAsThatTable) {
    testsupport::TempDir in, out, startup;
    // Two string-keyed pairs in braces become an object, giving exactly the two keys that the
    // compiler takes as the self-naming form.
    const nlohmann::ordered_json named = {{"table", "FormationPos"}, {"rows", kTables["FormationPos"]}};
    Write(in.Path() / "Layouts.json", named.dump());
    const std::vector<uint8_t> expected = content::CompileTable("FormationPos", kTables["FormationPos"].dump());

    // The source is Layouts.json, but both the returned name and the written file follow the name
    // inside it.
    EXPECT_EQ(content::CompileFolder(in.Path(), out.Path()), std::vector<std::string>{"FormationPos"});
    const std::string compiled = ReadFile(out.Path() / "FormationPos.bytes");
    EXPECT_EQ(std::vector<uint8_t>(compiled.begin(), compiled.end()), expected);
    // The start-up build looks rows up by the same settled name; had it gone by the file name,
    // FormationPos would come out as an empty table.
    content::CompileStartupContent(in.Path(), startup.Path());
    const std::string shipped = ReadFile(startup.Path() / "catalogue/Tables/FormationPos.bytes");
    EXPECT_EQ(std::vector<uint8_t>(shipped.begin(), shipped.end()), expected);

    // The rows are identical to those in Layouts.json, and still the second file is refused: the
    // clash is judged by table name, not by content.
    Write(in.Path() / "FormationPos.json", kTables["FormationPos"].dump());
    EXPECT_THROW(content::CompileFolder(in.Path(), out.Path()), content::ContentError);
}
