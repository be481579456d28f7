#pragma once
// The client version record of the configuration reply: the versions the server accepts and, by client
// version, where content, asset catalogues and game servers are found and the content's MD5.

#include <string>
#include <vector>

#include "net/records/RecordJson.h"
#include "player/records/RecordMaps.h"

class VersionInfo {
public:
    using AddressLists = Dict<std::vector<std::string>>;

    std::string MinVersion;             // "oldest_version"
    std::string LatestVersion;          // "latest_version"
    AddressLists AssetBundleAddresses;  // "assetBundle_urls"
    AddressLists AddressableAddresses;  // "addressable_urls"
    AddressLists ServerAddresses;       // "server_urls"
    Dict<std::string> Md5Dict;          // "md5"

    // The MD5 entry of the running client version; "" when there is none (or no engine runs).
    std::string Md5() const;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("oldest_version", r.MinVersion);
        field("latest_version", r.LatestVersion);
        field("assetBundle_urls", r.AssetBundleAddresses);
        field("addressable_urls", r.AddressableAddresses);
        field("server_urls", r.ServerAddresses);
        field("md5", r.Md5Dict);
    }
};
