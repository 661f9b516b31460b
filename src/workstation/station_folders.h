#pragma once
// The folders the station looks in for the files a workstation is given
// besides the program: the user guide and the service desk's contacts.
// Each look-up takes them in its own order; tests pass folders of their own.

#include <QDir>

struct StationFolders {
    // The folder the program was started in.
    QDir start;
    // The program file's folder: a station copied into a folder of its own
    // keeps its files there.
    QDir program;
    // Where the package installs the documentation, the user guide among it.
    QDir documentation;
    // The workstation's configuration, written by its administrator.
    QDir configuration;
};
