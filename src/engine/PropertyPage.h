#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The Parameters tab of the property dialog, described rather than built: each action class fills one in
// its SetupProperties, the editor renders it into widgets, and the edit routines move settings in and out
// of it by the controls' object names.

enum class TControlKind {
    Label,
    Edit,
    Memo,
    ListView,     // report style, whole-row selection, one column per Columns entry
    PickerButton, // the flat "..." button beside an edit; Picker says what it opens
    ListButton,   // adds to or deletes from a list view (Role)
};

// How a control's content maps to its action setting.
enum class TBinding {
    None,
    Text,      // edit text <-> QString setting
    Lines,     // memo text <-> QString setting holding every line followed by CR LF
    NameValues // list view entries (name, value) <-> QStringList setting of "name=value" or "name" lines
};

enum class TPickerKind { None, OpenFile, SaveFile };

enum class TStartFolder {
    ToolkitDefault,
    Home, // always the user's home folder
};

struct TPickerOptions {
    TPickerKind Kind = TPickerKind::None;
    QString Title;  // empty: the toolkit's own title and default options
    QString Filter; // "Description (*.x)|*.x|..." pairs
    QString DefaultExt;
    TStartFolder Start = TStartFolder::ToolkitDefault;
};

enum class TListRole { None, AddEntry, DeleteEntry };

struct TPageControl {
    TControlKind Kind = TControlKind::Label;
    QString ObjectName;
    QString Caption; // labels and buttons
    QRect Geometry;
    TBinding Binding = TBinding::None;
    QString Setting;            // the bound setting's name
    QString Text;               // edits and memos
    QStringList Columns;        // list views: column titles
    QList<QStringList> Entries; // list views: one row of column texts per entry
    TPickerOptions Picker;      // picker buttons
    TListRole Role = TListRole::None;
    QStringList Targets; // picker: {edit}; AddEntry: {list view, name edit, value edit}; DeleteEntry: {list view}
};

// Layout constants of the pages, in pixels relative to the tab.
namespace PageLayout {
constexpr int Left = 5;
constexpr int FirstTop = 10;
constexpr int LabelHeight = 13;
constexpr int EditHeight = 21;
constexpr int EditWidth = 400;
constexpr int ButtonSize = 23;
constexpr int MemoHeight = 89;
// An edit directly under a label.
constexpr int Below(int labelTop) {
    return labelTop + LabelHeight + 5;
}
// The next label of a column of labelled edits.
constexpr int NextRow(int labelTop) {
    return Below(labelTop) + 40;
}
} // namespace PageLayout

// The Add functions give back the new control; the reference holds until the next Add.
class TPropertyPage {
public:
    void AddLabel(const QString& caption, int top, int left = PageLayout::Left);
    // A label at `top` with an edit under it bound to a text setting; gives back the top of the next row.
    int AddLabelledEdit(const QString& caption, const QString& editName, const QString& setting, int top,
                        int width = PageLayout::EditWidth);
    // An edit bound to a text setting; empty setting: not bound.
    TPageControl& AddEdit(const QString& name, const QString& setting, int top, int left = PageLayout::Left,
                          int width = PageLayout::EditWidth);
    TPageControl& AddMemo(const QString& name, const QString& setting, int top, int left = PageLayout::Left,
                          int width = PageLayout::EditWidth, int height = PageLayout::MemoHeight);
    // The "..." button of an edit already on the page, at its right edge.
    TPageControl& AddPicker(const QString& editName, const TPickerOptions& picker);
    TPageControl& AddListView(const QString& name, const QString& setting, const QRect& geometry,
                              const QStringList& columns);
    TPageControl& AddListButton(const QString& name, const QString& caption, const QRect& geometry, TListRole role,
                                const QStringList& targets);

    const QList<TPageControl>& Controls() const { return m_controls; }
    QList<TPageControl>& Controls() { return m_controls; }
    const TPageControl* Find(const QString& objectName) const;
    TPageControl* Find(const QString& objectName);
    // The named control; throws when the page has none of that name.
    TPageControl& Control(const QString& objectName);
    void SetText(const QString& objectName, const QString& text);

private:
    TPageControl& Add(TPageControl control);

    QList<TPageControl> m_controls;
};

// Every action class with settings offers a page builder of this shape.
using TSetupProperties = void (*)(TPropertyPage& page);
