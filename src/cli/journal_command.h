#pragma once
// The meter's journals from the command line, read the way the tab
// "Журналы" reads them and printed as they are exported.

#include <QCommandLineOption>
#include <QList>
#include <QString>

class CliSession;
class QCommandLineParser;

// --xls FILE, --chart FILE.
QList<QCommandLineOption> JournalOptions();

// Whether the command line holds --chart: drawing text takes a GUI
// application, which the other commands start without.
bool AsksForChart(int argc, char* argv[]);

// Reads the journal named, "yearly" or "consumption", and prints its table
// on stdout, a line per row, the captions first, cells TAB-separated,
// exactly as the workbook holds them; with --xls also saves that workbook,
// with --chart the journal's chart (a QGuiApplication must be running).
// Exit code 0 only when every request of the read was answered (and the
// files saved); 2 for another journal name or an --xls or --chart without
// a file name; otherwise 1 with the reason on stderr, nothing printed or
// saved when the read failed.
int RunJournal(CliSession& session, const QCommandLineParser& parser, const QString& journal);
