// The design lookups of the rule vocabulary, installed when the store finishes a load and cleared by its reset,
// so that costs, rewards, constraints and attribute labels read the loaded tables.

#include "gamedata/store/GdsRuleLookups.h"

#include "gamedata/rules/RuleDesignLookup.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"  // the friend-invitation record, built or still pending
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTroop.h"

namespace {

// The campaigns of the friend-invitation table in table order; the record type reads its lists once it has
// them, and an invitation table of bare records offers no campaign.
template <class T>
std::vector<RuleFriendInvite> FriendInvitesOf(const GdsDataDictionary<T>* table) {
    std::vector<RuleFriendInvite> invites;
    if constexpr (requires(const T& record) {
                      record.PackageName;
                      record.FriendRewardList;
                      record.InvitorRewardList;
                  }) {
        if (!table) return invites;
        for (auto [id, record] : *table) {
            if (!record) continue;
            RuleFriendInvite invite;
            if (record->PackageName) invite.PackageName.assign(record->PackageName->begin(), record->PackageName->end());
            for (const auto& reward : record->FriendRewardList)
                if (reward) invite.FriendRewardIds.push_back(reward->Id);
            for (const auto& reward : record->InvitorRewardList)
                if (reward) invite.InvitorRewardIds.push_back(reward->Id);
            invites.push_back(std::move(invite));
        }
    }
    return invites;
}

}  // namespace

void GdsRuleLookups::Install() {
    using M = GdsManager;
    RuleDesignLookup::ItemMaxNum = [](std::string_view id) { return RequiredRecord(M::IdItemDictionary, id).MaxNum; };
    RuleDesignLookup::ItemDisplayName = [](std::string_view id) -> std::optional<std::string> {
        const GdsItem* item = nullptr;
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
        return RuleUnitDesign{troop.Star, static_cast<int32_t>(troop.Element), 0};
    };
    RuleDesignLookup::FriendInvites = [] { return FriendInvitesOf(M::IdFriendInviteDict.get()); };
}

void GdsRuleLookups::Clear() {
    RuleDesignLookup::ItemMaxNum = nullptr;
    RuleDesignLookup::ItemDisplayName = nullptr;
    RuleDesignLookup::ItemDesign = nullptr;
    RuleDesignLookup::HeroDesign = nullptr;
    RuleDesignLookup::TroopDesign = nullptr;
    RuleDesignLookup::FriendInvites = nullptr;
}
