#pragma once
// The presentation events of the board moves: a swap ("E"), a special pawn's trigger ("T"), an elimination
// pass ("PawnsEliminate"), the refill ("PawnsFill") and the rearrangement of a stuck board ("PawnsRearrange").
// Each ends with the common ending, which waits for every moving pawn view to come to rest.

#include <array>
#include <cstdint>
#include <memory>

#include "battle/model/board/FallFillInfos.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "foundation/Coordinate.h"

class PawnsExchangeBattleViewEvent : public AbstractBattleViewEvent {
public:
    explicit PawnsExchangeBattleViewEvent(const ExchangeEventParams* params);
    void BeginProcess() override;

    Coordinate _coordinate1;
    Coordinate _coordinate2;
    // The first enemy's stun refresh in a titan or world-boss fight; null otherwise.
    std::shared_ptr<ActionResult> _refreshStunnedActionResult;
};

class PawnsTriggerBattleViewEvent : public AbstractBattleViewEvent {
public:
    explicit PawnsTriggerBattleViewEvent(const TriggerEventParams* params);
    void BeginProcess() override;

    std::shared_ptr<EliminateInfo> _eliminateInfo;
    std::shared_ptr<ActionResult> _refreshStunnedActionResult;

private:
    engine::Routine Process();
};

class PawnsEliminateBattleViewEvent : public AbstractBattleViewEvent {
public:
    explicit PawnsEliminateBattleViewEvent(const EliminateEventParams* params);
    void BeginProcess() override;

    std::shared_ptr<EliminateInfo> _eliminateInfo;

    // Sounds played when a special pawn appears.
    static constexpr const char* BombAppearSound = "BlasterAppear";
    static constexpr const char* GemAppearSound = "BlitzBallAppear";

private:
    engine::Routine Process();
    // The bombs and gems the pass made, grown from nothing once the eliminations have shown.
    void SpawnGeneratedPawns() const;
};

class PawnsFillBattleViewEvent : public AbstractBattleViewEvent {
public:
    explicit PawnsFillBattleViewEvent(const FillEventParams* params);
    void BeginProcess() override;

    std::shared_ptr<FallFillInfos> _fillInfos;
    // Per column, the new pawns already placed in this fill: each one enters one row further down.
    std::array<int32_t, PawnsData::Width> _deltaYs{};
};

class PawnsRearrangeBattleViewEvent : public AbstractBattleViewEvent {
public:
    explicit PawnsRearrangeBattleViewEvent(const RearrangeEventParams* params);
    void BeginProcess() override;

    // For each old board index, the pawn's new index.
    RearrangeEventParams _infos{};

private:
    engine::Routine Process();
};
