/*
 * Fills the fight's start banner with both players' names and lets it close itself. The names come
 * from shared state, not from the parameter, and each refresh replaces the one pending closing
 * routine, so the time on screen counts from the last refresh.
 */
#include "features/alliancewar/screens/GvgFightStartInfoPopupView.h"

#include "foundation/PlinthUtils.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"

void GvgFightStartInfoPopupView::SetData(const std::any& param) {
    UiViewComponent::SetData(param);
    ModelView().SetData();
}

void GvgFightStartInfoPopupView::Refresh() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<ArenaPlayerDetailInfo>& enemy = CommonData::TempChallengePlayerInfo;
    // Missing player or enemy data gives an empty text, so a name from an earlier showing cannot
    // remain.
    PlinthUtils::Utility::SetTextContent(MyNameText, user ? user->Nickname : std::string());
    PlinthUtils::Utility::SetTextContent(
        EnemyNameText, enemy && enemy->PlayerBriefInfo ? enemy->PlayerBriefInfo->Name : std::string());
    // Each refresh gives the banner its full time again.
    _closing.Stop();
    _closing = StartRoutine(CloseLater());
}

engine::Routine GvgFightStartInfoPopupView::CloseLater() {
    co_await engine::WaitForSeconds(ShowSeconds);
    CloseMethod();
}

void GvgFightStartInfoPopupView::RegisterType() {
    using V = GvgFightStartInfoPopupView;
    // A repeated call stops here, so the fields are not added to the type twice.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "MyNameText", &V::MyNameText);
    engine::AddField(type, "EnemyNameText", &V::EnemyNameText);
}
