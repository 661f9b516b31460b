// The tariff schedule through the window, as the operator handles it: a
// tsc file loaded, written into the simulated meter, the station's side
// wiped, the meter's schedule read back and saved again; the coefficient
// typed agreeing with the file and the meter; and no change lost without a
// question, the window's title telling which file and whether changed.

#include "session_fixture.h"

#include "schedule/schedule_bytes.h"
#include "schedule/schedule_names.h"
#include "schedule/tsc_file.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "window/schedule/year_grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A whole read is 289 requests at the line rate.
constexpr int ReadTimeoutMs = 120000;

// The numeric fields are narrowed as they go in: tariff, limit, limitTariff and dayMask to quint8,
// and monthMask to quint16. A larger argument wraps silently; for example, 0x1FFFF as a month mask
// would be stored as 0xFFFF.
AList Record(const char* time, int tariff, int limit, int limitTariff, int dayMask, int monthMask)
{
    return {QLatin1String(time), quint8(tariff), quint8(limit), quint8(limitTariff), quint8(dayMask),
        quint16(monthMask)};
}

// Records as the meter gives them back, holidays and transfers in slot
// order: what is read is byte for byte what was loaded. The masks 0x0D
// and 0x0A look like line ends inside the file.
TscContent RichSchedule()
{
    TscContent content;
    // Four records. The first three have tariffs 1, 2 and 1 at 00:00, 07:30 and 23:00, and they
    // become the three times the editor shows for January's Mondays.
    for (const AList& record : {Record("00:00", 1, 0, 1, 0x1F, 0x0FFF), Record("07:30", 2, 10, 3, 0x1F, 0x0FFF),
             Record("23:00", 1, 0, 1, 0x0D, 0x0A0D), Record("00:00", 4, 0, 4, 0xE0, 0x0FFF)})
        content.records << EncodeRecord(record);
    content.holidayBlock = EncodeHolidays({{1, 1}, {3, 8}, {5, 9}});
    content.transferBlock = EncodeTransfers({{QDate(2025, 3, 3), 6}, {QDate(2026, 11, 2), 8}});
    // The write test later expects this 10 in the simulated meter's schedule.
    content.limitCoefficient = 10;
    return content;
}

// The profile the editor opens with: January's Mondays.
const QStringList JanuaryMondayTimes{"00:00", "07:30", "23:00"};

