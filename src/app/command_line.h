#pragma once
// vm742's command line, read before the application object exists: that
// object needs a display, and help, the version and a refused command line
// are answered on a terminal that may have none.

#include <QString>
#include <variant>

struct StationOptions {
    bool simulate = false;
    bool demoDatabase = false;
    bool connect = false;
    // Empty: no schedule file to open.
    QString file;
};

// The options of the run; or, once help or the version is printed
// (Exit::Done) or the command line refused with its reason and the usage on
// stderr (Exit::Refused), the exit code.
std::variant<StationOptions, int> ReadCommandLine(int argc, const char* const* argv);
