/*
 * Ties a model view to two global events for as long as it is active and turns both into the
 * view's own DataChangeEvent. Activation subscribes, deactivation and destruction unsubscribe, and
 * the two tokens record what is held. A rebuild reaches the derived class only when a player
 * exists.
 */
#include "ui/framework/UserDataModelView.h"

#include "net/UserDataUpdateManager.h"
#include "startup/boot/GameController.h"
#include "ui/respond/AnyDataChangeListener.h"

UserDataModelView::~UserDataModelView() { Unsubscribe(); }

std::shared_ptr<::UserData> UserDataModelView::UserData() const { return UserDataUpdateManager::UserDataInstance; }

void UserDataModelView::Activate() {
    ModelViewBase::Activate();
    // A second Activate without a Deactivate between would otherwise overwrite the tokens and
    // leave the earlier handlers, which capture this, registered.
    Unsubscribe();
    enterGameToken_ = GameController::EnterGameAction.Add([this] { LoadingCompleteEvent(); });
    dataChangeToken_ = AnyDataChangeListener::AnyDataChangeEvent.Add(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo& info) { UserDataChange(kind, info); });
}

void UserDataModelView::Deactivate() {
    ModelViewBase::Deactivate();
    Unsubscribe();
}

void UserDataModelView::Unsubscribe() {
    if (enterGameToken_ != 0) GameController::EnterGameAction.Remove(enterGameToken_);
    if (dataChangeToken_ != 0) AnyDataChangeListener::AnyDataChangeEvent.Remove(dataChangeToken_);
    // Zero means not subscribed, so a second call, such as the destructor's after Deactivate,
    // removes nothing.
    enterGameToken_ = 0;
    dataChangeToken_ = 0;
}

void UserDataModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    if (UserData()) UpdateInternalDataIfUserDataReady();
}

void UserDataModelView::SetListenToUserDataCommandTypeEnumHashSet(std::span<const UserDataChangeTypeEnum> kinds) {
    if (kinds.empty()) return;
    _listenToUserDataCommandTypeEnumHashSet.emplace(kinds.begin(), kinds.end());
}

void UserDataModelView::LoadingCompleteEvent() { DataChangeEvent.Invoke(); }

void UserDataModelView::UserDataChange(UserDataChangeTypeEnum kind, const CommandChangeInfo&) {
    // Until a set is given, no kind gets through.
    if (_listenToUserDataCommandTypeEnumHashSet && _listenToUserDataCommandTypeEnumHashSet->contains(kind))
        DataChangeEvent.Invoke();
}
