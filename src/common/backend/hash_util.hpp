// Digests of texts as lowercase hexadecimal.
#pragma once

#include <string>
#include <string_view>

namespace tw::common {

class HashUtil {
 public:
  // Hashes the UTF-8 bytes of `text` with the named algorithm ("MD5", "SHA256", ... as OpenSSL
  // names them) and returns the digest as lowercase hex, two digits per byte. Throws
  // std::invalid_argument for an algorithm OpenSSL does not offer.
  static std::string GenerateHashString(std::string_view algorithm, std::string_view text);
};

}  // namespace tw::common
