// The window's commands as the operator meets them (caption, hint,
// shortcut, image, enabled state at start, tool button and menu item), the
// menu, the port choice shared by ComboPort and NPort, connecting without
// a port, help, the modal dialogs, and the window's date and time pickers.

#include "form_fixture.h"
#include "opened_urls.h"
#include "app/station_folders_fixture.h"

#include "support/test_files.h"
#include "support/test_registry.h"
#include "window/common/help_file.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

QStringList ToolBarOrder(TFormMain& form)
{
    // Each non-separator action is expected to have its own widget on the bar, as the tool buttons
    // and Shape1 in the expected order do; that widget's object name stands for the action, and
    // each separator shows as "-", so the whole bar compares as one string list.
    auto* bar = Find<QToolBar>(form, "ToolBar1");
    QStringList names;
    for (QAction* action : bar->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : bar->widgetForAction(action)->objectName());
    return names;
}

// Lists a menu's entries in order: "-" for a separator, the submenu's object name for an entry
// that opens a submenu (so the port submenu shows as "NPort"), otherwise the item's own object
// name.
QStringList MenuOrder(QMenu* menu)
{
    QStringList names;
    for (QAction* action : menu->actions())
        names << (action->isSeparator() ? QStringLiteral("-")
                  : action->menu()      ? action->menu()->objectName()
                                        : action->objectName());
    return names;
}

// Runs `check` on the modal dialog once it is up, then closes it.
void WhenModal(std::function<void(QWidget*)> check)
{
    // A zero-delay timer fires only once an event loop runs, which the modal dialog's own loop
    // provides after it starts; so WhenModal must be called before the trigger that opens the
    // dialog, or the trigger blocks with nothing left to close the dialog.
    QTimer::singleShot(0, [check] {
        QWidget* dialog = QApplication::activeModalWidget();
        // The check receives null when no modal widget is up, so it must handle null, as
        // dialogsAreModal does by leaving the title empty.
        check(dialog);
        // Closing the dialog ends its modal loop, so the trigger call in the test returns.
        if (dialog)
            dialog->close();
    });
}

// A click inside a section of the picker's text, away from its first
// character.
void ClickSection(QDateTimeEdit* picker, QDateTimeEdit::Section section)
{
    // The picker's text sits in its inner QLineEdit, so the cursor query and the click both go to
    // that child.
    auto* text = picker->findChild<QLineEdit*>();
    picker->setCurrentSection(section);
    // Making the section current moves the cursor into it, so the cursor rectangle read here marks
    // the section's left edge on screen.
    const QRect sectionStart = text->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Putting the cursor back at the start and clearing the selection means that only the click
    // can bring the cursor into the section; without this the test would pass even if the click
    // did nothing.
    text->setCursorPosition(0);
    text->deselect();
    // Half an average character plus one pixel right of the section's start lands inside its first
    // character, clear of the separator before it; with an 8-pixel average width and the section
    // starting at x = 20, the click lands at x = 25, at half the field's height.
    const QPoint inside(sectionStart.x() + text->fontMetrics().averageCharWidth() / 2 + 1, text->height() / 2);
    QTest::mouseClick(text, Qt::LeftButton, {}, inside);
}

} // namespace

// Each test builds its own FormFixture and opens a fresh window, so no settings, files or dialog
// messages carry over from one test to the next.
class TestFormMainCommands : public QObject {
    Q_OBJECT

private slots:
    // One row per command: the QAction's object name, its text with the & mnemonic, its tooltip,
    // its shortcut, whether it is enabled at start, the tool button whose default action it is,
    // the menu item that runs it and the menu holding that item; empty strings mean no button or
    // menu, as for ActionReset.
    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("toolButton");
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("menu");

