// The status decoding dialog, the about box and the question about unsaved
// changes as the operator sees them.

#include "form_fixture.h"
#include "opened_urls.h"
#include "app/station_folders_fixture.h"

#include "support/test_registry.h"
#include "window/about/about_box.h"
#include "window/main/qt_dialogs.h"
#include "window/main/qt_translation.h"
#include "window/meter/form_status.h"
#include "meter/status_decoding.h"
#include "version/station_version.h"
#include "workstation/service_contacts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>

// Tests three kinds of dialog directly, without a meter session. TFormStatus has a read-only memo
// that shows the DecodeStatus lines for the value in its spin box. TAboutBox is built on a
// StationFoldersFixture's folders; it fills its memory labels each time it is shown, and its
// contact labels from a contacts file beside the program or in the configuration folder. QtDialogs
// asks its question in a real message box. Data-driven slots come in pairs: the _data slot gives
// the rows that QFETCH reads. Where a modal box blocks the call under test, a zero-delay timer
// inspects and answers it from inside the box's own event loop.
class TestStationDialogs : public QObject {
    Q_OBJECT

private slots:
    void statusLinesFollowTheValue_data()
    {
        // Each row runs the slot below with one status value within the spin box's range of 0 to
        // 255.
        QTest::addColumn<int>("status");
        QTest::newRow("power off") << 255;
        QTest::newRow("three faults") << 224;
        QTest::newRow("no consumption line") << 35;
    }

    void statusLinesFollowTheValue()
    {
        QFETCH(int, status);
        TFormStatus dialog;
        auto* memo = Find<QPlainTextEdit>(dialog, "Memo1");
        // Shown from the start, before any value is typed.
        QCOMPARE(memo->toPlainText(), QStringLiteral("Потребление в норме."));
        Find<QSpinBox>(dialog, "SpinEdit1")->setValue(status);
        // The expected text comes from DecodeStatus itself. This checks that the dialog shows
        // those lines joined by newlines, not the decoding.
        QCOMPARE(memo->toPlainText(), DecodeStatus(status).join('\n'));
        QVERIFY(memo->isReadOnly());
    }

