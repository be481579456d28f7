#pragma once
// A throwaway certificate and key for a TLS test server on 127.0.0.1, made fresh in memory (PEM texts).

#include <string>

namespace testsupport {

struct SelfSignedCertificate {
    std::string certificatePem;
    std::string privateKeyPem;

    // Valid from an hour ago for a day, for the address 127.0.0.1 (and the name "localhost").
    static SelfSignedCertificate ForLoopback();
};

}  // namespace testsupport
