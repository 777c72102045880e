#include "host/siblings/siblings.h"

// Stand-in for the sibling library's routine: the library itself is not part
// of this host, so the call does nothing and leaves INFO as it is.
extern "C" void REACT_BC(std::int64_t*, std::int64_t*, double*, double*, std::int64_t*) {}
