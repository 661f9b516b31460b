#pragma once
// A journal's table or its chart, as the page's checkable button "График"
// chooses. The chart is built anew only when its data has changed, and
// while it is out of sight only once it comes into view: an idle window
// draws nothing twice.

#include <QObject>
#include <functional>

class QChart;
class QChartView;
class QPushButton;
class QStackedWidget;
class QWidget;

class ChartSwitch : public QObject {
public:
    // Builds the chart of the data as it stands now.
    using Build = std::function<QChart*()>;

    ChartSwitch(QPushButton& button, QStackedWidget& stack, QWidget& table, QChartView& view, Build build);

    void DataChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rebuild();

    QChartView& view_;
    Build build_;
    bool stale_ = true;
};
