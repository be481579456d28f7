/*
 * Makes the bounty commands and components known to the program by name. Each command gets two
 * catalogue entries: one rebuilds it from stashed JSON, the other builds it from typed arguments.
 * The JSON route checks the slot first, while the typed route takes the caller's slot as given.
 */
#include "features/wanted/WantedRegistration.h"

#include <memory>
#include <optional>
#include <string>

#include "features/wanted/WantedCommands.h"
#include "features/wanted/WantedItemView.h"
#include "net/CommandCatalogue.h"
#include "net/StashParameters.h"

namespace wanted_registration {

// The slot of a stashed request's "wanted_id"; none for a kind that holds no order.
std::optional<WantedType> Slot(const nlohmann::ordered_json& parameters) {
    // An absent id and one that is not a number both end here as no slot.
    const std::optional<int32_t> id = stash_parameters::Int(parameters, "wanted_id");
    if (!id) return std::nullopt;
    // The cast accepts any number, so the listed cases do the real check: "7" gives Element, while
    // "5" falls through to none.
    switch (static_cast<WantedType>(*id)) {
        case WantedType::Pve:
        case WantedType::Pvp:
        case WantedType::Titan:
        case WantedType::Element:
            return static_cast<WantedType>(*id);
        default:
            return std::nullopt;
    }
}

// Stashed until answered, rebuilt from "time" and "wanted_id", and built by (time, data, slot).
template <class Command>
void AddWantedCommand() {
    CommandCatalogue::Add({std::string(Command::Command), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               const std::optional<WantedType> slot = Slot(parameters);
                               // A stashed line without a usable slot yields no command instead of
                               // one aimed at a wrong order.
                               if (!slot) return nullptr;
                               return std::make_shared<Command>(time, std::move(data), *slot);
                           }});
    // Callers of Create must name these same three types in this order.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, WantedType>(
        std::string(Command::Command),
        [](int64_t time, std::shared_ptr<Data> data, WantedType slot) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<Command>(time, std::move(data), slot);
        });
}

}  // namespace wanted_registration

void RegisterWanted() {
    // The cards collect; the shared gem confirmation skips.
    wanted_registration::AddWantedCommand<UserCollectWantedCommand>();
    // Its stashed requests could not be rebuilt without this row.
    wanted_registration::AddWantedCommand<UserSkipWantedCommand>();
    WantedItemView::RegisterType();
    WantedSkipTips::RegisterType();
    WantedGuideButton::RegisterType();
}
