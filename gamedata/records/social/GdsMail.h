#pragma once
// The two kinds of server-defined mail, built only from the JSON tables the server sends at start-up: a mail
// that opens as a pop-up (server table "popup_mail") and a reward mail the client asks for once it falls due
// (server table "yield_mail").

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

// One text in one language; the language "999" stands for every other language.
class I18NTextDic {
public:
    I18NTextDic() = default;
    // "language", "content"; anything but an object fails.
    explicit I18NTextDic(const nlohmann::ordered_json& object);

    std::string Language;
    std::string Content;
};

class GdsPopupMail : public GdsAbstractBase {
public:
    GdsPopupMail() = default;
    // "rewards", "title", "content" and "package_name" are required.
    explicit GdsPopupMail(const nlohmann::ordered_json& row);

    std::string PopupMailId;
    std::shared_ptr<Cost> Requirements;  // to create the mail for a player
    std::shared_ptr<YieldResult> Rewards;
    int64_t StartTime = 0;
    std::vector<I18NTextDic> Title;
    std::vector<I18NTextDic> Content;
    std::string PopupTemplate;
    std::string VersionMax;
    std::string VersionMin;
    std::vector<std::string> PackageName;
};

class GdsYieldMail : public GdsAbstractBase {
public:
    GdsYieldMail() = default;
    explicit GdsYieldMail(const nlohmann::ordered_json& row);

    int32_t Duration = 0;   // seconds the mail stays due after StartTime; 0: without end
    int64_t StartTime = 0;  // due from this time
    std::shared_ptr<Cost> Requirements;
    bool Protected = false;  // not sent while the player's kingdom is protected
};
