#pragma once

#include "platform/saved.h"

#include <QString>

// Where a write really lands. Every writer of the file layer asks here first, given the folder
// the write must stay in, so that no link in a project sends a write outside it.
namespace confine {

// Ok when a write to the path lands in the real place of the folder; else a failure naming the
// link that leads out and where it leads, or the platform's reason for a loop of links. A real
// place is the path made absolute with every link on it followed (a dangling link's target too),
// and where a part does not exist yet, the real place of what does followed by the rest as written.
Saved check(const QString &path, const Within &within);

// Creates one folder once the check lets it; the platform's reason when it cannot be made.
Saved makeFolder(const QString &path, const Within &within);

} // namespace confine
