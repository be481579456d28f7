/*
 * Registers the reveal screen, both received-heroes screens and the two cards, then hands their
 * static cleanup to StaticResetRegistry. ReceiveTrainHeroListView has no reset entry because it
 * declares no mutable static state of its own; what it shares belongs to ReceiveHeroListView.
 */
#include "features/heroes/reveal/RevealRegistration.h"

#include "features/heroes/reveal/CollectHeroTroopShowView.h"
#include "features/heroes/reveal/ReceiveHeroCard.h"
#include "features/heroes/reveal/ReceiveHeroListView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterHeroReveal() {
    CollectHeroTroopShowView::Register();
    ReceiveHeroListView::Register();
    ReceiveTrainHeroListView::Register();
    ReceiveHeroCard::Register();
    ReceiveTroopCard::Register();
    StaticResetRegistry::Add("CollectHeroTroopShowView", &CollectHeroTroopShowView::ResetStaticFields);
    StaticResetRegistry::Add("ReceiveHeroListView", &ReceiveHeroListView::ResetStaticFields);
    StaticResetRegistry::Add("ReceiveHeroCard", &ReceiveHeroCard::ResetStaticFields);
    StaticResetRegistry::Add("ReceiveTroopCard", &ReceiveTroopCard::ResetStaticFields);
}
