#include "foundation/StaticResetRegistry.h"

#include "foundation/CipherSettings.h"
#include "foundation/EventsPoster.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Messenger.h"
#include "foundation/NewMessenger.h"
#include "foundation/Utility.h"
#include "foundation/ui/AwardItem.h"
#include "foundation/ui/Clickable.h"
#include "foundation/ui/HyperText.h"
#include "foundation/ui/ImageText.h"
#include "foundation/ui/LatticeSimulation.h"
#include "foundation/ui/PagedScrollRect.h"
#include "foundation/ui/SafeAreaUiAdjuster.h"
#include "foundation/ui/ScreenFitting.h"
#include "foundation/ui/ShowChangingUiBase.h"

namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void StaticResetRegistry::Add(std::string_view name, std::function<void()> reset) {
    for (Entry& e : Entries()) {
        if (e.name == name) {
            e.reset = std::move(reset);
            return;
        }
    }
    Entries().push_back({std::string(name), std::move(reset)});
}

void StaticResetRegistry::ResetAll() {
    // A copy, so a reset that registers or clears does not disturb the walk.
    const std::vector<Entry> entries = Entries();
    for (const Entry& e : entries)
        if (e.reset) e.reset();
}

std::function<void()> StaticResetRegistry::Find(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name) return e.reset;
    return {};
}

std::vector<std::string> StaticResetRegistry::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}

void StaticResetRegistry::Clear() { Entries().clear(); }

void RegisterFoundationResets() {
    // The reload's list names the classes of the design; foundation's own classes without a name there reset
    // with the foundation utility.
    StaticResetRegistry::Add("Foundation::Utility", [] {
        Foundation::Utility::ResetStaticFields();
        CipherSettings::ResetStaticFields();
        AwardItem::ResetStaticFields();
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
    StaticResetRegistry::Add("ShowChangingUiBase", &ShowChangingUiBase::ResetStaticFields);
    StaticResetRegistry::Add("MinWidthHeightRateUiContainer", &MinWidthHeightRateUiContainer::ResetStaticFields);
    StaticResetRegistry::Add("RangeRectGetter", &RangeRectGetter::ResetStaticFields);
    StaticResetRegistry::Add("HyperText", &HyperText::ResetStaticFields);
    StaticResetRegistry::Add("ImageText", &ImageText::ResetStaticFields);
}
