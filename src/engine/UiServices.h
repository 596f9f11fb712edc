#pragma once

#include <QString>

#include <optional>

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

enum class TMessageKind { Plain, Information, Warning, Error };

// An open or save file dialog.
struct TFileDialogOptions {
    bool Save = false;
    QString Title;       // empty: the toolkit's own
    QString Filter;      // "Description|pattern|Description|pattern..."
    int FilterIndex = 1; // 1-based, into the pairs of Filter
    QString DefaultExt;  // without the dot
    QString StartFolder; // empty: the toolkit's default
    QString FileName;    // preset
};

// Every dialog that actions and edit routines show goes through here. The editor installs the Qt form; a
// headless run keeps the default form, which answers as a cancelled dialog does; tests install a scripted one.
class UiServices {
public:
    virtual ~UiServices() = default;

    // A message box with an OK button.
    virtual void ShowMessage(TMessageKind kind, const QString& text) = 0;
    // A plain question with Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<QString> ChooseFile(const TFileDialogOptions& request) = 0;
    // The one-line input box: the user's text, or `initial` when the user cancels.
    virtual QString InputText(const QString& caption, const QString& prompt, const QString& initial) = 0;
    // The property dialog with `page` on its Parameters tab; true for OK, with the page holding the user's
    // texts; false for Cancel or a closed window.
    virtual bool EditProperties(TPropertyPage& page, const TPropertyDialogContext& context) = 0;
};

// No one to ask: every dialog behaves as cancelled.
class THeadlessUiServices : public UiServices {
public:
    void ShowMessage(TMessageKind kind, const QString& text) override;
    bool AskYesNo(const QString& text) override;
    std::optional<QString> ChooseFile(const TFileDialogOptions& request) override;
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
