# The main window and the job list frame.
target_sources(bw_editor PRIVATE
    MainForm.cpp MainForm.h
    uJobList.cpp uJobList.h
    PrintReport.cpp PrintReport.h
    uReopen.cpp uReopen.h
    uCDSClipboard.cpp uCDSClipboard.h
)
