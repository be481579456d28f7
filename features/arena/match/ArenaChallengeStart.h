#pragma once
// The steps the junior arena's opponent pop-up and records pop-up share before a challenge: the season
// settling check, the arena energy check with its shortage flow, the opponent lookup behind the common mask,
// the client version check and the hand-over to the challenge screen.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct GetArenaTargetInfoResponseData;

namespace arena_challenge_start {

inline constexpr const char* EnergyItemId = "1076";
inline constexpr const char* EnergyRefillOfferId = "307";
inline constexpr const char* ChallengeViewName = "ArenaChallengeView";
inline constexpr const char* ClientNotMatchDialogName = "ClientNotMatchDialog";

// The arena energy one junior fight takes: the ArenaEnergy amount of the arena setting's fight cost.
int32_t BattleEnergyCost();
bool HasBattleEnergy();
// While the season is being settled (a result time that has passed): the toast, and true.
bool SeasonSettling();
// The use-energy-goods screen while an energy item is held; else, with the dialogue, the common dialogue whose
// refill button opens the refill offer, without it the offer at once.
void ShowEnergyShortage(bool withDialogue);
// The common mask, then the opponent's defence lookup.
void LookUpTarget(const std::string& targetId);
// With the version check on and this client older than the opponent's: the version dialogue, and true.
bool ClientTooOld(const std::string& opponentVersion);
// Opens the challenge screen for the junior fight the lookup's reply describes.
void OpenChallenge(const GetArenaTargetInfoResponseData& reply, bool isRevenge, std::optional<std::string> recordId);
// The lookup's refusal 10702: the mask goes and its toast shows.
void ShowTargetError();

}  // namespace arena_challenge_start
