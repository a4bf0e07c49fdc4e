#!/usr/bin/env bash
# An installed game runs from anywhere: installed into a folder, then moved, it finds its own
# resources beside its program, starts in a real window and logs no error.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
mv "$tmp/prefix" "$tmp/moved"
for f in bin/nuppi share/applications/nuppis-world.desktop \
         share/icons/hicolor/512x512/apps/nuppis-world.png share/nuppis-world/resources/Scenes; do
    test -e "$tmp/moved/$f" || { echo "install: $f is missing"; exit 1; }
done
cd "$tmp"
status=0
env -u NUPPI_RESOURCES timeout 10 xvfb-run -a "$tmp/moved/bin/nuppi" --data-dir "$tmp/data" \
    >"$tmp/log" 2>&1 || status=$?
# The game runs until stopped; the timeout's own status is the expected end.
if [ "$status" -ne 124 ]; then
    cat "$tmp/log"; echo "install: the game ended with $status"; exit 1
fi
grep -q "Engine - resources in '$tmp/moved/share/nuppis-world/resources'" "$tmp/log" ||
    { cat "$tmp/log"; echo "install: the resources were not the installed ones"; exit 1; }
if grep -q "^E " "$tmp/log"; then
    grep "^E " "$tmp/log"; echo "install: errors logged"; exit 1
fi
grep -q "FontManager::LocaleChanged" "$tmp/log" || { cat "$tmp/log"; echo "install: no start"; exit 1; }
echo "install: the moved game started on its own resources"
