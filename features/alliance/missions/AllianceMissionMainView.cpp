#include "features/alliance/missions/AllianceMissionMainView.h"

#include "platform/engine/ComponentRegistry.h"

void AllianceMissionMainView::RegisterType() {
    engine::ComponentRegistry::Instance().Register<AllianceMissionMainView>("AllianceMissionMainView");
}
