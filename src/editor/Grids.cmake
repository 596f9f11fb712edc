# The grids of a frame: Qt models over the job table and the catalogue, their cell drawing, the text panes.
