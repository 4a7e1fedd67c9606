// Entry point of the tilewarden program.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/program.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  tw::app::ParseResult parsed = tw::app::ParseCommandLine(arguments);
  if (parsed.exitCode) {
    std::fputs(parsed.output.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
    return *parsed.exitCode;
  }
  return tw::app::RunGame(parsed.options);
}
