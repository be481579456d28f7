/*
 * Loads the tutorial scripts, chooses which tutorial a trigger starts and walks its steps as step
 * events arrive. LoadTutorialResourcesRoutine fills the script table that StartGuide reads, and
 * LoadTutorialData fills the trigger map that StartTutorial uses once the forced tutorials are
 * done. StartGuide sets the shared flags and makes the tutorial current; UpdateState then sends
 * the step at _instructionIndex to the ExecuteInstruction listeners. The index is moved past a
 * step before listeners run, so logging looks one step back. The hooks installed at the end let
 * startup, net and battle code read this state.
 */
#include "features/tutorial/TutorialManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "base/StringHash.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "features/campaign/story/StoryLineModelView.h"
#include "features/tutorial/SaveTutorialCommand.h"
#include "features/tutorial/TutorialEventListener.h"
#include "features/tutorial/TutorialInstruction.h"
#include "foundation/EncryptDecrypt.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/PlayerPrefsUtil.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/ScreenRegistry.h"

namespace {

// The screens whose templates a player with forced tutorials ahead needs at once; the last is not awaited.
constexpr const char* kGuideScreens[] = {"Guide", "Drama", "PlayerNameChoose"};
// Counts from the front of kGuideScreens, so the order of that array decides which screens hold up
// loading.
constexpr size_t kAwaitedGuideScreens = 2;

// Turns an encrypted script into its JSON object. Every failure gives nullopt instead of an
// exception, because the caller stores the result either way and its wait counts the stored
// entries. An empty text gives nullopt without a log line.
std::optional<nlohmann::json> ParseScript(const std::string& id, const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::string plain;
    try {
        plain = EncryptDecrypt::Decrypt(text);
    } catch (const std::exception& e) {
        // Not Base64, or bad blocks or padding: the id is kept with no script, so the wait still ends.
        engine::Log::Error("The script of tutorial " + id + " cannot be decrypted: " + e.what());
        return std::nullopt;
    }
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object either, so the one check below covers both bad JSON and JSON of another kind.
    nlohmann::json script = nlohmann::json::parse(plain, nullptr, false);
    if (!script.is_object()) {
        engine::Log::Error("The script of tutorial " + id + " is no JSON object.");
        return std::nullopt;
    }
    return script;
}

// Returns a view into the argument, so the argument must outlive the result. A text of blanks
// alone gives an empty view.
std::string_view TrimmedName(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Splits at every comma and keeps empty parts: "1,,2" gives "1", "" and "2". An empty text gives
// no ids at all, not one empty id. Blanks are kept too, which is why LoadTutorialData trims the
// trigger names itself.
std::vector<std::string> SplitIds(std::string_view text) {
    std::vector<std::string> ids;
    if (text.empty()) return ids;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        ids.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return ids;
        start = comma + 1;
    }
}

// Writes the form that SplitIds reads back, so an id must not contain a comma.
std::string JoinIds(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
    return text;
}

// Accepts a text only when the whole of it is a number that fits T: "12" gives 12, while "12a", "
// 12", an empty text and an overflowing value give nullopt.
template <class T>
std::optional<T> ParsedNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Null while no engine is current; each caller has to handle that.
engine::Settings* DeviceSettings() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSettings() : nullptr;
}

// -1 stands for a key that was never stored as well as for absent settings, so -1 must not be
// stored as a value with a meaning of its own.
int32_t StoredInt(const std::string& key) {
    const engine::Settings* settings = DeviceSettings();
    return settings ? settings->GetInt(key, -1) : -1;
}

// Saves at once, so the value does not wait for some later save. Without settings the value is
// dropped silently.
void StoreInt(const std::string& key, int32_t value) {
    engine::Settings* settings = DeviceSettings();
    if (!settings) return;
    settings->SetInt(key, value);
    if (!settings->Save()) engine::Log::Error("TutorialManager: the stored settings could not be written.");
}

