/*
 * Hands the static registry one reset callback per name, so that a soft reload can put the
 * foundation classes' static state back by calling those names. Most entries point straight at one
 * class's ResetStaticFields; the first bundles four classes under the utility's name. Registering
 * only stores the callbacks, so it has to happen before the first reload asks for them.
 */
#include "foundation/game/FoundationResets.h"

#include "foundation/CipherSettings.h"
#include "foundation/EventsPoster.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Messenger.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "foundation/game/AwardItem.h"
#include "foundation/messenger/NewMessenger.h"
#include "foundation/messenger/NewMessengerManager.h"
#include "foundation/ui/Clickable.h"
#include "foundation/ui/HyperText.h"
#include "foundation/ui/ImageText.h"
#include "foundation/ui/LatticeSimulation.h"
#include "foundation/ui/PagedScrollRect.h"
#include "foundation/ui/SafeAreaUiAdjuster.h"
#include "foundation/ui/ScreenFitting.h"
#include "foundation/ui/ShowChangingUiBase.h"

void RegisterFoundationResets() {
    // The reload's list names the classes of the design; foundation's own classes without a name there reset
    // with the foundation utility.
    StaticResetRegistry::Add("Foundation::Utility", [] {
        // The four run in this order whenever the utility's name is called. NewMessengerManager is
        // reset here, while NewMessenger has its own entry below, so clearing both takes both
        // names.
        Foundation::Utility::ResetStaticFields();
        CipherSettings::ResetStaticFields();
        AwardItem::ResetStaticFields();
        NewMessengerManager::ResetStaticFields();
    });
    StaticResetRegistry::Add("I18N", &I18N::ResetStaticFields);
    StaticResetRegistry::Add("MainThreadDelegateAction", &MainThreadDelegateAction::ResetStaticFields);
    StaticResetRegistry::Add("CanSuspendMainThreadDelegateAction",
                             &CanSuspendMainThreadDelegateAction::ResetStaticFields);
    StaticResetRegistry::Add("Messenger", &Messenger::ResetStaticFields);
    StaticResetRegistry::Add("NewMessenger", &NewMessenger::ResetStaticFields);
    StaticResetRegistry::Add("EventsPoster", &EventsPoster::ResetStaticFields);
    StaticResetRegistry::Add("SafeAreaUiAdjuster", &SafeAreaUiAdjuster::ResetStaticFields);
    StaticResetRegistry::Add("LatticeSimulation", &LatticeSimulation::ResetStaticFields);
    StaticResetRegistry::Add("Clickable", &Clickable::ResetStaticFields);
    StaticResetRegistry::Add("SpecialScrollRect", &SpecialScrollRect::ResetStaticFields);
    // Registered under the base class's name, since the static state belongs to
    // ShowChangingUiBase; ShowChangingProgress has no entry of its own. A class that gains static
    // state needs an entry here or a line in the bundle above, otherwise its old values outlive
    // the reload.
    StaticResetRegistry::Add("ShowChangingUiBase", &ShowChangingUiBase::ResetStaticFields);
    StaticResetRegistry::Add("MinWidthHeightRateUiContainer", &MinWidthHeightRateUiContainer::ResetStaticFields);
    StaticResetRegistry::Add("RangeRectGetter", &RangeRectGetter::ResetStaticFields);
    StaticResetRegistry::Add("HyperText", &HyperText::ResetStaticFields);
    StaticResetRegistry::Add("ImageText", &ImageText::ResetStaticFields);
}
