#pragma once
// A lucky bag's entry in the HUD's drop list. What is here so far: the bag it stands for, with the player's
// data of that bag, and the notice that tells the HUD to drop the entry.

#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"

struct LuckyData;

class FuDaiHudButton : public engine::Component {
public:
    // Raised with the bag id when the bag's time has run out.
    static inline Event<const std::string&> FuDaiExpireEvent;

    // Keeps the bag id and the player's data of the bag (none before the bag's data arrived).
    void SetData(const std::string& bagId);

    const std::string& BagId() const { return _bagId; }
    const std::shared_ptr<::LuckyData>& LuckyData() const { return _luckyData; }

    static void ResetStaticFields() { FuDaiExpireEvent.Clear(); }
    static void RegisterType();

private:
    std::string _bagId;
    std::shared_ptr<::LuckyData> _luckyData;
};
