#pragma once

#include <QString>

#include <memory>

class TPropertyPage;
class TJobTable;

enum class TEditMode { Insert, Update };

// What the property dialog shows besides the page: the Job tab binds to the current row in update mode and
// shows the action key, disabled, in insert mode.
struct TPropertyDialogContext {
    QString ActionKey;
    TEditMode Mode = TEditMode::Insert;
    TJobTable* JobTable = nullptr;
};

// Every dialog that actions and edit routines show goes through here. The editor installs the Qt form; a
// headless run keeps the default form, which answers as a cancelled dialog does; tests install a scripted one.
class UiServices {
public:
    virtual ~UiServices() = default;

    // The one-line input box: the user's text, or `initial` when the user cancels.
    virtual QString InputText(const QString& caption, const QString& prompt, const QString& initial) = 0;
    // The property dialog with `page` on its Parameters tab; true for OK, with the page holding the user's
    // texts; false for Cancel or a closed window.
    virtual bool EditProperties(TPropertyPage& page, const TPropertyDialogContext& context) = 0;
};

// No one to ask: every dialog behaves as cancelled.
class THeadlessUiServices : public UiServices {
public:
    QString InputText(const QString& caption, const QString& prompt, const QString& initial) override;
    bool EditProperties(TPropertyPage& page, const TPropertyDialogContext& context) override;
};

// The services in use; the headless form until another is installed.
UiServices& TheUiServices();

// Installs `services` for its lifetime and restores the previous ones afterwards.
class TUiServicesScope {
public:
    explicit TUiServicesScope(UiServices& services);
    ~TUiServicesScope();
    TUiServicesScope(const TUiServicesScope&) = delete;
    TUiServicesScope& operator=(const TUiServicesScope&) = delete;

private:
    UiServices* m_previous;
};
