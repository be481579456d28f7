/*
 * Keeps command rows in a list in registration order and finds them through a name index that
 * stores positions in that list. Registration fills both together; lookup, generic build and the
 * table check read them. Typed builders and processing flags sit in two further maps keyed by
 * name. The tables are static and take no lock, so registration has to finish before other threads
 * read them.
 */
#include "net/CommandCatalogue.h"
#include "net/CallerDataBuilders.h"

namespace {

std::vector<CommandRow>& RowList() {
    static std::vector<CommandRow> rows;
    return rows;
}

StringMap<size_t>& RowIndex() {
    static StringMap<size_t> index;
    return index;
}

}  // namespace

// Each any holds a std::function of one exact signature, so a builder added with int64_t is not
// matched by a Create call that passes an int32_t.
StringMap<std::any>& CommandCatalogue::TypedBuilders() {
    static StringMap<std::any> builders;
    return builders;
}

StringMap<bool*>& CommandCatalogue::ProcessingFlags() {
    static StringMap<bool*> flags;
    return flags;
}

void CommandCatalogue::AddProcessingFlag(std::string name, bool* flag) {
    // A null is refused because ProcessingFlag answers null for a name without a flag, and the two
    // could not be told apart.
    if (!flag) throw ArgumentException("The processing flag of \"" + name + "\" is null.", "flag");
    if (ProcessingFlags().contains(name))
        throw InvalidOperationException("The processing flag of \"" + name + "\" is registered twice.");
    ProcessingFlags().emplace(std::move(name), flag);
}

bool* CommandCatalogue::ProcessingFlag(std::string_view name) {
    auto it = ProcessingFlags().find(name);
    return it == ProcessingFlags().end() ? nullptr : it->second;
}

void CommandCatalogue::Add(CommandRow row) {
    if (RowIndex().contains(row.Name))
        throw InvalidOperationException("The command \"" + row.Name + "\" is registered twice.");
    // The size before the push is the new row's position: the third row added gets index 2. The
    // name is copied here, before the next line moves the row away.
    RowIndex().emplace(row.Name, RowList().size());
    RowList().push_back(std::move(row));
}

// The pointer goes into the vector's storage, so a later Add may reallocate and leave it dangling;
// use it before more rows are registered.
const CommandRow* CommandCatalogue::Find(std::string_view name) {
    auto it = RowIndex().find(name);
    return it == RowIndex().end() ? nullptr : &RowList()[it->second];
}

const std::vector<CommandRow>& CommandCatalogue::Rows() { return RowList(); }

std::shared_ptr<AbstractCommand> CommandCatalogue::Build(std::string_view name, int64_t time,
                                                         std::shared_ptr<Data> data,
                                                         const nlohmann::ordered_json& parameters) {
    const CommandRow* row = Find(name);
    // Rows added by AddIssued have no builder and end here, since calling an empty std::function
    // would throw.
    if (!row || !row->Build) return nullptr;
    return row->Build(time, std::move(data), parameters);
}

std::vector<std::string> CommandCatalogue::Check(int64_t time, const std::shared_ptr<Data>& data) {
    std::vector<std::string> problems;
    // A stashed and pushable row without a builder gives two problems, one from each test, while
    // the chain of pushable tests stops at its first failure.
    for (const CommandRow& row : RowList()) {
        // A stashed command must be rebuildable from its stashed request, or the replay would lose it.
        if (row.Stashed && !row.Build) problems.push_back("\"" + row.Name + "\" is stashed but has no builder");
        if (!row.Pushable) continue;
        std::shared_ptr<AbstractCommand> command =
            row.Build ? row.Build(time, data, nlohmann::ordered_json::object()) : nullptr;
        if (!command)
            problems.push_back("\"" + row.Name + "\" is pushable but builds no command");
        else if (!command->Auto())
            problems.push_back("\"" + row.Name + "\" is pushable but builds a command that is not automatic");
        else if (command->Name() != row.Name)
            // The response routing and the data-change notices find a pushed command by its wire name.
            problems.push_back("\"" + row.Name + "\" is pushable but builds a command of another wire name");
    }
    return problems;
}

void CommandCatalogue::Clear() {
    RowList().clear();
    RowIndex().clear();
    TypedBuilders().clear();
    // Only the pointers go; the bools belong to the command classes and keep their values.
    ProcessingFlags().clear();
    CallerDataBuilders::Clear();
}

std::optional<std::vector<std::string>> ReadStringArray(const nlohmann::ordered_json& parameters,
                                                        std::string_view key) {
    if (!parameters.is_object()) return std::nullopt;
    auto values = parameters.find(key);
    if (values == parameters.end() || !values->is_array()) return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(values->size());
    for (const auto& value : *values) {
        // One wrong element refuses the whole array: ["a", 3] gives nullopt, while [] gives an
        // empty vector.
        if (!value.is_string()) return std::nullopt;
        texts.push_back(value.get<std::string>());
    }
    return texts;
}
