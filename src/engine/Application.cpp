/*
 * Passes the request to the current engine; without one, the program aborts.
 */
#include "engine/Application.h"

#include "engine/Engine.h"

namespace engine {

void Application::Quit() { Engine::Current().RequestQuit(); }

}  // namespace engine
