#pragma once
// The four folders the station looks in for its files (start, program,
// documentation, configuration), empty folders of the test's own, named by
// those words.

#include "workstation/station_folders.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

struct StationFoldersFixture {
    QTemporaryDir root;
    StationFolders folders;

    StationFoldersFixture()
    {
        const QDir dir(root.path());
        for (const char* name : {"start", "program", "documentation", "configuration"})
            QVERIFY(dir.mkdir(QLatin1String(name)));
        folders = {QDir(dir.filePath("start")), QDir(dir.filePath("program")), QDir(dir.filePath("documentation")),
                   QDir(dir.filePath("configuration"))};
    }

    // The path of the file in the folder so named.
    QString Path(const QString& folder, const QString& name) const
    {
        return QDir(root.filePath(folder)).filePath(name);
    }

    void Place(const QString& folder, const QString& name, const QByteArray& text = {}) const
    {
        QFile file(Path(folder, name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), text.size());
    }
};
