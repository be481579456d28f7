/*
 * Offers the player's portraits and applies a choice as soon as it is tapped. The model fills two
 * lists that share one index; the view loads a sprite for each path into the image at that index,
 * and a tap passes the same index back to the model, which executes the change command. Refresh
 * ends by selecting portrait 0 through the same path as a tap. Confirming only logs and broadcasts
 * the tutorial step, since the portrait has already been applied.
 */
#include "features/tutorial/PlayerNameChooseView.h"

#include <memory>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/profile/UserChangeAvatarCommand.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/Messenger.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"

void PlayerNameChooseModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // Rebuilt from scratch, so reopening offers the same portraits.
    AvatarIdList.clear();
    // Both lists are cleared and filled together, because an index into one must mean the same
    // portrait in the other.
    AvatarPathList.clear();
    for (const std::string& id : user->GetAvatars(0)) {
        // Stops at avatarCount; a player who owns fewer portraits gets shorter lists, which
        // ChangeAvatar checks against.
        if (static_cast<int32_t>(AvatarIdList.size()) == avatarCount) break;
        AvatarIdList.push_back(id);
        const GdsPlayerAvatar* record = OptionalRecord(GdsManager::IdPlayerAvatarDictionary, id);
        // A portrait without a record still takes a place, with an empty path, so the later paths
        // do not shift against their ids.
        AvatarPathList.push_back(record ? record->IconPath : std::string());
    }
}

void PlayerNameChooseModelView::ChangeAvatar(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(AvatarIdList.size())) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // Only the part before the first dash is replaced. With an avatar of "a-b-c" and a chosen id
    // of "x", rest is "-b-c" and the command gets "x-b-c"; without a dash the new id stands alone.
    const size_t dash = user->Avatar.find('-');
    const std::string rest = dash == std::string::npos ? std::string() : user->Avatar.substr(dash);
    std::make_shared<UserChangeAvatarCommand>(UserDataUpdateManager::Time, user,
                                              AvatarIdList[static_cast<size_t>(index)] + rest)
        ->Execute();
}

void PlayerNameChooseView::Refresh() {
    const std::vector<std::string>& paths = ModelView().AvatarPathList;
    for (size_t i = 0; i < paths.size(); ++i) {
        const engine::Ref<PlayerNameChooseView> self(this);
        GetSpriteUtil::GetSpriteAsync(
            paths[i],
            [self, i](const engine::AssetRef& sprite, engine::Object*) {
                // The sprite may arrive after the view is gone, so the Ref is tested before any
                // member is touched.
                PlayerNameChooseView* view = self.Get();
                if (!view) return;
                if (i < view->SelectedAvatarImages.size())
                    if (engine::Image* image = view->SelectedAvatarImages[i].Get()) image->sprite = sprite;
                // The selection at the end of Refresh copies whatever sprite image 0 holds at that
                // moment, so the preview is set again here once the real one arrives.
                if (i == 0)
                    if (engine::Image* preview = view->AvatarConfirmImage.Get()) preview->sprite = sprite;
            },
            this);
    }
    // This does more than highlight: it also executes the avatar change for portrait 0.
    OnAvatarSelectedBtnClick(0);
}

void PlayerNameChooseView::OnAvatarSelectedBtnClick(int32_t index) {
    // Comes before the image checks, so the choice is applied even if the template has no image
    // for this index. The model does its own range check.
    ModelView().ChangeAvatar(index);
    if (index < 0 || static_cast<size_t>(index) >= SelectedAvatarImages.size()) return;
    engine::Image* image = SelectedAvatarImages[static_cast<size_t>(index)].Get();
    if (!image) return;
    if (engine::Image* preview = AvatarConfirmImage.Get()) preview->sprite = image->sprite;
    engine::Image* frame = FrameSelectionImage.Get();
    if (!frame || !image->GetNode()->Parent()) return;
    engine::Node* node = frame->GetNode();
    node->SetActive(true);
    // One frame image serves all portraits and moves under the parent of the chosen one. Position,
    // scale and size are set after the move, so nothing from the former place carries over.
    node->SetParent(image->GetNode()->Parent());
    node->SetSiblingIndex(0);
    node->Rect().anchoredPosition = {0.0f, 0.0f};
    node->Rect().localScale = {1.0f, 1.0f, 1.0f};
    node->Rect().sizeDelta = {FrameSelectionDelta, FrameSelectionDelta};
}

void PlayerNameChooseView::OnConfirmButtonClick() {
    TutorialManager::UploadTutorialLog("", false, std::nullopt, std::nullopt);
    // The log above is uploaded even when nobody listens; only the broadcast is skipped.
    if (Messenger::ListenerCount(TutorialStepEventName) == 0) return;
    Messenger::Broadcast<TutorialStepEventEnum>(TutorialStepEventName, TutorialStepEventEnum::EnterNameClose);
}

void PlayerNameChooseView::Register() {
    using engine::AddField;
    using engine::AddMethod;
    auto& type = RegisterScreenType<PlayerNameChooseView>("PlayerNameChooseView");
    AddField(type, "AvatarConfirmImage", &PlayerNameChooseView::AvatarConfirmImage);
    AddField(type, "SelectedAvatarImages", &PlayerNameChooseView::SelectedAvatarImages);
    AddField(type, "FrameSelectionImage", &PlayerNameChooseView::FrameSelectionImage);
    AddField(type, "FrameSelectionDelta", &PlayerNameChooseView::FrameSelectionDelta);
    AddMethod(type, "OnConfirmButtonClick", &PlayerNameChooseView::OnConfirmButtonClick);
    // These strings are what the template's buttons call, so renaming one here breaks its button.
    AddMethod(type, "OnAvatarSelectedBtnClick0", &PlayerNameChooseView::OnAvatarSelected<0>);
    AddMethod(type, "OnAvatarSelectedBtnClick1", &PlayerNameChooseView::OnAvatarSelected<1>);
    AddMethod(type, "OnAvatarSelectedBtnClick2", &PlayerNameChooseView::OnAvatarSelected<2>);
    AddMethod(type, "OnAvatarSelectedBtnClick3", &PlayerNameChooseView::OnAvatarSelected<3>);
    AddMethod(type, "OnAvatarSelectedBtnClick4", &PlayerNameChooseView::OnAvatarSelected<4>);
    AddMethod(type, "OnAvatarSelectedBtnClick5", &PlayerNameChooseView::OnAvatarSelected<5>);
}
