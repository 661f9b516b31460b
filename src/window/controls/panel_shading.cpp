/*
 * Tints a widget's window background from its button colour by converting to ShadeColor's packed
 * form and back, then lets the widget fill its background with it.
 */
#include "window/controls/panel_shading.h"

#include "workstation/color_shading.h"

#include <QPalette>
#include <QWidget>

namespace {

// ShadeColor's colours are 0x00BBGGRR.
quint32 Packed(const QColor& color)
{
    // For example, red 0x12, green 0x34 and blue 0x56 pack to 0x00563412.
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

QColor Unpacked(quint32 packed)
{
    const ColorChannels channels = ChannelsOf(packed);
    return QColor(channels.red, channels.green, channels.blue);
}

} // namespace

void ShadeBackground(QWidget* widget, int redPercent, int greenPercent, int bluePercent)
{
    QPalette palette = widget->palette();
    const quint32 face = Packed(palette.color(QPalette::Button));
    palette.setColor(QPalette::Window, Unpacked(ShadeColor(face, redPercent, greenPercent, bluePercent)));
    widget->setPalette(palette);
    // Without autofill, the new Window colour would not be painted behind the widget.
    widget->setAutoFillBackground(true);
}
