# The main window and the job list frame.
