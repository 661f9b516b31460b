/*
 * Wires the journal tab to JournalReads. Read buttons start reads. The year, diary, gauge and
 * reset signals update the year grid, the diary list, both charts and the progress bar. Export and
 * print take each table as it stands at the click. The lambdas capture journals, colours, dialogs
 * and printer by reference, so these must live as long as the connections can fire.
 */
#include "window/journals/journal_binding.h"

#include "journals/grid_export.h"
#include "journals/grid_print.h"
#include "journals/journal_reads.h"
#include "station/station_core.h"
#include "window/journals/chart_switch.h"
#include "window/journals/diary_chart_view.h"
#include "window/journals/diary_tooltip.h"
#include "window/journals/printer_choice.h"
#include "window/journals/tab_journal.h"
#include "window/journals/year_chart_view.h"

#include <QDesktopServices>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>
#include <functional>

namespace {

void ShowYear(const TextGrid& year, QTableWidget& grid)
{
    // Only the texts are set: the grid must already hold an item in every cell. Cell takes the
    // column first.
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            grid.item(row, column)->setText(year.Cell(column, row));
}

// A row read while the operator looks through the list goes in without
// disturbing them: the selection stays on its row, and once they have
// scrolled, the rows in view stay in view though rows arrive above them.
// At the top the list stays at the top.
void AddDiaryRow(const QStringList& row, int index, QTreeWidget& list)
{
    // Taken before the insert: the item at the viewport's top, or none while the list is scrolled
    // to the top.
    QTreeWidgetItem* top = list.verticalScrollBar()->value() > 0 ? list.itemAt(0, 0) : nullptr;
    list.insertTopLevelItem(index, new QTreeWidgetItem(row));
    // With no item kept, the list stays at the top and the new row shows there.
    if (top)
        list.scrollToItem(top, QAbstractItemView::PositionAtTop);
}

void OpenFile(const QString& path)
{
    // A workstation without a spreadsheet program still has the file.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// A journal's table as it stands when a button is pressed, and its title.
struct JournalView {
    // Functions rather than copies, so each click reads the journal as it is at that moment.
    std::function<TextGrid()> table;
    std::function<QString()> title;
};

void BindOutput(const JournalView& view, QPushButton* exportButton, QPushButton* printButton, Dialogs& dialogs,
    PrinterChoice& printer)
{
    // The button is the context object, so the connection ends when the button is destroyed.
    QObject::connect(exportButton, &QPushButton::clicked, exportButton,
        [view, &dialogs] { ExportGridToXls(view.table(), view.title(), dialogs, OpenFile); });
    // Checked once at binding; later changes in the printer's availability do not re-enable the
    // button.
    printButton->setEnabled(printer.CanPrint());
    QObject::connect(printButton, &QPushButton::clicked, printButton, [view, &printer] {
        // A null device prints nothing.
        if (QPagedPaintDevice* device = printer.Ask())
            PrintGrid(view.table(), view.title(), *device);
    });
}

// Each chart follows its journal as a read fills it and the meter-state
// reset empties it.
void BindCharts(const JournalReads& journals, const TabJournal& tab, const TariffColors& colors)
{
    // ChartSwitch passes the chart view as its QObject parent, so this object is owned by the view
    // and is never deleted here.
    auto* year = new ChartSwitch(
        *tab.BtnChartYear, *tab.StackYear, *tab.GridJournal, *tab.ChartYear, [&journals, &colors] {
            return YearChart(YearChartOf(journals.YearRecordsRead()),
                JournalTitle(journals.YearMeterNumber(), YearJournalName), colors);
        });
    QObject::connect(&journals, &JournalReads::YearChanged, year, &ChartSwitch::DataChanged);

    auto* diary = new ChartSwitch(
        *tab.BtnChartDiary, *tab.StackDiary, *tab.ListDiary, *tab.ChartDiary, [&journals, &colors] {
            return DiaryChart(ConsumptionChartOf(journals.DiaryRecordsRead()),
                JournalTitle(journals.DiaryMeterNumber(), DiaryJournalName), colors);
        });
    // The diary chart goes stale on both clearing and each added row. While it is hidden, a change
    // only marks it, and it is rebuilt once when shown.
    QObject::connect(&journals, &JournalReads::DiaryCleared, diary, &ChartSwitch::DataChanged);
    QObject::connect(&journals, &JournalReads::DiaryRowAdded, diary, &ChartSwitch::DataChanged);
}

} // namespace

void BindJournals(StationCore& core, const TabJournal& tab, const TariffColors& colors, Dialogs& dialogs,
    PrinterChoice& printer, TFormStatus& statusDialog)
{
    JournalReads& journals = core.journals;
    QObject::connect(tab.BtnReadJournalYear, &QPushButton::clicked, &journals,
        &JournalReads::BtnReadJournalYearClick);
    QObject::connect(tab.BtnReadDiary, &QPushButton::clicked, &journals, &JournalReads::BtnReadDiaryClick);

    QObject::connect(&journals, &JournalReads::YearChanged, tab.GridJournal,
        [&journals, grid = tab.GridJournal] { ShowYear(journals.YearGrid(), *grid); });
    QObject::connect(&journals, &JournalReads::DiaryCleared, tab.ListDiary, &QTreeWidget::clear);
    QObject::connect(&journals, &JournalReads::DiaryRowAdded, tab.ListDiary,
        [&journals, list = tab.ListDiary](int index) { AddDiaryRow(journals.DiaryRows()[index], index, *list); });
    QObject::connect(&journals, &JournalReads::GaugeChanged, tab.GaugeJournal,
        [gauge = tab.GaugeJournal](int position, int maximum) {
            // The range is set first, so the new position is not clamped against the old maximum.
            gauge->setRange(0, maximum);
            gauge->setValue(position);
        });
    // Fills the grid once with what the journal holds before any read.
    ShowYear(journals.YearGrid(), *tab.GridJournal);
    new DiaryTooltip(*tab.ListDiary, statusDialog);
    BindCharts(journals, tab, colors);

    const JournalView year{[&journals] { return journals.YearGrid(); },
        [&journals] { return JournalTitle(journals.YearMeterNumber(), YearJournalName); }};
    // The diary exists as list rows, so ListToGrid turns them and the captions into a grid for
    // export and print.
    const JournalView diary{[&journals] { return ListToGrid(JournalReads::DiaryCaptions(), journals.DiaryRows()); },
        [&journals] { return JournalTitle(journals.DiaryMeterNumber(), DiaryJournalName); }};
    BindOutput(year, tab.BtnExportJournalYear, tab.BtnPrintJournalYear, dialogs, printer);
    BindOutput(diary, tab.BtnExportDiary, tab.BtnPrintDiary, dialogs, printer);
}
