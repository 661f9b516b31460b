#pragma once
// Files read back after the code under test has written them.

#include <QByteArray>
#include <QString>

class QTemporaryDir;

// A path CTest hands the test in its environment: a built program or a
// folder of data. Paths are not compiled in, so that a test compiles alike
// in every checkout. Fatal when the variable is unset.
QString TestPath(const char* variable);

// The file's bytes; "(unreadable)" when it cannot be opened, so that a
// missing file never compares equal to an empty one.
QByteArray FileBytes(const QString& path);

// The path of a file named `name` in the test's temporary folder.
QString FilePath(const QTemporaryDir& directory, const QString& name);
