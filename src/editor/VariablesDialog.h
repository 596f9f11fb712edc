#pragma once

#include <QDialog>

class QListWidget;

// Lists the variables of the store, as they are each time the dialog is shown.
class TVariablesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TVariablesDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList();

    QListWidget* m_list;
};
