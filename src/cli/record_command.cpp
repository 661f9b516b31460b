/*
 * Records the connected meter in the production database once a whole cycle has been read. It
 * needs a production line, which comes with --db or --dsn. The write options are parsed only to
 * get the number. MeterRun runs the meter, and its cycle callback decides the exit code: Refused
 * when MeterRefusal objects, Done when ActionFixDbExecute reports Recorded, NotRecorded for any
 * other outcome.
 */
#include "cli/record_command.h"

#include "cli/cli_session.h"
#include "workstation/exit_code.h"
#include "cli/meter_run.h"
#include "cli/write_command.h"
#include "cli/write_options.h"

#include <QCoreApplication>
#include <QTextStream>

int RunRecord(CliSession& session, const QCommandLineParser& parser)
{
    QTextStream err(stderr);
    ProductionLine* production = session.Production();
    if (!production) {
        err << "record goes with --db FILE or --dsn NAME." << Qt::endl;
        return Exit::Refused;
    }
    const auto parsed = ParseWriteOptions(parser, session.Password());
    if (const auto* reason = std::get_if<QString>(&parsed)) {
        err << *reason << Qt::endl;
        return Exit::Refused;
    }
    // Only the number is taken from the parsed choices; the other inputs play no part in
    // recording.
    const qint64 number = std::get<WriteChoices>(parsed).inputs.number;

    StationCore& core = session.Core();
    MeterRun run(session);
    run.WhenCycleRead([&] {
        // Only the number is set in the wanted settings; every other field keeps its default.
        SettingsInputs wanted;
        wanted.number = number;
        if (const QString refusal = MeterRefusal(core.readings, wanted); !refusal.isEmpty()) {
            err << refusal << " Nothing recorded." << Qt::endl;
            QCoreApplication::exit(Exit::Refused);
            return;
        }
        // A number of 0 or less leaves the number already in the inputs as it is.
        if (number > 0) {
            core.inputs.settings.number = number;
            // The change is announced before the record is written, so the record is made with the
            // new number.
            core.inputs.NotifyChanged();
        }
        const auto outcome = production->ActionFixDbExecute();
        QCoreApplication::exit(outcome == RecordOutcome::Recorded ? Exit::Done : Exit::NotRecorded);
    });
    return run.Exec();
}
