#pragma once
// The loading step of the language texts, and the owner of the game language for the whole client. The
// preloading instance chooses the language table from the built-in resources and loads the three built-in
// texts of the language, so the loading screen shows localised tips and the version before the catalogue is
// ready; the full instance loads the language's text files from the catalogue. LanguageChanged marks the
// arrival of the last text of a load.
//
// Every load has a generation: a text of an earlier load that arrives late is neither counted nor added. A
// text file of the full step's load that the catalogue cannot load is reported with the step's name.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "startup/loading/LoadingItemBase.h"

class I18NLoadingItem : public LoadingItemBase {
public:
    static constexpr const char* LanguagePath = "PreloadRes/International/Android/Language";
    static constexpr const char* PlatformSpecialTextPath = "PreloadRes/International/Google";
    static constexpr const char* PlatformCommonTextPath = "PreloadRes/International/General";
    static constexpr const char* PreloadTextAssetPath = "PreloadRes/system";
    static constexpr const char* PrefsKey = "SystemLanguage";
    // The package name whose table applies when no table names the running application.
    static constexpr const char* FallbackPackageName = "emberfall";
    static constexpr int32_t Chinese = 6;
    static constexpr int32_t ChineseSimplified = 40;

    // (version line): for the loading screen.
    static inline Event<const std::string&> GetVersionEvent;
    // The texts of a language have all been loaded.
    static inline Event<> LanguageChanged;

    // Template data: this instance is the preloading one.
    bool Preload = false;

    // The current language: the stored choice, else the default. A stored language that the chosen table no
    // longer holds gives the default for the run (the stored value stays).
    static int32_t SystemLanguage();
    // Changes the language and reloads its texts; the language in use, or one the table has no entry for, does
    // nothing.
    static void SetSystemLanguage(int32_t value);
    // Whether SystemLanguage is simplified or traditional Chinese (the two scripts share one art set).
    static bool IsChineseLanguage();
    // SystemLanguage as decimal text.
    static std::string GetLanguage();
    // The device's language (Chinese taken as simplified Chinese) when the table offers it, else the table's
    // default; the device's language while no table is chosen.
    static int32_t GetDefaultLanguage();
    // Chooses the language table from the built-in resource.
    static void InitLanguage();
    static void LoadLanguage(int32_t language, bool preload, bool raiseLanguageChanged);
    static void PreloadSource(const std::string& path, bool raiseVersion, bool raiseLanguageChanged);
    static void LoadSourceAsync(const std::string& address, bool raiseVersion);

    // Texts still to arrive in the running load.
    static int32_t LoadNumber() { return _loadNumber; }

    static void ResetStaticFields();
    static void Register();
    // The transport's language query and the player-state holder's language subscription.
    static void InstallHooks();

protected:
    void OnEnable() override;
    IteratorRoutine ActualLoadingRoutine() override;

private:
    // One text of the load of that generation has arrived.
    static void SourceArrived(uint64_t generation, bool raiseVersion, bool raiseLanguageChanged);

    // Reports a text file of the step's load that the catalogue cannot load.
    Event<const std::string&>::Subscription _sourceFailed;

    static inline int32_t _systemLanguage = 0;
    static inline int32_t _loadNumber = 0;
    static inline uint64_t _loadGeneration = 0;
    // The catalogue addresses of the running full load; empty for a preload.
    static inline std::vector<std::string> _loadAddresses;
};
