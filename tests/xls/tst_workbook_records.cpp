// The records of a written workbook stream as stricter spreadsheet programs
// need them: their order, and every offset one record keeps to another
// (sheets, DBCELL blocks, the shared string index). Then damaged streams
// and files, which are refused with an XlsError and never read past.

#include "support/test_registry.h"
#include "xls/biff_records.h"
#include "xls/compound_file.h"
#include "xls/workbook_file.h"
#include "xls/workbook_stream.h"

#include <QTest>
#include <QtEndian>

namespace {

// One record: its type, the stream offset of its 4-byte header, and its data without the header.
struct RecordAt {
    quint16 type;
    qint64 position;
    QByteArray data;
};

// Every record of the stream, the substreams one after another.
QList<RecordAt> Records(const QByteArray& stream)
{
    QList<RecordAt> records;
    // Each record is a little-endian 2-byte type and 2-byte data size, then the data. The loop
    // stops when fewer than 4 bytes remain. mid() clips a last record whose size runs past the
    // end, so damaged streams do not read out of bounds.
    for (qint64 at = 0; at + 4 <= stream.size();) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 size = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        records << RecordAt{type, at, stream.mid(at + 4, size)};
        at += 4 + size;
    }
    return records;
}

// Returns a pointer into records, valid while that list lives unchanged. Null means no record
// starts at that offset, which catches offsets that point into the middle of a record.
const RecordAt* RecordAtPosition(const QList<RecordAt>& records, qint64 position)
{
    for (const RecordAt& record : records)
        if (record.position == position)
            return &record;
    return nullptr;
}

// nth counts from 0 among records of that type. -1 means there are not that many. The stream is
// parsed again on each call.
qint64 PositionOf(const QByteArray& stream, quint16 type, int nth = 0)
{
    for (const RecordAt& record : Records(stream))
        if (record.type == type && nth-- == 0)
            return record.position;
    return -1;
}

