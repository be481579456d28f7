/*
 * Builds the texts and loads the sprites that leaderboard rows have in common. The score functions
 * return a string for the caller to place, while SetCostTime and the sprite functions write to the
 * widgets they are given. SetAllianceSprites turns the two index texts into addresses through
 * ListEntry and passes them to SetSprite, whose result may arrive later. Bad indexes and missing
 * settings are logged and leave the image alone, so a row is still filled in its other parts.
 */
#include "features/ranking/RankingRowTexts.h"

#include <optional>
#include <vector>

#include "base/NumberParse.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace RankingRowTexts {

std::string StageScore(const std::string& stageId, const std::string& score) {
    if (stageId.empty()) return score;
    const std::optional<int64_t> stage = base::TryParseInt64(stageId);
    if (!stage) {
        engine::Log::Warning("RankingRowTexts: the stage id \"" + stageId + "\" is no integer; the score is shown");
        return score;
    }
    // Stage 0 is answered before the lookup, which would otherwise make it "0-0" if it has no
    // position.
    if (*stage == 0) return "0";
    // The lookup takes the id as text; the parsed number serves only for the checks above. A stage
    // with province 3 and stage 12 reads "3-12".
    const SeasonProvinceStageInfo* info = UserData::GetSeasonProvinceStageInfo(stageId);
    return std::to_string(info ? info->Province : 0) + "-" + std::to_string(info ? info->Stage : 0);
}

std::string AllianceScore(const std::string& score, int32_t titanLevel) {
    if (titanLevel <= 0) return score;
    return I18N::GetString(TitanStarLevelKey, {score, titanLevel});
}

void SetCostTime(const engine::Ref<engine::Text>& text, int32_t useTime) {
    engine::Text* line = text.Get();
    if (!line) return;
    // The visibility is set on both paths, so a reused row whose new entry has no use time hides
    // the line of the old one.
    line->GetNode()->SetActive(useTime > 0);
    if (useTime > 0) line->text = I18N::GetString(TitanTimeCostKey, {Foundation::Utility::SecondsFormat(useTime, 2)});
}

namespace {

// The entry of the list at a decimal index; none, logged, for another text or an index outside it.
const std::string* ListEntry(const std::vector<std::string>& list, const std::string& index, const char* what) {
    const std::optional<int64_t> at = base::TryParseInt64(index);
    // A list of 5 entries accepts "0" to "4". The size is cast to a signed type so that the
    // comparison with the signed index is not made in unsigned arithmetic.
    if (!at || *at < 0 || *at >= static_cast<int64_t>(list.size())) {
        engine::Log::Warning(std::string("RankingRowTexts: the alliance ") + what + " \"" + index +
                             "\" is no index of its list; the sprite is left");
        return nullptr;
    }
    // The pointer leads into the settings' own list, so it is for immediate use and not for
    // keeping.
    return &list[static_cast<size_t>(*at)];
}

}  // namespace

void SetAllianceSprites(const engine::Ref<engine::Image>& flag, const engine::Ref<engine::Image>& icon,
                        const std::string& flagIndex, const std::string& iconIndex, engine::Object* owner) {
    const GdsSetting* setting = GdsManager::GdsSetting();
    const Alliance* alliance = setting ? setting->Alliance.get() : nullptr;
    if (!alliance) {
        engine::Log::Warning("RankingRowTexts: no alliance settings; the flag and the icon are left");
        return;
    }
    // Flag and icon are checked separately, so a bad flag index does not stop the icon from
    // loading.
    if (const std::string* address = ListEntry(alliance->FlagArr, flagIndex, "flag")) SetSprite(flag, *address, owner);
    if (const std::string* address = ListEntry(alliance->IconArr, iconIndex, "icon")) SetSprite(icon, *address, owner);
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::string& address, engine::Object* owner) {
    GetSpriteUtil::GetSpriteAsync(
        address,
        [image](const engine::AssetRef& sprite, engine::Object*) {
            PlinthUtils::Utility::SetImageSprite(image, sprite);
        },
        owner);
}

void CachedTemplateAsync(const engine::Template*& cache, const char* path,
                         std::function<void(const engine::Template*)> callback) {
    // The cache is captured by reference and the path as a bare pointer, so both must outlive the
    // load. A local variable as the cache would dangle.
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
        cache, path, [&cache, path, callback = std::move(callback)](const engine::Template* loaded) {
            // A failed load leaves the cache as it was, and the callback still runs with null so
            // that the caller learns of it.
            if (loaded)
                cache = loaded;
            else
                engine::Log::Error(std::string("the row template ") + path + " does not load");
            if (callback) callback(loaded);
        });
}

}  // namespace RankingRowTexts
