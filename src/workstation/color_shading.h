#pragma once

#include <QtGlobal>

struct ColorChannels {
    int red;
    int green;
    int blue;
};

// The channels of a colour 0x00BBGGRR, the form Windows keeps colours in.
constexpr ColorChannels ChannelsOf(quint32 color)
{
    return {int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF)};
}

// A colour 0x00BBGGRR with each channel c moved by c * percent / 100
// (truncated), clamped to 0..255.
quint32 ShadeColor(quint32 color, int redPercent, int greenPercent, int bluePercent);
