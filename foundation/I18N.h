#pragma once
// The process-wide table of localised texts, filled from enciphered sources of key=value lines. A missing key
// never fails: it gives "~" followed by the key and tells the KeyNotFoundEvent listeners.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "base/CompositeFormat.h"
#include "base/ConcurrentEvent.h"
#include "base/StringHash.h"

class I18N {
public:
    using Table = StringMap<std::string>;

    // Key to text, compared ordinally.
    static Table& Dictionary();
    // Told the key whenever a lookup misses; adding and removing listeners is safe from any thread.
    static ConcurrentEvent<const std::string&> KeyNotFoundEvent;

    // Deciphers the source and adds its entries; a later entry for a key replaces the earlier text. A
    // deciphering error propagates, and the entries added before it stay.
    static void AddSource(std::string_view contents);
    static void AddSource(std::string_view contents, Table& dictionary);
    // Adds the entries of an already deciphered source.
    static void AddPlainSource(std::string_view text, Table& dictionary);

    static std::string GetString(std::string_view key);
    // Fills the placeholders when there are at least as many arguments as "{n}" placeholders in the text;
    // with fewer it returns the text unformatted. Malformed braces are a FormatException.
    static std::string GetString(std::string_view key, std::span<const base::FormatArg> args);
    static std::string GetString(std::string_view key, std::initializer_list<base::FormatArg> args) {
        return GetString(key, std::span<const base::FormatArg>(args.begin(), args.size()));
    }
    static bool HasKey(std::string_view key);
    // Widens the gap after each full stop for rich-text display.
    static std::string SetSpace(std::string_view str);

    // Empties the table and drops every missing-key listener.
    static void ResetStaticFields();

    static constexpr int SpaceSize = 6;
};
