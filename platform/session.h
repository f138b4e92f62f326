// The desktop session the program starts in: whether it can show a window at
// all, and a private folder for the single-instance lock.
#pragma once

#include <QString>
#include <string>

// Why no window can be shown, or an empty text when one can. Looked at before
// Qt starts, which would otherwise abort on a missing display.
std::string MissingDisplay(int argc, char** argv);

// The folder for this user's single-instance lock: XDG_RUNTIME_DIR when it is
// a folder of this user's that no one else may enter, else a folder of the
// program's own in the temporary folder, made private on first use; empty
// when someone else holds that name. Empty xdg means XDG_RUNTIME_DIR is unset.
QString ChooseRuntimeDirectory(const QString& xdg, const QString& tempDir);

// Chooses the runtime folder once, a fresh private one that lives as long as
// the program when none can be shared, and hands it to Qt too, so that Qt
// has nothing to warn about. Call before Qt starts.
void PrepareRuntimeDirectory();
// The folder PrepareRuntimeDirectory chose (chooses it when not yet done).
QString RuntimeDirectory();
