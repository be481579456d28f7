// Every template and scene of the sample catalogue builds with the production component types: each
// component type is registered, each field is known and each reference names a node and component the tree
// holds. A broken one fails only when a screen loads it in the running client, so it is checked here at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Exceptions.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Template.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/Startup.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/TestData.h"

namespace {

namespace fs = std::filesystem;

TEST(SampleTemplates, EveryCatalogueTemplateBuildsWithItsReferencesResolved) {
    StaticResetRegistry::ResetAll();
    testsupport::EngineHarness h;  // the engine registers its own component types
    InstallModuleRegistrations();
    Startup::Initialize();

    const fs::path folder = testsupport::SourceDir() / "content" / "sample" / "catalogue";
    int built = 0;
    std::string failures;
    for (const auto& file : fs::recursive_directory_iterator(folder)) {
        if (file.path().extension() != ".json") continue;
        const std::string text = testsupport::ReadFile(file.path());
        if (text.find(std::string("\"") + engine::Template::Format + "\"") == std::string::npos) continue;
        const std::string address = fs::relative(file.path(), folder).replace_extension().generic_string();
        try {
            engine::Template::Parse(text, address);
            ++built;
        } catch (const std::exception& e) {
            failures += std::string(e.what()) + "\n";
        }
    }
    EXPECT_EQ(failures, "");
    EXPECT_GT(built, 600) << "the catalogue's templates were not found";
    StaticResetRegistry::ResetAll();
}

}  // namespace
