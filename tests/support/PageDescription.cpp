/*
 * Turns a property page's controls into one readable text line each, so tests can compare a page's
 * layout and bindings as plain strings. The helpers in the anonymous namespace format geometry,
 * bindings and enum values, and Described picks a format for each control kind. DescribedPage
 * either walks an existing page or first builds one by running a setup callback.
 */
#include "support/PageDescription.h"

namespace {

QString Position(const QRect& r) {
    return QStringLiteral("%1,%2").arg(r.left()).arg(r.top());
}

QString Box(const QRect& r) {
    // Example: a rect at left 10, top 20, sized 100 by 24 gives "10,20 100x24".
    return QStringLiteral("%1 %2x%3").arg(Position(r)).arg(r.width()).arg(r.height());
}

// An unbound control reads "(unbound)", a Lines binding appends " (lines)" to the setting name,
// and every other binding shows the setting name alone.
QString Bound(const TPageControl& control) {
    switch (control.Binding) {
    case TBinding::None:
        return QStringLiteral("(unbound)");
    case TBinding::Lines:
        return control.Setting + QStringLiteral(" (lines)");
    default:
        return control.Setting;
    }
}

QString PickerKindName(TPickerKind kind) {
    switch (kind) {
    case TPickerKind::None:
        return QStringLiteral("none");
    case TPickerKind::OpenFile:
        return QStringLiteral("open-file");
    case TPickerKind::SaveFile:
        return QStringLiteral("save-file");
    }
    // Reached only for a value outside the listed enumerators, because the switch has no default.
    return QStringLiteral("unknown");
}

QString StartFolderName(TStartFolder start) {
    switch (start) {
    case TStartFolder::ToolkitDefault:
        return QStringLiteral("toolkit-default");
    case TStartFolder::Home:
        return QStringLiteral("home");
    }
    return QStringLiteral("unknown");
}

QString RoleName(TListRole role) {
    switch (role) {
    case TListRole::None:
        return QStringLiteral("no-role");
    case TListRole::AddEntry:
        return QStringLiteral("add");
    case TListRole::DeleteEntry:
        return QStringLiteral("delete");
    }
    return QStringLiteral("unknown");
}

// Title, filter and extension are quoted, so an empty value still shows as ''.
QString DescribedPicker(const TPickerOptions& picker) {
    return QStringLiteral("%1 '%2' filter '%3' ext '%4' start %5")
        .arg(PickerKindName(picker.Kind), picker.Title, picker.Filter, picker.DefaultExt,
             StartFolderName(picker.Start));
}

QString Described(const TPageControl& control) {
    const QRect& r = control.Geometry;
    switch (control.Kind) {
    case TControlKind::Label:
        // Labels show only the caption and top-left position, while the other kinds show the
        // object name and the full box.
        return QStringLiteral("label '%1' %2").arg(control.Caption, Position(r));
    case TControlKind::Edit:
        return QStringLiteral("edit %1 -> %2 %3").arg(control.ObjectName, Bound(control), Box(r));
    case TControlKind::Memo:
        return QStringLiteral("memo %1 -> %2 %3").arg(control.ObjectName, Bound(control), Box(r));
    case TControlKind::ListView:
        return QStringLiteral("list %1 -> %2 %3 [%4]")
            .arg(control.ObjectName, Bound(control), Box(r), control.Columns.join(u'|'));
    case TControlKind::PickerButton:
        return QStringLiteral("picker %1 '%2' for %3 %4 %5")
            .arg(control.ObjectName, control.Caption, control.Targets.join(u','), Box(r),
                 DescribedPicker(control.Picker));
    case TControlKind::ListButton:
        return QStringLiteral("button %1 '%2' %3 %4 {%5}")
            .arg(control.ObjectName, control.Caption, Box(r), RoleName(control.Role), control.Targets.join(u','));
    }
    // Used when Kind matches none of the cases above.
    return QStringLiteral("unknown control ") + control.ObjectName;
}

} // namespace

QStringList DescribedPage(const TPropertyPage& page) {
    // Holds one line per control in Controls() order, so an empty page yields an empty list.
    QStringList lines;
    for (const TPageControl& control : page.Controls())
        lines.append(Described(control));
    return lines;
}

// Builds a fresh page, lets the setup callback fill it, then describes it through the overload
// above.
QStringList DescribedPage(TSetupProperties setup) {
    TPropertyPage page;
    setup(page);
    return DescribedPage(page);
}
