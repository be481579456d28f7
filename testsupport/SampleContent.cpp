/*
 * Compiles the sample folder on the first call and hands later calls the same path.
 */
#include "testsupport/SampleContent.h"

#include <memory>

#include "gamedata/content/ContentCompiler.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"

namespace testsupport {

const std::filesystem::path& CompiledSampleContent() {
    // If compiling throws, the static stays uninitialised and the next call tries again in a new
    // folder.
    static const std::unique_ptr<TempDir> folder = [] {
        auto dir = std::make_unique<TempDir>();
        content::CompileFolder(SourceDir() / "content" / "sample", dir->Path());
        content::CompileStartupContent(SourceDir() / "content" / "sample", dir->Path());
        return dir;
    }();
    return folder->Path();
}

}  // namespace testsupport
