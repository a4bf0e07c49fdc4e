#!/usr/bin/env bash
# The language and the music volume picked in the parents' menu survive a restart: shell.play
# picks Japanese and a low volume, then a second run on the same data folder starts in them.
set -euo pipefail
play="$1"
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$play" --data-dir "$tmp/data" "$here/shell.play" >"$tmp/first.out" 2>"$tmp/first.log" || {
    tail -n 20 "$tmp/first.log"
    exit 1
}
"$play" --data-dir "$tmp/data" - <<'PLAY'
until 20 scene Title
expect key CurrentLocale ja
expect key VolumeMusic 0.19
expect log IntroSceneScript::SetupLocalisedLabels - Title font: 'MotoyaLMaru'
wait 2
tap ParentsButton
expect log SelectedLanguage Text: '日本語'. Font: 'MotoyaLMaru'.
expect log MainMenu::OnEnable - Music volume: 0.19
back
PLAY
echo "shell: the language and the music volume survived a restart"
