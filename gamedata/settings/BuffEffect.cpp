#include "gamedata/settings/BuffEffect.h"

#include <algorithm>

#include "base/Exceptions.h"

int32_t BuffEffect::GetValue(int32_t level) const {
    if (ValueArray.empty() || level < 0) throw IndexOutOfRangeException();
    return ValueArray[std::min<size_t>(static_cast<size_t>(level), ValueArray.size() - 1)];
}
