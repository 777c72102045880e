// A process cut off in the middle of a set of renames, as a kill would cut
// it off: the test program's own rename() and unlink() stand before the C
// library's and, once armed in a child process, end it at once (nothing
// cleaned up, its locks released by the system) at the point asked for.
#pragma once

#include <functional>

namespace fcctest {

// The exit status of a child process that was cut off.
inline constexpr int kCutOff = 77;

// Run BODY in a child process cut off after K of the N renames of the set
// it puts in place: at its (K+1)-th rename, or, when K is N, at the first
// removal after the last rename (the journal and the second names still
// there). The child's exit status: kCutOff when it was cut off, 0 when BODY
// returned, -1 when it did not exit.
int run_cut_off(int k, int n, const std::function<void()>& body);

// Run BODY in a child process whose (K+1)-th rename fails (as across file
// systems), cut off at the first rename or removal after that failure, while
// the set is being undone.
int run_cut_off_undoing(int k, const std::function<void()>& body);

}  // namespace fcctest
