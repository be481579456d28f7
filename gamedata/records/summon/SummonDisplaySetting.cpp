/*
 * Reads a pool's look from JSON and picks a title picture by client language. A scheduled entry
 * lets ScheduledObject take its window first, then requires the nested look, whose constructor
 * builds two picture lists from optional arrays. Select later scans such a list and returns a raw
 * pointer owned by the list's shared pointers, so it must not outlive them.
 */
#include "gamedata/records/summon/SummonDisplaySetting.h"

#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using json_rows::Text;

I18NImage::I18NImage(const Json& object) : Image(Text(object, "image")), Language(Text(object, "language")) {}

const I18NImage* I18NImage::Select(const std::vector<std::shared_ptr<I18NImage>>& images, int32_t language) {
    // Languages are stored as text, so the number is converted once and compared as a string: 1
    // matches "1" but not "01".
    const std::string wanted = std::to_string(language);
    const I18NImage* any = nullptr;
    for (const auto& image : images) {
        if (!image) continue;
        if (image->Language == wanted) return image.get();
        // No return here, since a later entry may still match exactly: with "999", "1" and a
        // wanted 1, the second one answers.
        if (image->Language == AnyLanguage) any = image.get();
    }
    if (any) return any;
    // Reached without an exact or "999" picture; front() needs the empty check before it.
    return images.empty() ? nullptr : images.front().get();
}

TitleImage::TitleImage(const Json* array) {
    if (!array || array->is_null()) return;
    // Created before the loop so that an empty array gives a present, empty list, distinct from
    // the absent list of a missing or null array.
    TitleImageStructs.emplace();
    for (const auto& element : *array) TitleImageStructs->push_back(std::make_shared<I18NImage>(element));
}

SummonDisplaySetting::SummonDisplaySetting(const Json& object)
    : RateDescription(Text(object, "rate_description")),
      Bg(Text(object, "bg")),
      CountdownColor(Text(object, "countdown_color")),
      Frame(Text(object, "frame")),
      Effect(Text(object, "effect")),
      ItemTemplate(Text(object, "item_prefab")),
      PreviewHeroes(GdsAbstractBase::GetDataFromArray<std::string>(object, "preview_heroes")),
      TitleImages(std::make_shared<TitleImage>(json_rows::Find(object, "title_image"))),
      ShowViewBg(Text(object, "show_view_bg")),
      ShowViewBgColor(Text(object, "show_view_bg_color")),
      ShowViewHeroBg(Text(object, "show_view_hero_bg")),
      ShowViewBottomBg(Text(object, "show_view_bottom_bg")),
      ShowViewInfoKey(Text(object, "show_view_info_key")),
      ShowViewEffect(Text(object, "show_view_effect")),
      ShowViewTitle(std::make_shared<TitleImage>(json_rows::Find(object, "show_view_title"))),
      // The token's text: a string as it is, anything else as its JSON text.
      PreviewHeroInfoUi(json_rows::TextOf(GdsAbstractBase::Require(object, "preview_hero_info_ui"))),
      BiographyHeroPreviewImg(Text(object, "biography_hero_preview_img")),
      BiographyHeroPreviewName(Text(object, "biography_hero_preview_name")) {}

ScheduledSummonDisplaySetting::ScheduledSummonDisplaySetting(const Json& object)
    : ScheduledObject(object),
      DisplaySetting(
          std::make_shared<SummonDisplaySetting>(GdsAbstractBase::Require(object, "summon_display_setting"))) {}
