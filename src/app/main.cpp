/*
 * Names the application first, then turns the arguments after the program name into options;
 * without options it exits with the parser's status.
 */
#include "app/CommandLine.h"
#include "app/GameName.h"
#include "app/GameRun.h"
#include "engine/AppName.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
  engine::SetAppName(kGameName);
  int status = 0;
  const auto options = OptionsToRun(std::vector<std::string>(argv + 1, argv + argc), status);
  return options ? RunGame(*options) : status;
}
