#pragma once

#include "editor/ScriptPanel.h"

#include <QTabWidget>

// A frame on a tab, as the main window holds it, with a new script loaded.
struct TFrameOnTab {
    QTabWidget Tabs;
    TScriptPanel* Frame = new TScriptPanel;

    TFrameOnTab() {
        Tabs.addTab(Frame, QStringLiteral("New"));
        Frame->LoadDocument(QString(), true);
    }
    QString Caption() const { return Tabs.tabText(0); }
};
