#pragma once
// The sample content of the source tree (content/sample) compiled into binary tables, once per process, in a
// temporary folder that lives until the process ends.

#include <filesystem>

namespace testsupport {

// The folder of the compiled "<Table>.bytes" files, with the start-up content in its "builtin" and "catalogue"
// folders; a sample that does not compile throws its error.
const std::filesystem::path& CompiledSampleContent();

}  // namespace testsupport
