/*
 * Shows a stage row in one of two looks, finished or locked by level. SetFinished and SetLocked
 * each switch the nodes through SetRootLocked and then write the one text that belongs to their
 * look, so a row can change from one to the other.
 */
#include "features/quest/daily/DailyQuestStageListItemPass.h"

#include <string>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void DailyQuestStageListItemPass::SetFinished(int32_t index) {
    SetRootLocked(false);
    PlinthUtils::Utility::SetTextContent(NumText, std::to_string(index + 1));
}

void DailyQuestStageListItemPass::SetLocked(int32_t unlockLevel) {
    SetRootLocked(true);
    // The level replaces {0} in the translated text, so an unlock level of 30 puts 30 into the
    // message.
    PlinthUtils::Utility::SetTextContent(LockText, I18N::GetString(LockTextI18N, {unlockLevel}));
}

// The six nodes form two opposite groups, and every call sets both, so nothing of the previous
// look stays visible.
void DailyQuestStageListItemPass::SetRootLocked(bool locked) {
    using U = PlinthUtils::Utility;
    U::SetActive(LockRoot, locked);
    U::SetActive(LockTextRoot, locked);
    U::SetActive(BgOffRoot, locked);
    U::SetActive(NumRoot, !locked);
    U::SetActive(PassRoot, !locked);
    U::SetActive(BgOnRoot, !locked);
}

void DailyQuestStageListItemPass::Register() {
    using engine::AddField;
    using V = DailyQuestStageListItemPass;
    // LockTextI18N comes from the template too; it holds a text key, not the message itself.
    auto& type = engine::ComponentRegistry::Instance().Register<V>("DailyQuestStageListItemPass", engine::PhaseNone);
    AddField(type, "NumRoot", &V::NumRoot);
    AddField(type, "PassRoot", &V::PassRoot);
    AddField(type, "BgOnRoot", &V::BgOnRoot);
    AddField(type, "LockRoot", &V::LockRoot);
    AddField(type, "LockTextRoot", &V::LockTextRoot);
    AddField(type, "BgOffRoot", &V::BgOffRoot);
    AddField(type, "NumText", &V::NumText);
    AddField(type, "LockText", &V::LockText);
    AddField(type, "LockTextI18N", &V::LockTextI18N);
}
