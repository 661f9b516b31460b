#include "window/journals/chart_switch.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QPushButton>
#include <QStackedWidget>

ChartSwitch::ChartSwitch(QPushButton& button, QStackedWidget& stack, QWidget& table, QChartView& view, Build build)
    : QObject(&view), view_(view), build_(std::move(build))
{
    QObject::connect(&button, &QPushButton::toggled, &stack,
        [&stack, &table, &view](bool chart) { stack.setCurrentWidget(chart ? static_cast<QWidget*>(&view) : &table); });
    // Shown by the button, by its page or by the window, whichever comes last.
    view.installEventFilter(this);
}

void ChartSwitch::DataChanged()
{
    stale_ = true;
    if (view_.isVisible())
        Rebuild();
}

bool ChartSwitch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && stale_)
        Rebuild();
    return QObject::eventFilter(watched, event);
}

// The view does not own the chart it lets go of.
void ChartSwitch::Rebuild()
{
    QChart* old = view_.chart();
    view_.setChart(build_());
    delete old;
    stale_ = false;
}
