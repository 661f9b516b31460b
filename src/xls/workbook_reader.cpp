/*
 * Parses a BIFF workbook stream back into a Workbook. The globals substream at offset 0 gives the
 * active sheet, the first font, each sheet's name and stream offset, and the shared string table
 * with its Continue parts. Each sheet substream is then read at its offset for header, footer,
 * shared-string cells and number cells. Every read goes through Reader, which calls Damaged to
 * throw XlsError on any read past its data, so short or inconsistent input ends the parse rather
 * than giving a partial workbook. The result must finally pass CheckWorkbook.
 */
#include "xls/workbook_file.h"

#include "xls/biff_records.h"
#include "xls/compound_file.h"

#include <QtEndian>
#include <cstring>

namespace {

[[noreturn]] void Damaged()
{
    throw XlsError(QStringLiteral("The workbook is damaged or not one this program wrote."));
}

// Bounded little-endian reads of one piece of data.
class Reader {
public:
    // Reader keeps a view, not a copy, so the bytes it reads must outlive it.
    explicit Reader(QByteArrayView data) : data_(data) {}

    bool AtEnd() const { return at_ >= data_.size(); }
    qsizetype Left() const { return data_.size() - at_; }
    quint8 U8() { return quint8(Take(1)[0]); }
    quint16 U16() { return qFromLittleEndian<quint16>(Take(2).data()); }
    quint32 U32() { return qFromLittleEndian<quint32>(Take(4).data()); }
    double Double()
    {
        const quint64 bits = qFromLittleEndian<quint64>(Take(8).data());
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    QByteArrayView Take(qsizetype size)
    {
        // Every U8, U16, U32, Double and Skip passes through here, so a negative size or a read
        // past the end always throws.
        if (size < 0 || size > Left())
            Damaged();
        const QByteArrayView part = data_.sliced(at_, size);
        at_ += size;
        return part;
    }
    void Skip(qsizetype size) { Take(size); }

private:
    QByteArrayView data_;
    qsizetype at_ = 0;
};

// The data is a view into the workbook stream that ParseWorkbook holds.
struct Record {
    quint16 type;
    QByteArrayView data;
};

// The records of a substream from `start` to its EOF.
QList<Record> Substream(QByteArrayView stream, qsizetype start)
{
    if (start < 0 || start > stream.size())
        Damaged();
    Reader reader(stream.sliced(start));
    QList<Record> records;
    // Each record is a 16-bit type and a 16-bit length, followed by that many bytes. The loop
    // returns only after an Eof record, and running out of stream first throws from the reader.
    // The list therefore always holds at least one record, which the callers' first() relies on.
    while (true) {
        const quint16 type = reader.U16();
        const quint16 size = reader.U16();
        if (size > MaxRecordData)
            Damaged();
        records << Record{type, reader.Take(size)};
        if (type == Biff::Eof)
            return records;
    }
}

// Narrow characters are single bytes taken as Latin-1 codes; wide ones are two little-endian
// bytes.
QString Characters(Reader& reader, int count, bool wide)
{
    QString text;
    text.reserve(count);
    for (int i = 0; i < count; ++i)
        text += QChar(wide ? reader.U16() : reader.U8());
    return text;
}

QString ShortText(Reader& reader)
{
    const int count = reader.U8();
    // The count byte comes first, then the option byte whose low bit marks two-byte characters.
    // For example, the bytes 03 00 61 62 63 give "abc".
    return Characters(reader, count, reader.U8() & 1);
}

QString Text(Reader& reader)
{
    // Same layout as ShortText, but with a 16-bit count.
    const int count = reader.U16();
    return Characters(reader, count, reader.U8() & 1);
}

// The shared strings, whose characters may go on in CONTINUE records,
// each continuation beginning with the option byte again.
class TableReader {
public:
    explicit TableReader(const QList<QByteArrayView>& parts) : parts_(parts), reader_(parts.value(0)) {}

    // Moves on once the current part is used up. At the last part it stays there, so a further
    // read throws.
    Reader& Current()
    {
        while (reader_.AtEnd() && part_ + 1 < parts_.size())
            reader_ = Reader(parts_[++part_]);
        return reader_;
    }

    QString String()
    {
        const int count = Current().U16();
        const quint8 options = reader_.U8();
        bool wide = options & 0x01;
        // Rich-text runs take 4 bytes each and are skipped, with the extension, after the
        // characters. Options 0x09 with 2 runs and no extension skip 8 bytes.
        const int runs = options & 0x08 ? reader_.U16() : 0;
        const quint32 extension = options & 0x04 ? reader_.U32() : 0;
        QString text;
        for (int i = 0; i < count; ++i) {
            // Running out mid-string with no later part throws; otherwise the character width is
            // re-read from the next part's first byte.
            if (reader_.AtEnd()) {
                if (part_ + 1 >= parts_.size())
                    Damaged();
                reader_ = Reader(parts_[++part_]);
                wide = reader_.U8() & 0x01;
            }
            text += QChar(wide ? reader_.U16() : reader_.U8());
        }
        SkipAcross(qint64(runs) * 4 + extension);
        return text;
    }

private:
    // The skip may cross parts. A zero step means bytes remain to skip while every part is used
    // up, and that throws.
    void SkipAcross(qint64 size)
    {
        while (size > 0) {
            const qint64 step = qMin<qint64>(size, Current().Left());
            if (step == 0)
                Damaged();
            reader_.Skip(step);
            size -= step;
        }
    }

