// The writer's flow as an export uses it: a template written out and
// opened, cells set on its active sheet, saved under another name; and
// every failure thrown, leaving files as they were.

#include "support/test_registry.h"
#include "xls_reader.h"

#include "xls/spreadsheet_writer.h"
#include "xls/workbook_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two sheets, no cells, and the second sheet active. Tests below compare this result byte for byte
// against files written from it, so WorkbookBytes must give equal bytes for equal input.
QByteArray Template()
{
    Workbook workbook;
    workbook.sheets << Sheet{QStringLiteral("Лист1"), {}, {}, {}} << Sheet{QStringLiteral("Лист2"), {}, {}, {}};
    workbook.activeSheet = 1;
    return WorkbookBytes(workbook);
}

// A file that cannot be opened reads as an empty array, so a missing file fails the comparison it
// feeds and not this helper.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each slot makes its own writer. dir_ lives as long as the test object, so files from one slot
// can still be in it when the next runs, and every name is chosen per slot.
class TestSpreadsheetWriter : public QObject {
    Q_OBJECT

private slots:
    // The calls run in the order an export needs: the template is loaded under a name, written to
    // a path by that name, and opened from there. Cells are set, and the workbook is saved
    // elsewhere and closed.
    void templateFilledAndSaved()
    {
        SpreadsheetWriter writer;
        writer.LoadTemplate(QStringLiteral("new.xls"), Template());
        const QString temporary = dir_.filePath(QStringLiteral("1new.xls"));
        writer.WriteTemplate(QStringLiteral("new.xls"), temporary);
        QCOMPARE(FileBytes(temporary), Template());
        writer.Open(temporary);
        // SetCell counts rows and columns from 1: (1, 1) reads back at rows[0][0] and (2, 3) at
        // rows[1][2].
        writer.SetCell(1, 1, QStringLiteral("заголовок"));
        writer.SetCell(2, 3, 42.5);
        // Setting the same cell again replaces the value, so 43.5 is read back and not 42.5.
        writer.SetCell(2, 3, 43.5);
        const QString saved = dir_.filePath(QStringLiteral("saved.xls"));
        writer.SaveAs(saved);
        writer.Close();

        // ReadXls gives each sheet as rows of cells, each cell a [kind, value] pair, which is why
        // the checks below take .at(1) for the value.
        const QJsonArray sheets = ReadXls(saved)["sheets"].toArray();
        QCOMPARE(sheets.size(), 2);
        // The cells go to the active sheet; the template stays as it was.
        QVERIFY(sheets[0].toObject()["rows"].toArray().isEmpty());
        const QJsonArray rows = sheets[1].toObject()["rows"].toArray();
        QCOMPARE(rows.at(0).toArray().at(0).toArray().at(1).toString(), QStringLiteral("заголовок"));
        QCOMPARE(rows.at(1).toArray().at(2).toArray().at(1).toDouble(), 43.5);
        // SaveAs wrote to another name, so the opened copy of the template still holds the
        // template's bytes.
        QCOMPARE(FileBytes(temporary), Template());
    }

