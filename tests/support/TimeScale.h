// Time bounds in tests catch a hang, not a slow machine. Under the sanitizers the same code runs
// several times slower, so every bound and every wait for a reply stretches with it.
#pragma once

namespace vsc_test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int TimeScale = 10;
#else
inline constexpr int TimeScale = 1;
#endif

constexpr int Bound(int ms) { return ms * TimeScale; }

} // namespace vsc_test
