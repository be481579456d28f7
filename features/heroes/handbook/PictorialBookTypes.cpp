/*
 * Sorts hero stars into four quality groups and gives access to the id list behind each group
 * number.
 */
#include "features/heroes/handbook/PictorialBookTypes.h"

#include <stdexcept>

int32_t PictorialBookCardIdList::GroupOf(int32_t realStar) {
    switch (realStar) {
        case 5: return 0;
        case 4: return 1;
        case 3: return 2;
        case 2:
        case 1: return 3;
        default: return -1;
    }
}

// The -1 that GroupOf returns for an unknown star ends in the exception, so callers must filter it
// out first.
std::vector<std::string>& PictorialBookCardIdList::Group(int32_t group) {
    switch (group) {
        case 0: return SsrList;
        case 1: return SrList;
        case 2: return RList;
        case 3: return NList;
        default: throw std::out_of_range("PictorialBookCardIdList: no group " + std::to_string(group));
    }
}

void PictorialBookCardIdList::Clear() {
    SsrList.clear();
    SrList.clear();
    RList.clear();
    NList.clear();
}
