#pragma once
// The options the application object takes from the command line for
// itself (the platform, the style, the window's geometry...). vm742 reads
// its command line before that object exists, so it knows them too, to
// pass them on rather than refuse them.

#include <QCommandLineOption>
#include <QList>

enum class QtOptionsInHelp { Hidden, Shown };

QList<QCommandLineOption> QtOwnOptions(QtOptionsInHelp help);
