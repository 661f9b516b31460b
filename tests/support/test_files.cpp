/*
 * Helpers for tests that take paths from CTest's environment or read back files the code under
 * test wrote.
 */
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

QString TestPath(const char* variable)
{
    const QString path = qEnvironmentVariable(variable);
    if (path.isEmpty())
        qFatal("%s is not set: run the test with ctest, which sets it", variable);
    return path;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QString FilePath(const QTemporaryDir& directory, const QString& name)
{
    return QDir(directory.path()).filePath(name);
}