    // Each call before the writer has a template or an open workbook throws. LoadTemplate refuses
    // bytes that are no workbook, WriteTemplate refuses a name never loaded, and SetCell and
    // SaveAs need an opened workbook.
    void failuresThrown()
    {
        SpreadsheetWriter writer;
        QVERIFY_THROWS_EXCEPTION(XlsError, writer.LoadTemplate(QStringLiteral("new.xls"), "plain text"));
        QVERIFY_THROWS_EXCEPTION(XlsError, writer.WriteTemplate(QStringLiteral("unknown"), dir_.filePath("x.xls")));
        QVERIFY_THROWS_EXCEPTION(XlsError, writer.SetCell(1, 1, 1.0));
        QVERIFY_THROWS_EXCEPTION(XlsError, writer.SaveAs(dir_.filePath(QStringLiteral("x.xls"))));
        QVERIFY_THROWS_EXCEPTION(XlsError, writer.Open(dir_.filePath(QStringLiteral("missing.xls"))));
        const QString text = dir_.filePath(QStringLiteral("text.xls"));
        QFile file(text);
        // The text file is not empty, so Open refuses it for its content, not for having no bytes.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Лист1;Лист2\n") > 0);
        file.close();
        QVERIFY_THROWS_EXCEPTION(XlsError, writer.Open(text));

        // With a workbook open, SetCell still refuses a row of 0 and a column past MaxColumns, the
        // bounds of its 1-based numbering.
        const QString path = dir_.filePath(QStringLiteral("book.xls"));
        writer.LoadTemplate(QStringLiteral("new.xls"), Template());
        writer.WriteTemplate(QStringLiteral("new.xls"), path);
        writer.Open(path);
        QVERIFY_THROWS_EXCEPTION(XlsError, writer.SetCell(0, 1, 1.0));
        QVERIFY_THROWS_EXCEPTION(XlsError, writer.SetCell(1, MaxColumns + 1, QStringLiteral("x")));
    }

    // A write that fails throws and leaves the folder as it was: no half
    // file, no temporary file, the file or folder under that name intact.
    void failedWritesLeaveFilesIntact_data()
    {
        // target is taken relative to a fresh folder that already holds book.xls and folder/kept.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("readOnly");
        // The write needs a parent folder that does not exist.
        QTest::newRow("missing folder") << QStringLiteral("missing/book.xls") << false;
        // A folder with content stands under the target name and must survive the write.
        QTest::newRow("a folder under that name") << QStringLiteral("folder") << false;
        // The existing book.xls must keep its old bytes when the folder refuses new files.
        QTest::newRow("read-only folder") << QStringLiteral("book.xls") << true;
    }
    // The folder's listing and permissions are recorded before the writes, so the final checks can
    // compare against them.
    void failedWritesLeaveFilesIntact()
    {
        QFETCH(QString, target);
        QFETCH(bool, readOnly);
        QTemporaryDir out;
        const QByteArray old("the operator's earlier export");
        QFile existing(out.filePath(QStringLiteral("book.xls")));
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write(old) == old.size());
        existing.close();
        QVERIFY(QDir(out.path()).mkpath(QStringLiteral("folder/kept")));
        const QStringList before = QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QFile::Permissions permissions = QFile::permissions(out.path());
        if (readOnly) {
            // Only read and search rights are left, so no file can be created or replaced in the
            // folder. Some users, such as root, can still write. The probe finds this, restores
            // the rights and skips the row.
            QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::ExeOwner);
            QFile probe(out.filePath(QStringLiteral("probe")));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(out.path(), permissions);
                QSKIP("This user writes into read-only folders.");
            }
        }

        SpreadsheetWriter writer;
        writer.LoadTemplate(QStringLiteral("new.xls"), Template());
        // The opened workbook lives in dir_, so out holds only what the failing writes might leave
        // behind.
        writer.WriteTemplate(QStringLiteral("new.xls"), dir_.filePath(QStringLiteral("opened.xls")));
        writer.Open(dir_.filePath(QStringLiteral("opened.xls")));
        const QString path = out.filePath(target);
        // SaveAs and WriteTemplate must both throw on the same target.
        QVERIFY_THROWS_EXCEPTION(XlsError, writer.SaveAs(path));
        QVERIFY_THROWS_EXCEPTION(XlsError, writer.WriteTemplate(QStringLiteral("new.xls"), path));
        // Write rights come back before the checks, so QTemporaryDir can remove the folder and its
        // files afterwards.
        QFile::setPermissions(out.path(), permissions);

        // An unchanged listing means no temporary or half-written file was left beside the
        // originals.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(FileBytes(out.filePath(QStringLiteral("book.xls"))), old);
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("folder/kept"))).isDir());
    }

private:
    // Shared scratch folder, removed with the test object.
    QTemporaryDir dir_;
};

VM742_GUILESS_TEST_MAIN(TestSpreadsheetWriter)
#include "tst_spreadsheet_writer.moc"
