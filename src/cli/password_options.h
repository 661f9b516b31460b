#pragma once
// A password is given as TEXT (--NAME), or as the first line of a file only
// its owner may read (--NAME-file): a command line is seen by every user of
// the machine in the process list, a file of mode 600 by its owner alone.

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;

// --NAME-file FILE, the twin of --NAME TEXT; `whose` begins its help ("The
// access password").
QCommandLineOption PasswordFileOption(const QString& name, const QString& whose);

struct GivenPassword {
    // Whether either option was given.
    bool given = false;
    QString text;
    // Why the options are unusable: both given, or the file refused.
    // Empty when they are usable.
    QString refusal;
};

// The password --NAME or --NAME-file gives. The file is refused when it is
// not a regular file, is open to its group or to others, is empty, or is
// larger than a password file can be; its first line is the password,
// without its line end (LF or CR LF).
GivenPassword TakePassword(const QCommandLineParser& parser, const QString& name);
