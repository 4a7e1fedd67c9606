// Entry point of the tilewarden program.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/program.hpp"
#include "app/sheet_command.hpp"
#include "app/simulate_command.hpp"
#include "app/validate_command.hpp"

// Turns the arguments into one run: the parser's result either ends the program at once or picks
// the first mode set, in the order validate, simulate, sheet, with the game as the fallback, and
// that mode's return value becomes the exit status.
int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  tw::app::ParseResult parsed = tw::app::ParseCommandLine(arguments);
  // Tests that a code is present, not its value: 0 also ends the run here, with its text on
  // stdout, while 2 would send it to stderr.
  if (parsed.exitCode) {
    std::fputs(parsed.output.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
    return *parsed.exitCode;
  }
  if (parsed.validate)
    return tw::app::RunValidate(parsed.validate->file, parsed.validate->documentId, std::cout,
                                std::cerr, parsed.validate->json,
                                {.stages = parsed.validate->curveStages,
                                 .sumOfMaxStages = parsed.validate->sumOfMaxStages});
  if (parsed.simulate)
    return tw::app::RunSimulate(parsed.options, *parsed.simulate, std::cout, std::cerr);
  if (parsed.sheet) return tw::app::RunSheet(parsed.options, *parsed.sheet, std::cout, std::cerr);
  return tw::app::RunGame(parsed.options);
}
