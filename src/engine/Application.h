// The running program as the game sees it: a quit button asks for the same normal quit as closing
// the window, taking effect at the end of the frame, with the progress store flushed on the way.
// In a web page there is nothing to quit to: the page is left by the browser, so the game offers
// no quit there.
#pragma once

namespace engine {

class Application {
 public:
  static void Quit();
  // The run plays in a web page rather than a window of its own.
  static bool InPage();
};

}  // namespace engine
