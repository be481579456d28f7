// Arbitrary JSON fed to the design tables in JSON mode: the input is a table name, a line break and the table's
// text; that table reads the text and every other table an empty object. Each row goes through its record's JSON
// constructor, then the load's derivations run. A bad table or row may only become a recorded load failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/store/GdsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string_view table = input.substr(0, newline);
    const std::string_view text = newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);
    const GdsTextFetcher fetch = [&](const std::string& name, GdsTextCallback done) {
        done(name == table ? std::string(text) : std::string("{}"));
    };
    GdsManager::ResetStaticFields();
    GdsManager::StartInit();
    GdsManager::InitAsync(fetch);
    GdsManager::InitBinaryDataAsync(nullptr, fetch);
    GdsManager::EndInit(false);
    GdsManager::ResetStaticFields();
    return 0;
}
