/*
 * Keeps the game language and fills the I18N store with its texts. A preloading step first picks a
 * language table through InitLanguage, then reads three built-in texts synchronously; a full step
 * needs that table and fetches the language's files from the catalogue through callbacks. Both
 * paths meet in SourceArrived, which counts the outstanding texts down and raises the notices at
 * zero. LoadLanguage gives every load a new generation number, and a callback holding an older one
 * is ignored.
 */
#include "startup/loading/I18NLoadingItem.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "foundation/EncryptDecrypt.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChatInfo.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/SystemLanguage.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/CurrentEngine.h"

namespace {

// The table is keyed by decimal text, so 40 is looked up as "40". Without a table the answer is
// false.
bool TableHolds(int32_t language) {
    const auto& table = GdsManager::GdsLanguage;
    return table && table->Languages.contains(std::to_string(language));
}

// The candidate's "package_name" list; none when it is absent.
std::optional<std::vector<std::string>> PackageNames(const nlohmann::ordered_json& candidate) {
    auto it = candidate.find("package_name");
    if (it == candidate.end() || it->is_null()) return std::nullopt;
    return GdsAbstractBase::GetListFromData<std::string>(*it);
}

// Removes every occurrence, searching on from the point of the last cut, so a match formed across
// a cut stays: "cc__" without "c_" gives "c_". The part must not be empty, or the loop would never
// end.
std::string Remove(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

}  // namespace

// Each read also refreshes the cached value, which is what a caller gets while no engine runs.
int32_t I18NLoadingItem::SystemLanguage() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return _systemLanguage;
    // Worked out on every read, even when a choice is stored.
    const int32_t fallback = GetDefaultLanguage();
    int32_t language = e->GetSettings().GetInt(PrefsKey, fallback);
    // While no table is chosen the stored number is returned unchecked.
    if (GdsManager::GdsLanguage && !TableHolds(language)) language = fallback;
    _systemLanguage = language;
    return language;
}

// Compares with the language last read or set, not with the stored setting. With no table chosen,
// TableHolds refuses every value.
void I18NLoadingItem::SetSystemLanguage(int32_t value) {
    if (value == _systemLanguage) return;
    if (!TableHolds(value)) return;
    _systemLanguage = value;
    engine::Settings& settings = CurrentEngine().GetSettings();
    settings.SetInt(PrefsKey, value);
    settings.Save();
    // The preload must come first, because it resets the I18N store and the full load only adds to
    // it. It raises the version line but not LanguageChanged, so listeners hear of the change
    // once, when the last catalogue text is in.
    LoadLanguage(value, true, false);
    LoadLanguage(value, false, true);
}

bool I18NLoadingItem::IsChineseLanguage() {
    const auto language = static_cast<engine::SystemLanguage>(SystemLanguage());
    return language == engine::SystemLanguage::ChineseSimplified ||
           language == engine::SystemLanguage::ChineseTraditional;
}

std::string I18NLoadingItem::GetLanguage() { return std::to_string(SystemLanguage()); }

int32_t I18NLoadingItem::GetDefaultLanguage() {
    engine::Engine* e = engine::Engine::Current();
    int32_t device = e ? static_cast<int32_t>(e->GetApplication().DeviceLanguage()) : 0;
    if (device == Chinese) device = ChineseSimplified;
    const auto& table = GdsManager::GdsLanguage;
    if (!table) return device;
    const std::vector<std::string>& offered = table->GetAllUsedLanguages();
    if (std::find(offered.begin(), offered.end(), std::to_string(device)) != offered.end()) return device;
    // Cannot fail for a table chosen by InitLanguage, which has already tested this number.
    return base::ParseInt32(table->DefaultLanguage);
}

void I18NLoadingItem::InitLanguage() {
    const std::string text = EncryptDecrypt::Decrypt(CurrentEngine().Assets().LoadResourceText(LanguagePath));
    // With exceptions turned off, malformed text gives a discarded value, which the object test
    // below refuses.
    const nlohmann::ordered_json candidates = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!candidates.is_object()) throw FormatException(std::string(LanguagePath) + ": expected one JSON object");
    const nlohmann::ordered_json* chosen = nullptr;
    // Candidates are tried in file order and the first match wins, so those after it are not
    // checked at all.
    for (const auto& [name, candidate] : candidates.items()) {
        if (!candidate.is_object()) throw FormatException(std::string(LanguagePath) + ": \"" + name + "\" is no table");
        const std::optional<std::vector<std::string>> packages = PackageNames(candidate);
        if (PlinthUtils::Utility::IsIncludePackageName(packages ? &*packages : nullptr)) {
            chosen = &candidate;
            break;
        }
    }
    // Reached only when the first pass saw every candidate, so each is known to be an object here.
    if (!chosen)
        for (const auto& [name, candidate] : candidates.items()) {
            const std::optional<std::vector<std::string>> packages = PackageNames(candidate);
            if (packages && std::find(packages->begin(), packages->end(), FallbackPackageName) != packages->end()) {
                chosen = &candidate;
                break;
            }
        }
    if (!chosen) throw InvalidOperationException(std::string(LanguagePath) + ": no language table applies");
    auto table = std::make_shared<GdsLanguage>(*chosen);
    // Checked here, once, so that the language read by every request can never fail on it later.
    if (!base::TryParseInt32(table->DefaultLanguage))
        throw FormatException(std::string(LanguagePath) + ": \"default_language\" is no integer: \"" +
                              table->DefaultLanguage + "\"");
    // Published last: a failure above leaves the previous table in place.
    GdsManager::GdsLanguage = std::move(table);
}

