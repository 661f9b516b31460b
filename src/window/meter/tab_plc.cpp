/*
 * Builds the PLC tab's page and fills the TabPlc's widget pointers. The address group puts
 * read-only fields for the current group and address beside spin boxes for new ones and a write
 * button. The route group puts a fixed route table beside the inputs for one route and its write
 * and delete buttons. The group builders are what set the tab's fields, so Create must call both.
 * The widgets end up owned by the page through its layouts, and no signals are connected here.
 */
#include "window/meter/tab_plc.h"

#include "meter/plc_parameters.h"
#include "window/controls/edit_caption.h"
#include "window/controls/fit_on_font_change.h"
#include "window/controls/named.h"
#include "window/controls/read_only_view.h"
#include "window/controls/tab_controls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Group, address and repeater address each fit one byte, so their spins run 0..255.
constexpr int LargestByte = 255;
// Pixel width of each read-only field that shows a value.
constexpr int ShownWidth = 60;

// Header text, given as UTF-8, and fixed pixel width of one route table column.
struct RouteColumn {
    const char* header;
    int width;
};

QPushButton* Button(const char* name, const QString& caption)
{
    return Named(new QPushButton(caption), name);
}

// A fixed-width field the operator can read but not type in; new values go in the spins beside it.
QLineEdit* ShownValue(const char* name)
{
    auto* edit = Named(new QLineEdit, name);
    edit->setReadOnly(true);
    edit->setFixedWidth(ShownWidth);
    return edit;
}

QGroupBox* AddressGroup(TabPlc& tab)
{
    tab.EditGroup = ShownValue("EditGroup");
    tab.EditAddress = ShownValue("EditAddress");
    tab.SpinGroup = RangedSpin("SpinGroup", 0, LargestByte);
    tab.SpinAddress = RangedSpin("SpinAddress", 0, LargestByte);
    tab.BtnWriteAddress = Button("BtnWriteAddress", QStringLiteral("Записать"));

    auto* shown = new QFormLayout;
    shown->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    shown->addRow(AttachCaption(tab.EditGroup, QStringLiteral("Группа : ")), tab.EditGroup);
    shown->addRow(AttachCaption(tab.EditAddress, QStringLiteral("Адрес : ")), tab.EditAddress);
    auto* row = new QHBoxLayout;
    row->addLayout(shown);
    row->addSpacing(20);
    // The spins stand in their own captioned column, apart from the form of shown values.
    row->addLayout(CaptionedRows({{QStringLiteral("Группа:"), tab.SpinGroup},
                                  {QStringLiteral("Адрес:"), tab.SpinAddress}}));
    row->addSpacing(20);
    // Bottom alignment lines the button up with the lower spin row.
    row->addWidget(tab.BtnWriteAddress, 0, Qt::AlignBottom);
    row->addStretch(1);
    return TitledGroup(QStringLiteral(" Группа и адрес "), row);
}

// Four fixed rows, one per route; as wide and tall as its columns and rows.
QTableWidget* RouteList()
{
    const QList<RouteColumn> columns{{"№", 25}, {"Адрес", 50}, {"Номер", 100}};
    // One row per route, PlcParameters::Routes of them, and one column per RouteColumn.
    auto* list = Named(new QTableWidget(PlcParameters::Routes, int(columns.size())), "ListRoute");
    MakeReadOnly(list);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionsClickable(false);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The index column is narrower than the style's least section.
    list->horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < columns.size(); ++c) {
        list->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(columns[c].header)));
        list->setColumnWidth(c, columns[c].width);
    }
    for (int route = 0; route < PlcParameters::Routes; ++route) {
        for (int c = 0; c < columns.size(); ++c) {
            // Column 0 numbers the routes from 0, matching SpinRoute's range of 0..Routes-1. The
            // other cells start empty and can be selected but not edited.
            auto* item = new QTableWidgetItem(c == 0 ? QString::number(route) : QString());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            list->setItem(route, c, item);
        }
    }
    // Refits on every font change. The table gets fixed dimensions: its width is the header's
    // total column length plus both frame edges, and its height is the header plus every row, so
    // neither scroll bar is needed. For example, columns of 25+50+100 give a length of 175, plus
    // twice the frame width.
    new FitOnFontChange(list, [list] {
        list->resizeRowsToContents();
        int height = list->horizontalHeader()->sizeHint().height() + 2 * list->frameWidth();
        for (int row = 0; row < list->rowCount(); ++row)
            height += list->rowHeight(row);
        list->setFixedSize(list->horizontalHeader()->length() + 2 * list->frameWidth(), height);
    });
    return list;
}

QGroupBox* RouteGroup(TabPlc& tab)
{
    tab.ListRoute = RouteList();
    // The highest route index is one less than the row count, because rows count from 0.
    tab.SpinRoute = RangedSpin("SpinRoute", 0, PlcParameters::Routes - 1);
    tab.SpinAddrRep = RangedSpin("SpinAddrRep", 0, LargestByte);
    tab.EditNumb = Named(new QLineEdit, "EditNumb");
    tab.BtnWriteRoute = Button("BtnWriteRoute", QStringLiteral("Записать"));
    tab.ButtonDelRoute = Button("ButtonDelRoute", QStringLiteral("Удалить"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(tab.BtnWriteRoute);
    buttons->addWidget(tab.ButtonDelRoute);
    auto* edits = new QVBoxLayout;
    edits->addLayout(CaptionedRows({{QStringLiteral("Маршрут:"), tab.SpinRoute},
                                    {QStringLiteral("Адрес ретранслятора:"), tab.SpinAddrRep},
                                    {QStringLiteral("Номер для записи:"), tab.EditNumb}}));
    edits->addLayout(buttons);
    edits->addStretch();

    auto* row = new QHBoxLayout;
    row->addWidget(tab.ListRoute, 0, Qt::AlignTop);
    row->addSpacing(20);
    row->addLayout(edits);
    row->addStretch(1);
    return TitledGroup(QStringLiteral(" Маршруты ретрансляции "), row);
}

} // namespace

// The address group goes above the route group, and the trailing stretch keeps both at the top of
// the page.
TabPlc TabPlc::Create()
{
    TabPlc tab{};
    tab.page = NamedPage("TabPlc");
    auto* column = new QVBoxLayout(tab.page);
    column->setContentsMargins(3, 3, 3, 3);
    column->addWidget(AddressGroup(tab));
    column->addWidget(RouteGroup(tab));
    column->addStretch(1);
    return tab;
}
