#pragma once
// The builders of the command catalogue's caller-data rows: a row flagged NeedsCallerData whose command is made
// from the caller's own datum (a product id, say) as well as from its parameters. The factory uses the builder
// of such a row in place of the row's Build; the builder answers null for a datum of another kind. Emptied with
// the catalogue.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class AbstractCommand;
class Data;

class CallerDataBuilders {
public:
    using Builder = std::function<std::shared_ptr<AbstractCommand>(
        int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json& parameters, const std::any& datum)>;

    // A name registered twice is an InvalidOperationException.
    static void Add(std::string name, Builder builder);
    static const Builder* Find(std::string_view name);
    static void Clear();
};
