#include "engine/Application.h"

#include "engine/Engine.h"

namespace engine {

void Application::Quit() { Engine::Current().RequestQuit(); }

bool Application::InPage() { return Engine::Current().InPage(); }

}  // namespace engine
