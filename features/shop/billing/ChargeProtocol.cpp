/*
 * Decodes one store order's purchase JSON in two steps, Base64 to text and text to a flat map, and
 * builds the pair of fields a consumption sends back still encoded.
 */
#include "features/shop/billing/ChargeProtocol.h"

#include <cstdint>
#include <vector>

#include "base/Exceptions.h"
#include "base/Utf8.h"
#include "foundation/Base64.h"

std::string ProtocolGooglePurchaseInfo::OriginalJsonToStr() const {
    const std::vector<uint8_t> bytes = FromBase64(originalJson);
    return base::ReplaceInvalidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

OrderedMap<std::string, std::string> ProtocolGooglePurchaseInfo::OriginalJsonToObject() const {
    // Parsing with exceptions off turns malformed text into a discarded value, which is no object,
    // so broken JSON and a JSON array end in the same FormatException.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(OriginalJsonToStr(), nullptr, false);
    if (!parsed.is_object()) throw FormatException("The purchase JSON of the order is no object.");
    OrderedMap<std::string, std::string> map;
    for (const auto& [key, value] : parsed.items())
        map.insert_or_assign(key, value.is_string() ? value.get<std::string>() : value.dump());
    return map;
}

OrderedMap<std::string, std::string> ProtocolGooglePurchaseInfo::GeneralConsumeDic() const {
    OrderedMap<std::string, std::string> map;
    map.insert_or_assign("original_json", originalJson);
    map.insert_or_assign("signature", signature);
    return map;
}
