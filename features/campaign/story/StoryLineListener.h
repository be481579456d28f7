#pragma once
// Plays the story bound to a stage once per player: the story whose place is the stage key followed by
// "_begin" the first time the player opens the stage, and the one followed by "_end" after the first win
// there. The senders pass the stage key "s{season}p{province}s{stage}" and a callback that continues their
// flow; it runs when the story ends, or at once when there is none to play. The places already played are
// kept per player in the device's stored settings under "storyLine_data_" + player id, joined with ",".
//
// The component sits in the start scene, so it listens whenever a stage can be opened. A message that
// arrives before the played list is loaded reads it at once when the player is known, and otherwise goes on
// through the callback without playing or recording anything.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/StringHash.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class StoryLineListener : public engine::Component {
public:
    static constexpr const char* TypeName = "StoryLineListener";
    static constexpr const char* StageBegin = "storyLine_stage_begin";
    static constexpr const char* StageEnd = "storyLine_stage_end";

    // Prefix of the stored-settings key.
    std::string _dataName = "storyLine_data";
    // Place key -> story id; the first record of a place in table order.
    StringMap<std::string> _storyLineDic;
    // Place keys already played for this player; absent until loaded.
    std::optional<std::vector<std::string>> _passedStoryLineList;

    void OnStageBegin(std::string stageKey, std::function<void()> callback);
    void OnStageEnd(std::string stageKey, std::function<void()> callback);
    void ShowStoryLineView(const std::string& key, std::function<void()> callback);
    // Adds the key to the played list and stores the list at once.
    void SaveData(const std::string& key);

    static void Register();

    ~StoryLineListener() override { RemoveListeners(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Also on destruction: an engine torn down without disabling must leave no listener behind.
    void RemoveListeners();
    engine::Routine LoadStoryLineData();
    // Fills the place map once the story table holds records; true when it is built.
    bool TryBuildPlaceMap();
    // Reads the played list once the player is known (again for another player); true when it is loaded.
    bool TryLoadPassedList();
    std::string DataKey() const;

    bool _listening = false;
    bool _placeMapBuilt = false;
    // The player whose list _passedStoryLineList holds.
    std::string _passedPlayerId;
};
