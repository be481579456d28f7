#include "features/tutorial/TutorialManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "base/StringHash.h"
#include "features/campaign/story/StoryLineModelView.h"
#include "features/tutorial/TutorialEventListener.h"
#include "foundation/EncryptDecrypt.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/ScreenRegistry.h"

namespace {

// The screens whose templates a player with forced tutorials ahead needs at once; the last is not awaited.
constexpr const char* kGuideScreens[] = {"Guide", "Drama", "PlayerNameChoose"};
constexpr size_t kAwaitedGuideScreens = 2;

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
    nlohmann::json script = nlohmann::json::parse(plain, nullptr, false);
    if (!script.is_object()) {
        engine::Log::Error("The script of tutorial " + id + " is no JSON object.");
        return std::nullopt;
    }
    return script;
}

}  // namespace

std::string TutorialManager::ForceGuideEndFlag() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return std::string(ForceGuideEndFlagPrefix) + (user ? user->Id : std::string());
}

IteratorRoutine TutorialManager::LoadTutorialResourcesRoutine(engine::Component* owner) {
    _tutorialConfigDic.emplace();
    const auto& table = GdsManager::IdTutorialDictionary;
    const std::vector<std::string> ids = table ? table->Keys() : std::vector<std::string>{};

    // A script address -> the ids waiting for it, so a failed load counts as an empty script.
    auto waiting = std::make_shared<StringMap<std::vector<std::string>>>();
    auto failures = AssetBundleManager::LoadFailedEvent.Subscribe([waiting](const std::string& address) {
        const auto it = waiting->find(address);
        if (it == waiting->end() || !_tutorialConfigDic) return;
        for (const std::string& id : it->second) {
            engine::Log::Error("The script of tutorial " + id + " cannot be loaded from " + address + ".");
            _tutorialConfigDic->insert_or_assign(id, std::nullopt);
        }
        waiting->erase(it);
    });
    for (const std::string& id : ids) {
        const std::string address = ScriptFolder + table->Item(id)->Script;
        (*waiting)[address].push_back(id);
        AssetBundleManager::LoadAsync<engine::Asset>(
            address,
            AssetBundleManager::LoadComplete<engine::Asset>(
                [id, waiting](const std::string& loaded, const engine::Asset* asset) {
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
            if (pending->erase(path) == 0) return;
            engine::Log::Error("The guide screen template " + path + " cannot be loaded.");
            ++*arrived;
        });
        for (size_t i = 0; i < std::size(kGuideScreens); ++i) {
            const ScreenEntry* screen = ScreenRegistry::Find(kGuideScreens[i]);
            if (!screen) {
                engine::Log::Error(std::string("The guide screen ") + kGuideScreens[i] + " is not registered.");
                continue;
            }
            const std::string path(screen->path);
            const bool isAwaited = i < kAwaitedGuideScreens;
            if (isAwaited) {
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

int32_t TutorialManager::GetCurrentLogOrder() {
    const int64_t order = int64_t{StoryLineModelView::StepIndex} + StoryLineCount + _instructionIndex - 1;
    return static_cast<int32_t>(std::clamp<int64_t>(order, 0, INT32_MAX));
}

std::string TutorialManager::GetLogGuideId() {
    // The running tutorial and its steps come with the step machine; until then both parts are empty.
    return "__" + std::to_string(GetCurrentLogOrder());
}

void TutorialManager::UploadTutorialLog(const std::string& talkId, bool isSkip,
                                        const std::optional<std::vector<std::string>>& skipTalks,
                                        const std::optional<std::vector<std::string>>& skipSteps) {
    std::string logId = GetLogGuideId();
    if (talkId.empty() && logId == _lastTutorialLogId) return;
    _lastTutorialLogId = logId;
    StartupHooks::UploadTutorialLog(logId, talkId, isSkip, skipTalks, skipSteps, 0);
}

void TutorialManager::ResetStaticFields() {
    _tutorialConfigDic.reset();
    IsGuiding = false;
    IsTutorialBattle = false;
    StoryLineCount = 0;
    _instructionIndex = 0;
    _lastTutorialLogId.reset();
    CurTutorial.reset();
    CurClickable = {};
}

void InstallTutorialHooks() {
    StaticResetRegistry::Add("TutorialManager", &TutorialManager::ResetStaticFields);
    StaticResetRegistry::Add("TutorialEventListener", &TutorialEventListener::ResetStaticFields);
    StartupHooks::TutorialManagerForceGuideEndFlag = &TutorialManager::ForceGuideEndFlag;
    StartupHooks::TutorialManagerLoadTutorialResourcesRoutine = &TutorialManager::LoadTutorialResourcesRoutine;
    TutorialGuideHook::IsGuiding = [] { return TutorialManager::IsGuiding; };
}
