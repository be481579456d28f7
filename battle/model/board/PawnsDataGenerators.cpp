// The board's choice of generators and the first fill.
#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "battle/model/BattlePool.h"
#include "battle/model/board/CheatPawnGenerator.h"
#include "battle/model/board/FillPawnGenerator.h"
#include "battle/model/board/FillPawnStrategyGenerator.h"
#include "battle/model/board/InitPawnGenerator.h"
#include "battle/model/board/InitPawnStrategyGenerator.h"
#include "battle/model/board/PawnBoardRecords.h"
#include "battle/model/board/PawnsData.h"
#include "gamedata/board/GdsPawnBoard.h"

std::array<int32_t, 5> PawnsData::ChancesFromPawnRate(const std::vector<float>& pawnRate) {
    // The loop below writes by position without a bounds check, so a sixth fraction has to be
    // refused first; {0.2, 0.5} passes and gives {200, 500, 0, 0, 0}.
    if (pawnRate.size() > 5) {
        throw IndexOutOfRangeException("A pawn rate holds at most 5 fractions; " + std::to_string(pawnRate.size()) +
                                       " given.");
    }
    // The product is rounded to single precision before it is truncated: 0.7 gives 700, not 699.
    std::array<int32_t, 5> chances{};
    for (size_t i = 0; i < pawnRate.size(); ++i) chances[i] = base::SaturateToInt32(pawnRate[i] * 1000.0f);
    return chances;
}

void PawnsData::SetData(std::shared_ptr<IPawnGenerator> initPawnGenerator,
                        std::shared_ptr<IPawnGenerator> fillPawnGenerator,
                        std::optional<std::span<const int32_t>> chances) {
    _pawnElements.fill(nullptr);
    // The cells were emptied without SetBattleElement, so masks kept from the old pawns could
    // still make IsFull answer true.
    ForgetMasks();
    _initPawnGenerator = std::move(initPawnGenerator);
    FillPawnGenerator = std::move(fillPawnGenerator);
    const std::span<const int32_t> source = chances ? *chances : std::span<const int32_t>(DefaultColorChanceArray);
    _colorChanceArray.assign(source.begin(), source.end());
}

// Inside the class the bare names find the members InitPawnGenerator and FillPawnGenerator, so the
// leading :: is needed to reach the types.
void PawnsData::SetDefaultGenerator() { SetData(MakePooled<::InitPawnGenerator>(), MakePooled<::FillPawnGenerator>()); }

void PawnsData::SetGenerator(const std::string& boardKey) {
    const GdsPawnBoard& record = PawnBoardRecords::PawnBoard(boardKey);
    auto scripted = std::make_shared<CheatPawnGenerator>(boardKey);
    // A record without a pawn rate draws its random colours with the default chances.
    const std::array<int32_t, 5> chances =
        record.PawnRate ? ChancesFromPawnRate(*record.PawnRate) : DefaultColorChanceArray;
    // One object serves as both generators, so any state it keeps carries over from the first
    // layout to the refills.
    SetData(scripted, scripted, chances);
}

void PawnsData::InitBattleElements(PawnStrategyType strategyType, bool hasMainElement, ElementEnum mainElement) {
    StrategyType = strategyType;
    HasMainElement = hasMainElement;
    MainElement = mainElement;
    EliminatedElements.fill(0);
    // A scripted board or an intervention chosen by the set-up stays, whatever the strategy.
    if (!_initPawnGenerator) {
        // SetData also replaces a fill generator or chances that were set without a first-board
        // generator. The choice then stays: a later call with another strategy type finds a
        // generator and keeps it.
        if (strategyType != PawnStrategyType::None) {
            SetData(MakePooled<InitPawnStrategyGenerator>(), MakePooled<FillPawnStrategyGenerator>());
        } else {
            SetDefaultGenerator();
        }
    }
    // Comes last because the generator is handed the board, whose strategy fields must already be
    // set.
    _initPawnGenerator->GeneratedPawns(*this);
}
