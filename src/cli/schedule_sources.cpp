/*
 * Reads schedule files with a size bound and turns them into tsc content or loads them into a
 * ScheduleDocument. ReadBounded is the first step of both public functions. In LoadAnySchedule,
 * LooksLikeText decides whether the bytes go to the tsc parser or to the text parser, and a text
 * that fails to parse gets a second try as tsc bytes. The Named overloads put the path, and for a
 * text the line, in front of each reason.
 */
#include "cli/schedule_sources.h"

#include "cli/schedule_text_reader.h"
#include "schedule/schedule_document.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

QString Named(const QString& path, const QString& reason)
{
    return path + QStringLiteral(": ") + reason;
}

QString Named(const QString& path, const TextRefusal& refusal)
{
    return QStringLiteral("%1:%2: %3").arg(path).arg(refusal.line).arg(refusal.reason);
}

// A regular file's bytes, refused once longer than any schedule's text.
std::variant<QByteArray, QString> ReadBounded(const QString& path)
{
    // A FIFO would hold the open until a writer came, a device might never end.
    const QFileInfo info(path);
    // A path that does not exist falls through to open, whose error string then gives the reason.
    if (info.exists() && !info.isFile())
        return Named(path, QStringLiteral("not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Named(path, file.errorString());
    // Reading one byte past the limit is enough to tell a file that is too long, without reading
    // the rest of it.
    const QByteArray bytes = file.read(MaxScheduleTextSize + 1);
    if (file.error() != QFileDevice::NoError)
        return Named(path, file.errorString());
    if (bytes.size() > MaxScheduleTextSize)
        return Named(path, QStringLiteral("longer than %1 bytes, which no schedule is").arg(MaxScheduleTextSize));
    return bytes;
}

// Bytes are text only if they hold no control byte other than TAB, CR or LF, no DEL, and are valid
// UTF-8.
bool LooksLikeText(const QByteArray& bytes)
{
    for (const char byte : bytes)
        if ((quint8(byte) < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F)
            return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The bytes are decoded as they become a string.
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

QString LoadTscBytes(const QByteArray& bytes, ScheduleDocument& schedule)
{
    const auto content = ParseTsc(bytes);
    // ParseTsc's reason comes back without the path; callers add it.
    if (const QString* reason = std::get_if<QString>(&content))
        return *reason;
    return schedule.Load(std::get<TscContent>(content));
}

} // namespace

std::variant<TscContent, QString> ReadScheduleText(const QString& path)
{
    const auto bytes = ReadBounded(path);
    if (const QString* reason = std::get_if<QString>(&bytes))
        return *reason;
    const auto content = ParseScheduleText(std::get<QByteArray>(bytes));
    if (const TextRefusal* refusal = std::get_if<TextRefusal>(&content))
        return Named(path, *refusal);
    return std::get<TscContent>(content);
}

QString LoadAnySchedule(const QString& path, ScheduleDocument& schedule)
{
    const auto read = ReadBounded(path);
    if (const QString* reason = std::get_if<QString>(&read))
        return *reason;
    const QByteArray& bytes = std::get<QByteArray>(read);
    if (!LooksLikeText(bytes)) {
        // Bytes that cannot be text are taken only as a tsc file; an empty reason is passed on as
        // it is.
        const QString reason = LoadTscBytes(bytes, schedule);
        return reason.isEmpty() ? reason : Named(path, reason);
    }
    const auto text = ParseScheduleText(bytes);
    if (const TscContent* content = std::get_if<TscContent>(&text)) {
        // A text that parses but that the schedule refuses is not tried as a tsc file.
        const QString reason = schedule.Load(*content);
        return reason.isEmpty() ? reason : Named(path, reason);
    }
    // The text did not parse, so the same bytes are tried as a tsc file. If that also fails, the
    // text's refusal, with its line, is reported.
    if (LoadTscBytes(bytes, schedule).isEmpty())
        return {};
    return Named(path, std::get<TextRefusal>(text));
}
