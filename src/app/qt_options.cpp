/*
 * Lists the options the application object takes for itself in a fixed table. QtOwnOptions turns
 * each row into a parser option, so a parser run before that object accepts them. When asked, it
 * marks them hidden from help, and they are still parsed.
 */
#include "app/qt_options.h"

namespace {

struct QtOption {
    const char* name;
    // Null: a switch.
    const char* valueName;
    const char* description;
};

// As Qt's own documentation lists them for QGuiApplication and
// QApplication; -display and -geometry are X11's.
constexpr QtOption Options[] = {
    {"platform", "platformName[:options]",
     "QPA plugin. See QGuiApplication documentation for available options for each plugin."},
    {"platformpluginpath", "path", "Path to the platform plugins."},
    {"platformtheme", "theme", "Platform theme."},
    {"plugin", "plugin", "Additional plugins to load, can be specified multiple times."},
    {"qmljsdebugger", "value",
     "Activates the QML/JS debugger with a specified port. The value must be of format port:1234[,block]. "
     "\"block\" makes the application wait for a connection."},
    {"qwindowgeometry", "geometry", "Window geometry for the main window, using the X11-syntax, like 100x100+50+50."},
    {"qwindowicon", "icon", "Default window icon."},
    {"qwindowtitle", "title", "Title of the first window."},
    {"reverse", nullptr, "Sets the application's layout direction to Qt::RightToLeft (debugging helper)."},
    {"session", "session", "Restores the application from an earlier session."},
    {"style", "style", "The widgets' style, such as fusion."},
    {"stylesheet", "stylesheet", "A style sheet file for the widgets."},
    {"widgetcount", nullptr, "Prints how many widgets were made and left at the end (debugging helper)."},
    {"display", "hostname:screen_number", "The X server's display."},
    {"geometry", "geometry", "The same as --qwindowgeometry."},
};

} // namespace

QList<QCommandLineOption> QtOwnOptions(QtOptionsInHelp help)
{
    QList<QCommandLineOption> options;
    for (const QtOption& each : Options) {
        QCommandLineOption option(QString::fromLatin1(each.name), QString::fromLatin1(each.description));
        // If "style" were a switch, then in "-style fusion" the word "fusion" would become a
        // positional FILE.
        if (each.valueName)
            option.setValueName(QString::fromLatin1(each.valueName));
        if (help == QtOptionsInHelp::Hidden)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    return options;
}
