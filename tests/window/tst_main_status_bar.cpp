// The status bar's two panels change text with every request sent: a new
// text repaints its panel and lays nothing out again, and the panels sit
// exactly where labels free to grow in height would while showing text,
// in any font.

#include "support/test_registry.h"
#include "window/main/main_status_bar.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <array>

namespace {

// Builds the station's bar with MainStatusBar::Create in a QMainWindow and, beside it, a reference
// window whose plain QLabels copy only the panels' widths, then compares the two windows' geometry
// after showing and after a later font change. EventCount watches chosen objects for one event
// type; it is installed only once the window has settled, so the layouts of showing it are not
// counted while a panel's text changes.
constexpr QSize WindowSize(632, 200);

// Starts from the application's font and changes only the point size, so both windows of a case
// share one family.
QFont FontOf(int points)
{
    QFont font = QApplication::font();
    font.setPointSize(points);
    return font;
}

// The station's bar, in a window of the given font.
struct StationBar {
    QMainWindow window;
    MainStatusBar bar;

    // The central widget and window size match FreeBar's, so the two windows differ only in their
    // status bars.
    explicit StationBar(int points)
    {
        window.setFont(FontOf(points));
        bar = MainStatusBar::Create(window);
        window.setCentralWidget(new QWidget);
        window.resize(WindowSize);
    }
};

// What Qt makes of the same panels showing text when only their width is
// fixed.
struct FreeBar {
    QMainWindow window;
    std::array<QLabel*, 2> labels{};

    // Widths are read from the station's panels as laid out now, so the station's window must
    // already be shown and settled, as the test does before building this.
    FreeBar(int points, const MainStatusBar& like)
    {
        window.setFont(FontOf(points));
        window.statusBar()->setSizeGripEnabled(false);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            labels[i] = new QLabel(QStringLiteral("1234"));
            labels[i]->setFixedWidth(like.panels[i]->width());
            window.statusBar()->addWidget(labels[i]);
        }
        window.setCentralWidget(new QWidget);
        window.resize(WindowSize);
    }
};

// Processing events after exposure handles the posted layout requests before any geometry is read;
// a failed QVERIFY here returns from this helper only, not from the calling test.
void ShowAndSettle(QMainWindow& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
}

class EventCount : public QObject {
public:
    EventCount(QEvent::Type type, const QList<QObject*>& watched) : type_(type)
    {
        for (QObject* object : watched)
            object->installEventFilter(this);
    }

    // Returning false lets every event reach its object; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            ++count;
        return false;
    }

    int count = 0;

private:
    QEvent::Type type_;
};

} // namespace

class TestMainStatusBar : public QObject {
    Q_OBJECT

private slots:
    void panelsSitWhereFreeLabelsWould_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("laterPoints");
        QTest::addColumn<QString>("text");

        // A laterPoints of 0 means the font is never changed after showing.
        QTest::newRow("8 pt, empty") << 8 << 0 << "";
        // A font whose empty labels are a pixel lower than their text.
        QTest::newRow("10 pt, empty") << 10 << 0 << "";
        QTest::newRow("8 pt, a request") << 8 << 0 << "Чтение текущих показаний";
        QTest::newRow("16 pt") << 16 << 0 << "1234";
        QTest::newRow("8 pt, then 16 pt") << 8 << 16 << "1234";
        QTest::newRow("16 pt, then 6 pt") << 16 << 6 << "1234";
        QTest::newRow("10 pt, then 14 pt, empty") << 10 << 14 << "";
    }

    void panelsSitWhereFreeLabelsWould()
    {
        QFETCH(int, points);
        QFETCH(int, laterPoints);
        QFETCH(QString, text);

        StationBar station(points);
        for (QLabel* panel : station.bar.panels)
            panel->setText(text);
        ShowAndSettle(station.window);
        FreeBar free(points, station.bar);
        ShowAndSettle(free.window);
        // Both windows get the same later font; the second processEvents pass handles events
        // posted while the first one handled the font change.
        if (laterPoints > 0) {
            station.window.setFont(FontOf(laterPoints));
            free.window.setFont(FontOf(laterPoints));
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }

        QCOMPARE(station.window.statusBar()->geometry(), free.window.statusBar()->geometry());
        for (std::size_t i = 0; i < free.labels.size(); ++i)
            QCOMPARE(station.bar.panels[i]->geometry(), free.labels[i]->geometry());
    }

    void newTextLaysNothingOut_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("text");

        QTest::newRow("requests sent") << 0 << "18";
        QTest::newRow("request in flight") << 1 << "Чтение даты и времени";
        QTest::newRow("emptied") << 1 << "";
        // Text wider than the panel's fixed width must still leave the layout alone.
        QTest::newRow("wider than the panel") << 0 << QString(200, QLatin1Char('8'));
    }

    void newTextLaysNothingOut()
    {
        QFETCH(int, panel);
        QFETCH(QString, text);

        StationBar station(8);
        QLabel* label = station.bar.panels[panel];
        label->setText(QStringLiteral("17"));
        ShowAndSettle(station.window);
        const QRect before = label->geometry();
        QStatusBar* bar = station.window.statusBar();
        // Layout requests are counted on the window, the bar and the label, since a request on any
        // of them would move the panels.
        const EventCount layouts(QEvent::LayoutRequest, {&station.window, bar, label});
        const EventCount paints(QEvent::Paint, {label});

        label->setText(text);
        // The first paint of the label shows setText has been handled; only then is the layout
        // count meaningful.
        QTRY_VERIFY(paints.count > 0);

        QCOMPARE(layouts.count, 0);
        QCOMPARE(label->geometry(), before);
        QCOMPARE(label->text(), text);
    }
};

VM742_TEST_MAIN(TestMainStatusBar)
#include "tst_main_status_bar.moc"
