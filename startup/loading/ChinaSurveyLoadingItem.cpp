#include "startup/loading/ChinaSurveyLoadingItem.h"

IteratorRoutine ChinaSurveyLoadingItem::ActualLoadingRoutine() { co_yield nullptr; }

void ChinaSurveyLoadingItem::Register() { RegisterStep<ChinaSurveyLoadingItem>("ChinaSurveyLoadingItem"); }