// Reads one column over the top-level rows in order; child items are skipped. A list with no rows
// gives an empty QStringList.
QStringList Column(QTreeWidget* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

// QVERIFY and QCOMPARE inside a void helper return only from the helper. QTest records the
// failure, but the calling test goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The schedule editors as the operator uses them, controls found by name.
struct ScheduleEditors {
    // Bound once in the constructor to widgets the form owns, so a ScheduleEditors must not
    // outlive its TFormMain.
    QWidget& day;
    QWidget& calendar;
    YearGrid& grid;

    explicit ScheduleEditors(TFormMain& form)
        : day(*Find<QWidget>(form, "PanelDay")),
          calendar(*Find<QWidget>(form, "TabSheet6")),
          grid(*Find<YearGrid>(form, "StringGrid1"))
    {
    }

    // The press and release go to the centre of the cell that the grid's own Layout reports for
    // month and day type, so the click lands where the cell is painted. With Shift, the selection
    // runs from the current cell to this one and the current profile is copied over it. For
    // example, after January's Monday, Click(12, 5, Shift) makes Profile(7, 3) hold the same three
    // zones.
    void Click(int month, int dayType, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const QPoint centre = grid.Layout().CellRect(month, dayType).center();
        QTest::mousePress(&grid, Qt::LeftButton, keys, centre);
        QTest::mouseRelease(&grid, Qt::LeftButton, keys, centre);
    }

    // Sets time, limit, tariff and limit tariff through their controls, then clicks the add
    // button. The radio buttons are found by name, for example "Tariff2" and "TariffLimit3".
    // QVERIFY2 carries the zone's time, so a disabled add button names the zone that failed.
    void AddZone(const char* time, int tariff, int limit, int limitTariff)
    {
        Find<QTimeEdit>(day, "DateTimeZone")->setTime(QTime::fromString(QLatin1String(time), QStringLiteral("HH:mm")));
        Find<QSpinBox>(day, "SpinLimit")->setValue(limit);
        Find<QRadioButton>(day, qPrintable(QStringLiteral("Tariff%1").arg(tariff)))->click();
        Find<QRadioButton>(day, qPrintable(QStringLiteral("TariffLimit%1").arg(limitTariff)))->click();
        QAbstractButton* add = Find<QAbstractButton>(day, "BitBtnEdit");
        QVERIFY2(add->isEnabled(), time);
        add->click();
    }

    // The title test shows that a zone added and then committed still marks the window modified. A
    // zone added and then reverted leaves it unmodified.
    void Commit() { Find<QAbstractButton>(day, "BitBtnRedo")->click(); }
    void Revert() { Find<QAbstractButton>(day, "BitBtnUndo")->click(); }

    void AddHoliday(int month, int dayOfMonth)
    {
        // The month is chosen by the text MonthLongName gives, so ComboM must list exactly those
        // names.
        Find<QComboBox>(calendar, "ComboM")->setCurrentText(MonthLongName(month));
        Find<QSpinBox>(calendar, "SpinD")->setValue(dayOfMonth);
        Find<QAbstractButton>(calendar, "BtnInsCel")->click();
    }

    void AddTransfer(const QDate& date, int dayType)
    {
        Find<QDateEdit>(calendar, "DTPTrans")->setDate(date);
        // The combo index is dayType - 1, so day type 6 selects the entry at index 5.
        Find<QComboBox>(calendar, "ComboTrans")->setCurrentIndex(dayType - 1);
        Find<QAbstractButton>(calendar, "BtnInsTrans")->click();
    }
};

// The title of a window showing the schedule of this file, or of none.
QString TitleFor(const QString& file)
{
    // "[*]" is where Qt draws the modified marker while isWindowModified is set. For the file
    // "loaded.tsc" this gives Title + " - loaded.tsc[*]"; with no file it gives Title followed by
    // "[*]".
    return (file.isEmpty() ? TFormMain::Title : TFormMain::Title + " - " + file) + "[*]";
}

const QString SaveChangesQuestion = QStringLiteral("Внимание: Сохранить изменения в файле?");

} // namespace