    void statusDialogLooks()
    {
        TFormStatus dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Расшифровка статуса"));
        // The dialog has a fixed size in pixels.
        QCOMPARE(dialog.size(), QSize(345, 140));
        QCOMPARE(Find<QLabel>(dialog, "Label1")->text(), QStringLiteral("Статус: "));
        auto* spin = Find<QSpinBox>(dialog, "SpinEdit1");
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), 255);
        // The value is set before showing, so that the screenshot shows decoded lines.
        spin->setValue(224);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        SaveScreenshot(dialog, QStringLiteral("form_status"));
    }

    void aboutBoxShowsMemoryAtEachShowing()
    {
        StationFoldersFixture fixture;
        TAboutBox box(fixture.folders);
        auto* total = Find<QLabel>(box, "Label1");
        auto* available = Find<QLabel>(box, "Label2");
        // The memory labels stay empty until the box is shown.
        QVERIFY(total->text().isEmpty());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(total->text().startsWith(QStringLiteral("Всего физической памяти: ")));
        // Memory sizes are given in KB.
        QVERIFY(total->text().endsWith(QStringLiteral(" KB")));
        QVERIFY(available->text().startsWith(QStringLiteral("Доступно физической памяти: ")));
        SaveScreenshot(box, QStringLiteral("about_box"));

        box.hide();
        // Cleared while the box is hidden. The next showing fills it again, which shows that the
        // figures are read at each showing and not once.
        available->clear();
        box.show();
        QVERIFY(!available->text().isEmpty());
    }

    void aboutBoxLooks()
    {
        StationFoldersFixture fixture;
        TAboutBox box(fixture.folders);
        QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(box.size(), QSize(394, 281));
        QCOMPARE(Find<QLabel>(box, "ProductName")->text(), QStringLiteral("8-тарифный 1-фазный эл. счетчик"));
        QCOMPARE(Find<QLabel>(box, "Label11")->text(), QStringLiteral("Программирование Velmar 742, 341"));
        // The release: the programs' version without its last part.
        QCOMPARE(Find<QLabel>(box, "Version")->text(),
                 QStringLiteral("Версия ") + QString::fromLatin1(StationVersion::Text).section(u'.', 0, 1));
        // Both images must have loaded.
        QVERIFY(!Find<QLabel>(box, "Image1")->pixmap().isNull());
        QVERIFY(!Find<QLabel>(box, "Image2")->pixmap().isNull());
        auto* ok = Find<QPushButton>(box, "OKButton");
        // OK is the default button, so Enter accepts the box.
        QVERIFY(ok->isDefault());
        // The spy counts accepted signals, and one click must give exactly one.
        QSignalSpy accepted(&box, &QDialog::accepted);
        ok->click();
        QCOMPARE(accepted.count(), 1);
    }

    // The plant's service desk from its contacts file, beside the program
    // or in the workstation's configuration; without it, the user guide and
    // no telephone numbers.
    void aboutBoxShowsTheServiceDesk_data()
    {
        // The folder where the contacts file is placed; empty leaves no file at all.
        QTest::addColumn<QString>("contactsIn");
        QTest::addColumn<QByteArray>("file");
        // Where the user guide lies; empty: nowhere, and the one beside the
        // program is named.
        QTest::addColumn<QString>("guideIn");
        // Empty: the user guide.
        QTest::addColumn<QString>("web");
        // The URL that a click on the web label should open; empty means the guide file instead.
        QTest::addColumn<QUrl>("webOpened");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone1");
        QTest::addColumn<QString>("phone2");
        // A contacts file with an e-mail line only and no web line, shared by two rows.
        const QByteArray deskFile("email=service@plant.example\n");
        // Without contacts the web label names the guide, and the e-mail and phone labels stay
        // empty.
        QTest::newRow("no contacts file") << "" << QByteArray() << "" << "" << QUrl() << "" << "" << "";
        QTest::newRow("no contacts file, the guide installed")
            << "" << QByteArray() << "documentation" << "" << QUrl() << "" << "" << "";
        QTest::newRow("contacts file")
            << "program"
            << QByteArray("web=https://service.plant.example\nemail=service@plant.example\n"
                          "phone1=+7 (812) 555-01-01\nphone2=+7 (812) 555-01-02\n")
            << "" << "https://service.plant.example" << QUrl("https://service.plant.example")
            << "service@plant.example" << "+7 (812) 555-01-01" << "+7 (812) 555-01-02";
        QTest::newRow("web address without a scheme")
            << "program" << QByteArray("web=www.plant.example\nphone2=02\n") << "" << "www.plant.example"
            << QUrl("http://www.plant.example") << "" << "" << "02";
        // With no web line, the guide takes the web label even though a contacts file exists.
        QTest::newRow("no web address in the file")
            << "program" << deskFile << "program" << "" << QUrl() << "service@plant.example" << "" << "";
        QTest::newRow("contacts file of the workstation, the guide installed")
            << "configuration" << deskFile << "documentation" << "" << QUrl() << "service@plant.example" << ""
            << "";
    }

    void aboutBoxShowsTheServiceDesk()
    {
        QFETCH(QString, contactsIn);
        QFETCH(QByteArray, file);
        QFETCH(QString, guideIn);
        QFETCH(QString, web);
        QFETCH(QUrl, webOpened);
        QFETCH(QString, email);
        QFETCH(QString, phone1);
        QFETCH(QString, phone2);
        StationFoldersFixture fixture;
        // The row values name folders known to the fixture: program, configuration or
        // documentation.
        if (!contactsIn.isEmpty())
            fixture.Place(contactsIn, ServiceContactsFile::FileName, file);
        const QString guideName = QStringLiteral("Setting_Vm_742.html");
        if (!guideIn.isEmpty())
            fixture.Place(guideIn, guideName);
        // With no guide placed, the expected path is still the one beside the program.
        const QString guide = fixture.Path(guideIn.isEmpty() ? QStringLiteral("program") : guideIn, guideName);
        TAboutBox box(fixture.folders);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Spaces in the row tag become underscores in the screenshot name.
        SaveScreenshot(box, QStringLiteral("about_box_") + QString(QTest::currentDataTag()).replace(' ', '_'));

        auto* webLink = Find<QLabel>(box, "Label3");
        auto* emailLink = Find<QLabel>(box, "Label6");
        QCOMPARE(webLink->text(), web.isEmpty() ? QStringLiteral("Setting_Vm_742.html") : web);
        // The guide's tooltip is its full path with native separators; a web address serves as its
        // own tooltip.
        QCOMPARE(webLink->toolTip(), web.isEmpty() ? QDir::toNativeSeparators(guide) : web);
        QCOMPARE(emailLink->text(), email);
        QCOMPARE(Find<QLabel>(box, "Label8")->text(), phone1);
        QCOMPARE(Find<QLabel>(box, "Label9")->text(), phone2);

        // Collects into urls every URL opened with these schemes.
        OpenedUrls urls({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                         QStringLiteral("file")});
        // A click on the web label opens the web address, or else the guide file.
        QList<QUrl> opened{webOpened.isEmpty() ? QUrl::fromLocalFile(guide) : webOpened};
        if (!email.isEmpty())
            opened.append(QUrl(QStringLiteral("mailto:") + email));
        for (QLabel* link : {webLink, emailLink}) {
            // Both labels show a pointing hand, as links do.
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
            QTest::mouseClick(link, Qt::LeftButton);
        }
        QCOMPARE(urls.urls, opened);
    }

    // A question with three answers as a real message box: each button
    // gives its own answer, and a box closed with Escape cancels, so that
    // nothing goes on that the operator did not agree to.
    void yesNoCancelQuestion_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QuestionAnswer>("answer");
        QTest::newRow("yes") << "yes" << QuestionAnswer::Yes;
        QTest::newRow("no") << "no" << QuestionAnswer::No;
        QTest::newRow("cancel") << "cancel" << QuestionAnswer::Cancel;
        QTest::newRow("escape") << "escape" << QuestionAnswer::Cancel;
    }
    void yesNoCancelQuestion()
    {
        QFETCH(QString, press);
        QFETCH(QuestionAnswer, answer);
        // Qt's own translation is installed, so the standard buttons of the box carry their
        // translated texts.
        InstallQtTranslation(*QApplication::instance());
        QtDialogs dialogs;
        QStringList shown;
        // AskYesNoCancel blocks in the box's event loop. A zero-delay timer fires inside that
        // loop, when the box is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failed check here only returns from the lambda. The box is then left unanswered,
            // and shown stays short, so the size check below fails.
            QVERIFY(box);
            shown << box->windowTitle() << box->text();
            for (QAbstractButton* button : box->buttons())
                shown << button->text();
            SaveScreenshot(*box, QStringLiteral("save_changes_question"));
            const QMap<QString, QMessageBox::StandardButton> buttons{
                {"yes", QMessageBox::Yes}, {"no", QMessageBox::No}, {"cancel", QMessageBox::Cancel}};
            // Escape is sent as a key press, not through a button, so that the box's own Escape
            // handling is tested.
            if (press == "escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(buttons[press])->click();
        });
        QCOMPARE(dialogs.AskYesNoCancel(QStringLiteral("Внимание"), QStringLiteral("Сохранить изменения в файле?")),
                 answer);
        QCOMPARE(shown.mid(0, 2), (QStringList{"Внимание", "Сохранить изменения в файле?"}));
        // Five entries: the title, the text and three buttons.
        QCOMPARE(shown.size(), 5);
    }

    // Contacts too long for the box are cut at its edge; the tooltips keep
    // the whole of them.
    void aboutBoxLongContactsInTooltips()
    {
        const QString web = QStringLiteral("https://service.plant.example/the/service/desk/of/the/plant.html");
        const QString phone = QStringLiteral("+7 (812) 555-01-01, +7 (812) 555-01-02, +7 (812) 555-01-03");
        StationFoldersFixture fixture;
        fixture.Place(QStringLiteral("program"), ServiceContactsFile::FileName,
                      ("web=" + web + "\nphone1=" + phone + "\n").toUtf8());
        TAboutBox box(fixture.folders);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        SaveScreenshot(box, QStringLiteral("about_box_long_contacts"));
        // The tooltips hold the whole text even where the label cuts it.
        QCOMPARE(Find<QLabel>(box, "Label3")->toolTip(), web);
        QCOMPARE(Find<QLabel>(box, "Label8")->toolTip(), phone);
    }
};

VM742_TEST_MAIN(TestStationDialogs)
#include "tst_station_dialogs.moc"
