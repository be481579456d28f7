/*
 * Serves content bytes by address, either from a map in memory or from a folder indexed once at
 * construction. The folder store walks its tree, reads the metadata file at the top into
 * metadata_, and maps every other regular file to an address; Read then opens the file on demand.
 * In both stores an unknown address gives an empty optional rather than an exception.
 */
#include "platform/engine/ContentStore.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace engine {

// An existing entry at the address is replaced, here and in PutBytes.
void MemoryContentStore::Put(std::string address, std::string_view text) {
    entries_[std::move(address)] = std::vector<uint8_t>(text.begin(), text.end());
}

void MemoryContentStore::PutBytes(std::string address, std::vector<uint8_t> bytes) {
    entries_[std::move(address)] = std::move(bytes);
}

void MemoryContentStore::Remove(std::string_view address) {
    if (auto it = entries_.find(address); it != entries_.end()) entries_.erase(it);
}

std::optional<std::vector<uint8_t>> MemoryContentStore::Read(std::string_view address) const {
    auto it = entries_.find(address);
    if (it == entries_.end()) return std::nullopt;
    // Hands out a copy, so a caller's bytes survive a later Put or Remove.
    return it->second;
}

bool MemoryContentStore::Contains(std::string_view address) const { return entries_.contains(address); }

namespace {

void ReadMetadata(const std::filesystem::path& file, ContentMetadata& m) {
    std::ifstream in(file, std::ios::binary);
    // With exceptions turned off, a syntax error comes back as a discarded value, and m keeps what
    // it held.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Content metadata is not valid JSON: " + file.string());
        return;
    }
    try {
        if (j.contains("downloadSizes"))
            for (auto& [k, v] : j["downloadSizes"].items()) m.downloadSizes[k] = v.get<int64_t>();
        if (j.contains("dependencies"))
            for (auto& [k, v] : j["dependencies"].items()) m.dependencies[k] = v.get<std::vector<std::string>>();
        if (j.contains("catalogueUpdates")) m.catalogueUpdates = j["catalogueUpdates"].get<std::vector<std::string>>();
        if (j.contains("bytesPerFrame")) m.bytesPerFrame = j["bytesPerFrame"].get<int64_t>();
        if (j.contains("bundles"))
            for (auto& [k, v] : j["bundles"].items()) {
                BundleInfo b;
                if (v.contains("addresses")) b.addresses = v["addresses"].get<std::vector<std::string>>();
                if (v.contains("remote")) b.remote = v["remote"].get<bool>();
                if (v.contains("internalId")) b.internalId = v["internalId"].get<std::string>();
                m.bundles[k] = std::move(b);
            }
        if (j.contains("catalogueIds"))
            for (auto& [k, v] : j["catalogueIds"].items()) m.catalogueIds[k] = v.get<std::string>();
    } catch (const std::exception& ex) {
        Log::Error("Content metadata " + file.string() + " is malformed: " + ex.what());
        // Sections read before the bad one are dropped as well. If downloadSizes was fine but
        // bundles held a wrong type, both end up empty and bytesPerFrame returns to 1048576.
        m = ContentMetadata{};
    }
}

}  // namespace

FolderContentStore::FolderContentStore(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) {
        Log::Warning("Content folder not found: " + root_.string());
        return;
    }
    // The walk takes an error code, so a folder that cannot be listed ends the indexing early and
    // keeps the files found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        auto rel = std::filesystem::relative(it->path(), root_, ec);
        if (rel == "catalogue.json") {
            ReadMetadata(it->path(), metadata_);
            continue;
        }
        // Only the last extension goes: "a/b.c.json" becomes "a/b.c". The generic form uses
        // forward slashes on every platform, so addresses do not depend on the system.
        rel.replace_extension();
        files_[rel.generic_string()] = it->path();
    }
}

std::optional<std::vector<uint8_t>> FolderContentStore::Read(std::string_view address) const {
    auto it = files_.find(address);
    if (it == files_.end()) return std::nullopt;
    std::ifstream in(it->second, std::ios::binary);
    // The index may be older than the disk: a file deleted since construction still counts as
    // contained but reads as absent.
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FolderContentStore::Contains(std::string_view address) const { return files_.contains(address); }

}  // namespace engine
