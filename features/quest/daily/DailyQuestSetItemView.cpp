/*
 * Draws one weekday card: its title, the countdown on the current day, and up to two provinces in
 * child views. Refresh takes the weekday from the model, asks the player for that day's provinces,
 * and lets the first province's element decide the title's style. Sprites arrive asynchronously,
 * while texts and children are set at once.
 */
#include "features/quest/daily/DailyQuestSetItemView.h"

#include <exception>
#include <vector>

#include "features/quest/daily/DailyQuestSetItemViewChild.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

// The image is looked up again when the sprite arrives, because it may have been destroyed during
// the load. Until then it keeps its earlier sprite.
void LoadSprite(const engine::Ref<engine::Image>& image, const std::string& address) {
    engine::Image* target = image.Get();
    if (!target) return;
    GetSpriteUtil::GetSpriteAsync(
        address,
        [image](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::Image* loaded = image.Get()) loaded->sprite = sprite;
        },
        target);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* target = text.Get()) target->text = value;
}

}  // namespace

// Every branch sets both name labels and the decoration, because a recycled card still carries the
// look of its previous weekday.
void DailyQuestSetItemView::Refresh() {
    DailyQuestSetItemModelView& model = ModelView();
    std::vector<const GdsProvince*> provinces;
    if (model.UserData) {
        // The lookup can throw, and catching it here leaves the list empty, so the rest of the
        // method still draws the title and clears both children.
        try {
            provinces = model.UserData->GetWeekProvinces(model.WeekType);
        } catch (const std::exception& error) {
            // No daily set in force, or one without this weekday: the card shows no province.
            engine::Log::Error(std::string("DailyQuestSetItemView: ") + error.what());
        }
    }
    GetNode()->SetActive(true);

    const std::string name = I18N::GetString(model.WeekdayName);
    // An empty list counts as no element, which selects the centred title without decoration.
    const ElementEnum element = provinces.empty() ? ElementEnum::None : provinces.front()->DailyQuestElementColor;
    // The element's numeric value ends both sprite paths, so an element with value 2 loads the
    // background path followed by 2. The background is loaded for None as well, with that value's
    // number.
    const std::string number = std::to_string(static_cast<int32_t>(element));
    LoadSprite(weekTitleBg, QuestWeekTitleBgPath + number);
    if (element != ElementEnum::None) {
        SetText(weekName, name);
        // Only one of the two labels carries the name at a time; the other is emptied, not hidden.
        SetText(weekNameCenter, "");
        if (engine::Image* deco = weekTitleDeco.Get()) deco->SetEnabled(true);
        LoadSprite(weekTitleDeco, QuestWeekTitleDecoPath + number);
    } else {
        SetText(weekName, "");
        SetText(weekNameCenter, name);
        if (engine::Image* deco = weekTitleDeco.Get()) deco->SetEnabled(false);
    }

    PlinthUtils::Utility::SetActive(endTimeRoot, model.IsOpening);
    // The countdown is started only on the current weekday; on other cards its root is hidden.
    if (model.IsOpening)
        if (ShowTimeText* time = endTimeText.Get()) time->SetTime(model.LeftTime, true, nullptr, false);

    if (DailyQuestSetItemViewChild* first = child1.Get())
        first->Refresh(model.IsOpening, provinces.empty() ? nullptr : provinces[0], model.WeekType, 0);
    // A day with one province passes null here, so the second child is still refreshed and does
    // not keep an earlier province. The last argument is the child's position, 0 or 1.
    if (DailyQuestSetItemViewChild* second = child2.Get())
        second->Refresh(model.IsOpening, provinces.size() < 2 ? nullptr : provinces[1], model.WeekType, 1);
}

void DailyQuestSetItemView::Register() {
    using engine::AddField;
    using V = DailyQuestSetItemView;
    // Registered as a plain component rather than a screen, since the weekday grid creates these
    // cards.
    auto& type = engine::ComponentRegistry::Instance().Register<V>("DailyQuestSetItemView", engine::PhaseEndOfFrame);
    AddField(type, "endTimeRoot", &V::endTimeRoot);
    AddField(type, "endTimeText", &V::endTimeText);
    AddField(type, "weekName", &V::weekName);
    AddField(type, "weekNameCenter", &V::weekNameCenter);
    AddField(type, "weekTitleBg", &V::weekTitleBg);
    AddField(type, "weekTitleDeco", &V::weekTitleDeco);
    AddField(type, "child1", &V::child1);
    AddField(type, "child2", &V::child2);
    AddField(type, "QuestWeekTitleBgPath", &V::QuestWeekTitleBgPath);
    AddField(type, "QuestWeekTitleDecoPath", &V::QuestWeekTitleDecoPath);
}
