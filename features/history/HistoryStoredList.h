#pragma once
// The history book's "new" marks: per-player stored lists of ids joined by ",". The key's presence is the red
// point, so removing the last id deletes the key.

#include <string>
#include <string_view>
#include <vector>

namespace HistoryStoredList {

// The ids of the list; an absent or empty key is an empty list.
std::vector<std::string> Read(std::string_view key);
bool Contains(std::string_view key, std::string_view id);
// When the stored text is not empty: one occurrence of the id leaves the list, the rest is stored joined by ",",
// or the key is deleted when nothing is left. Returns whether the id was listed.
bool Remove(std::string_view key, std::string_view id);

}  // namespace HistoryStoredList
