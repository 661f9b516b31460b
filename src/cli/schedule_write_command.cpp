/*
 * Sends a schedule file to the meter from the command line. The access password and the file are
 * checked first, and the port is opened only after both pass. A meter run then starts the schedule
 * write batch once the meter's number is shown. The run's event loop ends with Done when the
 * schedule batch completes and with Failed otherwise, and the failure text goes to stderr.
 */
#include "cli/schedule_commands.h"

#include "cli/batch_progress.h"
#include "cli/cli_session.h"
#include "workstation/exit_code.h"
#include "cli/meter_run.h"
#include "cli/write_options.h"
#include "station/station_core.h"

#include <QCoreApplication>
#include <QTextStream>

int RunScheduleWrite(CliSession& session, const QString& path)
{
    QTextStream err(stderr);
    if (const QString reason = AccessPasswordRefusal(session.Password()); !reason.isEmpty()) {
        err << reason << Qt::endl;
        // Refused rather than Failed: nothing has been tried yet.
        return Exit::Refused;
    }
    StationCore& core = session.Core();
    // A refused file is refused before the port is even opened.
    if (const QString reason = LoadScheduleFile(path, core.schedule); !reason.isEmpty()) {
        err << reason << Qt::endl;
        return Exit::Failed;
    }

    MeterRun run(session);
    BatchProgress progress(session, QStringLiteral("schedule-write"));
    // The batch is queued only from this callback, after the run shows the meter's number. The
    // password is placed into the inputs just before the batch starts.
    run.WhenNumberShown([&] {
        // The login takes the access password from the edit, as the
        // settings write does.
        core.inputs.settings.accessPassword = session.Password();
        if (!progress.Follow([&] { return core.scheduleTransfer.ActionWriteSchedExecute(); }))
            QCoreApplication::exit(Exit::Failed);
    });
    // Other batches that finish on the same link are ignored, so only the schedule batch's outcome
    // decides the exit code.
    QObject::connect(&core.link, &MeterLink::BatchFinished, [&](WriteBatch batch, BatchOutcome outcome) {
        if (batch != WriteBatch::Schedule)
            return;
        if (outcome != BatchOutcome::Completed)
            err << run.LastFailure() << Qt::endl;
        QCoreApplication::exit(outcome == BatchOutcome::Completed ? Exit::Done : Exit::Failed);
    });
    // Exec runs the event loop until one of the exit calls above ends it.
    return run.Exec();
}
