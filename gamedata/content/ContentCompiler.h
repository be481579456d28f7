#pragma once
// The content compiler: design tables kept under version control as JSON rows (one file per table, an object
// of id -> row, the form the store reads in JSON mode) become the binary table files the store reads in binary
// mode. Each row is built by its record's JSON constructor, so a row that does not fit its record fails here,
// and written through the layout or hand-written writer that the record's reader uses.

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace content {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The binary table file of one table's JSON text, records in text order. An unknown table, a text that is not
// an object of rows, or a row that its record refuses fails with "table <name>, record <id>: <reason>".
std::vector<uint8_t> CompileTable(std::string_view tableName, std::string_view jsonText);

// Compiles every "<Table>.json" of the input folder into "<Table>.bytes" in the output folder (made when
// missing); a file {"table": <Table>, "rows": {...}} names its table itself, whatever its file name, and two
// files of one table are an error and removes the "<Table>.bytes" files there that no longer have a JSON file. Returns the table
// names compiled, in name order; an input folder without tables is an error.
std::vector<std::string> CompileFolder(const std::filesystem::path& input, const std::filesystem::path& output);

// The rows of every table the folder's "*.json" files hold, as JSON text by table name, read as CompileFolder
// reads them.
std::map<std::string, std::string> TableRowsOf(const std::filesystem::path& input);

// The start-up content beside the tables, written into "<output>/builtin" (the built-in resources) and
// "<output>/catalogue" (the asset catalogue's folder):
// - the files of "<input>/builtin" and "<input>/catalogue", copied as they are;
// - every file of "<input>/enciphered/<folder>/<path>", its text enciphered with the text cipher, to
//   "<output>/<folder>/<path>" (folder "builtin" or "catalogue");
// - "catalogue/Tables/<Table>.bytes" for every design table: the compiled "<input>/<Table>.json", or an empty
//   table file for a table without one (a file that names its table itself counts as that table's).
// Returns the number of files written. A file outside those folders, or a table that does not compile, is
// an error.
size_t CompileStartupContent(const std::filesystem::path& input, const std::filesystem::path& output);

}  // namespace content
