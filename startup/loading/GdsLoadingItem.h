#pragma once
// The loading step of the design tables: it drives the game data store through its load of every table from
// the asset catalogue and completes when the store reports that all have arrived. A load in which tables
// failed, or a table file the catalogue cannot load, fails the step, naming them, instead of completing on
// broken tables or waiting for ever.

#include <functional>

#include "base/Event.h"
#include "startup/loading/LoadingItemBase.h"

class GdsLoadingItem : public LoadingItemBase {
public:
    // The address prefix of the design-table assets.
    static constexpr const char* RootPath = "Tables/";
    static constexpr const char* DerivationFile = "Derivation.txt";

    // The handler subscribed to the store's load-complete event; it calls the completion action once and then
    // unsubscribes itself.
    static inline std::function<void()> _delegateCompleteAction;

    // Starts the load of every design table; completeAction runs when the store reports them all loaded.
    static void LoadGdsAsync(std::function<void()> completeAction);

    static void ResetStaticFields();
    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;

private:
    static inline EventToken _delegateToken = 0;
};
