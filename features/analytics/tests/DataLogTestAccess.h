#pragma once
// Test access to the analytics store: a fresh store for each test (the process keeps one otherwise) and the
// store's files read back through the cipher.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/analytics/DataLogManager.h"
#include "foundation/EncryptDecrypt.h"

struct DataLogManagerTestAccess {
    // Forgets everything but the launch id, as a new process with the same data folder would.
    static void Reset() {
        DataLogManager::_initialised = false;
        DataLogManager::_fileName.clear();
        DataLogManager::_environment.reset();
        DataLogManager::_environmentHash.clear();
        DataLogManager::_index = {};
        DataLogManager::_block.reset();
        DataLogManager::_address.clear();
        DataLogManager::_clientIp.clear();
        DataLogManager::_recordDepth = 0;
    }

    static std::optional<std::string> RawText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The file deciphered and parsed; none when it is missing.
    static std::optional<nlohmann::ordered_json> Read(const std::filesystem::path& path) {
        auto raw = RawText(path);
        if (!raw) return std::nullopt;
        return nlohmann::ordered_json::parse(EncryptDecrypt::Decrypt(*raw));
    }
    // The items of the current block file, as written.
    static std::vector<nlohmann::ordered_json> CurrentBlockItems() {
        auto block = Read(DataLogManager::DataLogFilePath());
        if (!block) return {};
        return block->at("l").get<std::vector<nlohmann::ordered_json>>();
    }
};
