#pragma once

class QString;
class QWidget;
class TPropertyPage;
struct TPageControl;

// Shows a property page as widgets on a tab (the property dialog's Parameters tab) and reads the user's
// texts back. The widgets carry the controls' object names and geometry, and the tab owns them together
// with their pickers.
class TPageRenderer {
public:
    explicit TPageRenderer(QWidget& tab) : m_tab(tab) {}

    // Frees everything the tab owns, so that each page starts on an empty tab.
    void Clear();
    void Render(const TPropertyPage& page);
    // Copies the texts of the one-line and multi-line edits and the entries of the list views into the page.
    void ReadBack(TPropertyPage& page) const;

private:
    QWidget* CreateWidget(const TPageControl& control);
    void AttachHandler(const TPageControl& control, QWidget& widget);
    template <typename T> T* Find(const QString& name) const;
    template <typename T> T& Widget(const QString& name) const;
    template <typename T> T& Target(const TPageControl& control, int index) const;

    QWidget& m_tab;
};
