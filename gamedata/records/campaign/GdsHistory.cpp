/*
 * Builds the history book's records from JSON rows, entirely in member initialiser lists. The
 * initialisers run in the order the members are declared in the header, so the two orders are kept
 * the same.
 */
#include "gamedata/records/campaign/GdsHistory.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using json_rows::OptionalTextEntries;

GdsHistorySetting::GdsHistorySetting(const Json& row)
    : GdsAbstractBase(row),
      OpenCondition(std::make_shared<Cost>(GdsRow::Value(row, "open_condition"))),
      RewardItemId(GdsRow::Text(row, "rewards_item")),
      DefaultHistoryLetter(GdsRow::Text(row, "default_history_letter")) {}

// The two lists stay optional, so a letter can have no list at all as opposed to an empty one.
GdsHistoryLetter::GdsHistoryLetter(const Json& row)
    : GdsAbstractBase(row),
      Icon(GdsRow::Text(row, "icon")),
      Title(GdsRow::Text(row, "title")),
      Content(GdsRow::Text(row, "content")),
      Sender(GdsRow::Text(row, "sender")),
      AppearCondition(GdsRow::Text(row, "appear_condition")),
      ReplyChoiceList(OptionalTextEntries(row, "reply_choices")),
      AnswerList(OptionalTextEntries(row, "answer_text")) {}

// The unlock condition is kept as plain text here, unlike the setting's open condition, which
// becomes a Cost.
GdsRomance::GdsRomance(const Json& row)
    : GdsAbstractBase(row),
      Chapter(GdsRow::Text(row, "chapter")),
      HeroSkeleton(GdsRow::Text(row, "hero_spine")),
      HeroImage(GdsRow::Text(row, "hero_image")),
      HeroName(GdsRow::Text(row, "hero_name")),
      HeroNickName(GdsRow::Text(row, "hero_nickname")),
      UnlockCondition(GdsRow::Text(row, "unlock_condition")),
      Order(GdsRow::Int32(row, "order")),
      CharSoundList(OptionalTextEntries(row, "char_sound")) {}
