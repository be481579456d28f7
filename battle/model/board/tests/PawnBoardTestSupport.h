#pragma once
// Boards for the board tests: laid from rows of colour letters (row 0 first; Y P R B G, '.' an empty cell),
// and a fixture whose battle has a seeded generator.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "battle/model/BattleRandom.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/tests/BattleTestSupport.h"

namespace boardtest {

// A board without lines and without moves: colour (x + 2y) mod 5.
inline constexpr std::array<std::string_view, 5> kStableRows{"YPRBGYP", "RBGYPRB", "GYPRBGY", "PRBGYPR", "BGYPRBG"};

inline ElementEnum ColorOf(char letter) {
    switch (letter) {
        case 'Y':
            return ElementEnum::Yellow;
        case 'P':
            return ElementEnum::Purple;
        case 'R':
            return ElementEnum::Red;
        case 'B':
            return ElementEnum::Blue;
        case 'G':
            return ElementEnum::Green;
        default:
            return ElementEnum::None;
    }
}

inline char LetterOf(ElementEnum color) { return "?YPRBG"[static_cast<int>(color)]; }

inline void LayBoard(PawnsData& board, const std::array<std::string_view, 5>& rows) {
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const char letter = rows[y][x];
            board.SetBattleElement(PawnsData::GetIndexFromCoordinate(x, y),
                                   letter == '.'
                                       ? nullptr
                                       : std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ColorOf(letter),
                                                                       GdsEnumPawnStatus::Normal));
        }
    }
}

// The board as 35 letters in cell order, '.' for an empty cell.
inline std::string Letters(const PawnsData& board) {
    std::string text;
    for (int i = 0; i < PawnsData::ElementCount; ++i) {
        const auto& pawn = board.GetBattleElement(i);
        text += pawn ? LetterOf(pawn->ElementEnum) : '.';
    }
    return text;
}

class SeededBoardTest : public battletest::FreshBattleTest {
protected:
    void SetUp() override {
        FreshBattleTest::SetUp();
        Seed(0);
    }
    static void Seed(int32_t seed) { AbstractBattleCommand::BattleData().Random.emplace(seed); }
    static PawnsData& Board() { return AbstractBattleCommand::PawnsData(); }
    static BattleRandom& Random() { return *AbstractBattleCommand::BattleData().Random; }
};

}  // namespace boardtest
