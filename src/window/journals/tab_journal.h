#pragma once
// Tab "Журналы": the yearly and the consumption journal, each with its
// read, export and print buttons, its table or chart, and the progress of a
// journal read.

class QChartView;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QWidget;

struct TabJournal {
    QWidget* page;
    QTabWidget* PageJournal;
    QProgressBar* GaugeJournal;

    QWidget* TabYear;
    QPushButton* BtnReadJournalYear;
    QPushButton* BtnExportJournalYear;
    QPushButton* BtnPrintJournalYear;
    // Checked: the chart instead of the table.
    QPushButton* BtnChartYear;
    QStackedWidget* StackYear;
    // Row 0 and column 0 hold the captions, as the table is exported.
    QTableWidget* GridJournal;
    QChartView* ChartYear;

    QWidget* TabDiary;
    QPushButton* BtnReadDiary;
    QPushButton* BtnExportDiary;
    QPushButton* BtnPrintDiary;
    QPushButton* BtnChartDiary;
    QStackedWidget* StackDiary;
    QTreeWidget* ListDiary;
    QChartView* ChartDiary;

    static TabJournal Create();
};