// A player state without a tutorial collection counts as 0 finished.
size_t FinishedCount(const UserData& user) { return user.Tutoirals ? user.Tutoirals->size() : 0; }

// Runs one save command for the current player. Starting and ending a tutorial pass its id and no
// list; SkipAllForcedTutorial passes no id but a list of ids. Without a player state nothing is
// saved and an error is logged.
void SaveTutorial(std::optional<std::string> id, TutorialStateEnum state,
                  std::optional<std::vector<std::string>> ids = std::nullopt) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) {
        engine::Log::Error("TutorialManager: no player state to save the tutorial progress of.");
        return;
    }
    std::make_shared<SaveTutorialCommand>(UserDataUpdateManager::Time, user, std::move(id), state, std::move(ids))
        ->Execute();
}

// The ids of the JumpDelta - 1 steps after the step at index (those that exist).
std::vector<std::string> GetSkipSteps(const Tutorial& tutorial, const TutorialInstruction& step, int32_t index) {
    // For index 2 and a JumpDelta of 3 the loop visits 3 and 4; step 5 is the jump's target and is
    // not skipped. A delta of 1 or less gives an empty list.
    std::vector<std::string> skipped;
    const auto& steps = tutorial.Steps();
    // The sum is formed in 64 bits because the delta comes from the script and could overflow a
    // 32-bit sum.
    const int64_t end = std::min<int64_t>(int64_t{index} + step.JumpDelta(), static_cast<int64_t>(steps.size()));
    for (int64_t i = std::max<int64_t>(int64_t{index} + 1, 0); i < end; ++i)
        skipped.push_back(steps[static_cast<size_t>(i)]->Id());
    return skipped;
}

}  // namespace

// The player's id is part of the key, so players sharing a device each have their own flag.
// Without a player the key is the bare prefix.
std::string TutorialManager::ForceGuideEndFlag() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return std::string(ForceGuideEndFlagPrefix) + (user ? user->Id : std::string());
}

