#pragma once
// What the leaderboard rows and lines share: the score line of a stage-scored player and of an alliance, the
// time line of an alliance, and an alliance's flag and icon sprites from the alliance settings.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

struct LeaderBoardAllianceBriefInfo;

namespace RankingRowTexts {

inline constexpr const char* TitanStarLevelKey = "ui_titan_star_level";
inline constexpr const char* TitanTimeCostKey = "ui_titan_time_cost";
inline constexpr const char* NotInRankingKey = "ui_not_in_ranking";

// The score when the stage is empty; "<province>-<stage>" for a non-zero stage id (0-0 for a stage without a
// position); "0" for stage 0. A stage id that is no integer shows the score, logged.
std::string StageScore(const std::string& stageId, const std::string& score);
// The score, or "ui_titan_star_level" with the score and the titan level when the level is above 0.
std::string AllianceScore(const std::string& score, int32_t titanLevel);
// The time line, shown only for a use time above 0 ("ui_titan_time_cost" with the two largest units).
void SetCostTime(const engine::Ref<engine::Text>& text, int32_t useTime);
// The flag and icon sprites of the alliance settings' lists. An index that is no integer or lies outside its
// list leaves that sprite as it is, logged.
void SetAllianceSprites(const engine::Ref<engine::Image>& flag, const engine::Ref<engine::Image>& icon,
                        const std::string& flagIndex, const std::string& iconIndex, engine::Object* owner);
// Loads the sprite at the address into the image when it arrives (while the owner lives).
void SetSprite(const engine::Ref<engine::Image>& image, const std::string& address, engine::Object* owner);

// A row template kept in the caller's static field: handed on at once when cached, else loaded once, stored
// and handed on (null when it does not load).
void CachedTemplateAsync(const engine::Template*& cache, const char* path,
                         std::function<void(const engine::Template*)> callback);

}  // namespace RankingRowTexts
