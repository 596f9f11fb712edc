/*
 * Builds a TPropertyPage's list of control descriptions. Each Add function fills a TPageControl
 * with kind, name and geometry, and for bound controls also the setting and binding, then appends
 * it through Add, which refuses a second control with the same name. Find and Control look
 * controls up by object name, and AddPicker and SetText depend on that lookup, so the edit a
 * picker belongs to must be added first.
 */
#include "engine/PropertyPage.h"

#include "core/Error.h"

using namespace PageLayout;

TPageControl& TPropertyPage::Add(TPageControl control) {
    // Unnamed controls such as labels may repeat; a named one must be unique because lookups and
    // picker targets go by name.
    if (!control.ObjectName.isEmpty() && Find(control.ObjectName))
        throw EBwError(QStringLiteral("Property page: the name \"%1\" is used twice").arg(control.ObjectName));
    m_controls.append(std::move(control));
    return m_controls.last();
}

void TPropertyPage::AddLabel(const QString& caption, int top, int left) {
    TPageControl label;
    label.Caption = caption;
    label.Geometry = QRect(left, top, 0, LabelHeight); // labels size themselves to their caption
    Add(std::move(label));
}

int TPropertyPage::AddLabelledEdit(const QString& caption, const QString& editName, const QString& setting, int top,
                                   int width) {
    AddLabel(caption, top);
    AddEdit(editName, setting, Below(top), Left, width);
    // With top 10, the edit goes at 28 and the next label at 68, which is 58 pixels lower.
    return NextRow(top);
}

namespace {

// A control that carries a setting; an empty setting leaves it unbound.
TPageControl BoundControl(TControlKind kind, const QString& name, const QString& setting, const QRect& geometry,
                          TBinding binding) {
    TPageControl control;
    control.Kind = kind;
    control.ObjectName = name;
    control.Geometry = geometry;
    // The setting name is stored even when it is empty, but with Binding None the control carries
    // no setting.
    control.Binding = setting.isEmpty() ? TBinding::None : binding;
    control.Setting = setting;
    return control;
}

} // namespace

TPageControl& TPropertyPage::AddEdit(const QString& name, const QString& setting, int top, int left, int width) {
    return Add(BoundControl(TControlKind::Edit, name, setting, QRect(left, top, width, EditHeight), TBinding::Text));
}

TPageControl& TPropertyPage::AddMemo(const QString& name, const QString& setting, int top, int left, int width,
                                     int height) {
    return Add(BoundControl(TControlKind::Memo, name, setting, QRect(left, top, width, height), TBinding::Lines));
}

TPageControl& TPropertyPage::AddPicker(const QString& editName, const TPickerOptions& picker) {
    // Throws when the edit is not on the page yet.
    const QRect edit = Control(editName).Geometry;
    TPageControl button;
    button.Kind = TControlKind::PickerButton;
    // The derived name, for example FileEditPicker, goes through the duplicate check, so an edit
    // can have only one picker.
    button.ObjectName = editName + QStringLiteral("Picker");
    button.Caption = QStringLiteral("...");
    // For an edit at Left 5 with width 400, this puts the 23-pixel square at x 405, one pixel
    // above the edit's top.
    button.Geometry = QRect(edit.width() + Left, edit.top() - 1, ButtonSize, ButtonSize);
    button.Picker = picker;
    button.Targets = {editName};
    return Add(std::move(button));
}

TPageControl& TPropertyPage::AddListView(const QString& name, const QString& setting, const QRect& geometry,
                                         const QStringList& columns) {
    TPageControl view = BoundControl(TControlKind::ListView, name, setting, geometry, TBinding::NameValues);
    view.Columns = columns;
    return Add(std::move(view));
}

TPageControl& TPropertyPage::AddListButton(const QString& name, const QString& caption, const QRect& geometry,
                                           TListRole role, const QStringList& targets) {
    TPageControl button;
    button.Kind = TControlKind::ListButton;
    button.ObjectName = name;
    button.Caption = caption;
    button.Geometry = geometry;
    button.Role = role;
    button.Targets = targets;
    return Add(std::move(button));
}

const TPageControl* TPropertyPage::Find(const QString& objectName) const {
    for (const TPageControl& control : m_controls)
        if (control.ObjectName == objectName)
            return &control;
    return nullptr;
}

// Looks through the list non-const, so that a page sharing its controls with a copy detaches first.
TPageControl* TPropertyPage::Find(const QString& objectName) {
    for (TPageControl& control : m_controls)
        if (control.ObjectName == objectName)
            return &control;
    return nullptr;
}

// Uses the non-const Find, so the returned reference can be changed in place, as SetText does.
TPageControl& TPropertyPage::Control(const QString& objectName) {
    if (TPageControl* control = Find(objectName))
        return *control;
    throw EBwError(QStringLiteral("Property page has no control \"%1\"").arg(objectName));
}

void TPropertyPage::SetText(const QString& objectName, const QString& text) {
    Control(objectName).Text = text;
}