// Requests all scripts at once, then yields each frame until every id has an entry in
// _tutorialConfigDic, readable or not. In between it waits for the guide screens if the player
// still has forced tutorials to finish.
IteratorRoutine TutorialManager::LoadTutorialResourcesRoutine(engine::Component* owner) {
    // Creates the table empty; its size is the progress measure of the last wait, so each id must
    // end up with an entry even when its script fails.
    _tutorialConfigDic.emplace();
    const auto& table = GdsManager::IdTutorialDictionary;
    const std::vector<std::string> ids = table ? table->Keys() : std::vector<std::string>{};

    // A script address -> the ids waiting for it, so a failed load counts as an empty script.
    auto waiting = std::make_shared<StringMap<std::vector<std::string>>>();
    auto failures = AssetBundleManager::LoadFailedEvent.Subscribe([waiting](const std::string& address) {
        const auto it = waiting->find(address);
        // The table is gone after ResetStaticFields, and a late failure must not bring it back.
        if (it == waiting->end() || !_tutorialConfigDic) return;
        for (const std::string& id : it->second) {
            engine::Log::Error("The script of tutorial " + id + " cannot be loaded from " + address + ".");
            _tutorialConfigDic->insert_or_assign(id, std::nullopt);
        }
        waiting->erase(it);
    });
    for (const std::string& id : ids) {
        // Ids may share a script, so an address holds a list of ids. The id is entered before the
        // load is requested, so that a failure reported during the request still finds it.
        const std::string address = ScriptFolder + table->Item(id)->Script;
        (*waiting)[address].push_back(id);
        AssetBundleManager::LoadAsync<engine::Asset>(
            address,
            AssetBundleManager::LoadComplete<engine::Asset>(
                [id, waiting](const std::string& loaded, const engine::Asset* asset) {
                    // Once an id has its result it leaves the waiting list, so a later failure of
                    // the same address cannot replace its script with an empty one.
                    if (auto it = waiting->find(loaded); it != waiting->end()) std::erase(it->second, id);
                    if (_tutorialConfigDic)
                        _tutorialConfigDic->insert_or_assign(id, ParseScript(id, asset ? asset->Text() : ""));
                }),
            nullptr, AssetBundleManager::UnloadEnum::WhenComplete);
    }

    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (user && user->Tutoirals && user->Tutoirals->size() < GdsManager::GdsSetting()->TutorialIds.size()) {
        // The awaited screens asked for, and how many of them have arrived or failed to load.
        auto pending = std::make_shared<StringSet>();
        size_t awaited = 0;
        auto arrived = std::make_shared<size_t>(0);
        auto guideFailures = AssetBundleManager::LoadFailedEvent.Subscribe([pending, arrived](const std::string& path) {
            // Erasing the path is what claims the arrival: whichever of failure or completion
            // comes first counts it, and the other finds nothing to erase. A screen that is not
            // awaited was never inserted, so it never counts.
            if (pending->erase(path) == 0) return;
            engine::Log::Error("The guide screen template " + path + " cannot be loaded.");
            ++*arrived;
        });
        for (size_t i = 0; i < std::size(kGuideScreens); ++i) {
            const ScreenEntry* screen = ScreenRegistry::Find(kGuideScreens[i]);
            if (!screen) {
                engine::Log::Error(std::string("The guide screen ") + kGuideScreens[i] + " is not registered.");
                // An unregistered screen is left out of awaited, so the wait below does not hang
                // on it.
                continue;
            }
            const std::string path(screen->path);
            const bool isAwaited = i < kAwaitedGuideScreens;
            if (isAwaited) {
                // Has to precede the request, or a load that finishes within the call would not be
                // counted and the wait would not end.
                pending->insert(path);
                ++awaited;
            }
            AssetBundleManager::LoadAsync<engine::Template>(
                path,
                AssetBundleManager::LoadComplete<engine::Template>(
                    [pending, arrived, path](const std::string&, const engine::Template*) {
                        if (pending->erase(path) != 0) ++*arrived;
                    }),
                owner, AssetBundleManager::UnloadEnum::WithDelegator);
        }
        while (*arrived < awaited) co_yield nullptr;
    }
    while (_tutorialConfigDic && _tutorialConfigDic->size() < ids.size()) co_yield nullptr;
}

// Combines the story position, the story lines counted in this tutorial and the index of the step
// last dispatched. With StepIndex 0, StoryLineCount 2 and _instructionIndex 3 the order is 4;
// before the first step the sum can be -1 and is raised to 0.
int32_t TutorialManager::GetCurrentLogOrder() {
    const int64_t order = int64_t{StoryLineModelView::StepIndex} + StoryLineCount + _instructionIndex - 1;
    return static_cast<int32_t>(std::clamp<int64_t>(order, 0, INT32_MAX));
}

// Joins tutorial id, step id and order with underscores, for example "7_s2_4". A missing tutorial
// or step leaves its part empty but keeps the underscores, so the number of separators stays the
// same.
std::string TutorialManager::GetLogGuideId() {
    const std::shared_ptr<TutorialInstruction> step = GetInstruction(std::max(0, _instructionIndex - 1));
    return (CurTutorial ? CurTutorial->Id() : std::string()) + "_" + (step ? step->Id() : std::string()) + "_" +
           std::to_string(GetCurrentLogOrder());
}

void TutorialManager::UploadTutorialLog(const std::string& talkId, bool isSkip,
                                        const std::optional<std::vector<std::string>>& skipTalks,
                                        const std::optional<std::vector<std::string>>& skipSteps) {
    std::string logId = GetLogGuideId();
    // Drops a repeat only when no talk is named and the id equals the last one sent; a talk's log
    // always goes out. The skip flag and lists are not compared, so a second log of the same step
    // and order is dropped even if they differ.
    if (talkId.empty() && logId == _lastTutorialLogId) return;
    _lastTutorialLogId = logId;
    StartupHooks::UploadTutorialLog(logId, talkId, isSkip, skipTalks, skipSteps, 0);
}

