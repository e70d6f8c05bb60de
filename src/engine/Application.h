// The running program as the game sees it: a quit button asks for the same normal quit as closing
// the window, taking effect at the end of the frame, with the progress store flushed on the way.
#pragma once

namespace engine {

class Application {
 public:
  static void Quit();
};

}  // namespace engine
