#pragma once
// The chat's view of the client. GetLanguage is the chat's source of the current language number as decimal
// text; the language loading step installs it, and while it is unset the chat reads "".

#include <functional>
#include <string>

class ChatInfo {
public:
    static inline std::function<std::string()> GetLanguage;

    static std::string Language() { return GetLanguage ? GetLanguage() : std::string(); }
};
