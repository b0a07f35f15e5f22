#!/usr/bin/env bash
# Builds the Debian package and shows that it installs and runs on a bare Debian 12 system:
# a minimal bookworm root made by debootstrap from Debian's mirror, the package installed
# there with apt (which brings only the dependencies it declares, no recommends), and the
# game started headless in it, as a normal user, with a script that reaches the menu and
# drops a disc in a two-player match.
#
#   bash scripts/package-check.sh [ROOT]
#
# ROOT (default: fourinrow-package-root beside the checkout, outside it) keeps the bare
# system in ROOT/base, made once, and a copy of it in ROOT/check, made afresh for each run;
# the menu's screenshot is left in ROOT/menu.png. Needs root (debootstrap, chroot, mounting
# /proc) and the network (Debian's mirror). Slow and online, so not part of scripts/test.sh.
# FIAR_JOBS caps parallel build jobs; FIAR_MIRROR names another Debian mirror.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
root="$(realpath -m "${1:-$repo/../fourinrow-package-root}")"
mirror="${FIAR_MIRROR:-http://deb.debian.org/debian}"
jobs="${FIAR_JOBS:-$(nproc)}"
build="$repo/build-package"

say() { printf '== %s\n' "$*"; }
fail() { printf 'package-check: %s\n' "$*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "run as root: debootstrap, chroot and mounting /proc need it"
case "$root" in "$repo"|"$repo"/*) fail "ROOT must be outside the checkout, not $root" ;; esac
"$repo/scripts/install-deps.sh"
command -v debootstrap >/dev/null || { say "installing debootstrap"; apt-get install -y -qq debootstrap >/dev/null; }

say "building the package"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFIAR_BUILD_TESTS=OFF -DFIAR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target fourinrow fourinrow-analyse >/dev/null
rm -f "$build"/fourinrow_*.deb
(cd "$build" && cpack --config CPackConfig.cmake >/dev/null)
deb="$(ls "$build"/fourinrow_*.deb)"
say "$(basename "$deb"): $(dpkg-deb -f "$deb" Version) for $(dpkg-deb -f "$deb" Architecture)"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
contents="$(dpkg-deb -c "$deb")"
for path in ./usr/games/fourinrow ./usr/games/fourinrow-analyse ./usr/share/fourinrow/Scenes/Start.json \
            ./usr/share/applications/com.inhousegames.fourinrow.desktop \
            ./usr/share/icons/hicolor/512x512/apps/com.inhousegames.fourinrow.png \
            ./usr/share/doc/fourinrow/copyright ./usr/share/doc/fourinrow/changelog.gz; do
    grep -q " $path\$" <<<"$contents" || fail "the package has no $path"
done
# Where the Debian tools are installed (desktop-file-utils, lintian), the entry and the package
# pass them; lintian's warnings (no manual page) are shown, its errors fail the check.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$repo/packaging/com.inhousegames.fourinrow.desktop"
fi
if command -v lintian >/dev/null; then
    lint="$(lintian "$deb" 2>/dev/null || true)"
    [ -z "$lint" ] || echo "$lint"
    if grep -q '^E:' <<<"$lint"; then fail "lintian finds errors in the package"; fi
fi

if [ ! -x "$root/base/usr/bin/apt-get" ]; then
    say "making a bare Debian 12 root in $root/base (debootstrap, minbase)"
    rm -rf "$root/base"
    mkdir -p "$root"
    debootstrap --variant=minbase bookworm "$root/base" "$mirror" >"$root/debootstrap.log" 2>&1 ||
        fail "debootstrap failed; see $root/debootstrap.log"
fi

check="$root/check"
cleanup() {
    for mounted in "$check/proc" "$check/dev/pts" "$check/dev"; do
        mountpoint -q "$mounted" 2>/dev/null && umount -l "$mounted"
    done
    return 0
}
trap cleanup EXIT
cleanup
rm -rf "$check"
cp -a "$root/base" "$check"
mount -t proc proc "$check/proc"
mount --bind /dev "$check/dev"
cp /etc/resolv.conf "$check/etc/resolv.conf"
cp "$deb" "$check/tmp/fourinrow.deb"
in_root() { chroot "$check" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

say "installing the package with apt (its Depends only)"
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends /tmp/fourinrow.deb >"$root/apt.log" 2>&1 ||
    { tail -20 "$root/apt.log"; fail "apt could not install the package; see $root/apt.log"; }
missing="$(in_root ldd /usr/games/fourinrow | grep 'not found' || true)"
[ -z "$missing" ] || fail "libraries the package does not bring: $missing"
for program in xdg-open gio; do
    in_root sh -c "command -v $program" >/dev/null || fail "$program (a program the game starts) is missing"
done
echo "installed: $(in_root dpkg-query -W -f '${Package} ${Version}' fourinrow);" \
     "$(in_root dpkg-query -W -f '${binary:Package}\n' | wc -l) packages in the root"

say "starting the installed game as a player, headless"
in_root useradd --create-home --shell /bin/sh player
cat >"$check/tmp/menu.txt" <<'EOF'
wait 7
shot /tmp/menu.png
dump
tap btnTwo
wait 1
tap btnPlay
wait 1
tap CELL_GAME_0x3
wait 1
dump
EOF
chmod 644 "$check/tmp/menu.txt"
as_player() {
    chroot --userspec=player:player "$check" /usr/bin/env -i HOME=/home/player PATH=/usr/bin:/bin:/usr/games \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@"
}
echo "$(as_player fourinrow --version)"
{ as_player fourinrow --bogus 2>&1 || true; } | head -1
echo "analyse: $(as_player fourinrow-analyse --first=2 '')"
output="$(cd / && as_player fourinrow --headless --seed 1 --script /tmp/menu.txt 2>&1)" ||
    { echo "$output" | tail -20; fail "the game's run failed"; }
grep -q '"text":"1 PLAYER"' <<<"$output" || { echo "$output" | tail -20; fail "the menu did not show"; }
grep -q '"name":"btnTwo"' <<<"$output" || fail "the menu has no two-player button"
grep -q '"name":"CELL_GAME_0x3"' <<<"$output" || fail "the two-player match did not open"
if grep -q 'No font found' <<<"$output"; then fail "the game found no font"; fi
cp "$check/tmp/menu.png" "$root/menu.png"
echo "reached the menu and played a disc; the menu's screenshot: $root/menu.png"

say "the player's folders (XDG defaults)"
for folder in .local/share/fourinrow .local/state/fourinrow .config/fourinrow .cache/fourinrow; do
    if [ -d "$check/home/player/$folder" ]; then
        echo "~/$folder: $(cd "$check/home/player/$folder" && find . -type f | sort | tr '\n' ' ')"
    fi
done
[ -s "$check/home/player/.local/state/fourinrow/analytics/events.jsonl" ] || fail "no analytics log in ~/.local/state/fourinrow"
ls "$check/home/player/.local/share/fourinrow" | grep -q . || fail "nothing stored in ~/.local/share/fourinrow"
say "the package installs and runs on a bare Debian 12"
