/*
 * Turns stored alliance values into what the screens show, and offers the listener handles and
 * text helpers they share. The lookups start from the settings or the language table and treat an
 * absent table like an absent entry: one logged error and an empty result. Text lookups by name go
 * through Localised and sprite lookups by index through At, so the checks sit in one place.
 * HoldClick and HoldChange tie a listener's life to a shared handle that the screen keeps.
 */
#include "features/alliance/screens/AllianceSettingsText.h"

#include <vector>

#include "base/NumberParse.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Log.h"

namespace AllianceSettingsText {

namespace {

// Null when the settings are not loaded or have no alliance part. Callers pass that on as a null
// list, which ends in the usual error. The pointer is borrowed from the settings and must not be
// kept.
const Alliance* Section() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->Alliance.get() : nullptr;
}

void Missing(std::string_view what, std::string_view value) {
    engine::Log::Error("Alliance settings: no " + std::string(what) + " for \"" + std::string(value) + "\"");
}

// Takes two steps: the settings give a text key for the stored value, and I18N turns that key into
// the shown text.
std::string Localised(const OrderedMap<std::string, std::string>* dict, std::string_view what, std::string_view key) {
    const std::string* text = dict ? dict->get(std::string(key)) : nullptr;
    if (!text) {
        Missing(what, key);
        return {};
    }
    return I18N::GetString(*text);
}

std::optional<std::string> At(const std::vector<std::string>* list, std::string_view what, std::string_view index) {
    const std::optional<int32_t> i = base::TryParseInt32(index);
    // A list of 3 entries accepts "0" to "2"; "3", "-1" and "abc" are each logged and give no
    // entry.
    if (!list || !i || *i < 0 || static_cast<size_t>(*i) >= list->size()) {
        Missing(what, index);
        return std::nullopt;
    }
    return (*list)[static_cast<size_t>(*i)];
}

}  // namespace

std::string PositionName(std::string_view position) {
    const Alliance* section = Section();
    return Localised(section ? &section->PosNameDic : nullptr, "position name", position);
}

std::string JoinTypeName(std::string_view joinType) {
    const Alliance* section = Section();
    return Localised(section ? &section->JoinNameDic : nullptr, "join type name", joinType);
}

std::string RequiredTrophies(int32_t index) {
    const Alliance* section = Section();
    if (!section || index < 0 || static_cast<size_t>(index) >= section->RequiredTrophies.size()) {
        Missing("trophy threshold", std::to_string(index));
        return {};
    }
    return std::to_string(section->RequiredTrophies[static_cast<size_t>(index)]);
}

std::optional<std::string> FlagSprite(std::string_view index) {
    const Alliance* section = Section();
    return At(section ? &section->FlagArr : nullptr, "flag", index);
}

std::optional<std::string> IconSprite(std::string_view index) {
    const Alliance* section = Section();
    return At(section ? &section->IconArr : nullptr, "icon", index);
}

std::string LanguageName(std::string_view language) {
    const auto& table = GdsManager::GdsLanguage;
    const std::shared_ptr<LanguageItem>* item = table ? table->Languages.get(std::string(language)) : nullptr;
    // The table holds shared pointers, so a code that is present with a null item counts as
    // missing too.
    if (!item || !*item) {
        Missing("language", language);
        return {};
    }
    return (*item)->NickName;
}

std::string SeenAgo(int64_t seconds, bool capped) {
    // Zero and negative ages also read as now, for instance when the two clocks behind the
    // difference disagree slightly.
    if (seconds <= 60) return I18N::GetString("ui_now");
    if (capped) {
        const GdsSetting* setting = GdsManager::GdsSetting();
        const int64_t days = setting ? setting->ShowMaxAfkDays : 0;
        // With a limit of 7 days, 604800 seconds still gets the normal text and 604801 the "more
        // than" one. Without settings the limit is 0 days.
        if (seconds > days * 86400) return I18N::GetString("ui_more_than_n_days", {days});
    }
    return Foundation::Utility::SecondsFormat(seconds, 1) + I18N::GetString("ui_ago");
}

std::shared_ptr<void> HoldClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (!button.Get()) return nullptr;
    const EventToken token = PlinthUtils::Utility::AddButtonClickListener(button, std::move(action));
    // The pointer is null on purpose: a shared_ptr built with a deleter runs it even for null,
    // when the last copy goes. The handle therefore tests as false although it holds a listener.
    return std::shared_ptr<void>(
        nullptr, [button, token](void*) { PlinthUtils::Utility::RemoveButtonClickListener(button, token); });
}

std::shared_ptr<void> HoldChange(const engine::Ref<engine::InputField>& field,
                                 std::function<void(const std::string&)> action) {
    engine::InputField* input = field.Get();
    if (!input) return nullptr;
    const EventToken token = input->onValueChanged.Add(std::move(action));
    return std::shared_ptr<void>(nullptr, [field, token](void*) {
        // The field may be destroyed before the handle is dropped, so it is looked up again before
        // removing.
        if (engine::InputField* alive = field.Get()) alive->onValueChanged.Remove(token);
    });
}

int32_t CharacterCount(std::string_view text) {
    int32_t count = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped. For the bytes C3 A9
    // only C3 counts, giving one character.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

int32_t IndexOf(std::string_view text, std::string_view what) {
    // Only the number format is checked: "-3" comes back as -3, so the range is the caller's
    // concern.
    if (const std::optional<int32_t> index = base::TryParseInt32(text)) return *index;
    engine::Log::Error("Alliance: the " + std::string(what) + " \"" + std::string(text) +
                       "\" is not a number; 0 is used");
    return 0;
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::optional<std::string>& address,
               engine::Object* owner) {
    if (!image.Get()) return;
    if (!address) {
        image.Get()->sprite = {};
        return;
    }
    // The load finishes later, so the callback keeps a Ref to the image instead of a plain
    // pointer.
    GetSpriteUtil::GetSpriteAsync(
        *address,
        [image](const engine::AssetRef& sprite, engine::Object*) {
            PlinthUtils::Utility::SetImageSprite(image, sprite);
        },
        owner);
}

}  // namespace AllianceSettingsText
