/*
 * Takes a password from an option or from the file named by its "-file" twin. The file is opened
 * without blocking, then judged by fstat on the open descriptor: it must be a regular file with no
 * group or other permission bits. It is read to at most 4096 bytes, and its first line, less a
 * trailing CR, becomes the password. Each failure returns a refusal naming the option, the path
 * and the reason.
 */
#include "cli/password_options.h"

#include <QCommandLineParser>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far more than a line of six characters needs, and little enough that a
// wrong file named by mistake is never read whole.
constexpr qint64 LargestPasswordFile = 4096;

QString FileOptionName(const QString& name)
{
    return name + QStringLiteral("-file");
}

QString SystemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Closes what it holds.
class Descriptor {
public:
    // Owns the descriptor: it is closed once on destruction and never copied. A negative one from
    // a failed open is not closed.
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// Up to `largest` + 1 bytes: one more than allowed tells a file too large.
std::optional<QByteArray> ReadUpTo(int fd, qint64 largest)
{
    // Allocates one byte more than allowed, so a larger file shows as size largest + 1. Reads stop
    // at end of file or a full buffer; EINTR is retried, and any other error returns nothing for
    // the caller to report from errno.
    QByteArray bytes(largest + 1, '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t count = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (count == 0)
            break;
        if (count > 0)
            got += count;
        else if (errno != EINTR)
            return std::nullopt;
    }
    bytes.truncate(got);
    return bytes;
}

GivenPassword ReadPasswordFile(const QString& option, const QString& path)
{
    // Marked given from the start, so a refused file still counts as a password option used.
    GivenPassword password{true, {}, {}};
    const auto refused = [&](const QString& why) {
        password.refusal = QStringLiteral("--%1 %2: %3").arg(option, path, why);
        return password;
    };
    // Without blocking: a FIFO opened for reading would wait for a writer.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Fd() < 0)
        return refused(SystemReason());
    // What is judged is the file opened, not whatever the path names by now.
    struct stat status {};
    if (::fstat(file.Fd(), &status) != 0)
        return refused(SystemReason());
    if (!S_ISREG(status.st_mode))
        return refused(QStringLiteral("not a regular file."));
    // Any group or other bit refuses the file. The mode is shown as four octal digits, such as
    // 0644 for a file readable by all.
    if ((status.st_mode & 077) != 0)
        return refused(QStringLiteral("open to its group or to other users (mode %1); run chmod 600 %2")
                           .arg(status.st_mode & 0777, 4, 8, QLatin1Char('0'))
                           .arg(path));
    const std::optional<QByteArray> bytes = ReadUpTo(file.Fd(), LargestPasswordFile);
    if (!bytes)
        return refused(SystemReason());
    if (bytes->size() > LargestPasswordFile)
        return refused(
            QStringLiteral("larger than %1 bytes; the password is a file's first line.").arg(LargestPasswordFile));
    if (bytes->isEmpty())
        return refused(QStringLiteral("empty; the password is its first line."));
    // Only the first line counts: "abc\r\nrest" gives "abc". A file starting with a newline gives
    // an empty password, not a refusal.
    const qsizetype end = bytes->indexOf('\n');
    QByteArray line = end < 0 ? *bytes : bytes->left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    password.text = QString::fromUtf8(line);
    return password;
}

} // namespace

QCommandLineOption PasswordFileOption(const QString& name, const QString& whose)
{
    return {FileOptionName(name),
        QStringLiteral("%1 as the first line of FILE, which only its owner may read (chmod 600): unlike --%2, "
                       "not shown to every user in the process list.")
            .arg(whose, name),
        QStringLiteral("FILE")};
}

GivenPassword TakePassword(const QCommandLineParser& parser, const QString& name)
{
    const QString fileOption = FileOptionName(name);
    if (!parser.isSet(fileOption))
        return {parser.isSet(name), parser.value(name), {}};
    // Both forms at once are refused rather than one chosen.
    if (parser.isSet(name))
        return {true, {}, QStringLiteral("Give either --%1 TEXT or --%2 FILE.").arg(name, fileOption)};
    return ReadPasswordFile(fileOption, parser.value(fileOption));
}
