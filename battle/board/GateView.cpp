#include "battle/board/GateView.h"

#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/tween/Tweens.h"

const BattlePaceSetting* GateView::Pace() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->BattlePaceSetting.get() : nullptr;
}

float GateView::GemTriggerInterval() {
    GateView* view = Instance();
    return view ? view->GemTriggerIntervalField : DefaultGemTriggerInterval;
}

float GateView::SoldierMoveUpMaxY() {
    GateView* view = Instance();
    return view ? view->SoldierMoveUpMaxYField : DefaultSoldierMoveUpMaxY;
}

float GateView::BeAttackedEffectShowDelay() {
    GateView* view = Instance();
    return view ? view->BeAttackedEffectShowDelayField : DefaultBeAttackedEffectShowDelay;
}

engine::Color GateView::PawnDarkColor() {
    if (!_pawnDarkColor) {
        const BattlePaceSetting* pace = Pace();
        float grey = 1 - (pace ? pace->BoardDarkenPercent : 0);
        _pawnDarkColor = engine::Color{grey, grey, grey, 1};
    }
    return *_pawnDarkColor;
}

void GateView::TweenPawnsColor(engine::Color endColor) {
    const BattlePaceSetting* pace = Pace();
    double duration = pace ? pace->BoardDarkenDuration : 0;
    auto tween = engine::Tweens::To<engine::Color>([] { return _pawnColor; },
                                                   [](const engine::Color& c) { _pawnColor = c; }, endColor, duration);
    tween->OnUpdate([] { PawnChangeColorEvent.Invoke(_pawnColor); });
}

void GateView::ResetStaticFields() {
    PawnChangeColorEvent.Clear();
    PawnBoardStateEnum = ::PawnBoardStateEnum::Null;
    _instance = nullptr;
    IsWinOrLose = false;
    InRoundSettlementProcessing = false;
    GotoNextWave = false;
    _activePawnBoardMask = false;
    _pawnColor = engine::Color{1, 1, 1, 1};
    BusyPawnViews.clear();
    ResetResourceStaticFields();
}
