#include "app/CommandLine.h"
#include "app/GameRun.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
  int status = 0;
  const auto options = OptionsToRun(std::vector<std::string>(argv + 1, argv + argc), status);
  return options ? RunGame(*options) : status;
}
