// The entries of a host folder by case-folded device name, so that looking
// up a name the folder does not hold (a book's side file that was never
// written, say) costs a hash look-up instead of a reading of the whole
// folder. Without it, a walk that asks for one missing name per entry of a
// flat folder of n entries reads the folder n times.
//
// An index is built from one listing and kept for a few folders, each under
// the folder's identity (device and inode) and its status times. Every use
// first looks at the folder's status: any change to the folder's names, by
// this process or another, moves its modification time, and the index is
// then dropped and built again. A folder whose modification time is too
// recent to be told apart from a change made in the same clock tick (the
// host's file times are only as fine as its coarse clock, and some file
// systems keep whole seconds) is read afresh for every look-up and never
// indexed until it has settled, so a stale index can never be used.
//
// Only the names are indexed: what each entry is (file, folder, foreign) is
// always asked of the host at the time of use.
#pragma once

#include <string>
#include <vector>

namespace devicefs {

// The host names in the open `folder` whose device names fold to `folded`
// (FoldName of a device name), in the order the folder lists them; empty
// when none does or the folder cannot be read.
std::vector<std::string> HostNamesFoldingTo(int folder, const std::u16string& folded);

}  // namespace devicefs
