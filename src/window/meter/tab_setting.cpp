/*
 * Builds the settings tab's page. A column of check boxes chooses what is to be written, and
 * beside it two columns of groups hold the values: date and time, meter number, settlement day and
 * hour, peak-power integration time, password, indication, and DDM number and tariff mode. Each
 * group builder creates its widgets, stores them in the TabSetting it is passed and returns a
 * titled group. Create puts the task group in grid column 0 and stacks the other groups in columns
 * 1 and 2. Only widgets, ranges and layout are set here, and no signals are connected.
 */
#include "window/meter/tab_setting.h"

#include "meter/ddm_tariff_modes.h"
#include "meter/write_inputs.h"
#include "window/controls/edit_caption.h"
#include "window/controls/indicator_list.h"
#include "window/controls/named.h"
#include "window/controls/number_spin.h"
#include "window/controls/password_edit.h"
#include "window/controls/picker_sections.h"
#include "window/controls/tab_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A meter number is typed with at most six digits.
constexpr int NumberDigits = 6;
// 0xFFFFFF (16777215) is the largest value three bytes hold, and it bounds the DDM number spin.
constexpr int LargestDdmNumber = 0xFFFFFF;

QCheckBox* Check(const char* name, const QString& caption)
{
    return Named(new QCheckBox(caption), name);
}

// The eight boxes are stored in the tab one by one and stacked in the order of the list below. The
// trailing stretch keeps them together at the top.
QGroupBox* TaskGroup(TabSetting& tab)
{
    tab.CheckTime = Check("CheckTime", QStringLiteral("Установить время"));
    tab.CheckShedule = Check("CheckShedule", QStringLiteral("Установить расч. день и час"));
    tab.CheckIndi = Check("CheckIndi", QStringLiteral("Установить индикацию"));
    tab.CheckIntegra = Check("CheckIntegra", QStringLiteral("Установить интегр. пик. мощности"));
    tab.CheckPassword = Check("CheckPassword", QStringLiteral("Записать новый пароль"));
    tab.CheckDDM = Check("CheckDDM", QStringLiteral("Записать № и режим ДДМ"));
    tab.CheckResetTariff = Check("CheckResetTariff", QStringLiteral("Сброс тарифного расписания"));
    tab.CheckResetRdh = Check("CheckResetRdh", QStringLiteral("Сброс показаний на РДЧ"));

    auto* column = new QVBoxLayout;
    for (QCheckBox* box : {tab.CheckTime, tab.CheckShedule, tab.CheckIndi, tab.CheckIntegra, tab.CheckPassword,
                           tab.CheckDDM, tab.CheckResetTariff, tab.CheckResetRdh})
        column->addWidget(box);
    column->addStretch();
    // Unlike the other groups, this one gets an object name and is kept in the tab as GroupTask.
    return Named(TitledGroup(QStringLiteral(" Установки для записи "), column), "GroupTask");
}

QGroupBox* TimeGroup(TabSetting& tab)
{
    tab.DatePicker = Named(new QDateEdit, "DatePicker");
    // The format shows the abbreviated weekday, the day, the full month name and the four-digit
    // year. The popup lets the operator pick the date from a calendar.
    tab.DatePicker->setDisplayFormat(QStringLiteral("ddd d MMMM yyyy"));
    tab.DatePicker->setCalendarPopup(true);
    tab.TimePicker = Named(new QTimeEdit, "TimePicker");
    // 24-hour time, with no leading zero on the hour.
    tab.TimePicker->setDisplayFormat(QStringLiteral("H:mm:ss"));
    SelectSectionOnClick(tab.DatePicker);
    SelectSectionOnClick(tab.TimePicker);
    tab.CheckBoxClock = Check("CheckBoxClock", QStringLiteral("Автопереход на летнее время"));

    auto* column = new QVBoxLayout;
    column->addWidget(tab.DatePicker);
    column->addWidget(tab.TimePicker);
    column->addWidget(tab.CheckBoxClock);
    return TitledGroup(QStringLiteral(" Время  "), column);
}