void TutorialManager::PostAutoNextLog() { UploadTutorialLog("", true, std::nullopt, std::nullopt); }

void TutorialManager::InitTutorialData() { StartRoutine(LoadTutorialData()); }

// Polls until the tutorial table has content, then builds the trigger map and restores the list of
// started tutorials from the device settings.
engine::Routine TutorialManager::LoadTutorialData() {
    while (!GdsManager::IdTutorialDictionary || GdsManager::IdTutorialDictionary->Keys().empty())
        co_await engine::WaitForSeconds(0.1);
    const auto& table = GdsManager::IdTutorialDictionary;
    for (const std::string& id : table->Keys()) {
        const GdsTutorial* record = table->Item(id);
        if (!record) continue;
        for (const std::string& entry : SplitIds(record->TriggerInterface)) {
            const std::string_view name = TrimmedName(entry);
            // Ids are appended in the order of the table's keys, and GetFirstOptionalTutorial
            // takes the first that qualifies, so this order is the priority among tutorials of one
            // trigger.
            if (!name.empty()) _guideMap[std::string(name)].push_back(id);
        }
    }
    const engine::Settings* settings = DeviceSettings();
    _passedTutorialIdList = SplitIds(settings ? settings->GetString(PassedTutorialKeys) : std::string());
}

// Does nothing while a tutorial runs or before the player's tutorial collection exists. Once the
// forced tutorials are done, by the stored flag or by count, the trigger selects an optional one;
// until then only the loadingEnd trigger starts anything.
void TutorialManager::StartTutorial(const std::string& trigger,
                                    const std::shared_ptr<const TutorialGameCondition>& gameCondition) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (IsGuiding || !user || !user->Tutoirals) return;
    const size_t finished = FinishedCount(*user);
    const std::vector<std::string>& forced = GdsManager::GdsSetting()->TutorialIds;
    if (StoredInt(ForceGuideEndFlag()) == 1 || finished >= forced.size()) {
        const auto list = _guideMap.find(trigger);
        if (list == _guideMap.end()) return;
        const std::optional<std::string> id = GetFirstOptionalTutorial(list->second, gameCondition.get());
        if (id) StartGuide(*id);
        return;
    }
    if (trigger != TutorialEvent::LoadingEnd) return;
    // The finished count doubles as the index of the next forced tutorial: with 2 of 5 finished,
    // forced[2] is next. The count check above keeps the index in range.
    const std::string id = forced[finished];
    StartupHooks::UploadTutorialLog(id, "", false, std::nullopt, std::nullopt, 0);
    const std::string registerKey = user->Id + RegisterKeySuffix;
    // The stored 1 keeps a restart during the first tutorial from broadcasting the start event
    // again.
    if (finished == 0 && StoredInt(registerKey) == -1) {
        NewMessenger::Broadcast(TriggerEventType::StartGuide, StartGuideTriggerEventItem());
        StoreInt(registerKey, 1);
    }
    StartGuide(id);
}

