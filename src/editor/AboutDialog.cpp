/*
 * Builds the About box as a fixed-size, dark, borderless dialog whose children are placed at
 * absolute pixel positions, with no layout. The picture comes from the application's window icon,
 * the product name is drawn in a large bold italic serif, and the text labels sit in a column to
 * the picture's right. Every label gets an object name so it can be found by name. A mouse press
 * anywhere on the box closes it.
 */
#include "editor/AboutDialog.h"

#include "editor/ObjectNames.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

namespace {

// Shared left edge of the text column, clear of the picture, which spans x 8 to 248.
constexpr int kTextLeft = 272;

QLabel* AddLabel(QWidget& parent, const QString& text, int left, int top) {
    // Sized to its text here, since no layout will size it; the label is owned by the parent and
    // freed with it.
    auto* label = new QLabel(text, &parent);
    label->adjustSize();
    label->move(left, top);
    return label;
}

} // namespace

TAboutDialog::TAboutDialog(const QString& versionText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(ObjectNames::AboutDialog);
    setFixedSize(471, 332);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(48, 48, 48));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    // Without auto-fill a frameless dialog would not paint the dark window colour set just above.
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    AddPicture();
    AddProductName();
    AddTexts(versionText);
}

void TAboutDialog::AddPicture() {
    QIcon icon = QApplication::windowIcon();
    // With no application icon set, the style's computer icon is shown instead.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    auto* picture = new QLabel(this);
    picture->setObjectName(ObjectNames::ProductPicture);
    picture->setGeometry(8, 56, 240, 240);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(icon.pixmap(240, 240));
}

void TAboutDialog::AddProductName() {
    QFont font(QStringLiteral("Bookman Old Style"));
    // The families are tried in order, ending with the generic serif, so some serif face is always
    // found.
    font.setFamilies({QStringLiteral("Bookman Old Style"), QStringLiteral("URW Bookman"), QStringLiteral("serif")});
    font.setPixelSize(35);
    font.setBold(true);
    font.setItalic(true);
    QLabel* name = AddLabel(*this, QStringLiteral("Brindlework"), 120, 8);
    name->setObjectName(ObjectNames::ProductNameLabel);
    name->setFont(font);
    // Sized again because the font changed after AddLabel had sized the label to the dialog's
    // small font.
    name->adjustSize();
}

void TAboutDialog::AddTexts(const QString& versionText) {
    AddLabel(*this, QStringLiteral("Version: ") + versionText + u' ', kTextLeft, 64)
        ->setObjectName(ObjectNames::VersionLabel);
    AddLabel(*this, QStringLiteral("Release Date: 28/12/2025"), kTextLeft, 88)
        ->setObjectName(ObjectNames::ReleaseDateLabel);
    AddLabel(*this, QStringLiteral("Contact: brindlework@example.org"), kTextLeft, 112)
        ->setObjectName(ObjectNames::ContactLabel);
    AddLabel(*this, QStringLiteral("https://brindlework.example"), kTextLeft, 136)
        ->setObjectName(ObjectNames::WebSiteLabel);
    auto* terms = new QLabel(QStringLiteral("Brindlework is given out free of charge, as it is, without warranty of "
                                            "any kind. Use it at your own risk, and keep copies of the files your "
                                            "scripts change."),
                             this);
    terms->setObjectName(ObjectNames::TermsLabel);
    terms->setWordWrap(true);
    terms->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The wrapped terms fill a box from x 272 to 465, inside the 471-pixel width.
    terms->setGeometry(kTextLeft, 160, 193, 137);
    AddLabel(*this, QStringLiteral("Brindlework - task-automation scripts, composed and run."), 96, 312)
        ->setObjectName(ObjectNames::NoticeLabel);
}

// The picture and the labels pass their clicks on to the box.
void TAboutDialog::mousePressEvent(QMouseEvent* event) {
    // Accepted so the press goes no further; close() ends a running exec() with Rejected.
    event->accept();
    close();
}
