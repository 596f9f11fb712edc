#pragma once

#include "editor/PageRenderer.h"
#include "engine/UiServices.h"

#include <QDialog>

class QTabWidget;
class TJobTab;

// The property dialog: the Job tab shows the row being edited, the Parameters tab the action's page.
// It lives as long as the editor and opens again on the tab last shown.
class TPropertyDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPropertyDialog(QWidget* parent = nullptr);

    // Shows `page` on an emptied Parameters tab. On OK the Job tab's changes are posted to the current row
    // (update mode) and the page receives the user's texts; Cancel discards both.
    bool Execute(TPropertyPage& page, const TPropertyDialogContext& context);

private:
    QWidget* CreateButtonStrip();

    QTabWidget* m_tabs;
    TJobTab* m_jobTab;
    QWidget* m_parameters;
    TPageRenderer m_page;
};
