/*
 * Locates and opens the user guide. HelpFilePath picks compiled help or an HTML guide by checking
 * folders in a fixed order. OpenHelpFile opens the result through an opener that can be replaced,
 * and reports a missing or unopenable file as an error dialog.
 */
#include "window/common/help_file.h"

#include "workstation/dialogs.h"

#include <QFileInfo>

namespace {

const QString CompiledHelp = QStringLiteral("Setting_Vm_742.chm");
const QString HtmlGuide = QStringLiteral("Setting_Vm_742.html");

} // namespace

QString HelpFilePath(const StationFolders& folders, bool compiledHelpViewer)
{
    // Compiled help is looked for only in the start folder, and only when a viewer exists.
    if (compiledHelpViewer && QFileInfo::exists(folders.start.filePath(CompiledHelp)))
        return folders.start.filePath(CompiledHelp);
    for (const QDir* dir : {&folders.start, &folders.program, &folders.documentation}) {
        if (QFileInfo::exists(dir->filePath(HtmlGuide)))
            return dir->filePath(HtmlGuide);
    }
    // This path may not exist; OpenHelpFile then reports it as not found.
    return folders.program.filePath(HtmlGuide);
}

bool PlatformHasCompiledHelpViewer()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

void OpenHelpFile(const QString& path, Dialogs& dialogs, const std::function<bool(const QUrl&)>& open)
{
    const QString shown = QDir::toNativeSeparators(path);
    QString failure;
    // A missing path or a directory gets the not-found message without the viewer ever being
    // asked.
    if (!QFileInfo(path).isFile())
        failure = QStringLiteral("Файл справки %1 не найден.").arg(shown);
    else if (!open(QUrl::fromLocalFile(path)))
        failure = QStringLiteral("Файл справки %1 не удалось открыть: в системе нет программы для его просмотра. "
                                 "Откройте этот файл в браузере.")
                      .arg(shown);
    if (!failure.isEmpty())
        dialogs.ShowError(failure);
}
