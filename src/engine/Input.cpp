#include "engine/Input.h"

#include "engine/Engine.h"

namespace engine {

glm::vec2 Input::PointerPosition() { return Engine::Current().Pointer().position; }
bool Input::PointerDown() { return Engine::Current().Pointer().down; }
bool Input::PointerHeld() { return Engine::Current().Pointer().held; }
bool Input::PointerUp() { return Engine::Current().Pointer().up; }
int Input::TouchCount() { return Engine::Current().Pointer().touchCount; }
bool Input::PointerOnButton() { return Engine::Current().GetPointerEvents().ButtonHeld(); }
bool Input::BackPressed() { return Engine::Current().BackPressed(); }
void Input::ConsumeBack() { Engine::Current().ConsumeBack(); }

}  // namespace engine
