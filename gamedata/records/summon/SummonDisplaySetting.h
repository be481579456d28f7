#pragma once
// How a summon pool's card and page look in one period, the language pictures of their titles, and the
// scheduled entry that carries a look for a time window.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/rules/TimeSchedules.h"

// One picture for one client language ("999": any other language).
class I18NImage {
public:
    static constexpr std::string_view AnyLanguage = "999";

    I18NImage() = default;
    // "image", "language".
    explicit I18NImage(const nlohmann::ordered_json& object);

    std::string Image;
    std::string Language;

    // The first picture for the language number, else the last "999" one met, else the first; null for an
    // empty list.
    static const I18NImage* Select(const std::vector<std::shared_ptr<I18NImage>>& images, int32_t language);
};

class TitleImage {
public:
    TitleImage() = default;
    // One picture per element of the array; a missing array leaves the list absent.
    explicit TitleImage(const nlohmann::ordered_json* array);

    std::optional<std::vector<std::shared_ptr<I18NImage>>> TitleImageStructs;
};

class SummonDisplaySetting {
public:
    SummonDisplaySetting() = default;
    // "preview_heroes" and "preview_hero_info_ui" must be present.
    explicit SummonDisplaySetting(const nlohmann::ordered_json& object);

    std::string RateDescription;
    std::string Bg;
    std::string CountdownColor;
    std::string Frame;
    std::string Effect;
    std::string ItemTemplate;
    std::vector<std::string> PreviewHeroes;  // the first is shown on the card and in the promotion popup
    std::shared_ptr<TitleImage> TitleImages;
    std::string ShowViewBg;
    std::string ShowViewBgColor;  // hexadecimal, without "#"
    std::string ShowViewHeroBg;
    std::string ShowViewBottomBg;
    std::string ShowViewInfoKey;
    std::string ShowViewEffect;
    std::shared_ptr<TitleImage> ShowViewTitle;
    std::string PreviewHeroInfoUi;
    std::string BiographyHeroPreviewImg;
    std::string BiographyHeroPreviewName;
};

class ScheduledSummonDisplaySetting : public ScheduledObject {
public:
    ScheduledSummonDisplaySetting() = default;
    // The window, then the look under "summon_display_setting", which must be present.
    explicit ScheduledSummonDisplaySetting(const nlohmann::ordered_json& object);

    std::shared_ptr<SummonDisplaySetting> DisplaySetting;
};

template <>
struct RecordLayout<I18NImage> {
    using Fields = FieldList<Field<0, &I18NImage::Image>, Field<1, &I18NImage::Language>>;
};
template <>
struct RecordLayout<TitleImage> {
    using Fields = FieldList<Field<0, &TitleImage::TitleImageStructs>>;
};
template <>
struct RecordLayout<SummonDisplaySetting> {
    using R = SummonDisplaySetting;
    using Fields =
        FieldList<Field<0, &R::RateDescription>, Field<1, &R::Bg>, Field<2, &R::CountdownColor>, Field<3, &R::Frame>,
                  Field<4, &R::Effect>, Field<5, &R::ItemTemplate>, Field<6, &R::PreviewHeroes>,
                  Field<7, &R::TitleImages>, Field<8, &R::ShowViewBg>, Field<9, &R::ShowViewBgColor>,
                  Field<10, &R::ShowViewHeroBg>, Field<11, &R::ShowViewBottomBg>, Field<12, &R::ShowViewInfoKey>,
                  Field<13, &R::ShowViewEffect>, Field<14, &R::ShowViewTitle>, Field<15, &R::PreviewHeroInfoUi>,
                  Field<16, &R::BiographyHeroPreviewImg>, Field<17, &R::BiographyHeroPreviewName>>;
};
template <>
struct RecordLayout<ScheduledSummonDisplaySetting> {
    using Base = ScheduledObject;
    using Fields = FieldList<Field<ScheduledObject::StartKeyIndex, &ScheduledSummonDisplaySetting::DisplaySetting>>;
};
