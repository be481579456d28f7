#pragma once
// The welfare entries of the HUD drop list. So far one entry per running battle pass season, numbered so that a
// season with a reward ready rises above one with nothing to do; the list is laid out again after each refresh.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class HudDropList;
class UserData;
struct BattlePassData;

class WelfareHudView : public engine::Component {
public:
    static constexpr const char* TypeName = "WelfareHudView";
    static constexpr const char* BattlePassEntryObjPath = "Hud/Templates/HudFuliBattlePassEntry";

    engine::Ref<::HudDropList> HudDropList;

    void RefreshView();
    // The drop list number of a season: 2 + id with a reward ready, + 500 more with nothing ready and the paid
    // track not bought, + 1000 with it bought; none for an id that is not a decimal integer.
    static std::optional<int32_t> BattlePassNumber(const std::string& id, const BattlePassData& pass,
                                                   const UserData& user);
    // The entry of a season, or null.
    engine::Node* BattlePassEntry(const std::string& id) const;

    static void RegisterType();

private:
    void RefreshBattlePassEntries();

    std::map<std::string, engine::NodeRef, std::less<>> _battlePassEntryDict;
    // Seasons whose entry template is on its way: loaded once however often the HUD refreshes meanwhile.
    std::set<std::string, std::less<>> _loading;
    // Ids already reported as not numbers, so each is logged once.
    std::set<std::string, std::less<>> _badIds;
};
