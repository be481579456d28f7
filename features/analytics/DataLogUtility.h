#pragma once
// Analytics entries that features record: the join-activity entry (which activity, what the player did) and the
// purchase entries (a purchase requested for a product the offer registry knows, and each step of a purchase).
// The entries wait in the pending lists until the analytics upload takes them.

#include <string>
#include <vector>

struct JoinActivityDataLog {
    std::string ActivityName;
    std::string ActionName;
};

// A purchase requested for a registered product: the product, the name of its offer kind and the offer id.
struct ChargeRequestDataLog {
    std::string SkuId;       // "sk"
    std::string ChargeType;  // "ct"
    std::string ItemId;      // "it"
};

// One step of a purchase: "request", "defray", "send_to_server" or "consume", with its status and details.
struct ChargeOperationDataLog {
    std::string SkuId;         // "sk"
    std::string Channel;       // "ch"
    std::string Status;        // "s"
    std::string ChargeStatus;  // "cs"
    std::string ChargeInfo;    // "ci"
};

class DataLogUtility {
public:
    static inline std::vector<JoinActivityDataLog> PendingJoinActivityLogs;
    static inline std::vector<ChargeRequestDataLog> PendingChargeRequestLogs;
    static inline std::vector<ChargeOperationDataLog> PendingChargeOperationLogs;

    static void UpdateJoinActivityLog(const JoinActivityDataLog& log) { PendingJoinActivityLogs.push_back(log); }
    static void ChargeRequestLog(const ChargeRequestDataLog& log) { PendingChargeRequestLogs.push_back(log); }
    static void ChargeLog(const std::string& channel, const std::string& skuId, const std::string& status,
                          const std::string& chargeStatus, const std::string& info) {
        PendingChargeOperationLogs.push_back({skuId, channel, status, chargeStatus, info});
    }
    static void ResetStaticFields() {
        PendingJoinActivityLogs.clear();
        PendingChargeRequestLogs.clear();
        PendingChargeOperationLogs.clear();
    }
};
