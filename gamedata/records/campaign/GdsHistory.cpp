#include "gamedata/records/campaign/GdsHistory.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using GdsRow::Text;
using json_rows::OptionalTextEntries;

GdsHistorySetting::GdsHistorySetting(const Json& row)
    : GdsAbstractBase(row),
      OpenCondition(std::make_shared<Cost>(GdsRow::Value(row, "open_condition"))),
      RewardItemId(Text(row, "rewards_item")),
      DefaultHistoryLetter(Text(row, "default_history_letter")) {}

GdsHistoryLetter::GdsHistoryLetter(const Json& row)
    : GdsAbstractBase(row),
      Icon(Text(row, "icon")),
      Title(Text(row, "title")),
      Content(Text(row, "content")),
      Sender(Text(row, "sender")),
      AppearCondition(Text(row, "appear_condition")),
      ReplyChoiceList(OptionalTextEntries(row, "reply_choices")),
      AnswerList(OptionalTextEntries(row, "answer_text")) {}

GdsRomance::GdsRomance(const Json& row)
    : GdsAbstractBase(row),
      Chapter(Text(row, "chapter")),
      HeroSkeleton(Text(row, "hero_spine")),
      HeroImage(Text(row, "hero_image")),
      HeroName(Text(row, "hero_name")),
      HeroNickName(Text(row, "hero_nickname")),
      UnlockCondition(Text(row, "unlock_condition")),
      Order(GdsRow::Int32(row, "order")),
      CharSoundList(OptionalTextEntries(row, "char_sound")) {}
