#include "features/equipment/bag/BagRegistration.h"

#include "features/equipment/bag/BagPageItemCard.h"
#include "features/equipment/bag/BagUseLuckyLoot.h"
#include "features/equipment/bag/BagView.h"
#include "features/equipment/bag/UseItemConfirmationPopupView.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

namespace {

void RegisterItemCardType() {
    using engine::AddField;
    using C = BagPageItemCard;
    auto& card = engine::ComponentRegistry::Instance().Register<C>("BagPageItemCard", engine::PhaseEndOfFrame);
    AddField(card, "CanClick", &C::CanClick);
    AddField(card, "NameText", &C::NameText);
    AddField(card, "IconImage", &C::IconImage);
    AddField(card, "StarList", &C::StarList);
    AddField(card, "OwnNumText", &C::OwnNumText);
    AddField(card, "NewNode", &C::NewNode);
    AddField(card, "NewNumText", &C::NewNumText);
    AddField(card, "UseButton", &C::UseButton);
    AddField(card, "LuckyRedPoint", &C::LuckyRedPoint);
    AddField(card, "Animator", &C::Animator);
    AddField(card, "FloatTarget", &C::FloatTarget);
}

}  // namespace

void RegisterBag() {
    UseItemConfirmationPopupView::InstallSetDataHook();
    if (engine::ComponentRegistry::Instance().Find(BagView::Name)) return;
    BagView::RegisterType();
    RegisterItemCardType();
    UseItemConfirmationPopupView::RegisterType();
    BagUseLuckyLoot::RegisterType();
    // The command mask needs no reset of its own on the soft reload: it subscribes again for every command and
    // its pending entries lapse with their commands.
}
