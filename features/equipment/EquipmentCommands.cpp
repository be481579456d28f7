/*
 * Fills the command catalogue with the equipment feature's commands under their wire names. Rows
 * added through Add or AddStashed hold builders that read a stashed request's JSON and return null
 * on a wrong shape, AddTyped rows take ready arguments instead, and AddIssued covers two commands
 * that are never sent. The helpers in the unnamed namespace do the JSON checks and answer null or
 * nullopt, which each builder tests before it constructs a command. RegisterEquipmentCommands ends
 * by registering the widgets, so one call covers both.
 */
#include "features/equipment/EquipmentCommands.h"

#include <charconv>

#include "features/equipment/CreateExchangeEquipmentUpCommand.h"
#include "features/equipment/EquipmentExchangeCountRefreshCommand.h"
#include "features/equipment/commands/EquipmentDecomposeCommand.h"
#include "features/equipment/commands/EquipmentEnchantingCommand.h"
#include "features/equipment/commands/EquipmentEnhanceCommand.h"
#include "features/equipment/commands/EquipmentEvolveCommand.h"
#include "features/equipment/commands/EquipmentLockCommand.h"
#include "features/equipment/commands/EquipmentManyPopupCommand.h"
#include "features/equipment/commands/EquipmentRefiningCommand.h"
#include "features/equipment/commands/EquipmentWearCommand.h"
#include "features/equipment/commands/ExchangeEquipmentUpCommand.h"
#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "net/CommandCatalogue.h"

namespace {

using Json = nlohmann::ordered_json;

// A stashed player command rebuilt from its request by build, which returns null for a malformed request.
void AddStashed(std::string_view name, CommandRow::Builder build) {
    // Passes the same family and flags as the two rows written out in full below, so a change to
    // them has to be made in all three places.
    CommandCatalogue::Add({std::string(name), CommandFamily::Player, true, false, false, std::move(build)});
}

// The type test comes in as a pointer to a Json member function, so one lookup serves several
// value types. A non-object, a missing key and a value of another type all give null and cannot be
// told apart. The result points into parameters, so it is valid only while that object lives
// unchanged; the builders copy the value out with get.
const Json* Member(const Json& parameters, const char* key, bool (Json::*is)() const noexcept) {
    if (!parameters.is_object()) return nullptr;
    auto it = parameters.find(key);
    // The end test has to come before the dereference, and &*it turns the iterator into a plain
    // pointer to the stored value.
    return it != parameters.end() && ((*it).*is)() ? &*it : nullptr;
}

const Json* Text(const Json& parameters, const char* key) { return Member(parameters, key, &Json::is_string); }
const Json* Boolean(const Json& parameters, const char* key) { return Member(parameters, key, &Json::is_boolean); }

// "enchants_indexs": slot numbers as decimal texts; nullopt when one is not a 32-bit integer.
std::optional<std::vector<int32_t>> ReadSlots(const Json& parameters) {
    std::optional<std::vector<std::string>> texts = ReadStringArray(parameters, "enchants_indexs");
    if (!texts) return std::nullopt;
    // With no texts the loop does not run and the empty list is returned as a valid result,
    // distinct from nullopt.
    std::vector<int32_t> slots;
    for (const std::string& text : *texts) {
        int32_t slot = 0;
        const char* end = text.data() + text.size();
        // from_chars skips no leading blanks and accepts no plus sign; it stops at the first
        // character that does not fit and reports that position in at.
        auto [at, error] = std::from_chars(text.data(), end, slot);
        // Without the comparison with end, trailing characters would be dropped unnoticed. "12"
        // gives 12 and "-1" gives -1, while "12a" stops at the a and "2147483648" reports an
        // out-of-range error. One bad text rejects the whole list, so a command never gets only
        // part of its slots.
        if (text.empty() || error != std::errc() || at != end) return std::nullopt;
        slots.push_back(slot);
    }
    return slots;
}

}  // namespace

