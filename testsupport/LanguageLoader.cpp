/*
 * Builds the I18N text from plain sources, encrypting each before it reaches I18N::AddSource, in
 * argument order.
 */
#include "testsupport/LanguageLoader.h"

#include "foundation/EncryptDecrypt.h"
#include "foundation/I18N.h"

namespace testsupport {

void LoadLanguage(std::initializer_list<std::string_view> plainSources) {
    I18N::ResetStaticFields();
    for (std::string_view source : plainSources) I18N::AddSource(EncryptDecrypt::Encrypt(source));
}

}  // namespace testsupport
