#pragma once
// Loads the design tables of a content folder into the store in binary mode, the way start-up loads shipped
// tables, and checks what a battle needs of them: the global settings record with its battle settings. A folder of compiled "<Table>.bytes" files is read as it is; a source folder of "<Table>.json" rows
// is compiled first into a folder of the caller's choosing.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The tables a battle cannot do without; a content folder lacking one is refused.
const std::vector<std::string>& BattleTables();

struct ContentLoad {
    std::string error;                // empty on success
    std::filesystem::path tablesDir;  // the folder the "<Table>.bytes" files were read from
    int tableCount = 0;               // tables with a file
};

// Loads contentDir into GdsManager. compileDir receives the compiled tables of a source folder. Any missing
// battle table, unreadable or malformed table file or missing settings record makes an error text (and
// leaves the store empty).
ContentLoad LoadContent(const std::filesystem::path& contentDir, const std::filesystem::path& compileDir);

// Empties the store and drops the installed lookups.
void UnloadContent();

}  // namespace app
