/*
 * Holds the catalogue rows as a fixed table of literal triples and copies them into a memory table
 * on request. FillCatalogue recreates the dataset from TActionCatalogue's field definitions and
 * clears any sort order. It then appends each row in table order under a TControlsDisabled guard
 * and leaves the cursor on the first record. InCatalogue searches the same table by exact name, so
 * the lookup and the grid draw on one source.
 */
#include "editcore/ActionCatalogue.h"
#include "editcore/EditDispatcher.h"
#include "engine/JobTable.h"

#include <algorithm>

namespace {

// The field order here (name, category, details) differs from the dataset's field order.
// AddCatalogueRow sets each value by field name, so the two orders need not match.
struct TCatalogueRow {
    const char* JobAction;
    const char* Category;
    const char* Details;
};

// The order is the ID order and the order users see before any sorting.
constexpr TCatalogueRow kRows[] = {
    {"MessageBox", "Dialogs", "Shows a message box with text"},
    {"CreateVariable", "Variables", "Create a variable for use is most other task actions"},
    {"CreateVarBatch", "Variables", "Create multiple variables in one action"},
    {"CreateListVariable", "Lists", "Create an empty list that can be populated by actions"},
    {"DoesFileExist", "Checking", "Checks a specified file exists"},
    {"FileCopy", "Files", "Copies a specified file to a specified folder"},
    {"CreateZipFile", "Files", "Create a specified Zip file"},
    {"CreateFolder", "Folders", "Create a specified folder"},
    {"DoesFolderExist", "Checking", "Does Folder Exist"},
    {"OpenFolder", "Folders", "Open specified folder in Explorer"},
    {"CopyFolder", "Folders", "Copy Folder"},
    {"FTPConnect", "FTP", "Make basic FTP Server Connection"},
    {"FTPChangeDir", "FTP", "Change remote FTP folder"},
    {"FTPUpload", "FTP", "Upload file to FTP server"},
    {"FTPDownload", "FTP", "Download file from FTP server"},
    {"FTPDisconnect", "FTP", "Disconnect FTP server connection"},
    {"InputVariable", "Variables", "Input value to variable"},
    {"ExecuteProgram", "Programs", "Execute a specified program with parameters"},
    {"EditXMLFile", "XML", "Edit a specified XML file branch"},
    {"OpenFileDialog", "Dialogs", "Open File Dialogue, returns filename to variable"},
    {"SelectFolderDialog", "Dialogs", "Select Folder Dialogue, returns folder path to variable"},
    {"DoesFolderExist", "Checking", "Check Folder Exists"},
    {"DeleteFile", "Files", "Delete a specified file"},
    {"YesOrNoBox", "Dialogs", "Yes or No dialogue box"},
    {"Comment", "Flow", "Non action comment"},
    {"OutputMessage", "Output", "Send a string or variable to the Output tab"},
    {"ADOConnect", "Database", "Make ADO database connection"},
    {"ADOTablesToList", "Database", "ADO DB Table names to list variable"},
    {"ADOSelectToList", "Database", "ADO SQL Select result to list variable"},
    {"ADOTableToCSV", "Database", "ADO Table export to CSV File"},
    {"AccessRepComp", "Database", "Access database repair and compact"},
    {"ADOUpdateSQL", "Database", "ADO Update/Insert/Alter/Delete SQL Statements"},
    {"PythonScript", "Script", "Execute a Python Script with parameters and get result"},
    {"VBScript", "Script", "Execute a Visual Basic Script with parameters and get result"},
    {"Beep", "Alert", "Audio sound alert"},
    {"ClearOutput", "Output", "Clear output window"},
    {"OpenURL", "Network", "Open a URL in the default web browser"},
    {"OpenFile", "Files", "Open a file with it's associated application"},
    {"CreateTextFile", "Files", "Creates a new text file in a specified folder"},
    {"SetVariable", "Variables", "Set variable value"},
    {"PopulateList", "Variables", "Populate a specified list from a static list of strings"},
    {"OutputList", "Output", "Output list contents to the output panel"},
    {"OutVariables", "Variables", "Output created variables"},
    {"GetDateTime", "System", "Get Date / Time using specified format"},
    {"GetWinVer", "System", "Get Windows Version info to a variable"},
    {"GetFileVer", "Files", "Get file version number to a variable"},
    {"GetUsername", "System", "Get Username to a variable"},
    {"GetCompName", "System", "Get Computer name to a variable"},
    {"Inbetween", "Variables", "Get substring inbetween two tags"},
    {"Section", "Flow", "Set a section header that you can jump to"},
    {"JumpEqual", "Flow", "Jump to specified section if variable equals given value"},
    {"Terminate", "Flow", "Terminate script at current location"},
    {"CMDCommand", "System", "Run CMD Prompt command"},
    {"SendUDPText", "Network", "Send text to a UDP port and IP Address"},
    {"GetCPUCores", "System", "Get the number of CPU Cores"},
    {"INIGetValue", "Files", "Get an INI file value from an item in a section"},
    {"ListLoad", "Lists", "Load a text file list into a specified list variable"},
    {"ListSave", "Lists", "Save list variable to a specified text file"},
    {"ListLineReplace", "Lists", "Search and replace occurances in all lines in a list"},
    {"Directory", "Files", "Retrieve files from a specified directory (folder) to a list variable"},
    {"SaveFileDialog", "Dialogs", "Save File Dialogue, returns filename to variable"},
    {"INISetValue", "Files", "Set an INI file value for an item in a section"},
    {"SetUserEnvVar", "Variables", "Create / Set Environment User Variable value"},
    {"GetUserEnvVar", "Variables", "Get Environment User Variable value"},
    {"XMLGetValue", "XML", "Get value from specified branch in XML file"},
    {"UnzipFile", "Files", "Extract files from a zip file to a specified folder"},
};

// Append opens a new record, each SetValue fills a field whose number is looked up by name, and
// Post stores the record. The auto-increment ID field is never set here and is left to the table.
void AddCatalogueRow(TMemTable& catalogue, const QString& jobAction, const QString& category, const QString& details) {
    catalogue.Append();
    catalogue.SetValue(catalogue.FieldNo(QStringLiteral("JobAction")), jobAction);
    catalogue.SetValue(catalogue.FieldNo(QStringLiteral("Category")), category);
    catalogue.SetValue(catalogue.FieldNo(QStringLiteral("Details")), details);
    catalogue.Post();
}

} // namespace

void TExecAction::FillCatalogue(TMemTable& catalogue) {
    // The guard lives until the function returns, so it covers the recreate, every append and the
    // final move to the first row.
    TControlsDisabled quiet(catalogue);
    // The function is also called on a catalogue that already exists. The dataset is recreated
    // from the same field definitions before any row goes in.
    catalogue.CreateDataSet(TActionCatalogue::FieldDefs());
    catalogue.SetOrder({}); // the filter survives a refill, a sorting does not
    // The literals are wrapped with QLatin1String, so every text in kRows must stay plain Latin-1.
    for (const TCatalogueRow& row : kRows)
        AddCatalogueRow(catalogue, QLatin1String(row.JobAction), QLatin1String(row.Category),
                        QLatin1String(row.Details));
    // The cursor ends on the first row rather than on the last one appended.
    catalogue.First();
}

bool TExecAction::InCatalogue(const QString& jobAction) {
    // The comparison is case-sensitive and looks at JobAction only. For example, "JumpIfEqual" is
    // a key of an edit kind but gives false here, because kRows lists only "JumpEqual".
    return std::any_of(std::begin(kRows), std::end(kRows),
                       [&](const TCatalogueRow& row) { return jobAction == QLatin1String(row.JobAction); });
}
