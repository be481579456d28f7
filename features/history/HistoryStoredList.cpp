/*
 * Reads and edits lists of ids kept as text in the player preferences. Nothing is cached: each
 * call reads the stored text again.
 */
#include "features/history/HistoryStoredList.h"

#include <algorithm>

#include "net/PlayerPrefsUtil.h"
#include "ui/respond/BattleRespondReactions.h"

namespace HistoryStoredList {

std::vector<std::string> Read(std::string_view key) { return BattleRespondReactions::ReadList(key); }

bool Contains(std::string_view key, std::string_view id) {
    const std::vector<std::string> list = Read(key);
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool Remove(std::string_view key, std::string_view id) {
    if (PlayerPrefsUtil::GetString(key).empty()) return false;
    std::vector<std::string> list = Read(key);
    auto it = std::find(list.begin(), list.end(), id);
    const bool listed = it != list.end();
    // Only the first match goes: "a,b,a" without "a" is stored as "b,a".
    if (listed) list.erase(it);
    // Text that yields no ids ends here too, so the key is deleted although false is returned.
    if (list.empty()) {
        PlayerPrefsUtil::DeleteKey(key);
        return listed;
    }
    std::string joined;
    for (size_t i = 0; i < list.size(); ++i) joined += (i == 0 ? "" : ",") + list[i];
    PlayerPrefsUtil::SetString(key, joined);
    return listed;
}

}  // namespace HistoryStoredList
