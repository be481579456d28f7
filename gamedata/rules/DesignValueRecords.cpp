/*
 * Turns parsed JSON objects into the value records. Scalars are read in the member initialisers
 * through the json_rows accessors, while nested yields, costs and constraints are handed their
 * sub-value and held as newly allocated shared objects. Lists are appended in array order in the
 * constructor bodies. StageStars differs: it is filled by a static function that tests for each
 * key first.
 */
#include "gamedata/rules/DesignValueRecords.h"

#include "base/Exceptions.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using namespace json_rows;

ChallengeRankingReward::ChallengeRankingReward(const Json& object)
    : RankingBegin(Int32At(object, "ranking_begin")),
      RankingEnd(Int32At(object, "ranking_end")),
      Rewards(std::make_shared<Yield>(KeyAt(object, "rewards"))) {}

ChallengeModes::ChallengeModes(const Json& object)
    : Province(TextAt(object, "province")),
      HeroConstraint(std::make_shared<Constraint>(KeyAt(object, "hero_constraint"))),
      TroopConstraint(std::make_shared<Constraint>(KeyAt(object, "troop_constraint"))),
      ItemConstraint(std::make_shared<Constraint>(KeyAt(object, "item_constraint"))) {
    for (const auto& reward : ArrayAt(object, "ranking_reward"))
        RankingReward.push_back(std::make_shared<ChallengeRankingReward>(reward));
}

ChallengeRule::ChallengeRule(const Json& object)
    : SpecialRule(TextAt(object, "special_rule")), Min(Int32At(object, "min")), Max(Int32At(object, "max")) {}

GdsI18NText::GdsI18NText(const Json& object) : Language(TextAt(object, "language")) {
    // Null is tested before the text is read, so Content stays nullopt for a stored null.
    if (const Json& content = KeyAt(object, "content"); !content.is_null()) Content = TextAt(object, "content");
}

// One pass in list order: an exact match returns at once, even when a fallback was already noted.
// For "999", "en" and language "en" the second entry wins.
std::string GdsI18NText::Pick(const std::vector<std::shared_ptr<GdsI18NText>>& texts, std::string_view language) {
    const GdsI18NText* fallback = nullptr;
    for (const auto& text : texts) {
        if (!text) continue;
        // A match whose Content is null gives the empty text and does not go on to the fallback.
        if (text->Language == language) return text->Content.value_or("");
        // Keeps the first fallback entry; the pointer stays valid because the vector holds the
        // entry throughout the call.
        if (!fallback && text->Language == FallbackLanguage) fallback = text.get();
    }
    return fallback ? fallback->Content.value_or("") : std::string();
}

ItemLimit::ItemLimit(const Json& object)
    : Item(TextAt(object, "item")),
      Num(Int32At(object, "num")),
      CD(Int32At(object, "CD")),
      ShowLimit(BoolAt(object, "show_limit")),
      Desc(TextAt(object, "desc")) {}

TalentPointAttr::TalentPointAttr(const Json& object) : Num(Int32At(object, "num")) {
    std::string text = TextAt(object, "attr");
    Attr = UnifiedAttr::Create(text);
    // A null address is refused here, so a record built from JSON has a non-null Attr.
    if (!Attr) throw ArgumentException("unknown attribute address: " + text);
}

TalentTreeLevel::TalentTreeLevel(const Json& object)
    : LevelType(static_cast<GdsTalentTreeLevelType>(Int32At(object, "LevelType"))),
      UnlockCost(std::make_shared<Cost>(KeyAt(object, "UnlockCost"))) {
    for (const auto& id : ArrayAt(object, "TalentPoints")) TalentPoints.push_back(json_rows::Text(id));
}

LaurelStage::LaurelStage(const Json& object)
    : Stage(TextAt(object, "stage")), _min(Int32At(object, "min")), _max(Int32At(object, "max")) {}

RankReward::RankReward(const Json& object)
    : Rewards(std::make_shared<Yield>(KeyAt(object, "rewards"))),
      _min(Int32At(object, "min")),
      _max(Int32At(object, "max")) {}

StageStars StageStars::FromJson(const Json& object) {
    StageStars stars;
    // Null or any other non-object gives null cost and yield pointers and an empty description.
    if (!object.is_object()) return stars;
    if (object.contains("star_desc")) stars.StarDesc = TextAt(object, "star_desc");
    // contains is also true for a key holding null, so only a missing key skips ArrayAt.
    if (object.contains("star_cost")) stars.StarCost = std::make_shared<Cost>(ArrayAt(object, "star_cost"));
    if (object.contains("star_yield")) stars.StarYeild = std::make_shared<Yield>(ArrayAt(object, "star_yield"));
    return stars;
}
