#pragma once
// Reading the parameters of a command text that has been split at '@'.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/BattleNumberText.h"

namespace LogParameters {

// The piece at the index; a text with fewer pieces raises an index error.
inline std::string_view At(const std::vector<std::string_view>& pieces, size_t index) {
    if (index >= pieces.size()) throw IndexOutOfRangeException();
    return pieces[index];
}

inline int32_t IntAt(const std::vector<std::string_view>& pieces, size_t index) {
    return BattleNumberText::ParseInt(At(pieces, index));
}

inline float SingleAt(const std::vector<std::string_view>& pieces, size_t index) {
    return BattleNumberText::ParseSingle(At(pieces, index));
}

}  // namespace LogParameters
