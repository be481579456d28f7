/*
 * Shows the daily quests as open or locked and opens their list on a tap. Refresh sets the labels
 * from the model, while the icons come straight from the held player through CurrentIcons.
 * RefreshYields keeps a pool of images that it extends when more icons are needed and hides when
 * fewer are. Sprites load asynchronously, so an image can be visible before its picture arrives.
 */
#include "features/quest/hub/PveDailyQuestView.h"

#include <string>

#include "features/quest/daily/DailyQuestViewHelper.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

// This week's reward icons of the held player; none without a player or before its daily set gave this week's
// entry (a player without daily quests has none).
std::vector<std::string> CurrentIcons() {
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    // The cast also turns a negative weekday into a large index. With 3 entries, weekday index 3
    // or above gives no icons.
    if (!user || static_cast<size_t>(user->CurrWeekEnum) >= user->WeekRewardIcons.size()) return {};
    return user->CurrWeekRewardIcons();
}

}  // namespace

void PveDailyQuestView::OnEnable() {
    ViewBase::OnEnable();
    buttonToken_ = PlinthUtils::Utility::AddButtonClickListener(itemButton, [this] { OnItemButtonClick(); });
}

void PveDailyQuestView::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(itemButton, buttonToken_);
    buttonToken_ = 0;
    ViewBase::OnDisable();
}

void PveDailyQuestView::Refresh() {
    PveDailyQuestModelView& model = ModelView();
    PlinthUtils::Utility::SetActive(redPointObject, model.ShowRedPoint);
    // One of the two labels is shown at a time, and the text set at the end of this method goes to
    // that one.
    if (engine::Text* locked = lockedText.Get()) locked->GetNode()->SetActive(!model.IsOpened);
    if (engine::Text* progress = progressText.Get()) progress->GetNode()->SetActive(model.IsOpened);
    // The icons first, so that icons made now take the grey too.
    RefreshYields();
    UiEffectHelper::SetContentGray(!model.IsOpened, GetNode());
    if (model.IsOpened)
        PlinthUtils::Utility::SetTextContent(progressText,
                                             I18N::GetString(DailyQuestViewHelper::CurrWeekEnumViewKey()));
    else
        PlinthUtils::Utility::SetTextContent(lockedText, model.LockedInfoText);
}

void PveDailyQuestView::RefreshYields() {
    const std::vector<std::string> icons = CurrentIcons();
    engine::Node* root = yieldImageRoot.Get();
    const engine::Image* prototype = yieldImageTemplate.Get();
    // With 2 images made and 3 icons, one copy is added. If a later refresh has 1 icon, nothing is
    // made and the second and third images are hidden below. Without a root or template, the
    // images already made still serve.
    while (_yieldImages.size() < icons.size() && root && prototype) {
        engine::Node* copy = GetEngine()->Instantiate(*prototype->GetNode(), root);
        engine::Image* image = copy ? copy->GetComponent<engine::Image>() : nullptr;
        // A failed copy leaves the pool size unchanged, so without this break the loop would never
        // end.
        if (!image) break;
        _yieldImages.emplace_back(image);
    }
    // Runs over the whole pool and not just the icons, so that surplus images from an earlier
    // refresh are switched off.
    for (size_t k = 0; k < _yieldImages.size(); ++k) {
        engine::Image* image = _yieldImages[k].Get();
        // An image may have been destroyed since it was made. Its slot stays in the pool, so
        // position k still belongs to icon k.
        if (!image) continue;
        const bool shown = k < icons.size();
        image->GetNode()->SetActive(shown);
        if (!shown) continue;
        // The sprite may arrive after the image is gone, so the callback keeps a Ref and checks
        // it.
        engine::Ref<engine::Image> target(image);
        GetSpriteUtil::GetSpriteAsync(
            icons[k],
            [target](const engine::AssetRef& sprite, engine::Object*) {
                if (engine::Image* shownImage = target.Get()) shownImage->sprite = sprite;
            },
            image);
    }
}

void PveDailyQuestView::OnItemButtonClick() {
    PveDailyQuestModelView& model = ModelView();
    // Tests the same flag as Refresh, so a locked entry answers with the text that its label
    // shows.
    if (model.IsOpened) {
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(DailyQuestListView);
    } else {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(model.LockedInfoText, false);
    }
}

void PveDailyQuestView::Register() {
    using engine::AddField;
    using V = PveDailyQuestView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call ends here, so the type is registered once.
    if (registry.Find("PveDailyQuestView")) return;
    auto& type = registry.Register<V>("PveDailyQuestView", engine::PhaseEndOfFrame);
    AddField(type, "progressText", &V::progressText);
    AddField(type, "lockedText", &V::lockedText);
    AddField(type, "itemButton", &V::itemButton);
    AddField(type, "redPointObject", &V::redPointObject);
    AddField(type, "yieldImageRoot", &V::yieldImageRoot);
    AddField(type, "yieldImageTemplate", &V::yieldImageTemplate);
}
