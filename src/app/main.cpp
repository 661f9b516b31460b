// vm742: the programming station.

#include "app/command_line.h"
#include "db/database.h"
#include "db/demo_database.h"
#include "workstation/exit_code.h"
#include "workstation/workstation_identity.h"
#include "window/common/application_icon.h"
#include "window/main/form_main.h"
#include "window/main/qt_translation.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    // An int means the command line was already answered or refused. The run ends with that code
    // before a display is ever needed.
    const auto commandLine = ReadCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&commandLine))
        return *exitCode;
    const StationOptions& options = std::get<StationOptions>(commandLine);

    // QApplication takes its own options, such as -platform and -style, from argc and argv.
    // ReadCommandLine only accepted them.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vm742"));
    QApplication::setWindowIcon(ApplicationIcon());
    if (!InstallQtTranslation(app))
        std::fprintf(stderr, "vm742: Qt's Russian translation (qtbase_ru.qm) is not installed; "
                             "Qt's own dialogs speak English.\n");

    FormMainEnvironment environment;
    environment.offerSimulator = options.simulate;
    // The directory lives until main returns. The demo database inside it lasts the whole run and
    // is removed with the directory.
    QTemporaryDir demoDir;
    if (options.demoDatabase) {
        environment.productionDatabase = demoDir.filePath(QStringLiteral("electrometer.db"));
        try {
            WriteDemoDatabase(environment.productionDatabase, ComputerName(), LoginName());
        } catch (const DbError& error) {
            std::fprintf(stderr, "vm742: %s\n", qPrintable(error.Message()));
            // If the demo database cannot be written, the run ends before any window appears.
            return Exit::Failed;
        }
    }
    TFormMain form(std::move(environment));
    form.show();
    // Once the window is up, so that a refused file's message box stands
    // over the station, as after "Загрузить из файла"; the meter is
    // connected when the operator has read it.
    QTimer::singleShot(0, &form, [&form, file = options.file, connect = options.connect] {
        if (!file.isEmpty())
            form.OpenScheduleFile(file);
        if (connect)
            form.findChild<QAction*>(QStringLiteral("ActionConnect"))->trigger();
    });
    return app.exec();
}
