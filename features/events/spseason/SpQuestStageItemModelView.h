#pragma once
// The special quest stage the player picked last: its season, quest set and board page. The board reopens
// with them after a fight of that stage.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

// The board's page, also the index of the difficulty schedule of a special season.
enum class SpQuestStageListBoardViewPageType : int32_t { Easy = 0, Normal = 1 };

// Parameter of "SpQuestStageListBoardView": (quest set id, season id, page).
using SpQuestStageListBoardParam =
    std::tuple<std::optional<std::string>, std::optional<std::string>, SpQuestStageListBoardViewPageType>;

class SpQuestStageItemModelView {
public:
    static inline std::optional<std::string> SelectedSeasonId;
    static inline std::optional<std::string> SelectedQuestSetId;
    static inline SpQuestStageListBoardViewPageType SelectedStageListBoardViewPageType =
        SpQuestStageListBoardViewPageType::Easy;

    static SpQuestStageListBoardParam BoardParam() {
        return {SelectedQuestSetId, SelectedSeasonId, SelectedStageListBoardViewPageType};
    }
    static void ResetStaticFields() {
        SelectedSeasonId.reset();
        SelectedQuestSetId.reset();
        SelectedStageListBoardViewPageType = SpQuestStageListBoardViewPageType::Easy;
    }
};
