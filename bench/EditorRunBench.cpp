// The editor against the headless runner on the same script, in one process on the offscreen platform: a run
// of OutputMessage rows in a script panel shown at the main window's size, against the runner writing the
// same rows to /dev/null. Then the time from starting a process to the main window's first paint.
//   bw_bench_editor [ROWS [ROUNDS]]
//   bw_bench_editor --first-paint      (the child: shows the main window and says when it is painted)
#include "BenchSupport.h"

#include "actions/AllActions.h"
#include "editor/MainWindow.h"
#include "editor/ScriptPanel.h"
#include "engine/JobTable.h"
#include "engine/ScriptDocument.h"
#include "engine/ScriptRunner.h"
#include "engine/TextPane.h"
#include "engine/UiServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr double kRatioTarget = 5.0;
constexpr double kFirstPaintTarget = 0.5;

QString WriteScript(const QTemporaryDir& dir, int rows) {
    TJobTable table;
    AppendOutputRows(table, rows);
    const QString path = dir.filePath(QStringLiteral("editor-run.bwk"));
    WriteScriptDocument(table, path, ScriptMetadata(QStringLiteral("Editor run")));
    return path;
}

double HeadlessSeconds(const QString& script) {
    TJobTable table;
    ReadScriptDocument(table, script);
    table.OrderByLine();
    QFile null(QStringLiteral("/dev/null"));
    if (!null.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot open /dev/null");
    TStreamPane output({&null}), log({}), errors({});
    TScriptRunner runner(table, output, log, errors);
    runner.SetPumpInterval(50);
    QElapsedTimer timer;
    timer.start();
    runner.RunScript();
    return timer.nsecsElapsed() / 1e9;
}

double EditorSeconds(const QString& script) {
    QTabWidget tabs;
    auto* panel = new TScriptPanel;
    tabs.addTab(panel, QStringLiteral("editor-run"));
    tabs.resize(1389, 600);
    tabs.show();
    panel->LoadDocument(script, false);
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    panel->Run();
    QApplication::processEvents(); // the last batch of lines and the final repaint
    return timer.nsecsElapsed() / 1e9;
}

// Paints once, then reports and quits.
class TFirstPaintProbe : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            std::printf("painted\n");
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_painted = false;
};

// What `brindlework` does to open the editor, up to the first paint. The reminder is held off by its date.
int FirstPaintChild(int argc, char** argv) {
    QApplication app(argc, argv);
    TMainWindow window([] { return QDate(2025, 12, 28); });
    TFirstPaintProbe probe;
    window.installEventFilter(&probe);
    window.show();
    return app.exec();
}

double FirstPaintSeconds(const char* self) {
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(QString::fromLocal8Bit(self), {QStringLiteral("--first-paint")});
    if (!child.waitForReadyRead(10000))
        throw std::runtime_error("the main window did not paint within 10 s");
    const double seconds = timer.nsecsElapsed() / 1e9;
    child.waitForFinished(10000);
    return seconds;
}

int Run(const char* self, int rows, int rounds) {
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    const QString script = WriteScript(dir, rows);
    std::vector<double> headless, editor, firstPaint;
    HeadlessSeconds(script); // warm-up
    EditorSeconds(script);
    for (int round = 0; round < rounds; ++round) {
        headless.push_back(HeadlessSeconds(script));
        editor.push_back(EditorSeconds(script));
        firstPaint.push_back(FirstPaintSeconds(self));
    }
    const double ratio = Median(editor) / Median(headless);
    std::printf("%d OutputMessage rows, median of %d rounds:\n", rows, rounds);
    std::printf("  headless runner        %s\n", FormatSeconds(Median(headless)).c_str());
    std::printf("  editor panel (shown)   %s\n", FormatSeconds(Median(editor)).c_str());
    std::printf("  ratio editor / headless %.2f (target <= %.0f: %s)\n", ratio, kRatioTarget,
                ratio <= kRatioTarget ? "met" : "MISSED");
    std::printf("Start of a process to the main window's first paint: %s (target < %.1f s: %s)\n",
                FormatSeconds(Median(firstPaint)).c_str(), kFirstPaintTarget,
                Median(firstPaint) < kFirstPaintTarget ? "met" : "MISSED");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    RegisterAllActions();
    try {
        if (argc > 1 && QByteArray(argv[1]) == "--first-paint")
            return FirstPaintChild(argc, argv);
        QApplication app(argc, argv);
        THeadlessUiServices quiet;
        const TUiServicesScope noDialogs(quiet);
        const int rows = argc > 1 ? std::stoi(argv[1]) : 10000;
        const int rounds = argc > 2 ? std::stoi(argv[2]) : 5;
        std::printf("Editor run: offscreen platform\n\n");
        return Run(argv[0], rows, rounds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bw_bench_editor: %s\n", error.what());
        return 1;
    }
}
