// The fixed blocks' routines resolved in the test process itself (the
// library is linked in), as fccfixed and the runner resolve them.
#pragma once

#include <dlfcn.h>

#include <string>

namespace fcctest {

inline void* in_process(const std::string& routine, std::string* why) {
  void* p = dlsym(RTLD_DEFAULT, routine.c_str());
  if (p == nullptr) *why = routine + " is not exported";
  return p;
}

}  // namespace fcctest
