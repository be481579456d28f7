/*
 * Turns stage messages into story views. Both handlers add a suffix to the stage key and meet in
 * ShowStoryLineView, which consults the place map and the played list, records the place, then
 * hands the story id and the callback to the view. A routine started on enabling fills both
 * tables, and a message that comes sooner tries the same loaders itself.
 */
#include "features/campaign/story/StoryLineListener.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "foundation/Messenger.h"
#include "gamedata/records/campaign/GdsStoryLine.h"
#include "gamedata/store/GdsDataDictionary.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"

namespace {

using StageListener = Messenger::Callback<std::string, std::function<void()>>;

// Split at every ",", empty parts kept: the empty text gives one empty key.
std::vector<std::string> SplitKeys(const std::string& text) {
    std::vector<std::string> keys;
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        keys.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return keys;
        // After a trailing comma this equals the text's length, which substr accepts, so the last
        // key is empty.
        from = comma + 1;
    }
}

// Reverses SplitKeys as long as no key holds a comma. A list loaded from an empty text starts with
// one empty key, so adding "a" stores ",a"; the empty key matches no place, since those looked up
// end in "_begin" or "_end".
std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string text;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) text += ',';
        text += keys[i];
    }
    return text;
}

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Continue(const std::function<void()>& callback) {
    // Calling an empty std::function throws, so a message without a callback is accepted here.
    if (callback) callback();
}

}  // namespace

void StoryLineListener::OnEnable() {
    Messenger::AddListener<std::string, std::function<void()>>(StageBegin,
                                                               StageListener(this, &StoryLineListener::OnStageBegin));
    Messenger::AddListener<std::string, std::function<void()>>(StageEnd,
                                                               StageListener(this, &StoryLineListener::OnStageEnd));
    Messenger::MarkAsPermanent(StageBegin);
    Messenger::MarkAsPermanent(StageEnd);
    _listening = true;
    StartRoutine(LoadStoryLineData());
}

void StoryLineListener::OnDisable() { RemoveListeners(); }

void StoryLineListener::RemoveListeners() {
    // OnDisable and the destructor both lead here; the flag turns the second call into a no-op.
    if (!_listening) return;
    _listening = false;
    using Method = void (StoryLineListener::*)(std::string, std::function<void()>);
    auto remove = [this](const char* name, Method method) {
        // The message table may have been emptied by a static reset since.
        if (Messenger::ListenerCount(name) == 0) return;
        // An exception leaving the destructor would end the program, and one from the first
        // removal would skip the second.
        try {
            Messenger::RemoveListener<std::string, std::function<void()>>(name, StageListener(this, method));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("StoryLineListener: ") + e.what());
        }
    };
    remove(StageBegin, &StoryLineListener::OnStageBegin);
    remove(StageEnd, &StoryLineListener::OnStageEnd);
}

// Waits for the place map first, then for the player, and ends once both have loaded. A later
// change of player is noticed by the next stage message.
engine::Routine StoryLineListener::LoadStoryLineData() {
    while (!TryBuildPlaceMap()) co_await engine::WaitForSeconds(1);
    while (!TryLoadPassedList()) co_await engine::NextFrame();
}

bool StoryLineListener::TryBuildPlaceMap() {
    if (_placeMapBuilt) return true;
    const auto& table = GdsManager::IdStoryLineDictionary;
    // An empty table counts as not ready, so the map isn't marked as built too early.
    if (!table || table->Keys().empty()) return false;
    for (const std::string& id : table->Keys()) {
        const GdsStoryLine* record = nullptr;
        try {
            record = table->Item(id);
        } catch (const std::exception& e) {
            engine::Log::Error("StoryLineListener: the story " + id + " cannot be read: " + e.what());
        }
        // A record that threw is still null here and is skipped, so one bad entry does not block
        // the rest.
        if (record) _storyLineDic.try_emplace(record->Place, id);
    }
    _placeMapBuilt = true;
    return true;
}

bool StoryLineListener::TryLoadPassedList() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return false;
    if (_passedStoryLineList && _passedPlayerId == user->Id) return true;
    // Must be set before DataKey() is called, because the key is built from it; otherwise the
    // previous player's list would be read.
    _passedPlayerId = user->Id;
    _passedStoryLineList = SplitKeys(GetEngine()->GetSettings().GetString(DataKey()));
    return true;
}

std::string StoryLineListener::DataKey() const { return _dataName + "_" + _passedPlayerId; }

void StoryLineListener::OnStageBegin(std::string stageKey, std::function<void()> callback) {
    ShowStoryLineView(stageKey + "_begin", std::move(callback));
}

void StoryLineListener::OnStageEnd(std::string stageKey, std::function<void()> callback) {
    ShowStoryLineView(stageKey + "_end", std::move(callback));
}

void StoryLineListener::ShowStoryLineView(const std::string& key, std::function<void()> callback) {
    // The result can be ignored: an unbuilt map is empty, so the lookup below fails and the
    // callback runs.
    TryBuildPlaceMap();
    if (!TryLoadPassedList()) {
        Continue(callback);
        return;
    }
    const auto place = _storyLineDic.find(key);
    if (Contains(*_passedStoryLineList, key) || place == _storyLineDic.end() || place->second.empty()) {
        Continue(callback);
        return;
    }
    // Recorded before the view opens, so a story broken off midway still counts as played.
    SaveData(key);
    ViewHelper::ShowStoryLineView(place->second, std::move(callback));
}

void StoryLineListener::SaveData(const std::string& key) {
    // Loading first guarantees that the list exists and belongs to the current player before it is
    // changed.
    if (!TryLoadPassedList() || Contains(*_passedStoryLineList, key)) return;
    _passedStoryLineList->push_back(key);
    engine::Settings& settings = GetEngine()->GetSettings();
    settings.SetString(DataKey(), JoinKeys(*_passedStoryLineList));
    // After a failed write the place stays in the list in memory, so it is not replayed while that
    // list is kept.
    if (!settings.Save()) engine::Log::Error("StoryLineListener: the stored settings could not be written.");
}

void StoryLineListener::Register() {
    engine::ComponentRegistry::Instance().Register<StoryLineListener>(TypeName, engine::PhaseNone);
}
