#pragma once
// The handbook's realm pages and the four quality groups of a page.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class PictorialBookPageType : int32_t { None = 0, All = 1, Wei = 2, Shu = 3, Wu = 4, Qun = 5 };

// The hero design ids of one page, by quality group: 5 stars, 4, 3, and 1 or 2.
struct PictorialBookCardIdList {
    std::vector<std::string> SsrList;
    std::vector<std::string> SrList;
    std::vector<std::string> RList;
    std::vector<std::string> NList;

    static constexpr int32_t GroupCount = 4;
    // The group of a stored star (5 -> 0, 4 -> 1, 3 -> 2, 1 or 2 -> 3); -1 for any other.
    static int32_t GroupOf(int32_t realStar);
    std::vector<std::string>& Group(int32_t group);
    void Clear();
};

// One row of a handbook page: a header [("-1", group)] or up to five (hero design id, group) pairs.
using PictorialBookRow = std::vector<std::pair<std::string, int32_t>>;

inline constexpr int32_t PictorialBookPageCount = 5;
inline constexpr int32_t PictorialBookRowSize = 5;
inline constexpr const char* PictorialBookHeaderId = "-1";
