#pragma once
// The alliance screens' readings of the alliance settings: position names, join type, trophy threshold,
// flag and icon sprites by stored index, and the "seen ago" text. A value without an entry in the settings
// gives an empty text (or no sprite) and one logged error instead of reading past a list.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

namespace AllianceSettingsText {

// The localised name of a position number text.
std::string PositionName(std::string_view position);
// The localised name of a join type.
std::string JoinTypeName(std::string_view joinType);
// The trophy threshold at a stored index, as decimal text.
std::string RequiredTrophies(int32_t index);
// The sprite address of the flag or the icon at a stored index text; none when there is no such entry.
std::optional<std::string> FlagSprite(std::string_view index);
std::optional<std::string> IconSprite(std::string_view index);
// The label of a language code from the language table.
std::string LanguageName(std::string_view language);
// "ui_now" up to 60 s, "ui_more_than_n_days" beyond the settings' away-day limit when capped, else one time
// unit followed by "ui_ago".
std::string SeenAgo(int64_t seconds, bool capped = true);

// Loads the sprite at the address into the image; no address clears its sprite.
void SetSprite(const engine::Ref<engine::Image>& image, const std::optional<std::string>& address,
               engine::Object* owner);

// A subscription held as an untyped handle, so that a screen keeps all of its own in one list.
template <class E, class F>
std::shared_ptr<void> Hold(E& event, F handler) {
    return std::make_shared<typename E::Subscription>(event.Subscribe(std::move(handler)));
}
// A button's click listener held the same way: dropping the handle removes it. None for a missing button.
std::shared_ptr<void> HoldClick(const engine::Ref<engine::Button>& button, std::function<void()> action);
// An input field's change listener, held the same way.
std::shared_ptr<void> HoldChange(const engine::Ref<engine::InputField>& field,
                                 std::function<void(const std::string&)> action);
// The characters of a UTF-8 text, as the input fields count them.
int32_t CharacterCount(std::string_view text);
// A decimal index text; 0 with one logged error for a text that is not a number.
int32_t IndexOf(std::string_view text, std::string_view what);

}  // namespace AllianceSettingsText
