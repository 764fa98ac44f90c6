# The folders of src/ as layers, lowest first; folders on one layer stand side
# by side. A folder includes only itself and the folders of lower layers.
# platform/terminal is the one exception to the order: it stands on platform/,
# and only main.cpp includes it, since the entry alone wires the real terminal.
set(INKPEEK_LAYERS
  "base"
  "platform"
  "document hue search"
  "console"
  "commands"
  "shell")
set(INKPEEK_TERMINAL_FOLDER "platform/terminal")
