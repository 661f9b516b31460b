/*
 * Builds the journals tab as a struct of widget pointers: a document-mode tab widget with a yearly
 * page and a consumption page, and a hidden progress bar below it. Each page has a button row for
 * reading, export, printing and a checkable chart button, above a stacked widget. The stack holds
 * the table at index 0 and its chart at index 1. Create only builds and lays out the widgets and
 * wires no signals. Both read buttons start disabled.
 */
#include "window/journals/tab_journal.h"

#include "journals/journal_reads.h"
#include "window/journals/fixed_captions.h"
#include "window/controls/grid_lines_delegate.h"
#include "window/controls/named.h"
#include "window/controls/read_only_view.h"

#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One caption row and one caption column plus twelve value rows and columns.
constexpr int GridSize = 13;
constexpr int GridColumnWidth = 66;
constexpr int GridRowHeight = 15;
// Indexed by column up to the count of DiaryCaptions, so that list must not have more than these
// six entries.
constexpr int DiaryColumnWidths[] = {65, 140, 50, 50, 100, 80};

QPushButton* Button(const char* name, const QString& caption)
{
    return Named(new QPushButton(caption), name);
}

QPushButton* ChartButton(const char* name)
{
    // Checkable, so it keeps a checked or unchecked state and does not just send clicks.
    QPushButton* button = Button(name, QStringLiteral("График"));
    button->setCheckable(true);
    return button;
}

// The trailing stretch takes the spare width, so the buttons keep their natural size and sit at
// the left.
QHBoxLayout* ButtonRow(QPushButton* read, QPushButton* exportButton, QPushButton* print, QPushButton* chart)
{
    auto* row = new QHBoxLayout;
    row->addWidget(read);
    row->addWidget(exportButton);
    row->addWidget(print);
    row->addWidget(chart);
    row->addStretch();
    return row;
}

QChartView* ChartView(const char* name)
{
    auto* view = Named(new QChartView, name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// The table first: it is what a page shows until its button is checked.
QStackedWidget* TableOrChart(const char* name, QWidget* table, QChartView* chart)
{
    auto* stack = Named(new QStackedWidget, name);
    stack->addWidget(table);
    stack->addWidget(chart);
    return stack;
}

// The captions sit in row 0 and column 0 like a string grid's fixed cells:
// they stay in view while the values scroll.
QTableWidget* CreateGridJournal()
{
    auto* grid = Named(new QTableWidget(GridSize, GridSize), "GridJournal");
    grid->horizontalHeader()->setDefaultSectionSize(GridColumnWidth);
    grid->verticalHeader()->setMinimumSectionSize(GridRowHeight);
    // At least 15 px, or the font's height plus 2 if that is larger; a 17 px font gives 19 px
    // rows.
    grid->verticalHeader()->setDefaultSectionSize(qMax(GridRowHeight, grid->fontMetrics().height() + 2));
    // Thirteen columns of 66 px make 858 px, so the grid must scroll sideways.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MakeReadOnly(grid);
    // Every cell gets an item up front, because QTableWidget::item returns null for a cell that
    // was never set.
    for (int row = 0; row < GridSize; ++row)
        for (int column = 0; column < GridSize; ++column)
            grid->setItem(row, column, new QTableWidgetItem);
    FixCaptionRowAndColumn(*grid);
    return grid;
}

QTreeWidget* CreateListDiary()
{
    auto* list = Named(new QTreeWidget, "ListDiary");
    // The header labels also set the column count that the width loop below uses.
    list->setHeaderLabels(JournalReads::DiaryCaptions());
    for (int column = 0; column < list->columnCount(); ++column)
        list->setColumnWidth(column, DiaryColumnWidths[column]);
    // Flat rows with no expand indentation in the first column.
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setItemDelegate(new GridLinesDelegate(list));
    // Columns cannot be reordered, and the last one keeps its set width instead of filling the
    // rest.
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(false);
    // The status tooltip follows the mouse, not only a resting pointer.
    list->setMouseTracking(true);
    MakeReadOnly(list);
    return list;
}

} // namespace

TabJournal TabJournal::Create()
{
    // Value-initialised, so any pointer left unset stays null.
    TabJournal tab{};
    tab.page = NamedPage("TabJournal");
    tab.PageJournal = Named(new QTabWidget, "PageJournal");
    // The journals' pages are switched by flat buttons.
    tab.PageJournal->setDocumentMode(true);

    tab.TabYear = NamedPage("TabYear");
    tab.BtnReadJournalYear = Button("BtnReadJournalYear", QStringLiteral("Прочитать"));
    tab.BtnExportJournalYear = Button("BtnExportJournalYear", QStringLiteral("Экспорт"));
    tab.BtnPrintJournalYear = Button("BtnPrintJournalYear", QStringLiteral("Печать"));
    tab.BtnChartYear = ChartButton("BtnChartYear");
    // The same text is used for this caption and for the page's tab title.
    auto* caption = new QLabel(YearJournalName);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
    tab.GridJournal = CreateGridJournal();
    tab.ChartYear = ChartView("ChartYear");
    // The table goes in first so that it is index 0, which is what the page shows at the start.
    tab.StackYear = TableOrChart("StackYear", tab.GridJournal, tab.ChartYear);
    auto* year = new QVBoxLayout(tab.TabYear);
    year->addLayout(
        ButtonRow(tab.BtnReadJournalYear, tab.BtnExportJournalYear, tab.BtnPrintJournalYear, tab.BtnChartYear));
    year->addWidget(caption);
    // Stretch factor 1 gives the stack all the spare height, while the buttons and the caption
    // keep theirs.
    year->addWidget(tab.StackYear, 1);

    tab.TabDiary = NamedPage("TabDiary");
    tab.BtnReadDiary = Button("BtnReadDiary", QStringLiteral("Прочитать"));
    tab.BtnExportDiary = Button("BtnExportDiary", QStringLiteral("Экспорт"));
    tab.BtnPrintDiary = Button("BtnPrintDiary", QStringLiteral("Печать"));
    tab.BtnChartDiary = ChartButton("BtnChartDiary");
    tab.ListDiary = CreateListDiary();
    tab.ChartDiary = ChartView("ChartDiary");
    tab.StackDiary = TableOrChart("StackDiary", tab.ListDiary, tab.ChartDiary);
    auto* diary = new QVBoxLayout(tab.TabDiary);
    diary->addLayout(ButtonRow(tab.BtnReadDiary, tab.BtnExportDiary, tab.BtnPrintDiary, tab.BtnChartDiary));
    diary->addWidget(tab.StackDiary, 1);

    // Reads wait for a meter that answers: the link enables them.
    tab.BtnReadJournalYear->setEnabled(false);
    tab.BtnReadDiary->setEnabled(false);

    tab.PageJournal->addTab(tab.TabYear, YearJournalName);
    tab.PageJournal->addTab(tab.TabDiary, DiaryJournalName);
    // Starts hidden, so it takes no room under the pages.
    tab.GaugeJournal = Named(new QProgressBar, "GaugeJournal");
    tab.GaugeJournal->hide();

    auto* column = new QVBoxLayout(tab.page);
    column->setContentsMargins(3, 3, 3, 3);
    column->addWidget(tab.PageJournal);
    column->addWidget(tab.GaugeJournal);
    return tab;
}