QGroupBox* NumberGroup(TabSetting& tab)
{
    tab.SpinEdit_Number =
        Named(new NumberSpin(NumberDigits, int(SettingsInputs::LargestMeterNumber)), "SpinEdit_Number");
    // Number allocation belongs to the production line; elsewhere the
    // button is there and does nothing.
    tab.BitBtn1 = Named(new QToolButton, "BitBtn1");
    tab.BitBtn1->setText(QStringLiteral("+"));

    auto* row = new QHBoxLayout;
    row->addWidget(BuddyCaption(QStringLiteral("№ :"), tab.SpinEdit_Number));
    // Stretch 1 gives the spin the row's spare width, and the caption and "+" button keep their
    // hint sizes.
    row->addWidget(tab.SpinEdit_Number, 1);
    row->addWidget(tab.BitBtn1);
    return TitledGroup(QStringLiteral(" Номер "), row);
}

QGroupBox* SettlementGroup(TabSetting& tab)
{
    // The day range does not depend on the month: 31 is accepted for any month.
    tab.SpinDay = RangedSpin("SpinDay", 1, 31);
    tab.SpinHour = RangedSpin("SpinHour", 0, 23);
    return TitledGroup(QStringLiteral(" РДЧ "), CaptionedRows({{QStringLiteral("Расчетный день:"), tab.SpinDay},
                                                         {QStringLiteral("Расчетный час:"), tab.SpinHour}}));
}

QGroupBox* PeakPowerGroup(TabSetting& tab)
{
    // Integration time in minutes, 1..60.
    tab.SpinIntegra = RangedSpin("SpinIntegra", 1, 60);
    return TitledGroup(QStringLiteral(" Пиковая мощность "),
                 CaptionedRows({{QStringLiteral("Время интегрирования (мин): "), tab.SpinIntegra}}));
}

QGroupBox* PasswordGroup(TabSetting& tab)
{
    tab.LabeledPass1 = Named(new QLineEdit, "LabeledPass1");
    MakePasswordEdit(tab.LabeledPass1);

    auto* column = new QVBoxLayout;
    // Spacing of 1 keeps the caption directly above its edit.
    column->setSpacing(1);
    column->addWidget(AttachCaption(tab.LabeledPass1, QStringLiteral("Пароль для доступа : ")));
    column->addWidget(tab.LabeledPass1);
    return TitledGroup(QStringLiteral(" Новый пароль "), column);
}

QGroupBox* IndicatorGroup(TabSetting& tab)
{
    tab.CheckSetIndi = IndicatorList("CheckSetIndi");
    // AdjustToContents lets the list's size hint grow to show all items instead of scrolling.
    tab.CheckSetIndi->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    auto* column = new QVBoxLayout;
    column->addWidget(tab.CheckSetIndi);
    return TitledGroup(QStringLiteral(" Индикация "), column);
}

QGroupBox* DdmGroup(TabSetting& tab)
{
    tab.SpinDDM = RangedSpin("SpinDDM", 0, LargestDdmNumber);
    tab.ComboTarifDDM = Named(new QComboBox, "ComboTarifDDM");
    // The combo's index is the item's position in the DdmTariffModeItems list.
    tab.ComboTarifDDM->addItems(DdmTariffModeItems());
    return TitledGroup(QStringLiteral(" ДДМ "), CaptionedRows({{QStringLiteral("№ :"), tab.SpinDDM},
                                                         {QStringLiteral("Режим тарификации:"), tab.ComboTarifDDM}}));
}

// Stacks the groups from the top with a stretch under them, so each keeps its natural height in
// the grid cell.
QLayout* GroupColumn(const QList<QWidget*>& groups)
{
    auto* column = new QVBoxLayout;
    for (QWidget* group : groups)
        column->addWidget(group);
    column->addStretch();
    return column;
}

} // namespace

TabSetting TabSetting::Create()
{
    TabSetting tab{};
    tab.page = NamedPage("TabSheet1");
    // The task group is built first because Create keeps it in tab.GroupTask. The other groups are
    // built inside the braced lists below, which C++ evaluates left to right.
    tab.GroupTask = TaskGroup(tab);

    auto* grid = new QGridLayout(tab.page);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->addWidget(tab.GroupTask, 0, 0, Qt::AlignTop);
    grid->addLayout(GroupColumn({TimeGroup(tab), NumberGroup(tab), SettlementGroup(tab), PeakPowerGroup(tab)}), 0, 1);
    grid->addLayout(GroupColumn({PasswordGroup(tab), IndicatorGroup(tab), DdmGroup(tab)}), 0, 2);
    // Stretch goes to the empty row 1 and column 3, so spare space gathers below and to the right
    // of the groups instead of widening them.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return tab;
}
