/*
 * Loads key=value lines into one shared table and looks texts up in it. A source passes through
 * Decrypt, is split into lines and stored raw; escapes and spacing are handled at lookup, on a
 * copy, so the table keeps the source's own wording. The formatting GetString builds on the plain
 * one.
 */
#include "foundation/I18N.h"

#include <regex>

#include "foundation/EncryptDecrypt.h"

ConcurrentEvent<const std::string&> I18N::KeyNotFoundEvent;

namespace {

// Counts "{}" and "{digits}" placeholders; a placeholder with a format part does not count.
const std::regex& ParamRegex() {
    static const std::regex pattern(R"(\{[0-9]*\})");
    return pattern;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Steps over the inserted text, so a replacement that contains the search text is not
        // replaced again.
        pos += to.size();
    }
}

}  // namespace

I18N::Table& I18N::Dictionary() {
    static Table table;
    return table;
}

void I18N::AddSource(std::string_view contents) { AddSource(contents, Dictionary()); }

void I18N::AddSource(std::string_view contents, Table& dictionary) {
    AddPlainSource(EncryptDecrypt::Decrypt(contents), dictionary);
}

void I18N::AddPlainSource(std::string_view text, Table& dictionary) {
    // Lines end at LF, CR or CRLF; a final line without an end still counts, a final end adds no line.
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (end == std::string_view::npos) {
            pos = text.size();
        } else {
            pos = end + 1;
            // Takes CRLF as one end: in "a\r\nb" end is 1, pos becomes 2, then 3, and no empty
            // line appears between.
            if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
        }
        if (!line.empty() && line.front() == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            // A line without "=" is its own text; an empty line lands here too and stores the
            // empty key.
            dictionary.insert_or_assign(std::string(line), std::string(line));
        } else {
            // Only the first "=" splits, so "a=b=c" gives key "a" and text "b=c".
            dictionary.insert_or_assign(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
        }
    }
}

std::string I18N::GetString(std::string_view key) {
    const Table& table = Dictionary();
    auto it = table.find(key);
    if (it == table.end()) {
        KeyNotFoundEvent.Invoke(std::string(key));
        return "~" + std::string(key);
    }
    std::string text = it->second;
    // Sources write a line feed as backslash and n, since a real one would end the entry.
    ReplaceAll(text, "\\n", "\n");
    return SetSpace(text);
}

std::string I18N::GetString(std::string_view key, std::span<const base::FormatArg> args) {
    std::string text = GetString(key);
    const auto begin = std::sregex_iterator(text.begin(), text.end(), ParamRegex());
    const auto placeholders = static_cast<size_t>(std::distance(begin, std::sregex_iterator()));
    // Occurrences are counted, not distinct numbers: "{0}/{0}" needs two arguments to be
    // formatted.
    if (args.size() < placeholders) return text;
    // The first pass left no ". " behind, so this one widens only gaps that the formatting brought
    // in.
    return SetSpace(base::Format(text, args));
}

bool I18N::HasKey(std::string_view key) { return Dictionary().contains(key); }

std::string I18N::SetSpace(std::string_view str) {
    std::string text(str);
    ReplaceAll(text, ". ", ".<size=" + std::to_string(SpaceSize) + ">\u3000</size>");
    return text;
}

void I18N::ResetStaticFields() {
    Dictionary().clear();
    KeyNotFoundEvent.Clear();
}
