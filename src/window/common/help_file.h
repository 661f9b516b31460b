#pragma once

#include "workstation/station_folders.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <functional>

class Dialogs;

// The help file the help command opens: the compiled help in the start
// directory where a viewer for it exists, else the first HTML guide found in
// the start directory, beside the program and in the installed
// documentation. With none of them, the guide beside the program, where a
// build puts it: opening it then says it is missing.
QString HelpFilePath(const StationFolders& folders, bool compiledHelpViewer);

// Only Windows has a viewer for compiled help.
bool PlatformHasCompiledHelpViewer();

// Opens the help file with the platform's viewer. A missing file, or one
// the platform has nothing to show with, is said so with its path: help
// that fails silently leaves the operator guessing.
void OpenHelpFile(const QString& path, Dialogs& dialogs,
    const std::function<bool(const QUrl&)>& open = &QDesktopServices::openUrl);
