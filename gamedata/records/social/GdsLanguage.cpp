/*
 * Builds the language set from parsed JSON and answers which language codes are offered. The set's
 * constructor fills Languages; GetAllUsedLanguages filters it once into a cache, and
 * GetIndexByCanUsedList searches that cache, so an index counts offered codes only, not all
 * languages.
 */
#include "gamedata/records/social/GdsLanguage.h"

#include <algorithm>

#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;

LanguageItem::LanguageItem(const Json& object) {
    json_rows::ObjectOf(object, "language_list");
    Id = GdsRow::Text(object, "id");
    Name = GdsRow::Text(object, "name");
    NickName = GdsRow::Text(object, "nick_name");
    if (const Json* paths = GdsRow::Find(object, "i18n"); paths && !paths->is_null())
        I18NPath = GdsAbstractBase::GetListFromData<std::string>(*paths);
    IconPath = GdsRow::Text(object, "icon");
    Separator = GdsRow::Text(object, "separator");
    _used = Int32(object, "used");
    Order = Int32(object, "order");
    CharacterVoice = GdsRow::Text(object, "character_voice");
}

GdsLanguage::GdsLanguage(const Json& object) {
    json_rows::ObjectOf(object, "the language set");
    DefaultLanguage = GdsRow::Text(object, "default_language");
    const Json* list = GdsRow::Find(object, "language_list");
    // A missing or null list leaves Languages empty; the offered list is then empty too and each
    // index lookup gives -1.
    if (!list || list->is_null()) return;
    for (const auto& [code, item] : json_rows::ObjectOf(*list, "language_list").items())
        Languages.insert_or_assign(code, std::make_shared<LanguageItem>(item));
}

const std::vector<std::string>& GdsLanguage::GetAllUsedLanguages() const {
    // The optional tells "not built yet" from "built but empty", so a set that offers nothing is
    // also scanned only once.
    if (!_canUsedLanguages) {
        auto& codes = _canUsedLanguages.emplace();
        for (const auto& [code, item] : Languages)
            if (item && item->Used()) codes.push_back(code);
    }
    return *_canUsedLanguages;
}

int32_t GdsLanguage::GetIndexByCanUsedList(std::string_view id) const {
    const auto& codes = GetAllUsedLanguages();
    auto it = std::ranges::find(codes, id);
    return it == codes.end() ? -1 : static_cast<int32_t>(it - codes.begin());
}
