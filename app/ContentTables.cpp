/*
 * Fills the global table store from a folder and refuses content a battle could not run on.
 * LoadContent empties the store, has ResolveTables pick or compile the folder, and gives
 * GdsManager two fetchers that read files by table name. A table without a file is fed in as empty
 * and noted, then judged against kBattleTables. The remaining checks run in turn: load errors,
 * completion, decoding of the battle tables and the settings record. A failure found after the
 * store was filled goes through one helper that empties it again.
 */
#include "app/ContentTables.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "battle/model/board/PawnBoardRecords.h"
#include "gamedata/content/ContentCompiler.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "gamedata/units/GdsEnemyFormation.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsHeroAttributes.h"
#include "gamedata/units/GdsManaSetting.h"
#include "gamedata/units/GdsMonster.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/Files.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The dot belongs to both constants: path::extension() returns it, and the fetchers append the
// constant directly to a table name.
constexpr const char* kTableExtension = ".bytes";
constexpr const char* kSourceExtension = ".json";

bool HasFileWithExtension(const fs::path& dir, const char* extension) {
    std::error_code ec;
    // Looks at the folder itself, not at those below it. The error code forms keep the walk from
    // throwing, so a folder that cannot be read counts as holding no such file.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == extension) return true;
    return false;
}

// The folder of compiled tables for contentDir, compiling a source folder into compileDir; an error text
// otherwise.
std::string ResolveTables(const fs::path& contentDir, const fs::path& compileDir, fs::path& tablesDir) {
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) return "content folder " + contentDir.string() + " does not exist";
    // Compiled tables take precedence: a single .bytes file is enough for the folder to be used as
    // it stands, and .json rows beside it are then not compiled.
    if (HasFileWithExtension(contentDir, kTableExtension)) {
        tablesDir = contentDir;
        return {};
    }
    if (!HasFileWithExtension(contentDir, kSourceExtension))
        return "content folder " + contentDir.string() + " holds no tables (<Table>.bytes or <Table>.json)";
    // An exception from the compiler becomes an error text, so a bad source folder is reported
    // like a missing one. tablesDir is set after it succeeds and stays empty otherwise.
    try {
        content::CompileFolder(contentDir, compileDir);
    } catch (const std::exception& error) {
        return "content folder " + contentDir.string() + " does not compile: " + error.what();
    }
    tablesDir = compileDir;
    return {};
}

// The tables a battle cannot do without, each with the decoding of all its records.
struct BattleTable {
    // Has to equal the name under which the store asks for the table, since LoadContent looks it
    // up among the names the fetcher found no file for.
    const char* name;
    void (*decode)();
};

// The lambda captures nothing and so converts to the plain function pointer of BattleTable. The
// member is read when decode runs, not when the array is built, and a dictionary that is not there
// is skipped.
#define PAWNLINE_BATTLE_TABLE(Name, Member)                        \
    BattleTable {                                                  \
        Name, [] {                                                 \
            if (GdsManager::Member) GdsManager::Member->LoadAll(); \
        }                                                          \
    }
// The order counts when several tables are bad, as the first in the list is the one reported.
constexpr BattleTable kBattleTables[] = {
    PAWNLINE_BATTLE_TABLE("Setting", IdSettingDictionary),
    PAWNLINE_BATTLE_TABLE("Hero", IdHeroDictionary),
    PAWNLINE_BATTLE_TABLE("Monster", IdMonsterDictionary),
    PAWNLINE_BATTLE_TABLE("HeroAttributes", IdHeroAttributesDictionary),
    PAWNLINE_BATTLE_TABLE("Troop", IdTroopDictionary),
    PAWNLINE_BATTLE_TABLE("TroopAttributes", IdTroopAttributesDictionary),
    PAWNLINE_BATTLE_TABLE("Skill", IdSkillDictionary),
    PAWNLINE_BATTLE_TABLE("SkillEffectItem", SkillEffects),
    PAWNLINE_BATTLE_TABLE("Stage", IdStageDictionary),
    PAWNLINE_BATTLE_TABLE("StageModesData", IdStageModesDataDictionary),
    PAWNLINE_BATTLE_TABLE("BattleView", IdBattleViewDictionary),
    PAWNLINE_BATTLE_TABLE("EnemyFormation", IdEnemyFormationDictionary),
    PAWNLINE_BATTLE_TABLE("FormationPos", IdFormationPosDictionary),
    PAWNLINE_BATTLE_TABLE("ManaSetting", IdManaSettingDictionary),
};
#undef PAWNLINE_BATTLE_TABLE

