#pragma once
// A workbook as python3-xlrd (Debian's package, run by the system's
// python3) reads it: another program's view of the files we write.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// Empty when the reader refuses the file; its complaint then goes to the
// test's output. The reader's path comes from the test's environment, as
// CTest gives it.
inline QJsonObject ReadXls(const QString& path)
{
    const QString script = qEnvironmentVariable("VM742_READ_XLS");
    if (script.isEmpty()) {
        qWarning("VM742_READ_XLS names no reader: run the test with ctest");
        return {};
    }
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {script, path});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        qWarning("%s", reader.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}
