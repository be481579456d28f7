#pragma once
// The package-identifier fragments of the client's editions.

#include <string_view>

class PackageName {
public:
    static constexpr std::string_view Global = "com.halvorn.torvik";
    static constexpr std::string_view KRGoogle = "zoqkrgp";
    static constexpr std::string_view KROneStore = "zoqkrone";

    // Whether the identifier belongs to a Korean edition.
    static bool PackageBelongsToKR(std::string_view packageId) {
        return packageId.find(KRGoogle) != std::string_view::npos ||
               packageId.find(KROneStore) != std::string_view::npos;
    }
};