// Decodes every record of the battle's tables now, so a damaged record is found at load, with its table,
// rather than in the middle of a battle. An error text, or empty.
std::string DecodeBattleTables() {
    for (const BattleTable& table : kBattleTables) {
        try {
            table.decode();
        } catch (const std::exception& error) {
            return "table " + std::string(table.name) + ": " + error.what();
        }
    }
    return {};
}

}  // namespace

const std::vector<std::string>& BattleTables() {
    // Built once on the first call and taken from kBattleTables, so a table added there joins both
    // the missing-file check and the decoding.
    static const std::vector<std::string> tables = [] {
        std::vector<std::string> names;
        for (const BattleTable& table : kBattleTables) names.emplace_back(table.name);
        return names;
    }();
    return tables;
}

ContentLoad LoadContent(const fs::path& contentDir, const fs::path& compileDir) {
    // Clears what an earlier load left behind before the folder is examined, so a refused folder
    // also leaves the store empty.
    UnloadContent();
    ContentLoad load;
    if (load.error = ResolveTables(contentDir, compileDir, load.tablesDir); !load.error.empty()) return load;

    // The content is a subset of the tables: one without a file loads empty, as a table without rows.
    std::set<std::string> missing;
    const fs::path dir = load.tablesDir;
    // Refers to missing and load of this call, so it must not be invoked once LoadContent has
    // returned.
    GdsBinaryFetcher binary = [&missing, &load, dir](const std::string& tableName, GdsBinaryCallback done) {
        const fs::path path = dir / (tableName + kTableExtension);
        std::error_code ec;
        // No file and an unreadable file are kept apart. The first passes an empty table on, is
        // noted in missing and is not counted in tableCount; the second throws.
        if (!fs::is_regular_file(path, ec)) {
            missing.insert(tableName);
            done(TableWriter::TableFile({}));
            return;
        }
        std::optional<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(path);
        if (!bytes) throw std::runtime_error("cannot read " + path.string());
        ++load.tableCount;
        done(std::move(*bytes));
    };
    // Tables the store reads as text in binary mode too come from "<Table>.json" beside the tables.
    GdsTextFetcher text = [dir](const std::string& tableName, GdsTextCallback done) {
        const fs::path path = dir / (tableName + kSourceExtension);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            // An empty JSON object stands in for the file, so a text table that is not there does
            // not stop the load.
            done("{}");
            return;
        }
        std::optional<std::string> text = engine::Files::ReadAllText(path);
        if (!text) throw std::runtime_error("cannot read " + path.string());
        done(std::move(*text));
    };

    bool completed = false;
    // Subscribed ahead of the calls below, because an event raised during them would otherwise be
    // missed and the load taken for unfinished.
    const auto loaded = GdsManager::GdsLoadCompleteEvent.Subscribe([&completed] { completed = true; });
    GdsManager::StartInit();
    GdsManager::InitAsync(text);
    GdsManager::InitBinaryDataAsync(binary, nullptr);
    GdsManager::EndInit(true);

    // Empties the store before setting the error, then returns a copy of load. The folder and the
    // table count stay in it beside the error.
    auto fail = [&load](std::string error) {
        UnloadContent();
        load.error = std::move(error);
        return load;
    };
    // Asked before the store's own errors, so the message names the cause. Without Troop.bytes it
    // ends in "table Troop is missing (Troop.bytes)". Tables outside the list may be absent.
    for (const std::string& table : BattleTables())
        if (missing.contains(table))
            return fail("content " + dir.string() + ": table " + table + " is missing (" + table + kTableExtension +
                        ")");
    if (const std::string failures = GdsManager::LoadErrorText(); !failures.empty())
        return fail("content " + dir.string() + ": " + failures);
    if (!completed) return fail("content " + dir.string() + ": the tables did not finish loading");

    if (const std::string damaged = DecodeBattleTables(); !damaged.empty())
        return fail("content " + dir.string() + ": " + damaged);
    const GdsSetting* setting = nullptr;
    // The settings lookup can fail in two ways, by throwing or by returning null, and each gets
    // its own text. The null test must come before the battle settings are read through the
    // pointer.
    try {
        setting = GdsManager::GdsSetting();
    } catch (const std::exception& error) {
        return fail("content " + dir.string() + ": table Setting: " + error.what());
    }
    if (!setting) return fail("content " + dir.string() + ": table Setting has no record 1");
    if (!setting->BattleSetting) return fail("content " + dir.string() + ": setting 1 has no battle settings");
    return load;
}

// Runs at the start of a load, after a failed one and at the end of a battle run, so it has to
// work on a store that is already empty.
void UnloadContent() {
    PawnBoardRecords::ResetStaticFields();
    GdsManager::ResetStaticFields();
}

}  // namespace app
