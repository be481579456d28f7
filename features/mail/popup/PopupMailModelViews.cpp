/*
 * Resolves a pop-up mail id into the texts, parameters and rewards its body shows, and forgets the
 * container's id on deactivation. An id without a table row leaves empty texts and null rewards
 * instead of failing.
 */
#include "features/mail/popup/PopupMailModelViews.h"

#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "startup/loading/I18NLoadingItem.h"

void ContentPopupMailModelView::Deactivate() {
    _popupMailId.clear();
    ModelViewBase::Deactivate();
}

std::string PopupMailModelView::Pick(const std::vector<I18NTextDic>& entries) {
    const std::string language = std::to_string(I18NLoadingItem::SystemLanguage());
    const std::string* fallback = nullptr;
    for (const I18NTextDic& entry : entries) {
        // Only remembered, since the game language may still follow; the pointer stays valid
        // because entries outlives the loop.
        if (entry.Language == "999") fallback = &entry.Content;
        if (entry.Language == language) return entry.Content;
    }
    return fallback ? *fallback : std::string();
}

void PopupMailModelView::UpdateInternalData() {
    const auto row = GdsManager::IdPopupMail.find(_popupMailId);
    const GdsPopupMail* mail = row != GdsManager::IdPopupMail.end() ? row->second.get() : nullptr;
    YieldResult = mail ? mail->Rewards : nullptr;
    Title = mail ? Pick(mail->Title) : std::string();
    Content = mail ? Pick(mail->Content) : std::string();
    ContentParams.clear();
    _contentParams.clear();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Without a player or a held record the parameters stay empty, and the body then shows its
    // content unformatted.
    const PopupMailData* held = user && user->PopupMailIds ? user->PopupMailIds->get(_popupMailId) : nullptr;
    if (held && held->ParamsPopupMail) _contentParams = *held->ParamsPopupMail;
    // With keys "0" and "2" the count is 2, so only "0" and "1" are asked for and one parameter
    // results.
    for (size_t i = 0; i < _contentParams.size(); ++i)
        if (const std::string* value = _contentParams.get(std::to_string(i))) ContentParams.push_back(*value);
}
