/*
 * Writes a demo production database at the given path for this computer and login. On success it
 * reports on stdout; a DbError's message goes to stderr and the result is Exit::Failed.
 */
#include "cli/demo_db_command.h"

#include "workstation/exit_code.h"
#include "db/database.h"
#include "db/demo_database.h"
#include "workstation/workstation_identity.h"

#include <QTextStream>

int RunDemoDb(const QString& path)
{
    try {
        WriteDemoDatabase(path, ComputerName(), LoginName());
    } catch (const DbError& error) {
        QTextStream(stderr) << error.Message() << Qt::endl;
        return Exit::Failed;
    }
    // ComputerName and LoginName are asked for again here to name them in the report.
    QTextStream(stdout) << "Demo database written to " << path << " for the computer \"" << ComputerName()
                        << "\" and the login \"" << LoginName() << "\"." << Qt::endl;
    return Exit::Done;
}