class TestScheduleSession : public QObject {
    Q_OBJECT

private slots:
    void loadWriteReadSave()
    {
        SessionFixture session;
        TFormMain& form = session.Window();
        auto* zones = Find<QTreeWidget>(form, "ListViewDays");
        auto* holidays = Find<QTreeWidget>(form, "ListCel");
        auto* transfers = Find<QTreeWidget>(form, "ListTransfer");
        auto* gauge = Find<QProgressBar>(form, "GaugeSched");
        auto* pages = Find<QTabWidget>(form, "PageControl1");

        const QByteArray original = TscBytes(RichSchedule());
        const QString loaded = session.startDir.filePath(QStringLiteral("loaded.tsc"));
        WriteFile(loaded, original);
        // The test's dialogs answer the open dialog with this path. openQuestions then holds the
        // filter each open dialog was shown with, checked on the next line.
        session.dialogs.openFile = loaded;
        Find<QAction>(form, "ActionLoadTariff")->trigger();
        QCOMPARE(session.dialogs.openQuestions, QStringList{QStringLiteral("Файлы тарифного расписания (*.tsc)")});
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSched"));
        const QList<AList> loadedRecords = form.Core().schedule.Model().SavedList();
        QCOMPARE(loadedRecords.size(), 4);
        QCOMPARE(Column(zones, 0), JanuaryMondayTimes);
        // A snapshot of both calendar lists, both columns each, concatenated. It is compared after
        // the meter's schedule is read back into the emptied window.
        const QStringList loadedCalendar = Column(holidays, 0) + Column(holidays, 1) + Column(transfers, 0)
            + Column(transfers, 1);
        QCOMPARE(Column(transfers, 1), (QStringList{"суббота", "праздник"}));

        session.ConnectAndPoll();
        // The schedule checksum shown by polling. The wait for a non-empty cell gives a value from
        // before the write to compare against.
        auto* checksum = Find<QTableWidget>(form, "ListMain")->item(MeterReadings::ScheduleChecksumRow, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!checksum->text().isEmpty(), SessionTimeoutMs);
        const QString checksumBefore = checksum->text();
        Find<QAction>(form, "ActionWriteSched")->trigger();
        // The read action is disabled as soon as the write starts and is enabled again only at its
        // end. That end is awaited for up to ReadTimeoutMs.
        QVERIFY(!Find<QAction>(form, "ActionReadSched")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(Find<QAction>(form, "ActionReadSched")->isEnabled(), ReadTimeoutMs);
        QCOMPARE(session.dialogs.messages, QStringList());
        QCOMPARE(session.Meter().schedule.limitCoefficient, 10);
        // After the write, the shown checksum must come to equal the one the simulated meter
        // computes, and it must differ from the one before.
        QTRY_COMPARE_WITH_TIMEOUT(checksum->text(), QString::number(session.Meter().schedule.Checksum()), ReadTimeoutMs);
        QVERIFY(checksum->text() != checksumBefore);

        // The write left nothing unsaved, so New clears the editors without asking, and the zone
        // list is empty before the read.
        Find<QAction>(form, "ActionNewSched")->trigger();
        QCOMPARE(zones->topLevelItemCount(), 0);
        Find<QAction>(form, "ActionReadSched")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(gauge->isVisible(), ReadTimeoutMs);
        // The gauge's maximum is 288 and the read must drive it all the way there. The screenshot
        // is taken while the gauge is still shown; it hides at the end of the read.
        QTRY_COMPARE_WITH_TIMEOUT(gauge->value(), 288, ReadTimeoutMs);
        QCOMPARE(gauge->maximum(), 288);
        SaveScreenshot(form, QStringLiteral("schedule_read"));
        QTRY_VERIFY_WITH_TIMEOUT(!gauge->isVisible(), ReadTimeoutMs);
        // The records and both calendar lists read from the meter equal those loaded from the
        // file.
        QCOMPARE(form.Core().schedule.Model().SavedList(), loadedRecords);
        QCOMPARE(Column(zones, 0), JanuaryMondayTimes);
        QCOMPARE(Column(holidays, 0) + Column(holidays, 1) + Column(transfers, 0) + Column(transfers, 1),
                 loadedCalendar);
        Find<QTabWidget>(form, "PageControl3")->setCurrentIndex(1);
        SaveScreenshot(form, QStringLiteral("schedule_calendar"));

        const QString saved = session.startDir.filePath(QStringLiteral("saved.tsc"));
        session.dialogs.saveFile = saved;
        Find<QAction>(form, "ActionSaveTariff")->trigger();
        // The saved file equals the loaded file byte for byte, including the masks 0x0D and 0x0A
        // that sit inside the records.
        QCOMPARE(FileBytes(saved), original);
        QCOMPARE(session.dialogs.messages, QStringList());
    }

    // A file the station cannot take is said so and leaves the schedule shown.
    void refusedFileChangesNothing()
    {
        SessionFixture session;
        TFormMain& form = session.Window();
        auto* zones = Find<QTreeWidget>(form, "ListViewDays");
        const QString good = session.startDir.filePath(QStringLiteral("good.tsc"));
        WriteFile(good, TscBytes(RichSchedule()));
        session.dialogs.openFile = good;
        Find<QAction>(form, "ActionLoadTariff")->trigger();

        TscContent impossible = RichSchedule();
        // Overwrites the second byte of the second encoded record with 0x24. The checks below
        // expect the station to refuse such a file.
        impossible.records[1][1] = char(0x24);
        const QString bad = session.startDir.filePath(QStringLiteral("bad.tsc"));
        WriteFile(bad, TscBytes(impossible));
        session.dialogs.openFile = bad;
        Find<QAction>(form, "ActionLoadTariff")->trigger();
        // Exactly one message, starting with "Ошибка: ". The model still holds the four records
        // from good.tsc, and the zone list still shows January's Mondays.
        QCOMPARE(session.dialogs.messages.size(), 1);
        QVERIFY(session.dialogs.messages[0].startsWith(QStringLiteral("Ошибка: ")));
        QCOMPARE(form.Core().schedule.Model().SavedList().size(), 4);
        QCOMPARE(Column(zones, 0), JanuaryMondayTimes);
        SaveScreenshot(form, QStringLiteral("schedule_loaded"));
    }

    // A schedule built in the editors (workdays, weekends, a holiday, a
    // transfer, coefficient 4) is saved, written into the meter, read back
    // after a new schedule, and shown and saved again as it was built.
    void editedScheduleRoundTrip()
    {
        SessionFixture session;
        TFormMain& form = session.Window();
        // The editors must be shown so that grid clicks and buttons act; the exposure wait below
        // depends on this page being current.
        Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(2);
        ScheduleEditors editors(form);
        QVERIFY(QTest::qWaitForWindowExposed(&editors.grid));
        // Three zones go into the profile the editor opens with, January's Mondays. Commit then
        // saves them before the Shift-click copies them.
        editors.AddZone("00:00", 1, 0, 1);
        editors.AddZone("07:00", 2, 0, 2);
        editors.AddZone("23:00", 1, 10, 3);
        editors.Commit();
        editors.Click(12, 5, Qt::ShiftModifier);
        editors.Commit();
        // Moves to January's day type 6 and adds two zones there without committing them.
        editors.Click(1, 6);
        editors.AddZone("00:00", 3, 0, 3);
        editors.AddZone("12:30", 4, 25, 5);
        // The weekend's zones are still pending when its selection is made.
        session.dialogs.yes = true;
        // The Shift-click with zones still pending asks the save question. dialogs.yes answers
        // Yes, so the two zones are kept and copied over day types 6 to 8; that is why Profile(3,
        // 8) equals Profile(11, 7). The recorded questions are cleared so the check after the
        // calendar edits sees only new ones.
        editors.Click(12, 8, Qt::ShiftModifier);
        QCOMPARE(session.dialogs.questions, QStringList{QStringLiteral("Внимание: Сохранить изменения?")});
        session.dialogs.questions.clear();
        editors.Commit();
        editors.AddHoliday(4, 12);
        const QDate transferDate = QDate::currentDate().addDays(40);
        editors.AddTransfer(transferDate, 6);
        Find<QSpinBox>(editors.calendar, "SpinLimit")->setValue(4);
        QCOMPARE(session.dialogs.questions, QStringList());

        const ScheduleModel& model = form.Core().schedule.Model();
        QCOMPARE(model.Profile(7, 3).size(), 3);
        QCOMPARE(model.Profile(11, 7).size(), 2);
        QCOMPARE(model.Profile(3, 8), model.Profile(11, 7));
        QCOMPARE(model.Holidays().size(), 13);
        QCOMPARE(model.Transfers(), (QList<Transfer>{{transferDate, 6}}));
        QCOMPARE(model.LimitCoefficient(), 4);
        // The model's list as built, compared with what the meter gives back after New empties the
        // window.
        const QList<AList> built = model.SavedList();
        SaveScreenshot(form, QStringLiteral("schedule_built"));

        const QString saved = session.startDir.filePath(QStringLiteral("built.tsc"));
        session.dialogs.saveFile = saved;
        Find<QAction>(form, "ActionSaveTariff")->trigger();
        const QByteArray file = FileBytes(saved);
        QVERIFY(!file.isEmpty());

        session.ConnectAndPoll();
        Find<QAction>(form, "ActionWriteSched")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(Find<QAction>(form, "ActionReadSched")->isEnabled(), ReadTimeoutMs);
        QCOMPARE(session.Meter().schedule.limitCoefficient, 4);
        Find<QAction>(form, "ActionNewSched")->trigger();
        // Nothing is unsaved after the write, so New empties the model without a question.
        QCOMPARE(model.SavedList().size(), 0);
        Find<QAction>(form, "ActionReadSched")->trigger();
        // The read-back list must equal the built one. Waiting for the read action afterwards
        // makes sure the read has fully ended before messages are checked.
        QTRY_COMPARE_WITH_TIMEOUT(model.SavedList(), built, ReadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(Find<QAction>(form, "ActionReadSched")->isEnabled(), ReadTimeoutMs);
        QCOMPARE(session.dialogs.messages, QStringList());

        // Clicking July's day type 3 shows that cell's profile: the three committed times copied
        // by the first Shift-click.
        editors.Click(7, 3);
        QCOMPARE(Column(Find<QTreeWidget>(editors.day, "ListViewDays"), 0), (QStringList{"00:00", "07:00", "23:00"}));
        QVERIFY(Column(Find<QTreeWidget>(editors.calendar, "ListCel"), 0).contains(MonthLongName(4)));
        QCOMPARE(Find<QTreeWidget>(editors.calendar, "ListTransfer")->topLevelItemCount(), 1);
        QCOMPARE(Find<QSpinBox>(editors.calendar, "SpinLimit")->value(), 4);
        session.dialogs.saveFile = session.startDir.filePath(QStringLiteral("read.tsc"));
        Find<QAction>(form, "ActionSaveTariff")->trigger();
        // Saving what was read back must give the same bytes as the first save of the built
        // schedule.
        QCOMPARE(FileBytes(session.dialogs.saveFile), file);
    }

    // Whatever the coefficient field shows when the schedule is saved and
    // written is what the file and the meter receive: an emptied field or 0
    // shows as 1 once left or once the schedule leaves, and is 1.
    void coefficientFieldFileAndMeterAgree_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leaveField");
        QTest::addColumn<int>("coefficient");
        QTest::newRow("emptied, left") << "" << true << 1;
        QTest::newRow("0, left") << "0" << true << 1;
        QTest::newRow("12, left") << "12" << true << 12;
        QTest::newRow("emptied, still in the field") << "" << false << 1;
        QTest::newRow("7, still in the field") << "7" << false << 7;
    }
    void coefficientFieldFileAndMeterAgree()
    {
        QFETCH(QString, typed);
        QFETCH(bool, leaveField);
        QFETCH(int, coefficient);
        SessionFixture session;
        TFormMain& form = session.Window();
        form.activateWindow();
        // Leaving the field is done by moving focus, which needs an active window to deliver
        // focus-out events to the spin box.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(2);
        Find<QTabWidget>(form, "PageControl3")->setCurrentIndex(1);
        ScheduleEditors editors(form);
        auto* spin = Find<QSpinBox>(editors.calendar, "SpinLimit");
        auto* elsewhere = Find<QWidget>(editors.calendar, "ComboTrans");
        // Focusing, selecting all and pressing Backspace empty the field first. The field then
        // holds only the typed text, or nothing when the text is empty.
        const auto type = [&](const QString& text) {
            spin->setFocus();
            spin->selectAll();
            QTest::keyClick(spin, Qt::Key_Backspace);
            TypeText(spin, text);
        };
        // Sets 4 and leaves, so the model starts from 4. No row expects 4, so a value left stale
        // at 4 would fail every row.
        type(QStringLiteral("4"));
        elsewhere->setFocus();
        QCOMPARE(form.Core().schedule.Model().LimitCoefficient(), 4);

        type(typed);
        // Without leaving, the save and the write happen with focus still in the field. The
        // "emptied, still in the field" row expects 1 all the same.
        if (leaveField) {
            elsewhere->setFocus();
            QVERIFY(!spin->hasFocus());
        }
        const QString saved = session.startDir.filePath(QStringLiteral("coefficient.tsc"));
        session.dialogs.saveFile = saved;
        Find<QAction>(form, "ActionSaveTariff")->trigger();
        session.ConnectAndPoll();
        Find<QAction>(form, "ActionWriteSched")->trigger();
        // The write action is enabled again only once the write has ended.
        QTRY_VERIFY_WITH_TIMEOUT(Find<QAction>(form, "ActionWriteSched")->isEnabled(), SessionTimeoutMs);
        // Moving focus away lets the field show its final text before it is compared.
        elsewhere->setFocus();

        QCOMPARE(spin->findChild<QLineEdit*>()->text(), QString::number(coefficient));
        // The byte at offset 100 of the saved file, read as unsigned, must equal the coefficient.
        // For the "0, left" row, the field shows 1, and the byte, the meter and the model all hold
        // 1.
        QCOMPARE(int(quint8(FileBytes(saved).at(100))), coefficient);
        QCOMPARE(session.Meter().schedule.limitCoefficient, coefficient);
        QCOMPARE(form.Core().schedule.Model().LimitCoefficient(), coefficient);
        QCOMPARE(session.dialogs.messages, QStringList());
    }

    // The title names the file the schedule came from or went to, and
    // marks (Qt's "[*]") changes no file and no meter has received, edits
    // of the editors not yet committed included.
    void titleNamesTheFileAndMarksChanges_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("modified");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("zone added") << "zone" << true;
        QTest::newRow("zone added and committed") << "zone commit" << true;
        QTest::newRow("zone added and reverted") << "zone revert" << false;
        QTest::newRow("profile copied by a selection") << "selection" << true;
        QTest::newRow("holiday added") << "holiday" << true;
        QTest::newRow("coefficient typed") << "coefficient" << true;
    }
    void titleNamesTheFileAndMarksChanges()
    {
        QFETCH(QString, edit);
        QFETCH(bool, modified);
        SessionFixture session;
        TFormMain& form = session.Window();
        // Before any file is loaded, the title is the bare title with the marker place and the
        // window is unmodified.
        QCOMPARE(form.windowTitle(), TitleFor(QString()));
        QVERIFY(!form.isWindowModified());
        const QString loaded = session.startDir.filePath(QStringLiteral("loaded.tsc"));
        WriteFile(loaded, TscBytes(RichSchedule()));
        session.dialogs.openFile = loaded;
        Find<QAction>(form, "ActionLoadTariff")->trigger();
        QCOMPARE(form.windowTitle(), TitleFor(QStringLiteral("loaded.tsc")));
        QVERIFY(!form.isWindowModified());

        ScheduleEditors editors(form);
        QVERIFY(QTest::qWaitForWindowExposed(&editors.grid));
        // The edit is picked by the row's tag: "zone commit" adds a zone and then commits it,
        // "zone revert" adds one and then reverts it, and the other tags match exactly.
        if (edit.startsWith("zone"))
            editors.AddZone("12:00", 5, 0, 5);
        if (edit.endsWith("commit"))
            editors.Commit();
        if (edit.endsWith("revert"))
            editors.Revert();
        if (edit == "selection")
            editors.Click(2, 1, Qt::ShiftModifier);
        if (edit == "holiday")
            editors.AddHoliday(4, 12);
        if (edit == "coefficient") {
            auto* spin = Find<QSpinBox>(editors.calendar, "SpinLimit");
            spin->selectAll();
            TypeText(spin, QStringLiteral("9"));
            // Return makes the spin box take the typed 9, which counts as a change.
            QTest::keyClick(spin, Qt::Key_Return);
        }
        QCOMPARE(form.isWindowModified(), modified);
        QCOMPARE(form.windowTitle(), TitleFor(QStringLiteral("loaded.tsc")));
        // The screenshot is named from the row's tag with spaces turned into underscores, for
        // example "schedule_title_zone_added".
        SaveScreenshot(form, QStringLiteral("schedule_title_") + QString(QTest::currentDataTag()).replace(' ', '_'));

        session.dialogs.saveFile = session.startDir.filePath(QStringLiteral("saved.tsc"));
        // Saving puts the new file name in the title and clears the mark. New then empties the
        // title's file name, and because everything was just saved, no yes/no/cancel question is
        // asked.
        Find<QAction>(form, "ActionSaveTariff")->trigger();
        QCOMPARE(form.windowTitle(), TitleFor(QStringLiteral("saved.tsc")));
        QVERIFY(!form.isWindowModified());
        Find<QAction>(form, "ActionNewSched")->trigger();
        QCOMPARE(form.windowTitle(), TitleFor(QString()));
        QVERIFY(!form.isWindowModified());
        QCOMPARE(session.dialogs.yesNoCancelQuestions, QStringList());
    }

