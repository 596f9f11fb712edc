# The main window and the job list frame.
target_sources(bw_editor PRIVATE
    uJobList.cpp uJobList.h
)
