// The X11 and Wayland form of the display check, built where those desktops are.
#include "platform/Display.h"
#include "support/TestSupport.h"

#include <QTest>

// One data-driven test: each row sets some of QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY and
// gives the answer HasDisplay must return for them.
class TstDisplay : public QObject {
    Q_OBJECT
private slots:
    void displayServerNamedInTheEnvironment_data();
    void displayServerNamedInTheEnvironment();
};

// The environment as NAME=VALUE settings; of QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY, the ones not given are
// unset.
void TstDisplay::displayServerNamedInTheEnvironment_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("hasDisplay");
    QTest::newRow("nothing set") << QStringList{} << false;
    QTest::newRow("X11 display") << QStringList{"DISPLAY=:0"} << true;
    QTest::newRow("Wayland display") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << true;
    // A display variable set to empty text counts as no display, the same as one not set.
    QTest::newRow("empty display names") << QStringList{"DISPLAY=", "WAYLAND_DISPLAY="} << false;
    // Choosing xcb or wayland-egl as the platform without a server variable gives false, while
    // offscreen at 390 gives true with no server variable at all.
    QTest::newRow("xcb chosen, no server") << QStringList{"QT_QPA_PLATFORM=xcb"} << false;
    QTest::newRow("xcb with options, no server") << QStringList{"QT_QPA_PLATFORM=xcb:foo"} << false;
    QTest::newRow("wayland-egl chosen, no server") << QStringList{"QT_QPA_PLATFORM=wayland-egl"} << false;
    QTest::newRow("wayland chosen, X11 display") << QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=:1"} << true;
    QTest::newRow("offscreen") << QStringList{"QT_QPA_PLATFORM=offscreen"} << true;
    QTest::newRow("empty platform") << QStringList{"QT_QPA_PLATFORM="} << false;
}

// The three variables are kept in TSavedVariable objects for the length of the test and then all
// unset, so a variable a row leaves out is absent and not taken from the environment the test runs
// in.
void TstDisplay::displayServerNamedInTheEnvironment() {
    QFETCH(QStringList, environment);
    const char* const names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    const TSavedVariable savedPlatform(names[0]), savedDisplay(names[1]), savedWayland(names[2]);
    for (const char* name : names)
        qunsetenv(name);
    for (const QString& setting : std::as_const(environment))
        qputenv(setting.section(u'=', 0, 0).toUtf8().constData(), setting.section(u'=', 1).toUtf8());
    QTEST(HasDisplay(), "hasDisplay");
}

QTEST_GUILESS_MAIN(TstDisplay)
#include "tst_display.moc"
