#!/usr/bin/env bash
# Runs a program on an X server of its own with a window manager, as a user's desktop has:
# Xvfb on a free display, openbox on it, both stopped at the end whatever the program did.
# Usage: sur-ecran-x.sh <program> [arguments...]
set -u

dossier=$(mktemp -d)
xvfb=""
gestionnaire=""
fin() {
  if [ -n "$gestionnaire" ]; then kill "$gestionnaire" 2>/dev/null; wait "$gestionnaire" 2>/dev/null; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi
  rm -rf "$dossier"
}
trap fin EXIT

# Waits for the file a server writes once it is ready, as long as the server runs; the bound (a
# minute) only stops a start that would hang, however loaded the machine.
attend() {  # attend <file> <server's pid>
  local i
  for ((i = 0; i < 600; i++)); do
    [ -s "$1" ] && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The server picks a display nobody uses and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
  3>"$dossier/ecran" >"$dossier/xvfb.log" 2>&1 &
xvfb=$!
if ! attend "$dossier/ecran" "$xvfb"; then
  echo "Xvfb did not start:" >&2
  cat "$dossier/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$dossier/ecran")"

# The window manager with its own settings and log, not the user's; it says when it manages the
# screen.
XDG_CONFIG_HOME="$dossier" XDG_CACHE_HOME="$dossier" openbox --sm-disable --startup "sh -c 'echo pret > $dossier/gestionnaire'" \
  >"$dossier/openbox.log" 2>&1 &
gestionnaire=$!
if ! attend "$dossier/gestionnaire" "$gestionnaire"; then
  echo "openbox did not start:" >&2
  cat "$dossier/openbox.log" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
"$@"
code=$?
exit $code