// Returns the first id, in list order, that is known to the table, not used up, out of its waiting
// time and whose condition holds.
std::optional<std::string> TutorialManager::GetFirstOptionalTutorial(const std::vector<std::string>& ids,
                                                                     const TutorialGameCondition* gameCondition) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const auto& table = GdsManager::IdTutorialDictionary;
    if (!user || !table) return std::nullopt;
    for (const std::string& id : ids) {
        const GdsTutorial* record = nullptr;
        if (!table->TryGetValue(id, record) || !record) continue;
        // An interval of -1 marks a tutorial that is not offered again once finished.
        if (record->CycleInterval == -1 && user->Tutoirals && user->Tutoirals->contains(id)) continue;
        const std::string stored = PlayerPrefsUtil::GetString(GuideTimePrefix + id);
        // -1 means no end time is known, so no waiting time applies; a stored text that is no
        // number is treated the same way after a warning.
        int64_t last = -1;
        if (!stored.empty()) {
            if (const std::optional<int64_t> time = ParsedNumber<int64_t>(stored)) {
                last = *time;
            } else {
                engine::Log::Warning("TutorialManager: the stored end time of tutorial " + id +
                                     " is no number: " + stored);
            }
        }
        // With an interval of 3600 and an end at 1000, the tutorial is passed over at 4000, since
        // 3000 is less than 3600, and is offered again from 4600 on.
        if (last != -1 && UserDataUpdateManager::Time - last < record->CycleInterval) continue;
        if (CheckCondition(record->Condition.get(), gameCondition)) return id;
    }
    return std::nullopt;
}

// Picks one condition by the player's groups and tests its player part, then its game part. A
// record without conditions, or with no entry for the player's groups or "default", never
// qualifies, whereas an entry that is present but null always does.
bool TutorialManager::CheckCondition(const TutorialAbCondition* ab, const TutorialGameCondition* gameCondition) {
    if (!ab || !ab->AbConditions) return false;
    const auto& conditions = *ab->AbConditions;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<TutorialCondition>* chosen = nullptr;
    // The first group with an entry wins, in the iteration order of PlayerGroup; conditions of
    // further groups are not looked at.
    if (user && user->PlayerGroup)
        for (const auto& [group, value] : *user->PlayerGroup)
            if ((chosen = conditions.get(group))) break;
    if (!chosen) chosen = conditions.get("default");
    if (!chosen) return false;
    const TutorialCondition* condition = chosen->get();
    if (!condition) return true;
    // Check reports success as 0, so any other result rejects the tutorial.
    if (condition->PlayerCondition && (!user || condition->PlayerCondition->Check(user.get(), nullptr) != 0))
        return false;
    const TutorialGameCondition* wanted = condition->GameCondition.get();
    if (!wanted) return true;
    // A trigger that brings no item or hero ids satisfies only a condition that lists none.
    if (!gameCondition) return wanted->ItemIds.empty() && wanted->HeroIds.empty();
    const auto anyIn = [](const std::vector<std::string>& given, const std::vector<std::string>& listed) {
        return std::ranges::any_of(given, [&](const std::string& id) { return std::ranges::count(listed, id) > 0; });
    };
    const bool itemOk = wanted->ItemIds.empty() || anyIn(gameCondition->ItemIds, wanted->ItemIds);
    if (wanted->HeroIds.empty()) return itemOk;
    // With both lists filled, one match in either is enough: wanting item a or hero h is met by a
    // trigger that brings just h.
    return itemOk || anyIn(gameCondition->HeroIds, wanted->HeroIds);
}

