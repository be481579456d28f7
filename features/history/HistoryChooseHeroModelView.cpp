/*
 * Collects the romances the player may choose from and sends a choice through an upload command.
 * The list is kept between updates and extended, while the selected id is read anew from the user
 * data each time.
 */
#include "features/history/HistoryChooseHeroModelView.h"

#include <algorithm>

#include "features/history/UploadSelectRomanceCommand.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

void HistoryChooseHeroModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    if (!GdsHistoryRomanceList) GdsHistoryRomanceList.emplace();
    for (const std::string& id : user->VisibleHistoryList) {
        if (user->PreRomanceDic) {
            const int64_t* from = user->PreRomanceDic->get(id);
            // A start time equal to the current time counts as released; only a later one is
            // skipped, and an id without an entry is not held back.
            if (from && *from > UserDataUpdateManager::Time) continue;
        }
        const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, id);
        if (!romance) continue;
        if (std::find(GdsHistoryRomanceList->begin(), GdsHistoryRomanceList->end(), romance) ==
            GdsHistoryRomanceList->end())
            GdsHistoryRomanceList->push_back(romance);
    }
    SelectedRomanceId = user->SelectedRomance;
    // This must follow the loop, since the default is the first element of the list filled there.
    if (SelectedRomanceId.empty() && !GdsHistoryRomanceList->empty()) {
        SelectedRomanceId = GdsHistoryRomanceList->front()->Id;
        SelectRomance(SelectedRomanceId);
    }
}

void HistoryChooseHeroModelView::SelectRomance(const std::string& id) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    std::make_shared<UploadSelectRomanceCommand>(user->UpdateTime, user, id)->Execute();
}
