#pragma once
// The history book: its settings (table "HistorySetting", the record "1"), the letters of historical figures
// that arrive as the player clears history stages (table "HistoryLetter") and the romance chapters around one
// hero each (table "Romance"). Every key of their JSON rows is optional.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsHistorySetting : public GdsAbstractBase {
public:
    GdsHistorySetting() = default;
    explicit GdsHistorySetting(const nlohmann::ordered_json& row);

    std::shared_ptr<Cost> OpenCondition;  // 3: opens the history book; always made from a JSON row
    std::string RewardItemId;             // 4: the item the history stages reward
    std::string DefaultHistoryLetter;     // 5: id of the first letter
};

class GdsHistoryLetter : public GdsAbstractBase {
public:
    GdsHistoryLetter() = default;
    explicit GdsHistoryLetter(const nlohmann::ordered_json& row);

    std::string Icon;                                         // 3
    std::string Title;                                        // 4: text key
    std::string Content;                                      // 5: text key
    std::string Sender;                                       // 6: text key
    std::string AppearCondition;                              // 7: the history stage that brings the letter
    std::optional<std::vector<std::string>> ReplyChoiceList;  // 8: text keys in display order
    std::optional<std::vector<std::string>> AnswerList;       // 9: entry i answers choice i
};

class GdsRomance : public GdsAbstractBase {
public:
    GdsRomance() = default;
    explicit GdsRomance(const nlohmann::ordered_json& row);

    std::string Chapter;                                    // 3: campaign season whose stages form the romance
    std::string HeroSkeleton;                               // 4: also taken as the hero's id
    std::string HeroImage;                                  // 5: empty: none
    std::string HeroName;                                   // 6: text key
    std::string HeroNickName;                               // 7: text key
    std::string UnlockCondition;                            // 8: the history stage that unlocks the romance
    int32_t Order = 0;                                      // 9: ascending sort key
    std::optional<std::vector<std::string>> CharSoundList;  // 10: voice lines
};

template <>
struct RecordLayout<GdsHistorySetting> {
    using R = GdsHistorySetting;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::OpenCondition>, Field<4, &R::RewardItemId>, Field<5, &R::DefaultHistoryLetter>>;
};
template <>
struct RecordLayout<GdsHistoryLetter> {
    using R = GdsHistoryLetter;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::Icon>, Field<4, &R::Title>, Field<5, &R::Content>, Field<6, &R::Sender>,
                             Field<7, &R::AppearCondition>, Field<8, &R::ReplyChoiceList>, Field<9, &R::AnswerList>>;
};
template <>
struct RecordLayout<GdsRomance> {
    using R = GdsRomance;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::Chapter>, Field<4, &R::HeroSkeleton>, Field<5, &R::HeroImage>,
                             Field<6, &R::HeroName>, Field<7, &R::HeroNickName>, Field<8, &R::UnlockCondition>,
                             Field<9, &R::Order>, Field<10, &R::CharSoundList>>;
};
