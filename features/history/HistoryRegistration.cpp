/*
 * Sets up the whole history feature in one call: its commands, the component types of its screens
 * and widgets, the resets of its static state, and the hook through which the battle flow asks for
 * the picked stage. The hook reads the static selection when it is called, so it reports the
 * latest pick and not the one at registration.
 */
#include "features/history/HistoryRegistration.h"

#include <optional>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/history/BookModelView.h"
#include "features/history/BookView.h"
#include "features/history/HistoryBookWidgets.h"
#include "features/history/HistoryChooseHeroView.h"
#include "features/history/HistoryCommands.h"
#include "features/history/HistoryScreens.h"
#include "features/history/HistoryStageItemModelView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterHistory() {
    RegisterHistoryCommands();

    HistoryView::RegisterType();
    LetterView::RegisterType();
    HistoryLetterItemView::RegisterType();
    HistoryLetterPopUpView::RegisterType();
    ReplyLetterPopup::RegisterType();
    ReplyPopAnimListener::RegisterType();
    HistoryChooseHeroView::RegisterType();
    HistoryCharItemView::RegisterType();
    HistoryStageItemView::RegisterType();
    HistoryBookTimeAxisButton::RegisterType();
    HistoryGestureUtil::RegisterType();
    BookView::RegisterType();
    BookPageView::RegisterType();

    StaticResetRegistry::Add("BookModelView", &BookModelView::ResetStaticFields);
    StaticResetRegistry::Add("HistoryStageItemModelView", &HistoryStageItemModelView::ResetStaticFields);
    // For the reply pop-up's model and its animation listener the reset clears a static event, so
    // callbacks added before it are not called afterwards.
    StaticResetRegistry::Add("ReplyLetterPopupModelView", &ReplyLetterPopupModelView::ResetStaticFields);
    StaticResetRegistry::Add("ReplyPopAnimListener", &ReplyPopAnimListener::ResetStaticFields);
    StaticResetRegistry::Add("HistoryCharItemView", &HistoryCharItemView::ResetStaticFields);

    // The picked history stage: its season and the 0-based province and stage; none before a pick.
    BattleFeatureHooks::HistoryBookSelection = []() -> std::optional<SeasonProvinceStageInfo> {
        // The romance id tells whether a pick was made. The indexes cannot, because province 0 and
        // stage 0 are also a real choice, the first stage of the first province.
        if (HistoryStageItemModelView::SelectRomanceId.empty()) return std::nullopt;
        return SeasonProvinceStageInfo{HistoryStageItemModelView::SelectSeason,
                                       HistoryStageItemModelView::SelectProvinceIndex,
                                       HistoryStageItemModelView::SelectStageIndex};
    };
}
