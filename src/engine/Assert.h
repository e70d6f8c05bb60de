// ENGINE_ASSERT(condition): a contract of the engine's own code (a pool's blocks, an object's
// place in its lists, a routine's chain), whose failure is a programming error, never bad outside
// input: that is reported with a message and survived. On wherever NDEBUG is not set (the debug
// and sanitizer builds), where a broken contract stops the program at once, naming the file, the
// line and the condition, instead of corrupting state that fails much later. The optimised and
// browser builds compile the condition out without evaluating it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace engine {

[[noreturn]] inline void AssertionFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: engine assertion failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine

#ifdef NDEBUG
// sizeof keeps the names in the condition used, so that a build without checks warns of nothing.
#define ENGINE_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#else
#define ENGINE_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::engine::AssertionFailed(#condition, __FILE__, __LINE__))
#endif
