# What every script of several runs starts with, sourced with the play driver as its argument:
# `play` (the driver), `here` (this folder, the working directory from now on), `tmp` (a folder
# removed at exit) and `launch` (a play's first lines: from the splash to Nuppi awake).
play="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$here"
# shellcheck disable=SC2034 # used by the scripts that source this one
launch='include start.play
include wake.play'
