# The folders of src/ as layers, lowest first; folders on one layer stand side
# by side. A folder includes only itself and the folders of lower layers.
# terminal/ stands apart from the order: it stands on base/ and platform/, and
# only main.cpp includes it, since the entry alone wires the real terminal.
set(INKPEEK_LAYERS
  "base"
  "platform"
  "document hue search"
  "console"
  "commands"
  "shell")
set(INKPEEK_TERMINAL_FOLDER "terminal")
