/*
 * Turns JSON design tables into binary table files, either one table, a folder of tables, or the
 * whole start-up content. Folder input goes through TableSources, which settles the table names
 * and refuses duplicates before anything is compiled. CompileRows then hands the rows to the four
 * table parts, which build the records, and wraps the result as a table file. Failures on the way
 * are raised as ContentError with the table or path in the message, and the first one stops the
 * build.
 */
#include "gamedata/content/ContentCompiler.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/EncryptDecrypt.h"
#include "gamedata/content/ContentTables.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Files.h"

namespace content {

namespace {

// Builds the error without throwing it, so callers write "throw Failure(...)". The reason follows
// the table name directly: table FormationPos with reason "record p0 is not an object" gives
// "table FormationPos, record p0 is not an object".
ContentError Failure(std::string_view table, std::string_view reason) {
    return ContentError("table " + std::string(table) + ", " + std::string(reason));
}

// Parses into an ordered_json, which keeps keys in text order; the records of the binary table
// take their order from it.
nlohmann::ordered_json ParseOrFail(std::string_view what, std::string_view jsonText) {
    try {
        return nlohmann::ordered_json::parse(jsonText);
    } catch (const nlohmann::json::exception& error) {
        throw Failure(what, std::string("not JSON: ") + error.what());
    }
}

std::vector<uint8_t> CompileRows(std::string_view tableName, const nlohmann::ordered_json& rows) {
    if (!rows.is_object()) throw Failure(tableName, "the text is not an object of records");
    CompiledRecords records;
    try {
        // The parts are asked in turn and the first that knows the name ends the chain. A part
        // that does not know it returns false without adding records.
        bool known = CompileTablePartA(tableName, rows, records) || CompileTablePartB(tableName, rows, records) ||
                     CompileTablePartC(tableName, rows, records) || CompileTablePartD(tableName, rows, records);
        // Thrown inside the try so that the handler below adds the table name, as it does for
        // errors from the records.
        if (!known) throw InvalidOperationException("no design table has this name");
    } catch (const std::exception& error) {
        throw Failure(tableName, error.what());
    }
    return TableWriter::TableFile(records);
}

// One table's source file: its stem names the table, unless the file is {"table": <name>, "rows": {...}},
// which names its table itself (for a file that should be named otherwise).
struct TableSource {
    std::filesystem::path file;
    std::string table;
    nlohmann::ordered_json rows;
};

// The stem serves as the table name until the document says otherwise, so a parse error is
// reported under the file's stem.
TableSource ReadTableSource(const std::filesystem::path& file) {
    const std::optional<std::string> text = engine::Files::ReadAllText(file);
    if (!text) throw ContentError("cannot read " + file.string());
    TableSource source{file, file.stem().string(), ParseOrFail(file.stem().string(), *text)};
    const auto& doc = source.rows;
    // Exactly these two keys, with "table" holding a string, mark the self-naming form. A table of
    // plain rows cannot be mistaken for it, because a row has to be an object and a string under
    // "table" would be refused anyway.
    if (doc.is_object() && doc.size() == 2 && doc.contains("table") && doc["table"].is_string() &&
        doc.contains("rows")) {
        source.table = doc["table"].get<std::string>();
        // doc refers to source.rows, so the inner rows are copied out before the assignment
        // replaces the document that contains them. From then on doc would name the rows
        // themselves.
        nlohmann::ordered_json rows = doc["rows"];
        source.rows = std::move(rows);
    }
    return source;
}

// The table sources of the folder's "*.json" files, in file name order; two files of one table are an error.
std::vector<TableSource> TableSources(const std::filesystem::path& input) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened gives an iterator already at its end, so the loop is skipped
    // and the error is reported after it. Subfolders are not entered, which keeps builtin,
    // catalogue and enciphered out of the tables.
    for (const auto& entry : std::filesystem::directory_iterator(input, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (error) throw ContentError("cannot read the content folder " + input.string() + ": " + error.message());
    // Directory order is unspecified; sorting makes the build order, and the file blamed for a
    // duplicate, the same on each run.
    std::sort(files.begin(), files.end());
    std::vector<TableSource> sources;
    std::set<std::string> seen;
    for (const auto& file : files) {
        sources.push_back(ReadTableSource(file));
        // Compared by the settled table name, not the file name: Layouts.json naming FormationPos
        // clashes with FormationPos.json.
        if (!seen.insert(sources.back().table).second)
            throw ContentError(file.string() + ": a second file of table " + sources.back().table);
    }
    return sources;
}

}  // namespace

// Takes plain rows; the self-naming form with "table" and "rows" is resolved just for files.
std::vector<uint8_t> CompileTable(std::string_view tableName, std::string_view jsonText) {
    return CompileRows(tableName, ParseOrFail(tableName, jsonText));
}

std::map<std::string, std::string> TableRowsOf(const std::filesystem::path& input) {
    std::map<std::string, std::string> rows;
    // The rows are parsed but not checked against their records. emplace drops nothing here,
    // because TableSources has already refused a repeated table.
    for (const TableSource& source : TableSources(input)) rows.emplace(source.table, source.rows.dump());
    return rows;
}

std::vector<std::string> CompileFolder(const std::filesystem::path& input, const std::filesystem::path& output) {
    // All sources are read and parsed before the output folder is touched, so a file that is not
    // JSON leaves the earlier output as it was. A row refused later can still leave the tables
    // before it freshly written.
    const std::vector<TableSource> sources = TableSources(input);
    if (sources.empty()) throw ContentError("the content folder " + input.string() + " holds no table");
    std::error_code error;
    std::filesystem::create_directories(output, error);
    if (error) throw ContentError("cannot make the output folder " + output.string() + ": " + error.message());
    std::vector<std::string> tables;
    for (const TableSource& source : sources) {
        const auto bytes = CompileRows(source.table, source.rows);
        // Written beside and renamed, so an interrupted build never leaves half a table.
        const auto target = output / (source.table + ".bytes");
        if (!engine::Files::WriteAtomic(target,
                                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
            throw ContentError("cannot write " + target.string());
        tables.push_back(source.table);
    }
    // Sources come in file name order, which can differ from table name order when a file names
    // its own table.
    std::sort(tables.begin(), tables.end());
    // A table whose JSON file is gone must not linger in the output, where the client would still load it.
    const std::set<std::string> compiled(tables.begin(), tables.end());
    // Collected first and removed afterwards, because changing a directory while iterating over it
    // leaves unspecified what the iterator still sees. Files with other extensions stay.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(output, error)) {
        const auto& path = entry.path();
        if (path.extension() == ".bytes" && !compiled.contains(path.stem().string())) stale.push_back(path);
    }
    for (const auto& path : stale) {
        std::filesystem::remove(path, error);
        if (error) throw ContentError("cannot remove the stale table " + path.string() + ": " + error.message());
    }
    return tables;
}

namespace {

void WriteOrFail(const std::filesystem::path& target, std::string_view bytes) {
    if (!engine::Files::WriteAtomic(target, bytes)) throw ContentError("cannot write " + target.string());
}

// Every regular file below the folder, in path order; none when the folder is missing.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Missing folders are allowed because the start-up content may lack some of its parts.
    if (!std::filesystem::is_directory(folder, error)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    if (error) throw ContentError("cannot read " + folder.string() + ": " + error.message());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadOrFail(const std::filesystem::path& file) {
    const std::optional<std::string> text = engine::Files::ReadAllText(file);
    if (!text) throw ContentError("cannot read " + file.string());
    return *text;
}

}  // namespace

// The tables are written last, so a compiled or empty table replaces a file of the same path that
// was copied or enciphered earlier.
size_t CompileStartupContent(const std::filesystem::path& input, const std::filesystem::path& output) {
    size_t written = 0;
    for (const char* folder : {"builtin", "catalogue"}) {
        for (const auto& file : FilesBelow(input / folder)) {
            // The path relative to the source folder is kept, so nested folders reappear unchanged
            // in the output.
            WriteOrFail(output / folder / std::filesystem::relative(file, input / folder), ReadOrFail(file));
            ++written;
        }
    }
    for (const auto& file : FilesBelow(input / "enciphered")) {
        const std::filesystem::path relative = std::filesystem::relative(file, input / "enciphered");
        const std::string top = relative.begin()->string();
        if (top != "builtin" && top != "catalogue")
            throw ContentError(file.string() + ": an enciphered file belongs under builtin/ or catalogue/");
        WriteOrFail(output / relative, EncryptDecrypt::Encrypt(ReadOrFail(file)));
        ++written;
    }
    // The transparent comparator std::less<> lets find take the string_view table names without
    // building a string for each lookup.
    std::map<std::string, nlohmann::ordered_json, std::less<>> rowsByTable;
    // TableSources throws on a folder it cannot open, so a missing input folder is skipped here
    // and its tables all come out empty.
    if (std::error_code error; std::filesystem::is_directory(input, error))
        for (TableSource& source : TableSources(input)) rowsByTable.emplace(source.table, std::move(source.rows));
    // Driven by the store's list of names rather than by the input files, so a table without JSON
    // still gets a file, with no records in it.
    for (std::string_view table : GdsManager::TableNames()) {
        const auto rows = rowsByTable.find(table);
        const std::vector<uint8_t> bytes =
            rows != rowsByTable.end() ? CompileRows(table, rows->second) : TableWriter::TableFile({});
        WriteOrFail(output / "catalogue" / "Tables" / (std::string(table) + ".bytes"),
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        ++written;
    }
    return written;
}

}  // namespace content