    // Closing the window and reading the meter's schedule ask first about
    // changes no file has received, as "Новое" and "Загрузить из файла"
    // do: Yes saves and goes on only once saved, No goes on, Cancel leaves
    // everything as it was.
    void unsavedChangesAskedBeforeCloseAndRead_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QuestionAnswer>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("wentOn");
        // Ten rows: the same five cases for closing and for reading. In the "nothing to save" rows
        // the answer is never used, because no question is asked.
        for (const bool read : {false, true}) {
            const char* command = read ? "read" : "close";
            QTest::addRow("%s, nothing to save", command) << read << false << QuestionAnswer::Cancel << false << true;
            QTest::addRow("%s, yes, saved", command) << read << true << QuestionAnswer::Yes << true << true;
            // The save dialog answers with an empty path, so nothing is saved and the command does
            // not go on.
            QTest::addRow("%s, yes, save cancelled", command) << read << true << QuestionAnswer::Yes << false << false;
            QTest::addRow("%s, no", command) << read << true << QuestionAnswer::No << false << true;
            QTest::addRow("%s, cancel", command) << read << true << QuestionAnswer::Cancel << false << false;
        }
    }
    void unsavedChangesAskedBeforeCloseAndRead()
    {
        QFETCH(bool, read);
        QFETCH(bool, edited);
        QFETCH(QuestionAnswer, answer);
        QFETCH(bool, saved);
        QFETCH(bool, wentOn);
        SessionFixture session;
        TFormMain& form = session.Window();
        // Reading needs a connected meter, so only the read rows connect and poll.
        if (read)
            session.ConnectAndPoll();
        Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(2);
        ScheduleEditors editors(form);
        if (edited)
            editors.AddZone("12:00", 5, 0, 5);
        const QString file = session.startDir.filePath(QStringLiteral("edited.tsc"));
        session.dialogs.saveFile = saved ? file : QString();
        session.dialogs.yesNoCancel = answer;

        if (read)
            Find<QAction>(form, "ActionReadSched")->trigger();
        else
            form.close();

        QCOMPARE(session.dialogs.yesNoCancelQuestions, edited ? QStringList{SaveChangesQuestion} : QStringList());
        QCOMPARE(QFileInfo::exists(file), saved);
        // A read that went on has disabled its action; a close that went on has hidden the window.
        if (read)
            QCOMPARE(!Find<QAction>(form, "ActionReadSched")->isEnabled(), wentOn);
        else
            QCOMPARE(!form.isVisible(), wentOn);
        const ScheduleModel& model = form.Core().schedule.Model();
        // When the command did not go on, January's Mondays still hold the one added zone. After
        // Cancel, that zone is still uncommitted.
        if (edited && !wentOn)
            QCOMPARE(model.Profile(1, 1).size(), 1);
        if (edited && answer == QuestionAnswer::Cancel)
            QVERIFY(model.ChangesPending());
    }

    // What the meter took or gave counts as unmodified: after a write the
    // title keeps the file, after a read it names none; neither leaves a
    // question for "Новое".
    void meterWriteAndReadLeaveNothingUnsaved()
    {
        SessionFixture session;
        TFormMain& form = session.Window();
        const QString loaded = session.startDir.filePath(QStringLiteral("loaded.tsc"));
        WriteFile(loaded, TscBytes(RichSchedule()));
        session.dialogs.openFile = loaded;
        Find<QAction>(form, "ActionLoadTariff")->trigger();
        Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(2);
        ScheduleEditors editors(form);
        editors.AddZone("12:00", 5, 0, 5);
        QVERIFY(form.isWindowModified());

        session.ConnectAndPoll();
        Find<QAction>(form, "ActionWriteSched")->trigger();
        // Right after the write is triggered the window is still modified. The mark clears only
        // when the write ends, and the title keeps loaded.tsc.
        QVERIFY(form.isWindowModified());
        QTRY_VERIFY_WITH_TIMEOUT(Find<QAction>(form, "ActionReadSched")->isEnabled(), ReadTimeoutMs);
        QVERIFY(!form.isWindowModified());
        QCOMPARE(form.windowTitle(), TitleFor(QStringLiteral("loaded.tsc")));

        editors.AddHoliday(4, 12);
        QVERIFY(form.isWindowModified());
        session.dialogs.yesNoCancel = QuestionAnswer::No;
        // Answering No lets the read go on without saving. January's Mondays then come back with
        // four zones: the three loaded plus the 12:00 zone written to the meter.
        Find<QAction>(form, "ActionReadSched")->trigger();
        QCOMPARE(session.dialogs.yesNoCancelQuestions, QStringList{SaveChangesQuestion});
        QTRY_VERIFY_WITH_TIMEOUT(Find<QAction>(form, "ActionReadSched")->isEnabled(), ReadTimeoutMs);
        QCOMPARE(form.Core().schedule.Model().Profile(1, 1).size(), 4);
        QVERIFY(!form.isWindowModified());
        QCOMPARE(form.windowTitle(), TitleFor(QString()));

        // The list still holds only the question asked before the read, so New asked nothing after
        // the read.
        Find<QAction>(form, "ActionNewSched")->trigger();
        QCOMPARE(session.dialogs.yesNoCancelQuestions, QStringList{SaveChangesQuestion});
        QCOMPARE(session.dialogs.messages, QStringList());
    }

    // A file named from outside (a double-click, a shell) opens in the
    // editors with the schedule's page in front; one the station refuses is
    // said so and leaves the empty schedule.
    void fileOpenedFromOutside_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("rich file") << false;
        QTest::newRow("refused file") << true;
    }

    void fileOpenedFromOutside()
    {
        QFETCH(bool, refused);
        SessionFixture session;
        TFormMain& form = session.Window();
        TscContent content = RichSchedule();
        // The refused row overwrites the third byte of the second encoded record with 0x60, a file
        // the station is expected to refuse.
        if (refused)
            content.records[1][2] = char(0x60);
        const QString path = session.startDir.filePath(QStringLiteral("opened.tsc"));
        WriteFile(path, TscBytes(content));

        // Opening by path brings the schedule's page and its TabTariff page to the front without
        // showing the open dialog.
        form.OpenScheduleFile(path);
        QCOMPARE(Find<QTabWidget>(form, "PageControl1")->currentWidget()->objectName(), QStringLiteral("TabSched"));
        QCOMPARE(Find<QTabWidget>(form, "PageControl3")->currentWidget()->objectName(), QStringLiteral("TabTariff"));
        QCOMPARE(session.dialogs.messages.size(), refused ? 1 : 0);
        QCOMPARE(session.dialogs.openQuestions, QStringList());
        const QStringList times = Column(Find<QTreeWidget>(form, "ListViewDays"), 0);
        // Nothing was loaded before, so a refused file leaves an empty schedule. In
        // refusedFileChangesNothing, the earlier file stays loaded instead.
        QCOMPARE(times, refused ? QStringList() : JanuaryMondayTimes);
        QCOMPARE(form.Core().schedule.Model().SavedList().size(), refused ? 0 : 4);
        if (!refused)
            SaveScreenshot(form, QStringLiteral("schedule_opened_file"));
    }

    // In production mode the schedule is edited nowhere: a file named from
    // outside is refused, not loaded behind the hidden tab.
    void fileRefusedInProductionMode()
    {
        FormFixture fixture;
        // Creating this file before Open is the only setup that separates this form from the
        // others, and the checks below expect production mode.
        fixture.CreateFile(QStringLiteral("SettingSql.vlm"));
        auto form = fixture.Open();
        const QString path = fixture.startDir.filePath(QStringLiteral("opened.tsc"));
        WriteFile(path, TscBytes(RichSchedule()));
        form->OpenScheduleFile(path);
        QCOMPARE(fixture.dialogs.messages.size(), 1);
        QVERIFY(fixture.dialogs.messages[0].startsWith(QStringLiteral("Ошибка: ")));
        QCOMPARE(form->Core().schedule.Model().SavedList().size(), 0);
        // The refused file does not bring the schedule's page to the front.
        QVERIFY(Find<QTabWidget>(*form, "PageControl1")->currentWidget()->objectName() != QStringLiteral("TabSched"));
    }
};

VM742_TEST_MAIN(TestScheduleSession)
#include "tst_schedule_session.moc"
