// The row clipboard between two running instances, on an X server of the test's own. The second instance is
// this executable in its copying role: X11 leaves the row with the process that copied it, so that process
// holds it until the test closes its input.
#include "ClipboardRows.h"
#include "editor/RowClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr char kCopyingRole[] = "--copy-row-and-hold";
constexpr int kWaitMs = 10000;
constexpr int kCopiedLine = 3;

// Xvfb picks a free display number itself and writes it once it accepts connections.
class TOwnXServer {
public:
    TOwnXServer() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        m_installed = !xvfb.isEmpty();
        if (!m_installed)
            return;
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("640x480x24")});
        while (!m_server.canReadLine() && m_server.waitForReadyRead(kWaitMs)) {
        }
        if (m_server.canReadLine())
            m_display = u':' + QString::fromLatin1(m_server.readLine()).trimmed();
    }
    ~TOwnXServer() {
        m_server.terminate();
        m_server.waitForFinished(kWaitMs);
    }
    TOwnXServer(const TOwnXServer&) = delete;
    TOwnXServer& operator=(const TOwnXServer&) = delete;

    bool Installed() const { return m_installed; }
    const QString& Display() const { return m_display; } // empty when the server did not start

private:
    QProcess m_server;
    bool m_installed = false;
    QString m_display;
};

// The second instance: copies the sample row, says so, and serves it until its input closes.
int CopyRowAndHold(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TJobTable table;
    AppendSampleRow(table, kCopiedLine);
    CopyRowToClipboard(table);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        if (::read(STDIN_FILENO, &byte, 1) <= 0)
            app.quit();
    });
    std::fputs("copied\n", stdout);
    std::fflush(stdout);
    return app.exec();
}

QString ReadLine(QProcess& process) {
    while (!process.canReadLine() && process.waitForReadyRead(kWaitMs)) {
    }
    return QString::fromLatin1(process.readLine()).trimmed();
}

bool ClipboardHoldsARow() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(RowClipboardFormat());
}

} // namespace

class TstRowClipboardX11 : public QObject {
    Q_OBJECT
public:
    explicit TstRowClipboardX11(const TOwnXServer& server) : m_server(server) {}

private slots:
    void rowComesFromAnotherInstance();

private:
    const TOwnXServer& m_server;
};

void TstRowClipboardX11::rowComesFromAnotherInstance() {
    if (!m_server.Installed())
        QSKIP("Xvfb is not installed");
    QVERIFY2(!m_server.Display().isEmpty(), "Xvfb did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCopyingRole)});
    QCOMPARE(ReadLine(other), QStringLiteral("copied"));

    TJobTable table;
    AppendSampleRow(table, 1);
    TJobTable expected;
    AppendSampleRow(expected, kCopiedLine);
    QVERIFY(PasteRowFromClipboard(table));
    QCOMPARE(table.RecordCount(), 2);
    QCOMPARE(table.AsInteger(table.F().JobID), 2);
    QCOMPARE(RowText(table), RowText(expected));

    other.closeWriteChannel();
    QVERIFY(other.waitForFinished(kWaitMs));
    QCOMPARE(other.exitStatus(), QProcess::NormalExit);
    QCOMPARE(other.exitCode(), 0);
    // The row left with its owner: pasting now does nothing.
    QTRY_VERIFY(!ClipboardHoldsARow());
    QVERIFY(!PasteRowFromClipboard(table));
    QCOMPARE(table.RecordCount(), 2);
}

// The platform is chosen before the application exists: xcb on the server started here, or offscreen to skip.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kCopyingRole) == 0)
        return CopyRowAndHold(argc, argv);
    const TOwnXServer server;
    const bool onServer = !server.Display().isEmpty();
    qputenv("QT_QPA_PLATFORM", onServer ? "xcb" : "offscreen");
    if (onServer)
        qputenv("DISPLAY", server.Display().toLatin1());
    QGuiApplication app(argc, argv);
    TstRowClipboardX11 test(server);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rowclipboard_x11.moc"
