// pawnline_content <content folder> <output folder>: compiles every "<Table>.json" into "<Table>.bytes", and
// writes the start-up content (built-in resources, catalogue files, enciphered texts, every design table under
// "catalogue/Tables") into "builtin" and "catalogue" there.

#include <iostream>

#include "gamedata/content/ContentCompiler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pawnline_content <content folder> <output folder>\n";
        return 2;
    }
    try {
        auto tables = content::CompileFolder(argv[1], argv[2]);
        const size_t files = content::CompileStartupContent(argv[1], argv[2]);
        std::cout << "compiled " << tables.size() << " tables and " << files << " start-up files into " << argv[2]
                  << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "pawnline_content: " << error.what() << "\n";
        return 1;
    }
}
