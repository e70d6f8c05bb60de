// GL and audio drivers keep allocations for the life of the process, which the leak checker of a
// sanitizer build would report as ours. What is allocated while one of these lives is not
// checked; tests that open a window or a device hold one for as long as the driver is in use.
#pragma once

#if defined(LL_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
using DriverAllocations = __lsan::ScopedDisabler;
#else
struct DriverAllocations {};
#endif