void RegisterEquipmentCommands() {
    // Rebuilt from a stashed request by its piece ids and hero id; null for any other shape.
    CommandCatalogue::Add({std::string(EquipmentWearCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               std::optional<std::vector<std::string>> ids =
                                   ReadStringArray(parameters, "equipment_ids");
                               auto hero = parameters.find("hero_id");
                               // The end test precedes is_string because an end iterator must not
                               // be dereferenced.
                               if (!ids || hero == parameters.end() || !hero->is_string()) return nullptr;
                               return std::make_shared<EquipmentWearCommand>(time, std::move(data), std::move(*ids),
                                                                             hero->get<std::string>());
                           }});
    // The player state's one-key wear builds it.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::vector<std::string>, std::string>(
        std::string(EquipmentWearCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::vector<std::string> ids,
           std::string heroId) -> std::shared_ptr<AbstractCommand> {
            // The arguments arrive already typed, so there is no shape to check and this builder
            // never returns null. They are taken by value and moved on, which spares a second copy
            // of the id list.
            return std::make_shared<EquipmentWearCommand>(time, std::move(data), std::move(ids), std::move(heroId));
        });
    // Rebuilt from a stashed request by its "base_id"; null for any other shape. The player state's equipment
    // event check builds it with the event id.
    CommandCatalogue::Add(
        {std::string(CreateExchangeEquipmentUpCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data,
            const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
             // find also gives end() when parameters is not an object, so such a request ends in
             // null like one without the key.
             auto id = parameters.find("base_id");
             if (id == parameters.end() || !id->is_string()) return nullptr;
             return std::make_shared<CreateExchangeEquipmentUpCommand>(time, std::move(data), id->get<std::string>());
         }});
    // Shares its wire name with the row above but takes the event id itself instead of JSON.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(CreateExchangeEquipmentUpCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CreateExchangeEquipmentUpCommand>(time, std::move(data), std::move(id));
        });
    // The commands of the equipment screens, each rebuilt from its stashed request so that a replay after a
    // new login sends it again; null for a request of another shape.
    AddStashed(EquipmentLockCommand::WireName,
               [](int64_t time, std::shared_ptr<Data> data, const Json& p) -> std::shared_ptr<AbstractCommand> {
                   const Json* id = Text(p, "equipment_id");
                   const Json* lock = Boolean(p, "lock");
                   // Tests the pointers, not the values: a request with "lock": false has a
                   // non-null lock and still builds the command, with false passed on.
                   if (!id || !lock) return nullptr;
                   return std::make_shared<EquipmentLockCommand>(time, std::move(data), id->get<std::string>(),
                                                                 lock->get<bool>());
               });
    AddStashed(EquipmentDecomposeCommand::WireName,
               [](int64_t time, std::shared_ptr<Data> data, const Json& p) -> std::shared_ptr<AbstractCommand> {
                   std::optional<std::vector<std::string>> ids = ReadStringArray(p, "equipment_ids");
                   // Only the shape is tested here; the ids themselves are passed on unverified.
                   if (!ids) return nullptr;
                   return std::make_shared<EquipmentDecomposeCommand>(time, std::move(data), std::move(*ids));
               });
    AddStashed(EquipmentEnhanceCommand::WireName,
               [](int64_t time, std::shared_ptr<Data> data, const Json& p) -> std::shared_ptr<AbstractCommand> {
                   const Json* id = Text(p, "equipment_id");
                   const Json* ensure = Boolean(p, "ensure_success");
                   // "ensure_success" must be present as a boolean: a request without it is
                   // refused rather than given a default.
                   if (!id || !ensure) return nullptr;
                   return std::make_shared<EquipmentEnhanceCommand>(time, std::move(data), id->get<std::string>(),
                                                                    ensure->get<bool>());
               });
    AddStashed(EquipmentEvolveCommand::WireName,
               [](int64_t time, std::shared_ptr<Data> data, const Json& p) -> std::shared_ptr<AbstractCommand> {
                   const Json* id = Text(p, "equipment_id");
                   if (!id) return nullptr;
                   return std::make_shared<EquipmentEvolveCommand>(time, std::move(data), id->get<std::string>());
               });
    AddStashed(EquipmentEnchantingCommand::WireName,
               [](int64_t time, std::shared_ptr<Data> data, const Json& p) -> std::shared_ptr<AbstractCommand> {
                   std::optional<std::vector<std::string>> consumed = ReadStringArray(p, "consume_ids");
                   const Json* id = Text(p, "equipment_id");
                   // Both parts are required, so a request with the consumed ids but no target
                   // piece gives null.
                   if (!consumed || !id) return nullptr;
                   return std::make_shared<EquipmentEnchantingCommand>(time, std::move(data), std::move(*consumed),
                                                                       id->get<std::string>());
               });
    AddStashed(EquipmentRefiningCommand::WireName,
               [](int64_t time, std::shared_ptr<Data> data, const Json& p) -> std::shared_ptr<AbstractCommand> {
                   const Json* id = Text(p, "equipment_id");
                   std::optional<std::vector<int32_t>> slots = ReadSlots(p);
                   // slots is nullopt both for a missing array and for a text that does not parse,
                   // so either one refuses the request.
                   if (!id || !slots) return nullptr;
                   return std::make_shared<EquipmentRefiningCommand>(time, std::move(data), id->get<std::string>(),
                                                                     *slots);
               });
    AddStashed(ExchangeEquipmentUpCommand::WireName,
               [](int64_t time, std::shared_ptr<Data> data, const Json& p) -> std::shared_ptr<AbstractCommand> {
                   const Json* equip = Text(p, "equip_id");
                   const Json* event = Text(p, "base_id");
                   if (!equip || !event) return nullptr;
                   // The piece id goes before the event id. Both are strings, so the compiler
                   // would not notice if they were swapped.
                   return std::make_shared<ExchangeEquipmentUpCommand>(time, std::move(data), equip->get<std::string>(),
                                                                       event->get<std::string>());
               });
    // The player state's producer issues the exchange-count refresh; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<EquipmentExchangeCountRefreshCommand>(EquipmentExchangeCountRefreshCommand::WireName,
                                                                      true);
    // The reward pop-ups clear the crowded-bag mark once they have shown its reminder; never sent.
    CommandCatalogue::AddIssued<EquipmentManyPopupCommand>(EquipmentManyPopupCommand::WireName, true);
    // The hero detail page's slots and the pop-ups that stop its paging.
    RegisterEquipmentWidgets();
}
