#pragma once
// The online-time chests' entries of the HUD drop list: one per started chest that still has rewards, numbered
// by the chest id, and the state request of every chest row the player has unlocked and holds no state for.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Template;
}
class GdsOnlineTreasure;
class HudDropList;
class UserData;

class OnlineBoxHudView : public engine::Component {
public:
    static constexpr const char* TypeName = "OnlineBoxHudView";
    static constexpr const char* LevelBound = "b-p-level";
    static constexpr const char* VersionBound = "b-p-register_client_version";

    engine::Ref<::HudDropList> HudDropList;

    // Asks for the state of each unlocked row without one, once per row while this component lives.
    void StartCollect();
    // The entries from the player's chests, made from the loaded entry template.
    void RefreshView(const engine::Template& entryTemplate);
    // The row's level and registration-version bounds hold for the player.
    static bool Unlocked(const GdsOnlineTreasure& row, const UserData& user);

    engine::Node* Entry(const std::string& id) const;
    const std::set<std::string, std::less<>>& WaitResponse() const { return _waitResponse; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Redraws from the HUD's entry template when it is loaded.
    void RefreshFromHud();

    std::map<std::string, engine::NodeRef, std::less<>> _onlineTreasureEntry;
    std::vector<std::string> _showIdList;
    std::set<std::string, std::less<>> _waitResponse;
    // Ids already reported as not numbers, so each is logged once.
    std::set<std::string, std::less<>> _badIds;
    // Scoped, so a view freed without being disabled (its engine going at the end of a run) leaves no handler.
    Event<>::Subscription _showSubscription;
    Event<>::Subscription _claimSubscription;
};