        QTest::newRow("ActionConnect") << "ActionConnect" << "&Установить" << "Установить связь" << QKeySequence()
                                       << true << "ToolButton1" << "N3" << "N1";
        QTest::newRow("ActionDisconnect") << "ActionDisconnect" << "&Разорвать" << "Разорвать связь" << QKeySequence()
                                          << false << "ToolButton3" << "N4" << "N1";
        QTest::newRow("ActionSetting") << "ActionSetting" << "&Записать" << "Записать установки"
                                       << QKeySequence(Qt::Key_F12) << false << "ToolButton5" << "N7" << "N6";
        QTest::newRow("ActionReset") << "ActionReset" << "&Сброс" << "Сброс" << QKeySequence() << true << ""
                                     << "" << "";
        QTest::newRow("ActionNewSched") << "ActionNewSched" << "&Новое" << "Новое тарифное расписание"
                                        << QKeySequence() << true << "ToolButton12" << "N9" << "NSched";
        QTest::newRow("ActionLoadTariff") << "ActionLoadTariff" << "&Загрузить из файла"
                                          << "Загрузить тарифное расписание из файла" << QKeySequence() << true
                                          << "ToolButton14" << "N24" << "NSched";
        QTest::newRow("ActionSaveTariff") << "ActionSaveTariff" << "&Сохранить как файл"
                                          << "Сохранить тарифное расписание как файл" << QKeySequence() << true
                                          << "ToolButton15" << "N25" << "NSched";
        QTest::newRow("ActionWriteSched") << "ActionWriteSched" << "З&аписать в счетчик"
                                          << "Записать расписание в счетчик" << QKeySequence() << false
                                          << "ToolButton18" << "N28" << "NSched";
        QTest::newRow("ActionReadSched") << "ActionReadSched" << "&Прочитать из счетчика"
                                         << "Прочитать расписание из счетчика" << QKeySequence() << false
                                         << "ToolButton19" << "N29" << "NSched";
        QTest::newRow("ActionFixDb") << "ActionFixDb" << "Зафиксировать в Б&Д" << "Зафиксировать в БД"
                                     << QKeySequence() << false << "ToolButton2" << "N10" << "N6";
        QTest::newRow("ActionTxt") << "ActionTxt" << "Краткий отчет" << "Краткий отчет" << QKeySequence() << false
                                   << "ToolButton6" << "N12" << "N6";
    }

    void commands()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, enabled);
        QFETCH(QString, toolButton);
        QFETCH(QString, menuItem);
        QFETCH(QString, menu);

        FormFixture fixture;
        auto form = fixture.Open();
        auto* action = form->findChild<QAction*>(command);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->toolTip(), hint);
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(action->isEnabled(), enabled);
        // The icon must give a real 16×16 pixmap; a command without an image fails here.
        QVERIFY(!action->icon().pixmap(16, 16).isNull());

        const QList<QToolButton*> buttons = form->findChildren<QToolButton*>();
        // The button is found by its default action, not by name; when no button carries the
        // command, the name compared is empty, which matches ActionReset's "".
        const auto onButton = std::find_if(buttons.begin(), buttons.end(),
                                           [action](QToolButton* b) { return b->defaultAction() == action; });
        QCOMPARE(onButton == buttons.end() ? QString() : (*onButton)->objectName(), toolButton);
        // A button's own tooltip must repeat the command's hint, since the hint is shown from the
        // button the mouse is over.
        if (onButton != buttons.end())
            QCOMPARE((*onButton)->toolTip(), hint);

        // Rows with no menu item, such as ActionReset, end here.
        if (menuItem.isEmpty())
            return;
        // The menu item is a QAction of its own, separate from the command, so its text, tooltip
        // and enabled state are checked apart from the command's.
        auto* item = form->findChild<QAction*>(menuItem);
        QVERIFY(item);
        QMenu* inMenu = Find<QMenu>(*form, qPrintable(menu));
        QVERIFY(inMenu->actions().contains(item));
        QCOMPARE(item->toolTip(), hint);
        // Tooltips in a QMenu stay hidden unless the menu turns them on, so the hint would never
        // show over the item otherwise.
        QVERIFY(inMenu->toolTipsVisible());
        // The item's text holds the caption, a tab, then the shortcut in native text; for
        // ActionSetting that is "&Записать", tab, "F12". Where there is no tab, section 1 is
        // empty, which matches the empty QKeySequence's empty string.
        QCOMPARE(item->text().section(QLatin1Char('\t'), 0, 0), caption);
        QCOMPARE(item->text().section(QLatin1Char('\t'), 1), shortcut.toString(QKeySequence::NativeText));
        QCOMPARE(item->isEnabled(), enabled);
        // The item runs its command and follows its state (a hidden command
        // is disabled too, whatever the mode hides).
        QSignalSpy triggered(action, &QAction::triggered);
        // Many commands start disabled (the enabled column is false) and a disabled item emits
        // nothing when triggered, so both visibility and enabled state are set before the trigger.
        action->setVisible(true);
        action->setEnabled(true);
        item->trigger();
        // Triggering the item must reach the command's triggered signal exactly once.
        QCOMPARE(triggered.count(), 1);
        // Turning the command off must turn the item off too: the item follows the command, not
        // the reverse.
        action->setEnabled(false);
        QVERIFY(!item->isEnabled());
    }

    void toolBarAndMenuOrder()
    {
        FormFixture fixture;
        auto form = fixture.Open();
        // Separators split the bar into the connection commands, then settings, fixing in the
        // database and the report, then the five schedule commands, with the Shape1 widget last.
        QCOMPARE(ToolBarOrder(*form),
                 (QStringList{"ToolButton1", "ToolButton3", "-", "ToolButton5", "ToolButton2", "ToolButton6", "-",
                              "ToolButton12", "ToolButton14", "ToolButton15", "ToolButton18", "ToolButton19", "-",
                              "Shape1"}));
        QStringList menus;
        // Every menu-bar action is expected to open a menu; each entry is compared as the menu's
        // object name, a space and the title text, e.g. "N1 &Связь".
        for (QAction* action : form->menuBar()->actions())
            menus << action->menu()->objectName() + QLatin1Char(' ') + action->text();
        QCOMPARE(menus, (QStringList{"N1 &Связь", "N6 &Установки", "NSched &Расписание", "N14 &?"}));
        QCOMPARE(MenuOrder(Find<QMenu>(*form, "N1")), (QStringList{"NPort", "-", "N3", "N4", "-", "NExit"}));
        QCOMPARE(MenuOrder(Find<QMenu>(*form, "N6")), (QStringList{"N7", "N10", "-", "N12"}));
        QCOMPARE(MenuOrder(Find<QMenu>(*form, "NSched")), (QStringList{"N9", "N24", "N25", "-", "N28", "N29"}));
        QCOMPARE(MenuOrder(Find<QMenu>(*form, "N14")), (QStringList{"NStatus", "-", "N20", "-", "N15"}));
        QCOMPARE(Find<QMenu>(*form, "NPort")->title(), QStringLiteral("&Порт"));
        QCOMPARE(Find<QAction>(*form, "NExit")->text(), QStringLiteral("В&ыход"));
        QCOMPARE(Find<QAction>(*form, "NStatus")->text(), QStringLiteral("&Расшифровка статуса"));
        QCOMPARE(Find<QAction>(*form, "N20")->text(), QStringLiteral("&Справка"));
        QCOMPARE(Find<QAction>(*form, "N15")->text(), QStringLiteral("&О программе"));
    }

    // ComboPort and the NPort items show one choice, whichever the operator uses.
    void portListAndMenuAgree()
    {
        FormFixture fixture;
        // Offering the simulator puts it first, giving four entries with the simulator at index 0,
        // chosen and checked at start.
        fixture.offerSimulator = true;
        auto form = fixture.Open();
        auto* combo = Find<QComboBox>(*form, "ComboPort");
        const QList<QAction*> items = Find<QMenu>(*form, "NPort")->actions();
        QStringList entries;
        for (QAction* item : items)
            entries << item->text();
        QCOMPARE(entries, (QStringList{"Имитатор счетчика", "COM1", "COM2", "COM3"}));
        QCOMPARE(combo->currentIndex(), 0);
        QVERIFY(items[0]->isChecked());

        // Choosing COM2 from the menu must select it in ComboPort and uncheck the simulator, so
        // only one item stays checked.
        items[2]->trigger();
        QCOMPARE(combo->currentText(), QStringLiteral("COM2"));
        QVERIFY(!items[0]->isChecked());

        // In Qt, setCurrentIndex by itself never emits activated, which comes only from user
        // interaction; the test emits it by hand to stand for the operator's pick, which the menu
        // must follow.
        combo->setCurrentIndex(3);
        emit combo->activated(3);
        QVERIFY(items[3]->isChecked());
        QVERIFY(!items[2]->isChecked());

        // Returning to the simulator from the menu moves the combo back to index 0.
        items[0]->trigger();
        QCOMPARE(combo->currentIndex(), 0);
        QVERIFY(!items[3]->isChecked());
        // Only the meter has a simulated line; the scanner is offered real ports.
        QCOMPARE(Find<QComboBox>(*form, "ComboScaner")->count(), 3);
    }

    // A hint shows beside the mouse; the status bar keeps showing the
    // requests sent and the request in flight.
    void hintsLeaveTheStatusPanels_data()
    {
        // An empty menu name selects the tool-button row; "N1" hovers an item in the connection
        // menu instead.
        QTest::addColumn<QString>("menu");
        QTest::newRow("tool button") << "";
        QTest::newRow("menu item") << "N1";
    }

    void hintsLeaveTheStatusPanels()
    {
        QFETCH(QString, menu);
        FormFixture fixture;
        auto form = fixture.Open();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Both panels are filled through the link's signal before the hover, so the checks below
        // can show that the hint leaves them as they were.
        emit form->Link().StatusPanelChanged(0, QStringLiteral("17"));
        emit form->Link().StatusPanelChanged(1, QStringLiteral("Чтение номера"));

        if (menu.isEmpty()) {
            auto* button = Find<QToolButton>(*form, "ToolButton1");
            QTest::mouseMove(button, button->rect().center());
            // The hover reaches the button asynchronously, so QTRY_VERIFY polls until the button
            // reports the mouse over it.
            QTRY_VERIFY(button->underMouse());
        } else {
            // Opened from the menu bar, as the operator opens it: the menu
            // passes its hints on to the window that opened it.
            auto* popup = Find<QMenu>(*form, qPrintable(menu));
            QMenuBar* bar = form->menuBar();
            // Clicking the centre of the menu's title in the bar opens the popup the way the
            // operator does, so the popup knows the window that opened it.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
            QVERIFY(QTest::qWaitForWindowExposed(popup));
            QAction* item = Find<QAction>(*form, "N3");
            QTest::mouseMove(popup, popup->actionGeometry(item).center());
            // The item becomes the active action only once the hover has been processed; that is
            // when its hint is sent on.
            QTRY_COMPARE(popup->activeAction(), item);
        }

        // The status bar's temporary message stays empty, because a temporary message would cover
        // the two panels.
        QCOMPARE(form->statusBar()->currentMessage(), QString());
        auto* sent = Find<QLabel>(*form, "StatusPanel0");
        auto* inFlight = Find<QLabel>(*form, "StatusPanel1");
        QVERIFY(sent->isVisible());
        QVERIFY(inFlight->isVisible());
        QCOMPARE(sent->text(), QStringLiteral("17"));
        QCOMPARE(inFlight->text(), QStringLiteral("Чтение номера"));
        // The row's data tag, with spaces turned to underscores, names the screenshot, e.g.
        // "form_main_hint_menu_item".
        const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        SaveScreenshot(*form, QStringLiteral("form_main_hint_") + row);
    }

    // With no port chosen nothing is opened, and the message says why.
    void connectWithoutAPort_data()
    {
        // ports are the serial ports the fixture offers; message is the single message the connect
        // attempt must show.
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("message");

        QTest::newRow("no serial port at all")
            << QStringList{}
            << "Ошибка: Порт не выбран: последовательные порты не найдены. "
               "Подключите счетчик к последовательному порту и перезапустите программу.";
        // The first start looks for port 1, which this machine lacks.
        QTest::newRow("remembered port gone")
            << QStringList{"COM3"} << "Ошибка: Порт не выбран. Выберите порт счетчика в списке «Порт:».";
    }

    void connectWithoutAPort()
    {
        QFETCH(QStringList, ports);
        QFETCH(QString, message);

        FormFixture fixture;
        fixture.ports = ports;
        auto form = fixture.Open();
        // In both rows ComboPort starts with nothing chosen: in the first there is nothing to
        // choose, in the second the remembered port is not offered.
        QCOMPARE(Find<QComboBox>(*form, "ComboPort")->currentText(), QString());
        Find<QAction>(*form, "ActionConnect")->trigger();
        // Exactly one message is shown; the port stays closed and Connect stays enabled, so the
        // operator can pick a port and try again.
        QCOMPARE(fixture.dialogs.messages, QStringList{message});
        QVERIFY(!form->Channels().Port().Active());
        QVERIFY(Find<QAction>(*form, "ActionConnect")->isEnabled());
        QVERIFY(!Find<QAction>(*form, "ActionDisconnect")->isEnabled());
    }

    void connectionFailureIsReported()
    {
        FormFixture fixture;
        // The offered port is remembered by name in "Port", so it is chosen at start; its path
        // does not exist, so opening it must fail.
        fixture.ports = {QStringLiteral("/nonexistent/ttyVM742")};
        fixture.settings.setValue("Port", fixture.ports[0]);
        auto form = fixture.Open();
        Find<QAction>(*form, "ActionConnect")->trigger();
        // The message carries the path of the port that failed, as passed to the open call.
        QCOMPARE(fixture.dialogs.messages,
                 QStringList{"Ошибка: Ошибка открытия порта /nonexistent/ttyVM742: порт не найден"});
        QVERIFY(Find<QAction>(*form, "ActionConnect")->isEnabled());
        QVERIFY(!Find<QAction>(*form, "ActionDisconnect")->isEnabled());
    }

    void unhandledErrorsAreShownAndTheStationGoesOn()
    {
        FormFixture fixture;
        auto form = fixture.Open();
        // The text of an unhandled error is shown after the window's caption and a colon,
        // unchanged.
        emit form->Link().UnhandledError(QStringLiteral("Read error (5), refused"));
        QCOMPARE(fixture.dialogs.messages,
                 QStringList{"Программирование Velmar 742, 341: Read error (5), refused"});
        // The window stays enabled after the message, so the station keeps working.
        QVERIFY(form->isEnabled());
    }

    // Files as "folder/name"; with none of them, the guide beside the
    // program is named, missing.
    void help_data()
    {
        // files are placed as "folder/name"; compiledHelpViewer says whether compiled help can be
        // read; opened is the path HelpFilePath must return, in the same form.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("compiledHelpViewer");
        QTest::addColumn<QString>("opened");

        // With no guide anywhere the result still names the HTML guide in the program folder, so a
        // message can name the missing file.
        QTest::newRow("no guide anywhere") << QStringList{} << false << "program/Setting_Vm_742.html";
        // Where several folders hold the guide, the start folder wins, then the program folder,
        // then the installed documentation.
        QTest::newRow("guide in the start directory")
            << QStringList{"start/Setting_Vm_742.html", "program/Setting_Vm_742.html",
                           "documentation/Setting_Vm_742.html"}
            << false << "start/Setting_Vm_742.html";
        QTest::newRow("guide beside the program")
            << QStringList{"program/Setting_Vm_742.html", "documentation/Setting_Vm_742.html"} << false
            << "program/Setting_Vm_742.html";
        QTest::newRow("guide installed") << QStringList{"documentation/Setting_Vm_742.html"} << false
                                         << "documentation/Setting_Vm_742.html";
        // Compiled help is taken over the HTML guide in the same folder only when a viewer for it
        // exists; the next row, without one, passes over the .chm to the HTML guide.
        QTest::newRow("compiled help where it can be read")
            << QStringList{"start/Setting_Vm_742.chm", "start/Setting_Vm_742.html"} << true
            << "start/Setting_Vm_742.chm";
        QTest::newRow("compiled help where it cannot")
            << QStringList{"start/Setting_Vm_742.chm", "documentation/Setting_Vm_742.html"} << false
            << "documentation/Setting_Vm_742.html";
        // Even with a viewer, compiled help in the documentation folder is not taken; with no HTML
        // guide anywhere the result falls back to the program folder's HTML name.
        QTest::newRow("compiled help only in the installed documentation")
            << QStringList{"documentation/Setting_Vm_742.chm"} << true << "program/Setting_Vm_742.html";
    }

    void help()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, compiledHelpViewer);
        QFETCH(QString, opened);

        StationFoldersFixture fixture;
        for (const QString& file : files)
            fixture.Place(file.section('/', 0, 0), file.section('/', 1));
        // HelpFilePath is called directly, without opening a window, so the search order is
        // checked on its own.
        QCOMPARE(HelpFilePath(fixture.folders, compiledHelpViewer),
                 fixture.Path(opened.section('/', 0, 0), opened.section('/', 1)));
    }

    void helpCommandOpensTheGuide()
    {
        FormFixture fixture;
        // The guide is created in the start folder, so the start-folder path is the one expected
        // to be opened.
        fixture.CreateFile(QStringLiteral("Setting_Vm_742.html"));
        auto form = fixture.Open();
        // files.urls collects the file URLs the window asks to open, so the test can compare them
        // without a viewer starting.
        OpenedUrls files({QStringLiteral("file")});
        Find<QAction>(*form, "N20")->trigger();
        QCOMPARE(files.urls, QList<QUrl>{QUrl::fromLocalFile(fixture.startDir.filePath("Setting_Vm_742.html"))});
    }

    void helpKeyOpensTheGuide()
    {
        FormFixture fixture;
        fixture.CreateFile(QStringLiteral("Setting_Vm_742.html"));
        auto form = fixture.Open();
        // Key presses reach only the active window, so the window is shown, activated and waited
        // on before F1 is sent.
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        OpenedUrls files({QStringLiteral("file")});
        // F1 must open the guide with no menu involved.
        QTest::keyClick(form.get(), Qt::Key_F1);
        QCOMPARE(files.urls, QList<QUrl>{QUrl::fromLocalFile(fixture.startDir.filePath("Setting_Vm_742.html"))});
        // No message may appear when the guide opens.
        QCOMPARE(fixture.dialogs.messages, QStringList());
    }

    // Help that cannot be shown says so, naming the file, rather than
    // leaving the operator to wonder.
    void helpThatCannotBeShownIsSaidSo_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("viewerThere");
        QTest::addColumn<QString>("message");
        // An empty message means no message may be shown.
        QTest::newRow("shown") << true << true << "";
        QTest::newRow("no viewer") << true << false
                                   << "Ошибка: Файл справки %1 не удалось открыть: в системе нет программы для его "
                                      "просмотра. Откройте этот файл в браузере.";
        // %1 is filled with the guide's path in native separators, as the test does below when
        // comparing.
        QTest::newRow("no file") << false << true << "Ошибка: Файл справки %1 не найден.";
    }
    void helpThatCannotBeShownIsSaidSo()
    {
        QFETCH(bool, fileThere);
        QFETCH(bool, viewerThere);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString guide = dir.filePath(QStringLiteral("Setting_Vm_742.html"));
        // The guide is created, empty, only in rows where the file should exist.
        if (fileThere) {
            QFile file(guide);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        RecordingDialogs dialogs;
        dialogs.openMs = 0;
        QList<QUrl> asked;
        // The lambda stands in for the system's opener: it records each URL asked for and returns
        // whether a viewer took it.
        OpenHelpFile(guide, dialogs, [&](const QUrl& url) {
            asked << url;
            return viewerThere;
        });
        // When the file is missing the opener is never asked, so the file's presence is checked
        // before any viewer is tried.
        QCOMPARE(asked, fileThere ? QList<QUrl>{QUrl::fromLocalFile(guide)} : QList<QUrl>());
        QCOMPARE(dialogs.messages,
                 message.isEmpty() ? QStringList() : QStringList{message.arg(QDir::toNativeSeparators(guide))});
    }

    void guideShipsBesideTheProgram()
    {
        // The guide must sit in the built program's folder, the place the help search falls back
        // to when no other copy is found.
        QVERIFY(QFileInfo::exists(TestPath("VM742_PROGRAM_DIR") + "/Setting_Vm_742.html"));
    }

    void dialogsAreModal_data()
    {
        // item is the menu item's object name; title is the window title the modal dialog must
        // carry.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::newRow("NStatus") << "NStatus" << "Расшифровка статуса";
        QTest::newRow("N15") << "N15" << "О программе";
    }

    void dialogsAreModal()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        FormFixture fixture;
        auto form = fixture.Open();
        form->show();
        QString shown;
        // The timer is set before the trigger because the trigger blocks inside the dialog until
        // the timer closes it.
        WhenModal([&shown](QWidget* dialog) { shown = dialog ? dialog->windowTitle() : QString(); });
        form->findChild<QAction*>(item)->trigger();
        // A dialog that is not modal leaves shown empty, so the compare fails.
        QCOMPARE(shown, title);
    }

    // Digits typed after a click into a section of a picker replace that
    // section, as on Windows' pickers.
    void pickersTakeDigitsTypedAfterAClick_data()
    {
        // picker is the QDateTimeEdit's object name, section is the part clicked, digits are typed
        // there; years take four digits, the others two.
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QDateTimeEdit::Section>("section");
        QTest::addColumn<QString>("digits");
        QTest::newRow("zone time, hour") << "DateTimeZone" << QDateTimeEdit::HourSection << "13";
        QTest::newRow("zone time, minute") << "DateTimeZone" << QDateTimeEdit::MinuteSection << "45";
        QTest::newRow("transfer date, year") << "DTPTrans" << QDateTimeEdit::YearSection << "2098";
        QTest::newRow("clock, hour") << "TimePicker" << QDateTimeEdit::HourSection << "13";
        QTest::newRow("clock, second") << "TimePicker" << QDateTimeEdit::SecondSection << "45";
        QTest::newRow("date, year") << "DatePicker" << QDateTimeEdit::YearSection << "2098";
    }
    void pickersTakeDigitsTypedAfterAClick()
    {
        QFETCH(QString, picker);
        QFETCH(QDateTimeEdit::Section, section);
        QFETCH(QString, digits);
        FormFixture fixture;
        auto form = fixture.Open();
        auto* edit = form->findChild<QDateTimeEdit*>(picker);
        QVERIFY(edit);
        ShowPagesOf(edit);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Tomorrow at 07:30:05 gives every section a value different from the digits typed, e.g.
        // hour 07 against 13 and second 05 against 45, so a section that keeps its old text fails
        // the compare.
        edit->setDateTime(QDateTime(QDate::currentDate().addDays(1), QTime(7, 30, 5)));
        edit->setFocus();

        ClickSection(edit, section);
        // The click alone must make the clicked section current, since the cursor was moved back
        // to the start beforehand.
        QCOMPARE(edit->currentSection(), section);
        TypeText(edit, digits);
        // The section must read exactly the typed digits, so typing replaced the section's old
        // value rather than adding to it.
        QCOMPARE(edit->sectionText(section), digits);
    }

    void exitClosesTheWindow()
    {
        FormFixture fixture;
        auto form = fixture.Open();
        form->show();
        // Exit must hide the window and save the store as closing does; the "Scan" key appears
        // only once the store is written.
        Find<QAction>(*form, "NExit")->trigger();
        QVERIFY(!form->isVisible());
        QVERIFY(fixture.settings.contains("Scan"));
    }
};

VM742_TEST_MAIN(TestFormMainCommands)
#include "tst_form_main_commands.moc"
