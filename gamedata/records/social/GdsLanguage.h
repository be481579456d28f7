#pragma once
// The game's languages: the set of the language file chosen at start-up, held in GdsManager::GdsLanguage. Not a
// table record; read by its JSON property names, so a missing property keeps its default.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"

class LanguageItem {
public:
    LanguageItem() = default;
    explicit LanguageItem(const nlohmann::ordered_json& object);

    std::string Id;  // the platform's language number as text
    std::string Name;
    std::string NickName;               // label shown for the language
    std::vector<std::string> I18NPath;  // text files
    std::string IconPath;
    std::string Separator;  // digit-group separator of large numbers
    int32_t _used = 0;
    int32_t Order = 0;           // ascending in the settings list
    std::string CharacterVoice;  // empty: none

    // Offered exactly when _used is 1.
    bool Used() const { return _used == 1; }
};

class GdsLanguage {
public:
    GdsLanguage() = default;
    explicit GdsLanguage(const nlohmann::ordered_json& object);

    std::string DefaultLanguage;                                       // used when the device's language is not offered
    OrderedMap<std::string, std::shared_ptr<LanguageItem>> Languages;  // by code, in file order

    // The codes of the offered languages in dictionary order, built on first use and kept (later changes of
    // Languages do not reach it).
    const std::vector<std::string>& GetAllUsedLanguages() const;
    // The index of id among the offered codes, or -1.
    int32_t GetIndexByCanUsedList(std::string_view id) const;

private:
    mutable std::optional<std::vector<std::string>> _canUsedLanguages;
};
