#pragma once
// The HUD's event entries: which events are open for the player (checked at most every CheckInterval seconds
// of the game clock, on the HUD's redraws), one entry per event loaded from the template its design record
// names, removed when the event ends, and shown one at a time in turn (carousel mode) or as one combined entry
// (single-entry mode). Entries are keyed by EventView::GetId.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"
#include "features/events/hub/EventOpenRules.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class EventEntryButton;
class TraceEventEnter;
namespace engine {
class Template;
}

class EventEntryHudView : public engine::Component {
public:
    // The calls of one kind's entry component: its SetData (id, this panel) and the redraw of its red dot
    // when the check finds its event again (may be empty). The event features fill their kinds' rows.
    struct EntryRow {
        std::function<void(EventEntryButton& entry, const std::string& id, EventEntryHudView& hud)> SetData;
        std::function<void(EventEntryButton& entry, const std::string& id)> RefreshRed;
    };
    static inline std::map<EventType, EntryRow> EntryRows;

    // Template fields.
    bool OpenCarousel = false;
    engine::Ref<::TraceEventEnter> SingleEntry;
    float CheckInterval = 5;
    float CarouselInterval = 10;
    engine::NodeRef Content;

    // The events of the single entry (single-entry mode), built once at start.
    std::vector<EventOpenRules::OpenEvent> ViewInfos;

    // Runs the check when CheckInterval seconds of the game clock have passed since the last one.
    void RefreshView();

    void CreatScheduledTaskHudEntry(const std::string& id);
    void CreateEventDrawHudEntry(const std::string& id);
    void CreateSeasonEventHudEntry(const std::string& id);
    void CreateHopscotchHudEntry(const std::string& id);
    void CreateSignHudEntry(const std::string& id);
    void CreateArmRaceHudEntry(const std::string& id);

    // Removes the entry of any kind and turns the carousel.
    void ClearEventDrawHudEntry(const std::string& id, EventType type);
    // Remove a scheduled event's entry without turning the carousel.
    void ClearScheduledTaskHudEntry(const std::string& id);
    void ScheduledTaskExpire(const std::string& id);

    // Turns the carousel once when no entry has been shown yet.
    void StartCarousel();
    // The order key of the single-entry list.
    int32_t GetOrder(const EventOpenRules::OpenEvent& event);

    // The live entry under a key, the carousel list and index (tests, diagnostics).
    EventEntryButton* Entry(const std::string& key) const;
    const std::vector<std::string>& CarouselList() const { return _carousel; }
    int32_t CarouselIndex() const { return _carouselIndex; }

    ~EventEntryHudView() override;

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnEndOfFrame() override;

private:
    void Unsubscribe();
    void Check();
    void ShowSingleEntry();
    void Build(EventType type, const std::string& id);
    void Arrive(EventType type, const std::string& id, const engine::Template& loaded);
    void Remove(const std::string& key, bool turn);
    void CarouselTurn();
    void SetEntryShown(size_t index, bool shown);

    std::map<std::string, engine::Ref<EventEntryButton>, std::less<>> _entries;
    std::vector<std::string> _carousel;
    int64_t _checkTime = 0;
    int32_t _carouselIndex = 0;
    double _carouselTime = 0;
    bool _activeTaskSent = false;
    bool _entryShown = false;
    // The key whose entry runs its SetData, and whether that asked for the entry's removal meanwhile.
    std::string _settingUp;
    bool _removedWhileSettingUp = false;
    StringSet _loggedOrders;
    EventToken _create = 0, _clear = 0;
};
