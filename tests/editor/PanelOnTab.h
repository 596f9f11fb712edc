#pragma once

#include "editor/ScriptPanel.h"

#include <QTabWidget>

// A panel on a tab, as the main window holds it, with a new script loaded.
struct TPanelOnTab {
    QTabWidget Tabs;
    TScriptPanel* Panel = new TScriptPanel;

    TPanelOnTab() {
        Tabs.addTab(Panel, QStringLiteral("New"));
        Panel->LoadDocument(QString(), true);
    }
    QString Caption() const { return Tabs.tabText(0); }
};
