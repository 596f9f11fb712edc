/*
 * Builds a fixed-size dialog with a list above a button strip and an OK button that accepts it.
 * The list is refilled from the variable manager's listing each time the dialog is shown, so it
 * shows the store as it is then.
 */
#include "editor/VariablesDialog.h"

#include "core/TextLines.h"
#include "editor/ObjectNames.h"
#include "engine/VariableManager.h"

#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kClientWidth = 365;
constexpr int kClientHeight = 363;
constexpr int kStripHeight = 41;

} // namespace

TVariablesDialog::TVariablesDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_list(new QListWidget(this)) {
    setObjectName(ObjectNames::VariablesDialog);
    setWindowTitle(QStringLiteral("Variables"));
    setFixedSize(kClientWidth, kClientHeight);
    m_list->setObjectName(ObjectNames::VariablesList);
    // The list stops one strip short of the bottom, so it is 363 − 41 = 322 pixels tall.
    m_list->setGeometry(0, 0, kClientWidth, kClientHeight - kStripHeight);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(ObjectNames::OkButton);
    // Top at 322 + 8 = 330 and 25 high, so the button ends at 355, inside the strip.
    ok->setGeometry(136, kClientHeight - kStripHeight + 8, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TVariablesDialog::showEvent(QShowEvent* event) {
    // The list is filled before the base class shows the dialog, so it first appears with current
    // values.
    FillList();
    QDialog::showEvent(event);
}

// One item per line of the listing the OutVariables action writes, so a value with line breaks spans items.
void TVariablesDialog::FillList() {
    QStringList listing;
    TheVariableManager().DescribeVariables(listing);
    m_list->clear();
    m_list->addItems(SplitTextLines(LinesText(listing)));
}
