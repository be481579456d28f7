#include "foundation/EncryptDecrypt.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/CipherSettings.h"

namespace {

class EncryptDecryptTest : public ::testing::Test {
protected:
    void TearDown() override { CipherSettings::ResetStaticFields(); }
};

}  // namespace

TEST_F(EncryptDecryptTest, KnownVectorOfTheDefaultKey) {
    // Computed independently with (one command line):
    //   printf hello | openssl enc -des-cbc -provider legacy -provider default
    //     -K $(printf Kq4vNw7P | xxd -p) -iv $(printf Kq4vNw7P | xxd -p) -base64
    EXPECT_EQ(EncryptDecrypt::Encrypt("hello"), "hRuqRAGpMYQ=");
    EXPECT_EQ(EncryptDecrypt::Decrypt("hRuqRAGpMYQ="), "hello");
    const auto key = EncryptDecrypt::Bytes();
    EXPECT_EQ(std::string(key.begin(), key.end()), "Kq4vNw7P");
}

TEST_F(EncryptDecryptTest, RoundTripsByteForByte) {
    const std::string texts[] = {
        "",
        "a",
        "12345678",  // a whole block gains a whole block of padding
        "key=value\r\nsecond=line\rthird\n# comment\n",
        "\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80 \xE3\x80\x80",
        std::string("nul\0inside", 10),
    };
    for (const std::string& t : texts) {
        const std::string cipher = EncryptDecrypt::Encrypt(t);
        EXPECT_EQ(cipher.size() % 4, 0u);
        EXPECT_EQ(EncryptDecrypt::Decrypt(cipher), t);
    }
    EXPECT_EQ(EncryptDecrypt::Encrypt("").size(), 12u);  // one block of padding
}

TEST_F(EncryptDecryptTest, LeadingByteOrderMarkIsDroppedAndBlanksInBase64Ignored) {
    const std::string withBom = EncryptDecrypt::Encrypt("\xEF\xBB\xBFtitle=A");
    EXPECT_EQ(EncryptDecrypt::Decrypt(withBom), "title=A");
    std::string wrapped = EncryptDecrypt::Encrypt("a longer text that spans blocks");
    wrapped.insert(8, "\r\n");
    EXPECT_EQ(EncryptDecrypt::Decrypt(wrapped), "a longer text that spans blocks");
}

TEST_F(EncryptDecryptTest, BadInputGivesClearErrors) {
    for (const char* text : {"hRuqRAGpMYQ", "hRuq*AGpMYQ=", "hRuqRAGp=YQ=", "h==="})
        EXPECT_THROW(EncryptDecrypt::Decrypt(text), FormatException) << text;
    EXPECT_THROW(EncryptDecrypt::Decrypt("AAAA"), CryptographicException);  // 3 bytes: not a whole block
    // Deciphered under another key the padding does not check.
    CipherSettings::Set({"Other123"});
    EXPECT_THROW(EncryptDecrypt::Decrypt("hRuqRAGpMYQ="), CryptographicException);
}

TEST_F(EncryptDecryptTest, KeySettingIsReplaceableAndValidated) {
    CipherSettings::Set({"Other123"});
    const std::string other = EncryptDecrypt::Encrypt("hello");
    EXPECT_NE(other, "hRuqRAGpMYQ=");
    EXPECT_EQ(EncryptDecrypt::Decrypt(other), "hello");
    try {
        CipherSettings::Set({"short"});
        FAIL() << "a short key was accepted";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName, "settings");
    }
    EXPECT_EQ(CipherSettings::Current().KeyText, "Other123");  // the bad setting left the last good one
    CipherSettings::ResetStaticFields();
    EXPECT_EQ(CipherSettings::Current().KeyText, CipherSettings::DefaultKeyText);
}
