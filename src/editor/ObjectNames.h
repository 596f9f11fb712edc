#pragma once

#include <QString>

// The object names of the editor's windows, widgets, menu items and tables: each says the role of what it
// names. The code names its objects with them and the GUI tests find the objects by them.
namespace ObjectNames {

// The main window: its toolbar, its menus, the tabs of the open scripts and the strip with the web-site link.
inline const QString MainWindow = QStringLiteral("mainWindow");
inline const QString ToolBar = QStringLiteral("toolBar");
inline const QString NewButton = QStringLiteral("newButton");
inline const QString OpenButton = QStringLiteral("openButton");
inline const QString ReopenButton = QStringLiteral("reopenButton");
inline const QString SaveButton = QStringLiteral("saveButton");
inline const QString SaveAsButton = QStringLiteral("saveAsButton");
inline const QString CloseTabButton = QStringLiteral("closeTabButton");
inline const QString RunButton = QStringLiteral("runButton");
inline const QString RunSelectedButton = QStringLiteral("runSelectedButton");
inline const QString ResetButton = QStringLiteral("resetButton");
inline const QString RenumberButton = QStringLiteral("renumberButton");
inline const QString EditActionButton = QStringLiteral("editActionButton");
inline const QString UseActionButton = QStringLiteral("useActionButton");
inline const QString PrintButton = QStringLiteral("printButton");
inline const QString CloseWindowButton = QStringLiteral("closeWindowButton");
// The menu bar's items, each named after its menu and its command.
inline const QString FileNewItem = QStringLiteral("fileNewItem");
inline const QString FileOpenItem = QStringLiteral("fileOpenItem");
inline const QString FileReopenItem = QStringLiteral("fileReopenItem");
inline const QString FileSaveItem = QStringLiteral("fileSaveItem");
inline const QString FileSaveAsItem = QStringLiteral("fileSaveAsItem");
inline const QString FileCloseTabItem = QStringLiteral("fileCloseTabItem");
inline const QString FilePrintItem = QStringLiteral("filePrintItem");
inline const QString FileCloseItem = QStringLiteral("fileCloseItem");
inline const QString EditCopyActionItem = QStringLiteral("editCopyActionItem");
inline const QString EditPasteActionItem = QStringLiteral("editPasteActionItem");
inline const QString ScriptEditActionItem = QStringLiteral("scriptEditActionItem");
inline const QString ScriptUseActionItem = QStringLiteral("scriptUseActionItem");
inline const QString ScriptRenumberItem = QStringLiteral("scriptRenumberItem");
inline const QString ViewVariablesItem = QStringLiteral("viewVariablesItem");
inline const QString RunScriptItem = QStringLiteral("runScriptItem");
inline const QString RunResetItem = QStringLiteral("runResetItem");
inline const QString HelpAboutItem = QStringLiteral("helpAboutItem");
inline const QString ScriptTabs = QStringLiteral("scriptTabs");
inline const QString TabMenu = QStringLiteral("tabMenu");
inline const QString TabCloseItem = QStringLiteral("tabCloseItem");
inline const QString TabShowFolderItem = QStringLiteral("tabShowFolderItem");
inline const QString LinkStrip = QStringLiteral("linkStrip");
inline const QString WebSiteLink = QStringLiteral("webSiteLink");

// The panel of one script: the title, the job grid, the panes, the catalogue with its filters, and the menus
// of the job grid, the catalogue grid and the output pane.
inline const QString ScriptPanel = QStringLiteral("scriptPanel");
inline const QString CatalogueSplitter = QStringLiteral("catalogueSplitter");
inline const QString PaneSplitter = QStringLiteral("paneSplitter");
inline const QString TitleEdit = QStringLiteral("titleEdit");
inline const QString JobGrid = QStringLiteral("jobGrid");
inline const QString PaneTabs = QStringLiteral("paneTabs");
inline const QString OutputPane = QStringLiteral("outputPane");
inline const QString LogPane = QStringLiteral("logPane");
inline const QString ErrorsPane = QStringLiteral("errorsPane");
inline const QString CategoryCombo = QStringLiteral("categoryCombo");
inline const QString FilterEdit = QStringLiteral("filterEdit");
inline const QString ApplyFilterButton = QStringLiteral("applyFilterButton");
inline const QString CatalogueGrid = QStringLiteral("catalogueGrid");
inline const QString JobMenu = QStringLiteral("jobMenu");
inline const QString EditJobActionItem = QStringLiteral("editJobActionItem");
inline const QString CopyToClipboardItem = QStringLiteral("copyToClipboardItem");
inline const QString PasteFromClipboardItem = QStringLiteral("pasteFromClipboardItem");
inline const QString DeleteJobActionItem = QStringLiteral("deleteJobActionItem");
inline const QString PrintItem = QStringLiteral("printItem");
inline const QString DisableJobActionItem = QStringLiteral("disableJobActionItem");
inline const QString EnableJobActionItem = QStringLiteral("enableJobActionItem");
inline const QString ContinueOnErrorItem = QStringLiteral("continueOnErrorItem");
inline const QString HaltOnErrorItem = QStringLiteral("haltOnErrorItem");
inline const QString MoveUpItem = QStringLiteral("moveUpItem");
inline const QString MoveDownItem = QStringLiteral("moveDownItem");
inline const QString SetLineNumberItem = QStringLiteral("setLineNumberItem");
inline const QString RenumberItem = QStringLiteral("renumberItem");
inline const QString CreateExampleScriptItem = QStringLiteral("createExampleScriptItem");
inline const QString CatalogueMenu = QStringLiteral("catalogueMenu");
inline const QString UseActionItem = QStringLiteral("useActionItem");
inline const QString InfoItem = QStringLiteral("infoItem");
inline const QString ShowAllItem = QStringLiteral("showAllItem");
inline const QString ExportItem = QStringLiteral("exportItem");
inline const QString OutputMenu = QStringLiteral("outputMenu");
inline const QString WordWrapItem = QStringLiteral("wordWrapItem");
inline const QString ClearOutputItem = QStringLiteral("clearOutputItem");
inline const QString CopyOutputItem = QStringLiteral("copyOutputItem");

// The buttons that end a dialog.
inline const QString OkButton = QStringLiteral("okButton");
inline const QString CancelButton = QStringLiteral("cancelButton");

// The property dialog: the Job tab with the row's fields, and the Parameters tab with the action's page.
inline const QString PropertyDialog = QStringLiteral("propertyDialog");
inline const QString PropertyTabs = QStringLiteral("propertyTabs");
inline const QString JobTab = QStringLiteral("jobTab");
inline const QString ParametersTab = QStringLiteral("parametersTab");
inline const QString JobNameEdit = QStringLiteral("jobNameEdit");
inline const QString SummaryEdit = QStringLiteral("summaryEdit");
inline const QString EnabledCheck = QStringLiteral("enabledCheck");
inline const QString ContinueCheck = QStringLiteral("continueCheck");
inline const QString LineNumberEdit = QStringLiteral("lineNumberEdit");

// The reopen dialog: the list of recent scripts, its grid and the strip of buttons below.
inline const QString ReopenDialog = QStringLiteral("reopenDialog");
inline const QString ReopenList = QStringLiteral("reopenList");
inline const QString ReopenGrid = QStringLiteral("reopenGrid");
inline const QString RemoveItem = QStringLiteral("removeItem");
inline const QString ButtonStrip = QStringLiteral("buttonStrip");
inline const QString FileNameLabel = QStringLiteral("fileNameLabel");
inline const QString FileNameBox = QStringLiteral("fileNameBox");
inline const QString FilterButton = QStringLiteral("filterButton");
inline const QString OpenFileButton = QStringLiteral("openFileButton");

// The variables dialog.
inline const QString VariablesDialog = QStringLiteral("variablesDialog");
inline const QString VariablesList = QStringLiteral("variablesList");

// The About box.
inline const QString AboutDialog = QStringLiteral("aboutDialog");
inline const QString ProductPicture = QStringLiteral("productPicture");
inline const QString ProductNameLabel = QStringLiteral("productNameLabel");
inline const QString VersionLabel = QStringLiteral("versionLabel");
inline const QString ReleaseDateLabel = QStringLiteral("releaseDateLabel");
inline const QString ContactLabel = QStringLiteral("contactLabel");
inline const QString WebSiteLabel = QStringLiteral("webSiteLabel");
inline const QString TermsLabel = QStringLiteral("termsLabel");
inline const QString NoticeLabel = QStringLiteral("noticeLabel");

} // namespace ObjectNames