    QList<QByteArrayView> parts_;
    int part_ = 0;
    Reader reader_;
};

QStringList ReadSharedStrings(const QList<QByteArrayView>& parts)
{
    if (parts.isEmpty())
        return {};
    TableReader table(parts);
    // The first 32-bit field is read and ignored; the second gives the number of strings that
    // follow.
    table.Current().U32();
    const quint32 count = table.Current().U32();
    QStringList strings;
    // Each string takes three bytes at least: a count beyond that is damage.
    qsizetype bytes = 0;
    for (const QByteArrayView& part : parts)
        bytes += part.size();
    // For example, a table of 30 bytes in all allows at most 10 strings. This stops a bogus count
    // from driving the loop.
    if (count > quint32(bytes / 3))
        Damaged();
    for (quint32 i = 0; i < count; ++i)
        strings << table.String();
    return strings;
}

void CheckBof(const Record& record, quint16 substream)
{
    Reader reader(record.data);
    // Short-circuit evaluation reads the version only from a Bof record, and a record too short to
    // hold both fields throws.
    if (record.type != Biff::Bof || reader.U16() != 0x0600 || reader.U16() != substream)
        Damaged();
}

Sheet ReadSheet(QByteArrayView stream, qsizetype start, const QString& name, const QStringList& strings)
{
    const QList<Record> records = Substream(stream, start);
    CheckBof(records.first(), 0x0010);
    Sheet sheet;
    sheet.name = name;
    for (const Record& record : records) {
        Reader reader(record.data);
        switch (record.type) {
        case Biff::Header:
            // An empty Header or Footer record means no text.
            sheet.header = reader.AtEnd() ? QString() : Text(reader);
            break;
        case Biff::Footer:
            sheet.footer = reader.AtEnd() ? QString() : Text(reader);
            break;
        // The row and column come first, then a skipped 16-bit field, then the string's index into
        // the shared table.
        case Biff::LabelSst: {
            const int row = reader.U16();
            const int column = reader.U16();
            reader.U16();
            const quint32 index = reader.U32();
            // Indexes outside the shared table throw, so a cell can only name a string that was
            // read.
            if (index >= quint32(strings.size()))
                Damaged();
            sheet.cells.insert({row, column}, strings[index]);
            break;
        }
        case Biff::Number: {
            const int row = reader.U16();
            const int column = reader.U16();
            reader.U16();
            sheet.cells.insert({row, column}, reader.Double());
            break;
        }
        default:
            break;
        }
    }
    return sheet;
}

} // namespace

Workbook ParseWorkbook(const QByteArray& bytes)
{
    // stream owns the bytes that every Record and view below points into, so it must live until
    // all sheets are read.
    const QByteArray stream = WorkbookStreamOf(bytes);
    const QList<Record> globals = Substream(stream, 0);
    CheckBof(globals.first(), 0x0005);
    Workbook workbook;
    QList<QPair<quint32, QString>> sheets;
    QList<QByteArrayView> table;
    // Only the first Font record sets the workbook's font.
    bool fontSeen = false;
    for (qsizetype i = 0; i < globals.size(); ++i) {
        const Record& record = globals[i];
        Reader reader(record.data);
        if (record.type == Biff::Window1) {
            // The active sheet index sits 10 bytes into the record.
            reader.Skip(10);
            workbook.activeSheet = reader.U16();
        } else if (record.type == Biff::Font && !fontSeen) {
            fontSeen = true;
            // The size is stored in twentieths of a point, so 200 gives 10 points. The 12 bytes
            // after it are skipped to reach the name.
            workbook.fontPoints = reader.U16() / 20;
            reader.Skip(12);
            workbook.fontName = ShortText(reader);
        } else if (record.type == Biff::BoundSheet) {
            // The offset locates the sheet's substream within stream; Substream rejects it when it
            // lies past the end.
            const quint32 offset = reader.U32();
            reader.U16();
            sheets << qMakePair(offset, ShortText(reader));
        } else if (record.type == Biff::Sst) {
            table << record.data;
            // Continue records that follow the Sst join the table's parts, and ++i keeps the loop
            // from visiting them again.
            while (i + 1 < globals.size() && globals[i + 1].type == Biff::Continue)
                table << globals[++i].data;
        }
    }
    const QStringList strings = ReadSharedStrings(table);
    // The sheet count is bounded before any sheet substream is parsed.
    if (sheets.size() > MaxSheets)
        Damaged();
    for (const auto& [offset, name] : sheets)
        workbook.sheets << ReadSheet(stream, qsizetype(offset), name, strings);
    // What the writer would refuse is no workbook of ours either.
    CheckWorkbook(workbook);
    return workbook;
}
