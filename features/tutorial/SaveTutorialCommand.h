#pragma once
// "save_tutorial": a tutorial's begin or end on the game server, or, for the skip of the forced tutorials, the
// ids marked done at once. An end marks its tutorial finished locally, and every id of the list too. Always
// allowed; the reply carries nothing the client reads; stashed until answered like the other player commands.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "net/AbstractUserCommand.h"

enum class TutorialStateEnum : int32_t { Begin = 0, End = 1 };

class SaveTutorialCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "save_tutorial";

    // A list of ids becomes the map id -> 1 sent as "tutorial_states".
    SaveTutorialCommand(int64_t time, std::shared_ptr<::Data> data, std::optional<std::string> tutorialId,
                        TutorialStateEnum state, std::optional<std::vector<std::string>> tutorialIds = std::nullopt);

    std::optional<std::string> Name() const override { return std::string(Command); }
    // The common parameters; "tutorial_id" and "tutorial_state" (decimal text) for a non-empty id;
    // "tutorial_states" when a list was given.
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::optional<std::string> _tutorialId;
    const TutorialStateEnum _state;
    const std::optional<OrderedMap<std::string, int32_t>> _tutorialStates;
};

// The catalogue row, rebuilt from "time", "tutorial_id" and "tutorial_state" when replayed from the stash
// (the skip's map is not rebuilt).
void RegisterTutorialCommands();
