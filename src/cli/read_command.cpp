/*
 * Runs one poll cycle against the meter and prints its short report. Handlers on the protocol and
 * the link record whether any request failed, whether a cycle ended, and whether the link was
 * lost; the event loop runs until a cycle end quits it or a lost link exits it. After
 * disconnecting, the report is printed only for a whole cycle on a live link, and the exit code
 * still shows whether any protocol line arrived.
 */
#include "cli/read_command.h"

#include "cli/cli_session.h"
#include "workstation/exit_code.h"
#include "meter/short_report.h"
#include "station/station_core.h"
#include "workstation/workstation_clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

int RunRead(CliSession& session)
{
    StationCore& core = session.Core();
    MeterLink& link = core.link;
    // Without the number-editing mode the protocol carries failures only.
    link.Protocol().SetEnabled(true);

    QTextStream err(stderr);
    bool requestFailed = false;
    QObject::connect(&link.Protocol(), &ProtocolView::LineAppended, [&](const QString& line) {
        err << line << Qt::endl;
        // Every line counts as a failed request: the report is still printed, but the exit becomes
        // Failed.
        requestFailed = true;
    });
    bool whole = false;
    QObject::connect(&link, &MeterLink::PollCycleEnded, [&] {
        whole = true;
        QCoreApplication::quit();
    });
    bool lost = false;
    QObject::connect(&link, &MeterLink::LinkLost, [&] {
        lost = true;
        err << "The meter does not answer." << Qt::endl;
        QCoreApplication::exit(Exit::Failed);
    });

    if (!session.Connect())
        return Exit::Failed;
    // The loop's own exit code is not used; the lost and whole flags decide.
    QCoreApplication::exec();
    link.ActionDisconnectExecute();
    // If the loop ended before any cycle ended, whole stays false and nothing goes to stdout.
    if (lost || !whole)
        return Exit::Failed;
    QTextStream out(stdout);
    for (const QString& line : ShortReportLines(core.readings, core.plc, WorkstationClock::Now()))
        out << line << '\n';
    out.flush();
    return requestFailed ? Exit::Failed : Exit::Done;
}
