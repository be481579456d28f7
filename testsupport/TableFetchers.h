#pragma once
// Fetchers that serve design tables from memory, as the loading step's asset fetchers would. A table that was
// given no content is served as an empty table (an empty table file, or "{}" as JSON). Requests are answered
// at once, or queued until DeliverPending() when Deferred is set, so tests can order arrivals.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/StringHash.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/store/GdsDataDictionary.h"

namespace testsupport {

class TableFetchers {
public:
    // Content of a table: a whole binary table file, records to pack into one, or JSON text.
    void SetBinary(const std::string& tableName, std::vector<uint8_t> file);
    void SetRecords(const std::string& tableName,
                    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& records);
    void SetJson(const std::string& tableName, std::string text);

    bool Deferred = false;
    // Answers the queued requests in the order they were made (or the given order of names first).
    void DeliverPending();
    void Deliver(const std::string& tableName);
    size_t PendingCount() const { return pending_.size(); }

    // Table names in the order they were requested.
    const std::vector<std::string>& Requests() const { return requests_; }

    GdsBinaryFetcher Binary();
    GdsTextFetcher Text();

private:
    struct Pending {
        std::string Name;
        std::function<void()> Answer;
    };
    void Request(const std::string& tableName, std::function<void()> answer);

    StringMap<std::vector<uint8_t>> binary_;
    StringMap<std::string> json_;
    std::vector<Pending> pending_;
    std::vector<std::string> requests_;
};

}  // namespace testsupport
