// What the two local store targets share: any bytes decode, in the target's form, to a store or
// fail with std::runtime_error, and a decoded store encodes, in either form, to bytes that decode
// to the same store.
#pragma once

#include <stdexcept>

#include "common/backend/local_store_file.hpp"
#include "fuzz_support.hpp"

namespace tw::fuzz {

inline void DecodeAndReencodeStore(const uint8_t* data, size_t size, common::DataFormat read) {
  using common::DataFormat;
  QuietLog();
  common::LocalDatabase store;
  try {
    store = common::DecodeLocalStore(Text(data, size), read);
  } catch (const std::runtime_error&) {
    return;
  }
  for (DataFormat format : {DataFormat::JSON, DataFormat::Binary}) {
    const std::string bytes = common::EncodeLocalStore(store, format);
    const std::string again =
        common::EncodeLocalStore(common::DecodeLocalStore(bytes, format), format);
    Check(again == bytes);
  }
}

}  // namespace tw::fuzz
