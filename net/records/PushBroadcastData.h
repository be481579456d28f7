#pragma once
// One broadcast entry of the push "push_broadcast", read by name from its member "broadcast"; members that are
// absent keep their defaults.

#include <cstdint>
#include <optional>
#include <string>

#include "base/OrderedMap.h"
#include "net/records/RecordJson.h"

struct PushBroadcastData {
    // "type": a decimal integer as text. 0: the text per language in OpsContent; 1: a text key; 2: a text key
    // with parameters.
    std::string BroadcastType;
    std::string ContentKey;                                          // "content_key": the text key of kinds 1 and 2
    int32_t Order = 0;                                               // "order": queue order, smaller first
    int32_t Times = 0;                                               // "times": how many times the text runs across
    std::optional<OrderedMap<std::string, std::string>> OpsContent;  // "ops_content": language number -> text
    std::optional<OrderedMap<std::string, std::string>> Params;      // "params": sorted by key on reading
    std::string BroadcastId;                                         // "id": not used by the client
    int32_t BroadcastTime = 0;                                       // "time": not used by the client
    // "i18n_key_indexes": a parameter key -> whether its value is itself a text key.
    OrderedMap<std::string, bool> I18NKeyIndexesDic;

    // Reads the entry; Params comes out sorted by key. A member of the wrong kind is a
    // record_json::JsonReadError.
    static PushBroadcastData Read(const nlohmann::ordered_json& json);
    // BroadcastType as a decimal integer: an optional '-' and digits only, within 32 bits; anything else
    // (blanks, a sign '+', a fraction, an empty text) is none.
    std::optional<int32_t> Kind() const;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("type", r.BroadcastType);
        field("content_key", r.ContentKey);
        field("order", r.Order);
        field("times", r.Times);
        field("ops_content", r.OpsContent);
        field("params", r.Params);
        field("id", r.BroadcastId);
        field("time", r.BroadcastTime);
        field("i18n_key_indexes", r.I18NKeyIndexesDic);
    }
};
