#pragma once
// Shared by the monster and drop cards: the record lookup that reports a missing id once per binding, the
// sprite callback into an image, and the tap handler bound on the card's own float target.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/store/GdsDataDictionary.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

namespace campaign_cards {

// The record of id, or null. Drop ids come from the server's rewards, so a missing one is logged with the
// table's not-found text (once until `reported` is cleared by the next binding) rather than thrown.
template <class T>
const T* Lookup(const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view id, bool& reported) {
    if (id.empty()) return nullptr;
    const T* record = OptionalRecord(table, id);
    if (!record && !reported) {
        reported = true;
        engine::Log::Error(GdsNotFoundMessage(id));
    }
    return record;
}

// Puts an arriving sprite into the image, unless the image went first.
inline GetSpriteUtil::SpriteAction IntoImage(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite, engine::Object*) {
        if (engine::Image* target = image.Get()) target->sprite = sprite;
    };
}

// Makes `onTap` the one handler of the float target on the card's node, replacing any handler bound before.
inline void BindTap(engine::Component& card, FloatTarget::ClickDownAction onTap) {
    if (FloatTarget* target = card.GetComponent<FloatTarget>()) target->ClickDownEvent = std::move(onTap);
}

}  // namespace campaign_cards