// Checks everything that can refuse the start before it touches shared state, so a refused start
// leaves IsGuiding, CurTutorial and the flags as they were.
void TutorialManager::StartGuide(const std::string& tutorialId) {
    const auto& table = GdsManager::IdTutorialDictionary;
    if (!table || !table->ContainsKey(tutorialId)) return;
    // A tutorial without a readable script starts nothing: setting IsGuiding with no tutorial to run would
    // hold back every scene tap for good.
    const std::optional<nlohmann::json>* script = nullptr;
    if (_tutorialConfigDic)
        if (const auto it = _tutorialConfigDic->find(tutorialId); it != _tutorialConfigDic->end()) script = &it->second;
    if (!script || !*script) {
        engine::Log::Error("TutorialManager: tutorial " + tutorialId + " has no script; it is not started.");
        return;
    }
    std::shared_ptr<Tutorial> tutorial;
    try {
        // The constructor may throw on a script it cannot use; building the tutorial here keeps
        // that ahead of the state changes.
        tutorial = std::make_shared<Tutorial>(**script, tutorialId);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("TutorialManager: tutorial ") + tutorialId + " is not started: " + e.what());
        return;
    }
    IsGuiding = true;
    // No step is open yet. If this were false, dispatching the first step would log an earlier
    // step as passed over.
    IsCurStepComplete = true;
    // Listeners receive the opposite of IsGuiding: false when a tutorial starts, true when it is
    // over.
    OnTutorialStateChanged.Invoke(!IsGuiding);
    IsTutorialBattle = std::ranges::count(GdsManager::GdsSetting()->TutorialBattleIds, tutorialId) > 0;
    const std::optional<std::vector<int32_t>>& skippable = GetTutorialAbSetting();
    // The skippable list holds numbers, so a tutorial whose id is not wholly numeric cannot be
    // skipped.
    const std::optional<int32_t> number = ParsedNumber<int32_t>(tutorialId);
    CanTutorialSkip = skippable && number && std::ranges::count(*skippable, *number) > 0;
    SaveGuideId(tutorialId);
    // May dispatch the first step at once, so the battle and skip flags above have to be set
    // before listeners run.
    ParseGuideInstruction(std::move(tutorial));
    SaveTutorial(tutorialId, TutorialStateEnum::Begin);
}

// Adds the id at every start, so a repeated tutorial appears more than once. The list in memory
// grows even when there are no settings to write to.
void TutorialManager::SaveGuideId(const std::string& id) {
    _passedTutorialIdList.push_back(id);
    engine::Settings* settings = DeviceSettings();
    if (!settings) return;
    settings->SetString(PassedTutorialKeys, JoinIds(_passedTutorialIdList));
    if (!settings->Save()) engine::Log::Error("TutorialManager: the stored settings could not be written.");
}

// Resets both counters before the tutorial becomes current, since log ids are built from them. The
// None event then dispatches the first step if that step waits for no event; otherwise it stays
// pending.
void TutorialManager::ParseGuideInstruction(std::shared_ptr<Tutorial> tutorial) {
    _instructionIndex = 0;
    StoryLineCount = 0;
    CurTutorial = std::move(tutorial);
    UpdateState(TutorialStepEventEnum::None);
}

