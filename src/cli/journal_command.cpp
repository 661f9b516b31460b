/*
 * Runs the journal command. RunJournal checks the journal name and the file options before any
 * connection. Once the meter's number is shown, it starts the yearly or diary read under
 * BatchProgress, whose finish ends the event loop with Done only when every request was answered.
 * After the loop it prints the journal's grid to stdout and writes the workbook and chart that
 * were asked for. Each failure is told on its own and turns the exit code to Failed.
 */
#include "cli/journal_command.h"

#include "cli/batch_progress.h"
#include "cli/cli_session.h"
#include "cli/journal_chart_file.h"
#include "workstation/exit_code.h"
#include "cli/meter_run.h"
#include "journals/grid_export.h"
#include "schedule/tariff_colors.h"
#include "station/station_core.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSettings>
#include <QTextStream>
#include <optional>

namespace {

enum class JournalKind { Yearly, Consumption };

const QString XlsName = QStringLiteral("xls");
const QString ChartName = QStringLiteral("chart");

// Matches exact, case-sensitive names; anything else makes RunJournal refuse.
std::optional<JournalKind> KindNamed(const QString& name)
{
    if (name == QStringLiteral("yearly"))
        return JournalKind::Yearly;
    if (name == QStringLiteral("consumption"))
        return JournalKind::Consumption;
    return std::nullopt;
}

TextGrid JournalGrid(const JournalReads& journals, JournalKind kind)
{
    if (kind == JournalKind::Yearly)
        return journals.YearGrid();
    // The consumption table is built from the diary's captions and rows; the yearly one comes
    // ready made.
    return ListToGrid(JournalReads::DiaryCaptions(), journals.DiaryRows());
}

QString JournalName(JournalKind kind)
{
    return kind == JournalKind::Yearly ? YearJournalName : DiaryJournalName;
}

// In the tariff colours the schedule editor shows on this computer.
QString WriteChart(const JournalReads& journals, JournalKind kind, const QString& title, const QString& path)
{
    // The colour store is held to the end of this function, so it lives until the chart is
    // written.
    const std::unique_ptr<QSettings> store = TariffColors::OpenStore();
    const TariffColors colors(store.get());
    if (kind == JournalKind::Yearly)
        return WriteYearChart(YearChartOf(journals.YearRecordsRead()), title, colors, path);
    return WriteConsumptionChart(ConsumptionChartOf(journals.DiaryRecordsRead()), title, colors, path);
}

} // namespace

QList<QCommandLineOption> JournalOptions()
{
    return {
        {XlsName, "Also save the table as this Excel 97-2003 workbook.", "FILE"},
        {ChartName, "Also draw the journal's chart into this PNG file (SVG when FILE ends in .svg).", "FILE"},
    };
}

bool AsksForChart(int argc, char* argv[])
{
    // Scans the raw argv because the application object, whose class depends on the answer, does
    // not exist yet. Only "--chart" and "--chart=FILE" count, and argv[0] is skipped.
    const QByteArray option = "--" + ChartName.toLatin1();
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == option || argument.startsWith(option + '='))
            return true;
    }
    return false;
}

int RunJournal(CliSession& session, const QCommandLineParser& parser, const QString& journal)
{
    QTextStream err(stderr);
    const std::optional<JournalKind> kind = KindNamed(journal);
    if (!kind) {
        err << "journal reads \"yearly\" or \"consumption\"; see --help." << Qt::endl;
        return Exit::Refused;
    }
    // Checked before connecting, so an option without a file name costs no meter session.
    for (const QString& option : {XlsName, ChartName}) {
        if (parser.isSet(option) && parser.value(option).isEmpty()) {
            err << "--" << option << " needs a file name." << Qt::endl;
            return Exit::Refused;
        }
    }
    StationCore& core = session.Core();
    JournalReads& journals = core.journals;
    // Created before the read is wired, so its link-loss handler can end the loop with Failed at
    // any point of Exec.
    MeterRun run(session);

    // A failed request drops the rest of the read, and the meter's refusals
    // of a journal request may go unsaid: the answers are counted.
    const bool yearly = *kind == JournalKind::Yearly;
    BatchProgress progress(session, QStringLiteral("journal ") + journal);
    run.WhenNumberShown([&] {
        progress.Follow(
            [&] {
                if (yearly)
                    journals.BtnReadJournalYearClick();
                else
                    journals.BtnReadDiaryClick();
                return true;
            },
            [&] {
                // Fewer answers than requests means the read is incomplete; the exit code passed
                // here becomes run.Exec()'s result.
                if (progress.Answered() < progress.Size()) {
                    err << "The journal was not read: the meter answered " << progress.Answered() << " of "
                        << progress.Size() << " requests. " << run.LastFailure() << Qt::endl;
                    QCoreApplication::exit(Exit::Failed);
                } else {
                    QCoreApplication::exit(Exit::Done);
                }
            });
    });

    // A failed connection, link loss or an incomplete read stops here: nothing is printed and no
    // file is written.
    if (run.Exec() != Exit::Done)
        return Exit::Failed;
    const TextGrid grid = JournalGrid(journals, *kind);
    QTextStream out(stdout);
    for (const QStringList& row : grid.rows)
        out << row.join(QLatin1Char('\t')) << '\n';
    // Flushed so the table is out before any file error goes to stderr.
    out.flush();

    // Each file asked for is written, or its own failure told.
    const QString title
        = JournalTitle(yearly ? journals.YearMeterNumber() : journals.DiaryMeterNumber(), JournalName(*kind));
    int exitCode = Exit::Done;
    // An empty reason means the file was saved. Both files are tried even if the first fails, and
    // any failure makes the result Failed.
    const auto check = [&](const QString& path, const QString& reason) {
        if (!reason.isEmpty()) {
            err << path << ": " << reason << Qt::endl;
            exitCode = Exit::Failed;
        }
    };
    if (const QString xlsPath = parser.value(XlsName); !xlsPath.isEmpty())
        check(xlsPath, WriteGridWorkbook(grid, title, xlsPath));
    if (const QString chartPath = parser.value(ChartName); !chartPath.isEmpty())
        check(chartPath, WriteChart(journals, *kind, title, chartPath));
    return exitCode;
}