// For a full load raiseLanguageChanged has no effect, since LoadSourceAsync passes true itself.
void I18NLoadingItem::LoadLanguage(int32_t language, bool preload, bool raiseLanguageChanged) {
    const uint64_t generation = ++_loadGeneration;
    if (preload) {
        _loadAddresses.clear();
        // Must equal the number of paths in the loop below, and be set before it, as each
        // PreloadSource counts down before it returns. Language 40 reads "PreloadRes/system_40"
        // first.
        _loadNumber = 3;
        I18N::ResetStaticFields();
        for (const char* base : {PreloadTextAssetPath, PlatformCommonTextPath, PlatformSpecialTextPath})
            PreloadSource(std::string(base) + "_" + std::to_string(language), true, raiseLanguageChanged);
        return;
    }
    const auto& table = GdsManager::GdsLanguage;
    if (!table) throw InvalidOperationException("No language table is chosen.");
    const std::shared_ptr<LanguageItem>* entry = table->Languages.get(std::to_string(language));
    if (!entry || !*entry)
        throw KeyNotFoundException("The language table has no entry " + std::to_string(language) + ".");
    const std::vector<std::string> paths = (*entry)->I18NPath;
    // The count and the whole address list are in place before the first request, so an early
    // callback finds them complete.
    _loadNumber = static_cast<int32_t>(paths.size());
    _loadAddresses.clear();
    for (const std::string& path : paths) _loadAddresses.push_back(Remove(path, "c_"));
    // Walks a copy, because a nested load clears _loadAddresses.
    for (const std::string& address : std::vector<std::string>(_loadAddresses)) {
        // A load started from a handler of this one makes the rest of this list late.
        if (generation != _loadGeneration) return;
        LoadSourceAsync(address, false);
    }
}

void I18NLoadingItem::PreloadSource(const std::string& path, bool raiseVersion, bool raiseLanguageChanged) {
    const std::string text = CurrentEngine().Assets().LoadResourceText(path);
    const uint64_t generation = _loadGeneration;
    I18N::AddSource(text);
    SourceArrived(generation, raiseVersion, raiseLanguageChanged);
}

void I18NLoadingItem::LoadSourceAsync(const std::string& address, bool raiseVersion) {
    const uint64_t generation = _loadGeneration;
    AssetBundleManager::LoadAsync<engine::Asset>(
        address,
        AssetBundleManager::LoadComplete<engine::Asset>(
            [generation, raiseVersion](const std::string&, const engine::Asset* asset) {
                // Tested before the text is added, so a late file of the former language cannot
                // mix into the new one.
                if (generation != _loadGeneration) return;
                I18N::AddSource(asset->Text());
                SourceArrived(generation, raiseVersion, true);
            }),
        nullptr, AssetBundleManager::UnloadEnum::WhenComplete);
}

void I18NLoadingItem::SourceArrived(uint64_t generation, bool raiseVersion, bool raiseLanguageChanged) {
    if (generation != _loadGeneration) return;
    // A preload counts 3, 2, 1, 0, and only the third text gets past this line.
    if (--_loadNumber != 0) return;
    if (raiseLanguageChanged) LanguageChanged.Invoke();
    if (raiseVersion) {
        const std::string version = engine::Engine::Current() ? CurrentEngine().GetApplication().Version() : "";
        // The label is itself a loaded text, so the line can be built only after the sources are
        // added.
        GetVersionEvent.Invoke(I18N::GetString("version_colon") + version);
    }
}

void I18NLoadingItem::OnEnable() {
    LoadingItemBase::OnEnable();
    // Hands over the function rather than a value, so each call gets the current language.
    ChatInfo::GetLanguage = &GetLanguage;
}

IteratorRoutine I18NLoadingItem::ActualLoadingRoutine() {
    // The table has to be chosen before SystemLanguage is read below, or the stored language would
    // go unchecked.
    if (Preload) InitLanguage();
    LoadLanguage(SystemLanguage(), Preload, true);
    if (!Preload) {
        // A file the catalogue cannot load is never counted, so this load's notice would never come: the step
        // reports it by name (and fails when it has not completed yet).
        _sourceFailed = AssetBundleManager::LoadFailedEvent.Subscribe(
            [this, generation = _loadGeneration](const std::string& address) {
                // The event reports any asset that fails, so other addresses and failures after a
                // newer load has begun are passed over.
                if (generation != _loadGeneration ||
                    std::find(_loadAddresses.begin(), _loadAddresses.end(), address) == _loadAddresses.end())
                    return;
                ErrorHappen = true;
                LoadingItemErrorAction.Invoke(ItemName(), "The language file \"" + address + "\" cannot be loaded.");
            });
    }
    // The step does not wait for catalogue texts; they may arrive after it has completed.
    co_yield nullptr;
}

// The generation is raised, not zeroed: from zero, a later load could reach the number an old
// callback still holds.
void I18NLoadingItem::ResetStaticFields() {
    GetVersionEvent.Clear();
    LanguageChanged.Clear();
    _loadNumber = 0;
    _loadAddresses.clear();
    // A load still under way is late from now on.
    ++_loadGeneration;
}

void I18NLoadingItem::Register() {
    auto& type = RegisterStep<I18NLoadingItem>("I18NLoadingItem");
    // Lets template data decide which of the two roles an instance plays.
    engine::AddField(type, "Preload", &I18NLoadingItem::Preload);
}

void I18NLoadingItem::InstallHooks() {
    NetworkManager::Hooks::GameLanguage = [] { return SystemLanguage(); };
    UserDataUpdateManager::Hooks::SubscribeLanguageChanged = [](std::function<void()> handler) {
        // The token is kept in the returned function, which removes exactly this handler when
        // called.
        const EventToken token = LanguageChanged.Add(std::move(handler));
        return UserDataUpdateManager::Unsubscribe([token] { LanguageChanged.Remove(token); });
    };
}
