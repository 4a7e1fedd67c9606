// Fuzz target for `tilewarden validate`: any bytes as the checked file, read, parsed and checked
// as a whole database and as a bare definitions node, must end in a report, never a crash.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/validate_command.hpp"
#include "fuzz_support.hpp"
#include "game/data/definitions_file_check.hpp"
#include "platform/settings/service_settings.hpp"

namespace {

// One file per fuzzing process, so that parallel runs do not share it.
const std::filesystem::path& InputFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("tw_validate_fuzz_" + std::to_string(::getpid()) + ".json");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::QuietLog();
  {
    std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::ostringstream out;
  std::ostringstream err;
  const auto id = tw::platform::kDefaultDefinitionsDocumentId;
  int status = tw::app::RunValidate(InputFile().string(), id, out, err);
  tw::fuzz::Check(status >= 0 && status <= 2);
  tw::fuzz::Check(status == 2 ? !err.str().empty() : !out.str().empty());
  auto problems = tw::game::ValidateDefinitionsFile(InputFile(), id);
  for (const auto& problem : problems) (void)tw::game::ToString(problem);
  return 0;
}
