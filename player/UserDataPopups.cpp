// Pop-up mails and the forced pop-up records in the player state.

#include <algorithm>
#include <string>
#include <vector>

#include "gamedata/records/social/GdsMail.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommonData.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

// Runs a create command for each pop-up mail the player qualifies for and lacks, and keeps one
// forced pop-up record per kind. Ids already asked for sit in a list in CommonData, which stops
// repeated requests.
void UserData::CreatePopupMails(int64_t time) {
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return;
    std::vector<std::string>& requested = CommonData::HaveCreatePopupMailId;
    for (const auto& [id, mail] : GdsManager::IdPopupMail) {
        if (!mail) continue;
        if (std::ranges::find(requested, id) != requested.end()) continue;
        if (PopupMailIds && PopupMailIds->contains(id)) continue;
        if (mail->Requirements && mail->Requirements->Check(this, nullptr) != 0) continue;
        // Noted before the command runs, so a check made during it does not ask again.
        requested.push_back(id);
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::string>("create_popup_mail", time, self, id);
    }
}

void UserData::SetForcePop(ForcePop forcePop) {
    if (!ForcePopDic) ForcePopDic.emplace();
    // The key is read before the record is moved from.
    const int32_t kind = static_cast<int32_t>(forcePop.Type);
    ForcePopDic->insert_or_assign(kind, std::move(forcePop));
}
