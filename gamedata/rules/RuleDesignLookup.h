#pragma once
// The design-data lookups the rules need, installed by the game data manager at start-up so that the rule
// values do not depend on the table registry. A stack limit asked for without the lookup installed is an
// InvalidOperationException; a display name is then none.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A friend-invitation campaign: the client packages it applies to and the ids of its rewards on each side.
struct RuleFriendInvite {
    std::vector<std::string> PackageName;
    std::vector<int32_t> FriendRewardIds;
    std::vector<int32_t> InvitorRewardIds;
};

// What the constraints read of a hero, troop or item design record.
struct RuleUnitDesign {
    int32_t Star = 0;
    int32_t Element = 0;  // ElementEnum
    int32_t Realm = 0;    // RealmEnum; troops have none
};
struct RuleItemDesign {
    int32_t Star = 0;
    int32_t Type = 0;  // GdsEnumItemType
};

class RuleDesignLookup {
public:
    // The item record's stack limit; an unknown id fails as the item table's lookup fails.
    static std::function<int32_t(std::string_view itemId)> ItemMaxNum;
    // The item record's display name key, or none when the item table lacks the id.
    static std::function<std::optional<std::string>(std::string_view itemId)> ItemDisplayName;

    // The friend-invitation table in table order.
    static std::function<std::vector<RuleFriendInvite>()> FriendInvites;

    // Design records by base id; an unknown id fails as the table's lookup fails.
    static std::function<RuleUnitDesign(std::string_view baseId)> HeroDesign;
    static std::function<RuleUnitDesign(std::string_view baseId)> TroopDesign;
    static std::function<RuleItemDesign(std::string_view itemId)> ItemDesign;

    static int32_t GetItemMaxNum(std::string_view itemId);
    static std::optional<std::string> GetItemDisplayName(std::string_view itemId);
    static RuleUnitDesign GetHeroDesign(std::string_view baseId);
    static RuleUnitDesign GetTroopDesign(std::string_view baseId);
    static RuleItemDesign GetItemDesign(std::string_view itemId);
    // No campaign without the table.
    static std::vector<RuleFriendInvite> GetFriendInvites();
};
