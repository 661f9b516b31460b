/*
 * Reads the service desk contacts from a small key=value file. Find picks the folder, Read bounds
 * the file's size, and Parse decodes the bytes and assigns each recognised key to its
 * ServiceContacts member. Every failure leads to empty contacts rather than an error.
 */
#include "workstation/service_contacts.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace {

// Tries UTF-8 first. When the bytes are not valid UTF-8 and a Windows-1251 decoder is available,
// that decoding is used; otherwise the UTF-8 result, with its replacement characters, is kept.
QString Decode(const QByteArray& text)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(text);
    if (!utf8.hasError())
        return decoded;
    QStringDecoder windows1251("windows-1251");
    return windows1251.isValid() ? QString(windows1251(text)) : decoded;
}

bool HasControlCharacter(const QString& line)
{
    return std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString* Field(ServiceContacts& contacts, const QString& key)
{
    // Keys are compared without regard to case, and the returned pointer lets Parse assign
    // straight into the matching member.
    const auto is = [&key](const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("web"))
        return &contacts.web;
    if (is("email"))
        return &contacts.email;
    if (is("phone1"))
        return &contacts.phone1;
    if (is("phone2"))
        return &contacts.phone2;
    return nullptr;
}

bool HoldsFile(const QDir& dir)
{
    return QFileInfo(dir.filePath(QLatin1String(ServiceContactsFile::FileName))).isFile();
}

} // namespace

ServiceContacts ServiceContactsFile::Parse(const QByteArray& text)
{
    ServiceContacts contacts;
    const QString decoded = Decode(text);
    for (QStringView line : QStringView(decoded).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = line.trimmed();
        // Length is checked after trimming, so blanks around a line do not count against
        // MaxLineLength.
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';') || line.size() > MaxLineLength)
            continue;
        // Only the first '=' separates key from value, so a value may itself contain '='; "a=b=c"
        // sets key "a" to "b=c".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString value = line.mid(equals + 1).trimmed().toString();
        // A tab inside a value counts as a control character too, so such a line is dropped whole.
        if (HasControlCharacter(value))
            continue;
        if (QString* field = Field(contacts, line.left(equals).trimmed().toString()))
            *field = value;
    }
    return contacts;
}

ServiceContacts ServiceContactsFile::Read(const QDir& dir)
{
    if (!HoldsFile(dir))
        return {};
    const QString path = dir.filePath(QLatin1String(FileName));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte more than allowed tells a file too large.
    const QByteArray text = file.read(MaxFileSize + 1);
    return text.size() > MaxFileSize ? ServiceContacts{} : Parse(text);
}

ServiceContacts ServiceContactsFile::Find(const StationFolders& folders)
{
    return Read(HoldsFile(folders.program) ? folders.program : folders.configuration);
}