// Advances the current tutorial by one event. The step at _instructionIndex is the one being
// waited for; an event that matches neither its jump event nor its own event changes nothing.
void TutorialManager::UpdateState(TutorialStepEventEnum stepEvent) {
    // This copy keeps the tutorial and its steps alive while listeners or StartGuide replace or
    // clear CurTutorial.
    const std::shared_ptr<Tutorial> tutorial = CurTutorial;
    if (!tutorial) return;
    const auto& steps = tutorial->Steps();
    const auto count = static_cast<int32_t>(steps.size());
    if (_instructionIndex >= 0 && _instructionIndex < count) {
        std::shared_ptr<TutorialInstruction> step = steps[static_cast<size_t>(_instructionIndex)];
        if (step->JumpStepEventEnum() != TutorialStepEventEnum::None && step->JumpStepEventEnum() == stepEvent) {
            const int32_t from = _instructionIndex;
            const std::vector<std::string> skipped = GetSkipSteps(*tutorial, *step, from);
            // Moves on by one just for the log, whose id is built from the step before the index;
            // without it the log would not name the step that jumps.
            _instructionIndex += 1;
            UploadTutorialLog("", true, std::nullopt, skipped);
            const int64_t target = int64_t{from} + step->JumpDelta();
            if (target < 0 || target >= count) {
                // Outside the script: the steps are done, so the next call after completion ends the tutorial.
                engine::Log::Error("TutorialManager: the jump of step " + step->Id() + " of tutorial " +
                                   tutorial->Id() + " leads to step " + std::to_string(target) + " of " +
                                   std::to_string(count) + ".");
                _instructionIndex = count;
                return;
            }
            // The target is dispatched right away without its own event being checked. Jumping
            // from step 2 with a delta of 3 dispatches step 5 and leaves the index at 6; a
            // negative delta leads back.
            _instructionIndex = static_cast<int32_t>(target);
            step = steps[static_cast<size_t>(target)];
        } else if (stepEvent != step->StepEventEnum()) {
            return;
        }
        if (step->NextGuide().empty()) {
            if (step->IsForced() != IsGuideForcedEnum::None)
                tutorial->SetIsForced(step->IsForced() == IsGuideForcedEnum::Force);
            if (!step->DefaultBoard().empty()) DefaultBoard = step->DefaultBoard();
            // The step before this index was left incomplete, so it is logged as passed over. This
            // has to come before the flag is cleared and the index moves.
            if (!IsCurStepComplete) PostAutoNextLog();
            IsCurStepComplete = false;
            // Must precede the Invoke: a listener that calls UpdateState then meets the following
            // step and not this one again, and logs name the step now shown.
            _instructionIndex += 1;
            ExecuteInstruction.Invoke(step);
        } else {
            // A step with NextGuide is not dispatched but ends this tutorial and starts the named
            // one. OnTutorialComplete is not raised, and IsGuiding stays true across the change.
            SaveTutorial(tutorial->Id(), TutorialStateEnum::End);
            _instructionIndex += 1;
            UploadTutorialLog("", false, std::nullopt, std::nullopt);
            StartGuide(step->NextGuide());
        }
        return;
    }
    // Past the last step, any event ends the tutorial, but not before that step has been marked
    // complete.
    if (!IsCurStepComplete) return;
    IsGuiding = false;
    OnTutorialComplete.Invoke();
    OnTutorialStateChanged.Invoke(!IsGuiding);
    SaveTutorial(tutorial->Id(), TutorialStateEnum::End);
    // GetFirstOptionalTutorial reads this time back to apply CycleInterval.
    if (PlayerPrefsUtil::UserId())
        PlayerPrefsUtil::SetString(GuideTimePrefix + tutorial->Id(), std::to_string(UserDataUpdateManager::Time));
    // Has to run before CurTutorial is cleared, because the log id takes the tutorial and step ids
    // from it.
    UploadTutorialLog("", false, std::nullopt, std::nullopt);
    CurTutorial = nullptr;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // From here on StartTutorial goes straight to the optional tutorials for this player.
    if (user && FinishedCount(*user) >= GdsManager::GdsSetting()->TutorialIds.size()) StoreInt(ForceGuideEndFlag(), 1);
}

// Ends the running tutorial and saves it together with all forced ones after it: with a forced
// list of 1, 2, 3, 4 and tutorial 2 running, the saved ids are 2, 3 and 4.
void TutorialManager::SkipAllForcedTutorial() {
    const std::vector<std::string>& forced = GdsManager::GdsSetting()->TutorialIds;
    std::vector<std::string> remaining;
    // A running tutorial outside the forced list marks nothing further done.
    if (CurTutorial)
        if (const auto it = std::ranges::find(forced, CurTutorial->Id()); it != forced.end())
            remaining.assign(it, forced.end());
    SaveTutorial(std::nullopt, TutorialStateEnum::End, std::move(remaining));
    IsGuiding = false;
    OnTutorialSkip.Invoke();
    OnTutorialComplete.Invoke();
    OnTutorialStateChanged.Invoke(!IsGuiding);
    // Stored whatever the finished count is, so StartTutorial treats the forced list as done.
    StoreInt(ForceGuideEndFlag(), 1);
    // Cleared last, so the listeners above can still read which tutorial was skipped.
    CurTutorial = nullptr;
}

