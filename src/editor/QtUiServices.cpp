#include "editor/QtUiServices.h"

#include "editor/PropertyDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <algorithm>

namespace {

QWidget* DialogParent() {
    return QApplication::activeWindow();
}

QString BoxTitle() {
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Brindlework") : name;
}

QMessageBox::Icon IconOf(TMessageKind kind) {
    switch (kind) {
    case TMessageKind::Plain:
        return QMessageBox::NoIcon;
    case TMessageKind::Information:
        return QMessageBox::Information;
    case TMessageKind::Warning:
        return QMessageBox::Warning;
    case TMessageKind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Qt separates patterns with blanks; "*.*" means every file, with or without a dot, as scripts expect.
QString QtPatterns(const QString& patterns) {
    QStringList qtPatterns;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        qtPatterns.append(trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return qtPatterns.join(u' ');
}

// Qt reads the patterns from the filter's last parentheses, so a description that already shows its
// patterns there gets them in Qt's form instead of a second pair.
QString QtNameFilter(const QString& description, const QString& patterns) {
    const QString shown = u'(' + patterns + u')';
    const QString name =
        description.endsWith(shown, Qt::CaseInsensitive) ? description.chopped(shown.size()).trimmed() : description;
    const QString qtPatterns = u'(' + QtPatterns(patterns) + u')';
    return name.isEmpty() ? qtPatterns : name + u' ' + qtPatterns;
}

void Configure(QFileDialog& dialog, const TFileDialogOptions& request) {
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A titled open dialog insists on an existing file; the others take any name.
    const bool mustExist = !request.Save && !request.Title.isEmpty();
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setSizeGripEnabled(true);
    // The commands that save ask about an existing file themselves.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.Title.isEmpty())
        dialog.setWindowTitle(request.Title);
    const QStringList filters = QtNameFilters(request.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.at(std::clamp(request.FilterIndex, 1, int(filters.size())) - 1));
    }
    dialog.setDefaultSuffix(request.DefaultExt);
    if (!request.StartFolder.isEmpty())
        dialog.setDirectory(request.StartFolder);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
}

} // namespace

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // A description without its pattern at the end is left out.
    for (qsizetype at = 0; at + 1 < parts.size(); at += 2)
        filters.append(QtNameFilter(parts.at(at), parts.at(at + 1)));
    return filters;
}

TQtUiServices::TQtUiServices() = default;
TQtUiServices::~TQtUiServices() = default;

void TQtUiServices::ShowMessage(TMessageKind kind, const QString& text) {
    // A lone CR separates lines in the texts the program shows; the box breaks lines only at LF.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(IconOf(kind), BoxTitle(), shown, QMessageBox::Ok, DialogParent());
    box.exec();
}

bool TQtUiServices::AskYesNo(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, BoxTitle(), text, QMessageBox::Yes | QMessageBox::No, DialogParent());
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> TQtUiServices::ChooseFile(const TFileDialogOptions& request) {
    QFileDialog dialog(DialogParent());
    Configure(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

QString TQtUiServices::InputText(const QString& caption, const QString& prompt, const QString& initial) {
    bool accepted = false;
    const QString text = QInputDialog::getText(DialogParent(), caption, prompt, QLineEdit::Normal, initial, &accepted);
    return accepted ? text : initial;
}

bool TQtUiServices::EditProperties(TPropertyPage& page, const TPropertyDialogContext& context) {
    if (!m_properties)
        m_properties = std::make_unique<TPropertyDialog>();
    return m_properties->Execute(page, context);
}
