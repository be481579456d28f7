#include "gamedata/rules/RuleDesignLookup.h"

#include "base/Exceptions.h"

std::function<int32_t(std::string_view)> RuleDesignLookup::ItemMaxNum;
std::function<std::optional<std::string>(std::string_view)> RuleDesignLookup::ItemDisplayName;

int32_t RuleDesignLookup::GetItemMaxNum(std::string_view itemId) {
    if (!ItemMaxNum) throw InvalidOperationException("the item table lookup is not installed");
    return ItemMaxNum(itemId);
}

std::optional<std::string> RuleDesignLookup::GetItemDisplayName(std::string_view itemId) {
    // A label is display only: without the table nothing is named.
    if (!ItemDisplayName) return std::nullopt;
    return ItemDisplayName(itemId);
}

std::function<std::vector<RuleFriendInvite>()> RuleDesignLookup::FriendInvites;

std::vector<RuleFriendInvite> RuleDesignLookup::GetFriendInvites() {
    if (!FriendInvites) return {};
    return FriendInvites();
}