// Finds the skippable tutorial numbers for the player's first group that has a list, else those
// under "default". The answer is kept until ResetStaticFields; when no list is found nothing is
// kept and the next call searches again.
const std::optional<std::vector<int32_t>>& TutorialManager::GetTutorialAbSetting() {
    if (_tutorialSkipAbSettingList) return _tutorialSkipAbSettingList;
    const auto& lists = GdsManager::GdsSetting()->CanSkipTutorial;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (user && user->PlayerGroup)
        for (const auto& [group, value] : *user->PlayerGroup)
            if (const std::vector<int32_t>* list = lists.get(group)) {
                _tutorialSkipAbSettingList = *list;
                return _tutorialSkipAbSettingList;
            }
    if (const std::vector<int32_t>* list = lists.get("default")) _tutorialSkipAbSettingList = *list;
    return _tutorialSkipAbSettingList;
}

// Gives null without a current tutorial or for an index outside its steps, so callers have to test
// the result.
std::shared_ptr<TutorialInstruction> TutorialManager::GetInstruction(int32_t index) {
    if (!CurTutorial || index < 0 || index >= static_cast<int32_t>(CurTutorial->Steps().size())) return nullptr;
    return CurTutorial->Steps()[static_cast<size_t>(index)];
}

// Returns the static state to its idle values without notifying anyone, since the listeners are
// dropped first. Dropping the script table also releases a LoadTutorialResourcesRoutine still
// waiting for scripts and turns its late callbacks into no-ops.
void TutorialManager::ResetStaticFields() {
    ExecuteInstruction.Clear();
    OnTutorialComplete.Clear();
    OnTutorialSkip.Clear();
    OnTutorialStateChanged.Clear();
    IsCurStepComplete = true;
    CanTutorialSkip = false;
    IsDramaShowing = false;
    DefaultBoard.reset();
    _tutorialSkipAbSettingList.reset();
    _tutorialConfigDic.reset();
    IsGuiding = false;
    IsTutorialBattle = false;
    StoryLineCount = 0;
    _instructionIndex = 0;
    _lastTutorialLogId.reset();
    CurTutorial.reset();
    CurClickable = {};
}

// Registers the static resets and fills the hooks. The lambdas read the state at the moment of the
// call, so they stay valid across tutorials and resets.
void InstallTutorialHooks() {
    StaticResetRegistry::Add("TutorialManager", &TutorialManager::ResetStaticFields);
    StaticResetRegistry::Add("TutorialEventListener", &TutorialEventListener::ResetStaticFields);
    StartupHooks::TutorialManagerForceGuideEndFlag = &TutorialManager::ForceGuideEndFlag;
    StartupHooks::TutorialManagerLoadTutorialResourcesRoutine = &TutorialManager::LoadTutorialResourcesRoutine;
    TutorialGuideHook::IsGuiding = [] { return TutorialManager::IsGuiding; };
    const auto currentId = [] {
        return TutorialManager::CurTutorial ? TutorialManager::CurTutorial->Id() : std::string();
    };
    TutorialGuideHook::CurrentTutorialId = currentId;
    BattleFeatureHooks::CurrentTutorialId = currentId;
    BattleFeatureHooks::IsTutorialBattle = [] { return TutorialManager::IsTutorialBattle; };
    // A value set from the battle side holds until the next StartGuide works the flag out again
    // from the tutorial's id, or until a reset.
    BattleFeatureHooks::SetIsTutorialBattle = [](bool value) { TutorialManager::IsTutorialBattle = value; };
    // An unset board and an empty one look the same through this hook.
    BattleFeatureHooks::TutorialDefaultBoard = [] { return TutorialManager::DefaultBoard.value_or(""); };
    BattleFeatureHooks::SetTutorialDefaultBoard = [](const std::string& board) {
        TutorialManager::DefaultBoard = board;
    };
    BattleFeatureHooks::TutorialStageId = [] {
        const TutorialManager* manager = TutorialManager::Instance();
        return manager ? manager->TutorialStageId : std::string();
    };
    BattleFeatureHooks::CurTutorialIsForced = [] {
        return TutorialManager::CurTutorial && TutorialManager::CurTutorial->IsForced();
    };
}
