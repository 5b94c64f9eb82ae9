#!/bin/sh
# Usage: with-own-xvfb.sh SCREEN [SERVER-ARGUMENTS...] -- COMMAND [ARGUMENTS...]
# Runs COMMAND on a virtual X server of its own (SCREEN as WxHxD), stopped when COMMAND ends; exits with
# COMMAND's status. The server picks a free display itself (-displayfd), so test programs started in
# parallel, or two copies of the suite, never race for one display number: "xvfb-run -a" can hand a client a
# display another run's server answers, which then refuses it ("Authorization required").
set -u
screen="$1"
shift
server_args=""
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
  server_args="$server_args $1"
  shift
done
[ "$#" -gt 0 ] && shift
if [ "$#" -eq 0 ]; then
  echo "with-own-xvfb.sh: no command given" >&2
  exit 2
fi

dir="$(mktemp -d "${TMPDIR:-/tmp}/zel-xvfb.XXXXXX")" || exit 1
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' INT TERM HUP

# The server loads every cookie of its file whatever display the entry names; the client's file names the
# display the server chose.
: >"$dir/server"
: >"$dir/client"
cookie="$(mcookie)"
xauth -q -f "$dir/server" add :0 . "$cookie" || exit 1
mkfifo "$dir/display" || exit 1
# shellcheck disable=SC2086 # the server's arguments are words
Xvfb -displayfd 3 -auth "$dir/server" -screen 0 "$screen" $server_args 3>"$dir/display" 2>"$dir/log" &
server=$!
# The server writes its display number once it accepts connections, and closes the pipe: a server that
# fails closes it with nothing written.
display=""
read -r display <"$dir/display" || true
if [ -z "$display" ]; then
  echo "with-own-xvfb.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
xauth -q -f "$dir/client" add ":$display" . "$cookie" || exit 1

DISPLAY=":$display" XAUTHORITY="$dir/client" "$@"
