/*
 * Holds two tables that map a command's wire name to its success or failure row, and unpacks the
 * untyped argument handed to reactions. Registration fills the tables first; the listener then
 * looks rows up by name. A missing name or an argument of another type gives null or an empty
 * value, not an exception, while a second row for one name throws.
 */
#include "ui/respond/RespondRoutes.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "gamedata/rules/Yield.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"

// The function-local static is built on first call, so a row may be added during another file's
// static initialisation.
StringMap<SuccessRoute>& RespondRoutes::Successes() {
    static StringMap<SuccessRoute> rows;
    return rows;
}

StringMap<FailureRoute>& RespondRoutes::Failures() {
    static StringMap<FailureRoute> rows;
    return rows;
}

void RespondRoutes::AddSuccess(SuccessRoute route) {
    if (Successes().contains(route.Name)) throw std::logic_error("Duplicate success route: " + route.Name);
    // The key is a copy, because the whole route is moved in the same call and the row keeps its
    // own Name.
    std::string name = route.Name;
    Successes().emplace(std::move(name), std::move(route));
}

void RespondRoutes::AddFailure(FailureRoute route) {
    if (Failures().contains(route.Name)) throw std::logic_error("Duplicate failure route: " + route.Name);
    std::string name = route.Name;
    Failures().emplace(std::move(name), std::move(route));
}

// The pointer refers into the table, so Clear leaves it dangling.
const SuccessRoute* RespondRoutes::FindSuccess(std::string_view name) {
    auto it = Successes().find(name);
    return it == Successes().end() ? nullptr : &it->second;
}

const FailureRoute* RespondRoutes::FindFailure(std::string_view name) {
    auto it = Failures().find(name);
    return it == Failures().end() ? nullptr : &it->second;
}

size_t RespondRoutes::SuccessCount() { return Successes().size(); }
size_t RespondRoutes::FailureCount() { return Failures().size(); }

void RespondRoutes::Clear() {
    Successes().clear();
    Failures().clear();
}

namespace RespondArgs {

const CommandChangeInfo* ChangeInfo(const std::any& argument) { return std::any_cast<CommandChangeInfo>(&argument); }

// The cast needs the exact type: a boxed int64_t gives no code.
std::optional<int32_t> Code(const std::any& argument) {
    if (const auto* code = std::any_cast<int32_t>(&argument)) return *code;
    return std::nullopt;
}

std::string Text(const CommandChangeInfo& info) {
    if (auto text = info.As<std::string>()) return *text;
    if (auto number = info.As<int32_t>()) return std::to_string(*number);
    if (auto number = info.As<int64_t>()) return std::to_string(*number);
    // A JSON string "abc" gives abc without quotes, while an object {"a":1} gives its dump
    // {"a":1}.
    if (auto json = info.As<nlohmann::ordered_json>())
        return json->is_string() ? json->get<std::string>() : json->dump();
    return {};
}

}  // namespace RespondArgs

std::string RespondRows::Text(const std::any& argument) {
    const CommandChangeInfo* info = RespondArgs::ChangeInfo(argument);
    return info ? RespondArgs::Text(*info) : std::string();
}

// Code 103 looks up the key "error_103".
std::string RespondRows::ErrorText(int32_t code) { return I18N::GetString("error_" + std::to_string(code)); }

void RespondRows::HideCommonMask() { ViewHelper::ShowCommonMask(false); }

void RespondRows::ShowRewards(std::shared_ptr<Yield> yield) { ViewHelper::ShowChargeYieldPopup(std::move(yield)); }

void RespondRows::Tip(const std::string& text) { CommonNoticeTip::ShowNoticeTipAction.Invoke(text, false); }
