# The grids of a frame: Qt models over the job table and the catalogue, their cell drawing, the text panes.
target_sources(bw_editor PRIVATE
    CatalogueModel.cpp CatalogueModel.h
    GridCursor.cpp GridCursor.h
    JobGridDelegate.cpp JobGridDelegate.h
    JobGridModel.cpp JobGridModel.h
    TableGrid.cpp TableGrid.h
    WidgetPane.cpp WidgetPane.h
)
