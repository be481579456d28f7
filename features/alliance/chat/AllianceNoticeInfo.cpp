/*
 * Drives the alliance banner, where either the panel or its open button is visible.
 * ShowNoticeInfoPanel is the entry point: it hides both outside the Alliance channel, sends an
 * unread statement to the pop-up, and otherwise shows the panel unless the player has closed it.
 * RefreshView fills the panel from the current alliance and the design settings. The closed mark
 * is static, so all instances share it and it survives disabling the component.
 */
#include "features/alliance/chat/AllianceNoticeInfo.h"

#include <memory>
#include <string>

#include "base/NumberParse.h"
#include "features/alliance/model/AllianceData.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"

using PlinthUtils::Utility;

namespace {

// The sprite at the position the text names in the list; none for a text that is not a position of it.
const std::string* SpriteAt(const std::vector<std::string>* list, const std::string& position) {
    // With a list of three, "2" gives the last sprite, while "3", "-1" and a text that is no
    // number give null.
    const std::optional<int32_t> index = base::TryParseInt32(position);
    if (!list || !index || *index < 0 || static_cast<size_t>(*index) >= list->size()) return nullptr;
    return &(*list)[static_cast<size_t>(*index)];
}

// Without a path nothing is requested, so the image keeps the sprite it had.
void LoadSprite(const engine::Ref<engine::Image>& image, const std::string* path, engine::Object* owner) {
    if (!image || !path) return;
    // The callback may run later, so it captures its own copy of the image reference instead of
    // the caller's parameter.
    GetSpriteUtil::GetSpriteAsync(
        *path, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        owner);
}

}  // namespace

// Keeps the panel and the open button opposite to each other. Hiding both is done directly in
// ShowNoticeInfoPanel.
void AllianceNoticeInfo::ShowPanel(bool show) {
    Utility::SetActive(NoticeInfoPanel, show);
    if (engine::Button* open = OpenButton.Get()) open->GetNode()->SetActive(!show);
}

void AllianceNoticeInfo::ShowNoticeInfoPanel() {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!alliance || !user || user->ChatChannelType != GdsEnumChatChannel::Alliance) {
        Utility::SetActive(NoticeInfoPanel, false);
        if (engine::Button* open = OpenButton.Get()) open->GetNode()->SetActive(false);
        return;
    }
    // This comes before the closed check, so an unread statement opens the pop-up even when the
    // player has closed the banner.
    if (!user->ReadAllianceStatement && !alliance->AllianceStatement.empty()) {
        DetailButtonClick();
        return;
    }
    // A closed banner is not refreshed here, because OpenButtonClick refreshes it before showing
    // it.
    if (!_status) RefreshView();
    ShowPanel(!_status);
}

// Sprite positions come as text from the alliance and index the lists of the design settings.
// Missing settings leave the images alone but the text is still set.
void AllianceNoticeInfo::RefreshView() {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!alliance) return;
    const GdsSetting* setting = GdsManager::GdsSetting();
    const ::Alliance* section = setting ? setting->Alliance.get() : nullptr;
    LoadSprite(FlagImage, SpriteAt(section ? &section->FlagArr : nullptr, alliance->AllianceFlag), this);
    LoadSprite(IconImage, SpriteAt(section ? &section->IconArr : nullptr, alliance->AllianceIcon), this);
    Utility::SetTextContent(ContentText, alliance->AllianceStatement.empty()
                                             ? I18N::GetString("alliance_oath_placeholder")
                                             : alliance->AllianceStatement);
}

// Leaves _status as it is: a banner reopened by hand is collapsed again at the next
// ShowNoticeInfoPanel if it was closed before.
void AllianceNoticeInfo::OpenButtonClick() {
    if (!UserDataUpdateManager::AllianceInstance) return;
    RefreshView();
    ShowPanel(true);
}

void AllianceNoticeInfo::CloseButtonClick() {
    _status = true;
    ShowPanel(false);
}

// The panel is collapsed first, so it does not stay open behind the pop-up. Without an alliance
// the pop-up gets an empty text.
void AllianceNoticeInfo::DetailButtonClick() {
    ShowPanel(false);
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(AnnouncementViewName, alliance ? alliance->AllianceStatement : std::string());
}

void AllianceNoticeInfo::OnEnable() {
    // A token of 0 means not subscribed, so a repeated enable does not add a second listener.
    if (!_openToken) _openToken = Utility::AddButtonClickListener(OpenButton, [this] { OpenButtonClick(); });
    if (!_closeToken) _closeToken = Utility::AddButtonClickListener(CloseButton, [this] { CloseButtonClick(); });
    if (!_detailToken) _detailToken = Utility::AddButtonClickListener(DetailButton, [this] { DetailButtonClick(); });
}

void AllianceNoticeInfo::OnDisable() {
    Utility::RemoveButtonClickListener(OpenButton, _openToken);
    Utility::RemoveButtonClickListener(CloseButton, _closeToken);
    Utility::RemoveButtonClickListener(DetailButton, _detailToken);
    // Zeroing the tokens lets the next OnEnable subscribe again.
    _openToken = _closeToken = _detailToken = 0;
}

void AllianceNoticeInfo::RegisterType() {
    using T = AllianceNoticeInfo;
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes a second call harmless: the type and its fields are registered once.
    if (registry.Find("AllianceNoticeInfo")) return;
    auto& type = registry.Register<T>("AllianceNoticeInfo", engine::PhaseNone);
    engine::AddField(type, "FlagImage", &T::FlagImage);
    engine::AddField(type, "IconImage", &T::IconImage);
    engine::AddField(type, "ContentText", &T::ContentText);
    engine::AddField(type, "NoticeInfoPanel", &T::NoticeInfoPanel);
    engine::AddField(type, "OpenButton", &T::OpenButton);
    engine::AddField(type, "CloseButton", &T::CloseButton);
    engine::AddField(type, "DetailButton", &T::DetailButton);
}
