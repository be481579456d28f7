#pragma once
// The welfare entries of the HUD drop list: one for the funds, one for the featured pass, a default welfare
// entry, one per running battle pass season and one for the toad package on sale. Their numbers rise with how
// little the player has to do there, so an entry with something to collect moves up; the list is laid out again
// after each refresh. With OpenDropPattern off, one single button instead opens the hub on the most urgent tab.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class HudDropList;
class TraceHudButton;
class UserData;
struct WharfViewIps;
struct BattlePassData;

class WelfareHudView : public engine::Component {
public:
    static constexpr const char* TypeName = "WelfareHudView";
    static constexpr const char* FundEntryObjPath = "Hud/Prefabs/HudFuliFundEntry";
    static constexpr const char* PassEntryObjPath = "Hud/Prefabs/HudFuliPassEntry";
    static constexpr const char* DefaultEntryObjPath = "Hud/Prefabs/HudFuliDefaultEntry";
    static constexpr const char* BattlePassEntryObjPath = "Hud/Templates/HudFuliBattlePassEntry";
    static constexpr const char* ToadEntryObjPath = "Hud/Prefabs/HudFuliToadEntry";
    static constexpr const char* ToadClickEvent = "toad_bar_button_click";

    // The drop list's numbers: the lower, the higher the entry.
    static constexpr int32_t ToadNumber = 1;
    static constexpr int32_t FeaturedPassInactiveNumber = 700;
    static constexpr int32_t FeaturedPassActiveNumber = 1400;
    static constexpr int32_t DefaultNumber = 1300;
    static constexpr int32_t NothingToDoNumber = 9999;

    engine::NodeRef ToadEntry;
    engine::Ref<engine::Button> ToadButton;
    bool OpenDropPattern = true;
    engine::Ref<::TraceHudButton> SingleButton;
    engine::Ref<::HudDropList> HudDropList;

    // One triple of the single button: number, the hub's parameter, red count.
    using WharfEntry = std::tuple<int32_t, std::shared_ptr<WharfViewIps>, int32_t>;

    void RefreshView();
    // The toad entry's countdown ran out: it leaves the list.
    void Expire();
    // The reminder's button: hidden, then the hub on the toad tab.
    void ToadButtonClick();
    void InitialWharfList();
    void InitialSingleButton();
    const std::vector<WharfEntry>& WharfViewList() const { return _WharfViewList; }

    // The drop list number of a season: 2 + id with a reward ready, + 500 more with nothing ready and the paid
    // track not bought, + 1000 with it bought; none for an id that is not a decimal integer.
    static std::optional<int32_t> BattlePassNumber(const std::string& id, const BattlePassData& pass,
                                                   const UserData& user);
    // The entries, or null.
    engine::Node* BattlePassEntry(const std::string& id) const;
    engine::Node* FundEntry(const std::string& id) const;
    engine::Node* PassEntry() const { return _passEntry.Get(); }
    engine::Node* DefaultEntry() const { return _defaultEntry.Get(); }
    engine::Node* ToadHudEntry() const { return _toadEntry.Get(); }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the fund table gives: whether a fund is active, the entry's number and the fund it is keyed by.
    struct Funds {
        bool active = false;
        int32_t number = NothingToDoNumber;
        std::string fundId;
    };
    struct Season {
        std::string id;
        int32_t number = 0;
    };

    Funds EvaluateFunds(UserData& user, int64_t now) const;
    int32_t PassNumber(const UserData& user) const;
    // The seasons with an entry, in table order; an id that is not a number is logged once and left out.
    std::vector<Season> QualifyingSeasons(UserData& user, int64_t now);
    void RefreshFundEntry(UserData& user, int64_t now);
    void RefreshPassEntries(const UserData& user);
    void RefreshBattlePassEntries(UserData& user, int64_t now);
    // True when an existing toad entry was given its data, which ends the refresh.
    bool RefreshToadEntry(const UserData& user, int64_t now);
    // Loads an entry template once per key; place gets the new node and keeps it (true) or not (it is destroyed).
    void LoadEntry(const std::string& key, const char* path, std::function<bool(engine::Node&)> place);

    engine::NodeRef _passEntry;
    engine::NodeRef _defaultEntry;
    engine::NodeRef _toadEntry;
    std::map<std::string, engine::NodeRef, std::less<>> _fundEntryDict;
    std::map<std::string, engine::NodeRef, std::less<>> _battlePassEntryDict;
    std::vector<WharfEntry> _WharfViewList;
    // Entries whose template is on its way: loaded once however often the HUD refreshes meanwhile.
    std::set<std::string, std::less<>> _loading;
    // Ids already reported as not numbers, so each is logged once.
    std::set<std::string, std::less<>> _badIds;
    EventToken _toadClickToken = 0;
};
