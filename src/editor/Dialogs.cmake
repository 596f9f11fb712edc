# The property dialog, its page renderer and pickers, the Qt form of UiServices, About and Variables.
target_sources(bw_editor PRIVATE
    About.cpp About.h
    FilePickerHelper.cpp FilePickerHelper.h
    PageRenderer.cpp PageRenderer.h
    Properties.cpp Properties.h
    QtUiServices.cpp QtUiServices.h
    uVariables.cpp uVariables.h
)
