/*
 * Fills the data behind the history hub, the letter list, its entries, the opened letter and the
 * reply pop-up. The letter models join the player's held letters with the design records, both
 * looked up by letter id, and turn text keys into shown text through I18N. Red points come from
 * stored PlayerPrefs keys, and opening an entry takes its letter off the stored list. Unlocks and
 * replies go out as commands, while the opened letter reloads on a confirmed reply or a mail
 * claim's response.
 */
#include "features/history/HistoryLetterModelViews.h"

#include "features/history/HistoryStoredList.h"
#include "features/history/ReplyHistoryLetterCommand.h"
#include "features/history/UnlockHistoryLetterCommand.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

// The result may be null, so callers test it before they read the record.
const GdsHistoryLetter* LetterRecord(std::string_view id) {
    return OptionalRecord(GdsManager::IdHistoryLetterDictionary, id);
}

// Null covers both a player without a letter table and a letter that is not held; callers treat
// the two alike.
const HistoryLetter* HeldLetter(const UserData& user, std::string_view id) {
    return user.HistoryLetters ? user.HistoryLetters->get(id) : nullptr;
}

}  // namespace

void HistoryModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    // Runs before the flags are read, so a key stored while the unlock executes would already
    // count in this pass.
    CheckFirstLetterState();
    // Only the presence of the key counts. The flag follows the stored list of new letters, not
    // the reply state of the held ones.
    HasUnReplyLetter = PlayerPrefsUtil::HasKey(NewLetterCacheKey);
    HasNewRomance = PlayerPrefsUtil::HasKey(NewRomanceCacheKey);
}

void HistoryModelView::CheckFirstLetterState() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsHistorySetting* setting = OptionalRecord(GdsManager::IdHistorySettingDictionary, "1");
    if (!user || !setting || setting->DefaultHistoryLetter.empty()) return;
    // Without this test each update of the hub would execute another unlock for a letter the
    // player already has.
    if (HeldLetter(*user, setting->DefaultHistoryLetter)) return;
    std::make_shared<UnlockHistoryLetterCommand>(user->UpdateTime, user, setting->DefaultHistoryLetter)->Execute();
}

void LetterModelView::UpdateInternalData() {
    // The list holds raw pointers to letters, so the old ones are dropped even when no user is
    // loaded.
    HistoryLetterList.clear();
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
        HistoryLetterList = user->GetHistoryLetterList();
    HasNewRomance = PlayerPrefsUtil::HasKey(HistoryModelView::NewRomanceCacheKey);
}

void HistoryLetterItemModelView::SetData(int32_t index) {
    // Dropped first, so that an entry used again does not keep its former letter: with three
    // letters, index 3 fails the bounds test and leaves the entry empty.
    HistoryLetter.reset();
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance) {
        const std::vector<::HistoryLetter*>& list = user->GetHistoryLetterList();
        if (index >= 0 && static_cast<size_t>(index) < list.size() && list[index]) HistoryLetter = *list[index];
    }
    // Raised whether or not a letter was found.
    InvokeDataChangeEvent();
}

void HistoryLetterItemModelView::UpdateInternalData() {
    // With no letter or no design record, the fields keep the values they had.
    if (!HistoryLetter) return;
    const GdsHistoryLetter* record = LetterRecord(HistoryLetter->Id);
    if (!record) return;
    Icon = record->Icon;
    Title = I18N::GetString(record->Title);
    Content = I18N::GetString(record->Content);
    Sender = I18N::GetString(record->Sender);
    IsReply = HistoryLetter->IsReply;
    IsNew = HistoryStoredList::Contains(HistoryModelView::NewLetterCacheKey, HistoryLetter->Id);
}

void HistoryLetterItemModelView::Shown() {
    // An empty stored text means no letter is marked as new, so there is nothing to remove.
    if (!HistoryLetter || PlayerPrefsUtil::GetString(HistoryModelView::NewLetterCacheKey).empty()) return;
    // No data event follows this change; the entry view hides its red mark itself after the call.
    IsNew = false;
    HistoryStoredList::Remove(HistoryModelView::NewLetterCacheKey, HistoryLetter->Id);
}

void HistoryLetterPopUpModelView::Activate() {
    ModelViewBase::Activate();
    // Both listeners capture `this`, so Deactivate has to take them off. A confirmation for
    // another letter is ignored by comparing ids.
    confirmToken_ = ReplyLetterPopupModelView::ReplyLetterConfirmEvent.Add([this](const std::string& id) {
        if (id == LetterId) InvokeDataChangeEvent();
    });
    successSubscription_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            // Of the successful commands, only the response to a mail claim reloads the letter;
            // its other execution kinds are passed over.
            if (kind == AbstractCommand::CommandExecuteEnum::Response && command.Name() == "claim_mail")
                InvokeDataChangeEvent();
        });
}

void HistoryLetterPopUpModelView::Deactivate() {
    ReplyLetterPopupModelView::ReplyLetterConfirmEvent.Remove(confirmToken_);
    confirmToken_ = 0;
    successSubscription_.Reset();
    ModelViewBase::Deactivate();
}

void HistoryLetterPopUpModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (LetterId.empty() || !user) return;
    const ::HistoryLetter* held = HeldLetter(*user, LetterId);
    if (!held) return;
    // The letter and its reply state are taken before the design record is looked up, so they are
    // current even when no record supplies the texts.
    HistoryLetter = *held;
    IsReplied = held->IsReply;
    const GdsHistoryLetter* record = LetterRecord(LetterId);
    if (!record) return;
    Title = I18N::GetString(record->Title);
    IconPath = record->Icon;
    Sender = I18N::GetString(record->Sender);
    ContentText = I18N::GetString(record->Content);
    ReceiveTime = held->Time;
}

void ReplyLetterPopupModelView::SetLetterId(std::string id) {
    // Compared before the new id is stored. Setting the same id again keeps the player's choice.
    if (id != LetterId) SelectAnswerIndex = 0;
    SetValue(LetterId, std::move(id));
}

void ReplyLetterPopupModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (LetterId.empty() || !user) return;
    const GdsHistoryLetter* record = LetterRecord(LetterId);
    if (!record) return;
    // A record without choices or answers gives an empty list rather than an absent one, so the
    // pop-up can read an absent ChoiceList as data not yet loaded.
    ChoiceList = record->ReplyChoiceList.value_or(std::vector<std::string>{});
    AnswerList = record->AnswerList.value_or(std::vector<std::string>{});
    SenderName = I18N::GetString(record->Sender);
    PlayerName = user->Nickname;
    const ::HistoryLetter* held = HeldLetter(*user, LetterId);
    // A letter the player does not hold counts as not replied.
    IsReply = held && held->IsReply;
}

void ReplyLetterPopupModelView::SelectAnswer() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || LetterId.empty()) return;
    // The command carries the letter id but not the chosen index, which serves only to pick the
    // answer text shown afterwards.
    std::make_shared<ReplyHistoryLetterCommand>(user->UpdateTime, user, LetterId)->Execute();
}

void ReplyLetterPopupModelView::OnConfirm() { ReplyLetterConfirmEvent.Invoke(LetterId); }

std::optional<std::string> ReplyLetterPopupModelView::SelectedAnswer() const {
    // With three answers, index 2 gives the last one and index 3 gives none. The list is also
    // absent until UpdateInternalData has found the letter's record.
    if (!AnswerList || SelectAnswerIndex < 0 || static_cast<size_t>(SelectAnswerIndex) >= AnswerList->size())
        return std::nullopt;
    return (*AnswerList)[SelectAnswerIndex];
}
