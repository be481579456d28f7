/*
 * Keeps the design tables behind static std::function slots and answers the rules' queries through
 * them. The slots start empty and are shared by the whole process, so they must be assigned before
 * the first query that needs them. Design records and stack limits cannot be answered without
 * their slot and throw; display names and friend invitations fall back to an empty result.
 */
#include "gamedata/rules/RuleDesignLookup.h"

#include "base/Exceptions.h"

std::function<int32_t(std::string_view)> RuleDesignLookup::ItemMaxNum;
std::function<std::optional<std::string>(std::string_view)> RuleDesignLookup::ItemDisplayName;

std::function<RuleUnitDesign(std::string_view)> RuleDesignLookup::HeroDesign;
std::function<RuleUnitDesign(std::string_view)> RuleDesignLookup::TroopDesign;
std::function<RuleItemDesign(std::string_view)> RuleDesignLookup::ItemDesign;

namespace {
// Tests the slot on every call, because calling an empty std::function would throw
// std::bad_function_call, which does not name the table. An empty HeroDesign gives "the hero table
// lookup is not installed".
template <class F>
auto Installed(const F& lookup, const char* table, std::string_view id) {
    if (!lookup) throw InvalidOperationException(std::string("the ") + table + " table lookup is not installed");
    return lookup(id);
}
}  // namespace

RuleUnitDesign RuleDesignLookup::GetHeroDesign(std::string_view baseId) { return Installed(HeroDesign, "hero", baseId); }
RuleUnitDesign RuleDesignLookup::GetTroopDesign(std::string_view baseId) {
    return Installed(TroopDesign, "troop", baseId);
}
RuleItemDesign RuleDesignLookup::GetItemDesign(std::string_view itemId) { return Installed(ItemDesign, "item", itemId); }

int32_t RuleDesignLookup::GetItemMaxNum(std::string_view itemId) {
    return Installed(ItemMaxNum, "item", itemId);
}

std::optional<std::string> RuleDesignLookup::GetItemDisplayName(std::string_view itemId) {
    // A label is display only: without the table nothing is named.
    if (!ItemDisplayName) return std::nullopt;
    return ItemDisplayName(itemId);
}

std::function<std::vector<RuleFriendInvite>()> RuleDesignLookup::FriendInvites;

std::vector<RuleFriendInvite> RuleDesignLookup::GetFriendInvites() {
    // Callers see the same empty list here as for a table without campaigns.
    if (!FriendInvites) return {};
    return FriendInvites();
}
