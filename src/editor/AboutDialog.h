#pragma once

#include <QDialog>

// The About box: borderless, closed by a click anywhere on it.
class TAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDialog(const QString& versionText, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void AddPicture();
    void AddProductName();
    void AddTexts(const QString& versionText);
};
