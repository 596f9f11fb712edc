/*
 * Turns a property page's controls into widgets on a tab and later copies the user's edits back
 * into the page. Render creates every widget first, then connects picker and list buttons to
 * handler objects. Those handlers find their target controls by object name among the tab's direct
 * children. ReadBack finds the edits, memos and list views by the same names. Clear empties the
 * tab between pages, so each lookup finds only the current page's widgets.
 */
#include "editor/PageRenderer.h"

#include "core/Error.h"
#include "editor/PageButtons.h"
#include "engine/PropertyPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Every column of a page's list view has this width.
constexpr int kListColumnWidth = 200;

// A label sizes itself to its caption and uses only the top-left corner of the control's geometry.
QWidget* CreateLabel(const TPageControl& control, QWidget& tab) {
    auto* label = new QLabel(control.Caption, &tab);
    label->adjustSize();
    label->move(control.Geometry.topLeft());
    return label;
}

QWidget* CreateEdit(const TPageControl& control, QWidget& tab) {
    auto* edit = new QLineEdit(control.Text, &tab);
    edit->setGeometry(control.Geometry);
    return edit;
}

QWidget* CreateMemo(const TPageControl& control, QWidget& tab) {
    auto* memo = new QPlainTextEdit(control.Text, &tab);
    memo->setGeometry(control.Geometry);
    return memo;
}

// Single row selection gives a Delete button exactly one entry to remove. Each entry becomes one
// top-level row, with its strings filling the columns in order.
QWidget* CreateListView(const TPageControl& control, QWidget& tab) {
    auto* list = new QTreeWidget(&tab);
    list->setGeometry(control.Geometry);
    list->setHeaderLabels(control.Columns);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    for (int column = 0; column < control.Columns.size(); ++column)
        list->setColumnWidth(column, kListColumnWidth);
    for (const QStringList& entry : control.Entries)
        list->addTopLevelItem(new QTreeWidgetItem(entry));
    return list;
}

QWidget* CreatePickerButton(const TPageControl& control, QWidget& tab) {
    auto* button = new QToolButton(&tab);
    button->setText(control.Caption);
    button->setAutoRaise(true);
    button->setGeometry(control.Geometry);
    return button;
}

QWidget* CreateListButton(const TPageControl& control, QWidget& tab) {
    auto* button = new QPushButton(control.Caption, &tab);
    // Enter in the page's edits belongs to the dialog's OK, not to Add or Delete.
    button->setAutoDefault(false);
    button->setGeometry(control.Geometry);
    return button;
}

// Each row yields one string per header column. With the columns Name and Value, every row gives
// two strings, and an empty cell gives an empty string.
QList<QStringList> EntriesOf(const QTreeWidget& list) {
    QList<QStringList> entries;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QTreeWidgetItem& item = *list.topLevelItem(row);
        QStringList texts;
        for (int column = 0; column < list.columnCount(); ++column)
            texts.append(item.text(column));
        entries.append(texts);
    }
    return entries;
}

} // namespace

void TPageRenderer::Clear() {
    // The children are copied first because deleting a child removes it from the tab's live list.
    // This also frees the picker and list handlers, which are parented to the tab.
    const QObjectList owned = m_tab.children();
    for (QObject* child : owned)
        delete child;
}

// An empty name would match any widget of the kind.
template <typename T> T* TPageRenderer::Find(const QString& name) const {
    return name.isEmpty() ? nullptr : m_tab.findChild<T*>(name, Qt::FindDirectChildrenOnly);
}

template <typename T> T& TPageRenderer::Widget(const QString& name) const {
    T* widget = Find<T>(name);
    if (!widget)
        throw EBwError(QStringLiteral("Property page: the tab shows no control \"%1\" of its kind").arg(name));
    return *widget;
}

