/*
 * Reads a single member of a parameter block as an optional, so a caller rebuilding a command has
 * one result to test.
 */
#include "net/StashParameters.h"

#include "net/AbstractCommand.h"

namespace stash_parameters {

std::optional<int32_t> Int(const nlohmann::ordered_json& parameters, std::string_view key) {
    if (!parameters.is_object()) return std::nullopt;
    auto it = parameters.find(key);
    if (it == parameters.end()) return std::nullopt;
    // Shares the reply status reader: 12 and "12" both give 12.
    return AbstractCommand::ReadReplyStatus(*it);
}

std::optional<std::string> Text(const nlohmann::ordered_json& parameters, std::string_view key) {
    if (!parameters.is_object()) return std::nullopt;
    auto it = parameters.find(key);
    // Numbers are not converted, so a stored 12 gives none here.
    if (it == parameters.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace stash_parameters
