/*
 * A group box with a lead widget and one bold radio button per tariff, 1 through TariffCount. The
 * buttons sit in a QButtonGroup whose ids are the tariff numbers. A click is passed on as Clicked
 * with the tariff, and a right-click as ContextPopup with the tariff. ShowColors fills each button
 * with its tariff's colour and picks white or black letters by the colour's grey level.
 */
#include "window/schedule/tariff_group.h"

#include "schedule/tariff_colors.h"
#include "workstation/color_shading.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {

// Below this grey level a colour takes white letters: black ones would
// vanish on teal or on a dark colour of the operator's choice.
constexpr int DarkGrey = 128;

QRadioButton* TariffButton(int tariff, const char* prefix)
{
    auto* button = new QRadioButton(QString::number(tariff));
    // For example, the prefix "Btn" and tariff 3 give the object name "Btn3".
    button->setObjectName(QLatin1String(prefix) + QString::number(tariff));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    // The Window role with auto fill makes the palette that ShowColors sets paint the button's
    // background.
    button->setBackgroundRole(QPalette::Window);
    button->setAutoFillBackground(true);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    return button;
}

} // namespace

// For example, 0x00FF8000 gives red 0, green 128 and blue 255.
QColor ShownColor(quint32 windowsColor)
{
    const ColorChannels channels = ChannelsOf(windowsColor);
    return QColor(channels.red, channels.green, channels.blue);
}

TariffGroup::TariffGroup(const QString& caption, QWidget* lead, const char* buttonPrefix, QWidget* parent)
    : QGroupBox(caption, parent)
    , buttons_(new QButtonGroup(this))
{
    auto* row = new QHBoxLayout(this);
    // Tight, so that the zone list beside the groups keeps room for its
    // captions in the main window.
    row->setSpacing(3);
    row->addWidget(lead);
    for (int tariff = 1; tariff <= TariffCount; ++tariff) {
        QRadioButton* button = TariffButton(tariff, buttonPrefix);
        buttons_->addButton(button, tariff);
        row->addWidget(button);
        connect(button, &QWidget::customContextMenuRequested, this, [this, tariff] { emit ContextPopup(tariff); });
    }
    row->addStretch();
    // Tariff 1 starts checked, so the group opens with a choice made.
    buttons_->button(1)->setChecked(true);
    connect(buttons_, &QButtonGroup::idClicked, this, &TariffGroup::Clicked);
}

int TariffGroup::Checked() const
{
    const int tariff = buttons_->checkedId();
    // checkedId returns -1 when no button is checked, and tariff 1 is reported then.
    return tariff > 0 ? tariff : 1;
}

void TariffGroup::Check(int tariff)
{
    if (QAbstractButton* button = buttons_->button(tariff))
        button->setChecked(true);
}

void TariffGroup::ShowColors(const TariffColors& colors)
{
    for (int tariff = 1; tariff <= TariffCount; ++tariff) {
        QAbstractButton* button = buttons_->button(tariff);
        const QColor fill = ShownColor(colors.Color(tariff));
        QPalette palette = button->palette();
        palette.setColor(QPalette::Window, fill);
        // qGray weighs the channels (r*11 + g*16 + b*5) / 32. Pure blue gives 255*5/32 = 39, which
        // is below 128, so its letters are white.
        palette.setColor(QPalette::WindowText, qGray(fill.rgb()) < DarkGrey ? Qt::white : Qt::black);
        button->setPalette(palette);
    }
}
