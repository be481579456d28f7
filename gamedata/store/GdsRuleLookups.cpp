// The design lookups of the rule vocabulary, installed when the store finishes a load and cleared by its reset,
// so that costs, rewards, constraints and attribute labels read the loaded tables.

#include "gamedata/store/GdsRuleLookups.h"

#include "gamedata/records/social/GdsFriendInvite.h"
#include "gamedata/rules/RuleDesignLookup.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTroop.h"

namespace {

// The campaigns of the friend-invitation table in table order; a record stored as nil offers none.
std::vector<RuleFriendInvite> FriendInvites(const GdsDataDictionary<GdsFriendInvite>* table) {
    // Order is kept but positions are not: nil records and null rewards are skipped, so a reward
    // list holding a, null, b yields the ids of a and b at positions 0 and 1.
    std::vector<RuleFriendInvite> invites;
    // An absent table gives an empty list, the same answer as a table without records.
    if (!table) return invites;
    for (auto [id, record] : *table) {
        if (!record) continue;
        RuleFriendInvite invite;
        // A record without a package name still yields an invite; its PackageName stays at the
        // default.
        if (record->PackageName) invite.PackageName = *record->PackageName;
        for (const auto& reward : record->FriendRewardList)
            if (reward) invite.FriendRewardIds.push_back(reward->Id);
        for (const auto& reward : record->InvitorRewardList)
            if (reward) invite.InvitorRewardIds.push_back(reward->Id);
        invites.push_back(std::move(invite));
    }
    return invites;
}

}  // namespace

// The lambdas capture nothing and read GdsManager's static tables at each call, so they see
// whatever table is in place then, not the one present at installation.
void GdsRuleLookups::Install() {
    using M = GdsManager;
    RuleDesignLookup::ItemMaxNum = [](std::string_view id) { return RequiredRecord(M::IdItemDictionary, id).MaxNum; };
    // This lookup answers nullopt for an absent table, an unknown id or a nil record. The other
    // item lookups go through RequiredRecord, which yields a reference and so has no such answer.
    RuleDesignLookup::ItemDisplayName = [](std::string_view id) -> std::optional<std::string> {
        const GdsItem* item = nullptr;
        // The order matters: the table is tested before it is searched, and item before it is
        // dereferenced below.
        if (!M::IdItemDictionary || !M::IdItemDictionary->TryGetValue(id, item) || !item) return std::nullopt;
        return item->DisplayName;
    };
    RuleDesignLookup::ItemDesign = [](std::string_view id) {
        const GdsItem& item = RequiredRecord(M::IdItemDictionary, id);
        return RuleItemDesign{item.Star, static_cast<int32_t>(item.Type)};
    };
    RuleDesignLookup::HeroDesign = [](std::string_view id) {
        const GdsHero& hero = RequiredRecord(M::IdHeroDictionary, id);
        return RuleUnitDesign{hero.Star, static_cast<int32_t>(hero.Element), static_cast<int32_t>(hero.RealmEnum)};
    };
    RuleDesignLookup::TroopDesign = [](std::string_view id) {
        const GdsTroop& troop = RequiredRecord(M::IdTroopDictionary, id);
        // Troops pass 0 in the field where heroes pass their realm; in RealmEnum, 0 is RealmNone.
        return RuleUnitDesign{troop.Star, static_cast<int32_t>(troop.Element), 0};
    };
    // The list is built anew at each call, and get() hands over a null pointer when no table is
    // held, which the helper accepts.
    RuleDesignLookup::FriendInvites = [] { return FriendInvites(M::IdFriendInviteDict.get()); };
}

// Empties every lookup that Install sets, so the two lists must be kept in step: one left out here
// would go on reading the manager's tables after the reset.
void GdsRuleLookups::Clear() {
    RuleDesignLookup::ItemMaxNum = nullptr;
    RuleDesignLookup::ItemDisplayName = nullptr;
    RuleDesignLookup::ItemDesign = nullptr;
    RuleDesignLookup::HeroDesign = nullptr;
    RuleDesignLookup::TroopDesign = nullptr;
    RuleDesignLookup::FriendInvites = nullptr;
}
