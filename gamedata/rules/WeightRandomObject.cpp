/*
 * Holds the replaceable draw hook, empty until set, and the default draw, which needs a total of
 * at least 1.
 */
#include "gamedata/rules/WeightRandomObject.h"

#include <random>

#include "foundation/Utility.h"

std::function<int32_t(int32_t)> WeightRandomObject::Draw;

int32_t WeightRandomObject::DrawFresh(int32_t total) {
    std::mt19937 generator(static_cast<uint32_t>(Foundation::Utility::GetRandomSeed()));
    return std::uniform_int_distribution<int32_t>(1, total)(generator);
}
