// Runs a fuzz target once over every file of the folders (or files) given, for builds without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static void RunFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

int main(int argc, char** argv) {
    size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path arg = argv[i];
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg)) {
                if (entry.is_regular_file()) RunFile(entry.path()), ++count;
            }
        } else if (std::filesystem::exists(arg)) {
            RunFile(arg), ++count;
        }
    }
    LLVMFuzzerTestOneInput(nullptr, 0);  // the empty input is always a case
    std::printf("ran %zu corpus inputs\n", count + 1);
    return 0;
}
