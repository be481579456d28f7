#pragma once
// The result codes of the summon and accumulation-box commands, beside the generic cost check's own codes.

#include <cstdint>

namespace SummonResultCodes {

// A summon reply that carries neither "heroes", "troops" nor "items", or whose members do not read.
inline constexpr int32_t EmptyReply = 1;
// A pool the summon table lacks, a pull size or alternative index outside the pool's lists, or an alternative
// list of no known layout.
inline constexpr int32_t PoolOrCostUnknown = 1000;
// The pool is not among the pools open to the player at the command's time.
inline constexpr int32_t PoolNotOpen = 10001;
// Fewer pulls collected than one box needs.
inline constexpr int32_t BoxNotFilled = 30022;
// Every box of the current cycle is opened.
inline constexpr int32_t BoxCycleUsedUp = 30023;
// The player has no record of the box (or the box table lacks it).
inline constexpr int32_t BoxUnknown = 30024;

}  // namespace SummonResultCodes
