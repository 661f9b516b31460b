/*
 * Connects a MeterLink to the main window's views, with BindLink running each binding in turn.
 * Link signals update the status-bar panels and the tool-bar result shape. The protocol view and
 * its checkbox follow each other both ways. The timeout spin box drives the link's timer.
 */
#include "window/main/link_binding.h"

#include "link/meter_link.h"
#include "window/main/connect_panel.h"
#include "window/main/indicator_shape.h"
#include "window/main/main_status_bar.h"
#include "window/main/main_tool_bar.h"
#include "window/main/page_control.h"
#include "window/main/protocol_memo.h"
#include "window/main/switch_binding.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

namespace {

void BindStatusBar(MeterLink& link, const MainStatusBar& statusBar)
{
    // The panel index comes from the signal and must lie within panels.
    QObject::connect(&link, &MeterLink::StatusPanelChanged, statusBar.panels[0],
                     [panels = statusBar.panels](int index, const QString& text) { panels[index]->setText(text); });
}

void BindIndicator(MeterLink& link, const MainToolBar& toolBar)
{
    QObject::connect(&link, &MeterLink::IndicatorChanged, toolBar.Shape1,
                     [toolBar](ResultIndicator indicator) {
                         toolBar.Shape1->SetIndicator(indicator);
                         // Hiding the action collapses its slot on the tool bar while there is no
                         // result to show.
                         toolBar.shapeAction->setVisible(indicator != ResultIndicator::Hidden);
                     });
}

void BindProtocol(ProtocolView& view, const TabProtocol& tab)
{
    // The current state is copied first. setChecked with an unchanged value emits no toggled,
    // which ends the round trip from the view back to the box.
    tab.CheckBox_Terminal->setChecked(view.Enabled());
    QObject::connect(tab.CheckBox_Terminal, &QCheckBox::toggled, &view, &ProtocolView::SetEnabled);
    QObject::connect(&view, &ProtocolView::EnabledChanged, tab.CheckBox_Terminal, &QCheckBox::setChecked);
    FeedProtocolMemo(view, tab.Memo_Terminal);
}

void BindTimeout(MeterLink& link, QSpinBox* spin)
{
    // The spin box's current value is applied at once, so the link uses it before the first
    // change.
    link.SpinTimerChange(spin->value());
    QObject::connect(spin, &QSpinBox::valueChanged, &link, &MeterLink::SpinTimerChange);
}

} // namespace

void BindLink(MeterLink& link, const LinkViews& views)
{
    BindSwitches(link, {views.commands, views.menu, views.panel, views.pages});
    BindStatusBar(link, views.statusBar);
    BindIndicator(link, views.toolBar);
    BindProtocol(link.Protocol(), views.pages.protocol);
    BindTimeout(link, views.panel.SpinTimer);
}
