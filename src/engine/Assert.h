// ENGINE_ASSERT(condition, message): a contract of the engine's own code (a pool's blocks, an
// object's place in its lists, a routine's chain), whose failure is a programming error, never bad
// outside input: that is reported with a message and survived. The message says what the broken
// contract means, in the words of the code that keeps it, so that a failure reads without the
// source at hand. On wherever NDEBUG is not set (the debug and sanitizer builds), where a broken
// contract stops the program at once, naming the file, the line, the condition and the message,
// instead of corrupting state that fails much later. The optimised and browser builds compile the
// condition and the message out without evaluating either.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace engine {

[[noreturn]] inline void AssertionFailed(const char* condition, const char* message,
                                         const char* file, int line) {
  std::fprintf(stderr, "%s:%d: engine assertion failed: %s: %s\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine

#ifdef NDEBUG
// sizeof keeps the names in the condition used, so that a build without checks warns of nothing.
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#else
// The message must be a string literal: the failure prints it as it stands.
#define ENGINE_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0)     \
               : ::engine::AssertionFailed(#condition, "" message, __FILE__, __LINE__))
#endif
