/*
 * Turns vm742-sim's arguments into SimOptions, checking every value before returning. The first
 * bad option, operand or value ends the program through Refuse, so main only ever gets options it
 * can run. Help and version are handled inside the parse through QCommandLineParser, which prints
 * them and exits before any option is read.
 */
#include "sim/sim_options.h"

#include "protocol/password_mask.h"
#include "workstation/exit_code.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// The largest 24-bit value, 0xFFFFFF = 16777215, the upper bound the --number message names.
constexpr quint32 LargestMeterNumber = 0xFFFFFF;
// Prints "<application name>: <message>" and exits with Exit::Refused. The name is the one main
// sets before it calls ParseSimOptions.
[[noreturn]] void Refuse(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    std::exit(Exit::Refused);
}

} // namespace

SimOptions ParseSimOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated type-742/341 meter on a pseudo-terminal."));
    // Help without --help-all, which would only repeat it.
    const QCommandLineOption help({QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")},
        QStringLiteral("Displays help on commandline options."));
    const QCommandLineOption version(
        QStringLiteral("version"), QStringLiteral("Displays the program's name and version."));
    const QCommandLineOption link(QStringLiteral("link"),
        QStringLiteral("Symlink <path> to the slave while running."), QStringLiteral("path"));
    const QCommandLineOption type(QStringLiteral("type"), QStringLiteral("Meter type: 742 (default) or 341."),
        QStringLiteral("type"), QStringLiteral("742"));
    const QCommandLineOption verbose(QStringLiteral("verbose"), QStringLiteral("Print every request and reply in hex."));
    const QCommandLineOption number(QStringLiteral("number"), QStringLiteral("Meter number, 0..16777215."),
        QStringLiteral("n"));
    const QCommandLineOption password(QStringLiteral("password"),
        QStringLiteral("Access password the meter expects, up to 6 characters (default: none)."),
        QStringLiteral("text"));
    const QCommandLineOption scanner(QStringLiteral("scanner"),
        QStringLiteral("Also a barcode scanner on a second pseudo-terminal: each line of stdin is sent to it as a code "
                       "ended by a carriage return."));
    // Help and version are declared above rather than added by the parser's helpers, so their
    // names and texts are the ones given here.
    parser.addOptions({help, version, link, type, verbose, number, password, scanner});
    // parse() only reports an error instead of acting on it, so Refuse chooses the message format
    // and the exit status.
    if (!parser.parse(arguments))
        Refuse(parser.errorText());
    // showHelp and showVersion print and end the process, so nothing after them runs once either
    // option is set.
    if (parser.isSet(help))
        parser.showHelp();
    if (parser.isSet(version))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty())
        Refuse(QStringLiteral("takes no operand: ") + parser.positionalArguments().constFirst());

    SimOptions options;
    options.link = parser.value(link);
    options.verbose = parser.isSet(verbose);
    options.scanner = parser.isSet(scanner);
    // With --type absent the default "742" comes back. Any other text, such as "743" or "742 ", is
    // refused rather than treated as 742.
    const QString typeName = parser.value(type);
    if (typeName != QStringLiteral("742") && typeName != QStringLiteral("341"))
        Refuse(QStringLiteral("--type must be 742 or 341"));
    options.type341 = typeName == QStringLiteral("341");
    // Left unset when not given, so main keeps the meter's own number.
    if (parser.isSet(number)) {
        bool ok = false;
        // "16777216" converts but is over the bound and is refused. "-1" or "1.5" fail the
        // conversion and get the same message.
        const uint value = parser.value(number).toUInt(&ok);
        if (!ok || value > LargestMeterNumber)
            Refuse(QStringLiteral("--number must be 0..16777215"));
        options.number = value;
    }
    // An absent --password reads as an empty string and goes through the same check and conversion
    // as a given one.
    const QString passwordText = parser.value(password);
    if (!IsValidPassword(passwordText))
        Refuse(QStringLiteral("--password must be at most 6 characters of the Windows-1251 code page"));
    options.password = PasswordBytes(passwordText);
    return options;
}
