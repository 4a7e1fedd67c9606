// Digests through OpenSSL's EVP interface.
#include "common/backend/hash_util.hpp"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace tw::common {

// Fetches the named digest from OpenSSL, hashes the text in one call and spells the bytes as hex.
// Failure at either OpenSSL step throws, and the unique_ptr releases the digest on those paths
// too.
std::string HashUtil::GenerateHashString(std::string_view algorithm, std::string_view text) {
  std::unique_ptr<EVP_MD, void (*)(EVP_MD*)> digest(
      EVP_MD_fetch(nullptr, std::string(algorithm).c_str(), nullptr), EVP_MD_free);
  if (!digest)
    throw std::invalid_argument("Unknown hash algorithm \"" + std::string(algorithm) + "\"");
  unsigned char bytes[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), bytes, &length, digest.get(), nullptr) != 1)
    throw std::runtime_error("Hashing with " + std::string(algorithm) + " failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High nibble first: byte 0x3c gives '3', then 'c', so a 16-byte digest becomes 32 characters.
    hex += kHex[bytes[i] >> 4];
    hex += kHex[bytes[i] & 0x0f];
  }
  return hex;
}

}  // namespace tw::common
