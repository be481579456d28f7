#pragma once
// Where the asset catalogue reads content: a content folder or an in-memory store built by tests. Addresses
// are paths without the file extension ("Common/Templates/Dialog" for Common/Templates/Dialog.json).
// Content metadata drives the deterministic stand-ins for download sizes, dependencies and catalogue updates.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/StringHash.h"

namespace engine {

// A bundle of the content: the addresses it holds, whether it lives on the content server, and the identifier
// it is fetched by (its name when empty).
struct BundleInfo {
    std::vector<std::string> addresses;
    bool remote = false;
    std::string internalId;
};

struct ContentMetadata {
    StringMap<int64_t> downloadSizes;                  // bytes to fetch for an address (0 when absent)
    StringMap<std::vector<std::string>> dependencies;  // addresses fetched with an address
    std::vector<std::string> catalogueUpdates;         // catalogues an update check reports
    int64_t bytesPerFrame = 1 << 20;                   // download speed of the stand-in
    StringMap<BundleInfo> bundles;                     // by bundle name (the location's primary key)
    StringMap<std::string> catalogueIds;               // catalogue name to the identifier it is fetched by
};

class IContentStore {
public:
    virtual ~IContentStore() = default;
    virtual std::optional<std::vector<uint8_t>> Read(std::string_view address) const = 0;
    virtual bool Contains(std::string_view address) const = 0;
    virtual const ContentMetadata& Metadata() const = 0;
};

class MemoryContentStore final : public IContentStore {
public:
    void Put(std::string address, std::string_view text);
    void PutBytes(std::string address, std::vector<uint8_t> bytes);
    void Remove(std::string_view address);
    ContentMetadata& MutableMetadata() { return metadata_; }

    std::optional<std::vector<uint8_t>> Read(std::string_view address) const override;
    bool Contains(std::string_view address) const override;
    const ContentMetadata& Metadata() const override { return metadata_; }

private:
    StringMap<std::vector<uint8_t>> entries_;
    ContentMetadata metadata_;
};

// A folder of content files; an optional "catalogue.json" at its top holds the metadata:
// {"downloadSizes": {"addr": 123}, "dependencies": {"addr": ["dep"]}, "catalogueUpdates": [...],
//  "bytesPerFrame": 65536, "bundles": {"name": {"addresses": [...], "remote": true, "internalId": "http://..."}},
//  "catalogueIds": {"name": "http://.../catalog_1.json"}}. A broken metadata file is logged and ignored.
class FolderContentStore final : public IContentStore {
public:
    explicit FolderContentStore(std::filesystem::path root);

    std::optional<std::vector<uint8_t>> Read(std::string_view address) const override;
    bool Contains(std::string_view address) const override;
    const ContentMetadata& Metadata() const override { return metadata_; }

private:
    std::filesystem::path root_;
    StringMap<std::filesystem::path> files_;
    ContentMetadata metadata_;
};

}  // namespace engine