template <typename T> T& TPageRenderer::Target(const TPageControl& control, int index) const {
    // When the control lists fewer targets than index, value gives an empty name and Find returns
    // null. The error then names an empty target.
    const QString name = control.Targets.value(index);
    T* target = Find<T>(name);
    if (!target)
        throw EBwError(QStringLiteral("Property page: the button \"%1\" needs a control \"%2\" of its kind")
                           .arg(control.ObjectName, name));
    return *target;
}

// Widgets first, handlers after, so a button may name controls further down the page.
void TPageRenderer::Render(const TPropertyPage& page) {
    QList<QWidget*> widgets;
    for (const TPageControl& control : page.Controls())
        widgets.append(CreateWidget(control));
    // The widgets list was filled in control order, so each index pairs a control with its own
    // widget.
    for (int index = 0; index < page.Controls().size(); ++index)
        AttachHandler(page.Controls().at(index), *widgets.at(index));
    // Widgets added to a tab that is already visible stay hidden until shown.
    for (QWidget* widget : std::as_const(widgets))
        widget->show();
}

QWidget* TPageRenderer::CreateWidget(const TPageControl& control) {
    QWidget* widget = nullptr;
    switch (control.Kind) {
    case TControlKind::Label:
        widget = CreateLabel(control, m_tab);
        break;
    case TControlKind::Edit:
        widget = CreateEdit(control, m_tab);
        break;
    case TControlKind::Memo:
        widget = CreateMemo(control, m_tab);
        break;
    case TControlKind::ListView:
        widget = CreateListView(control, m_tab);
        break;
    case TControlKind::PickerButton:
        widget = CreatePickerButton(control, m_tab);
        break;
    case TControlKind::ListButton:
        widget = CreateListButton(control, m_tab);
        break;
    }
    // This name is what Find, Widget and Target look up afterwards.
    widget->setObjectName(control.ObjectName);
    return widget;
}

void TPageRenderer::AttachHandler(const TPageControl& control, QWidget& widget) {
    // Labels, edits, memos and list views return here, so only the two button kinds can get a
    // handler.
    auto* button = qobject_cast<QAbstractButton*>(&widget);
    if (!button)
        return;
    // A picker button whose kind has no handler stays a plain button that does nothing when
    // clicked.
    if (control.Kind == TControlKind::PickerButton && TFilePicker::Handles(control.Picker.Kind)) {
        // Target throws when the named edit is missing, and the widgets already created stay on
        // the tab until Clear.
        auto* picker = new TFilePicker(Target<QLineEdit>(control, 0), control.Picker, &m_tab);
        QObject::connect(button, &QAbstractButton::clicked, picker, &TFilePicker::Pick);
    } else if (control.Kind == TControlKind::ListButton && control.Role != TListRole::None) {
        // Target 0 is the list for both roles. Add also takes the name edit at 1 and the value
        // edit at 2, for example Targets {list, nameEdit, valueEdit}, while Delete passes null
        // edits.
        const bool adds = control.Role == TListRole::AddEntry;
        auto* handler = new TListEntryEditor(control.Role, Target<QTreeWidget>(control, 0),
                                             adds ? &Target<QLineEdit>(control, 1) : nullptr,
                                             adds ? &Target<QLineEdit>(control, 2) : nullptr, &m_tab);
        QObject::connect(button, &QAbstractButton::clicked, handler, &TListEntryEditor::Run);
    }
}

void TPageRenderer::ReadBack(TPropertyPage& page) const {
    // Labels and buttons hold nothing the user edits. Any expected widget that is missing throws
    // through Widget.
    for (TPageControl& control : page.Controls()) {
        switch (control.Kind) {
        case TControlKind::Edit:
            control.Text = Widget<QLineEdit>(control.ObjectName).text();
            break;
        case TControlKind::Memo:
            control.Text = Widget<QPlainTextEdit>(control.ObjectName).toPlainText();
            break;
        case TControlKind::ListView:
            control.Entries = EntriesOf(Widget<QTreeWidget>(control.ObjectName));
            break;
        default:
            break;
        }
    }
}
