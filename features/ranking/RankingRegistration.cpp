/*
 * Enters the leaderboard feature into the shared registries: command rows and typed builders in
 * CommandCatalogue, store resets in StaticResetRegistry, and the screens through
 * RegisterRankingScreens. A row describes a command by name and flags and may carry a function
 * that builds it from a JSON object; a typed builder makes the same command from plain arguments.
 * The fetches have a row without such a function, the push has only a row, and the claim has both
 * ways of being built.
 */
#include "features/ranking/RankingRegistration.h"

#include <memory>
#include <string>

#include "features/ranking/RankingCommands.h"
#include "features/ranking/RankingData.h"
#include "features/ranking/RankingScreens.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"

namespace {

using Command = std::shared_ptr<AbstractCommand>;
using DataPtr = std::shared_ptr<Data>;

// The null last member is the place of the function that builds a command from JSON parameters,
// which the claim and the push fill in below.
void AddSentRow(std::string_view name) {
    CommandCatalogue::Add({std::string(name), CommandFamily::Player, false, false, false, nullptr});
}

}  // namespace

void RegisterRanking() {
    // The fetches are sent by the screens and never stashed, so never rebuilt from a request.
    for (std::string_view name : {GetRankingListCommand::Command, GetRankingInfoCommand::Command,
                                  GetRankRewardListCommand::Command, ShowCompleteCommand::Command})
        AddSentRow(name);
    // The overview list is asked for by rank type alone, so this builder takes no board id, unlike
    // the ones that follow.
    CommandCatalogue::AddTyped<int64_t, DataPtr, RankType>(
        std::string(GetRankingListCommand::Command), [](int64_t time, DataPtr data, RankType rankType) -> Command {
            return std::make_shared<GetRankingListCommand>(time, std::move(data), rankType);
        });
    // The argument types listed here have to match the lambda's parameters in number and order:
    // time, data, rank type, board id.
    CommandCatalogue::AddTyped<int64_t, DataPtr, RankType, std::string>(
        std::string(GetRankingInfoCommand::Command),
        [](int64_t time, DataPtr data, RankType rankType, std::string id) -> Command {
            return std::make_shared<GetRankingInfoCommand>(time, std::move(data), rankType, std::move(id));
        });
    CommandCatalogue::AddTyped<int64_t, DataPtr, RankType, std::string>(
        std::string(GetRankRewardListCommand::Command),
        [](int64_t time, DataPtr data, RankType rankType, std::string id) -> Command {
            return std::make_shared<GetRankRewardListCommand>(time, std::move(data), rankType, std::move(id));
        });
    // The board id comes before the reward index. Both are strings, so swapping them would still
    // compile and ask for the wrong milestone.
    CommandCatalogue::AddTyped<int64_t, DataPtr, RankType, std::string, std::string>(
        std::string(ShowCompleteCommand::Command),
        [](int64_t time, DataPtr data, RankType rankType, std::string id, std::string index) -> Command {
            return std::make_shared<ShowCompleteCommand>(time, std::move(data), rankType, std::move(id),
                                                         std::move(index));
        });
    // The claim is stashed until answered and rebuilt from its own request.
    CommandCatalogue::Add({std::string(CollectRankingRewardCommand::Command), CommandFamily::Player, true, false, false,
                           [](int64_t time, DataPtr data, const nlohmann::ordered_json& parameters) -> Command {
                               // FromRequest gives null when the stored parameters do not have the
                               // shape of a claim, so this function can return null.
                               return CollectRankingRewardCommand::FromRequest(time, std::move(data), parameters);
                           }});
    // The typed builder serves a fresh claim made from plain arguments, while the row above serves
    // one restored from its request. Both end in the same command type, so a new constructor
    // argument has to be carried through both.
    CommandCatalogue::AddTyped<int64_t, DataPtr, RankType, std::string, std::string>(
        std::string(CollectRankingRewardCommand::Command),
        [](int64_t time, DataPtr data, RankType rankType, std::string id, std::string index) -> Command {
            return std::make_shared<CollectRankingRewardCommand>(time, std::move(data), rankType, std::move(id),
                                                                 std::move(index));
        });
    // A server push, built at the player's clock from the whole push object.
    CommandCatalogue::Add({std::string(PushRankHintCommand::Command), CommandFamily::Player, false, true, true,
                           [](int64_t time, DataPtr data, const nlohmann::ordered_json& parameters) -> Command {
                               // The push object is handed over unread; its keys are read only
                               // when the command updates the data.
                               return std::make_shared<PushRankHintCommand>(time, std::move(data), parameters);
                           },
                           true});
    // The two stores are reset under their own names, as each class clears only its own
    // containers.
    StaticResetRegistry::Add("RankingData", &RankingData::ResetStaticFields);
    StaticResetRegistry::Add("RankingMemberInfo", &RankingMemberInfo::ResetStaticFields);
    RegisterRankingScreens();
}
