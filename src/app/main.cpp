#include "app/CommandLine.h"
#include "app/GameRun.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const CommandLineResult parsed = ParseCommandLine(arguments);
  if (!parsed.options) {
    std::cerr << parsed.error << "\n" << Usage();
    return 2;
  }
  if (parsed.options->showHelp) {
    std::cout << Usage();
    return 0;
  }
  return RunGame(*parsed.options);
}
