#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// An answer that failed to close its dialog fails its test instead of hanging it.
inline void CloseIfLeftOpen(QWidget* dialog) {
    QTimer::singleShot(2000, dialog, [dialog] {
        if (!dialog->isVisible())
            return;
        qWarning("The test's answer left the dialog open");
        dialog->close();
    });
}

// Answers the modal dialog that the test is about to open: `answer` runs once it shows and must close it.
// Keeps looking for about two seconds only, so that a dialog that never opens cannot answer a later test.
inline void AnswerModal(std::function<void(QWidget& dialog)> answer, int triesLeft = 200) {
    QTimer::singleShot(10, qApp, [answer = std::move(answer), triesLeft]() mutable {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            if (triesLeft > 0)
                AnswerModal(std::move(answer), triesLeft - 1);
            return;
        }
        answer(*dialog);
        CloseIfLeftOpen(dialog);
    });
}

// Answers a dialog of a known kind; a modal widget of another kind is rejected, leaving `answer` unrun.
template <typename T> void AnswerModalOf(std::function<void(T& dialog)> answer) {
    AnswerModal([answer = std::move(answer)](QWidget& widget) {
        if (auto* dialog = qobject_cast<T*>(&widget))
            answer(*dialog);
        else
            widget.close();
    });
}
