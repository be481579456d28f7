/*
 * Sorts the design table's leaderboard ids into page and sub-page lists and counts the red points
 * of each list. UpdateInternalData rebuilds everything from the table and the running player
 * state, lists first, since the counts are summed over them.
 */
#include "features/ranking/RankingModelView.h"

#include "base/Wrapping.h"
#include "gamedata/records/arena/GdsLeaderBoard.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

std::shared_ptr<UserData> RankingModelView::UserData() { return UserDataUpdateManager::UserDataInstance; }

void RankingModelView::UpdateInternalData() {
    // Emptied first, because the ids below are appended and a second update would otherwise list
    // them twice.
    for (auto* list : {&KingDomIdList, &GlobalIdList, &KingDomPlayerIdList, &KingDomAllianceIdList, &GlobalPlayerIdList,
                       &GlobalAllianceIdList})
        list->clear();
    const auto& table = GdsManager::IdLeaderBoardDictionary;
    if (table)
        for (const std::string& id : table->Keys()) {
            const GdsLeaderBoard* board = OptionalRecord(table, id);
            if (!board) continue;
            // Each kind named here puts its id in two lists: a KingdomAlliances board goes into
            // KingDomIdList and KingDomAllianceIdList. A board of another kind appears in none.
            switch (board->RankType) {
                case GdsLeaderBoard::KingdomPlayers:
                    KingDomIdList.push_back(id);
                    KingDomPlayerIdList.push_back(id);
                    break;
                case GdsLeaderBoard::KingdomAlliances:
                    KingDomIdList.push_back(id);
                    KingDomAllianceIdList.push_back(id);
                    break;
                case GdsLeaderBoard::AllPlayers:
                    GlobalIdList.push_back(id);
                    GlobalPlayerIdList.push_back(id);
                    break;
                case GdsLeaderBoard::AllAlliances:
                    GlobalIdList.push_back(id);
                    GlobalAllianceIdList.push_back(id);
                    break;
                default:
                    break;
            }
        }
    // The type needs its global qualifier, since inside this class the plain name means the static
    // method.
    const std::shared_ptr<::UserData> user = UserData();
    // Sums the red points of a list, so boards with 2, 0 and 3 give 5; without a player state the
    // sum is 0.
    auto red = [&user](const std::vector<std::string>& ids) {
        int32_t count = 0;
        if (user)
            for (const std::string& id : ids) count = base::WrapAdd(count, user->GetRankingRedNum(id));
        return count;
    };
    KingdomRed = red(KingDomIdList);
    GlobalRed = red(GlobalIdList);
    KingDomPlayerRed = red(KingDomPlayerIdList);
    KingDomAllianceRed = red(KingDomAllianceIdList);
    GlobalPlayerRed = red(GlobalPlayerIdList);
    GlobalAllianceRed = red(GlobalAllianceIdList);
}