// Reads 4 bytes unchecked; the caller keeps at + 4 within data.
quint32 U32(const QByteArray& data, int at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// Reads 2 bytes unchecked; the caller keeps at + 2 within data.
quint16 U16(const QByteArray& data, int at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

// The stream with a field of the first such record's data (or of its
// header, at a negative offset) overwritten, low byte first.
QByteArray Patched(QByteArray stream, quint16 type, int dataOffset, quint32 value, int size)
{
    // The + 4 steps over the header. A dataOffset of -2 therefore lands on the header's size
    // field, as the "record longer than allowed" case uses.
    const qint64 field = PositionOf(stream, type) + 4 + dataOffset;
    for (int i = 0; i < size; ++i)
        stream[field + i] = char(value >> (8 * i));
    return stream;
}

// rows sample rows land on even sheet rows 0, 2, 4 and so on. Columns 0, 4, 8 and 12 hold row +
// column / 8 and the rest hold text. For example, sample row 1, column 4 goes to sheet row 2 with
// the value 1.5.
Workbook Sample(int rows)
{
    Workbook workbook;
    for (const char* name : {"Лист1", "Лист2", "Лист3"})
        workbook.sheets << Sheet{QString::fromUtf8(name), QStringLiteral("&C&A"), QStringLiteral("&CСтраница &P"), {}};
    // Rows with gaps, so a DBCELL block spans more row numbers than rows.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 13; ++column)
            if (column % 4 == 0)
                workbook.sheets[0].cells.insert({row * 2, column}, row + column / 8.0);
            else
                workbook.sheets[0].cells.insert({row * 2, column}, QStringLiteral("строка %1, столбец %2").arg(row).arg(column));
    // The second sheet reuses a string of the first, so the shared string table must hold it once,
    // and StringsInUse counts it once.
    workbook.sheets[1].cells.insert({5, 2}, QStringLiteral("строка 0, столбец 1"));
    return workbook;
}

// The shared strings in the order the cells first use them.
QStringList StringsInUse(const Workbook& workbook)
{
    // Duplicates are dropped at their first use, matching one shared-string entry per distinct
    // text. The bucket checks rely on the writer ordering its table the same way.
    QStringList strings;
    for (const Sheet& sheet : workbook.sheets)
        for (const CellValue& value : sheet.cells)
            if (const auto* text = std::get_if<QString>(&value); text && !strings.contains(*text))
                strings << *text;
    return strings;
}

} // namespace

class TestWorkbookRecords : public QObject {
    Q_OBJECT

private slots:
    // The expected types are laid out in full, so a missing, extra or moved record shows in the
    // comparison.
    void recordOrder()
    {
        const QList<RecordAt> records = Records(WorkbookStream(Sample(2)));
        QList<quint16> types;
        for (const RecordAt& record : records)
            types << record.type;

        QList<quint16> globals{Biff::Bof, Biff::InterfaceHdr, Biff::Mms, Biff::InterfaceEnd, Biff::WriteAccess,
            Biff::CodePage, Biff::Dsf, Biff::TabId, Biff::FnGroupCount, Biff::WindowProtect, Biff::Protect,
            Biff::Password, Biff::Prot4Rev, Biff::Prot4RevPass, Biff::Window1, Biff::Backup, Biff::HideObj,
            Biff::DateMode, Biff::Precision, Biff::RefreshAll, Biff::BookBool};
        // After the global settings come 5 FONT and 16 XF records, then one BOUNDSHEET per sheet.
        globals << QList<quint16>(5, Biff::Font) << QList<quint16>(16, Biff::Xf);
        globals << Biff::Style << Biff::UsesElfs << QList<quint16>(3, Biff::BoundSheet);
        globals << Biff::Country << Biff::Sst << Biff::ExtSst << Biff::Eof;
        QCOMPARE(types.mid(0, globals.size()), globals);

        const QList<quint16> sheetHead{Biff::Bof, Biff::Index, Biff::CalcMode, Biff::CalcCount, Biff::RefMode,
            Biff::Iteration, Biff::Delta, Biff::SaveRecalc, Biff::PrintHeaders, Biff::PrintGridLines, Biff::GridSet,
            Biff::Guts, Biff::DefaultRowHeight, Biff::WsBool, Biff::Header, Biff::Footer, Biff::HCenter,
            Biff::VCenter, Biff::Setup, Biff::DefColWidth, Biff::Dimensions};
        const QList<quint16> sheetTail{Biff::Window2, Biff::Eof};
        // The first sheet holds two rows of 13 cells, the second one cell,
        // the third none.
        QList<quint16> rowCells;
        for (int column = 0; column < 13; ++column)
            rowCells << (column % 4 == 0 ? Biff::Number : Biff::LabelSst);
        // In Sample(2), the first sheet has rows 0 and 2: two ROW records, then 13 cells per row,
        // then one DBCELL for the block. The second sheet has one row holding one cell. The third
        // has no ROW or DBCELL at all.
        const QList<quint16> sheets = sheetHead + QList<quint16>{Biff::Row, Biff::Row} + rowCells + rowCells
            + QList<quint16>{Biff::DbCell} + sheetTail + sheetHead
            + QList<quint16>{Biff::Row, Biff::LabelSst, Biff::DbCell} + sheetTail + sheetHead + sheetTail;
        QCOMPARE(types.mid(globals.size()), sheets);

        // No record may exceed MaxRecordData. Longer content, such as the shared string table, has
        // to split into CONTINUE records.
        for (const RecordAt& record : records)
            QVERIFY(record.data.size() <= MaxRecordData);
    }

    // Rows, DBCELL blocks and shared strings across several records.
    void offsetsFindTheirRecords_data()
    {
        // 3 rows fit one block and 32 fill one exactly. 400 need (400 + 31) / 32 = 13 blocks.
        QTest::addColumn<int>("rows");
        QTest::newRow("one block") << 3;
        QTest::newRow("a full block") << 32;
        QTest::newRow("many blocks and CONTINUE records") << 400;
    }
    void offsetsFindTheirRecords()
    {
        QFETCH(int, rows);
        const Workbook workbook = Sample(rows);
        const QByteArray stream = WorkbookStream(workbook);
        const QList<RecordAt> records = Records(stream);

        QList<const RecordAt*> sheets;
        for (const RecordAt& record : records)
            if (record.type == Biff::BoundSheet)
                sheets << RecordAtPosition(records, U32(record.data, 0));
        QCOMPARE(sheets.size(), 3);
        for (const RecordAt* bof : sheets) {
            QVERIFY(bof && bof->type == Biff::Bof);
            // 0x0010 is the value every sheet BOF carries here. Patching it into the globals BOF
            // makes the file be refused below.
            QCOMPARE(int(U16(bof->data, 2)), 0x0010);
        }

        // INDEX of the first sheet: its rows, DEFCOLWIDTH, one DBCELL per
        // 32 rows; each DBCELL finds its first ROW and each row's first cell.
        const RecordAt& index = *RecordAtPosition(records, sheets[0]->position + 4 + sheets[0]->data.size());
        QCOMPARE(int(index.type), int(Biff::Index));
        QCOMPARE(U32(index.data, 4), 0u);
        // The field after the first row holds one past the last used row. With rows = 3, rows 0, 2
        // and 4 are used, so it holds 5.
        QCOMPARE(U32(index.data, 8), quint32(rows * 2 - 1));
        QCOMPARE(int(RecordAtPosition(records, U32(index.data, 12))->type), int(Biff::DefColWidth));
        const int blocks = (rows + 31) / 32;
        // INDEX has 16 fixed bytes, then one 4-byte DBCELL offset per block. For 400 rows that is
        // 16 + 4 × 13 = 68.
        QCOMPARE(index.data.size(), 16 + 4 * blocks);
        int rowsSeen = 0;
        for (int block = 0; block < blocks; ++block) {
            const RecordAt* dbCell = RecordAtPosition(records, U32(index.data, 16 + 4 * block));
            QVERIFY(dbCell && dbCell->type == Biff::DbCell);
            // A DBCELL's first field is its distance back to the first ROW record of its block.
            const RecordAt* firstRow = RecordAtPosition(records, dbCell->position - U32(dbCell->data, 0));
            QVERIFY(firstRow && firstRow->type == Biff::Row);
            // The first cell offset counts from the end of the first ROW record, and each later
            // offset adds to the one before. There is one 2-byte offset per row of the block,
            // after the 4-byte back distance.
            qint64 cell = firstRow->position + 4 + firstRow->data.size();
            for (int i = 0; i < (dbCell->data.size() - 4) / 2; ++i) {
                cell += U16(dbCell->data, 4 + 2 * i);
                const RecordAt* first = RecordAtPosition(records, cell);
                QVERIFY(first && (first->type == Biff::Number || first->type == Biff::LabelSst));
                // Sheet rows are even, so the n-th row found must be row 2n, starting at column 0.
                QCOMPARE(int(U16(first->data, 0)), rowsSeen * 2);
                QCOMPARE(int(U16(first->data, 2)), 0);
                ++rowsSeen;
            }
        }
        // Every row is reached through exactly one block.
        QCOMPARE(rowsSeen, rows);

        // EXTSST: every bucket's first string, found by its stream position
        // and by its offset in the SST or CONTINUE record holding it.
        const QStringList strings = StringsInUse(workbook);
        const RecordAt& extSst = *std::find_if(records.cbegin(), records.cend(),
            [](const RecordAt& record) { return record.type == Biff::ExtSst; });
        // The first field is the number of strings per bucket.
        const int bucketSize = U16(extSst.data, 0);
        QVERIFY(bucketSize >= 8);
        // Each bucket takes 8 bytes after the 2-byte bucket size, one bucket per started group of
        // strings. For example, 20 strings with a bucket size of 8 need 3.
        QCOMPARE((extSst.data.size() - 2) / 8, (strings.size() + bucketSize - 1) / bucketSize);
        for (int bucket = 0; 2 + 8 * bucket < extSst.data.size(); ++bucket) {
            const quint32 position = U32(extSst.data, 2 + 8 * bucket);
            // Each bucket holds the absolute stream offset of its first string, and at byte 6 that
            // string's offset from the start of its record header. Subtracting one from the other
            // must land on an SST or CONTINUE record.
            const RecordAt* holder = RecordAtPosition(records, position - U16(extSst.data, 6 + 8 * bucket));
            QVERIFY(holder && (holder->type == Biff::Sst || holder->type == Biff::Continue));
            const QString& expected = strings[bucket * bucketSize];
            // Each string here starts with a 2-byte character count and a flag byte of 1, then the
            // UTF-16 characters.
            QCOMPARE(qsizetype(U16(stream, int(position))), expected.size());
            QCOMPARE(int(quint8(stream[position + 2])), 1);
            QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(stream.constData() + position + 3),
                         expected.size()),
                expected);
        }
        // The same stream, wrapped in a container, must read back to the cells written.
        QCOMPARE(ParseWorkbook(CompoundFile(stream)).sheets[0].cells, workbook.sheets[0].cells);
    }

    void damagedInputRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray stream = WorkbookStream(Sample(3));
        const QByteArray file = CompoundFile(stream);
        // This is the offset of the first sheet's BOF. Adding 2 below points into that record
        // rather than at a record start.
        const qint64 bof = U32(stream, PositionOf(stream, Biff::BoundSheet) + 4);
        QByteArray noSheets = stream;
        // Each pass changes the type of the first record still typed BOUNDSHEET, so three passes
        // remove all three.
        for (int i = 0; i < 3; ++i)
            noSheets[PositionOf(noSheets, Biff::BoundSheet)] = char(0x86);

        QTest::newRow("no bytes") << QByteArray();
        QTest::newRow("plain text") << QByteArray("Лист1;Лист2\n");
        QTest::newRow("container cut in half") << file.left(file.size() / 2);
        QTest::newRow("container header only") << file.left(512);
        // The stream's directory name is stored in UTF-16LE, so this replacement renames the
        // workbook stream and the reader finds none.
        QTest::newRow("container without a workbook") << CompoundFile({}).replace(QByteArrayLiteral("W\0o\0r\0k"), QByteArrayLiteral("B\0o\0o\0k"));
        QTest::newRow("empty workbook stream") << CompoundFile({});
        QTest::newRow("stream cut in the globals") << CompoundFile(stream.left(100));
        // Three bytes short, the closing EOF keeps only one byte of its header.
        QTest::newRow("stream cut in a record") << CompoundFile(stream.left(stream.size() - 3));
        // Four bytes short, the last sheet loses its whole EOF record.
        QTest::newRow("last sheet without EOF") << CompoundFile(stream.left(stream.size() - 4));
        QTest::newRow("globals are no BOF")
            << CompoundFile(Patched(stream, Biff::Bof, 2, 0x0010, 2));
        QTest::newRow("record longer than allowed")
            << CompoundFile(Patched(stream, Biff::WriteAccess, -2, MaxRecordData + 1, 2));
        QTest::newRow("sheet beyond the stream")
            << CompoundFile(Patched(stream, Biff::BoundSheet, 0, quint32(stream.size() + 10), 4));
        QTest::newRow("sheet at the globals") << CompoundFile(Patched(stream, Biff::BoundSheet, 0, 0, 4));
        // bof + 2 lies inside the first sheet's BOF record, not at a record start.
        QTest::newRow("sheet inside a record") << CompoundFile(Patched(stream, Biff::BoundSheet, 0, quint32(bof + 2), 4));
        QTest::newRow("no sheets") << CompoundFile(noSheets);
        // The 2-byte field at data offset 10 of WINDOW1 holds the active sheet index. 3 is one
        // past the three sheets.
        QTest::newRow("active sheet beyond the sheets") << CompoundFile(Patched(stream, Biff::Window1, 10, 3, 2));
        // The 4-byte field at data offset 6 of the first LABELSST is its index into the shared
        // string table.
        QTest::newRow("string index beyond the table")
            << CompoundFile(Patched(stream, Biff::LabelSst, 6, 100000, 4));
        QTest::newRow("table counts more strings") << CompoundFile(Patched(stream, Biff::Sst, 4, 0xFFFFFFFF, 4));
        // Offset 8 is the first string's character count, raised to 0x7FFF so the string runs past
        // the table.
        QTest::newRow("string runs past the table") << CompoundFile(Patched(stream, Biff::Sst, 8, 0x7FFF, 2));
        // Offset 6 is the sheet name's length byte, set to 200, beyond the data of that record.
        QTest::newRow("sheet name runs past its record")
            << CompoundFile(Patched(stream, Biff::BoundSheet, 6, 200, 1));
        // The first FONT's height is set to 10, which the reader must refuse.
        QTest::newRow("font of no size") << CompoundFile(Patched(stream, Biff::Font, 0, 10, 2));
        // The header text's 2-byte length is set to 0xFFFF, beyond the data of its record.
        QTest::newRow("header runs past its record") << CompoundFile(Patched(stream, Biff::Header, 0, 0xFFFF, 2));
    }
    void damagedInputRefused()
    {
        QFETCH(QByteArray, bytes);
        // A successful read reaches QFAIL. Any exception other than XlsError escapes the catch and
        // fails the test too.
        try {
            ParseWorkbook(bytes);
            QFAIL("A damaged workbook was read.");
        } catch (const XlsError& error) {
            // Each refusal must carry a message.
            QVERIFY(!error.Message().isEmpty());
        }
    }

    // Any byte of the workbook stream or of its container changed: the
    // result is an XlsError or a workbook the writer takes again, never a
    // crash.
    void everyByteGarbled_data()
    {
        QTest::addColumn<bool>("container");
        QTest::newRow("workbook stream") << false;
        QTest::newRow("container") << true;
    }
    void everyByteGarbled()
    {
        QFETCH(bool, container);
        const QByteArray stream = WorkbookStream(Sample(3));
        const QByteArray bytes = container ? CompoundFile(stream) : stream;
        // Each byte is tried with three masks: the lowest bit, the highest bit and all bits
        // flipped. That makes three reads per byte of the stream or the container.
        for (qsizetype at = 0; at < bytes.size(); ++at) {
            for (const char mask : {char(0x01), char(0x80), char(0xFF)}) {
                QByteArray garbled = bytes;
                garbled[at] = char(garbled[at] ^ mask);
                try {
                    // In the stream row, each garbled stream gets a new container, so only the
                    // stream is damaged. What the reader accepts must write out again as a
                    // non-empty workbook, and an XlsError from either step is allowed.
                    QVERIFY(!WorkbookBytes(ParseWorkbook(container ? garbled : CompoundFile(garbled))).isEmpty());
                } catch (const XlsError&) {
                }
            }
        }
    }
};

VM742_GUILESS_TEST_MAIN(TestWorkbookRecords)
#include "tst_workbook_records.moc"
