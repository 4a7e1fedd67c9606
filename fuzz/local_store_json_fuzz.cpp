// Fuzz target for the local store file in its JSON form: any bytes decode to a store or fail
// with std::runtime_error, and a decoded store encodes, in either form, to bytes that decode to
// the same store.
#include <stdexcept>

#include "common/backend/local_store_file.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tw::common::DataFormat;
  tw::fuzz::QuietLog();
  tw::common::LocalDatabase store;
  try {
    store = tw::common::DecodeLocalStore(tw::fuzz::Text(data, size), DataFormat::JSON);
  } catch (const std::runtime_error&) {
    return 0;
  }
  for (DataFormat format : {DataFormat::JSON, DataFormat::Binary}) {
    const std::string bytes = tw::common::EncodeLocalStore(store, format);
    const std::string again =
        tw::common::EncodeLocalStore(tw::common::DecodeLocalStore(bytes, format), format);
    tw::fuzz::Check(again == bytes);
  }
  return 0;
}
