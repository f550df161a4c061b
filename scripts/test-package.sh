#!/usr/bin/env bash
# Checks a built Debian package: its contents, then installs it, starts the
# installed program offscreen with a private home, and removes it again.
# Needs root (or sudo), as any package installation does.
set -euo pipefail
deb="$1"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

contents="$(dpkg-deb --contents "$deb")"
for path in ./usr/lib/corvane/corvane ./usr/lib/corvane/Corvane.HLP ./usr/lib/corvane/corvane_emulator \
            ./usr/bin/corvane ./usr/lib/corvane/corvane-cli ./usr/bin/corvane-cli ./usr/share/applications/corvane.desktop \
            ./usr/share/icons/hicolor/48x48/apps/corvane.png ./usr/share/icons/hicolor/256x256/apps/corvane.png \
            ./usr/lib/corvane/corvane_support_password ./usr/share/man/man1/corvane.1.gz \
            ./usr/share/man/man1/corvane-cli.1.gz ./usr/share/doc/corvane/copyright \
            ./usr/share/doc/corvane/changelog.Debian.gz ./usr/share/mime/packages/corvane.xml; do
    grep -q " $path" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done
# The support password tool is for support desks, not on every user's PATH.
if grep -q " ./usr/bin/corvane_support_password" <<<"$contents"; then
    echo "corvane_support_password must not be on the PATH"
    exit 1
fi
lintian --fail-on error "$deb"

# The menu entry and the file type, as the desktop reads them.
unpacked="$(mktemp -d)"
dpkg-deb --extract "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/corvane.desktop"
xmllint --noout "$unpacked/usr/share/mime/packages/corvane.xml"
grep -q '^MimeType=application/x-corvane-configuration;' "$unpacked/usr/share/applications/corvane.desktop"
grep -q 'type="application/x-corvane-configuration"' "$unpacked/usr/share/mime/packages/corvane.xml"
rm -rf "$unpacked"

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -qq "$(realpath "$deb")" >/dev/null
trap '$sudo apt-get remove -y -qq corvane >/dev/null' EXIT

# The command-line companion runs without a window system.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM corvane-cli --version >/dev/null

home="$(mktemp -d)"
mkdir -m 700 "$home/runtime"
status=0
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen \
    timeout 5 corvane || status=$?
rm -rf "$home"
# Still running when the time ran out: the installed program started and stayed up.
if [ "$status" -ne 124 ]; then
    echo "the installed program ended with status $status"
    exit 1
fi
echo "package ok: $(basename "$deb")"
